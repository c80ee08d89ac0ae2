#pragma once
// Pictures and frames made in memory, touch injection and draw-list reading for widget tests.
#include "engine/assets/SpriteFrame.h"
#include "engine/core/DrawList.h"
#include "engine/core/Stage.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {

// A plain white texture.
inline Ref<Texture> whiteTexture(const std::string& name, int w, int h) {
    return Texture::fromPixels(name, w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255));
}

// A frame covering a whole new w x h texture, registered in the frame cache under `name`.
inline SpriteFrame* addTestFrame(const std::string& name, int w, int h) {
    auto frame = SpriteFrame::create(name, whiteTexture(name + "#tex", w, h),
                                     Rect(0, 0, float(w), float(h)));
    SpriteFrameCache::instance().addSpriteFrame(frame);
    return frame.get();
}

class UiTest : public StageTest {
  protected:
    static EventDispatcher& events() { return Stage::instance().events(); }
    static void down(Vec2 p, int id = 0) { events().touchBegan(id, p); }
    static void move(Vec2 p, int id = 0) { events().touchMoved(id, p); }
    static void up(Vec2 p, int id = 0) { events().touchEnded(id, p); }
    static void tapAt(Vec2 p, int id = 0) {
        down(p, id);
        up(p, id);
    }
    // A swallowing listener on a node at the back of the scene that claims every touch and
    // counts them (all such catchers share one count).
    int* addCatcherBehind() {
        auto behind = Node::create();
        scene->addChild(behind, -100);
        auto l = TouchListener::create();
        l->setSwallowTouches(true);
        int* count = &caught_;
        l->onTouchBegan = [count](const Touch&) {
            ++*count;
            return true;
        };
        events().addTouchListener(l, behind.get());
        return count;
    }
    DrawList render() const {
        DrawList out;
        Stage::instance().render(out);
        return out;
    }

  private:
    int caught_ = 0;
};

// The bounds and total area of every triangle in a draw list's vertices [first, first + count).
struct Coverage {
    float area = 0;
    Rect bounds;
    Rect uvBounds;
    size_t vertices = 0;
};

inline Coverage coverage(const std::vector<Vertex>& v, size_t first = 0, size_t count = SIZE_MAX) {
    Coverage c;
    const size_t end = std::min(v.size(), count == SIZE_MAX ? v.size() : first + count);
    if (first >= end) return c;
    float x0 = v[first].x, x1 = x0, y0 = v[first].y, y1 = y0;
    float u0 = v[first].u, u1 = u0, w0 = v[first].v, w1 = w0;
    for (size_t i = first; i < end; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u);
        w0 = std::min(w0, v[i].v), w1 = std::max(w1, v[i].v);
    }
    for (size_t i = first; i + 2 < end; i += 3) {
        const Vertex &a = v[i], &b = v[i + 1], &d = v[i + 2];
        c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    c.bounds = {x0, y0, x1 - x0, y1 - y0};
    c.uvBounds = {u0, w0, u1 - u0, w1 - w0};
    c.vertices = end - first;
    return c;
}

} // namespace vf::test
