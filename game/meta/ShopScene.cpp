/*
 * Sells props for saved coins, one for each tap on a buy button. A purchase is written to the
 * saved data at once in buyPropByTag; an icon then flies to the stock display, and its landing in
 * buySuccessAnimCallBack lets countUp raise the number on screen. The shown stock therefore trails
 * the saved one while icons are in the air, and iconsInFlight_ tells onClose whether some never
 * landed. Tags, the price table and the per-row arrays are tied together by rowOf.
 */
#include "game/meta/ShopScene.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/OverlayInput.h"

#include "engine/actions/Actions.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "game/ui/PanelOpener.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/DeviceHelper.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"

#include <cmath>
#include <string>

namespace {

// The entry's index is its row: it also picks the buy_prop_ picture and, added to kTagCapture, the
// button's tag. Reordering the table means reordering those too.
struct PropOnSale {
    int price;
    const char* stockIcon;
    // The stock icon's distance from the right edge, before scaling.
    float iconOffset;
    // Held by reference, so the key must outlive the table.
    const SavedKey& stock;
};

// By row: capture, bomb, invincibility.
const PropOnSale kProps[] = {
    {200, "btn_prop_capture.png", 280, saved::kCaptureCount},
    {500, "btn_prop_bomb.png", 160, saved::kBombCount},
    {1200, "btn_prop_invincible.png", 40, saved::kInvincibleCount},
};

constexpr float kListWidth = 562;
constexpr float kListHeight = 800;
// Unscaled, like the list's size. Three rows hang from 800, 550 and 300, leaving 50 free at the
// bottom.
constexpr float kRowHeight = 250;


// Reads the saved value anew on each call, unlike shownStocks_. The row must be a valid index.
int savedStock(int row) {
    return saved::read(kProps[row].stock);
}

} // namespace

ShopScene::ShopScene() : CommonLayer(kScreenId) {
    // Always the second backdrop, with its overlay.
    backgroundIndex_ = 1;
}

vf::Ref<ShopScene> ShopScene::create() {
    auto layer = vf::make<ShopScene>();
    return layer->init() ? layer : nullptr;
}

// Relies on the prop tags being consecutive from kTagCapture to kTagInvincible in table order.
// Callers take -1 to mean that the tag is no prop.
int ShopScene::rowOf(int tag) {
    return tag >= kTagCapture && tag <= kTagInvincible ? tag - kTagCapture : -1;
}

int ShopScene::priceOf(int tag) {
    const int row = rowOf(tag);
    return row < 0 ? 0 : kProps[row].price;
}

// The atlases come before the pictures that need them, and the shade and board before the parts
// drawn over them.
bool ShopScene::init() {
    if (!CommonLayer::init()) return false;
    loadAtlases();

    if (auto shade = vf::LayerColor::create({0, 0, 0, 100})) addChild(shade);

    // Without the board picture this empty rectangle at the centre still gives the back button a
    // place.
    vf::Rect board(screen::D().width / 2, screen::D().height / 2, 0, 0);
    if (auto background = vf::Sprite::createWithSpriteFrameName("sel_bg.png")) {
        background->setPosition(screen::D().width / 2, screen::D().height / 2);
        background->setScale(screen::s(), screen::t());
        addChild(background);
        // Taken after scaling, so its lower edge is the one seen on screen.
        board = background->getBoundingBox();
    }

    addCoinPanel();
    addRows();
    addStockIcons();
    addBackButton(board);
    listenForInput();
    return true;
}

void ShopScene::loadAtlases() {
    vf::loadAtlasesFor(kScreenId);
}

// Without a panel coinLabel_ stays null, and the coin update skips it.
void ShopScene::addCoinPanel() {
    CoinPanel coins = makeCoinPanel();
    if (!coins.panel) return;
    addChild(coins.panel);
    coinLabel_ = coins.label;
}

