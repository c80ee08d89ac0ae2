#pragma once
// One prize on the slot machine's ring: a disabled button on "item_%d.png" that shows
// "item_%d_h.png" in its place while the running light is on it.
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"

class SlotItemButton : public vf::Button {
  public:
    // Null when the item's picture is missing; a missing highlighted picture leaves the
    // item unlit.
    static vf::Ref<SlotItemButton> create(int item);

    void setLit(bool lit);
    bool isLit() const { return lit_; }
    int getItem() const { return item_; }

  private:
    vf::Ref<vf::Scale9Sprite> litPicture_;
    int item_ = 0;
    bool lit_ = false;
};
