#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <condition_variable>
#include <mutex>
#include <SDL_mixer.h>

#include "platform/app/assets.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip_field.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/scoped_env.hpp"

namespace rw {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

// A PCM WAV of silence. `declaredFrames` (if not 0) is what the header claims, to make a file
// cut off before its end.
void writeWav(const fs::path& file, int rate, int channels, int bits, uint32_t frames, uint32_t declaredFrames = 0) {
  fs::create_directories(file.parent_path());
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t dataBytes = frames * block;
  const uint32_t declaredBytes = (declaredFrames ? declaredFrames : frames) * block;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  out.write("RIFF", 4);
  u32(36 + declaredBytes);
  out.write("WAVE", 4);
  out.write("LIST", 4);  // a chunk before "fmt " that readers must skip
  u32(3);
  out.write("abc\0", 4);  // odd size, padded
  out.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(static_cast<uint32_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * block);
  u16(block);
  u16(static_cast<uint32_t>(bits));
  out.write("data", 4);
  u32(declaredBytes);
  std::string silence(dataBytes, bits == 8 ? '\x80' : '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Plays its object's AudioSource in the listed frames; optionally swaps the clip first.
class PlayAtFrames : public Behaviour {
 public:
  std::vector<int> frames;
  AudioClipPtr swapTo;
  void update() override {
    long long now = engine().frameIndex();
    for (int f : frames)
      if (f == now) {
        auto* source = gameObject().getComponent<AudioSource>();
        if (swapTo) source->setClip(swapTo);
        source->play();
      }
  }
};

struct Register {
  Register() {
    TypeRegistry::instance()
        .add<PlayAtFrames>("TestPlayAtFrames")
        .field("frames", &PlayAtFrames::frames)
        .field("swapTo", &PlayAtFrames::swapTo);
  }
} registerOnce;

class AudioTest : public test::EngineTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("rw-audio-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(root_);
    writeWav(root_ / "audio/beep.wav", 44100, 1, 16, 4410);   // 0.1 s
    writeWav(root_ / "audio/loop.wav", 22050, 2, 16, 22050);  // 1 s
    log::clearCaptured();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(root_);
  }
  EngineOptions options() override {
    EngineOptions o;
    o.contentRoot = root_;
    return o;
  }
  AudioSource& source(const std::string& path) { return *object(path).getComponent<AudioSource>(); }
  std::vector<std::pair<std::string, long long>> played() {
    std::vector<std::pair<std::string, long long>> out;
    for (const PlayedClip& p : engine().audio().played()) out.emplace_back(p.clip, p.frame);
    return out;
  }

  fs::path root_;
};

using Plays = std::vector<std::pair<std::string, long long>>;

TEST_F(AudioTest, SilentBackendRecordsPlaysAndPlaysForTheClipsLength) {
  load(R"({"objects": [
    {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "audio/loop.wav", "playOnEnable": true, "loop": true, "volume": 0.5}]},
    {"name": "Sfx", "components": [
      {"type": "AudioSource", "clip": "audio/loop.wav"},
      {"type": "TestPlayAtFrames", "frames": [2, 5], "swapTo": "audio/beep.wav"}]} ]})");
  ASSERT_TRUE(engine().audio().silent());
  frames(8);  // the beep started in frame 5 is 3 frames (0.05 s) into its 0.1 s
  EXPECT_EQ(played(), (Plays{{"audio/loop.wav", 0}, {"audio/beep.wav", 2}, {"audio/beep.wav", 5}}));
  EXPECT_TRUE(source("Sfx").isPlaying());

  nlohmann::json dump;
  source("Music").dumpState(dump);
  EXPECT_EQ(dump, nlohmann::json::parse(R"({"clip": "audio/loop.wav", "playing": true, "loop": true, "volume": 0.5})"));

  frames(4);  // 0.117 s after the beep began
  EXPECT_FALSE(source("Sfx").isPlaying());
  frames(60);
  EXPECT_TRUE(source("Music").isPlaying());  // past its 1 s: a loop never ends by itself
  EXPECT_EQ(engine().audio().playingCount(), 1);
}

TEST_F(AudioTest, ClipLengthComesFromTheFileHeader) {
  struct Case {
    const char* name;
    int rate, channels, bits;
    uint32_t frames, declaredFrames;
    float seconds;
  } cases[] = {
      {"audio/mono.wav", 44100, 1, 16, 11025, 0, 0.25f},
      {"audio/stereo.wav", 22050, 2, 16, 33075, 0, 1.5f},
      {"audio/bytes.wav", 8000, 1, 8, 2000, 0, 0.25f},
      {"audio/cut_off.wav", 44100, 1, 16, 4410, 44100, 0.1f},  // claims 1 s, holds 0.1 s
  };
  for (const Case& c : cases) writeWav(root_ / c.name, c.rate, c.channels, c.bits, c.frames, c.declaredFrames);

  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Audio device(true, engine().time(), engine().assets());  // the mixer's own decoding must agree where there is a device
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    AudioClipPtr clip = engine().audio().clip(c.name, &why);
    ASSERT_TRUE(clip) << why;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-5);
    EXPECT_EQ(engine().audio().clip(c.name), clip);  // cached
    if (!device.silent()) {
      AudioClipPtr loaded = device.clip(c.name, &why);
      ASSERT_TRUE(loaded) << why;
      EXPECT_NEAR(loaded->length(), c.seconds, 1e-5);
    }
  }
}

