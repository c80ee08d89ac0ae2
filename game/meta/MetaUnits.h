#pragma once
// The layout units of the shop, the slot machine and the welcome panels: D the design size,
// O and V the visible rectangle, s and t the visible size over the design size, and the
// number labels they write with.
#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"
#include "engine/ui/NumberLabel.h"

#include <string>

namespace meta {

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

// A left-aligned "%d" number in the small font (21 x 29 cells from "0"); null without the font.
inline vf::Ref<vf::NumberLabel> smallNumber(int value) {
    auto label =
        vf::NumberLabel::create(std::to_string(value), "fonts/num_distance_small.png", 21, 29, '0');
    if (label) label->setAlignment(vf::HAlign::Left);
    return label;
}

// The same in the big font (35 x 48 cells from "0").
inline vf::Ref<vf::NumberLabel> bigNumber(const std::string& text) {
    auto label = vf::NumberLabel::create(text, "fonts/num_distance_big.png", 35, 48, '0');
    if (label) label->setAlignment(vf::HAlign::Left);
    return label;
}

} // namespace meta
