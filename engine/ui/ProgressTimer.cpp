#include "engine/ui/ProgressTimer.h"

#include "engine/ui/SpriteQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vf {

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<ProgressTimer> ProgressTimer::create(const Ref<Sprite>& sprite) {
    auto p = make<ProgressTimer>();
    return p->initWithSprite(sprite) ? p : nullptr;
}

bool ProgressTimer::initWithSprite(const Ref<Sprite>& sprite) {
    if (!init() || !sprite) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(const Ref<Sprite>& sprite) {
    sprite_ = sprite;
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    rate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressTimer::setColor(Color3 c) {
    Node::setColor(c);
    if (sprite_) sprite_->setColor(c);
}

void ProgressTimer::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (!sprite_ || opacity == 0 || percentage_ <= 0) return;
    // The sprite draws in our content rectangle: its size is ours, its transform is not used.
    SpriteQuad q;
    if (!SpriteQuad::of(*sprite_, world, opacity, q)) return;
    if (type_ == Type::Bar)
        drawBar(out, q);
    else
        drawRadial(out, q);
}

void ProgressTimer::drawBar(DrawList& out, const SpriteQuad& q) const {
    const float alpha = percentage_ / 100;
    // Along an axis with rate 1 the shown fraction is the percentage; with rate 0 it is all.
    const Vec2 fraction{1 - rate_.x + rate_.x * alpha, 1 - rate_.y + rate_.y * alpha};
    const Vec2 lo{midpoint_.x * (1 - fraction.x), midpoint_.y * (1 - fraction.y)};
    const Vec2 hi{lo.x + fraction.x, lo.y + fraction.y};
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Vec2 st[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
    Vec2 pos[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        pos[i] = q.positionAt(st[i]);
        uv[i] = q.uvAt(st[i]);
    }
    out.addQuad(q.texture, pos, uv, q.color);
}

namespace {

// Where the ray from m (inside the unit square) at `angle` clockwise from 12 o'clock leaves it.
Vec2 exitPoint(Vec2 m, float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = std::numeric_limits<float>::infinity();
    if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    if (!std::isfinite(t)) t = 0;
    return {std::clamp(m.x + t * dx, 0.0f, 1.0f), std::clamp(m.y + t * dy, 0.0f, 1.0f)};
}

// Clockwise angle from 12 o'clock of p seen from m, in [0, 2 pi).
float clockAngle(Vec2 m, Vec2 p) {
    float a = std::atan2(p.x - m.x, p.y - m.y);
    if (a < 0) a += 2 * std::numbers::pi_v<float>;
    return a;
}

} // namespace

void ProgressTimer::drawRadial(DrawList& out, const SpriteQuad& q) const {
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    const float sweep = kTwoPi * percentage_ / 100;
    const Vec2 m = midpoint_;

    // The outline of the shown sector, clockwise: where the sweep starts, the corners it
    // passes, where it ends. The fan from the midpoint fills it.
    struct Corner {
        float angle;
        Vec2 p;
    };
    Corner corners[4] = {{0, {1, 1}}, {0, {1, 0}}, {0, {0, 0}}, {0, {0, 1}}};
    for (auto& c : corners)
        c.angle = clockAngle(m, c.p);
    std::sort(std::begin(corners), std::end(corners),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    std::vector<Vec2> rim;
    rim.reserve(6);
    rim.push_back(exitPoint(m, 0));
    for (const auto& c : corners)
        if (c.angle > 0 && c.angle < sweep) rim.push_back(c.p);
    rim.push_back(sweep >= kTwoPi ? rim.front() : exitPoint(m, sweep));

    std::vector<Vertex> tris;
    tris.reserve((rim.size() - 1) * 3);
    const Vertex centre = q.vertexAt(m);
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        tris.push_back(centre);
        tris.push_back(q.vertexAt(rim[i]));
        tris.push_back(q.vertexAt(rim[i + 1]));
    }
    if (!tris.empty()) out.addTriangles(q.texture, tris.data(), uint32_t(tris.size()));
}

} // namespace vf
