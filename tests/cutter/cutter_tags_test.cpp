// Which rope each member cuts: for every tag, the rope image hidden, the holders that lose one
// rope joint, and the debug lines of the contact.
#include <algorithm>
#include <set>

#include "platform/core/log.hpp"
#include "tests/cutter/cutter_fixture.hpp"

namespace rw::game::test {
namespace {

// One row states the full effect of one contact: a member, the tag of the rope it touches, and
// what must be hidden, freed and logged. An empty list is a claim too, namely that nothing of that
// kind happens.
struct TagCase {
  const char* member;
  const char* tag;
  std::vector<std::string> hidden;  // objects switched off; "touched" is the rope collider's own
  std::vector<std::string> freed;   // holders that lose one rope joint
  std::vector<std::string> log;
};

// The tag numbers do not match the image numbers throughout. For RopeCutter10 and RopeCutter2,
// "rope2D" hides line1 and "rope2D1" hides line2, "rope2D2" cuts nothing, and from "rope2D3" on
// the numbers agree. Holders may serve several tags: RopeCutter10 frees pointD for both "rope2D1"
// and "rope2D7". RopeCutter and RopeCutter1 log "123" even for a tag that cuts nothing, and some
// branches add "1".
const std::vector<TagCase>& tagCases() {
  static const std::vector<TagCase> cases = {
      {"RopeCutting", "Lines", {"touched"}, {"pointB", "pointC"}, {}},
      {"RopeCutting", "rope2D", {}, {}, {}},

      {"RopeCutter", "rope2D", {"line1", "swipehand"}, {"pointB"}, {"123", "1"}},
      {"RopeCutter", "rope2D1", {"line2", "swipehand"}, {"pointC"}, {"123"}},
      {"RopeCutter", "rope2D2", {}, {}, {"123"}},

      {"RopeCutter1", "rope2D", {"line1"}, {"pointB"}, {"123", "1"}},
      {"RopeCutter1", "rope2D1", {"line2"}, {"pointB"}, {"123"}},
      {"RopeCutter1", "rope2D2", {"line3"}, {"pointD", "pointC"}, {"123", "1"}},

      {"RopeCutter10", "rope2D", {"line1"}, {"pointB", "pointC"}, {}},
      {"RopeCutter10", "rope2D1", {"line2"}, {"pointD"}, {}},
      {"RopeCutter10", "rope2D2", {}, {}, {}},
      {"RopeCutter10", "rope2D3", {"line3"}, {"pointE"}, {}},
      {"RopeCutter10", "rope2D4", {"line4"}, {"pointF"}, {}},
      {"RopeCutter10", "rope2D5", {"line5"}, {"pointG"}, {}},
      {"RopeCutter10", "rope2D6", {"line6"}, {"pointH"}, {}},
      {"RopeCutter10", "rope2D7", {"line7"}, {"pointD"}, {}},
      {"RopeCutter10", "rope2D8", {"line8"}, {"pointE"}, {}},
      {"RopeCutter10", "rope2D9", {"line9"}, {"pointF"}, {}},
      {"RopeCutter10", "rope2D10", {"line10"}, {"pointG"}, {}},
      {"RopeCutter10", "rope2D11", {"line11"}, {"pointH"}, {}},
      {"RopeCutter10", "rope2D12", {}, {}, {}},

      {"RopeCutter2", "rope2D", {"line1"}, {"pointB"}, {"cutting"}},
      {"RopeCutter2", "rope2D1", {"line2"}, {"pointC"}, {"cutting"}},
      {"RopeCutter2", "rope2D2", {}, {}, {"cutting"}},
      {"RopeCutter2", "rope2D3", {"line3"}, {"pointD"}, {"cutting"}},
      {"RopeCutter2", "rope2D4", {"line4"}, {"pointE"}, {"cutting"}},
      {"RopeCutter2", "rope2D5", {"line5"}, {"pointF"}, {"cutting"}},
      {"RopeCutter2", "rope2D6", {"line6"}, {"pointG"}, {"cutting"}},
      {"RopeCutter2", "rope2D7", {"line7"}, {"pointH"}, {"cutting"}},
      {"RopeCutter2", "rope2D8", {"line8"}, {"pointI"}, {"cutting"}},
      {"RopeCutter2", "rope2D9", {"line9"}, {"pointJ"}, {"cutting"}},
      {"RopeCutter2", "rope2D10", {"line10"}, {"pointK"}, {"cutting"}},
      {"RopeCutter2", "rope2D11", {"line11"}, {"pointM"}, {"cutting"}},
      {"RopeCutter2", "rope2D12", {"line12"}, {"pointL", "pointF"}, {"cutting"}},
  };
  return cases;
}

// Every rope image and holder field a member declares, wired to objects of the same name.
struct Wiring {
  // Number of image fields, named line1 up to this number.
  int lines;
  std::vector<std::string> holders;
};

// Gives the images and holders to wire for a member. A name that matches none of the tests falls
// through to the last line, which is the wiring for RopeCutter2, so a new member needs its own
// line here.
Wiring wiringOf(const std::string& member) {
  std::vector<std::string> all = {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG",
                                  "pointH", "pointI", "pointJ", "pointK", "pointM", "pointL"};
  // Takes the first n names of the list, so n must not exceed its size. The order matters:
  // first(3) must yield pointB, pointC and pointD for RopeCutter1. That pointM stands before
  // pointL has no effect, as the longest prefix taken is 9.
  auto first = [&](size_t n) { return std::vector<std::string>(all.begin(), all.begin() + n); };
  if (member == "RopeCutting") return {0, first(2)};
  if (member == "RopeCutter") return {2, first(2)};
  if (member == "RopeCutter1") return {3, first(3)};
  if (member == "RopeCutter10") return {11, first(9)};
  return {12, all};
}

class CutterTagsTest : public CutterTest {
 protected:
  // Every rope image, holder and swipe hint of the member, and one rope collider per tag.
  void loadMember(const std::string& member, const std::vector<std::string>& tags) {
    Wiring w = wiringOf(member);
    json fields = json::object();
    json objects = json::array();
    for (int i = 1; i <= w.lines; ++i) {
      std::string name = "line" + std::to_string(i);
      fields[name] = name;
      objects.push_back({{"name", name}});
    }
    json points = json::array();
    for (const std::string& h : w.holders) {
      if (member == "RopeCutting") points.push_back(h);
      else fields[h] = h;
      // Each holder gets two joints, so a cut that removes one can be told apart from one that
      // removes both.
      for (json& o : holderObjects(h)) objects.push_back(o);
    }
    if (member == "RopeCutting") fields["_points"] = points;
    if (member == "RopeCutter") fields["swipehand"] = "swipehand";
    // Created for each member, though only RopeCutter is wired to it, because switchedOff looks it
    // up whatever the member is.
    objects.push_back({{"name", "swipehand"}});
    // The ropes stand at their default place (20, 20, 0), far from the cutter at (0, 5, -1.8), so
    // the contacts come from touch and not from the physics.
    for (const std::string& tag : tags) objects.push_back(ropeObject("Rope_" + tag, tag));
    objects.push_back(cutterObject(member, fields));
    loadObjects(objects);
    frames(1);
  }
  // A contact while the cutter is pressed, delivered as the physics would.
  void touch(const std::string& tag) {
    // Nothing is pressed in these tests, so the frame routine would set this back to false. It has
    // to be set right before the contact, with no frame in between.
    cutter().cutting = true;
    cutter().onTriggerEnter3D(collider("Rope_" + tag));
  }
  // Lists what is inactive now, under the names used in `TagCase::hidden`.
  std::vector<std::string> switchedOff(const std::string& tag) {
    std::vector<std::string> out;
    // 12 is the largest image count in wiringOf. Members with fewer images have no object for the
    // higher numbers, and the null check skips those.
    for (int i = 1; i <= 12; ++i)
      if (GameObject* line = scene().findByPath("line" + std::to_string(i)); line && !line->activeSelf())
        out.push_back("line" + std::to_string(i));
    if (!object("swipehand").activeSelf()) out.push_back("swipehand");
    if (!object("Rope_" + tag).activeSelf()) out.push_back("touched");
    return out;
  }
};

TEST_F(CutterTagsTest, EachTagHidesItsImageAndFreesItsHolders) {
  for (const TagCase& c : tagCases()) {
    SCOPED_TRACE(std::string(c.member) + " touching \"" + c.tag + "\"");
    loadMember(c.member, {c.tag});
    Wiring w = wiringOf(c.member);
    // Cleared after loading, so that the comparison below sees only the lines the contact writes.
    log::clearCaptured();
    size_t soundsBefore = cutSoundsPlayed();
    touch(c.tag);
    frames(1);  // removals apply at the end of the frame

    std::vector<std::string> expectHidden = c.hidden;
    // Both lists are sorted as text, where "line10" comes before "line2". Only the same order on
    // both sides matters.
    std::sort(expectHidden.begin(), expectHidden.end());
    std::vector<std::string> hidden = switchedOff(c.tag);
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(hidden, expectHidden);

    std::set<std::string> freed(c.freed.begin(), c.freed.end());
    // Walks all wired holders and not just the freed ones, so a joint lost by the wrong holder
    // fails as well.
    for (const std::string& h : w.holders)
      EXPECT_EQ(joints(h), freed.count(h) ? 1u : 2u) << h;
    EXPECT_EQ(log::debugLines(), c.log);
    // The sound goes with a hidden object: a tag that hides nothing must stay silent.
    EXPECT_EQ(cutSoundsPlayed() - soundsBefore, c.hidden.empty() ? 0u : 1u);
  }
}

// In RopeCutter1 both tags free pointB. The second contact must pass over the joint already queued
// and take the other one. If it chose the queued joint again, one joint would be left.
TEST_F(CutterTagsTest, TwoRopesOfOneHolderFreeItsFirstThenItsNextJoint) {
  loadMember("RopeCutter1", {"rope2D", "rope2D1"});
  touch("rope2D");
  touch("rope2D1");  // same frame: the first joint is only queued for removal
  // The count is already 0 before the frame ends, so joints queued for removal no longer show up
  // in getComponents.
  EXPECT_EQ(joints("pointB"), 0u);
  frames(1);
  EXPECT_EQ(joints("pointB"), 0u);
  EXPECT_EQ(joints("pointC"), 2u);
  EXPECT_FALSE(object("line1").activeSelf());
  EXPECT_FALSE(object("line2").activeSelf());
}

TEST_F(CutterTagsTest, AHolderWithoutAJointStillHidesTheImageAndSounds) {
  loadMember("RopeCutter", {"rope2D"});
  for (SpringJoint2D* j : object("pointB").getComponents<SpringJoint2D>()) object("pointB").removeComponent(j);
  // Lets the removals take effect, so the contact meets a holder that has no joints at all.
  frames(1);
  touch("rope2D");
  frames(1);
  EXPECT_FALSE(object("line1").activeSelf());
  EXPECT_EQ(cutSoundsPlayed(), 1u);
}

TEST_F(CutterTagsTest, AContactWhileNothingIsPressedCutsNothing) {
  loadMember("RopeCutter", {"rope2D"});
  frames(2);  // nothing pressed: the frame routine keeps `cutting` false
  log::clearCaptured();
  // Calls the handler directly, because touch would set `cutting` and so defeat the test.
  cutter().onTriggerEnter3D(collider("Rope_rope2D"));
  frames(1);
  EXPECT_TRUE(object("line1").activeSelf());
  EXPECT_TRUE(object("swipehand").activeSelf());
  EXPECT_EQ(joints("pointB"), 2u);
  EXPECT_EQ(cutSoundsPlayed(), 0u);
  EXPECT_EQ(log::debugLines(), std::vector<std::string>{"123"}) << "written before the press test";
}

}  // namespace
}  // namespace rw::game::test
