/*
 * Checks depth-first traversal and searching over one small fixed tree. walkTree hands its
 * callback a node and its depth, and the value the callback returns decides whether the walk goes
 * on, passes over that node's children or ends. The searches take a predicate instead, and their
 * results show the same draw order: the first match is the one drawn earliest. Each test builds
 * its own Tree, so no state passes between them.
 */
#include "engine/core/NodeWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vf::test {
namespace {

// root { a(z 1) { a1 }, b(z -1) { b1 { b11 } } }: draw order is b, b1, b11, a, a1.
struct Tree {
    Ref<Node> root = Node::create();
    Ref<Node> named(const std::string& name, Node* parent, int z = 0) {
        auto n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    Tree() {
        root->setName("root");
        // Added before b although it is drawn after it, so a walk in insertion order would fail
        // the expected lists.
        auto a = named("a", root.get(), 1);
        named("a1", a.get());
        auto b = named("b", root.get(), -1);
        auto b1 = named("b1", b.get());
        named("b11", b1.get());
    }
};

TEST(NodeWalkTest, walks_depth_first_in_draw_order_and_obeys_skip_and_stop) {
    Tree tree;
    struct Case {
        std::string skip, stop;
        std::vector<std::pair<std::string, int>> visited;
        bool completed;
    };
    const Case cases[] = {
        {"", "", {{"root", 0}, {"b", 1}, {"b1", 2}, {"b11", 3}, {"a", 1}, {"a1", 2}}, true},
        {"b", "", {{"root", 0}, {"b", 1}, {"a", 1}, {"a1", 2}}, true},
        {"", "b11", {{"root", 0}, {"b", 1}, {"b1", 2}, {"b11", 3}}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> visited;
        const bool completed = walkTree(tree.root.get(), [&](const Node* n, int depth) {
            visited.emplace_back(n->getName(), depth);
            // The node is logged before this check, so the one that stops or skips still appears:
            // skipping b loses b1 and b11 but keeps b.
            if (n->getName() == c.stop) return Walk::Stop;
            return n->getName() == c.skip ? Walk::SkipChildren : Walk::Continue;
        });
        EXPECT_EQ(visited, c.visited) << "skip " << c.skip << ", stop " << c.stop;
        EXPECT_EQ(completed, c.completed);
    }
}

TEST(NodeWalkTest, finds_the_first_and_all_matches_including_the_root) {
    Tree tree;
    auto startsWithB = [](const Node* n) { return n->getName()[0] == 'b'; };
    EXPECT_EQ(findInTree(tree.root.get(), startsWithB)->getName(), "b");
    // The matches are b, b1 and b11.
    EXPECT_EQ(findAllInTree(tree.root.get(), startsWithB).size(), 3u);
    EXPECT_EQ(findInTree(tree.root.get(), [](const Node*) { return true; }), tree.root.get());
    EXPECT_EQ(findInTree(tree.root.get(), [](const Node*) { return false; }), nullptr);
    EXPECT_EQ(findInTree(nullptr, startsWithB), nullptr);
}

} // namespace
} // namespace vf::test
