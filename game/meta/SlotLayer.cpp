/*
 * Runs a spin as a chain of timer steps over a ring of prize buttons. startSpin takes the payment,
 * fixes the prize, saves both and only then sets the light moving. spinStep moves the light and
 * rearms its own timer with a new delay until the step total is reached, when spinFinish brings
 * the lever back and announces the prize. The spinning_ flag spans that stretch: it blocks a
 * second spin and tells onClose that the prize has yet to be announced.
 */
#include "game/meta/SlotLayer.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/OverlayInput.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/AtlasMap.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "game/ui/PanelOpener.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "game/meta/SlotDraw.h"

#include <string>
#include <vector>

namespace {

// Three full turns before the light reaches the prize.
constexpr int kTurnSteps = 3 * SlotDraw::kItemCount;
// Ten steps of 0.03 s bring this first delay of 0.35 s down to 0.05 s. Keep kSpeedUpSteps times
// kSpeedUp below it, or the delay falls to zero or less.
constexpr float kFirstInterval = 0.35f;
// Steps 1 to 10 shorten the delay, the last six lengthen it.
constexpr int kSpeedUpSteps = 10;
constexpr int kSlowDownSteps = 6;
constexpr double kSpeedUp = 0.03;
constexpr double kSlowDown = 0.05;


void playEffect(const char* name) {
    AudioManager::getInstance()->playEffect(name, 1.0f);
}

} // namespace

SlotLayer::SlotLayer() {
    markAsScreen(kScreenId);
    // The callback holds a bare pointer to the layer, so the destructor has to remove it. It is
    // registered before init has made the coin label, one reason the handler checks for null.
    vf::NotificationCenter::instance().addObserver(
        this, "update_gold", [this] { updateGoldNotificationCallBack(nullptr); });
}

SlotLayer::~SlotLayer() {
    vf::NotificationCenter::instance().removeAllObservers(this);
    itemButtons_.clear();
}

vf::Ref<SlotLayer> SlotLayer::create() {
    auto layer = vf::make<SlotLayer>();
    return layer->init() ? layer : nullptr;
}

bool SlotLayer::init() {
    if (!initWithColor({0, 0, 0, 235})) return false;
    listenForInput();
    // Must come before the sprites below, which look up their frames by name.
    loadAtlases();

    if (auto title = vf::Sprite::createWithSpriteFrameName("slot_title.png")) {
        title->setPosition(screen::D().width / 2, screen::D().height / 2 + 390 * screen::t());
        title->setScale(screen::s() * 0.7f);
        addChild(title);
    }
    addBoard();
    addRocker();
    addCoinPanel();
    addCloseButton();
    // Needs addRocker to have run: the words are children of the lever's button and picture.
    updateRockerWords();
    return true;
}

void SlotLayer::listenForInput() {
    // The machine covers the screen: nothing under it gets a touch.
    touchListener_ = takeEveryTouch(this);
    // The focus starts on the close button: the rocker spends.
    setScreenRules(panelRules([this] { onClose(); }, [this] { return closeButton_.get(); }));
}

void SlotLayer::loadAtlases() {
    vf::loadAtlasesFor(kScreenId);
}

void SlotLayer::addBoard() {
    if (!(board_ = vf::Sprite::createWithSpriteFrameName("slot_board_0.png"))) return;
    board_->setPosition(screen::D().width / 2, screen::D().height / 2);
    addChild(board_);
    for (int k = 0; k < SlotDraw::kItemCount; ++k) {
        auto item = SlotItemButton::create(k);
        if (item) {
            // layOutRing places items by their bottom centre, so the anchor has to match.
            item->setAnchorPoint({0.5f, 0});
            board_->addChild(item);
        }
        // A null goes in too, so that index k stays both the ring position and the prize number.
        itemButtons_.push_back(item);
    }
    layOutRing();
    // Placed on the unscaled board, then fitted to the visible rectangle: by its height, or by
    // its width on screens narrower than the design, where the outer prizes would be cut off.
    board_->setScale(std::min(screen::s(), screen::t()));
}

