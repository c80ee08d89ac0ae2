/*
 * Chooses the next press outside the flight from what is on show and what is saved. decide()
 * refreshes the list of shown screens, tries them in a fixed order from guides and panels down to
 * the home screen, and hands the first match to the code for it, which returns a tap, a key or
 * nothing. Choosing remembers no errand: a press that sets out on one carries a mark, and
 * pressed() turns the mark into the number of the current round. Comparing that number with
 * roundsPlayed_ limits each errand to one per round.
 */
#include "game/harness/AutopilotMenus.h"

#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "game/app/HomeScene.h"
#include "game/data/UserDataManager.h"
#include "game/harness/PilotSight.h"
#include "game/meta/DailyRewardLayer.h"
#include "game/meta/FighterPrices.h"
#include "game/meta/FighterScene.h"
#include "game/meta/HangarGuideLayer.h"
#include "game/meta/RedPacketLayer.h"
#include "game/meta/SettingLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/ui/SpotlightGuideLayer.h"

namespace {

int coins() {
    return UserDataManager::getInstance()->getUserCoinCounts();
}

int gradeOf(int fighter) {
    return UserDataManager::getInstance()->getFighterGradeByIndex(fighter);
}

// The cost of the next grade of the fighter in use; 0 when there is none to buy.
int upgradeCost() {
    const int fighter = UserDataManager::getInstance()->getInUseFighterIndex();
    // Fighters are numbered from 1 in the saved data, but the price lookup is given the number
    // less one, as are the hangar's cells.
    return getUpgradeNeedCoin(fighter - 1, gradeOf(fighter));
}

bool upgradeAffordable() {
    const int cost = upgradeCost();
    // A cost of 0 means no next grade and must not count as cheap. A grade costing 1000 needs 3500
    // coins, because 2500 stay in reserve.
    return cost > 0 && coins() >= cost + AutopilotMenus::kReserve;
}

// The first fighter not owned yet, once the one in use has reached the top grade; 0 otherwise.
int fighterWorthBuying() {
    if (gradeOf(UserDataManager::getInstance()->getInUseFighterIndex()) < 10) return 0;
    // Stops at the first fighter with no grade: if that one is too dear the answer is 0, even when
    // a later one would be within reach.
    for (int fighter = 2; fighter <= FighterScene::kFighterCount; ++fighter)
        if (gradeOf(fighter) <= 0)
            return coins() >= getFighterPrice(fighter - 1) + AutopilotMenus::kReserve ? fighter : 0;
    return 0;
}

struct PropStock {
    int tag;
    int (UserDataManager::*count)();
};
// The order is the order of buying: when several props are low and affordable, the first row wins.
constexpr PropStock kShopStock[] = {
    {ShopScene::kTagCapture, &UserDataManager::getCaptureCount},
    {ShopScene::kTagBomb, &UserDataManager::getBombCount},
    {ShopScene::kTagInvincible, &UserDataManager::getInvincibleCount},
};

// The prop to buy next: one run out, or being refilled, that the coins reach; 0 when none.
int propToRefill() {
    UserDataManager* data = UserDataManager::getInstance();
    // A stock of 1 counts here but not in shopHasRefill(), so only an empty prop sends the pilot
    // to the shop, and once there it tops up the others to 2 as well.
    for (const PropStock& p : kShopStock)
        if ((data->*p.count)() < AutopilotMenus::kRefillTo && coins() >= ShopScene::priceOf(p.tag) + AutopilotMenus::kReserve)
            return p.tag;
    return 0;
}

// A button of a hangar cell, by its picture, while the whole of it is inside the list's view.
const vf::Button* cellButton(const FighterScene& hangar, int fighter, const std::string& frame) {
    const vf::TableView* table = hangar.getTableView();
    if (!table) return nullptr;
    const vf::Vec2 low = table->convertToWorldSpace({0, 0});
    const vf::Vec2 high = table->convertToWorldSpace({table->getViewSize().width, table->getViewSize().height});
    const vf::Rect view{low, {high.x - low.x, high.y - low.y}};
    for (const auto& [index, cell] : table->visibleCells()) {
        if (int(index) != fighter - 1) continue;
        for (const auto& child : cell->getChildren()) {
            auto* button = dynamic_cast<const vf::Button*>(child.get());
            if (!button || button->getFrameName() != frame) continue;
            const vf::Vec2 c = pilot::centreOf(button);
            const float halfHeight = button->getBoundingBox().size.height / 2;
            // Height only: a button centred at y 100 and 60 tall needs both 70 and 130 in the
            // view, so one cut by the edge of the list is not tapped.
            if (view.containsPoint({c.x, c.y - halfHeight}) && view.containsPoint({c.x, c.y + halfHeight}))
                return button;
        }
    }
    return nullptr;
}

std::optional<MenuPress> backKey() {
    MenuPress p;
    p.isKey = true;
    p.key = vf::KeyCode::Back;
    return p;
}

} // namespace

