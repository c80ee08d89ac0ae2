/*
 * Plays a fixed sequence from sealed packet to opened one. init builds all the parts at once, with
 * the opened packet and OK hidden, and lets their container drop in; the end of the drop calls
 * entryAnimFinished, which lets taps through. A tap reaches OnBtnsCallBack, which shakes the
 * sealed packet, and the end of the shake calls openRedPacket, which swaps the pictures and brings
 * in OK. A picture that failed to load leaves a null member, so the steps test their members
 * before use.
 */
#include "game/meta/RedPacketLayer.h"
#include "game/ui/OverlayInput.h"

#include "engine/actions/Actions.h"
#include "engine/core/Stage.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/enemies/Shake.h"

namespace {

// A number and its lower-left corner, in the opened packet's own unscaled coordinates.
struct Figure {
    vf::Vec2 position;
    const char* text;
};

// On the opened packet: the coins, then the three props.
const Figure kFigures[] = {
    {{306, 445}, "6888"},
    {{306, 346}, "6"},
    {{306, 255}, "6"},
    {{306, 160}, "6"},
};

constexpr vf::Color3 kYellow{255, 255, 0};

} // namespace

vf::Ref<RedPacketLayer> RedPacketLayer::create() {
    auto layer = vf::make<RedPacketLayer>();
    return layer->init() ? layer : nullptr;
}

bool RedPacketLayer::init() {
    if (!initWithColor({0, 0, 0, 220})) return false;
    const float s = screen::s();
    const float t = screen::t();
    const vf::Size d = screen::D();
    // Holds the parts that drop in; the dark backdrop is the layer itself and stays still.
    container_ = vf::Layer::create();

    // The pictures come from the atlas the home scene loaded on the first launch.
    if ((light_ = vf::Sprite::createWithSpriteFrameName("red_packet_light.png"))) {
        light_->setPosition(d.width / 2, d.height / 2 + 60 * t);
        light_->setScale(s);
        // 60 degrees a second, so a full turn takes six seconds.
        light_->runAction(vf::RepeatForever::create(vf::RotateBy::create(1.0f, 60)));
        container_->addChild(light_);
    }
    // Both stay disabled until the packet has landed.
    lockButton_ =
        addButton("red_packet_lock.png", kTagOpen, {d.width / 2, d.height / 2 + 60 * t}, false);
    const float lockBottom =
        lockButton_ ? lockButton_->getBoundingBox().getMinY() : d.height / 2 + 60 * t;
    // Shares kTagOpen with the sealed packet, so a tap on either starts the same opening.
    openButton_ =
        addButton("open_red_packet.png", kTagOpen, {d.width / 2, lockBottom - 80 * t}, false);

    if ((openedPacket_ = vf::Sprite::createWithSpriteFrameName("red_packet_open.png"))) {
        openedPacket_->setPosition(d.width / 2, d.height / 2 + 80 * t);
        openedPacket_->setScale(s);
        openedPacket_->setVisible(false);
        container_->addChild(openedPacket_);
        addFigures();
    }
    // Measured while the packet has its final scale, so OK ends up clear of it after the spring in
    // openRedPacket.
    const float packetBottom =
        openedPacket_ ? openedPacket_->getBoundingBox().getMinY() : d.height / 2 + 80 * t;
    if ((okButton_ =
             addButton("red_packet_ok.png", kTagOk, {d.width / 2, packetBottom - 80 * t}, true)))
        okButton_->setVisible(false);
    addChild(container_);

    // Starts one screen height up and lands on (0, 0), where the children's positions are screen
    // positions. Taps work after 0.7 + 2.0 = 2.7 seconds.
    container_->setPosition(0, d.height);
    container_->runAction(vf::Sequence::create(
        {vf::DelayTime::create(0.7f), vf::EaseElasticOut::create(vf::MoveTo::create(2.0f, {0, 0})),
         vf::CallFunc::create([this] { entryAnimFinished(); })}));

    // Modal: the packet cannot be dismissed with Back.
    touchListener_ = takeEveryTouch(this);
    setScreenRules(panelRules({}));
    return true;
}

// The tag is what OnBtnsCallBack tells the buttons apart by. Returns null when the picture is
// missing.
vf::Ref<vf::Button> RedPacketLayer::addButton(const char* frame, int tag, vf::Vec2 position,
                                              bool enabled) {
    auto button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setPosition(position);
    button->setScale(screen::s());
    button->setEnabled(enabled);
    button->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    container_->addChild(button, 0, tag);
    return button;
}

// The labels are children of the opened packet, so they stay hidden, appear and scale with it.
// Needs openedPacket_ to be set.
void RedPacketLayer::addFigures() {
    for (const Figure& figure : kFigures) {
        auto label = screen::bigNumber(figure.text);
        if (!label) continue;
        label->setAnchorPoint({0, 0});
        label->setPosition(figure.position);
        label->setColor(kYellow);
        openedPacket_->addChild(label);
        figures_.push_back(label);
    }
}

void RedPacketLayer::entryAnimFinished() {
    if (lockButton_) lockButton_->setEnabled(true);
    if (openButton_) openButton_->setEnabled(true);
}

void RedPacketLayer::OnBtnsCallBack(vf::Button* sender) {
    // OK removes the layer; it must outlive this call.
    vf::Ref<RedPacketLayer> keep = vf::share(this);
    if (sender->getTag() == kTagOpen) {
        // Once only: the open button goes and the packet stops taking taps.
        if (openButton_) {
            // This may be the sender itself, so sender is not read again after this point.
            openButton_->removeFromParent(true);
            openButton_.reset();
        }
        // The enabled flag also marks the packet as unopened: a second tap during the shake finds
        // it off and starts no second opening.
        if (lockButton_ && lockButton_->isEnabled()) {
            lockButton_->setEnabled(false);
            lockButton_->runAction(vf::Sequence::create(
                {Shake::create(1.2f, 5), vf::CallFunc::create([this] { openRedPacket(); })}));
        }
    } else if (sender->getTag() == kTagOk) {
        removeFromParent(true);
    }
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
}

// Runs from the sealed packet's own action. The width ratio r has to be taken before that packet
// is removed: 300 wide against 400 gives 0.75, so the opened one grows from 0.75s to s. Without
// both pictures r stays 1.
void RedPacketLayer::openRedPacket() {
    AudioManager::getInstance()->playEffect("Audio/open_redpacket.mp3", 1.0f);
    const float s = screen::s();
    float r = 1;
    if (lockButton_ && openedPacket_ && openedPacket_->getContentSize().width > 0)
        r = lockButton_->getContentSize().width / openedPacket_->getContentSize().width;
    if (lockButton_) {
        lockButton_->removeFromParent(true);
        lockButton_.reset();
    }
    // The opened packet starts at the sealed one's width and springs to its own.
    if (openedPacket_) {
        openedPacket_->setScale(r * s);
        openedPacket_->runAction(vf::EaseElasticOut::create(vf::ScaleTo::create(1.0f, s)));
        openedPacket_->setVisible(true);
    }
    if (okButton_) {
        okButton_->setScale(r * s);
        okButton_->runAction(
            vf::Sequence::create({vf::DelayTime::create(1.2f), vf::FadeIn::create(0.1f),
                                  vf::EaseElasticOut::create(vf::ScaleTo::create(1.0f, s))}));
        okButton_->setVisible(true);
        // Visible but fully transparent through the 1.2 second delay, which outlasts the packet's
        // one-second spring; the fade-in then reveals it.
        okButton_->setOpacity(0);
    }
}
