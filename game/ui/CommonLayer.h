#pragma once
// The base layer of the fight and of the menu screens with a backdrop: an endlessly scrolling
// vertical strip of two copies of a picture (plus an overlay strip at twice the speed for some
// pictures), and the "update_gold" observer.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

class CommonLayer : public vf::Layer {
  public:
    // `screenId`: the stable id of the screen built on it (Node::markAsScreen).
    explicit CommonLayer(std::string screenId);
    ~CommonLayer() override;

    // One scroll tick; the elapsed time is not used.
    virtual void updateBgPosition(float);
    // The coins changed; subclasses refresh their coin display. Notifications carry no
    // payload, so the sender is always null.
    virtual void updateGoldNotificationCallBack(vf::RefCounted* sender);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int getBackgroundIndex() const { return backgroundIndex_; }
    float getScrollStep() const { return scrollStep_; }
    void setScrollStep(float step) { scrollStep_ = step; }

    // The strip's sprites; null before the first entry or when the picture is missing.
    vf::Sprite* getBackgroundA() const { return backgroundA_.get(); }
    vf::Sprite* getBackgroundB() const { return backgroundB_.get(); }
    vf::Sprite* getOverlayA() const { return overlayA_.get(); }
    vf::Sprite* getOverlayB() const { return overlayB_.get(); }

  protected:
    // Which backdrop to show; -1 picks 0, 1 or 2 at random on the first entry.
    int backgroundIndex_ = -1;
    // Points the backdrop moves down per tick; the overlay moves twice as far.
    float scrollStep_ = 1.0f;

  private:
    void buildBackdrop();
    vf::Ref<vf::Sprite> addStripCopy(const std::string& file, float y, int z);

    vf::Ref<vf::Sprite> backgroundA_;
    vf::Ref<vf::Sprite> backgroundB_;
    vf::Ref<vf::Sprite> overlayA_;
    vf::Ref<vf::Sprite> overlayB_;
    // Built once: a missing picture must not make a second entry build the rest twice.
    bool backdropBuilt_ = false;
};
