#pragma once
// The pictures and numbers that pop up during the fight, each for a fixed time.
#include "engine/core/Sprite.h"

#include <cstdint>

enum InGameTipType : int32_t {
    InGameTipDoubleAttack = 1,
    InGameTipMagnet = 2,
    InGameTipBomb = 3,
    InGameTipCaptureStar = 5,
    InGameTipNewRecord = 6,
    InGameTipRest = 7,
    InGameTipInvincible = 8,
    InGameTipEatEffect = 9,
    InGameTipGetGem = 10,
    InGameTipDistance = 11,
    InGameTipPoints = 12,
};

class InGameTip : public vf::Sprite {
  public:
    InGameTip() = default;
    // A hidden tip scaled by s; null when its picture is missing.
    static vf::Ref<InGameTip> createWithType(InGameTipType type);
    // Shows the tip (with `value` for the number tips) and removes it after its time.
    void showAndAutoCleanup(long value);
    void endShow();

    InGameTipType getTipType() const { return tipType_; }
    // What the tip draws (its picture and its numbers) in its parent's coordinates.
    vf::Rect getShownBox() const;
    // The own scale of a number inside a tip, so that the number (drawn at the tip's s times
    // this) is never drawn smaller than kLegibleNumberScale.
    static float numberScale();
    static constexpr float kLegibleNumberScale = 0.6f;
    // Seconds the tip stays; the gem sparkle (10) lasts as long as its animation instead.
    static float displayTimeOf(InGameTipType type);

  private:
    InGameTipType tipType_ = InGameTipDoubleAttack;
};
