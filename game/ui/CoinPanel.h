#pragma once
// The coin balance the menus and the results show in their top-left corner: the disabled
// "btn_coin.png" frame (a picture, so touches pass through) with the balance in it.
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"

struct CoinPanel {
    vf::Ref<vf::Button> panel; // not yet added to a parent; null without its frame
    vf::Ref<vf::NumberLabel> label; // the panel's child; null without the font
};

// Anchor (0, 1), scaled by s x 1.2, at (O.x + 15s, top - 17t), showing the saved balance.
CoinPanel makeCoinPanel();
