/*
 * Pins down what happens when the observer list changes while a notification is being delivered.
 * Handlers append labels to a shared list, and the tests compare that list with the expected call
 * order. The centre is a process-wide singleton, so the fixture resets it before and after each
 * test to keep handlers that point into a finished test from being called later.
 */
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace vf {
namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        center.reset();
        center.recordPosts(true);
    }
    void TearDown() override { center.reset(); }

    NotificationCenter& center = NotificationCenter::instance();
    std::vector<std::string> calls;
    // Only the addresses of these matter: they serve as distinct observer identities.
    int a = 0, b = 0, c = 0;

    // The label is recorded before the extra action runs, so a handler still shows up in the list
    // when that action removes it.
    void observe(const void* target, const std::string& label, std::function<void()> extra = {}) {
        center.addObserver(target, "event", [this, label, extra] {
            calls.push_back(label);
            if (extra) extra();
        });
    }
};

TEST_F(NotificationCenterTest, observers_are_called_in_order_and_posts_are_recorded) {
    observe(&a, "a");
    observe(&b, "b");
    center.addObserver(&c, "other", [this] { calls.push_back("other"); });
    center.post("event");
    center.post("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(center.posted(), (std::vector<std::string>{"event", "nobody"}));
    EXPECT_EQ(center.observerCount("event"), 2u);
    // Registering again replaces the handler instead of adding a second one.
    center.addObserver(&a, "event", [this] { calls.push_back("a2"); });
    calls.clear();
    center.post("event");
    // The replacement takes a new place at the end, so "a2" runs after "b".
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a2"}));
}

TEST_F(NotificationCenterTest, observer_removed_by_an_earlier_handler_is_not_called) {
    // The removal takes effect within the running post: b was registered when the post began, yet
    // it is skipped and c still gets its turn.
    observe(&a, "a", [this] { center.removeObserver(&b, "event"); });
    observe(&b, "b");
    observe(&c, "c");
    center.post("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, handler_removing_itself_runs_once_and_others_still_run) {
    observe(&a, "a", [this] { center.removeAllObservers(&a); });
    observe(&b, "b");
    center.post("event");
    // Only b is left for the second post, which gives a, b and then b again.
    center.post("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, handler_removing_everything_stops_the_post) {
    observe(&a, "a", [this] { center.reset(); });
    observe(&b, "b");
    center.post("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(center.observerCount("event"), 0u);
}

TEST_F(NotificationCenterTest, observer_added_during_a_post_waits_for_the_next_one) {
    observe(&a, "a", [this] {
        // The check keeps the second post, which runs a's handler again, from registering b once
        // more.
        if (!center.hasObserver(&b, "event")) observe(&b, "b");
    });
    center.post("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    center.post("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

// A panel that unregisters in its destructor and is destroyed by its own handler, the way a
// scene is torn down from a notification.
struct Panel {
    explicit Panel(std::unique_ptr<Panel>& holder, std::vector<std::string>& calls)
        : name(std::string(32, 'p')) {
        NotificationCenter::instance().addObserver(this, "event", [this, &holder, &calls] {
            // The name has to be read before the holder is reset, because the reset destroys the
            // panel that owns it.
            calls.push_back(name);
            holder.reset();
        });
    }
    ~Panel() { NotificationCenter::instance().removeAllObservers(this); }
    std::string name;
};

TEST_F(NotificationCenterTest, handler_destroying_its_owner_during_a_post_is_safe) {
    std::unique_ptr<Panel> panel;
    // The constructor only stores a reference to the still empty holder; the assignment then fills
    // it, so the handler later finds the panel there.
    panel = std::make_unique<Panel>(panel, calls);
    // Posting from inside a handler nests a second delivery in the first, after the panel has
    // already gone.
    observe(&b, "b", [this] { center.post("nested"); });
    center.post("event");
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{std::string(32, 'p'), "b"}));
    EXPECT_EQ(center.observerCount("event"), 1u);
    EXPECT_EQ(center.posted(), (std::vector<std::string>{"event", "nested"}));
}

} // namespace
} // namespace vf