std::optional<MenuPress> tapOn(const vf::Button* button, MenuPress::Errand errand) {
    if (!pilot::canPress(button)) return std::nullopt;
    MenuPress p;
    p.at = pilot::centreOf(button);
    p.errand = errand;
    return p;
}

void AutopilotMenus::pressed(const MenuPress& press) {
    // A hangar press made with roundsPlayed_ at 3 stores 3, and the test 3 < 3 blocks another
    // until a fourth round starts. The marks begin at -1, so one visit is allowed before the first
    // round.
    switch (press.errand) {
    case MenuPress::Errand::Hangar: hangarVisitRound_ = roundsPlayed_; break;
    case MenuPress::Errand::Shop: shopVisitRound_ = roundsPlayed_; break;
    case MenuPress::Errand::Spin: spunAtRound_ = roundsPlayed_; break;
    case MenuPress::Errand::None: break;
    }
}

bool AutopilotMenus::hangarHasBargain() {
    return upgradeAffordable() || fighterWorthBuying() > 0;
}

bool AutopilotMenus::shopHasRefill() {
    UserDataManager* data = UserDataManager::getInstance();
    for (const PropStock& p : kShopStock)
        if ((data->*p.count)() == 0 && coins() >= ShopScene::priceOf(p.tag) + kReserve) return true;
    return false;
}

const GameScene* AutopilotMenus::shownGame() const {
    return screens_.shown<GameScene>();
}

std::optional<MenuPress> AutopilotMenus::decide(const vf::Node* scene, const vf::ScreenRegistry& registry,
                                               const vf::Node*& screen) {
    screen = scene;
    if (!scene) return std::nullopt;
    // shown() answers from this refresh, so it must come before the tests below; shownGame() also
    // reads it after decide() returns.
    screens_.refresh(registry);
    // guide() moves screen off the scene when it finds a guide, and that, not the press, is the
    // sign to stop here.
    if (auto press = guide(screen); screen != scene) return press;
    if (auto* packet = screens_.shown<RedPacketLayer>()) {
        screen = packet;
        if (auto p = tapOn(packet->getOkButton())) return p;
        if (auto p = tapOn(packet->getOpenButton())) return p;
        return tapOn(packet->getLockButton());
    }
    if (auto* reward = screens_.shown<DailyRewardLayer>()) {
        screen = reward;
        return tapOn(reward->getGetButton());
    }
    if (auto* machine = screens_.shown<SlotLayer>()) {
        screen = machine;
        return slot(*machine);
    }
    if (auto* settings = screens_.shown<SettingLayer>()) {
        screen = settings;
        return backKey();
    }
    if (auto* store = screens_.shown<ShopScene>()) {
        screen = store;
        return shop(*store);
    }
    if (auto* fighters = screens_.shown<FighterScene>()) {
        screen = fighters;
        return hangar(*fighters);
    }
    if (auto* game = screens_.shown<GameScene>()) return inRound(*game, screen);
    if (auto* end = screens_.shown<GameEndScene>()) {
        screen = end;
        return results(*end);
    }
    if (auto* menu = screens_.shown<HomeScene>()) {
        screen = menu;
        return home(*menu);
    }
    return std::nullopt; // the splash and the loading scene go on by themselves
}

std::optional<MenuPress> AutopilotMenus::guide(const vf::Node*& screen) const {
    // The hangar's guides keep their target in world coordinates, the round's in their own.
    if (auto* g = screens_.shown<HangarGuideLayer>()) {
        screen = g;
        const vf::Rect& r = g->getTargetRect();
        return MenuPress{false, {r.getMidX(), r.getMidY()}};
    }
    if (auto* g = screens_.shown<SpotlightGuideLayer>()) {
        screen = g;
        const vf::Rect& r = g->getTargetRect();
        return MenuPress{false, g->convertToWorldSpace({r.getMidX(), r.getMidY()})};
    }
    return std::nullopt;
}

