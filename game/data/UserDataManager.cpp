/*
 * Gives typed access to the saved values through one instance made on first use, with the
 * accessors passing their calls on to saved::read() and saved::write(). The setters do not flush;
 * archiveUserData() asks for the disk write, and an ArchiveBatch joins several such requests into
 * one. Four values also live in public members, filled at construction and updated by their
 * setters, so a change made to the store by another route shows in them only after takeSnapshot().
 * A failed flush is told through a notification, not through a return value.
 */
#include "game/data/UserDataManager.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "game/data/SavedKeys.h"

namespace {

// Asks for the shared store at each use instead of keeping a reference, so nothing here holds on
// to an earlier one.
vf::KeyValueStore& store() {
    return vf::KeyValueStore::shared();
}

// The enum in the header and the key's row are written separately. These checks stop the build if
// the row's default is no longer kShakeFull (0) or its top no longer kShakeOff (2).
static_assert(saved::kReduceShaking.defaultValue == UserDataManager::kShakeFull &&
              saved::kReduceShaking.high == UserDataManager::kShakeOff);
// The same tie for the language: the default has to stay kLanguageSystem (0) and the top
// kLanguageChinese (2).
static_assert(saved::kLanguageChoice.defaultValue == UserDataManager::kLanguageSystem &&
              saved::kLanguageChoice.high == UserDataManager::kLanguageChinese);

} // namespace

std::unique_ptr<UserDataManager> UserDataManager::singleInstance;

// The first call builds the instance, and its constructor reads the store, so the store should
// hold the right data by then. There is no lock around the test and the creation, so the first
// call must not race with another thread. The caller gets a borrowed pointer and must not delete
// it.
UserDataManager* UserDataManager::getInstance() {
    if (!singleInstance) singleInstance = std::make_unique<UserDataManager>(Key{});
    return singleInstance.get();
}

// Pointers handed out earlier by getInstance() dangle after this, so callers should ask again
// rather than keep one across a reset.
void UserDataManager::destroyInstance() {
    singleInstance.reset();
}

// Fills the mirrors at once, so that the defaults in the header are never seen through
// getInstance().
UserDataManager::UserDataManager(Key) {
    takeSnapshot();
}

// Goes through the getters, so a mirror gets the same default for an absent key as a direct read
// does.
void UserDataManager::takeSnapshot() {
    isAudioEffectOn = getIsAudioEffectOn();
    isBackgroundMusicOn = getIsBackgroundMusicOn();
    userBestMark = getUserBestMark();
    userBestDistance = getUserBestDistance();
}

void UserDataManager::archiveUserData() {
    tellIfSavingFailed(store().flush());
}

// Both conditions are needed: a flush that fails while cannotSave() is false posts nothing. The
// store is asked only after a failure.
void UserDataManager::tellIfSavingFailed(bool saved) {
    // Posted at every failed save; the notice itself shows once (the store keeps count).
    if (!saved && store().cannotSave()) vf::NotificationCenter::instance().post("save_failed");
}

// Each hold is matched by one release in the destructor. Copying is deleted because a copy would
// release without having held.
UserDataManager::ArchiveBatch::ArchiveBatch() {
    store().holdFlushes();
}

UserDataManager::ArchiveBatch::~ArchiveBatch() {
    // The flush put off by archiveUserData() happens here, so its failure has to be reported here
    // too.
    tellIfSavingFailed(store().releaseFlushes());
}

// Every accessor reads and writes its row of the saved keys' table (SavedKeys.h), which holds
// the key's name, default and range.

bool UserDataManager::getIsAudioEffectOn() {
    return saved::read(saved::kAudioEffect) != 0;
}
void UserDataManager::setIsAudioEffectOn(bool on) {
    // The store and the mirror change together; writing only one would let the readers of the
    // member and of the getter disagree until the next snapshot.
    saved::write(saved::kAudioEffect, on);
    isAudioEffectOn = on;
}

bool UserDataManager::getIsBackgroundMusicOn() {
    return saved::read(saved::kBackgroundMusic) != 0;
}
void UserDataManager::setIsBackgroundMusicOn(bool on) {
    saved::write(saved::kBackgroundMusic, on);
    isBackgroundMusicOn = on;
}

int UserDataManager::getUserBestMark() {
    return saved::read(saved::kUserBestMark);
}
// Does not compare with the old best: setting 300 after 500 leaves 300 in both the store and the
// mirror. The caller decides whether a mark is a record.
void UserDataManager::setUserBestMark(int mark) {
    saved::write(saved::kUserBestMark, mark);
    userBestMark = mark;
}

