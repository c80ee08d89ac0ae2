/*
 * Shows the fighters as a scrolling list in which each can be bought, upgraded or taken into a
 * round. The table asks for cells and fillCell builds them from the saved grade; the buttons carry
 * their cell index as tag, which the handlers read back. A purchase changes the saved values,
 * archives them, posts update_gold and reloads the table, so the cells are redrawn from what was
 * saved. Filling cell 0 also records the button areas that the two guide layers point at. The
 * hangar runs as a scene of its own or as an overlay, and onClose tells the two apart.
 */
#include "game/ui/CoinPanel.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"
#include "game/meta/FighterScene.h"

#include "engine/actions/Actions.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "game/ui/SceneFactory.h"
#include "game/data/AudioManager.h"
#include "game/data/DeviceHelper.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/meta/FighterPrices.h"
#include "game/meta/GuideFightLayer.h"
#include "game/meta/GuideUpgradeLayer.h"
#include "game/ui/Formatted.h"

#include <string>

// Shared by all hangars of the process. It is cleared when the opening scroll starts, so an entry
// that shows the upgrade guide instead leaves the scroll for a later one.
bool FighterScene::s_isFirstEntry = true;

namespace {

// A session after another in the same process starts as a fresh process would.
const vf::ResetRegistration kReset{"hangar first entry", vf::ResetStep::Game,
                                   [] { FighterScene::s_isFirstEntry = true; }};

// The screen's measures read in one go. On the board s scales the width and t the height, so
// vertical distances tied to the board are multiplied by t.
struct Layout {
    vf::Size d;
    vf::Vec2 o;
    vf::Size v;
    float s, t;
};

Layout layout() {
    Layout l;
    l.d = screen::D();
    l.o = screen::O();
    l.v = screen::V();
    l.s = screen::s();
    l.t = screen::t();
    return l;
}


// Takes the cell index, counted from 0, while the fighter and bullet pictures take the fighter
// number, counted from 1: cell 2 uses description_fighter_2.png and fighter3.png.
std::string descriptionFrame(long index) {
    return formatted("description_fighter_%ld.png", index);
}

std::string fighterFrame(long fighter) {
    return formatted("fighter%ld.png", fighter);
}

std::string gradeFrame(int grade) {
    return formatted("lv%d.png", grade);
}

std::string bulletFrame(long fighter, int grade) {
    return formatted("bullet-%ld-%d.png", fighter, grade);
}

// A picture of the cell, or nothing when the frame is missing (logged by the cache).
vf::Sprite* addPicture(vf::Node* parent, const std::string& frame, vf::Vec2 position,
                       vf::Vec2 anchor = {0.5f, 0.5f}) {
    auto sprite = vf::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    // The parent now holds the sprite, so the plain pointer is good for as long as the sprite
    // stays its child.
    return sprite.get();
}

// The position is that of the picture's upper-left corner, since fillCell anchors it at (0, 1).
struct FighterPlacement {
    vf::Vec2 fighter;
    float scale;
};

// Fighter pictures differ in shape, so each cell places its own; the grade sits at (245, 310).
constexpr FighterPlacement kFighterPlacement[FighterScene::kFighterCount] = {
    {{120, 310}, 0.9f}, {{120, 295}, 0.9f}, {{127, 319}, 0.9f},  {{120, 310}, 0.9f},
    {{126, 310}, 0.9f}, {{129, 325}, 0.9f}, {{150, 320}, 0.85f},
};

} // namespace

FighterScene::FighterScene() : CommonLayer(kScreenId) {
    // The hangar always shows backdrop 1 with its overlay.
    backgroundIndex_ = 1;
    AudioManager::getInstance()->playBackgroundMusic("Audio/fighter.mp3", 1.0f);
}

FighterScene::~FighterScene() {
    // Done on destruction, so the music comes back and the notice goes out whether the hangar was
    // removed as an overlay or replaced as a scene.
    AudioManager::getInstance()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
    vf::NotificationCenter::instance().post("update_fighter_reddot");
}