TEST_F(AudioTest, PlayOnEnableFollowsTheLiveState) {
  load(R"({"objects": [
    {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "audio/loop.wav", "playOnEnable": true, "loop": true}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "audio/beep.wav"}]} ]})");
  AudioSource& music = source("Music");
  frames(1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(source("Quiet").isPlaying());  // no playOnEnable: waits for play()

  music.setEnabled(false);
  EXPECT_FALSE(music.isPlaying());  // at once, not at the end of the frame
  frames(1);
  music.setEnabled(true);
  EXPECT_TRUE(music.isPlaying());
  frames(1);
  object("Music").setActive(false);
  EXPECT_FALSE(music.isPlaying());
  object("Music").setActive(true);
  EXPECT_EQ(played(), (Plays{{"audio/loop.wav", 0}, {"audio/loop.wav", 2}, {"audio/loop.wav", 3}}));

  // A switched-off source refuses play() and says so.
  music.setEnabled(false);
  log::clearCaptured();
  music.play();
  EXPECT_FALSE(music.isPlaying());
  ASSERT_EQ(log::problems().size(), 1u);
  EXPECT_NE(log::problems()[0].find("'Music'"), std::string::npos);
  music.setEnabled(true);

  engine().destroy(&object("Music"));
  EXPECT_EQ(engine().audio().playingCount(), 1);  // until the end of the frame
  frames(1);
  EXPECT_EQ(engine().audio().playingCount(), 0);
}

TEST_F(AudioTest, AnUnusableClipFailsTheLoadNamingTheField) {
  fs::create_directories(root_ / "audio");
  std::ofstream(root_ / "audio/notes.wav") << "not a wave file at all";
  struct Case {
    const char* clip;  // JSON value
    const char* says;
  } cases[] = {
      {R"("audio/missing.wav")", "'audio/missing.wav': no such file"},
      {R"("../beep.wav")", "name a file inside the content folder"},
      {R"("/etc/passwd")", "name a file inside the content folder"},
      {R"("audio/notes.wav")", "is not a WAV file"},
      {"42", "audio clip name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    std::string error = engine().scenes().loadFromText(
        "bad", std::string(R"({"objects": [{"name": "Sfx", "components": [{"type": "AudioSource", "clip": )") + c.clip +
                   "}]}]}");
    EXPECT_NE(error.find("Sfx"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'clip'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_EQ(engine().audio().played().size(), 0u);
}

TEST(AudioDevice, NoSoundDeviceMeansSilentPlayWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  log::clearCaptured();
  Time clock;
  Assets content(Assets::defaultRoot());
  Audio audio(true, clock, content);
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log::problems().size(), 1u);
  EXPECT_NE(log::problems()[0].find("no sound device"), std::string::npos) << log::problems()[0];
  EXPECT_NE(log::problems()[0].find("playing silent"), std::string::npos) << log::problems()[0];
}

// Channel ends as SDL_mixer reports them from its own thread. The mixer plays in real time, so
// a test waits for the end it expects to be reported, however busy the machine; the long bound
// only turns a channel that never ends into a failure instead of a hang.
class ChannelEnds {
 public:
  ChannelEnds() {
    Mix_ChannelFinished([](int) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++ended_;
      }
      changed_.notify_all();
    });
  }
  ~ChannelEnds() { Mix_ChannelFinished(nullptr); }
  int count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
  }
  // True once more than `seen` channel ends have been reported.
  bool waitPast(int seen) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return ended_ > seen; });
  }

 private:
  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline int ended_ = 0;
};

// The mixer backend on SDL's dummy driver, which mixes in real time without a sound card.
TEST_F(AudioTest, MixerChannelsPlayEndStopAndRunOut) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Audio device(true, engine().time(), engine().assets());
  if (device.silent()) GTEST_SKIP() << "the dummy audio driver did not open";
  AudioClipPtr beep = device.clip("audio/beep.wav");
  AudioClipPtr loop = device.clip("audio/loop.wav");
  ASSERT_TRUE(beep && loop);

  ChannelEnds ends;
  int endsBefore = ends.count();
  Voice shortOne = device.play(*beep, false, 1);
  EXPECT_TRUE(device.isPlaying(shortOne));
  EXPECT_TRUE(ends.waitPast(endsBefore) && !device.isPlaying(shortOne)) << "the short clip ends on its own";

  log::clearCaptured();
  std::vector<Voice> voices;
  for (int i = 0; i < Audio::kChannels; ++i) voices.push_back(device.play(*loop, true, 0.2f));
  EXPECT_EQ(device.playingCount(), Audio::kChannels);
  EXPECT_FALSE(device.play(*loop, true, 1));
  EXPECT_FALSE(device.play(*loop, true, 1));
  EXPECT_EQ(log::problems().size(), 1u);  // once, not per refused play

  endsBefore = ends.count();
  device.stop(voices[3]);
  EXPECT_FALSE(voices[3]);
  EXPECT_EQ(device.playingCount(), Audio::kChannels - 1);
  // The stopped channel is free again once its fade-out has been mixed.
  Voice again;
  size_t tries = 0;
  ASSERT_TRUE(ends.waitPast(endsBefore)) << "the stopped channel's fade-out ends";
  EXPECT_TRUE((++tries, bool(again = device.play(*loop, true, 1))));
  EXPECT_TRUE(device.isPlaying(again));
  EXPECT_EQ(device.played().size(), 1u + Audio::kChannels + 2u + tries);  // refused plays are recorded too
}

}  // namespace
}  // namespace rw
