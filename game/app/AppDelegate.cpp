#include "game/app/AppDelegate.h"

#include "engine/assets/AtlasMap.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Stage.h"
#include "engine/services/Language.h"
#include "game/app/AssetManifest.h"
#include "game/data/GameCalendar.h"
#include "game/app/LauchLayer.h"
#include "game/app/SaveNotice.h"
#include "game/ui/SceneFactory.h"
#include "game/data/RoundCheckpoint.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/data/WatchHooks.h"
#include "game/play/GameScene.h"

#include <cstring>

namespace {

// A new day is a calendar date later than any the game was launched on, so a year away counts
// and a clock set back and forth pays no date twice. A save from before the date was kept has
// only the day of the year to go by.
void rollTheDay(UserDataManager& data) {
    const int today = GameCalendar::today();
    const int day = GameCalendar::dayOfYear();
    const int latest = data.getLatestLaunchDate();
    const bool known = GameCalendar::isDate(latest);
    if (known ? today > latest : day != data.getCurDay()) {
        data.setIsDailyRewardValide(true);
        // Wide arithmetic: a damaged index at the top of the range must not overflow.
        data.setDailyRewardIndex(int((data.getDailyRewardIndex() + 1LL) % 6));
    }
    data.setCurDay(day);
    if (!known || today > latest) data.setLatestLaunchDate(today);
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    UserDataManager* data = UserDataManager::getInstance();
    data->setLaunchCount(
        SavedValueGuard::addSaturating(saved::kLaunchCount, data->getLaunchCount(), 1));

    rollTheDay(*data);
    // A round the last run left in flight (a closed tab, a killed process) counts as ended.
    RoundCheckpoint::creditLeftOver();
    // The counter, the day and such a round must survive a crash.
    data->archiveUserData();
    // From here on a failed save is told on the screen that is up; what went wrong before any
    // screen existed is told by the home scene.
    SaveNotice::watchFailedSaves();

    vf::Stage& stage = vf::Stage::instance();
    if (!stage.hasView()) stage.createView("Vantaflux");
    // The stage applies the no-border policy to the design size.
    stage.setDesignSize({768, 1136});
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0f / 60);
    buildMenusAgainForNewShapes();
    // Compressed textures with premultiplied alpha do not occur here: the renderers take every
    // picture as decoded, so there is no flag to set.

    stage.runWithScene(LauchLayer::createScene());
    return true;
}

std::vector<std::string> AppDelegate::startupPictures() const {
    return {LauchLayer::kPicture};
}

std::vector<std::string> AppDelegate::laterPictures() const {
    const auto endsWith = [](const std::string& name, const char* end) {
        const size_t n = std::strlen(end);
        return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
    };
    std::vector<std::string> pictures;
    for (const std::string& name : AssetManifest::files(vf::AtlasMap::shared(), vf::deviceLanguageIsChinese())) {
        if (endsWith(name, ".png") || endsWith(name, ".jpg"))
            pictures.push_back(name);
        else if (endsWith(name, ".plist"))
            if (std::string picture = vf::SpriteFrameCache::atlasPictureOf(name); !picture.empty())
                pictures.push_back(std::move(picture));
    }
    return pictures;
}

void AppDelegate::applicationDidEnterBackground() {
    vf::Stage::instance().stopAnimation();
    // A program in the background may never come back (a tab closed or discarded, a process
    // killed): the round in flight is written down, to count at the next launch if so.
    // A replay's round is no round of the player's.
    if (GameScene* round = vf::Stage::instance().screens().find<GameScene>(); round && !watching::isWatching()) {
        round->checkpointRound();
        UserDataManager::getInstance()->archiveUserData();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    vf::Stage::instance().startAnimation();
}

void AppDelegate::applicationWillTerminate() {
    // The window closing, Leave or a stop signal must not throw the round away: it is credited
    // and entered in the records as if the player had pressed END GAME.
    // A replay's round is no round of the player's: nothing of it is credited or saved.
    if (watching::isWatching()) {
        if (watching::hooks().stopWatching) watching::hooks().stopWatching();
        return;
    }
    if (GameScene* round = vf::Stage::instance().screens().find<GameScene>()) round->OnGameEnd(0);
    UserDataManager::getInstance()->archiveUserData();
}