void SlotLayer::layOutRing() {
    // Measured before addBoard scales the board, so the sizes are in the board's own units, the
    // ones its children are placed in. The light, the hint and the large item reuse them later.
    const vf::Rect boardBox = board_->getBoundingBox();
    boardWidth_ = int(boardBox.size.width);
    boardHeight_ = int(boardBox.size.height);
    if (!itemButtons_[0]) return;
    const vf::Rect itemBox = itemButtons_[0]->getBoundingBox();
    const int cx = boardWidth_ / 2;
    // Item 0 sets the spacing of the whole ring: its size plus a gap of 4. An item 100 wide gives
    // columns 104 apart, the outer ones 208 from the centre.
    const int dx = int(itemBox.size.width) + 4;
    const int dy = int(itemBox.size.height) + 4;
    // Clockwise from the top-left corner of a 5 x 5 square; each the bottom centre of its item.
    const int x[SlotDraw::kItemCount] = {
        cx - 2 * dx, cx - dx, cx, cx + dx, cx + 2 * dx, cx + 2 * dx, cx + 2 * dx, cx + 2 * dx,
        cx + 2 * dx, cx + dx, cx, cx - dx, cx - 2 * dx, cx - 2 * dx, cx - 2 * dx, cx - 2 * dx,
    };
    // Rows are dy apart, the lowest at 40. Items 0 to 4 fill the top row, 5 to 7 go down the right
    // side, 8 to 12 run back along the bottom and 13 to 15 climb the left side.
    const int y[SlotDraw::kItemCount] = {
        40 + 4 * dy, 40 + 4 * dy, 40 + 4 * dy, 40 + 4 * dy, 40 + 4 * dy, 40 + 3 * dy,
        40 + 2 * dy, 40 + dy,     40,          40,          40,          40,
        40,          40 + dy,     40 + 2 * dy, 40 + 3 * dy,
    };
    for (int k = 0; k < SlotDraw::kItemCount; ++k)
        if (itemButtons_[k]) itemButtons_[k]->setPosition(float(x[k]), float(y[k]));
}

void SlotLayer::addRocker() {
    const vf::Vec2 at(screen::D().width / 2, screen::D().height / 2 - 421 * screen::t());
    if ((rockerPicture_ = vf::Sprite::createWithSpriteFrameName("rocker_0.png"))) {
        rockerPicture_->setScale(screen::s());
        rockerPicture_->setPosition(at);
        addChild(rockerPicture_);
    }
    // Drawn over the picture, which stands in for it while the lever moves.
    if ((rockerButton_ = vf::Button::create("rocker_0.png"))) {
        rockerButton_->setScale(screen::s());
        rockerButton_->setPosition(at);
        rockerButton_->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
        addChild(rockerButton_, 0, kTagRocker);
    }
}

void SlotLayer::addCoinPanel() {
    CoinPanel coins = makeCoinPanel();
    if (!coins.panel) return;
    addChild(coins.panel);
    coinLabel_ = coins.label;
}

void SlotLayer::addCloseButton() {
    if (!(closeButton_ = vf::Button::create("slot_close.png"))) return;
    // Anchored at its top right corner, so the margins below hold whatever the picture's size.
    closeButton_->setAnchorPoint({1, 1});
    closeButton_->setScale(screen::s());
    closeButton_->setPosition(screen::right() - 15 * screen::s(), screen::top() - 17 * screen::t());
    closeButton_->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    addChild(closeButton_, 0, kTagClose);
}

// The button and the picture each carry a word, since a spin swaps one for the other. This runs at
// init and when a spin finishes, so the word a spin was started with stays up until the light
// stops.
void SlotLayer::updateRockerWords() {
    const char* frame =
        UserDataManager::getInstance()->getIsHaveFreeSpin() ? "spin_free.png" : "spin_2000.png";
    updateRockerWord(rockerButtonWord_, rockerButton_.get(), frame);
    updateRockerWord(rockerPictureWord_, rockerPicture_.get(), frame);
}

// `word` refers to the member itself, so a sprite made here is kept for later calls. It starts on
// one frame and gets the requested one at the end; if it could not be made, the next call tries
// again.
void SlotLayer::updateRockerWord(vf::Ref<vf::Sprite>& word, vf::Node* parent, const char* frame) {
    if (!word && parent && (word = vf::Sprite::createWithSpriteFrameName("spin_free.png"))) {
        word->setAnchorPoint({0, 0});
        word->setPosition(20, 25);
        parent->addChild(word);
    }
    if (word) word->setSpriteFrame(std::string(frame));
}

void SlotLayer::OnBtnsCallBack(vf::Button* sender) {
    // Closing removes the machine; it must outlive this call.
    vf::Ref<SlotLayer> keep = vf::share(this);
    if (sender->getTag() == kTagRocker)
        startSpin();
    else if (sender->getTag() == kTagClose)
        onClose();
    playEffect("Audio/click.mp3");
}

