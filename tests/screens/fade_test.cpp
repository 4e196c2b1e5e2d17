// The colour fade: what the player sees of the cover frame by frame, when the scene changes,
// and how long the fade object lives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "game/screens/fade_trigger.hpp"
#include "game/screens/fader.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/screens/content_fixture.hpp"

namespace rw::test {
namespace {

using game::Fader;
using game::Initiate;

// Kept across every change: notes each scene that loads.
class SceneWitness : public Behaviour {
 public:
  std::vector<std::string> loads;
  void onSceneLoaded() override { loads.push_back(engine().scenes().activeName()); }
};

// White sky scenes, so the cover's darkness reads straight off the centre pixel.
constexpr const char* kWhite = R"("camera": { "sky": ["#ffffff", "#ffffff"] })";

class FadeTest : public ContentTest {
 protected:
  // A small screen: the cover is drawn by the software renderer every frame.
  EngineOptions options() override {
    EngineOptions o = ContentTest::options();
    o.width = 160;
    o.height = 90;
    return o;
  }
  void SetUp() override {
    ContentTest::SetUp();
    engine().setDrawing(true);  // the cover is read off the picture
    TypeRegistry::instance().add<SceneWitness>("SceneWitness");
    for (const char* name : {"from", "to", "other"})
      writeScene(name, std::string(R"({ "scene": ")") + name + "\", " + kWhite + R"(, "objects": [ { "name": "In_)" + name + R"(" } ] })");
    ASSERT_EQ(engine().scenes().loadNow("from"), "");
    GameObject* w = scene().createObject("Witness");
    witness = w->addComponent<SceneWitness>();
    scene().keepAcrossLoad(w);
    engine().setAfterRender([this](long long) { centre.push_back(centreBrightness()); });
    frames(1);
    centre.clear();
  }

  std::vector<Fader*> faders() { return scene().findObjectsOfType<Fader>(); }

  // Red channel of the pixel in the middle of the screen, 0 to 255.
  int centreBrightness() {
    Renderer& r = engine().renderer();
    SDL_Rect at{r.width() / 2, r.height() / 2, 1, 1};
    uint8_t rgb[3] = {0, 0, 0};
    SDL_RenderReadPixels(r.sdl(), &at, SDL_PIXELFORMAT_RGB24, rgb, 3);
    return rgb[0];
  }

