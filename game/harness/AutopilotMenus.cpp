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
#include "game/play/SpotlightGuideLayer.h"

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
    const int grade = gradeOf(fighter);
    return grade >= 1 && grade < 10 ? getUpgradeNeedCoin(fighter - 1, grade) : 0;
}

bool upgradeAffordable() {
    const int cost = upgradeCost();
    return cost > 0 && coins() >= cost + AutopilotMenus::kReserve;
}

// The first fighter not owned yet, once the one in use has reached the top grade; 0 otherwise.
int fighterWorthBuying() {
    if (gradeOf(UserDataManager::getInstance()->getInUseFighterIndex()) < 10) return 0;
    for (int fighter = 2; fighter <= FighterScene::kFighterCount; ++fighter)
        if (gradeOf(fighter) <= 0)
            return coins() >= getFighterPrice(fighter - 1) + AutopilotMenus::kReserve ? fighter : 0;
    return 0;
}

struct PropStock {
    int tag;
    int price;
    int (UserDataManager::*count)();
};
constexpr PropStock kShopStock[] = {
    {ShopScene::kTagCapture, 200, &UserDataManager::getCaptureCount},
    {ShopScene::kTagBomb, 500, &UserDataManager::getBombCount},
    {ShopScene::kTagInvincible, 1200, &UserDataManager::getInvincibleCount},
};

// The prop to buy next: one run out, or being refilled, that the coins reach; 0 when none.
int propToRefill() {
    UserDataManager* data = UserDataManager::getInstance();
    for (const PropStock& p : kShopStock)
        if ((data->*p.count)() < AutopilotMenus::kRefillTo && coins() >= p.price + AutopilotMenus::kReserve)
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
            if (view.containsPoint({c.x, c.y - halfHeight}) && view.containsPoint({c.x, c.y + halfHeight}))
                return button;
        }
    }
    return nullptr;
}

std::optional<MenuPress> backKey(const vf::Node* screen) {
    MenuPress p;
    p.screen = screen;
    p.isKey = true;
    p.key = vf::KeyCode::Back;
    return p;
}

} // namespace

std::optional<MenuPress> tapOn(const vf::Button* button, const vf::Node* screen) {
    if (!pilot::canPress(button)) return std::nullopt;
    MenuPress p;
    p.screen = screen;
    p.at = pilot::centreOf(button);
    return p;
}

bool AutopilotMenus::hangarHasBargain() {
    return upgradeAffordable() || fighterWorthBuying() > 0;
}

bool AutopilotMenus::shopHasRefill() {
    UserDataManager* data = UserDataManager::getInstance();
    for (const PropStock& p : kShopStock)
        if ((data->*p.count)() == 0 && coins() >= p.price + kReserve) return true;
    return false;
}

std::optional<MenuPress> AutopilotMenus::decide(const vf::Node* scene, const vf::Node*& screen) {
    screen = scene;
    if (!scene) return std::nullopt;
    if (auto press = guide(scene, screen)) return press;
    if (screen != scene) return std::nullopt; // a guide that cannot be tapped yet
    if (auto* packet = pilot::findShown<RedPacketLayer>(scene)) {
        screen = packet;
        if (auto p = tapOn(packet->getOkButton(), packet)) return p;
        if (auto p = tapOn(packet->getOpenButton(), packet)) return p;
        return tapOn(packet->getLockButton(), packet);
    }
    if (auto* reward = pilot::findShown<DailyRewardLayer>(scene)) {
        screen = reward;
        return tapOn(reward->getGetButton(), reward);
    }
    if (auto* machine = pilot::findShown<SlotLayer>(scene)) return slot(*machine);
    if (auto* settings = pilot::findShown<SettingLayer>(scene)) {
        screen = settings;
        return backKey(settings);
    }
    if (auto* store = pilot::findShown<ShopScene>(scene)) return shop(*store);
    if (auto* fighters = pilot::findShown<FighterScene>(scene)) return hangar(*fighters);
    if (auto* game = pilot::findShown<GameScene>(scene)) return inRound(*game, screen);
    if (auto* end = pilot::findShown<GameEndScene>(scene)) return results(*end);
    if (auto* menu = pilot::findShown<HomeScene>(scene)) return home(*menu);
    return std::nullopt; // the splash and the loading scene go on by themselves
}

