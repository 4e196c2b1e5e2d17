// The background music follows the sound-muted flag within a frame, through the game's own
// music template.
#include <gtest/gtest.h>

#include "game/state/game_state.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {
namespace {

// Loads the music template as the only object of a scene, writes maincode::score directly and
// checks after one frame whether the source plays. The base fixture sets the flag to 0 first, so
// music starts unless a test mutes it before loading.
class MusicTest : public GameTest {
 protected:
  void loadMusic() { load(R"({ "objects": [ { "use": "@templates/music" } ] })"); }
  AudioSource& music() { return *object("Music").getComponent<AudioSource>(); }
  long musicPlays() {
    const auto& played = engine().audio().played();
    return std::count_if(played.begin(), played.end(), [](const PlayedClip& p) { return p.clip == "audio/music.wav"; });
  }
};

TEST_F(MusicTest, FollowsTheSoundFlagInTheNextFrame) {
  loadMusic();
  frames(1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop());

  // 1 stops the music and 0 starts it with a new play, while 2 changes nothing: it keeps playing
  // after 0 and stays silent after 1. Repeating 1 adds no play.
  struct Step {
    int32_t flag;
    bool playing;
    long plays;  // music plays so far
  } steps[] = {{1, false, 1}, {1, false, 1}, {0, true, 2}, {2, true, 2}, {1, false, 2}, {2, false, 2}, {0, true, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "flag " << s.flag);
    game::maincode::score = s.flag;
    frames(1);
    EXPECT_EQ(music().isPlaying(), s.playing);
    EXPECT_EQ(music().enabled(), s.playing);
    EXPECT_EQ(musicPlays(), s.plays);
  }
}

TEST_F(MusicTest, AMutedSceneNeverPlaysANote) {
  game::maincode::score = 1;
  loadMusic();
  // A full second of frames also rules out a late start.
  frames(60);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(musicPlays(), 0);
}

}  // namespace
}  // namespace rw::test
