#pragma once
// A checksum of the game state: the running scene's tree and the saved values. Replays compare
// it every 60 frames; the report prints it at exit.
#include <cstdint>

namespace vf {
class Node;
}

uint64_t hashNodeTree(const vf::Node* root);
uint64_t computeStateHash();
