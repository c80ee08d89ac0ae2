#include "game/data/UserDataManager.h"

#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "game/data/GameCalendar.h"
#include "game/data/SavedValueGuard.h"

#include <limits>
#include <string>

namespace {

vf::KeyValueStore& store() {
    return vf::KeyValueStore::shared();
}

// Counts and records are never negative in play; an edited file's negative value is read as 0,
// with one line naming the key, so no screen shows a garbled number.
int nonNegative(const char* key, int defaultValue) {
    return SavedValueGuard::inRange(key, store().getInt(key, defaultValue), 0,
                                    std::numeric_limits<int>::max());
}

int optionInRange(const char* key, int defaultValue, int low, int high) {
    return SavedValueGuard::inRange(key, store().getInt(key, defaultValue), low, high);
}

std::string fighterGradeKey(int fighterIndex) {
    return "fighter_grade_" + std::to_string(fighterIndex);
}

} // namespace

std::unique_ptr<UserDataManager> UserDataManager::singleInstance;

UserDataManager* UserDataManager::getInstance() {
    if (!singleInstance) singleInstance = std::make_unique<UserDataManager>(Key{});
    return singleInstance.get();
}

void UserDataManager::destroyInstance() {
    singleInstance.reset();
}

UserDataManager::UserDataManager(Key) {
    takeSnapshot();
}

void UserDataManager::takeSnapshot() {
    isAudioEffectOn = getIsAudioEffectOn();
    isBackgroundMusicOn = getIsBackgroundMusicOn();
    userBestMark = getUserBestMark();
    userBestDistance = getUserBestDistance();
}

void UserDataManager::archiveUserData() {
    tellIfSavingFailed(store().flush());
}

void UserDataManager::tellIfSavingFailed(bool saved) {
    // Posted at every failed save; the notice itself shows once (the store keeps count).
    if (!saved && store().cannotSave()) vf::NotificationCenter::instance().post("save_failed");
}

UserDataManager::ArchiveBatch::ArchiveBatch() {
    store().holdFlushes();
}

UserDataManager::ArchiveBatch::~ArchiveBatch() {
    tellIfSavingFailed(store().releaseFlushes());
}

bool UserDataManager::getIsAudioEffectOn() {
    return store().getBool("audio_effect", true);
}
void UserDataManager::setIsAudioEffectOn(bool on) {
    store().setBool("audio_effect", on);
    isAudioEffectOn = on;
}

bool UserDataManager::getIsBackgroundMusicOn() {
    return store().getBool("background_music", true);
}
void UserDataManager::setIsBackgroundMusicOn(bool on) {
    store().setBool("background_music", on);
    isBackgroundMusicOn = on;
}

int UserDataManager::getUserBestMark() {
    return nonNegative("user_best_mark", 0);
}
void UserDataManager::setUserBestMark(int mark) {
    store().setInt("user_best_mark", mark);
    userBestMark = mark;
}

int UserDataManager::getUserBestDistance() {
    return nonNegative("user_best_distance", 0);
}
void UserDataManager::setUserBestDistance(int distance) {
    store().setInt("user_best_distance", distance);
    userBestDistance = distance;
}

int UserDataManager::getUserCoinCounts() {
    // Only an edited file holds a negative balance; the game never pays below zero.
    return nonNegative("user_coin_counts", 6888);
}
void UserDataManager::setUserCoinCounts(int coins) {
    store().setInt("user_coin_counts", coins);
}

int UserDataManager::getOneTurnMark() {
    return nonNegative("one_turn_mark", 0);
}
void UserDataManager::setOneTurnMark(int mark) {
    store().setInt("one_turn_mark", mark);
}

int UserDataManager::getOneTurnDistance() {
    return nonNegative("one_turn_distance", 0);
}
void UserDataManager::setOneTurnDistance(int distance) {
    store().setInt("one_turn_distance", distance);
}

int UserDataManager::getOneTurnCoinCounts() {
    return nonNegative("one_turn_coin_counts", 0);
}
void UserDataManager::setOneTurnCoinCounts(int coins) {
    store().setInt("one_turn_coin_counts", coins);
}

int UserDataManager::getUserHintIndex() {
    return store().getInt("user_hint_index", 1);
}
void UserDataManager::setUserHintIndex(int index) {
    store().setInt("user_hint_index", index);
}

int UserDataManager::getLaunchCount() {
    return store().getInt("launch_count_v_201", 0);
}
void UserDataManager::setLaunchCount(int count) {
    store().setInt("launch_count_v_201", count);
}

int UserDataManager::getFighterGradeByIndex(int fighterIndex) {
    return store().getInt(fighterGradeKey(fighterIndex), fighterIndex == 1 ? 3 : 0);
}
void UserDataManager::setFighterGradeByIndex(int fighterIndex, int grade) {
    store().setInt(fighterGradeKey(fighterIndex), grade);
}

int UserDataManager::getInUseFighterIndex() {
    return store().getInt("in_use_fighter_index", 1);
}
void UserDataManager::setInUseFighterIndex(int fighterIndex) {
    store().setInt("in_use_fighter_index", fighterIndex);
}

int UserDataManager::getBombCount() {
    return nonNegative("bomb_count", 6);
}
void UserDataManager::setBombCount(int count) {
    store().setInt("bomb_count", count);
}

