#include "engine/actions/Instant.h"

#include "engine/core/Node.h"

namespace vf {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = make<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::execute() {
    if (fn_) fn_();
}

Ref<Action> CallFunc::clone() const {
    return create(fn_);
}

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = make<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::execute() {
    // With clean-up this stops the action itself (target_ becomes null); the manager keeps the
    // node alive until its step returns.
    target_->removeFromParent(cleanup_);
}

Ref<Action> RemoveSelf::clone() const {
    return create(cleanup_);
}

Ref<Show> Show::create() {
    return make<Show>();
}
void Show::execute() {
    target_->setVisible(true);
}
Ref<Action> Show::clone() const {
    return create();
}
Ref<Action> Show::reverse() const {
    return Hide::create();
}

Ref<Hide> Hide::create() {
    return make<Hide>();
}
void Hide::execute() {
    target_->setVisible(false);
}
Ref<Action> Hide::clone() const {
    return create();
}
Ref<Action> Hide::reverse() const {
    return Show::create();
}

} // namespace vf
