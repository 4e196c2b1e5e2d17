// Every behaviour class the game registers is placed in some level (or in the screens around
// them), except the try-out helpers of the engine sandbox and the fade try-out scenes: a class
// added without a level to show it fails here. Try-out scenes do not count as a level.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/register_game.hpp"
#include "platform/app/assets.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Classes made for trying the engine and the scene changes out, not for play.
const std::set<std::string> kTryOutHelpers = {"RopeBetween", "FollowPointer", "CrateDropper", "SceneChangeTryout", "Test"};
// Made by the game while it runs, never placed by an author: the colour fade's own object, and
// the two holders of the process-wide values, which have no behaviour of their own.
const std::set<std::string> kNeverPlaced = {"Fader", "maincode", "Locklevel"};
// The scenes a player meets: the levels and the screens around them (try-out scenes do not count).
const std::set<std::string> kScreens = {"START", "LevelScreen", "LevelScreen2"};
bool isPlayScene(const std::string& name) {
  return kScreens.count(name) || std::regex_match(name, std::regex("level[0-9]+"));
}

// Classes of the game that no level places yet. Empty: every class has its level, and a class
// added later fails this test until a level (or a screen around them) places it.
const std::set<std::string> kKnownGaps = {};

// The registry also holds the probes of other tests in this program: the game's own classes are
// the ones of its namespace, outside any test's anonymous namespace.
bool isGameClass(const TypeInfo& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.type.name(), nullptr, nullptr, &status), std::free);
  if (status != 0) return false;
  // A test's own probe lives in that test file's anonymous namespace, even inside rw::game.
  const std::string full(name.get());
  return full.starts_with("rw::game::") && full.find("(anonymous namespace)") == std::string::npos;
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The component types named in the play scenes and in the templates they use, directly or
// through other templates (a template only a try-out scene uses places nothing).
std::set<std::string> typesPlaced() {
  std::set<std::string> placed;
  const std::regex typeKey(R"re("type"\s*:\s*"([A-Za-z0-9_]+)")re");
  const std::regex templateUse(R"re("@templates/([A-Za-z0-9_/]+)")re");
  fs::path root = Assets::defaultRoot();
  std::vector<fs::path> pending;
  for (const auto& entry : fs::directory_iterator(root / "scenes"))
    if (entry.path().extension() == ".json" && isPlayScene(entry.path().stem().string())) pending.push_back(entry.path());
  std::set<std::string> templatesSeen;
  while (!pending.empty()) {
    const std::string all = fileText(pending.back());
    pending.pop_back();
    for (std::sregex_iterator it(all.begin(), all.end(), typeKey), end; it != end; ++it) placed.insert((*it)[1]);
    for (std::sregex_iterator it(all.begin(), all.end(), templateUse), end; it != end; ++it)
      if (templatesSeen.insert((*it)[1]).second) pending.push_back(root / "templates" / ((*it)[1].str() + ".json"));
  }
  return placed;
}

TEST(LevelCoverageTest, EveryGameClassIsPlacedInALevel) {
  game::registerGameTypes();
  const std::set<std::string> placed = typesPlaced();
  std::string missing, stillListed;
  for (const std::string& name : TypeRegistry::instance().names()) {
    const TypeInfo* type = TypeRegistry::instance().find(name);
    if (!type || !type->isBehaviour || kTryOutHelpers.count(name) || kNeverPlaced.count(name) || !isGameClass(*type)) continue;
    if (placed.count(name)) {
      if (kKnownGaps.count(name)) stillListed += " " + name;
      continue;
    }
    if (!kKnownGaps.count(name)) missing += " " + name;
  }
  EXPECT_EQ(missing, "") << "game classes that no level places:" << missing;
  EXPECT_EQ(stillListed, "") << "placed now, so take them off the known gaps:" << stillListed;
  std::string gapsLeft;
  for (const std::string& name : kKnownGaps)
    if (!placed.count(name)) gapsLeft += " " + name;
  if (!gapsLeft.empty()) std::cout << "[ gaps     ] not placed in a level yet:" << gapsLeft << "\n";
}

}  // namespace
}  // namespace rw
