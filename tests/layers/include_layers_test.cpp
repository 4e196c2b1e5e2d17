// The engine's folders include one way only: each folder includes its own headers and those of
// the layers below it, never a layer above, a folder beside it, or the game. The order is the
// one docs/architecture.md explains; a new folder joins this table and that page together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace rw::test {
namespace {

// Lowest first. Folders in one layer do not include each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"core"},
    {"app", "prefs"},
    {"anim", "audio", "input", "physics2d", "physics3d"},
    {"render"},
    {"ui", "water"},
    {"scene"},
    {"loop"},
    {"tools"},
    {"cli"},
};

int layerOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    for (const std::string& f : kLayers[i])
      if (f == folder) return static_cast<int>(i);
  return -1;
}

// The problems with the includes of one file of platform/ (`folder` is its folder there), one
// line each: "platform/core/x.cpp:3: ...".
std::vector<std::string> includeProblems(const std::string& file, const std::string& folder, std::istream& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> problems;
  const int own = layerOf(folder);
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string target = m[1];
    auto problem = [&](const std::string& what) {
      problems.push_back(file + ":" + std::to_string(number) + ": includes " + target + ": " + what);
    };
    if (target.starts_with("game/")) {
      problem("the engine never names the game");
      continue;
    }
    if (!target.starts_with("platform/")) continue;
    std::string to = target.substr(9, target.find('/', 9) - 9);
    if (to == folder) continue;
    const int theirs = layerOf(to);
    if (own < 0) problem("folder '" + folder + "' is in no layer");
    else if (theirs < 0) problem("folder '" + to + "' is in no layer");
    else if (theirs > own) problem(to + " is a layer above " + folder);
    else if (theirs == own) problem(to + " is beside " + folder + " in one layer");
  }
  return problems;
}

TEST(IncludeLayers, ProblemsNameTheFileTheLineAndTheRule) {
  struct Case {
    const char* folder;
    const char* text;
    const char* problem;  // "" for none
  } cases[] = {
      {"render", "#include \"platform/render/camera.hpp\"\n#include \"platform/core/math.hpp\"\n", ""},
      {"render", "#include <vector>\n#include \"box2d/box2d.h\"\n", ""},
      {"core", "// x\n#include \"platform/loop/engine.hpp\"\n", "f:2: includes platform/loop/engine.hpp: loop is a layer above core"},
      {"physics2d", "  #  include \"platform/audio/audio.hpp\"\n", "f:1: includes platform/audio/audio.hpp: audio is beside physics2d in one layer"},
      {"cli", "#include \"game/register_game.hpp\"\n", "f:1: includes game/register_game.hpp: the engine never names the game"},
      {"render", "#include \"platform/net/x.hpp\"\n", "f:1: includes platform/net/x.hpp: folder 'net' is in no layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream text(c.text);
    auto problems = includeProblems("f", c.folder, text);
    if (*c.problem) {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0], c.problem);
    } else {
      EXPECT_TRUE(problems.empty()) << problems.front();
    }
  }
}

TEST(IncludeLayers, EveryEngineFileIncludesDownwardOnly) {
  namespace fs = std::filesystem;
  const fs::path root(RW_SOURCE_DIR);
  std::vector<std::string> problems;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "platform")) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".hpp" && p.extension() != ".cpp")) continue;
    const fs::path relative = fs::relative(p, root);
    std::ifstream text(p);
    const std::string folder = std::next(relative.begin())->string();  // platform/<folder>/...
    auto found = includeProblems(relative.generic_string(), folder, text);
    problems.insert(problems.end(), found.begin(), found.end());
    ++files;
  }
  EXPECT_GT(files, 100u) << "the engine's sources were not found under " << root;
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " include(s) against the layers:" << all;
}

}  // namespace
}  // namespace rw::test