int UserDataManager::getUserBestDistance() {
    return saved::read(saved::kUserBestDistance);
}
// As with the mark, a shorter distance replaces a longer one, so the caller compares first.
void UserDataManager::setUserBestDistance(int distance) {
    saved::write(saved::kUserBestDistance, distance);
    userBestDistance = distance;
}

int UserDataManager::getUserCoinCounts() {
    // Only an edited file holds a negative balance; the game never pays below zero.
    return saved::read(saved::kUserCoinCounts);
}
// Stores a total, not a change: to add 50 to a balance of 300, pass 350.
// SavedValueGuard::addCoins() works out such a sum without overflow.
void UserDataManager::setUserCoinCounts(int coins) {
    saved::write(saved::kUserCoinCounts, coins);
}

int UserDataManager::getOneTurnMark() {
    return saved::read(saved::kOneTurnMark);
}
// Touches this value alone; the best mark and its mirror stay as they are until setUserBestMark()
// is called.
void UserDataManager::setOneTurnMark(int mark) {
    saved::write(saved::kOneTurnMark, mark);
}

int UserDataManager::getOneTurnDistance() {
    return saved::read(saved::kOneTurnDistance);
}
void UserDataManager::setOneTurnDistance(int distance) {
    saved::write(saved::kOneTurnDistance, distance);
}

int UserDataManager::getOneTurnCoinCounts() {
    return saved::read(saved::kOneTurnCoinCounts);
}
void UserDataManager::setOneTurnCoinCounts(int coins) {
    saved::write(saved::kOneTurnCoinCounts, coins);
}

// Code that picks a tip by this number should use SavedValueGuard::hintIndex(), which keeps it
// within the tips there are.
int UserDataManager::getUserHintIndex() {
    return saved::read(saved::kUserHintIndex);
}
void UserDataManager::setUserHintIndex(int index) {
    saved::write(saved::kUserHintIndex, index);
}

int UserDataManager::getLaunchCount() {
    return saved::read(saved::kLaunchCount);
}
void UserDataManager::setLaunchCount(int count) {
    saved::write(saved::kLaunchCount, count);
}

int UserDataManager::getFighterGradeByIndex(int fighterIndex) {
    // Only fighters 1 to 7 have a saved grade; any other index owns nothing.
    const SavedKey* key = saved::fighterGrade(fighterIndex);
    return key ? saved::read(*key) : 0;
}
// An index without a saved grade is dropped silently, which matches the getter answering 0 for it.
void UserDataManager::setFighterGradeByIndex(int fighterIndex, int grade) {
    if (const SavedKey* key = saved::fighterGrade(fighterIndex)) saved::write(*key, grade);
}

// This is the saved choice, which need not be an owned fighter.
// SavedValueGuard::inUseFighterIndex() turns it into one that can fly.
int UserDataManager::getInUseFighterIndex() {
    return saved::read(saved::kInUseFighterIndex);
}
void UserDataManager::setInUseFighterIndex(int fighterIndex) {
    saved::write(saved::kInUseFighterIndex, fighterIndex);
}

int UserDataManager::getBombCount() {
    return saved::read(saved::kBombCount);
}
void UserDataManager::setBombCount(int count) {
    saved::write(saved::kBombCount, count);
}

int UserDataManager::getInvincibleCount() {
    return saved::read(saved::kInvincibleCount);
}
void UserDataManager::setInvincibleCount(int count) {
    saved::write(saved::kInvincibleCount, count);
}

int UserDataManager::getCaptureCount() {
    return saved::read(saved::kCaptureCount);
}
void UserDataManager::setCaptureCount(int count) {
    saved::write(saved::kCaptureCount, count);
}

bool UserDataManager::getIsFirstInGame() {
    return saved::read(saved::kIsFirstInGame) != 0;
}
void UserDataManager::setIsFirstInGame(bool first) {
    saved::write(saved::kIsFirstInGame, first);
}

bool UserDataManager::getIsUsedProp() {
    return saved::read(saved::kIsUsedProp) != 0;
}
void UserDataManager::setIsUsedProp(bool used) {
    saved::write(saved::kIsUsedProp, used);
}

bool UserDataManager::getIsFirstDied() {
    return saved::read(saved::kIsFirstDied) != 0;
}
void UserDataManager::setIsFirstDied(bool first) {
    saved::write(saved::kIsFirstDied, first);
}

bool UserDataManager::getIsFirstToFighterScene() {
    return saved::read(saved::kIsFirstToFighterScene) != 0;
}
void UserDataManager::setIsFirstToFighterScene(bool first) {
    saved::write(saved::kIsFirstToFighterScene, first);
}

// A day of the year starts again at 0 each January, so a smaller number does not mean an earlier
// launch. The yyyymmdd value below does sort in calendar order.
int UserDataManager::getCurDay() {
    return saved::read(saved::kCurDay);
}
void UserDataManager::setCurDay(int day) {
    saved::write(saved::kCurDay, day);
}

