#pragma once
// The first-launch welcome in Chinese: a sealed red packet drops in, a tap shakes it open and
// the opened packet shows the starting gifts, 6888 coins and 6 of each prop, which a fresh
// installation already has. It credits nothing, and only its OK button closes it.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"

#include <vector>

class RedPacketLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "RedPacketLayer";
    RedPacketLayer() { markAsScreen(kScreenId); }
    // The sealed packet and the open button; the OK button.
    enum { kTagOpen = 0, kTagOk = 1 };

    static vf::Ref<RedPacketLayer> create();
    bool init() override;

    void OnBtnsCallBack(vf::Button* sender);
    // The drop-in ended: the packet can be opened.
    void entryAnimFinished();
    // The shake ended: the packet bursts open.
    void openRedPacket();

    vf::Node* getContainer() const { return container_.get(); }
    vf::Sprite* getLight() const { return light_.get(); }
    // Null once the packet has opened.
    vf::Button* getLockButton() const { return lockButton_.get(); }
    // Null once tapped.
    vf::Button* getOpenButton() const { return openButton_.get(); }
    vf::Sprite* getOpenedPacket() const { return openedPacket_.get(); }
    vf::Button* getOkButton() const { return okButton_.get(); }
    const std::vector<vf::Ref<vf::NumberLabel>>& getFigureLabels() const { return figures_; }

  private:
    vf::Ref<vf::Button> addButton(const char* frame, int tag, vf::Vec2 position, bool enabled);
    void addFigures();

    vf::Ref<vf::Layer> container_;
    vf::Ref<vf::Sprite> light_;
    vf::Ref<vf::Button> lockButton_;
    vf::Ref<vf::Button> openButton_;
    vf::Ref<vf::Sprite> openedPacket_;
    std::vector<vf::Ref<vf::NumberLabel>> figures_;
    vf::Ref<vf::Button> okButton_;
    vf::Ref<vf::TouchListener> touchListener_;
};
