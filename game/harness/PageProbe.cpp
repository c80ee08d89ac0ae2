/*
 * Builds a JSON snapshot of the game from the stage's screen registry, the saved data and the
 * autopilot's own view of the menus. Two calls work together: observe() adds the screens now on
 * show to a running list, and json() reads that list along with everything else at the moment it
 * is asked. Button positions are collected as optional design points and turned into pixels only
 * when the text is put together. The helpers at the top each write one kind of JSON value, and
 * optionsJson() fills a nested object for the options board.
 */
#include "game/harness/PageProbe.h"

#include "engine/assets/MissingAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/ui/Button.h"
#include "game/app/HomeScene.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/SettingLayer.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/play/TurnNotice.h"
#include "game/data/RoundRecords.h"
#include "game/data/UserDataManager.h"
#include "game/harness/PilotSight.h"
#include "game/harness/WatchSession.h"

#include <cstdio>
#include <optional>

namespace {

// An absent point becomes the bare word null, so a reader can tell "nothing to press" from a point
// at the origin. A present one is converted from design points to pixels and kept to one decimal:
// a pixel of 12.34, 560 is written as [12.3,560.0].
std::string point(const std::optional<vf::Vec2>& design) {
    if (!design) return "null";
    const vf::Vec2 p = vf::Stage::instance().designToPixel(*design);
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", p.x, p.y);
    return text;
}

// Written as left, lower bound of y, width, height, rounded to whole numbers. Unlike point(), it
// converts nothing, so the caller must pass a rectangle already in the units the reader expects.
std::string rect(const vf::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f,%.0f,%.0f]", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return text;
}

// A backslash goes before each quote or backslash, so a name holding one does not end the JSON
// string early: a"b becomes "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The way to the options board and one of its arrows (null when not on show), and what a
// reload must keep of it.
std::string optionsJson() {
    const vf::ScreenRegistry& screens = vf::Stage::instance().screens();
    std::optional<vf::Vec2> setting, open, effectsLess;
    // Each of these points stays null in two cases: its screen is not on show, or tapOn() gives no
    // press for the button.
    if (const auto* home = screens.findShown<HomeScene>())
        if (auto press = tapOn(home->getSettingButton())) setting = press->at;
    if (const auto* panel = screens.findShown<SettingLayer>())
        if (auto press = tapOn(panel->getOptionsButton())) open = press->at;
    const OptionsLayer* board = screens.findShown<OptionsLayer>();
    if (board)
        if (auto press = tapOn(board->getLessButton(OptionsLayer::Row::EffectsVolume))) effectsLess = press->at;
    // Counts how many of the two display rows the board has, from 0 to 2. A closed board also
    // gives 0, so read this together with "board" to tell the two apart.
    const int displayRows = board ? int(board->hasRow(OptionsLayer::Row::Fullscreen)) +
                                        int(board->hasRow(OptionsLayer::Row::Vsync))
                                  : 0;
    return "{\"setting\":" + point(setting) + ",\"open\":" + point(open) + ",\"board\":" + (board ? "true" : "false") +
           ",\"effects_less\":" + point(effectsLess) + ",\"display_rows\":" + std::to_string(displayRows) +
           ",\"effects_volume\":" + std::to_string(OptionsLayer::valueOf(OptionsLayer::Row::EffectsVolume)) +
           ",\"language_choice\":" + std::to_string(OptionsLayer::valueOf(OptionsLayer::Row::Language)) +
           ",\"chinese\":" + (vf::deviceLanguageIsChinese() ? "true" : "false") + "}";
}

} // namespace

// json() does not do this itself, so a screen that comes and goes between two calls of observe()
// is missing from the list.
void PageProbe::observe() { screens_.observe(vf::Stage::instance().screens()); }