int UserDataManager::getLatestLaunchDate() {
    return saved::read(saved::kLatestLaunchDate);
}
// Writes the date without comparing it, so the rule that it never moves back is kept by the
// caller.
void UserDataManager::setLatestLaunchDate(int yyyymmdd) {
    saved::write(saved::kLatestLaunchDate, yyyymmdd);
}

int UserDataManager::getDailyRewardIndex() {
    return saved::read(saved::kDailyRewardIndex);
}
void UserDataManager::setDailyRewardIndex(int index) {
    saved::write(saved::kDailyRewardIndex, index);
}

bool UserDataManager::getIsDailyRewardValide() {
    return saved::read(saved::kIsDailyRewardValide) != 0;
}
void UserDataManager::setIsDailyRewardValide(bool valid) {
    saved::write(saved::kIsDailyRewardValide, valid);
}

bool UserDataManager::getIsFirstSpin() {
    return saved::read(saved::kIsFirstSpin) != 0;
}
void UserDataManager::setIsFirstSpin(bool first) {
    saved::write(saved::kIsFirstSpin, first);
}

int UserDataManager::getBackgroudMusicIndex() {
    return saved::read(saved::kBackgroundMusicIndex);
}
void UserDataManager::setBackgroudMusicIndex(int index) {
    saved::write(saved::kBackgroundMusicIndex, index);
}

int UserDataManager::getBackgroudIndex() {
    return saved::read(saved::kBackgroundIndex);
}
void UserDataManager::setBackgroudIndex(int index) {
    saved::write(saved::kBackgroundIndex, index);
}

int UserDataManager::getShareSuccessCount() {
    return saved::read(saved::kShareSuccessCount);
}
void UserDataManager::setShareSuccessCount(int count) {
    saved::write(saved::kShareSuccessCount, count);
}

int UserDataManager::getEffectsVolume() {
    return saved::read(saved::kEffectsVolume);
}
// The level and the on/off switch are separate keys: a level of 0 leaves isAudioEffectOn
// unchanged.
void UserDataManager::setEffectsVolume(int level) {
    saved::write(saved::kEffectsVolume, level);
}

int UserDataManager::getMusicVolume() {
    return saved::read(saved::kMusicVolume);
}
void UserDataManager::setMusicVolume(int level) {
    saved::write(saved::kMusicVolume, level);
}

bool UserDataManager::getIsReduceFlashes() {
    return saved::read(saved::kReduceFlashes) != 0;
}
void UserDataManager::setIsReduceFlashes(bool on) {
    saved::write(saved::kReduceFlashes, on);
}

// The key's name reads like a switch, but the value is one of three levels, so it is returned as a
// number and not tested against 0.
int UserDataManager::getShakeLevel() {
    return saved::read(saved::kReduceShaking);
}
void UserDataManager::setShakeLevel(int level) {
    saved::write(saved::kReduceShaking, level);
}

bool UserDataManager::getIsShowHitbox() {
    return saved::read(saved::kShowHitbox) != 0;
}
void UserDataManager::setIsShowHitbox(bool on) {
    saved::write(saved::kShowHitbox, on);
}

bool UserDataManager::getIsResumeCountdown() {
    return saved::read(saved::kResumeCountdown) != 0;
}
void UserDataManager::setIsResumeCountdown(bool on) {
    saved::write(saved::kResumeCountdown, on);
}

int UserDataManager::getLanguageChoice() {
    return saved::read(saved::kLanguageChoice);
}
void UserDataManager::setLanguageChoice(int choice) {
    saved::write(saved::kLanguageChoice, choice);
}

int UserDataManager::getSteeringSpeed() {
    return saved::read(saved::kSteeringSpeed);
}
void UserDataManager::setSteeringSpeed(int level) {
    saved::write(saved::kSteeringSpeed, level);
}

bool UserDataManager::getIsStartFullscreen() {
    return saved::read(saved::kStartFullscreen) != 0;
}
// Only records the choice; the window itself is not changed here.
void UserDataManager::setIsStartFullscreen(bool on) {
    saved::write(saved::kStartFullscreen, on);
}

bool UserDataManager::getIsVsync() {
    return saved::read(saved::kVsync) != 0;
}
void UserDataManager::setIsVsync(bool on) {
    saved::write(saved::kVsync, on);
}

namespace {
// At a process reset the instance is dropped rather than reloaded, and the next getInstance()
// builds a new one with fresh mirrors.
const vf::ResetRegistration kReset{"user data", vf::ResetStep::Game,
                                   [] { UserDataManager::destroyInstance(); }};
} // namespace
