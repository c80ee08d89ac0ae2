#pragma once
// The heaviest moment the game can reach, scripted through the real fight layer of a real round:
// the rest phase's coin rain (a shower of coins and gems every 0.5 s) pulled in by the magnet,
// the fighter firing double shots from its pools, at least 40 enemies and 150 enemy bullets on
// screen, a meteorite strike at all times, and a finger steering the fighter every frame. The
// round's own schedule keeps running on top.
//
// The fighter flies at the left edge, outside every meteorite lane, with the enemies and their
// bullets coming down to its right, so the pile-up lasts; a crash all the same is reported.
#include "engine/core/DrawList.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class FightLayer;

namespace vf {
class HeadlessBackend;
class Node;
} // namespace vf

namespace bench {

struct FrameSample {
    double updateMicros = 0;   // the refill of the scene, the frame and the release of what it removed
    double drawListMicros = 0; // walking the tree into a draw list after the frame
    size_t nodes = 0;          // in the running scene's tree
    uint64_t allocations = 0;
    // No node appeared in the tree during the frame (nothing spawned, dropped, tipped or shown).
    bool quiet = false;
    // The fighter crashed in this frame or before it.
    bool crashed = false;
};

class HeavyScene {
  public:
    static constexpr int kEnemies = 40;
    static constexpr int kEnemyBullets = 150;

    // `load` times as many enemies and enemy bullets as the heavy scene's minimum.
    HeavyScene(FightLayer& layer, vf::HeadlessBackend& backend, int load = 1);

    // Starts the pile-up.
    void start();
    // Brings the scene back to its minimum counts; outside any measurement.
    void topUp();
    // topUp(), then one frame measured: wall time of the refill, the frame and the release of
    // what it removed, heap allocations of the frame, whether it created anything, and the time
    // of the draw list built after it.
    FrameSample step();
    bool crashed() const;

    size_t enemyCount() const;
    size_t enemyBulletCount() const;
    size_t propCount() const;

  private:
    void addEnemy(float y);
    void addEnemyBullet(float y);
    void snapshotTree();
    bool treeHasNewNode();
    vf::DrawList list_;

    FightLayer& layer_;
    vf::HeadlessBackend& backend_;
    int enemies_, enemyBullets_;
    int frame_ = 0;
    float fingerY_ = 0;
    std::vector<vf::Ref<vf::Node>> before_;
    std::vector<vf::Node*> walk_;
};

} // namespace bench
