/*
 * Follows screens, layers that mark themselves in their constructor, as they join and leave the
 * stage's registry. Being marked is not enough: an entry appears when the node enters a running
 * scene and goes when it exits, whether by removal, scene replacement or a stage reset. The tests
 * read the registry through the Stage singleton and compare its entries, in order, with the nodes
 * they placed.
 */
#include "engine/core/ScreenRegistry.h"

#include "engine/core/Scene.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

struct Panel : Layer {
    Panel() { markAsScreen(); }
};
struct Overlay : Layer {
    Overlay() { markAsScreen(); }
};

class ScreenRegistryTest : public StageTest {
  protected:
    ScreenRegistry& screens() { return Stage::instance().screens(); }
    // Keeps the registry's own order, so comparing the result checks order as well as membership.
    std::vector<Node*> registered() {
        std::vector<Node*> out;
        for (const auto& e : screens().entries())
            out.push_back(e.screen);
        return out;
    }
};

TEST_F(ScreenRegistryTest, screens_join_on_entering_in_tree_order_and_leave_on_exit) {
    auto panel = make<Panel>();
    auto overlay = make<Overlay>();
    panel->addChild(overlay);
    panel->addChild(Layer::create()); // not a screen
    EXPECT_TRUE(registered().empty()) << "nothing joins before it is on the stage";

    scene->addChild(panel);
    EXPECT_EQ(registered(), (std::vector<Node*>{panel.get(), overlay.get()}));
    // The entry is named after the bare type, without its namespace, and findByName takes the same
    // form.
    EXPECT_EQ(screens().entries()[1].name, "Overlay");
    EXPECT_EQ(screens().find<Overlay>(), overlay.get());
    EXPECT_EQ(screens().findByName("Panel"), panel.get());

    // Compared only as greater than, so the test does not fix how far one change moves the
    // revision.
    const uint64_t before = screens().revision();
    overlay->removeFromParent(false);
    EXPECT_EQ(registered(), (std::vector<Node*>{panel.get()}));
    EXPECT_GT(screens().revision(), before);
    panel->addChild(overlay); // back again after a removal without clean-up
    EXPECT_EQ(registered(), (std::vector<Node*>{panel.get(), overlay.get()}));

    panel->removeFromParent();
    EXPECT_TRUE(registered().empty());
}

TEST_F(ScreenRegistryTest, a_hidden_screen_is_registered_but_not_shown) {
    auto panel = make<Panel>();
    auto overlay = make<Overlay>();
    panel->addChild(overlay);
    scene->addChild(panel);
    // Only the parent is hidden; the overlay's own flag stays untouched, so findShown must look at
    // its ancestors too.
    panel->setVisible(false);
    EXPECT_EQ(screens().find<Overlay>(), overlay.get());
    EXPECT_EQ(screens().findShown<Overlay>(), nullptr) << "hidden through its parent";
    panel->setVisible(true);
    EXPECT_EQ(screens().findShown<Overlay>(), overlay.get());
}

TEST_F(ScreenRegistryTest, replacing_the_scene_swaps_its_screens_and_a_reset_forgets_them) {
    scene->addChild(make<Panel>());
    auto next = Scene::create();
    auto overlay = make<Overlay>();
    next->addChild(overlay);
    Stage::instance().replaceScene(next);
    EXPECT_NE(screens().find<Panel>(), nullptr) << "the old scene runs until the next frame";
    // This frame carries out the replacement: the panel exits with the old scene and the overlay
    // enters with the new one.
    step();
    EXPECT_EQ(registered(), (std::vector<Node*>{overlay.get()}));

    Stage::instance().reset();
    EXPECT_TRUE(registered().empty());
}

} // namespace
} // namespace vf::test
