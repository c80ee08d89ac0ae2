/*
 * Reduces the running game to numbers that a recording and its replay can compare.
 * computeStateHash() feeds the saved values, the generator, the screens and the fight into one
 * 64-bit hash, while nodeOutline() gives each node of a tree its own 16-bit digest. The hash says
 * that two runs differ; firstDifferingNode() walks the tree again against a stored outline to say
 * where. The order and choice of the fields hashed are part of the tape format in effect: changing
 * them makes the checks on existing tapes fail.
 */
#include "game/harness/StateHash.h"

#include "engine/core/NodeWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Random.h"
#include "game/combat/Bullet.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Meteorolite.h"
#include "game/enemies/MeteoroliteLayer.h"
#include "game/harness/RoundWatcher.h"

#include <charconv>
#include <cmath>

namespace {

// A running hash: each byte is mixed in by xor and then a multiplication, so the order of the
// bytes counts as well as their values.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // The closing zero byte marks where a string ends; without it "ab" then "c" would hash the
    // same as "a" then "bc".
    void str(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("\0", 1);
    }
    // Every integer is widened to long long first, so a bool and an int with the same value add
    // the same bytes.
    void num(long long v) { bytes(&v, sizeof v); }
    // Hundredths of a point: a move of one point always counts, last-bit noise never does.
    void real(float v) { num(std::isfinite(v) ? std::llround(double(v) * 100.0) : -1); }
    // Both coordinates go through the rounding above: 12.344 and 12.341 each add 1234 and count as
    // the same place.
    void at(const vf::Node& n) {
        real(n.getPositionX());
        real(n.getPositionY());
    }
};

// Objects of one kind in a list, and how many of them have left and wait for their removal.
template <class List> void hashObjects(Fnv& f, const char* kind, const List& live, size_t leaving) {
    // Writes the label and the counts; the caller adds the objects themselves. The label keeps an
    // object in one list from hashing like the same object in another.
    f.str(kind);
    f.num(static_cast<long long>(live.size()));
    f.num(static_cast<long long>(leaving));
}

void hashRound(Fnv& f, const FightLayer& layer) {
    f.num(layer.distance);
    f.num(layer.turnMark);
    f.num(layer.turnCoins);
    f.num(layer.isFighterCrashed);
    f.num(layer.isInvincible);
    f.num(layer.isResting);
    // With no fighter nothing is added for it.
    if (const Fighter* fighter = layer.getFighter()) f.at(*fighter);

    hashObjects(f, "bullets", layer.flyingBullets, 0);
    for (const auto& b : layer.flyingBullets)
        f.at(*b);
    hashObjects(f, "capture bullets", layer.flyingCaptureBullets, 0);
    for (const auto& b : layer.flyingCaptureBullets)
        f.at(*b);
    hashObjects(f, "enemies", layer.enemies, layer.removedEnemies.size());
    for (const auto& e : layer.enemies) {
        f.num(e->getEnemyType());
        f.at(*e);
        f.num(e->getLife());
        f.num(static_cast<long long>(e->getLifecycle()));
    }
    hashObjects(f, "enemy bullets", layer.enemyBullets, layer.removedEnemyBullets.size());
    for (const auto& b : layer.enemyBullets) {
        f.num(b->getBulletType());
        f.at(*b);
    }
    hashObjects(f, "props", layer.dropOutProps, layer.removedDropOutProps.size());
    for (const auto& p : layer.dropOutProps) {
        f.num(p->GetDropOutPropType());
        f.at(*p);
    }
    // The cast gives null when no child has the tag or it is of another type, and the round then
    // hashes without this block.
    if (auto* strike = dynamic_cast<MeteoroliteLayer*>(
            layer.getChildByTag(FightLayer::kMeteoroliteLayerTag))) {
        const MeteoroliteList& rocks = *strike->GetMeteorolitesVector();
        hashObjects(f, "meteorites", rocks, 0);
        f.num(strike->getPendingCount());
        for (const auto& rock : rocks)
            f.at(*rock);
    }
}

