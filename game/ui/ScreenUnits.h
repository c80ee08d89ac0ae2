#pragma once
// The layout units every screen is placed with: D the design size, O and V the visible
// rectangle, s and t the visible size over the design size, and the number fonts they write with.
#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"
#include "engine/ui/NumberLabel.h"

#include <string>

namespace screen {

inline vf::Size D() {
    return vf::Stage::instance().getWinSize();
}
inline vf::Vec2 O() {
    return vf::Stage::instance().getVisibleOrigin();
}
inline vf::Size V() {
    return vf::Stage::instance().getVisibleSize();
}
inline float s() {
    return V().width / D().width;
}
inline float t() {
    return V().height / D().height;
}
inline float top() {
    return O().y + V().height;
}
inline float right() {
    return O().x + V().width;
}

// A left-aligned number in the small font (21 x 29 cells from "0"); null without the font.
inline vf::Ref<vf::NumberLabel> smallNumber(long value) {
    auto label =
        vf::NumberLabel::create(std::to_string(value), "fonts/num_distance_small.png", 21, 29, '0');
    if (label) label->setAlignment(vf::HAlign::Left);
    return label;
}

// Left-aligned text of digits in the big font (35 x 48 cells from "0"); null without the font.
inline vf::Ref<vf::NumberLabel> bigNumber(const std::string& digits) {
    auto label = vf::NumberLabel::create(digits, "fonts/num_distance_big.png", 35, 48, '0');
    if (label) label->setAlignment(vf::HAlign::Left);
    return label;
}
inline vf::Ref<vf::NumberLabel> bigNumber(long value) {
    return bigNumber(std::to_string(value));
}

} // namespace screen