int UserDataManager::getInvincibleCount() {
    return nonNegative("invincible_count", 6);
}
void UserDataManager::setInvincibleCount(int count) {
    store().setInt("invincible_count", count);
}

int UserDataManager::getCaptureCount() {
    return nonNegative("capture_count", 6);
}
void UserDataManager::setCaptureCount(int count) {
    store().setInt("capture_count", count);
}

bool UserDataManager::getIsFirstInGame() {
    return store().getBool("is_first_in_game", true);
}
void UserDataManager::setIsFirstInGame(bool first) {
    store().setBool("is_first_in_game", first);
}

bool UserDataManager::getIsUsedProp() {
    return store().getBool("is_used_prop", false);
}
void UserDataManager::setIsUsedProp(bool used) {
    store().setBool("is_used_prop", used);
}

bool UserDataManager::getIsFirstDied() {
    return store().getBool("is_first_died", true);
}
void UserDataManager::setIsFirstDied(bool first) {
    store().setBool("is_first_died", first);
}

bool UserDataManager::getIsFirstToFighterScene() {
    return store().getBool("is_first_to_fighter_scene", true);
}
void UserDataManager::setIsFirstToFighterScene(bool first) {
    store().setBool("is_first_to_fighter_scene", first);
}

int UserDataManager::getCurDay() {
    return store().getInt("cur_day", GameCalendar::dayOfYear());
}
void UserDataManager::setCurDay(int day) {
    store().setInt("cur_day", day);
}

int UserDataManager::getLatestLaunchDate() {
    return store().getInt("latest_launch_date", 0);
}
void UserDataManager::setLatestLaunchDate(int yyyymmdd) {
    store().setInt("latest_launch_date", yyyymmdd);
}

int UserDataManager::getDailyRewardIndex() {
    return store().getInt("daily_reward_index", -1);
}
void UserDataManager::setDailyRewardIndex(int index) {
    store().setInt("daily_reward_index", index);
}

bool UserDataManager::getIsDailyRewardValide() {
    return store().getBool("is_daily_reward_valide", true);
}
void UserDataManager::setIsDailyRewardValide(bool valid) {
    store().setBool("is_daily_reward_valide", valid);
}

bool UserDataManager::getIsFirstSpin() {
    return store().getBool("isFirstSpin", true);
}
void UserDataManager::setIsFirstSpin(bool first) {
    store().setBool("isFirstSpin", first);
}

int UserDataManager::getBackgroudMusicIndex() {
    return store().getInt("background_music_index", -1);
}
void UserDataManager::setBackgroudMusicIndex(int index) {
    store().setInt("background_music_index", index);
}

int UserDataManager::getBackgroudIndex() {
    return store().getInt("background_index", -1);
}
void UserDataManager::setBackgroudIndex(int index) {
    store().setInt("background_index", index);
}

int UserDataManager::getShareSuccessCount() {
    return store().getInt("share_success_count", 0);
}
void UserDataManager::setShareSuccessCount(int count) {
    store().setInt("share_success_count", count);
}

int UserDataManager::getEffectsVolume() {
    return optionInRange("effects_volume", kTopVolume, 0, kTopVolume);
}
void UserDataManager::setEffectsVolume(int level) {
    store().setInt("effects_volume", level);
}

int UserDataManager::getMusicVolume() {
    return optionInRange("music_volume", kTopVolume, 0, kTopVolume);
}
void UserDataManager::setMusicVolume(int level) {
    store().setInt("music_volume", level);
}

bool UserDataManager::getIsReduceFlashes() {
    return store().getBool("reduce_flashes", false);
}
void UserDataManager::setIsReduceFlashes(bool on) {
    store().setBool("reduce_flashes", on);
}

int UserDataManager::getShakeLevel() {
    return optionInRange("reduce_shaking", kShakeFull, kShakeFull, kShakeOff);
}
void UserDataManager::setShakeLevel(int level) {
    store().setInt("reduce_shaking", level);
}

bool UserDataManager::getIsShowHitbox() {
    return store().getBool("show_hitbox", false);
}
void UserDataManager::setIsShowHitbox(bool on) {
    store().setBool("show_hitbox", on);
}

bool UserDataManager::getIsResumeCountdown() {
    return store().getBool("resume_countdown", false);
}
void UserDataManager::setIsResumeCountdown(bool on) {
    store().setBool("resume_countdown", on);
}

int UserDataManager::getLanguageChoice() {
    return optionInRange("language_choice", kLanguageSystem, kLanguageSystem, kLanguageChinese);
}
void UserDataManager::setLanguageChoice(int choice) {
    store().setInt("language_choice", choice);
}

int UserDataManager::getSteeringSpeed() {
    return optionInRange("steering_speed", kDefaultSteering, kSlowestSteering, kFastestSteering);
}
void UserDataManager::setSteeringSpeed(int level) {
    store().setInt("steering_speed", level);
}

bool UserDataManager::getIsStartFullscreen() {
    return store().getBool("start_fullscreen", false);
}
void UserDataManager::setIsStartFullscreen(bool on) {
    store().setBool("start_fullscreen", on);
}

bool UserDataManager::getIsVsync() {
    return store().getBool("vsync", true);
}
void UserDataManager::setIsVsync(bool on) {
    store().setBool("vsync", on);
}

namespace {
const vf::ResetRegistration kReset{"user data", vf::ResetStep::Game,
                                   [] { UserDataManager::destroyInstance(); }};
} // namespace
