/*
 * Runs fades and blinks frame by frame and watches the node's opacity or visibility. A fade must
 * start from the opacity the node already has, and a blink must leave visibility as it found it,
 * whether it finishes or is stopped early.
 */
#include "engine/actions/Visibility.h"

#include "tests/engine/StageTestSupport.h"

namespace vf::test {
namespace {

using VisibilityTest = StageTest;

TEST_F(VisibilityTest, fades_run_from_the_current_opacity_to_their_end) {
    struct Case {
        const char* what;
        uint8_t from;
        Ref<Action> fade;
        uint8_t to;
    };
    const Case cases[] = {
        {"fade in", 0, FadeIn::create(0.5f), 255},
        {"fade out", 200, FadeOut::create(0.5f), 0},
        {"fade to", 255, FadeTo::create(0.5f, 100), 100},
        {"fade to, upwards", 10, FadeTo::create(0.5f, 90), 90},
        {"reverse of a fade in", 255, FadeIn::create(0.5f)->reverse(), 0},
        {"reverse of a fade out", 0, FadeOut::create(0.5f)->reverse(), 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        auto child = Node::create();
        n->addChild(child);
        n->setOpacity(c.from);
        n->runAction(c.fade);
        step(15);
        const int mid = n->getOpacity();
        // Strictly between the two ends, so a fade that jumps at once or only at the last frame
        // fails here.
        EXPECT_GT(mid, std::min(c.from, c.to));
        EXPECT_LT(mid, std::max(c.from, c.to));
        step(15);
        EXPECT_EQ(n->getOpacity(), c.to);
        // The node cascades its opacity when drawing; the fade sets only its own.
        EXPECT_EQ(child->getOpacity(), 255);
    }
}

TEST_F(VisibilityTest, blink_toggles_the_given_number_of_times_and_restores_visibility) {
    struct Case {
        const char* what;
        bool visibleBefore;
        int stopAfterFrames; // 0: run to the end
        int expectedChanges;
        bool visibleAfter;
    };
    // Each 0.2 s blink is hidden first, then shown. A visible node therefore changes on the first
    // frame, and its last change is the final showing; a hidden node changes first when shown, and
    // its tenth change is the return to hidden.
    const Case cases[] = {
        {"visible node, 5 blinks over 1 s", true, 0, 10, true},
        {"hidden node gets hidden again", false, 0, 10, false},
        {"stopped while hidden", true, 3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        n->setVisible(c.visibleBefore);
        n->runAction(Blink::create(1, 5));
        int changes = 0;
        bool last = c.visibleBefore;
        // The blink takes 60 frames; the ten spare ones would reveal a change after its end.
        const int frames = c.stopAfterFrames ? c.stopAfterFrames : 70;
        for (int i = 0; i < frames; ++i) {
            step();
            if (n->isVisible() != last) ++changes;
            last = n->isVisible();
        }
        if (c.stopAfterFrames) {
            EXPECT_FALSE(n->isVisible());
            // Stopping must undo the hiding. The count was taken before this, so it stays at 1.
            n->stopAllActions();
        }
        EXPECT_EQ(changes, c.expectedChanges);
        EXPECT_EQ(n->isVisible(), c.visibleAfter);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

} // namespace
} // namespace vf::test
