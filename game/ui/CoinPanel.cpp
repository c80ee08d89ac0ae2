/*
 * Builds the coin frame and then its number, stopping early without the frame picture, so a caller
 * must test panel before using it.
 */
#include "game/ui/CoinPanel.h"

#include "game/ui/ScreenUnits.h"
#include "game/data/UserDataManager.h"

CoinPanel makeCoinPanel() {
    CoinPanel made;
    made.panel = vf::Button::create("btn_coin.png");
    if (!made.panel) return made;
    made.panel->setEnabled(false);
    made.panel->setAnchorPoint({0, 1});
    made.panel->setScale(screen::s() * 1.2f);
    made.panel->setPosition(screen::O().x + 15 * screen::s(), screen::top() - 17 * screen::t());
    if ((made.label = screen::smallNumber(UserDataManager::getInstance()->getUserCoinCounts()))) {
        made.label->setAnchorPoint({0.5f, 0.5f});
        // In the frame's own points: the panel's scale carries over to its child, so no s() here.
        made.label->setPosition(139, 31);
        made.panel->addChild(made.label);
    }
    return made;
}
