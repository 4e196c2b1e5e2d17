// The player character's contacts, member by member: the happy timer, the sound rule, riding
// sliders and letting go of every rope on a deadly object.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/player_contacts.hpp"
#include "game/state/game_state.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

// Expected timer values are written as multiples of the frame length, because the player's timer
// counts down by it.
constexpr float kFrame = Engine::kHeadlessFrame;

// A player of the given member, and one trigger per tag it reacts to. Contacts are handed to
// the player as the engine hands them over, so each test decides their frame.
class PlayerContactsTest : public test::GameTest {
 protected:
  // Builds the scene as JSON text in three parts: the player's fields that depend on the member,
  // the fixed objects, then seven ropes with their holders. Calling it again within a test starts
  // over with another member, and me_ then points at the new character.
  void loadPlayer(const std::string& member) {
    std::string ropes;
    // Only these two members get rope fields. Pair i names Rope i and Holder i, so "line2" with
    // "pointC" is Rope0 with Holder0.
    if (member == "PlayerAc4" || member == "PlayerAc6") {
      const char* lines[] = {"line2", "line3", "line4", "line5", "line6", "line7", "line8"};
      const char* holders[] = {"pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI"};
      for (int i = 0; i < 7; ++i)
        ropes += std::string(", \"") + lines[i] + "\": \"Rope" + std::to_string(i) + "\", \"" + holders[i] +
                 "\": \"Holder" + std::to_string(i) + "\"";
    }
    std::string sound = member == "PlayerAc5" ? "" : R"(, "sound": "@templates/sound_player")";
    std::string scene = R"({"objects": [
      {"name": "Anchor", "position": [0, 5, 0], "components": [{"type": "Body2D", "kinematic": true}]},
      {"name": "Player", "tag": "Player", "position": [1, 2, 0], "components": [
        {"type": "Body2D", "kinematic": true},
        {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "Animator", "bools": {"happy": false}},
        {"type": ")" + member + R"(", "slider": "Slider")" + sound + ropes + R"(}]},
      {"name": "Fuel", "tag": "Fuel", "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
      {"name": "Slider", "tag": "Slider", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
      {"name": "Wall", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
      {"name": "Spike", "tag": "Die", "components": [{"type": "BoxCollider2D", "isTrigger": true}]})";
    // Ropes and holders are in the scene for every member, so a test can also show that a member
    // without rope fields leaves them alone. Holder3 gets no spring, which makes letting go cope
    // with a holder that has none.
    for (int i = 0; i < 7; ++i) {
      std::string n = std::to_string(i);
      scene += R"(, {"name": "Rope)" + n + R"("}, {"name": "Holder)" + n + R"(", "position": [)" + n +
               R"(, 3, 0], "components": [{"type": "Body2D"})" +
               (i == 3 ? "" : R"(, {"type": "SpringJoint2D", "connectedBody": "Anchor"})") + "]}";
    }
    // Closes the object list and the scene, which the text above leaves open.
    load(scene + "]}");
    // Found by name while the player is still at the top level, before any slider can become its
    // parent.
    me_ = &object("Player");
    frames(1);
  }
  // The character itself: its path changes while it rides the slider.
  GameObject& me() { return *me_; }
  PlayerContacts& player() { return *me().getComponent<PlayerContacts>(); }
  bool happy() { return me().getComponent<Animator>()->getBool("happy"); }
  // Calls the handler directly, with no physics step, so positions and overlaps play no part. The
  // object at the path must have a Collider2D, because the result is dereferenced.
  void touch(const std::string& path) { player().onTriggerEnter2D(*object(path).getComponent<Collider2D>()); }
  // Objects already marked for destruction are left out, so a sound on its way out does not count.
  size_t soundObjects() {
    size_t n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == "SoundPlayer" && !o->destroyPending()) ++n;
    return n;
  }

 private:
  GameObject* me_ = nullptr;
};

// With frames of 1/60 s the timer loses 1 in 60 frames, and happy ends once it is below 2.
TEST_F(PlayerContactsTest, TwoPickupsHalfASecondApartKeepHappyUntilASecondAfterTheSecond) {
  for (const char* member : {"PlayerAc", "PlayerAc4", "PlayerAc6"}) {
    SCOPED_TRACE(member);
    loadPlayer(member);
    EXPECT_TRUE(player().animb) << "idle until the first pickup";
    touch("Fuel");
    EXPECT_TRUE(happy());
    EXPECT_FALSE(player().animb);
    EXPECT_FLOAT_EQ(player().counttime, 3);
    frames(30);
    EXPECT_TRUE(happy());
    // About half a second has gone, so the timer stands near 2.5; without a fresh start at 3,
    // happy would end some 30 frames from here.
    touch("Fuel");
    EXPECT_FLOAT_EQ(player().counttime, 3) << "each pickup raises the timer again";
    // 58 frames leave about 2.03 and four more about 1.97, so the two checks sit on either side of
    // 2 with room for rounding.
    frames(58);
    EXPECT_TRUE(happy()) << "still within a second of the second pickup";
    frames(4);
    EXPECT_FALSE(happy()) << "the timer fell below 2";
    EXPECT_LT(player().counttime, 2);
  }
}

TEST_F(PlayerContactsTest, SteppingMemberOnlyTakesAFrameOffItsTimerAndStaysHappy) {
  loadPlayer("PlayerAc5");
  // Drops lines logged during loading, since the test expects exactly one from the contact.
  log::clearCaptured();
  touch("Fuel");
  EXPECT_TRUE(happy());
  // No frame has run since the contact, so the step below zero comes from the handler itself.
  EXPECT_NEAR(player().counttime, -kFrame, 1e-6);
  ASSERT_EQ(log::debugLines().size(), 1u);
  EXPECT_NEAR(std::stof(log::debugLines()[0]), player().counttime, 1e-5);
  frames(200);
  EXPECT_TRUE(happy()) << "no per-frame step turns it off";
  EXPECT_EQ(soundObjects(), 0u);
}

TEST_F(PlayerContactsTest, TheLoggingMemberWritesItsTimerEveryFrameWhileItRuns) {
  loadPlayer("PlayerAc6");
  log::clearCaptured();
  frames(3);
  EXPECT_TRUE(log::debugLines().empty()) << "idle timer, no lines";
  touch("Fuel");
  frames(3);
  // Three lines for three frames show that the contact writes none. The last reads 3 minus three
  // frames, so the step is taken before the line is written.
  ASSERT_EQ(log::debugLines().size(), 3u);
  EXPECT_NEAR(std::stof(log::debugLines()[2]), 3 - 3 * kFrame, 1e-4);
}

TEST_F(PlayerContactsTest, FuelSpawnsTheSoundOnlyWhileSoundIsOn) {
  struct Case {
    const char* member;
    int muted;
    size_t sounds;
  };
  for (Case c : {Case{"PlayerAc", 0, 1}, Case{"PlayerAc", 1, 0}, Case{"PlayerAc4", 0, 1}, Case{"PlayerAc4", 1, 0},
                 Case{"PlayerAc6", 0, 1}, Case{"PlayerAc6", 1, 0}}) {
    SCOPED_TRACE(std::string(c.member) + " muted " + std::to_string(c.muted));
    loadPlayer(c.member);
    // Acts as the mute switch here: 0 lets the sound spawn and 1 stops it. Each case sets it, so
    // no value carries over from the case before.
    maincode::score = c.muted;
    touch("Fuel");
    frames(1);
    EXPECT_EQ(soundObjects(), c.sounds);
    EXPECT_TRUE(happy()) << "the animation does not depend on the sound";
    if (c.sounds) {
      GameObject* sound = scene().find("SoundPlayer");
      ASSERT_NE(sound, nullptr);
      EXPECT_EQ(sound->transform().position(), me().transform().position());
    }
  }
}

TEST_F(PlayerContactsTest, RidesASliderUntilTouchingAnythingElse) {
  for (const char* other : {"Fuel", "Wall", "Spike"}) {
    SCOPED_TRACE(other);
    loadPlayer("PlayerAc4");
    touch("Slider");
    // The slider is at x 4 and the player at x 1, so the player is held 3 to its left. Moving the
    // slider to 6 must therefore bring it to 3.
    ASSERT_EQ(me().transform().parent(), &object("Slider").transform());
    EXPECT_EQ(me().transform().position(), (Vec3{1, 2, 0})) << "keeps its place in the world";
    object("Slider").transform().setPosition({6, 0, 0});
    EXPECT_FLOAT_EQ(me().transform().position().x, 3) << "moves with the slider";
    // Letting go must keep the world position reached on the slider, not return to the one from
    // before the ride.
    touch(other);
    EXPECT_EQ(me().transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(me().transform().position().x, 3);
  }
}

// Starts on the slider so that one deadly contact has to do both jobs: detach the player and
// release the ropes.
TEST_F(PlayerContactsTest, DeadlyObjectLetsGoOfAllSevenRopes) {
  for (const char* member : {"PlayerAc4", "PlayerAc6"}) {
    SCOPED_TRACE(member);
    loadPlayer(member);
    touch("Slider");
    touch("Spike");
    EXPECT_EQ(me().transform().parent(), nullptr) << "the slider rule runs first";
    frames(1);
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(object("Rope" + std::to_string(i)).activeSelf());
      // Holder3 had no spring to begin with; what counts there is that ropes 4 to 6 after it are
      // released too.
      EXPECT_EQ(object("Holder" + std::to_string(i)).getComponent<SpringJoint2D>(), nullptr);
    }
  }
}

TEST_F(PlayerContactsTest, MembersWithoutRopesIgnoreDeadlyObjects) {
  for (const char* member : {"PlayerAc", "PlayerAc5"}) {
    SCOPED_TRACE(member);
    loadPlayer(member);
    touch("Spike");
    frames(1);
    EXPECT_TRUE(object("Rope0").activeSelf());
    // Holder0 is one of the holders that start with a spring, so finding it here means it was left
    // in place.
    EXPECT_NE(object("Holder0").getComponent<SpringJoint2D>(), nullptr);
    EXPECT_TRUE(log::problems().empty());
  }
}

}  // namespace
}  // namespace rw::game
