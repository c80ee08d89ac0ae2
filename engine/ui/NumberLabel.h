#pragma once
// A one-line label drawn from a character-map font: a picture of equal glyph cells, the first
// cell showing `startChar`, the next ones the following characters, left to right and then
// row by row. The content size is always the text's length times the cell width by the cell
// height, so it follows the text. Characters outside the map take their cell and draw nothing.
// Anchor (0, 0).
#include "engine/assets/Texture.h"
#include "engine/core/Node.h"

#include <string>

namespace vf {

enum class HAlign { Left, Center, Right };

class NumberLabel : public Node {
  public:
    NumberLabel();
    // Null when the font picture cannot be loaded (logged once by the loader) or a cell size
    // is not positive.
    static Ref<NumberLabel> create(const std::string& text, const std::string& charMapFile,
                                   int cellWidth, int cellHeight, char startChar);
    static Ref<NumberLabel> create(const std::string& text, const Ref<Texture>& charMap,
                                   int cellWidth, int cellHeight, char startChar);
    bool initWithCharMap(const std::string& text, const Ref<Texture>& charMap, int cellWidth,
                         int cellHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The number formatted with "%ld".
    void setNumber(long value);

    // The line fills the content width exactly, so the alignment only matters to layouts
    // that read it; the glyphs do not move with it.
    void setAlignment(HAlign a) { align_ = a; }
    HAlign getAlignment() const { return align_; }

    Texture* getTexture() const { return texture_.get(); }
    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }

    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    Ref<Texture> texture_;
    std::string text_;
    int cellWidth_ = 0, cellHeight_ = 0;
    char startChar_ = '0';
    HAlign align_ = HAlign::Left;
};

} // namespace vf