std::optional<MenuPress> AutopilotMenus::inRound(const GameScene& game, const vf::Node*& screen) const {
    if (vf::Node* offer = game.getRebirthLayer(); offer && pilot::isShown(offer)) {
        screen = offer;
        // A balance equal to the price is not enough.
        if (coins() > GameScene::rebirthPriceOf(game.getCrashCount()))
            return tapOn(game.getRebirthButton());
        return tapOn(game.getGiveupButton());
    }
    if (vf::Node* pause = game.getPauseLayer(); pause && pilot::isShown(pause)) {
        screen = pause;
        return tapOn(game.getResumeButton());
    }
    screen = &game;
    return std::nullopt; // flying
}

std::optional<MenuPress> AutopilotMenus::results(const GameEndScene& end) const {
    // If the button cannot be pressed the next choice is tried, and an errand already made this
    // round is skipped, so coming back here ends at the restart button.
    if (shopVisitRound_ < roundsPlayed_ && shopHasRefill())
        if (auto p = tapOn(end.getShopButton(), MenuPress::Errand::Shop)) return p;
    if (hangarVisitRound_ < roundsPlayed_ && hangarHasBargain())
        if (auto p = tapOn(end.getFighterButton(), MenuPress::Errand::Hangar)) return p;
    return tapOn(end.getRestartButton());
}

std::optional<MenuPress> AutopilotMenus::hangar(const FighterScene& fighters) const {
    // The list scrolls back to the top when the hangar first opens.
    if (fighters.getTableView() && fighters.getTableView()->isScrollAnimating()) return std::nullopt;
    const int inUse = UserDataManager::getInstance()->getInUseFighterIndex();
    // Coins and grades are read afresh on each look, so upgrades go on while they are affordable
    // before a purchase or a fight is considered.
    if (upgradeAffordable())
        if (auto p = tapOn(cellButton(fighters, inUse, "btn_upgrade.png"))) return p;
    if (const int fighter = fighterWorthBuying())
        if (auto p = tapOn(cellButton(fighters, fighter, "btn_buy_by_coin.png"))) return p;
    // Fly the best fighter owned: the newest one bought, else the one in use.
    for (int fighter = FighterScene::kFighterCount; fighter > inUse; --fighter)
        if (gradeOf(fighter) > 0) {
            if (auto p = tapOn(cellButton(fighters, fighter, "btn_fight.png"))) return p;
            // Only the highest-numbered owned fighter is tried; when its cell is out of view, the
            // one in use is tried instead.
            break;
        }
    if (auto p = tapOn(cellButton(fighters, inUse, "btn_fight.png"))) return p;
    return tapOn(fighters.getBackButton());
}

std::optional<MenuPress> AutopilotMenus::shop(const ShopScene& store) const {
    // Comes round again after each purchase until no prop is low enough or the coins would cut
    // into the reserve.
    if (const int tag = propToRefill())
        if (auto p = tapOn(store.getBuyButton(tag))) return p;
    return tapOn(store.getBackButton());
}

std::optional<MenuPress> AutopilotMenus::slot(const SlotLayer& machine) const {
    if (machine.isSpinning()) return std::nullopt;
    // Opened to spin, and not spun yet this round.
    if (spunAtRound_ < roundsPlayed_ && coins() >= SlotLayer::kSpinPrice + kReserve)
        if (auto p = tapOn(machine.getRockerButton(), MenuPress::Errand::Spin)) return p;
    return tapOn(machine.getCloseButton());
}

// The bar for the slot machine is one reserve higher than in slot(): 5000 over the price against
// 2500. The press that opens it carries no errand, because opening is not yet the spin, and slot()
// would find the round already marked and close the machine.
std::optional<MenuPress> AutopilotMenus::home(const HomeScene& menu) const {
    // Once a round, a spin when the coins are plentiful.
    if (spunAtRound_ < roundsPlayed_ && coins() >= SlotLayer::kSpinPrice + 2 * kReserve)
        if (auto p = tapOn(menu.getSlotButton())) return p;
    if (hangarVisitRound_ < roundsPlayed_ && hangarHasBargain())
        if (auto p = tapOn(menu.getFighterButton(), MenuPress::Errand::Hangar)) return p;
    return tapOn(menu.getStartButton());
}