void SlotLayer::startSpin() {
    // The lever is hidden while a spin runs; this guards callers that are not the lever.
    if (spinning_) return;
    UserDataManager* data = UserDataManager::getInstance();
    // A free spin is used up before any coins are touched.
    if (data->getIsHaveFreeSpin()) {
        data->setIsHaveFreeSpin(false);
    } else {
        const int coins = data->getUserCoinCounts();
        // Nothing has changed yet when this returns: 1999 coins bring the tip, while 2000 pay for
        // the spin and leave 0.
        if (coins < kSpinPrice) {
            showNotEnoughCoinsTip();
            return;
        }
        data->setUserCoinCounts(coins - kSpinPrice);
        // The labels show the payment now and the prize when the light stops on it.
        vf::NotificationCenter::instance().post("update_gold");
    }

    // The first spin skips the random draw, but it has still used up a free spin or the price
    // above.
    if (data->getIsFirstSpin()) {
        stopItem_ = SlotDraw::firstSpinItem(data->getFighterGradeByIndex(3));
    } else {
        const int r = int(vf::randomInt() % SlotDraw::kDrawRange);
        stopItem_ = SlotDraw::itemForDraw(
            r, [data](int fighter) { return data->getFighterGradeByIndex(fighter); });
    }
    // The prize is decided at the press: it is saved with the payment, in one flush, and the
    // spin only shows it. A quit or a crash during the spin loses nothing.
    if (data->getIsFirstSpin()) data->setIsFirstSpin(false);
    // Comes after the update_gold post, because the coin label reads the saved coins when
    // notified: granting earlier would show a coin prize before the light stops. grant does not
    // flush, so archiveUserData has to follow.
    SlotDraw::grant(stopItem_);
    data->archiveUserData();
    // Three turns bring the light back to item 0 and the remainder carries it to the prize: item 5
    // takes 53 steps, and 53 % 16 is 5.
    stepTotal_ = stopItem_ + kTurnSteps;
    stepInterval_ = kFirstInterval;
    step_ = 0;
    spinning_ = true;

    setItemSelected(0);
    startRockerAnim();
    startBoardAnim();
    // Hides the light and the hint left over from the previous spin.
    stopLightAnim();
    scheduleTimer<&SlotLayer::spinStep>(stepInterval_);
    playEffect("Audio/start_spin.wav");
}

// The delay changes along the way, so the timer is dropped and set again on each step. With item 0
// as the prize, 48 steps in all, steps 1 to 10 shorten the delay, 11 to 41 keep it at 0.05 s, and
// it grows from step 42 on.
void SlotLayer::spinStep(float) {
    unscheduleTimer<&SlotLayer::spinStep>();
    ++step_;
    if (step_ <= kSpeedUpSteps) {
        stepInterval_ = float(double(stepInterval_) - kSpeedUp);
        if (step_ == 1) playEffect("Audio/slot.wav");
    } else if (step_ >= stepTotal_ - kSlowDownSteps) {
        // The last six waits grow from 0.10 s to 0.35 s. The final step lengthens the delay too,
        // but no timer follows it.
        stepInterval_ = float(double(stepInterval_) + kSlowDown);
    }
    setItemSelected(step_ % SlotDraw::kItemCount);
    if (step_ < stepTotal_)
        scheduleTimer<&SlotLayer::spinStep>(stepInterval_);
    else
        spinFinish();
}

// Reached from the last spinStep. When closing cuts a spin short, onClose does the announcing
// itself and skips the rest.
void SlotLayer::spinFinish() {
    spinning_ = false;
    startLightAnim();
    restoreRockerBtn();
    stopBoardAnim();
    updateRockerWords();
    announcePrize();
    playEffect("Audio/finish.wav");
}

// The posts carry no values; this layer's own coin label reads the saved coins again on the first.
void SlotLayer::announcePrize() {
    vf::NotificationCenter::instance().post("update_gold");
    vf::NotificationCenter::instance().post("props_purchase_success");
}

// Goes over the whole ring instead of remembering the previous item, so no other item stays lit.
void SlotLayer::setItemSelected(int index) {
    for (int k = 0; k < SlotDraw::kItemCount; ++k)
        if (itemButtons_[k]) itemButtons_[k]->setLit(k == index);
    showCurItem(index);
}

void SlotLayer::showCurItem(int index) {
    if (!board_) return;
    // Made once, on the first spin. Its order of 1 puts it above the light and the hint, which are
    // added at 0.
    if (!largeItem_) {
        if (!(largeItem_ = vf::Sprite::createWithSpriteFrameName("item_0_b.png"))) return;
        largeItem_->setPosition(float(boardWidth_ / 2), float(boardHeight_ / 2 - 20));
        board_->addChild(largeItem_, 1);
    }
    // A missing picture leaves the previous one showing.
    const std::string frame = "item_" + std::to_string(index) + "_b.png";
    if (vf::SpriteFrameCache::instance().hasSpriteFrame(frame)) largeItem_->setSpriteFrame(frame);
}

void SlotLayer::startBoardAnim() {
    if (!board_) return;
    // Clears a loop that is still running, so two never change the frame at the same time.
    board_->stopAllActions();
    board_->runAction(vf::RepeatForever::create(vf::Animate::create(
        vf::Animation::createWithFrameNames({"slot_board_0.png", "slot_board_1.png"}, 0.1f))));
}

