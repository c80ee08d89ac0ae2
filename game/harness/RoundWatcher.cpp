/*
 * Keeps round entries by polling: observe() compares the fight layer's serial with the last one
 * seen, and a change closes the old entry and opens a new one. While the serial stays the same,
 * the newest entry is overwritten with the layer's current numbers.
 */
#include "game/harness/RoundWatcher.h"

#include "engine/core/Stage.h"
#include "game/combat/FightLayer.h"
#include "game/data/UserDataManager.h"
#include "game/play/LoadingScene.h"

const FightLayer* findFightLayer(const vf::ScreenRegistry& screens) {
    return screens.find<FightLayer>();
}

void RoundWatcher::observe(const vf::ScreenRegistry& screens) {
    const FightLayer* layer = findFightLayer(screens);
    if (const uint64_t serial = layer ? layer->serial() : 0; serial != current_) {
        if (current_ && !rounds_.empty()) rounds_.back().ended = true;
        current_ = serial;
        wasCrashed_ = false;
        if (layer) {
            RoundReport r;
            r.fighter = UserDataManager::getInstance()->getInUseFighterIndex();
            if (!keepEachRound_) rounds_.clear();
            rounds_.push_back(r);
            ++roundsStarted_;
        }
    }
    // With no layer the last entry keeps its final numbers, so they can still be read on the
    // results screen.
    if (!layer) return;
    RoundReport& r = rounds_.back();
    r.distance = layer->distance;
    r.points = layer->turnMark;
    r.coins = layer->turnCoins;
    // Counts the change from flying to crashed, so a crash that lasts 40 observed frames adds one.
    if (layer->isFighterCrashed && !wasCrashed_) ++r.crashes;
    wasCrashed_ = layer->isFighterCrashed;
}

void startRoundDirectly(int fighter) {
    // Any other number leaves the saved choice as it is.
    if (fighter >= 1 && fighter <= 7) {
        UserDataManager* data = UserDataManager::getInstance();
        // The fighter asked for flies this run even when the player has not bought it.
        if (data->getFighterGradeByIndex(fighter) <= 0) data->setFighterGradeByIndex(fighter, 1);
        data->setInUseFighterIndex(fighter);
    }
    vf::Stage::instance().replaceScene(LoadingScene::createScene());
}