  SceneWitness* witness = nullptr;
  std::vector<int> centre;  // per frame since the fade began
};

TEST_F(FadeTest, WithoutFrameTimeItNeverCoversNorLoads) {
  struct Case {
    const char* name;
    float damp, timeScale;
  } cases[] = {{"damping 0", 0, 1}, {"time scale 0", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().time().setTimeScale(c.timeScale);
    Initiate::Fade("to", Color::black(), c.damp);
    frames(300);
    ASSERT_EQ(faders().size(), 1u);
    EXPECT_EQ(faders()[0]->alpha, 0);
    EXPECT_EQ(*std::min_element(centre.begin(), centre.end()), 255);
    EXPECT_TRUE(witness->loads.empty());
    EXPECT_EQ(engine().scenes().activeName(), "from");
    engine().destroy(&faders()[0]->gameObject());
    engine().time().setTimeScale(1);
    frames(1);
    centre.clear();
  }
}

TEST_F(FadeTest, TheCoverIsAlphaTimesTheColoursAlphaAndTheSceneLoadsAtAlphaOne) {
  struct Case {
    float colourAlpha;
    int darkest;  // of the centre pixel over the whole fade, white under black
  } cases[] = {{1.0f, 0}, {0.5f, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colourAlpha);
    witness->loads.clear();
    centre.clear();
    Initiate::Fade(c.colourAlpha == 1.0f ? "to" : "other", Color::black().withAlpha(c.colourAlpha), 2);
    float alphaAtLoad = -1;
    int coverFrames = framesUntil([&] {
      if (!witness->loads.empty() && alphaAtLoad < 0) alphaAtLoad = faders().empty() ? -2 : faders()[0]->alpha;
      return !witness->loads.empty();
    }, 300);
    // The distance to 1.1 shrinks by 1 - 2/60 a frame: alpha passes 1 in the 71st pass.
    EXPECT_NEAR(coverFrames, 72, 1);
    EXPECT_GE(alphaAtLoad, 1.0f);
    int uncoverFrames = framesUntil([&] { return faders().empty(); }, 600);
    EXPECT_LT(uncoverFrames, 600);
    frames(1);
    EXPECT_NEAR(*std::min_element(centre.begin(), centre.end()), c.darkest, 2);
    EXPECT_EQ(centre.back(), 255);
    EXPECT_EQ(witness->loads.size(), 1u);
  }
}

TEST_F(FadeTest, TheFadeObjectIsKeptThroughExactlyOneChange) {
  Initiate::Fade("to", Color::white(), 2);
  frames(1);
  ASSERT_EQ(faders().size(), 1u);
  Ref<GameObject> fade = &faders()[0]->gameObject();
  EXPECT_EQ(fade->name(), "Fader");
  EXPECT_FALSE(scene().isKept(fade.get()));  // while it covers, it belongs to the old scene

  framesUntil([&] { return !witness->loads.empty(); }, 300);
  ASSERT_EQ(witness->loads, std::vector<std::string>{"to"});
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->getComponent<Fader>()->isFadeIn);

  framesUntil([&] { return !fade; }, 600);
  EXPECT_FALSE(fade);
  EXPECT_EQ(engine().scenes().activeName(), "to");
  // The next change happens without it.
  engine().scenes().load("from");
  frames(2);
  EXPECT_TRUE(faders().empty());
  EXPECT_EQ(witness->loads, (std::vector<std::string>{"to", "from"}));
}

TEST_F(FadeTest, TwoFadesMakeTwoObjectsAndEachRequestIsOneChange) {
  SCOPED_TRACE("started together");
  Initiate::Fade("to", Color::black(), 2);
  Initiate::Fade("to", Color::black(), 2);
  frames(1);
  EXPECT_EQ(faders().size(), 2u);
  framesUntil([&] { return faders().empty(); }, 900);
  EXPECT_EQ(witness->loads, std::vector<std::string>{"to"});  // both asked in the same frame

  SCOPED_TRACE("a fast one and a slow one");
  witness->loads.clear();
  Initiate::Fade("other", Color::black(), 4);
  Initiate::Fade("from", Color::black(), 1);
  framesUntil([&] { return faders().empty(); }, 900);
  // The slow fade had not asked yet: it went with the scene the fast one left.
  EXPECT_EQ(witness->loads, std::vector<std::string>{"other"});
  EXPECT_EQ(engine().scenes().activeName(), "other");
}

TEST_F(FadeTest, ATargetThatFailsToLoadIsAskedForOnce) {
  writeScene("broken", R"({ "scene": "broken", "objects": [ { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
  Initiate::Fade("broken", Color::black(), 4);
  frames(200);
  auto& problems = log::problems();
  long errors = std::count_if(problems.begin(), problems.end(),
                              [](const std::string& p) { return p.find("NoSuchType") != std::string::npos; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(engine().scenes().activeName(), "from");
  EXPECT_TRUE(scene().find("In_from"));
  EXPECT_TRUE(witness->loads.empty());
}

TEST_F(FadeTest, TheTestButtonStartsAFadeToItsScene) {
  GameObject* o = scene().createObject("Trigger");
  auto* test = static_cast<game::Test*>(o->addComponent(TypeRegistry::instance().create("Test")));
  test->scene = "to";
  test->myColor = Color(0.2f, 0.4f, 0.6f, 1);
  frames(1);
  using K = InputEvent::Kind;
  long long now = engine().frameIndex();
  engine().input().setScript({{now, K::Down, 50, 15}, {now + 1, K::Up, 60, 20}});
  frames(2);
  ASSERT_EQ(faders().size(), 1u);
  Fader* f = faders()[0];
  EXPECT_TRUE(f->start);
  EXPECT_EQ(f->fadeScene, "to");
  EXPECT_EQ(f->fadeDamp, 0.5f);
  EXPECT_EQ(f->fadeColor, test->myColor);
}

}  // namespace
}  // namespace rw::test