void SlotLayer::stopBoardAnim() {
    if (board_) board_->stopAllActions();
}

void SlotLayer::startRockerAnim() {
    if (rockerPicture_) {
        rockerPicture_->stopAllActions();
        // One pass of five frames at 0.08 s takes 0.4 s, far less than a spin. The picture then
        // stays visible until restoreRockerBtn.
        rockerPicture_->runAction(vf::Animate::create(vf::Animation::createWithFrameNames(
            {"rocker_0.png", "rocker_1.png", "rocker_2.png", "rocker_3.png", "rocker_0.png"},
            0.08f)));
        // restoreRockerBtn hid it at the end of the spin before.
        rockerPicture_->setVisible(true);
    }
    // No new spin until this one ends.
    if (rockerButton_) rockerButton_->setVisible(false);
}

void SlotLayer::restoreRockerBtn() {
    if (rockerPicture_) {
        rockerPicture_->stopAllActions();
        rockerPicture_->setVisible(false);
    }
    if (rockerButton_) rockerButton_->setVisible(true);
}

void SlotLayer::startLightAnim() {
    if (!board_) return;
    const float cx = float(boardWidth_ / 2);
    const float cy = float(boardHeight_ / 2);
    // Made when the first spin ends, then only shown and hidden; the same goes for the light
    // below.
    if (!prizeHint_ && (prizeHint_ = vf::Sprite::createWithSpriteFrameName("slot_hint_get.png"))) {
        prizeHint_->setPosition(cx, cy + 110);
        board_->addChild(prizeHint_, 0);
    }
    if (!light_ && (light_ = vf::Sprite::createWithSpriteFrameName("slot_light.png"))) {
        light_->setPosition(cx, cy);
        board_->addChild(light_, 0);
    }
    if (prizeHint_) prizeHint_->setVisible(true);
    if (light_) {
        light_->setVisible(true);
        light_->stopAllActions();
        // A quarter turn each half second, so a full turn takes 2 s, until stopLightAnim.
        light_->runAction(vf::RepeatForever::create(vf::RotateBy::create(0.5f, 90)));
    }
}

void SlotLayer::stopLightAnim() {
    if (prizeHint_) prizeHint_->setVisible(false);
    if (light_) {
        light_->stopAllActions();
        light_->setVisible(false);
    }
}

void SlotLayer::showNotEnoughCoinsTip() {
    auto tip = vf::Sprite::createWithSpriteFrameName("tip_buy_coin.png");
    if (!tip) return;
    tip->setPosition(screen::D().width / 2, screen::O().y);
    addChild(tip, 9999);
    // A counted reference in the lambda would make the tip own itself through its action and never
    // be freed, so a bare pointer is captured.
    vf::Node* node = tip.get();
    // It rises for 1 s, holds for 2 s and fades for 0.5 s, so the tip is removed after 3.5 s.
    // Another press without enough coins adds a tip of its own.
    tip->runAction(vf::Sequence::create(
        {vf::MoveTo::create(1.0f, {screen::D().width / 2, screen::D().height / 2}),
         vf::DelayTime::create(2.0f), vf::FadeOut::create(0.5f),
         vf::CallFunc::create([this, node] { tipAnimCallback(node); })}));
}

void SlotLayer::tipAnimCallback(vf::Node* node) {
    if (!node) return;
    // The call comes from the tip's own action. Without this reference, the removal could destroy
    // the tip while that action is still running.
    vf::Ref<vf::Node> keep = vf::share(node);
    node->removeFromParent(true);
}

void SlotLayer::onClose() {
    // The prize was saved at the press; closing early only shows it at once.
    if (spinning_) {
        // Stops the pending step, so that spinFinish cannot announce the same prize a second time.
        unscheduleTimer<&SlotLayer::spinStep>();
        spinning_ = false;
        announcePrize();
    }
    vf::NotificationCenter::instance().post("update_slot_red_dot");
    // Gives the keyboard back to the screen that opened the machine; with no opener set there is
    // nothing to restore.
    if (opener_) opener_->enableKeyboardEvent(true);
    // The parent may hold the last reference. The screen rules call onClose directly, without the
    // reference OnBtnsCallBack takes, so it needs its own.
    vf::Ref<SlotLayer> keep = vf::share(this);
    removeFromParent(true);
}

void SlotLayer::updateGoldNotificationCallBack(vf::RefCounted*) {
    if (coinLabel_)
        coinLabel_->setString(std::to_string(UserDataManager::getInstance()->getUserCoinCounts()));
}

// Also null for an index outside the ring. The check uses the vector's real length, so a call
// before init gives null as well.
SlotItemButton* SlotLayer::getItemButton(int index) const {
    return index >= 0 && index < int(itemButtons_.size()) ? itemButtons_[index].get() : nullptr;
}