void ShopScene::addRows() {
    auto list = vf::Layer::create();
    list->setContentSize({kListWidth, kListHeight});
    for (int row = 0; row < kPropCount; ++row) {
        auto picture =
            vf::Sprite::createWithSpriteFrameName("buy_prop_" + std::to_string(row) + ".png");
        // A missing picture leaves a gap, as the other rows keep their places; this row's buy
        // button stays null.
        if (!picture) continue;
        picture->setAnchorPoint({0, 1});
        picture->setPosition(0, kListHeight - kRowHeight * float(row));
        list->addChild(picture);

        auto buy = vf::Button::create("btn_buy_prop.png");
        if (!buy) continue;
        buy->setPosition(425, 20);
        buy->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
        // The inverse of rowOf, which turns the tag back into the row on a tap.
        picture->addChild(buy, 0, row + kTagCapture);
        buyButtons_[row] = buy;
        if (auto price = screen::smallNumber(kProps[row].price)) {
            price->setPosition(117, 21);
            buy->addChild(price);
        }
        // A prop with none in stock gets a pulsing buy button until its first purchase lands
        // (countUp).
        if (savedStock(row) < 1) {
            hintButtons_[row] = buy;
            buy->runAction(getHintAction());
        }
    }

    // With t = 1 the view is 758 high and the offset below is 758 - 800 = -42, which lines up the
    // top edges of list and view.
    const float viewHeight = 758 * screen::t();
    scrollView_ = vf::ScrollView::create({kListWidth, viewHeight}, list);
    scrollView_->setContentSize({kListWidth, kListHeight});
    scrollView_->setDirection(vf::ScrollView::Direction::Vertical);
    // The top of the list.
    scrollView_->setContentOffset({0, viewHeight - kListHeight}, false);
    // The lower-left corner is at (D.width/2 - 281, D.height/2 - 368t) before scaling, and the
    // view scales about its centre, so that the rows stay on the board on narrow screens.
    scrollView_->setAnchorPoint({0.5f, 0.5f});
    // Half the view is 379t, so its centre lies 379t - 368t = 11t above the middle of the screen.
    scrollView_->setPosition(screen::D().width / 2,
                             screen::D().height / 2 - 368 * screen::t() + viewHeight / 2);
    scrollView_->setScale(screen::s());
    addChild(scrollView_);
}

void ShopScene::addStockIcons() {
    for (int row = 0; row < kPropCount; ++row) {
        // Set before the icon is tried, so the count is right even for a row without a picture.
        shownStocks_[row] = savedStock(row);
        auto icon = vf::Sprite::createWithSpriteFrameName(kProps[row].stockIcon);
        if (!icon) continue;
        icon->setAnchorPoint({1, 1});
        icon->setScale(screen::s());
        icon->setPosition(screen::right() - kProps[row].iconOffset * screen::s(),
                          screen::top() - 10 * screen::t());
        addChild(icon);
        stockIcons_[row] = icon;
        if ((stockLabels_[row] = screen::smallNumber(shownStocks_[row]))) {
            stockLabels_[row]->setPosition(60, 0);
            icon->addChild(stockLabels_[row]);
        }
    }
}

// Without its picture there is no button, and the focus getter in listenForInput gives null.
void ShopScene::addBackButton(const vf::Rect& board) {
    if (!(backButton_ = vf::Button::create("btn_back.png"))) return;
    backButton_->setScale(screen::s());
    backButton_->setPosition(screen::D().width / 2, board.getMinY() - 15 * screen::t());
    backButton_->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    addChild(backButton_, 0, kTagBack);
}

void ShopScene::listenForInput() {
    // Nothing under the shop gets a touch.
    touchListener_ = takeEveryTouch(this);
    setScreenRules(panelRules([this] { onClose(); }, [this] { return backButton_.get(); }));
}

