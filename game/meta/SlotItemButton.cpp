/*
 * Builds a prize button from two pictures of equal size, the normal background and a highlighted
 * one, of which setLit() shows one and hides the other.
 */
#include "game/meta/SlotItemButton.h"

#include "engine/assets/SpriteFrame.h"

#include <limits>
#include <string>

vf::Ref<SlotItemButton> SlotItemButton::create(int item) {
    const std::string name = "item_" + std::to_string(item);
    auto button = vf::make<SlotItemButton>();
    if (!button->initWithFrame(
            vf::SpriteFrameCache::instance().getSpriteFrameByName(name + ".png")))
        return nullptr;
    button->item_ = item;
    // It only shows the prize; touches go to what lies behind.
    button->setEnabled(false);
    if ((button->litPicture_ = vf::Scale9Sprite::create(name + "_h.png"))) {
        // Stretched to the button's size and centred on it, so the swap does not shift or resize
        // the prize.
        const vf::Size size = button->getPreferredSize();
        button->litPicture_->setPreferredSize(size);
        button->litPicture_->setPosition(size.width / 2, size.height / 2);
        button->litPicture_->setVisible(false);
        // Right above the background, below anything added later.
        button->addChild(button->litPicture_, std::numeric_limits<int>::min() + 1);
    }
    return button;
}

void SlotItemButton::setLit(bool lit) {
    lit_ = lit;
    // Without a highlighted picture the background has to stay visible, or the item would vanish
    // under the light.
    if (!litPicture_) return;
    litPicture_->setVisible(lit);
    getBackground()->setVisible(!lit);
}
