/*
 * Walks a node tree by recursion, visiting a parent before its children, and builds both searches
 * on that one walk. A Stop makes walkFrom return false, and each caller up the chain passes that
 * on at once, so no later sibling is visited. A null root counts as a finished walk, so the
 * searches give null or an empty list.
 */
#include "engine/core/NodeWalk.h"

namespace vf {

namespace {

bool walkFrom(const Node* node, int depth, const std::function<Walk(const Node*, int)>& visit) {
    switch (visit(node, depth)) {
    case Walk::Stop: return false;
    // True here means "carry on": the parent's loop moves to the next sibling.
    case Walk::SkipChildren: return true;
    case Walk::Continue: break;
    }
    for (const auto& child : node->getChildren())
        if (!walkFrom(child.get(), depth + 1, visit)) return false;
    return true;
}

} // namespace

bool walkTree(const Node* root, const std::function<Walk(const Node*, int)>& visit) {
    return !root || walkFrom(root, 0, visit);
}

Node* findInTree(const Node* root, const std::function<bool(const Node*)>& match) {
    const Node* found = nullptr;
    walkTree(root, [&](const Node* n, int) {
        if (!match(n)) return Walk::Continue;
        found = n;
        return Walk::Stop;
    });
    return const_cast<Node*>(found);
}

std::vector<Node*> findAllInTree(const Node* root, const std::function<bool(const Node*)>& match) {
    std::vector<Node*> found;
    walkTree(root, [&](const Node* n, int) {
        if (match(n)) found.push_back(const_cast<Node*>(n));
        return Walk::Continue;
    });
    return found;
}

} // namespace vf
