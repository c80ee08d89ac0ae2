/*
 * Stores a string and, when drawn, turns it into a row of textured quads, one per byte at most,
 * cut from a grid of equal cells. Both factories end in initWithCharMap, which must set the cell
 * size before it calls setString, because the content size is computed from it. Later changes of
 * text go through setString too, while draw only reads the stored state.
 */
#include "engine/ui/NumberLabel.h"

#include <cstdio>

namespace vf {

NumberLabel::NumberLabel() = default;

Ref<NumberLabel> NumberLabel::create(const std::string& text, const std::string& charMapFile,
                                     int cellWidth, int cellHeight, char startChar) {
    Ref<Texture> tex = TextureCache::instance().get(charMapFile);
    if (!tex) return nullptr;
    return create(text, tex, cellWidth, cellHeight, startChar);
}

Ref<NumberLabel> NumberLabel::create(const std::string& text, const Ref<Texture>& charMap,
                                     int cellWidth, int cellHeight, char startChar) {
    auto l = make<NumberLabel>();
    return l->initWithCharMap(text, charMap, cellWidth, cellHeight, startChar) ? l : nullptr;
}

bool NumberLabel::initWithCharMap(const std::string& text, const Ref<Texture>& charMap,
                                  int cellWidth, int cellHeight, char startChar) {
    // Cell sizes must be positive here because draw divides by them with no check of its own.
    if (!init() || !charMap || cellWidth <= 0 || cellHeight <= 0) return false;
    texture_ = charMap;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    startChar_ = startChar;
    setString(text);
    return true;
}

void NumberLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize({float(text_.size()) * float(cellWidth_), float(cellHeight_)});
}

void NumberLabel::setNumber(long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", value);
    setString(buf);
}

void NumberLabel::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (!texture_ || opacity == 0 || text_.empty()) return;
    const int columns = texture_->width() / cellWidth_;
    const int rows = texture_->height() / cellHeight_;
    // A picture smaller than one cell gives zero columns or rows, and the modulo below would then
    // divide by zero.
    if (columns <= 0 || rows <= 0) return;
    const float W = float(texture_->width()), H = float(texture_->height());
    const Color3 c = getColor();
    const Color4 color{c.r, c.g, c.b, opacity};
    const float w = float(cellWidth_), h = float(cellHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The casts keep bytes above 127 from turning negative. With start character '0', '7' is
        // cell 55 - 48 = 7, which in a four-column picture is column 3 of row 1.
        const int cell = int((unsigned char)text_[i]) - int((unsigned char)startChar_);
        if (cell < 0 || cell >= columns * rows) continue;
        const float u0 = float(cell % columns) * w / W, u1 = u0 + w / W;
        const float v0 = float(cell / columns) * h / H, v1 = v0 + h / H; // v grows downwards
        const float x = float(i) * w;
        Vec2 pos[4] = {world.apply({x, 0}), world.apply({x + w, 0}), world.apply({x, h}),
                       world.apply({x + w, h})};
        // The corners at y = 0 are the bottom of the glyph, so they take the larger v.
        Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        out.addQuad(texture_.get(), pos, uv, color);
    }
}

} // namespace vf