std::string PageProbe::json() {
    const vf::Stage& stage = vf::Stage::instance();
    const vf::Scene* scene = stage.getRunningScene();
    std::optional<vf::Vec2> start, tap, plane;
    bool crashed = false;
    std::string front;
    if (scene) {
        // The lists hold plain pointers to screens, sorted when the registry last changed.
        // Refreshing first drops those that have left, so shown() below does not look at a stale
        // one.
        homes_.refresh(stage.screens());
        if (const auto* home = homes_.shown<HomeScene>())
            if (auto press = tapOn(home->getStartButton())) start = press->at;
        const vf::Node* screen = nullptr;
        // The menus may answer with a key instead of a touch. A key has no place on screen, so
        // "tap" stays null then, while the front screen is still reported if one was found.
        if (auto press = menus_.decide(scene, stage.screens(), screen); press && !press->isKey)
            tap = press->at;
        if (screen) front = screen->screenName();
        if (const GameScene* game = menus_.shownGame())
            if (const FightLayer* layer = game->getFightLayer(); layer && layer->getFighter()) {
                crashed = layer->isFighterCrashed;
                // Where the steering has put it: a shake (a rebirth's, a big bang's) jitters the
                // whole fight layer around its place at its scene's origin, which no finger moves.
                const Fighter* fighter = layer->getFighter();
                if (const vf::Node* scene = layer->getParent())
                    plane = scene->convertToWorldSpace(fighter->getPosition());
            }
    }
    // The results' WATCH LAST ROUND, and whether a replay is on show.
    std::optional<vf::Vec2> watchLast;
    if (const GameEndScene* end = stage.screens().findShown<GameEndScene>())
        if (auto press = tapOn(end->getWatchLastButton())) watchLast = press->at;
    std::string screens = "[";
    // The text starts as a lone bracket of length 1, so the first name gets no comma and each
    // later one does.
    for (const std::string& name : screens_.screens())
        screens += (screens.size() > 1 ? "," : "") + quoted(name);
    screens += "]";
    UserDataManager* data = UserDataManager::getInstance();
    // The round in flight (-1 without one) and the records, for what a hidden or closed tab keeps.
    long roundCoins = -1, roundDistance = -1;
    // Asks for the round with find, not findShown as "round_on" does below. Without a round or its
    // fight layer both numbers stay at -1, which cannot be mistaken for a round that has earned 0
    // coins.
    if (const GameScene* game = stage.screens().find<GameScene>())
        if (const FightLayer* layer = game->getFightLayer()) {
            roundCoins = layer->turnCoins;
            roundDistance = layer->distance;
        }
    // With no running scene the object keeps the same keys: "scene" and "front" are empty strings
    // and the start, tap and plane points are null, so a reader need not check whether a key
    // exists.
    return "{\"scene\":" + quoted(scene ? scene->className() : "") + ",\"front\":" + quoted(front) + ",\"screens\":" + screens +
           ",\"start\":" + point(start) + ",\"tap\":" + point(tap) + ",\"plane\":" + point(plane) +
           ",\"crashed\":" + (crashed ? "true" : "false") + ",\"area\":" + rect(stage.getGameArea()) +
           ",\"coins\":" + std::to_string(data->getUserCoinCounts()) +
           ",\"launches\":" + std::to_string(data->getLaunchCount()) +
           ",\"cannotSave\":" + (vf::KeyValueStore::shared().cannotSave() ? "true" : "false") +
           ",\"round_coins\":" + std::to_string(roundCoins) + ",\"round_distance\":" + std::to_string(roundDistance) +
           // A round on show and not over (`screens` lists every screen seen since the start).
           ",\"round_on\":" + (stage.screens().findShown<GameScene>() && !stage.screens().findShown<GameEndScene>() ? "true" : "false") +
           ",\"best_distance\":" + std::to_string(data->getUserBestDistance()) +
           ",\"records\":" + std::to_string(RoundRecords::load().size()) +
           ",\"missing\":" + std::to_string(vf::missingAssets().size()) +
           ",\"watch_last\":" + point(watchLast) +
           ",\"watching\":" + (WatchSession::active() ? "true" : "false") +
           ",\"turn_notice\":" + (stage.screens().findShown<TurnNotice>() ? "true" : "false") +
           ",\"options\":" + optionsJson() + ",\"frames\":" + std::to_string(stage.getFrameCount()) + "}";
}
