#pragma once
// The autopilot outside the flight: which button a decent player presses on whatever is shown.
// Guides are tapped through their hole, welcome panels are opened and closed, a crash is paid
// for when the coins reach and given up otherwise, the next round starts from the results, and
// now and then the hangar upgrades or buys and the shop refills an empty stock. It reads the
// screens and the saved values; it presses nothing itself.
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "game/harness/PilotScreens.h"

#include <optional>

namespace vf {
class Button;
class Node;
} // namespace vf
class DailyRewardLayer;
class FighterScene;
class GameEndScene;
class GameScene;
class HangarGuideLayer;
class HomeScene;
class RedPacketLayer;
class SettingLayer;
class ShopScene;
class SlotLayer;
class SpotlightGuideLayer;

struct MenuPress {
    // What a press sets out to do, remembered once it is made.
    enum class Errand { None, Hangar, Shop, Spin };
    bool isKey = false;
    vf::Vec2 at; // a tap, in design coordinates
    vf::KeyCode key = vf::KeyCode::Unknown;
    Errand errand = Errand::None;
};

class AutopilotMenus {
  public:
    // Coins kept back for a rebirth when spending in the hangar, the shop or the slot machine.
    static constexpr int kReserve = 2500;
    // Stock the shop brings an empty prop up to.
    static constexpr int kRefillTo = 2;

    // The press for what `scene` shows (its screens as the stage's registry lists them), or
    // nothing when there is nothing to press (the round is flying, or a screen is still coming
    // in). `screen` is set either way when known.
    std::optional<MenuPress> decide(const vf::Node* scene, const vf::ScreenRegistry& registry,
                                    const vf::Node*& screen);
    // The game scene on show as of the last decide(), or null.
    const GameScene* shownGame() const;

    // The press was made.
    void pressed(const MenuPress& press);
    // A round began (the next results may send the pilot shopping again).
    void roundStarted() { ++roundsPlayed_; }
    int roundsPlayed() const { return roundsPlayed_; }

  private:
    std::optional<MenuPress> guide(const vf::Node*& screen) const;
    std::optional<MenuPress> inRound(const GameScene& game, const vf::Node*& screen) const;
    std::optional<MenuPress> results(const GameEndScene& end) const;
    std::optional<MenuPress> hangar(const FighterScene& hangar) const;
    std::optional<MenuPress> shop(const ShopScene& shop) const;
    std::optional<MenuPress> slot(const SlotLayer& slot) const;
    std::optional<MenuPress> home(const HomeScene& home) const;

    // An affordable upgrade of the fighter in use, or purchase of the next locked fighter.
    static bool hangarHasBargain();
    static bool shopHasRefill();

    PilotScreens<HangarGuideLayer, SpotlightGuideLayer, RedPacketLayer, DailyRewardLayer, SlotLayer,
                 SettingLayer, ShopScene, FighterScene, GameScene, GameEndScene, HomeScene>
        screens_;
    int roundsPlayed_ = 0;
    int hangarVisitRound_ = -1; // the round after which the hangar was last visited
    int shopVisitRound_ = -1;
    int spunAtRound_ = -1; // the slot machine is spun at most once a round
};

// A tap on the button's centre, when it can be pressed.
std::optional<MenuPress> tapOn(const vf::Button* button,
                               MenuPress::Errand errand = MenuPress::Errand::None);
