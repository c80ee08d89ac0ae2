#pragma once
// The one walk over a node tree: depth first, in draw order, the root included. `visit`
// returns what to do next; the walk reads the tree and never changes it.
#include "engine/core/Node.h"

#include <functional>
#include <vector>

namespace vf {

enum class Walk {
    Continue,     // into the node's children, then on
    SkipChildren, // on, past the node's subtree
    Stop,         // nowhere: the walk ends
};

// `depth` is 0 for the root. Returns false when a visit stopped the walk.
bool walkTree(const Node* root, const std::function<Walk(const Node*, int depth)>& visit);

// The first node (depth first, draw order, root included) that matches, or null.
Node* findInTree(const Node* root, const std::function<bool(const Node*)>& match);
// Every node that matches, in walk order.
std::vector<Node*> findAllInTree(const Node* root, const std::function<bool(const Node*)>& match);

} // namespace vf
