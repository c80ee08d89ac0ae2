#pragma once
// Actions on how much of a node shows: opacity (which the node cascades to its subtree) and
// blinking.
#include "engine/actions/Action.h"

#include <cstdint>

namespace vf {

// From the opacity the node has at the start to `opacity` (0-255).
class FadeTo : public IntervalAction {
  public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// To full opacity; its reverse is a FadeOut.
class FadeIn : public FadeTo {
  public:
    static Ref<FadeIn> create(float duration);
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
};

// To opacity 0; its reverse is a FadeIn.
class FadeOut : public FadeTo {
  public:
    static Ref<FadeOut> create(float duration);
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
};

// Hides and shows the node `times` times over the duration (each blink: hidden, then shown).
// When it ends or is stopped the node gets back the visibility it had at the start.
class Blink : public IntervalAction {
  public:
    static Ref<Blink> create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;

  protected:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

} // namespace vf
