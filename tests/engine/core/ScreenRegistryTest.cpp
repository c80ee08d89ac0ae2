/*
 * Checks how the stage's ScreenRegistry follows the node tree. A node gets in by one of two ways:
 * markAsScreen gives it a name and a place in entries(), while setScreenRules puts it on the
 * stack() that decides the front screen and who hears Back. Both follow nodes as they enter and
 * leave the stage, so the tests add, hide, reorder and remove nodes and then ask the registry
 * again. The ruled helper builds the nodes for the stack tests, and its log shows which were asked
 * and in what order.
 */
#include "engine/core/ScreenRegistry.h"

#include "engine/core/Scene.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

struct Panel : Layer {
    Panel() { markAsScreen("Panel"); }
};
struct Overlay : Layer {
    Overlay() { markAsScreen("Overlay"); }
};

class ScreenRegistryTest : public StageTest {
  protected:
    ScreenRegistry& screens() { return Stage::instance().screens(); }
    // Copies out just the node pointers in entry order, so one comparison holds both who is
    // registered and in what order.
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
    EXPECT_EQ(screens().entries()[1].name, "Overlay");
    EXPECT_EQ(screens().find<Overlay>(), overlay.get());
    EXPECT_EQ(screens().findByName("Panel"), panel.get());

    const uint64_t before = screens().revision();
    // Passing false takes the node off without clean-up; the local reference keeps it alive to be
    // added again below.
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
    step();
    EXPECT_EQ(registered(), (std::vector<Node*>{overlay.get()}));

    Stage::instance().reset();
    EXPECT_TRUE(registered().empty());
}

// A node with screen rules whose Back logs its name and is taken when `takes`.
Ref<Node> ruled(std::vector<std::string>& log, const std::string& name, bool modal = true,
                bool takes = true) {
    auto n = Node::create();
    ScreenRules rules;
    rules.modal = modal;
    // The log is captured by reference, so it must still exist whenever Back is offered; name and
    // takes are copied because the callback runs after ruled has returned.
    rules.onBack = [&log, name, takes](KeyCode) {
        log.push_back(name);
        return takes;
    };
    n->setScreenRules(rules);
    return n;
}

TEST_F(ScreenRegistryTest, the_stack_is_in_draw_order_and_the_front_is_the_front_most_shown_modal) {
    std::vector<std::string> log;
    auto home = ruled(log, "home");
    auto panel = ruled(log, "panel");
    auto behind = ruled(log, "behind");
    auto tip = ruled(log, "tip", false);
    scene->addChild(home, 1);
    home->addChild(panel, 6);
    home->addChild(behind, -1); // drawn before its parent
    scene->addChild(tip, 0);    // entered last, drawn below home
    // Siblings go by z order, and a child with a negative one comes before its parent: tip (0)
    // precedes home (1), behind (-1) slips in just before home, and panel (6) follows it.
    EXPECT_EQ(screens().stack(), (std::vector<Node*>{tip.get(), behind.get(), home.get(), panel.get()}));
    EXPECT_TRUE(registered().empty()) << "rules alone make no named screen";
    EXPECT_EQ(screens().front(), panel.get());
    auto onPanel = Node::create();
    panel->addChild(onPanel);
    EXPECT_TRUE(screens().isInFront(onPanel.get()));
    EXPECT_FALSE(screens().isInFront(home.get()));

    panel->setVisible(false);
    EXPECT_EQ(screens().front(), home.get()) << "a hidden screen is not in front";
    home->reorderChild(panel.get(), -5);
    panel->setVisible(true);
    EXPECT_EQ(screens().front(), home.get()) << "drawn beneath its parent now";
    panel->removeFromParent();
    EXPECT_EQ(screens().stack().size(), 3u);
    // The child called behind goes with its parent, which leaves tip alone on the stack.
    home->removeFromParent();
    EXPECT_EQ(screens().front(), nullptr) << "only a non-modal one left: the scene takes the input";
}

TEST_F(ScreenRegistryTest, back_goes_to_the_front_screen_first_then_down_while_none_takes_it) {
    std::vector<std::string> log;
    auto home = ruled(log, "home");
    auto hidden = ruled(log, "hidden");
    auto guide = ruled(log, "guide", true, false);
    auto above = ruled(log, "above", false, false);
    scene->addChild(home);
    home->addChild(hidden, 3);
    home->addChild(guide, 4);
    scene->addChild(above, 9); // not modal: drawn over the front screen but not in it
    hidden->setVisible(false);
    // The front is guide, the highest modal screen shown. The one called above lies over it and is
    // not asked, guide logs and returns false, hidden is passed over, and home takes it, so the
    // offer returns true.
    EXPECT_TRUE(screens().offerBack(KeyCode::Back));
    EXPECT_EQ(log, (std::vector<std::string>{"guide", "home"}))
        << "the guide passes it on, the hidden one is skipped, nothing above the front hears it";
    guide->removeFromParent();
    home->removeFromParent();
    log.clear();
    EXPECT_FALSE(screens().offerBack(KeyCode::Back)) << "no front: the top of the stack, untaken";
    EXPECT_EQ(log, std::vector<std::string>{"above"});
}

TEST_F(ScreenRegistryTest, counts_a_change_of_the_front_screen_once) {
    std::vector<std::string> log;
    auto pause = ruled(log, "pause");
    scene->addChild(pause);
    // The first call makes pause the known front, so the count read next is a baseline that its
    // arrival no longer affects.
    screens().noteFront();
    const uint64_t before = screens().frontChanges();
    screens().noteFront();
    EXPECT_EQ(screens().frontChanges(), before);
    pause->setVisible(false);
    // Noted while hidden, so the front goes from pause to none and then back to pause: two
    // changes, though the same screen ends up in front.
    screens().noteFront();
    pause->setVisible(true);
    screens().noteFront();
    EXPECT_EQ(screens().frontChanges(), before + 2) << "hidden and shown again: it came back";
}

} // namespace
} // namespace vf::test