void ShopScene::OnBtnsCallBack(vf::Button* sender) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    // The button's position is relative to its row, inside a scrolled and scaled list. World
    // coordinates let buyPropByTag convert it to the shop's own space.
    const vf::Vec2 world = sender->getParent()->convertToWorldSpace(sender->getPosition());
    if (sender->getTag() == kTagBack)
        onClose();
    else
        buyPropByTag(sender->getTag(), world);
}

// Saves the purchase before any animation, so closing the shop mid-flight loses nothing. The
// position is in world coordinates and sets where the icon starts.
void ShopScene::buyPropByTag(int tag, vf::Vec2 position) {
    const int row = rowOf(tag);
    if (row < 0) return;
    const PropOnSale& prop = kProps[row];
    UserDataManager* data = UserDataManager::getInstance();
    const int coins = data->getUserCoinCounts();
    // Exactly enough coins will do: 500 coins buy the bomb and leave 0, while 499 bring up the
    // tip.
    if (coins < prop.price) {
        showNotEnoughCoinsTip();
        return;
    }
    // Paid and credited together, in one flush.
    data->setUserCoinCounts(coins - prop.price);
    // Adds to the saved stock, not the shown one: two quick taps on a stock of 2 save 3 and then 4
    // while the screen still shows 2.
    saved::write(prop.stock, SavedValueGuard::addSaturating(prop.stock, savedStock(row), 1));
    data->archiveUserData();
    // Posted after the write, so a listener that reads the balance gets the reduced one.
    vf::NotificationCenter::instance().post("update_gold");

    // The icon flies to the middle of the stock icon's unscaled size below its corner.
    vf::Sprite* target = stockIcons_[row].get();
    auto icon = target ? vf::Sprite::createWithSpriteFrame(target->getSpriteFrame()) : nullptr;
    if (!icon) {
        // Nothing to fly: the count goes up at once.
        AudioManager::getInstance()->playEffect("Audio/get_tool.mp3", 1.0f);
        countUp(row);
        return;
    }
    const vf::Size size = target->getContentSize();
    const vf::Vec2 end(target->getPositionX() - size.width / 2,
                       target->getPositionY() - size.height / 2);
    const vf::Vec2 start = convertToNodeSpace(position);
    icon->setPosition(start);
    icon->setScale(screen::s());
    // Drawn above the shop's other parts, and tagged so that the landing knows its row.
    addChild(icon, 1, tag);
    ++iconsInFlight_;

    // The speed is fixed at 1000 units a second: a path of 600 takes 0.6 seconds and turns the
    // icon by 300 degrees.
    const float d = std::hypot(end.x - start.x, end.y - start.y) / 1000;
    // A plain pointer is enough because the icon runs the action itself; a Ref in the callback
    // would make the icon hold itself.
    vf::Node* flying = icon.get();
    icon->runAction(vf::Sequence::create(
        {vf::Spawn::create({vf::MoveTo::create(d, end), vf::RotateBy::create(d, 500 * d)}),
         vf::CallFunc::create([this, flying] { buySuccessAnimCallBack(flying); })}));
}

// Called by the flying icon's own action. The row is read before the removal, and the extra
// reference keeps the node alive until this returns.
void ShopScene::buySuccessAnimCallBack(vf::Node* node) {
    AudioManager::getInstance()->playEffect("Audio/get_tool.mp3", 1.0f);
    if (!node) return;
    const int row = rowOf(node->getTag());
    vf::Ref<vf::Node> keep = vf::share(node);
    node->removeFromParent(true);
    if (iconsInFlight_ > 0) --iconsInFlight_;
    if (row >= 0) countUp(row);
}

// Steps the shown number by one for each landing instead of reading the saved stock, which may
// already include icons still flying. It saturates by the same key, so both numbers stop at the
// same limit.
void ShopScene::countUp(int row) {
    shownStocks_[row] = SavedValueGuard::addSaturating(kProps[row].stock, shownStocks_[row], 1);
    if (stockLabels_[row]) stockLabels_[row]->setString(std::to_string(shownStocks_[row]));
    if (hintButtons_[row]) {
        // The button keeps the scale it has now.
        hintButtons_[row]->stopAllActions();
        // Later landings find null here and leave the button alone.
        hintButtons_[row].reset();
    }
    vf::NotificationCenter::instance().post("props_purchase_success");
}

