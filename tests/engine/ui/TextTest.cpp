/*
 * Checks text by measuring it and by reading the vertices it draws. Label puts one Text in the
 * scene; the tests then read its preferred sizes, or run a frame and look at the canvas's draw
 * data, which holds four vertices and six indices a glyph. The last two tests go below the widget,
 * to font files and to the atlas that glyphs are packed into.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/LoadError.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Every label gets size 20, so the measurements of different labels can be compared. The reference
// is good only until the object is destroyed.
Text& Label(UiScene& s, std::string text, Vector2 size) {
  auto& t = s.Rect("Label", {0, 0}, size).gameObject().AddComponent<Text>();
  t.SetText(std::move(text));
  t.SetFontSize(20);
  return t;
}

TEST(UiText, LongerTextIsWiderAndWrappingAddsLines) {
  UiScene s;
  Text& shortText = Label(s, "Deploy", {400, 100});
  Text& longText = Label(s, "Deploy to point A", {400, 100});
  EXPECT_GT(shortText.preferredWidth(), 0);
  EXPECT_GT(longText.preferredWidth(), shortText.preferredWidth());
  EXPECT_EQ(Label(s, "", {400, 100}).preferredWidth(), 0);

  // Wider than its box: the wrapped text takes more lines, but no more width.
  Text& wrapped = Label(s, "Deploy to point A", {60, 100});
  s.world.Frames(1);
  // longText fits its box on one line, so its height is one line's. The preferred width stays that
  // of the unwrapped text.
  EXPECT_GT(wrapped.preferredHeight(), 2 * longText.preferredHeight());
  EXPECT_FLOAT_EQ(wrapped.preferredWidth(), longText.preferredWidth());
  wrapped.SetWrap(false);
  EXPECT_FLOAT_EQ(wrapped.preferredHeight(), longText.preferredHeight());
  // A newline starts a line whatever the wrapping.
  EXPECT_GT(Label(s, "A\nB", {400, 100}).preferredHeight(), longText.preferredHeight());
}

TEST(UiText, GlyphsAreDrawnInsideTheBoxAsAligned) {
  UiScene s;
  Text& text = Label(s, "HUD", {400, 100});
  text.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});
  // Runs a frame first so the draw data holds the latest change, then takes the box around every
  // vertex on the canvas. That is the label's own box only while nothing else is drawn.
  const auto extent = [&] {
    s.world.Frames(1);
    const auto& d = s.canvas->drawData();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : d.vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
  };
  Rect upperLeft = extent();
  ASSERT_EQ(s.canvas->drawData().vertices.size(), 12u);  // three glyphs
  const auto& command = s.canvas->drawData().commands.at(0);
  ASSERT_NE(command.texture, nullptr);  // the font atlas
  EXPECT_EQ(command.indexCount, 18u);
  // Upright glyphs: a glyph's top corners sample the rows nearer the page's first row.
  const auto& glyph = s.canvas->drawData().vertices;
  EXPECT_GT(glyph[1].y, glyph[0].y);  // quad order: bottom-left, top-left, ...
  EXPECT_LT(glyph[1].v, glyph[0].v);
  // The box spans 100 to 500 across and 100 to 200 up; the slack allows for the space around a
  // glyph.
  EXPECT_GE(upperLeft.x, 100);
  EXPECT_LE(upperLeft.x, 104);
  EXPECT_LE(upperLeft.yMax(), 200);
  EXPECT_GE(upperLeft.yMax(), 180);

  text.SetAlignment(TextAnchor::LowerRight);
  Rect lowerRight = extent();
  EXPECT_LE(lowerRight.xMax(), 500);
  EXPECT_GE(lowerRight.xMax(), 490);
  EXPECT_GE(lowerRight.y, 100);
  EXPECT_LE(lowerRight.y, 110);
}

TEST(UiText, BoldFaceAndAnOutlineDrawnBehindEveryGlyph) {
  UiScene s;
  Text& regular = Label(s, "FLAGFALL", {400, 100});
  Text& bold = Label(s, "FLAGFALL", {400, 100});
  bold.SetFontStyle(Text::FontStyle::Bold);
  ASSERT_NE(bold.font(), regular.font());
  EXPECT_GT(bold.preferredWidth(), regular.preferredWidth());

  // Both labels go, and their references with them, so the vertices counted below are the outlined
  // label's alone.
  s.world->DestroyImmediate(regular.gameObject());
  s.world->DestroyImmediate(bold.gameObject());
  Text& outlined = Label(s, "HUD", {400, 100});
  outlined.SetColor({1, 1, 1, 0.5f});
  outlined.SetOutline({0, 0, 0, 0.6f}, 2);
  s.world.Frames(1);
  const auto& vertices = s.canvas->drawData().vertices;
  ASSERT_EQ(vertices.size(), 9u * 12u) << "eight outline copies, then the glyphs";
  // 0.6 * 0.5 * 255 = 76.5, rounded up to 77.
  EXPECT_EQ(vertices.front().color.a, 77) << "the outline's alpha times the text's";
  EXPECT_EQ(vertices.back().color.r, 255) << "the glyphs come last, over their outline";
  // The copies stand 2 pixels off the glyph on each side.
  EXPECT_FLOAT_EQ(vertices[0].x + 2, vertices[8 * 12].x);
}

TEST(UiText, MissingFontFilesNameTheFile) {
  UiScene s;
  EXPECT_THAT([&] { s.world->assets().Load<Font>("fonts/Missing.ttf"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("fonts/Missing.ttf")));
  s.world.assets.Write("fonts/Broken.ttf", "not a font at all");
  EXPECT_THAT([&] { s.world->assets().Load<Font>("fonts/Broken.ttf"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("Broken.ttf")));
}

}  // namespace

namespace {

TEST(UiText, FullAtlasPagesStartNewOnesAndKeepOldGlyphsInPlace) {
  UiScene s;
  const auto font = s.ui->DefaultFont();
  FontAtlas& atlas = font->Atlas(16);
  // A copy, not a reference: it keeps the place from before the atlas fills, to compare at the
  // end.
  const FontGlyph first = atlas.Glyph('A');
  const std::uint64_t firstVersion = atlas.pageVersion(0);
  for (int cp = 0x100; cp < 0x500; ++cp) {
    const FontGlyph& g = atlas.Glyph(cp);
    // A negative page means the glyph has no place in the atlas, so there is no box to check.
    if (g.page < 0) continue;
    ASSERT_LT(g.page, atlas.pageCount());
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= atlas.pageSize() &&
                g.y + g.height <= atlas.pageSize())
        << cp;
  }
  EXPECT_GT(atlas.pageCount(), 1);
  EXPECT_GT(atlas.pageVersion(0), firstVersion);
  const FontGlyph& again = atlas.Glyph('A');
  EXPECT_EQ(again.page, first.page);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  // The glyph's pixels are there: some coverage inside its box.
  const auto& rgba = atlas.page(first.page).rgba();
  // A pixel is four bytes and + 3 reads its alpha. An unchanged place alone would not show that
  // the page had been wiped.
  int covered = 0;
  for (int y = first.y; y < first.y + first.height; ++y)
    for (int x = first.x; x < first.x + first.width; ++x)
      covered += rgba[(static_cast<std::size_t>(y) * atlas.pageSize() + x) * 4 + 3] > 128;
  EXPECT_GT(covered, 10);
}

}  // namespace
