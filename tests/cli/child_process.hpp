#pragma once
// Runs the game binary as a child process, for tests of its command line.
#include <filesystem>
#include <string>
#include <vector>

namespace rw::test {

struct ChildResult {
  int exitCode = -1;   // -1: did not exit normally
  std::string output;  // stdout and stderr together
};

// Runs `binary` with `args`; the environment is exactly `env` ("NAME=value" entries).
ChildResult runChild(const std::filesystem::path& binary, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, const std::filesystem::path& outputFile);

}  // namespace rw::test
