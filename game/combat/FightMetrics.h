#pragma once
// The layout units of the fight: D the design size, O and V the visible rectangle, s and t the
// visible size over the design size.
#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"

namespace fight {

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

} // namespace fight
