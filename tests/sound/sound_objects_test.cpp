// The one-shot sound objects of the game's templates: when they play, how long they live in
// scaled time, and the rule that spawns them only while sound is on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/sound/sound_object.hpp"
#include "game/state/game_state.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {
namespace {

using game::Muting;
using game::spawnSoundObject;

// Spawns the templates' sound objects at a spawner and measures, in frames of 1/60 s, when their
// clips start and when the objects vanish. live() runs the engine until the copy is gone and picks
// that copy's clips out of the engine-wide list of plays. spawnSoundObject depends on
// maincode::score, which the base fixture sets to 0, so sound is on until a test changes it.
class SoundObjectsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    log::clearCaptured();
    // Position and rotation are both away from zero, so a copy that did not take them from the
    // spawner would be noticed.
    load(R"({ "objects": [ { "name": "Spawner", "position": [2, 3, -1], "rotation": 30 } ] })");
    frames(1);
  }
  TemplateRef sound(const std::string& name) {
    return {"@templates/" + name, engine().scenes().templates().get("@templates/" + name)};
  }
  GameObject& spawner() { return object("Spawner"); }
  // Frames after which the object is gone, and the frames (from the spawn) its clips started in.
  struct Life {
    int frames = 0;
    std::vector<long long> plays;
  };
  Life live(GameObject* copy, int limit = 600) {
    // The Ref turns false once the object is destroyed, which the raw pointer could not show.
    Ref<GameObject> ref = copy;
    long long spawned = engine().frameIndex();
    // The list of plays keeps growing across spawns, so only entries from this index on are
    // counted for this copy.
    size_t playedBefore = engine().audio().played().size();
    Life life;
    // An object that never goes ends the loop with frames equal to the limit instead of hanging
    // the test.
    while (ref && life.frames < limit) {
      frames(1);
      ++life.frames;
    }
    const auto& played = engine().audio().played();
    for (size_t i = playedBefore; i < played.size(); ++i) life.plays.push_back(played[i].frame - spawned);
    return life;
  }
};

TEST_F(SoundObjectsTest, EachTemplatePlaysAndGoesAfterItsTime) {
  struct Case {
    const char* tmpl;
    // A sum is the wait before the clip plus the time after it: for sound_player, 0.3 s is 18
    // frames, so the clip starts at 1 + 18 = 19 and the object goes at about 1 + 36 = 37.
    float seconds;        // lifetime
    int playsAt;          // frames after the spawn; -1: plays nothing
    const char* logLine;  // "" for none
  } cases[] = {
      {"sound_fuel", 1.0f, 1, ""},           {"sound_slider", 0.1f, 1, "destroysoun"},
      {"sound_player", 0.3f + 0.3f, 19, ""}, {"sound_win", 0.3f + 1.5f, 19, ""},
      {"effect_fuel", 1.0f, -1, ""},         {"sound_click", 1.0f, 1, ""},
      {"sound_lose", 1.0f, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    log::clearCaptured();
    GameObject* copy = spawnSoundObject(sound(c.tmpl), spawner());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), spawner().transform().position());
    EXPECT_NEAR(copy->transform().rotation().zDegrees(), 30, 1e-3);
    Life life = live(copy);
    // Its first frame starts it; the wait then counts whole frames of 1/60 s.
    EXPECT_NEAR(life.frames, 1 + c.seconds * 60, 1) << "frames alive";
    EXPECT_EQ(life.plays, c.playsAt < 0 ? std::vector<long long>{} : std::vector<long long>{c.playsAt});
    const auto& lines = log::debugLines();
    // The table's text only says whether a line is due; the search itself is for the fixed word,
    // and the log was cleared for this case.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "destroysoun"), *c.logLine ? 1 : 0);
  }
}

TEST_F(SoundObjectsTest, WaitsStandStillWhileTheTimeScaleIsZero) {
  GameObject* first = spawnSoundObject(sound("sound_fuel"), spawner());
  frames(30);
  GameObject* second = spawnSoundObject(sound("sound_fuel"), spawner());  // overlaps the first
  Ref<GameObject> a = first, b = second;
  // By now the first copy has used 30 of its roughly 61 frames and the second none. After the
  // standstill, 32 more bring the first to 62 and end it, and another 30 do the same for the
  // second.
  engine().time().setTimeScale(0);
  frames(600);
  EXPECT_TRUE(a && b);
  engine().time().setTimeScale(1);
  frames(32);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  frames(30);
  EXPECT_FALSE(b);
  EXPECT_EQ(std::count_if(engine().audio().played().begin(), engine().audio().played().end(),
                          [](const PlayedClip& p) { return p.clip == "audio/fuel.wav"; }),
            2);
}

TEST_F(SoundObjectsTest, TheSoundFlagDecidesUnlessTheSpawnerIgnoresIt) {
  struct Case {
    // With muting honoured only 0 lets a sound spawn, so 2 blocks it as 1 does.
    int32_t flag;
    Muting muting;
    bool spawns;
  } cases[] = {
      {0, Muting::Honoured, true}, {1, Muting::Honoured, false}, {2, Muting::Honoured, false},
      {1, Muting::Ignored, true},  {0, Muting::Ignored, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << (c.muting == Muting::Ignored ? ", ignored" : ""));
    game::maincode::score = c.flag;
    size_t objectsBefore = scene().objects().size();
    GameObject* copy = spawnSoundObject(sound("sound_fuel"), spawner(), c.muting);
    EXPECT_EQ(copy != nullptr, c.spawns);
    EXPECT_EQ(scene().objects().size(), objectsBefore + (c.spawns ? 1 : 0));
    // Longer than the 61 or so frames a sound_fuel copy lives, so no copy is left to disturb the
    // next round's object count.
    frames(70);
  }
}

TEST_F(SoundObjectsTest, ASoundObjectEndsWithItsScene) {
  Ref<GameObject> copy = spawnSoundObject(sound("sound_win"), spawner());
  // The clip starts at frame 19 and the object would live about 109 frames, so at 25 only the
  // scene change can end it.
  frames(25);  // playing now
  ASSERT_TRUE(copy);
  EXPECT_GT(engine().audio().playingCount(), 0);
  load(R"({ "objects": [ { "name": "Elsewhere" } ] })", "elsewhere");
  EXPECT_FALSE(copy);
  EXPECT_EQ(engine().audio().playingCount(), 0);
}

TEST_F(SoundObjectsTest, AnEmptyTemplateFailsWhereItIsUsed) {
  // With sound on, an empty template throws instead of returning null, so it cannot be mistaken
  // for a muted spawn.
  EXPECT_THROW(spawnSoundObject(TemplateRef{}, spawner()), EmptyRefError);
  game::maincode::score = 1;
  EXPECT_EQ(spawnSoundObject(TemplateRef{}, spawner()), nullptr);  // muted: nothing is looked at
}

}  // namespace
}  // namespace rw::test