// One pulse lasts 0.6 seconds. The scales are absolute, which suits the buy buttons because they
// are left at scale 1. Each call makes a new action.
vf::Ref<vf::Action> ShopScene::getHintAction() {
    return vf::RepeatForever::create(
        vf::Sequence::create({vf::ScaleTo::create(0.3f, 1.05f), vf::ScaleTo::create(0.3f, 0.9f)}));
}

// The tip rises from the bottom to the centre, waits and fades, so the ad request follows after 1
// + 2 + 0.5 = 3.5 seconds; without the picture it is made at once.
void ShopScene::showNotEnoughCoinsTip() {
    auto tip = vf::Sprite::createWithSpriteFrameName("tip_buy_coin.png");
    if (!tip) {
        DeviceHelper::ShowFullScreenAd(false);
        return;
    }
    tip->setPosition(screen::D().width / 2, screen::O().y);
    addChild(tip, 9999);
    vf::Node* node = tip.get();
    tip->runAction(vf::Sequence::create(
        {vf::MoveTo::create(1.0f, {screen::D().width / 2, screen::D().height / 2}),
         vf::DelayTime::create(2.0f), vf::FadeOut::create(0.5f),
         vf::CallFunc::create([this, node] { tipAnimCallback(node); })}));
}

// Removes the tip from within the tip's own action, hence the extra reference.
void ShopScene::tipAnimCallback(vf::Node* node) {
    if (node) {
        vf::Ref<vf::Node> keep = vf::share(node);
        node->removeFromParent(true);
    }
    DeviceHelper::ShowFullScreenAd(false);
}

void ShopScene::onClose() {
    // Every purchase is already in the saved stocks; icons still in the air go with the shop.
    // Their landings would have told the screens below to re-check their red dots, so closing
    // tells them instead.
    const bool unlanded = iconsInFlight_ > 0;
    iconsInFlight_ = 0;
    if (opener_) opener_->enableKeyboardEvent(true);
    // Removal may drop the last other reference, and the call may come from one of the shop's own
    // buttons.
    vf::Ref<ShopScene> keep = vf::share(this);
    removeFromParent(true);
    if (unlanded) vf::NotificationCenter::instance().post("props_purchase_success");
}

// Reads the balance anew; the notification's argument is not used.
void ShopScene::updateGoldNotificationCallBack(vf::RefCounted*) {
    if (coinLabel_)
        coinLabel_->setString(std::to_string(UserDataManager::getInstance()->getUserCoinCounts()));
}

// Null for a tag that is no prop, and for a row whose button could not be built.
vf::Button* ShopScene::getBuyButton(int tag) const {
    const int row = rowOf(tag);
    return row < 0 ? nullptr : buyButtons_[row].get();
}

vf::Sprite* ShopScene::getStockIcon(int tag) const {
    const int row = rowOf(tag);
    return row < 0 ? nullptr : stockIcons_[row].get();
}

vf::NumberLabel* ShopScene::getStockLabel(int tag) const {
    const int row = rowOf(tag);
    return row < 0 ? nullptr : stockLabels_[row].get();
}

// Also null when the prop was in stock as the shop opened, or once a purchase of it has landed.
vf::Button* ShopScene::getHintButton(int tag) const {
    const int row = rowOf(tag);
    return row < 0 ? nullptr : hintButtons_[row].get();
}

// The number on screen, which can be lower than the saved stock while icons fly.
int ShopScene::getShownStock(int tag) const {
    const int row = rowOf(tag);
    return row < 0 ? 0 : shownStocks_[row];
}
