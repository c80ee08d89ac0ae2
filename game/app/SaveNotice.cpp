/*
 * Turns the store's waiting save notices into fading pictures. A failed save posts "save_failed",
 * the observer picks a scene, and showIfDue drains the store's notices onto it. Taking a notice
 * uses it up, so a later call shows only what has come due since.
 */
#include "game/app/SaveNotice.h"

#include "engine/actions/Actions.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "game/ui/ScreenUnits.h"

namespace {

// Null stands for None, which the loop in showIfDue stops on before asking for a frame.
const char* frameOf(vf::KeyValueStore::Notice notice) {
    switch (notice) {
    case vf::KeyValueStore::Notice::DamagedFromBackup:
        return "notice_save_damaged_backup.png";
    case vf::KeyValueStore::Notice::DamagedFromDefaults:
        return "notice_save_damaged_fresh.png";
    case vf::KeyValueStore::Notice::CannotSave:
        return "notice_save_impossible.png";
    case vf::KeyValueStore::Notice::None:
        break;
    }
    return nullptr;
}

// The observer's owner: the watch outlives every scene.
const int s_watcher = 0;

} // namespace

void SaveNotice::showIfDue(vf::Node* parent) {
    // Leaving before the first takeNotice keeps the notices waiting for a call that has a parent.
    if (!parent) return;
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    const float s = screen::s();
    float y = screen::top() - 130 * screen::t();
    for (auto notice = store.takeNotice(); notice != vf::KeyValueStore::Notice::None;
         notice = store.takeNotice()) {
        vf::loadAtlasesFor(kAtlases);
        auto sprite = vf::Sprite::createWithSpriteFrameName(frameOf(notice));
        if (!sprite) continue;
        sprite->setScale(s);
        sprite->setPosition(screen::D().width / 2, y);
        // The scale is set before this so that the box has its shown height: at s = 1 an 80 point
        // notice puts the next one 92 points lower.
        y -= sprite->getBoundingBox().size.height + 12 * s;
        parent->addChild(sprite, kZOrder);
        sprite->runAction(
            vf::Sequence::create({vf::DelayTime::create(kShownSeconds), vf::FadeOut::create(0.5f),
                                  vf::RemoveSelf::create()}));
    }
}

void SaveNotice::watchFailedSaves() {
    vf::NotificationCenter& center = vf::NotificationCenter::instance();
    // Dropping the earlier observer first keeps a repeated call from showing through two of them.
    center.removeAllObservers(&s_watcher);
    // On the scene the player will see: one replaced at the next frame would take it along.
    center.addObserver(&s_watcher, "save_failed", [] {
        const vf::Stage& stage = vf::Stage::instance();
        showIfDue(stage.hasPendingScene() ? stage.getPendingScene() : stage.getRunningScene());
    });
}