vf::Ref<vf::Scene> FighterScene::createScene() {
    auto scene = vf::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

vf::Ref<FighterScene> FighterScene::create() {
    auto layer = vf::make<FighterScene>();
    return layer->init() ? layer : nullptr;
}

bool FighterScene::init() {
    if (!CommonLayer::init()) return false;

    // Has to come before the pictures below, which are looked up by frame name in the loaded
    // atlases.
    vf::loadAtlasesFor(kScreenId);

    const Layout l = layout();
    addChild(vf::LayerColor::create({0, 0, 0, 100}));
    if (auto board = vf::Sprite::createWithSpriteFrameName("sel_bg.png")) {
        board->setPosition(l.d.width / 2, l.d.height / 2);
        board->setScale(l.s, l.t);
        addChild(board);
    }
    // The board must already be a child here: addBackButton searches the children for it to find
    // its lower edge.
    addCoinPanel();
    addTableView();
    addBackButton();

    // Every touch that reaches the hangar ends here, so nothing under an overlay hangar reacts.
    touchListener_ = takeEveryTouch(this);
    // Back closes; the focus starts on the back button, never on one that spends.
    setScreenRules(panelRules([this] { onClose(); }, [this] { return backButton_.get(); }));
    return true;
}

void FighterScene::addCoinPanel() {
    CoinPanel coins = makeCoinPanel();
    if (!coins.panel) return;
    addChild(coins.panel);
    coinLabel_ = coins.label;
}

void FighterScene::addTableView() {
    const Layout l = layout();
    const vf::Size view{648, 758 * l.t};
    tableView_ = vf::TableView::create(this, view);
    if (!tableView_) return;
    tableView_->setDirection(vf::ScrollView::Direction::Vertical);
    tableView_->setVerticalFillOrder(vf::TableView::FillOrder::TopDown);
    // The view's lower-left corner is at (D.width/2 - 327, D.height/2 - 378t) before scaling,
    // and it scales about its centre so that it stays centred on narrow and wide screens.
    tableView_->setAnchorPoint({0.5f, 0.5f});
    // With the centre as anchor, half the view is added to the corner: -327 + 324 puts the centre
    // 3 units left of the middle, and -378t + 379t puts it t above.
    tableView_->setPosition(l.d.width / 2 - 327 + view.width / 2,
                            l.d.height / 2 - 378 * l.t + view.height / 2);
    tableView_->setScale(l.s);
    addChild(tableView_, 2);
    // Loading comes last because filling cell 0 may call guideRectOf, which needs tableView_ set
    // and already placed and scaled.
    tableView_->reloadData();
}

void FighterScene::addBackButton() {
    const Layout l = layout();
    backButton_ = vf::Button::create("btn_back.png");
    if (!backButton_) return;
    // Used when the board picture is missing: the button then sits just below the middle of the
    // screen and the hangar can still be left.
    float boardBottom = l.d.height / 2;
    for (const auto& child : getChildren())
        if (auto* sprite = dynamic_cast<vf::Sprite*>(child.get());
            sprite && sprite->getFrameName() == "sel_bg.png")
            boardBottom = sprite->getBoundingBox().getMinY();
    backButton_->setScale(l.s);
    backButton_->setPosition(l.d.width / 2, boardBottom - 15 * l.t);
    backButton_->setOnClick([this](vf::Button* sender) { OnBackBtn(sender); });
    addChild(backButton_, 3);
}

void FighterScene::onEnterTransitionDidFinish() {
    CommonLayer::onEnterTransitionDidFinish();
    UserDataManager* data = UserDataManager::getInstance();
    // The button is set only if cell 0 was filled at grade 3, so the guide is not opened without
    // an area to point at.
    if (data->getIsFirstToFighterScene() && data->getFighterGradeByIndex(1) == 3 &&
        upgradeGuideButton_) {
        auto guide = GuideUpgradeLayer::create();
        guide->initWithTarget(this, upgradeGuideRect_);
        addChild(guide, 4);
        return;
    }
    if (s_isFirstEntry && tableView_) {
        // From the end of the list back up to fighter 1.
        tableView_->setContentOffset({0, 0});
        // Offset 0 shows the end of the list, and the top is a negative offset: a view 758 high
        // over 2000 of content gives -1242.
        const float top = tableView_->getViewSize().height - tableView_->getContentSize().height;
        tableView_->setContentOffsetInDuration({0, top}, 1.0f);
        s_isFirstEntry = false;
    }
}

size_t FighterScene::numberOfCellsInTableView(vf::TableView*) {
    return kFighterCount;
}

vf::Size FighterScene::tableCellSizeForIndex(vf::TableView*, size_t) {
    return kCellSize;
}

vf::Ref<vf::TableViewCell> FighterScene::tableCellAtIndex(vf::TableView* table, size_t idx) {
    vf::Ref<vf::TableViewCell> cell = table->dequeueCell();
    // A reused cell still holds the pictures and buttons of another fighter, whose tags would make
    // a press act on the wrong one, so it is emptied first.
    if (cell)
        cell->removeAllChildren(true);
    else
        cell = vf::TableViewCell::create();
    fillCell(cell.get(), int(idx));
    return cell;
}

void FighterScene::fillCell(vf::TableViewCell* cell, int index) {
    const int fighter = index + 1;
    // A damaged saved grade must not pick a picture or a cost outside the tables.
    const int grade = SavedValueGuard::fighterGrade(fighter);

    addPicture(cell, grade > 0 ? "fighter_board_h.png" : "fighter_board.png", {0, 0}, {0, 0});
    addPicture(cell, descriptionFrame(index), {280, 317}, {0, 1});
    // Grade 0 means not owned. Only the other branch divides by the grade and looks up an upgrade
    // cost, so both can count on at least 1.
    if (grade < 1)
        addLockedParts(cell, index);
    else
        addOwnedParts(cell, index, grade);

    const FighterPlacement& place = kFighterPlacement[index];
    if (auto* picture = addPicture(cell, fighterFrame(fighter), place.fighter, {0, 1}))
        picture->setScale(place.scale);
    addPicture(cell, gradeFrame(grade), {245, 310}, {0, 1});
}

void FighterScene::addLockedParts(vf::TableViewCell* cell, int index) {
    const float s = layout().s;
    addPicture(cell, "tip_locked.png", {135, 115});
    auto buy = vf::Button::create("btn_buy_by_coin.png");
    if (!buy) return;
    buy->setScale(s);
    buy->setPosition(445, 147);
    buy->setOnClick([this](vf::Button* sender) { OnBuyByCoinBtn(sender); });
    // The index goes in as the tag; OnBuyByCoinBtn has no other way to know which fighter was
    // pressed.
    cell->addChild(buy, 0, index);
    if (auto price = screen::smallNumber(getFighterPrice(index))) {
        price->setPosition(75, 24);
        buy->addChild(price);
    }
}

void FighterScene::addOwnedParts(vf::TableViewCell* cell, int index, int grade) {
    const float s = layout().s;
    // The plate turns faster with the grade: 120 degrees take 6 seconds at grade 1 and 0.6 at
    // grade 10.
    if (auto* board = addPicture(cell, "grade_board.png", {101, 101}))
        board->runAction(vf::RepeatForever::create(vf::RotateBy::create(6.0f / grade, 120)));
    // Higher grades are drawn smaller, from 0.97 at grade 1 down to 0.7 at grade 10.
    if (auto* bullet = addPicture(cell, bulletFrame(index + 1, grade), {101, 101}))
        bullet->setScale(1 - 0.03f * grade);

    auto fight = vf::Button::create("btn_fight.png");
    if (fight) {
        fight->setScale(s);
        fight->setPosition(544, 67);
        fight->setOnClick([this](vf::Button* sender) { OnFightBtn(sender); });
        cell->addChild(fight, 0, index);
    }

    // The cost table ends at grade 9, the step up to 10, so a fighter at 10 gets a picture in
    // place of the upgrade button.
    if (grade >= 10) {
        addPicture(cell, "max_level.png", {445, 147});
        return;
    }
    auto upgrade = vf::Button::create("btn_upgrade.png");
    if (!upgrade) return;
    upgrade->setScale(s);
    upgrade->setPosition(445, 147);
    upgrade->setOnClick([this](vf::Button* sender) { OnUpgradeBtn(sender); });
    cell->addChild(upgrade, 0, index);
    const int cost = getUpgradeNeedCoin(index, grade);
    if (auto label = screen::smallNumber(cost)) {
        label->setPosition(77, 24);
        upgrade->addChild(label);
    }
    if (index != 0) return;
    // Fighter 1 at grade 3 (cost 500) and at grade 4 (cost 1000): the two steps of the guide.
    if (cost == g_upgradeNeedCoin[2]) {
        upgradeGuideButton_ = upgrade;
        upgradeGuideRect_ = guideRectOf(upgrade.get());
    } else if (cost == g_upgradeNeedCoin[3] && fight) {
        fightGuideButton_ = fight;
        fightGuideRect_ = guideRectOf(fight.get());
    }
}

vf::Rect FighterScene::guideRectOf(const vf::Button* button) const {
    // Where the button is while cell 0 sits at the top of the view, whatever the scroll.
    const vf::Rect b = button->getBoundingBox();
    // The button's box is in cell coordinates; adding the view height less one cell height moves
    // it to where the topmost cell lies in the view.
    const float lift = tableView_->getViewSize().height - kCellSize.height;
    // Both corners are converted, not one corner and a size, so the table's scale reaches the
    // width and height too.
    const vf::Vec2 low = tableView_->convertToWorldSpace({b.getMinX(), b.getMinY() + lift});
    const vf::Vec2 high = tableView_->convertToWorldSpace({b.getMaxX(), b.getMaxY() + lift});
    return {low, vf::Size(high.x - low.x, high.y - low.y)};
}

void FighterScene::OnFightBtn(vf::Button* sender) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    UserDataManager* data = UserDataManager::getInstance();
    // Tags count from 0 and saved fighters from 1, so cell 0 stores fighter 1. The choice is
    // archived before the loading scene takes over.
    data->setInUseFighterIndex(sender->getTag() + 1);
    data->archiveUserData();
    vf::Stage::instance().replaceScene(createLoadingScene());
}

