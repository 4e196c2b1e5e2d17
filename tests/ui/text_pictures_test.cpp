// The shared text pictures: a text is rasterised once per string and style, a label whose scale
// breathes stops making pictures once it has met its few sizes (and does not shiver sideways
// while it breathes), and a stream of new texts (a running score) keeps the pictures within
// their bound, the least recently drawn going first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
    const std::optional<TextPictures::Picture> picture = texts.get(c.text, c.style);
    EXPECT_EQ(texts.made(), c.madeAfter);
    if (!*c.text) {
      EXPECT_FALSE(picture);
      continue;
    }
    ASSERT_TRUE(picture);
    auto image = rasterizeText(fonts, c.text, c.style);
    ASSERT_TRUE(image);
    EXPECT_EQ(picture->fill->width(), image->width);
    EXPECT_TRUE(picture->fill->pixels() == image->fill);
    EXPECT_EQ(picture->width, image->width);
    EXPECT_EQ(picture->outline != nullptr, c.style.outlinePixels > 0);
    if (picture->outline) {
      EXPECT_TRUE(picture->outline->pixels() == image->outline);
    }
  }
}

// The coverage of `picture` as the style lays it out: its fill (or outline) moved `left` pixels
// into a picture `width` wide.
std::vector<uint8_t> laidOutCoverage(const TextPictures::Picture& picture, bool outline) {
  const Texture& t = outline ? *picture.outline : *picture.fill;
  std::vector<uint8_t> out(static_cast<size_t>(picture.width) * t.height(), 0);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      out[static_cast<size_t>(y) * picture.width + x + picture.left] = t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
  return out;
}

std::vector<uint8_t> coverage(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out(rgba.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = rgba[i * 4 + 3];
  return out;
}

// A line in a box wider than itself (a label whose button beckons, every frame another width):
// one picture, laid out as the font library lays out the line in a picture of the box's width.
TEST(TextPictures, ALineInAWiderBoxIsOnePictureLaidOutAsTheFontLibraryWould) {
  Fonts fonts;
  for (const char* text : {"\u25b6  Play", "Settings", "Lay a rope  \u00b7  cut a rope"})
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right})
      for (int outline : {0, 3}) {
        SCOPED_TRACE(testing::Message() << text << ", align " << static_cast<int>(align) << ", outline " << outline);
        TextPictures texts(fonts);
        TextStyle style = sized(37, outline);
        style.bold = true;
        style.align = align;
        const int natural = rasterizeText(fonts, text, style)->width - 2 * outline;
        for (int wrap = natural; wrap < natural + 12; ++wrap) {
          style.wrapWidth = wrap;
          auto expected = rasterizeText(fonts, text, style);
          auto picture = texts.get(text, style);
          ASSERT_TRUE(expected && picture);
          ASSERT_EQ(picture->width, expected->width) << "wrap " << wrap;
          ASSERT_TRUE(laidOutCoverage(*picture, false) == coverage(expected->fill)) << "wrap " << wrap;
          if (outline) {
            ASSERT_TRUE(laidOutCoverage(*picture, true) == coverage(expected->outline)) << "wrap " << wrap;
          }
        }
        EXPECT_EQ(texts.made(), 1);
        // Too narrow a box breaks the line: a picture of its own.
        style.wrapWidth = natural / 2;
        auto broken = texts.get(text, style);
        ASSERT_TRUE(broken);
        EXPECT_EQ(texts.made(), 2);
        EXPECT_GT(broken->fill->height(), texts.get(text, sized(37, outline))->fill->height());
      }
}

TEST(TextPictures, NewTextsStayWithinTheBoundAndTheOnesDrawnLatelyStay) {
  Fonts fonts;
  constexpr size_t kBound = 256 << 10;
  TextPictures texts(fonts, kBound);
  ASSERT_TRUE(texts.get("Best", sized(24)));
  for (int score = 0; score < 300; ++score) {
    ASSERT_TRUE(texts.get("Score " + std::to_string(score), sized(24)));
    ASSERT_TRUE(texts.get("Best", sized(24)));  // drawn every frame next to it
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

// A title breathing like the menu's: its scale, and so its pixel size and its box's width, moves
// every frame.
constexpr const char* kBreathingTitle = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [{"name": "Title", "components": [
    {"type": "UIRect", "size": [1600, 300]},
    {"type": "UIText", "text": "Rope works", "fontSize": 200, "bold": true, "outline": "#1d3557", "shadow": true},
    {"type": "Animator", "defaultState": "Breathe", "states": [{"name": "Breathe", "duration": 1, "loop": true,
      "tracks": [{"property": "scale", "ease": "easeInOut", "keys": [[0, 1], [0.5, 1.06], [1, 1]]}]}]}]}]}]})";

class BreathingTitleTest : public EngineTest {
 protected:
  EngineOptions options() override {
    return {.width = 320, .height = 180};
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
