/*
 * Starts a program with posix_spawn, sends its stdout and stderr to one file, waits for it to end,
 * then reads that file back as the result's text. With a file in place of a pipe, a talkative
 * child cannot block on a full pipe while the parent sits in waitpid.
 */
#include "tests/cli/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace rw::test {

namespace {

// The result points into `strings`, which must outlive it unchanged; the closing null marks the
// end of the list for posix_spawn.
std::vector<char*> argvOf(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildResult runChild(const std::filesystem::path& binary, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, const std::filesystem::path& outputFile) {
  std::vector<std::string> argStrings{binary.string()};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = env;
  std::vector<char*> argv = argvOf(argStrings), envp = argvOf(envStrings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added, so stderr copies stdout after it points at the
  // file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  ChildResult result;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.output = "could not start " + binary.string();
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(outputFile);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace rw::test
