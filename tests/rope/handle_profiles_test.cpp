// Every row of the handle family fits the family;
// a row that does not is refused when the game registers its types, not the first time a
// player drags that handle.
#include <gtest/gtest.h>

#include <string>

#include "game/rope/handle_fields.hpp"
#include "game/rope/handle_profiles.hpp"
#include "platform/core/member_binder.hpp"

namespace rw::game {
namespace {

TEST(HandleProfiles, EveryRowFitsTheFamily) {
  // The expectation is non-fatal, so one run names every row that fails to register instead of
  // stopping at the first.
  for (const HandleProfile& p : handleProfiles()) EXPECT_NO_THROW(registerHandle(p)) << p.name;
}

// A small correct row, spoilt one way per case.
HandleProfile goodRow() {
  // The field list leaves out hand, drag1 and drag2, because the cases below rely on those objects
  // being undeclared. Adding a field or a step here can change the expected messages.
  return {.name = "BadHandle",
          .fields = {"maxStretch", "pointA", "pointB", "springJoint1", "line1", "knife", "target"},
          .previewEnd = Obj::pointA,
          .press = {{Op::dragStart}, {Op::previewSetup}, {Op::clampStart}, {Op::springOff}},
          .attach = {{Op::returnHandle}, {Op::slotRelease}, {Op::on, Obj::knife}, {Op::slotJoint}},
          .miss = {{Op::returnHandle}, {Op::on, Obj::knife}},
          .afterRelease = {{Op::dragEnd}, {Op::springOn}},
          .slots = {{}}};
}

TEST(HandleProfiles, ARowThatDoesNotFitIsRefusedAtRegistration) {
  struct Case {
    const char* spoilt;
    void (*spoil)(HandleProfile&);
    // Matched as a substring, so a case may give just the part of the text that identifies its
    // fault.
    const char* message;
  };
  // Steps and slots are counted from 1 in the messages. The good press has four steps, so one
  // pushed onto it is step 5; the miss has two, so its extra step is step 3; slots[0] is reported
  // as slot 1.
  const Case cases[] = {
      {"misspelt field", [](HandleProfile& p) { p.fields.push_back("maxStrech"); },
       "unknown field 'maxStrech' (did you mean 'maxStretch'?)"},
      {"field listed twice", [](HandleProfile& p) { p.fields.push_back("pointB"); }, "field 'pointB' is listed twice"},
      {"slot step in the press", [](HandleProfile& p) { p.press.push_back({Op::slotJoint}); },
       "step 5 of 'press' works on a slot, but 'press' ropes none"},
      {"slot step in the miss", [](HandleProfile& p) { p.miss.push_back({Op::slotImageOn}); },
       "step 3 of 'miss' works on a slot"},
      {"undeclared object in a slot's own roping", [](HandleProfile& p) { p.slots[0].attach = {{Op::on, Obj::hand}}; },
       "step 1 of slot 1's 'attach' uses 'hand'"},
      {"undeclared object", [](HandleProfile& p) { p.dragMe.push_back({Op::off, Obj::drag1}); },
       "'drag1', which the member does not declare"},
      {"switch without object", [](HandleProfile& p) { p.miss.push_back({Op::on}); }, "step 3 of 'miss' names no object"},
      {"undeclared target", [](HandleProfile& p) { p.slots[0].target = 3; },
       "slot 1 tests a target the member does not declare"},
      {"undeclared preview end", [](HandleProfile& p) { p.previewEnd = Obj::ropeEnd; },
       "the rope preview uses 'drag2'"},
  };
  // Shows that the unspoilt row registers, so each refusal below comes from its one change.
  EXPECT_NO_THROW(registerHandle(goodRow()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoilt);
    static HandleProfile row;  // rows outlive the registry
    // The static row keeps its contents between passes; without this reset the second case would
    // still carry 'maxStrech' from the first.
    row = goodRow();
    c.spoil(row);
    try {
      registerHandle(row);
      ADD_FAILURE() << "registered";
    } catch (const BindError& e) {
      // The message must also name the offending member, not just the fault.
      EXPECT_NE(std::string(e.what()).find("drag handle 'BadHandle': "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rw::game
