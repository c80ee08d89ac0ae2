#include "game/harness/StateHash.h"

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"

#include <cmath>
#include <string>

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void str(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("\0", 1);
    }
    void num(long long v) { bytes(&v, sizeof v); }
    // Floats are quantised so that harmless last-bit differences do not count.
    void real(float v) { num(std::isfinite(v) ? std::llround(double(v) * 100.0) : -1); }
};

void hashNode(Fnv& f, const vf::Node* n) {
    f.str(n->className());
    f.real(n->getPositionX());
    f.real(n->getPositionY());
    f.real(n->getScaleX());
    f.real(n->getScaleY());
    f.real(n->getRotation());
    f.num(n->isVisible());
    f.num(n->getOpacity());
    f.num(n->getTag());
    if (auto* s = dynamic_cast<const vf::Sprite*>(n)) f.str(s->getFrameName());
    f.num(static_cast<long long>(n->getChildrenCount()));
    for (const auto& c : n->getChildren()) hashNode(f, c.get());
}

} // namespace

uint64_t hashNodeTree(const vf::Node* root) {
    Fnv f;
    if (root) hashNode(f, root);
    return f.h;
}

uint64_t computeStateHash() {
    Fnv f;
    f.num(static_cast<long long>(hashNodeTree(vf::Stage::instance().getRunningScene())));
    for (const auto& [key, value] : vf::KeyValueStore::shared().entries()) {
        f.str(key);
        f.str(value);
    }
    return f.h;
}
