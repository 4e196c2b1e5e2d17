// Text labels: the dump shows the text; run-time changes reach it; labels are drawn from the
// system's DejaVu font, outlined text growing by the outline on every side.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/font.hpp"
#include "platform/ui/text_render.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/ui/ui_probe.hpp"

namespace rw::test {
namespace {

class UiTextTest : public UiTest {};

TEST_F(UiTextTest, TheDumpShowsTheTextSetInTheSceneAndAtRunTime) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Score", "components": [{"type": "UIRect"}, {"type": "UIText", "text": "0", "align": "right",
                                      "outline": "#203040", "shadow": true}]}]}]})");
  auto* label = object("Canvas/Score").getComponent<UIText>();
  nlohmann::json dump;
  label->dumpState(dump);
  EXPECT_EQ(dump["text"], "0");
  label->setText("112");
  // A frame runs between the change and the second dump, so the new text has to survive an update
  // too.
  frames(1);
  label->dumpState(dump);
  EXPECT_EQ(dump["text"], "112");
  EXPECT_EQ(label->align, TextAlign::Right);
}

TEST_F(UiTextTest, ABadAlignIsALoadError) {
  std::string error = engine().scenes().loadFromText("bad", R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas"}], "children": [{"name": "T", "components": [{"type": "UIText", "align": "middle"}]}]}]})");
  // Searches for a part of the message, so its ending may change, but the object's path, the
  // component and the field must all be named.
  EXPECT_NE(error.find("object 'Canvas/T': UIText: field 'align'"), std::string::npos) << error;
}

TEST(UiTextRender, OutlinedTextIsTheGlyphsGrownByTheOutline) {
  // Checked first so that a missing font is reported as such, not as a failed rendering further
  // down.
  ASSERT_TRUE(Fonts::find(false)) << "DejaVu Sans is missing (fonts-dejavu-core)";
  Fonts fonts;
  TextStyle plain;
  plain.pixelSize = 32;
  TextStyle outlined = plain;
  outlined.outlinePixels = 3;
  auto a = rasterizeText(fonts, "Play", plain);
  auto b = rasterizeText(fonts, "Play", outlined);
  ASSERT_TRUE(a && b);
  EXPECT_GT(a->width, 40);
  // Three pixels of outline on the left and three on the right make 6; the height grows likewise.
  EXPECT_EQ(b->width, a->width + 6);
  EXPECT_EQ(b->height, a->height + 6);
  // Counts pixels more than half opaque: in RGBA bytes the alpha sits at index 3 and then at every
  // fourth byte.
  auto covered = [](const std::vector<uint8_t>& rgba) {
    size_t n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 128;
    return n;
  };
  EXPECT_EQ(covered(a->fill), covered(b->fill));  // the same glyphs, only moved in by the pad
  // Multiplying before dividing keeps the half in whole numbers: 101 covered pixels give a bound
  // of 151.
  EXPECT_GT(covered(b->outline), covered(b->fill) * 3 / 2);
  EXPECT_FALSE(rasterizeText(fonts, "", plain));
}

}  // namespace
}  // namespace rw::test
