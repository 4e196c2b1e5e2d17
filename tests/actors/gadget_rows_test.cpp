// Every row of the gadget families (bombs, draggable props, conveyors, followers of the player)
// fits its family; a row that does not is refused when the game registers its types, not the
// first time a player taps or drags that gadget.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/actors/bomb_profile.hpp"
#include "game/actors/conveyor_profile.hpp"
#include "game/actors/drag_prop_profile.hpp"
#include "game/actors/player_follower.hpp"
#include "game/actors/register_gadgets.hpp"
#include "game/actors/register_moving.hpp"
#include "platform/core/member_binder.hpp"

namespace rw::game {
namespace {

// Registers the real tables row by row. EXPECT_NO_THROW lets the loops go on after a bad row, so
// one run names all the rows that fail.
TEST(GadgetRows, EveryRowFitsItsFamily) {
  for (const BombProfile& p : bombProfiles()) EXPECT_NO_THROW(registerBomb(p)) << p.name;
  for (const DragPropProfile& p : dragPropProfiles()) EXPECT_NO_THROW(registerDragProp(p)) << p.name;
  for (const ConveyorProfile& p : conveyorProfiles()) EXPECT_NO_THROW(registerConveyor(p)) << p.name;
  for (const FollowerProfile& p : followerProfiles()) EXPECT_NO_THROW(registerPlayerFollower(p)) << p.name;
}

// A real member's row, renamed and spoilt one way; registering it must throw. Rows outlive the
// registry, so each spoilt row is kept.
template <class Row>
std::function<void()> spoilt(const Row& member, std::function<void(Row&)> spoil, void (*add)(const Row&)) {
  // Captures by copy, so the closure holds its own row, spoiling function and registration
  // function and can run after the call to spoilt has returned.
  return [=] {
    // Being static inside a template, there is one list for each row type. The rows are held by
    // pointer so that their addresses stay the same when the vector grows.
    static std::vector<std::unique_ptr<Row>> kept;
    kept.push_back(std::make_unique<Row>(member));
    Row& row = *kept.back();
    // Renamed before registering, so the expected messages can quote 'Spoilt' whichever real row
    // was copied.
    row.name = "Spoilt";
    spoil(row);
    add(row);
  };
}

TEST(GadgetRows, ARowThatDoesNotFitIsRefusedAtRegistration) {
  // The first row of each table is the base for its cases, so what it contains matters: the bomb
  // must already list "sound" for one more to be a duplicate, and the prop must hide its hint.
  // Putting another row first can break these cases.
  const BombProfile& bomb = bombProfiles()[0];
  const DragPropProfile& dragScript = dragPropProfiles()[0];
  const ConveyorProfile& movement = conveyorProfiles()[0];
  const FollowerProfile& flowing = followerProfiles()[0];
  // A message here is a fragment that the error text must contain, not the whole text.
  struct Case {
    const char* what;
    std::function<void()> registers;
    const char* message;
  };
  // Cases that use push_back keep the row's fields and add one bad entry. Those that assign the
  // fields replace the list, which is how "drag1" and "line" go missing. The backwards travel is a
  // range from 575 down to 130.
  const Case cases[] = {
      {"misspelt bomb field", spoilt<BombProfile>(bomb, [](BombProfile& r) { r.fields.push_back("explosion_rat"); }, registerBomb),
       "bomb 'Spoilt': unknown field 'explosion_rat' (did you mean 'explosion_rate'?)"},
      {"bomb field twice", spoilt<BombProfile>(bomb, [](BombProfile& r) { r.fields.push_back("sound"); }, registerBomb),
       "field 'sound' is listed twice"},
      {"bomb listening to no name", spoilt<BombProfile>(bomb, [](BombProfile& r) { r.tapTarget = ""; }, registerBomb),
       "no tap target to listen for"},
      {"prop hiding a hint it lacks",
       spoilt<DragPropProfile>(dragScript, [](DragPropProfile& r) { r.fields = {"dist", "sound"}; }, registerDragProp),
       "draggable prop 'Spoilt': hiding the hint needs the field 'drag1'"},
      {"misspelt prop field",
       spoilt<DragPropProfile>(dragScript, [](DragPropProfile& r) { r.fields.push_back("slidrbase"); }, registerDragProp),
       "unknown field 'slidrbase' (did you mean 'sliderbase'?)"},
      {"prop travelling backwards",
       spoilt<DragPropProfile>(dragScript, [](DragPropProfile& r) { r.bounds = {575, 130}; }, registerDragProp),
       "its travel runs backwards"},
      {"conveyor letting go of a rope without its image",
       spoilt<ConveyorProfile>(movement, [](ConveyorProfile& r) { r.fields = {"speed", "stillcon", "temp"}; }, registerConveyor),
       "conveyor 'Spoilt': letting go of the rope needs the field 'line'"},
      {"misspelt follower field",
       spoilt<FollowerProfile>(flowing, [](FollowerProfile& r) { r.fields.push_back("LockedX"); }, registerPlayerFollower),
       "follower 'Spoilt': unknown field 'LockedX'"},
  };
  // The closures run here, not while the table is built, so a throw is caught and traced to its
  // own case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.registers();
      // Reached when registration accepted the row. The failure is recorded without leaving the
      // loop, and the remaining cases still run.
      ADD_FAILURE() << "registered";
    } catch (const BindError& e) {
      // A substring search, since some cases give the message without its prefix. On a mismatch
      // the full text is printed.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rw::game
