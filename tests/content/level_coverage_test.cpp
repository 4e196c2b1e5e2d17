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

// Classes of the game that no level places yet: the handle members, bombs, props and moving props
// are being made now, and their levels come as they land. Whoever places the last of them in a
// level empties this list; from then on a class without a level fails this test.
const std::set<std::string> kKnownGaps = {
    // the handle family
    "DragMe", "DragNDrop1", "DragNDrop2", "DragNDrop3", "DragNDrop3c", "DragNDrop4", "DragNDrop5", "DragNDrop6",
    "DragNDrop7", "DragNDrop8", "DragNDrop8b", "DragNDrop10", "DragNDrop10a", "DragNDrop10b", "DragNDrop11",
    "DragNDrop11b", "DragNDrop11c", "DragNDrop12", "DragNDrop14", "DragNDrop14a", "DragNDrop15", "DragNDrop16",
    "DragNDrop16a", "DragNDropa2", "DragNDropa3", "DragNDropa4", "DragNDropa5", "DragNDropb2", "DragNDropb3",
    "PlayerController", "TargetController",
    // bombs, draggable props, moving props and the winch wheel
    "bomb1", "bomb12", "bomb13", "DragScript", "DragScript4", "DragScript5", "DragScript6", "DragScript9",
    "DragScript15", "DragScript19", "movement", "movement1", "movement2", "SLIDER", "flowing", "flowing1", "joint",
    "check", "testing", "test111",
    // placed by the levels being made now
    "BackButtion", "Button2", "Button3", "RopeCutter10", "RopeCutter2", "CameraFollow", "CameraFollow1",
    "ShortingOrderText", "PlayerAc4", "PlayerAc5", "PlayerAc6",
};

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

// The component types named in the play scenes and in every template.
std::set<std::string> typesPlaced() {
  std::set<std::string> placed;
  const std::regex typeKey(R"re("type"\s*:\s*"([A-Za-z0-9_]+)")re");
  fs::path root = Assets::defaultRoot();
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      if (std::string(folder) == "scenes" && !isPlayScene(entry.path().stem().string())) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string all = text.str();
      for (std::sregex_iterator it(all.begin(), all.end(), typeKey), end; it != end; ++it) placed.insert((*it)[1]);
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
