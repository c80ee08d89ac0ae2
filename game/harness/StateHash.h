#pragma once
// The replay's checks. The state hash covers what the game is, not how it is drawn: the saved
// values, the generator's state, the screens on show and, in a round, the fight's distance,
// score and coins and each object's kind, position and life. A tape keeps it every 60 frames;
// the report prints it at exit. Beside it a tape keeps the node outline (a small digest of each
// node of the running scene), read only when a check fails, to name the first node that differs.
#include <cstdint>
#include <string>
#include <vector>

namespace vf {
class Node;
}

uint64_t computeStateHash();

// One 16-bit digest per node under `root` (root included), depth first in draw order: class,
// depth, position, scale, rotation, visibility, opacity, tag, frame and child count.
std::vector<uint16_t> nodeOutline(const vf::Node* root);
// The outline as text (four hex digits a node) and back; empty when the text is not one.
std::string outlineText(const std::vector<uint16_t>& outline);
std::vector<uint16_t> outlineFromText(const std::string& text);

// Names the first node under `root` whose digest differs from `expected`, e.g.
// "GameScene/FightLayer/EnemyLevel3 (node 57)"; empty when the outlines are the same.
std::string firstDifferingNode(const vf::Node* root, const std::vector<uint16_t>& expected);
