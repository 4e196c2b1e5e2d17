// The shared text pictures: a text is rasterised once per string and style, a label whose scale
// breathes stops making pictures once it has met its few sizes (and does not shiver sideways
// while it breathes), and a stream of new texts (a running score) keeps the pictures within
// their bound, the least recently drawn going first.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/font.hpp"
#include "platform/ui/text_render.hpp"
#include "platform/ui/ui.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {
namespace {

TextStyle sized(int pixelSize, int outline = 0) {
  TextStyle style;
  style.pixelSize = pixelSize;
  style.outlinePixels = outline;
  return style;
}

TEST(TextPictures, ATextIsMadeOncePerStringAndStyleAndLooksAsRasterised) {
  ASSERT_TRUE(Fonts::find(false)) << "DejaVu Sans is missing (fonts-dejavu-core)";
  Fonts fonts;
  TextPictures texts(fonts);
  struct Case {
    const char* text;
    TextStyle style;
    long long madeAfter;
  };
  const Case cases[] = {
      {"Play", sized(32), 1},
      {"Play", sized(32), 1},     // held
      {"Play", sized(33), 2},     // another size
      {"Play", sized(32), 2},     // the first size is still held
      {"Play", sized(32, 3), 3},  // outlined
      {"Plays", sized(32), 4},
      {"", sized(32), 4},         // nothing to draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.style.pixelSize));
    const TextPictures::Picture* picture = texts.get(c.text, c.style);
    EXPECT_EQ(texts.made(), c.madeAfter);
    if (!*c.text) {
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    ASSERT_NE(picture, nullptr);
    auto image = rasterizeText(fonts, c.text, c.style);
    ASSERT_TRUE(image);
    EXPECT_EQ(picture->fill->width(), image->width);
    EXPECT_TRUE(picture->fill->pixels() == image->fill);
    EXPECT_EQ(picture->outline != nullptr, c.style.outlinePixels > 0);
    if (picture->outline) EXPECT_TRUE(picture->outline->pixels() == image->outline);
  }
}

TEST(TextPictures, NewTextsStayWithinTheBoundAndTheOnesDrawnLatelyStay) {
  Fonts fonts;
  constexpr size_t kBound = 256 << 10;
  TextPictures texts(fonts, kBound);
  ASSERT_NE(texts.get("Best", sized(24)), nullptr);
  for (int score = 0; score < 300; ++score) {
    ASSERT_NE(texts.get("Score " + std::to_string(score), sized(24)), nullptr);
    ASSERT_NE(texts.get("Best", sized(24)), nullptr);  // drawn every frame next to it
    ASSERT_LE(texts.bytes(), kBound);
  }
  EXPECT_EQ(texts.made(), 1 + 300);  // "Best" was never made again
  EXPECT_LT(texts.count(), 300u);
  EXPECT_GT(texts.count(), 2u);
  // The oldest scores went; the latest is held.
  const long long made = texts.made();
  texts.get("Score 299", sized(24));
  EXPECT_EQ(texts.made(), made);
  texts.get("Score 0", sized(24));
  EXPECT_EQ(texts.made(), made + 1);
}

TEST(TextPlacement, ACentredTextInABoxScaledAboutItsCentreDoesNotShiver) {
  // The menu's title: 753 pixels wide in a box from x = 140 to 1140, scaled about its centre
  // by the breathing as the layout does it.
  for (int step = 0; step <= 400; ++step) {
    const float s = 1.0f + step * 0.0001f;
    const float offset = 640.0f * (1 - s), left = offset + s * 140.0f, right = offset + s * 1140.0f;
    const Rect box{left, 70.0f, right - left, 130.0f};
    ASSERT_EQ(placeText({753, 158}, box, TextAlign::Center).x, 264.0f) << "at scale " << s;
  }
}

// A title breathing like the menu's: its scale, and so its pixel size, moves every frame. (A
// centred text with spaces is laid out to its box's width, which moves too; its pictures are
// made per width.)
constexpr const char* kBreathingTitle = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [{"name": "Title", "components": [
    {"type": "UIRect", "size": [1000, 300]},
    {"type": "UIText", "text": "Ropeworks", "fontSize": 200, "bold": true, "outline": "#1d3557", "shadow": true},
    {"type": "Animator", "defaultState": "Breathe", "states": [{"name": "Breathe", "duration": 1, "loop": true,
      "tracks": [{"property": "scale", "ease": "easeInOut", "keys": [[0, 1], [0.5, 1.06], [1, 1]]}]}]}]}]}]})";

class BreathingTitleTest : public EngineTest {
 protected:
  EngineOptions options() override {
    EngineOptions small;
    small.width = 320;
    small.height = 180;
    return small;
  }
};

TEST_F(BreathingTitleTest, ABreathingTitleMakesNoPictureAfterItsFirstBreath) {
  load(kBreathingTitle);
  engine().setDrawing(true);
  TextPictures& texts = engine().ui().texts();
  frames(61);  // one breath, 60 frames
  const long long firstBreath = texts.made();
  EXPECT_GE(firstBreath, 3);  // it did change size
  frames(120);
  EXPECT_EQ(texts.made(), firstBreath);
}

}  // namespace
}  // namespace rw::test