void FighterScene::OnUpgradeBtn(vf::Button* sender) {
    const int index = sender->getTag();
    const int grade = SavedValueGuard::fighterGrade(index + 1);
    // The upgrade button exists only for owned fighters below the top grade.
    if (grade < 1 || grade >= 10) return;
    // The price is worked out again from the saved grade, not taken from the label: fighter 2 at
    // grade 3 pays entry 1 * 9 + 3 - 1 = 11.
    const int cost = getUpgradeNeedCoin(index, grade);
    UserDataManager* data = UserDataManager::getInstance();
    const int coins = data->getUserCoinCounts();
    // Having exactly the cost is enough and leaves a balance of 0; the balance cannot go below
    // that here.
    if (coins < cost) {
        showNotEnoughCoinsTip();
        return;
    }
    // Coins and grade are both set before the one archive call, so the payment and what it bought
    // are saved together.
    data->setUserCoinCounts(coins - cost);
    data->setFighterGradeByIndex(index + 1, grade + 1);
    data->archiveUserData();
    vf::NotificationCenter::instance().post("update_gold");
    // The reload may drop the cell that holds sender, so the tag was read at the start and sender
    // is not used after this.
    reloadKeepingOffset();
    AudioManager::getInstance()->playEffect("Audio/new_record.mp3", 1.0f);
}