uint16_t nodeDigest(const vf::Node& n, int depth) {
    Fnv f;
    f.str(n.screenName()); // a screen by its id, so a class rename leaves tapes alone
    f.num(depth);
    f.at(n);
    f.real(n.getScaleX());
    f.real(n.getScaleY());
    f.real(n.getRotation());
    f.num(n.isVisible());
    f.num(n.getOpacity());
    f.num(n.getTag());
    if (auto* s = dynamic_cast<const vf::Sprite*>(&n)) f.str(s->getFrameName());
    f.num(static_cast<long long>(n.getChildrenCount()));
    // Folds the four 16-bit quarters together by xor: 0x1111222233334444 becomes 0x4444. Different
    // nodes can share a digest, so a match is strong evidence and no proof.
    return uint16_t(f.h ^ (f.h >> 16) ^ (f.h >> 32) ^ (f.h >> 48));
}

} // namespace

uint64_t computeStateHash() {
    Fnv f;
    for (const auto& [key, value] : vf::KeyValueStore::shared().entries()) {
        f.str(key);
        f.str(value);
    }
    f.num(static_cast<long long>(vf::randomState()));
    const vf::ScreenRegistry& screens = vf::Stage::instance().screens();
    for (const vf::ScreenRegistry::Entry& e : screens.entries()) {
        f.str(e.name);
        // A registered screen counts even while hidden, with a 0 in place of the 1.
        f.num(vf::ScreenRegistry::isShown(e.screen));
    }
    if (const FightLayer* layer = findFightLayer(screens)) hashRound(f, *layer);
    return f.h;
}

std::vector<uint16_t> nodeOutline(const vf::Node* root) {
    std::vector<uint16_t> outline;
    vf::walkTree(root, [&outline](const vf::Node* n, int depth) {
        outline.push_back(nodeDigest(*n, depth));
        return vf::Walk::Continue;
    });
    return outline;
}

std::string outlineText(const std::vector<uint16_t>& outline) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(outline.size() * 4);
    // Takes the highest four bits first and keeps leading zeros, so 0x0a3f gives "0a3f" and the
    // reader can cut the text at every fourth character.
    for (uint16_t d : outline)
        for (int shift = 12; shift >= 0; shift -= 4)
            text += kHex[(d >> shift) & 0xf];
    return text;
}

std::vector<uint16_t> outlineFromText(const std::string& text) {
    std::vector<uint16_t> outline;
    if (text.size() % 4 != 0) return {};
    for (size_t i = 0; i < text.size(); i += 4) {
        uint16_t d = 0;
        const char* end = text.data() + i + 4;
        auto [stop, error] = std::from_chars(text.data() + i, end, d, 16);
        // Parsing must use up all four characters: "12g4" stops at the g and the whole text is
        // refused.
        if (error != std::errc() || stop != end) return {};
        outline.push_back(d);
    }
    return outline;
}

std::string firstDifferingNode(const vf::Node* root, const std::vector<uint16_t>& expected) {
    std::vector<const vf::Node*> path; // the ancestors of the node being visited
    std::string found;
    size_t index = 0;
    vf::walkTree(root, [&](const vf::Node* n, int depth) {
        // Cuts the path back to the ancestors of this node. After a node at depth 3, one at depth
        // 1 keeps just the root before it is added itself. This relies on the root having depth 0.
        path.resize(size_t(depth));
        path.push_back(n);
        // Running past the end of expected counts as a difference too: the live tree then has a
        // node the tape lacks.
        if (index >= expected.size() || nodeDigest(*n, depth) != expected[index]) {
            for (const vf::Node* p : path)
                found += (found.empty() ? "" : "/") + p->screenName();
            found += " (node " + std::to_string(index) + ")";
            return vf::Walk::Stop;
        }
        ++index;
        return vf::Walk::Continue;
    });
    // The walk ended with every node matching, but the tape lists more. With 10 expected and 8
    // visited, the text speaks of 2 nodes more, after node 7.
    if (found.empty() && index < expected.size()) {
        const size_t more = expected.size() - index;
        found = "the tape's tree has " + std::to_string(more) + (more == 1 ? " node" : " nodes") +
                " more, after node " + std::to_string(index - 1);
    }
    return found;
}
