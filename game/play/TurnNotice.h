#pragma once
// Over a round while the phone is held sideways: the round is paused beneath it, and it asks, in
// the player's language, for the phone upright, its phone turning to show how. It holds every
// touch and key until the phone is upright again; the round then stays paused.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

class TurnNotice : public vf::LayerColor {
  public:
    // The name the reports and the probe know this screen by.
    static constexpr const char* kScreenId = "TurnNotice";
    TurnNotice();
    // Null without its pictures (the round's atlases).
    static vf::Ref<TurnNotice> create();
    bool init() override;
};
