#pragma once
// A test that runs the game binary as a child process in a folder of its own: the folder, files
// in it, and runs of the game with an environment that keeps the player's own data out of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/child_process.hpp"

namespace rw::test {

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "rw-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A JSON file the run wrote; a discarded value when it is missing or not JSON.
  nlohmann::json readJson(const std::string& name) const {
    std::ifstream in(file(name));
    return nlohmann::json::parse(in, nullptr, false);
  }

  // The game with `args`, without a window or a sound device, its data kept in this folder;
  // `env` adds to the environment ("NAME=value").
  ChildResult runGame(const std::vector<std::string>& args, std::vector<std::string> env = {}) const {
    env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (dir_ / "xdg").string(),
                           "HOME=" + (dir_ / "home").string()});
    return runChild(RW_BINARY, args, env, dir_ / "output.txt");
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace rw::test
