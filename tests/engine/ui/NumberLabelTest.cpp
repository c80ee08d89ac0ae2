/*
 * Checks how a label made of digit cells measures its text, places its glyphs and reads them from
 * the font texture. The width is the number of characters times the cell width, whether or not a
 * character has a picture. Glyph checks visit the label directly with an identity transform, so
 * vertices come out in the coordinates of the label's position.
 */
#include "engine/ui/NumberLabel.h"

#include "engine/services/Log.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace vf::test {
namespace {

class NumberLabelTest : public UiTest {
  protected:
    // Ten 21 x 29 cells in one row, "0" to "9".
    Ref<Texture> font = whiteTexture("digits", 210, 29);
};

TEST_F(NumberLabelTest, content_size_follows_the_text) {
    auto label = NumberLabel::create("", font, 21, 29, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    const struct {
        const char* text;
        float width;
    } cases[] = {{"", 0}, {"7", 21}, {"1234", 84}, {"-12", 63}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        // The minus sign takes a full cell, so "-12" is 3 * 21 = 63 wide. An empty text has no
        // width but keeps the height of a line.
        EXPECT_EQ(label->getContentSize(), Size(c.width, 29));
    }
    // This value does not fit in 32 bits, so a narrowing on the way to the text would show.
    label->setNumber(-9876543210L);
    EXPECT_EQ(label->getString(), "-9876543210");
    EXPECT_EQ(label->getContentSize().width, 11 * 21);
}

TEST_F(NumberLabelTest, glyphs_come_from_their_cells_and_sit_on_the_anchor) {
    auto label = NumberLabel::create("3a9", font, 21, 29, '0');
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(100, 50);
    label->setColor({255, 255, 0});
    // A single line is as wide as the label itself, so the alignment must not move it.
    for (HAlign align : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        label->setAlignment(align);
        DrawList out;
        label->visit(out, Affine{}, 255);
        // "a" is outside the map: it keeps its cell and draws nothing.
        ASSERT_EQ(out.quadCount(), 2u);
        const Coverage three = coverage(out.vertices(), 0, 6);
        const Coverage nine = coverage(out.vertices(), 6, 6);
        // Three cells make 63, and the anchor at one half puts the left edge 31.5 before x = 100.
        // The 9 is the third character and starts two cells, or 42, further on.
        EXPECT_EQ(three.bounds, Rect(100 - 31.5f, 50, 21, 29));
        EXPECT_EQ(nine.bounds, Rect(100 - 31.5f + 42, 50, 21, 29));
        // The texture is 210 wide, so "3" begins at 63 / 210 = 0.3, "9" at 189 / 210 = 0.9, and
        // each cell spans 21 / 210 = 0.1.
        EXPECT_FLOAT_EQ(three.uvBounds.origin.x, 0.3f);
        EXPECT_FLOAT_EQ(nine.uvBounds.origin.x, 0.9f);
        EXPECT_FLOAT_EQ(nine.uvBounds.size.width, 0.1f);
        EXPECT_EQ(out.vertices()[0].color, (Color4{255, 255, 0, 255}));
    }
}

TEST_F(NumberLabelTest, a_missing_font_gives_no_label) {
    LogCapture log;
    EXPECT_EQ(NumberLabel::create("1", "fonts/absent_font.png", 21, 29, '0'), nullptr);
    // A cell width of zero is refused even though the font texture itself is good.
    EXPECT_EQ(NumberLabel::create("1", font, 0, 29, '0'), nullptr);
    EXPECT_EQ(log.count("absent_font.png"), 1u);
}

} // namespace
} // namespace vf::test