std::optional<MenuPress> AutopilotMenus::guide(const vf::Node* scene, const vf::Node*& screen) const {
    // The hangar's guides keep their target in world coordinates, the round's in their own.
    if (auto* g = pilot::findShown<HangarGuideLayer>(scene, 8)) {
        screen = g;
        const vf::Rect& r = g->getTargetRect();
        return MenuPress{g, false, {r.getMidX(), r.getMidY()}};
    }
    if (auto* g = pilot::findShown<SpotlightGuideLayer>(scene, 8)) {
        screen = g;
        const vf::Rect& r = g->getTargetRect();
        return MenuPress{g, false, g->convertToWorldSpace({r.getMidX(), r.getMidY()})};
    }
    return std::nullopt;
}

std::optional<MenuPress> AutopilotMenus::inRound(const GameScene& game, const vf::Node*& screen) const {
    if (vf::Node* offer = game.getRebirthLayer(); offer && pilot::isShown(offer)) {
        screen = offer;
        // A balance equal to the price is not enough.
        if (coins() > GameScene::rebirthPriceOf(game.getCrashCount()))
            return tapOn(game.getRebirthButton(), offer);
        return tapOn(game.getGiveupButton(), offer);
    }
    if (vf::Node* pause = game.getPauseLayer(); pause && pilot::isShown(pause)) {
        screen = pause;
        return tapOn(game.getResumeButton(), pause);
    }
    screen = &game;
    return std::nullopt; // flying
}

std::optional<MenuPress> AutopilotMenus::results(const GameEndScene& end) {
    if (shopVisitRound_ < roundsPlayed_ && shopHasRefill()) {
        if (auto p = tapOn(end.getShopButton(), &end)) {
            shopVisitRound_ = roundsPlayed_;
            return p;
        }
    }
    if (hangarVisitRound_ < roundsPlayed_ && hangarHasBargain()) {
        if (auto p = tapOn(end.getFighterButton(), &end)) {
            hangarVisitRound_ = roundsPlayed_;
            return p;
        }
    }
    return tapOn(end.getRestartButton(), &end);
}

std::optional<MenuPress> AutopilotMenus::hangar(const FighterScene& fighters) {
    const int inUse = UserDataManager::getInstance()->getInUseFighterIndex();
    if (upgradeAffordable())
        if (auto p = tapOn(cellButton(fighters, inUse, "btn_upgrade.png"), &fighters)) return p;
    if (const int fighter = fighterWorthBuying())
        if (auto p = tapOn(cellButton(fighters, fighter, "btn_buy_by_coin.png"), &fighters)) return p;
    // Fly the best fighter owned: the newest one bought, else the one in use.
    int best = inUse;
    for (int fighter = FighterScene::kFighterCount; fighter > inUse; --fighter)
        if (gradeOf(fighter) > 0) {
            best = fighter;
            break;
        }
    if (auto p = tapOn(cellButton(fighters, best, "btn_fight.png"), &fighters)) return p;
    if (auto p = tapOn(cellButton(fighters, inUse, "btn_fight.png"), &fighters)) return p;
    return tapOn(fighters.getBackButton(), &fighters);
}

std::optional<MenuPress> AutopilotMenus::shop(const ShopScene& store) const {
    if (const int tag = propToRefill())
        if (auto p = tapOn(store.getBuyButton(tag), &store)) return p;
    return tapOn(store.getBackButton(), &store);
}

std::optional<MenuPress> AutopilotMenus::slot(const SlotLayer& machine) {
    if (machine.isSpinning()) return std::nullopt;
    if (spinWanted_ && coins() >= SlotLayer::kSpinPrice + kReserve) {
        if (auto p = tapOn(machine.getRockerButton(), &machine)) {
            spinWanted_ = false;
            return p;
        }
    }
    return tapOn(machine.getCloseButton(), &machine);
}

std::optional<MenuPress> AutopilotMenus::home(const HomeScene& menu) {
    // Once a round, a spin when the coins are plentiful.
    if (spunAtRound_ < roundsPlayed_ && coins() >= SlotLayer::kSpinPrice + 2 * kReserve) {
        if (auto p = tapOn(menu.getSlotButton(), &menu)) {
            spunAtRound_ = roundsPlayed_;
            spinWanted_ = true;
            return p;
        }
    }
    return tapOn(menu.getStartButton(), &menu);
}