void FighterScene::OnBuyByCoinBtn(vf::Button* sender) {
    const int index = sender->getTag();
    const int price = getFighterPrice(index);
    UserDataManager* data = UserDataManager::getInstance();
    const int coins = data->getUserCoinCounts();
    if (coins < price) {
        showNotEnoughCoinsTip();
        return;
    }
    data->setUserCoinCounts(coins - price);
    // Grade 1 is what makes the fighter owned: at the reload fillCell takes the addOwnedParts
    // branch and the buy button gives way to fight and upgrade.
    data->setFighterGradeByIndex(index + 1, 1);
    data->archiveUserData();
    // Posted once the new balance is set, so an observer that reads the coins sees the amount
    // after the payment.
    vf::NotificationCenter::instance().post("update_gold");
    reloadKeepingOffset();
    AudioManager::getInstance()->playEffect("Audio/open_redpacket.mp3", 1.0f);
}

void FighterScene::reloadKeepingOffset() {
    if (!tableView_) return;
    // Read before the reload and put back after it, so the list stays where the player had
    // scrolled and does not jump after a purchase.
    const vf::Vec2 offset = tableView_->getContentOffset();
    tableView_->reloadData(true);
    tableView_->setContentOffset(offset, false);
}

void FighterScene::showNotEnoughCoinsTip() {
    const Layout l = layout();
    auto tip = vf::Sprite::createWithSpriteFrameName("tip_buy_coin.png");
    if (!tip) return;
    tip->setPosition(l.d.width / 2, l.o.y);
    addChild(tip, 9999);
    // The callback captures a plain pointer: a counted one would have the tip own an action that
    // owns the tip, and neither would be freed.
    vf::Sprite* node = tip.get();
    // The tip rises from the bottom edge to the middle in 1 second, stays for 2 and fades in 0.5,
    // so the callback comes after 3.5 seconds.
    tip->runAction(vf::Sequence::create({
        vf::MoveTo::create(1.0f, {l.d.width / 2, l.d.height / 2}),
        vf::DelayTime::create(2.0f),
        vf::FadeOut::create(0.5f),
        vf::CallFunc::create([this, node] { tipAnimCallback(node); }),
    }));
}

void FighterScene::tipAnimCallback(vf::Node* node) {
    // This may release the last hold on the tip, so node is not touched afterwards.
    node->removeFromParent(true);
    DeviceHelper::ShowFullScreenAd(false);
}

void FighterScene::OnBackBtn(vf::Button*) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    onClose();
}

// The back button and the Back key both end here. An overlay has a scene running beneath it and is
// just taken off; a hangar that is the scene itself needs the home scene built in its place.
void FighterScene::onClose() {
    if (isOverlay) {
        // Keeps the hangar alive until the handler that called us returns.
        vf::Ref<FighterScene> keep = vf::share(this);
        removeFromParent(true);
        return;
    }
    vf::Stage::instance().replaceScene(createHomeScene());
}

void FighterScene::guideFight() {
    // The button is recorded when cell 0 is filled at grade 4, so this does nothing until the
    // upgrade from grade 3 has reloaded the table.
    if (!fightGuideButton_) return;
    auto guide = GuideFightLayer::create();
    guide->initWithTarget(this, fightGuideRect_);
    addChild(guide, 4);
}

void FighterScene::updateGoldNotificationCallBack(vf::RefCounted*) {
    // The label is missing when the coin panel could not be made. The amount is read from the
    // saved values, and the notification's argument is ignored.
    if (coinLabel_)
        coinLabel_->setString(std::to_string(UserDataManager::getInstance()->getUserCoinCounts()));
}
