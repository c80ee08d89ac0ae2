#pragma once
// The player's saved values, one typed accessor pair per key of the engine's key-value store;
// each key's name, default and range are its row in SavedKeys.h.
// Four values are cached in public members for the code that reads them every frame or every
// sound; their setters write the store and the member together.
#include "game/data/SavedKeys.h"

#include <memory>

class UserDataManager {
  public:
    static UserDataManager* getInstance();
    // Forgets the instance, so the next getInstance() reads the store afresh. The game never
    // calls it; tests do, after they open a fresh store.
    static void destroyInstance();

    // Reloads the four cached members from the store.
    void takeSnapshot();
    // Asks the store to write to disk now. A save that fails while saving is impossible posts
    // "save_failed", so that the player can be told.
    void archiveUserData();
    // While one lives, archiveUserData() only notes the flush; the last one to end does it.
    // For an action made of steps that each archive, so that they reach the disk together.
    class ArchiveBatch {
      public:
        ArchiveBatch();
        ~ArchiveBatch();
        ArchiveBatch(const ArchiveBatch&) = delete;
        ArchiveBatch& operator=(const ArchiveBatch&) = delete;
    };

    bool getIsAudioEffectOn();
    void setIsAudioEffectOn(bool on);
    bool getIsBackgroundMusicOn();
    void setIsBackgroundMusicOn(bool on);
    int getUserBestMark();
    void setUserBestMark(int mark);
    int getUserBestDistance();
    void setUserBestDistance(int distance);

    int getUserCoinCounts();
    void setUserCoinCounts(int coins);
    int getOneTurnMark();
    void setOneTurnMark(int mark);
    int getOneTurnDistance();
    void setOneTurnDistance(int distance);
    int getOneTurnCoinCounts();
    void setOneTurnCoinCounts(int coins);
    int getUserHintIndex();
    void setUserHintIndex(int index);
    int getLaunchCount();
    void setLaunchCount(int count);
    int getFighterGradeByIndex(int fighterIndex);
    void setFighterGradeByIndex(int fighterIndex, int grade);
    int getInUseFighterIndex();
    void setInUseFighterIndex(int fighterIndex);
    int getBombCount();
    void setBombCount(int count);
    int getInvincibleCount();
    void setInvincibleCount(int count);
    int getCaptureCount();
    void setCaptureCount(int count);
    bool getIsFirstInGame();
    void setIsFirstInGame(bool first);
    bool getIsUsedProp();
    void setIsUsedProp(bool used);
    bool getIsFirstDied();
    void setIsFirstDied(bool first);
    bool getIsFirstToFighterScene();
    void setIsFirstToFighterScene(bool first);
    // Day of the year of the last launch (0 = 1 January, game calendar); today when never
    // stored.
    int getCurDay();
    void setCurDay(int day);
    // The latest date (yyyymmdd, game calendar) the game was launched on, never moved back by a
    // clock set back; 0 when never stored (a save from before it was kept).
    int getLatestLaunchDate();
    void setLatestLaunchDate(int yyyymmdd);
    int getDailyRewardIndex();
    void setDailyRewardIndex(int index);
    bool getIsDailyRewardValide();
    void setIsDailyRewardValide(bool valid);
    bool getIsFirstSpin();
    void setIsFirstSpin(bool first);

    // Kept for the saved keys they own; nothing in the game calls them.
    int getBackgroudMusicIndex();
    void setBackgroudMusicIndex(int index);
    int getBackgroudIndex();
    void setBackgroudIndex(int index);
    int getShareSuccessCount();
    void setShareSuccessCount(int count);

    // The options board. An absent key reads as the game played before the board existed, and
    // an edited file's value outside its range is read as the nearest valid one.
    static constexpr int kTopVolume = saved::kTopVolume;
    enum ShakeLevel { kShakeFull = 0, kShakeQuarter = 1, kShakeOff = 2 };
    enum LanguageChoice { kLanguageSystem = 0, kLanguageEnglish = 1, kLanguageChinese = 2 };
    static constexpr int kSlowestSteering = saved::kSlowestSteering,
                         kDefaultSteering = saved::kDefaultSteering,
                         kFastestSteering = saved::kFastestSteering;
    // 0 (silent) to 10 (full), 10 when never stored.
    int getEffectsVolume();
    void setEffectsVolume(int level);
    int getMusicVolume();
    void setMusicVolume(int level);
    bool getIsReduceFlashes();
    void setIsReduceFlashes(bool on);
    int getShakeLevel();
    void setShakeLevel(int level);
    bool getIsShowHitbox();
    void setIsShowHitbox(bool on);
    bool getIsResumeCountdown();
    void setIsResumeCountdown(bool on);
    int getLanguageChoice();
    void setLanguageChoice(int choice);
    // 1 to 10, 5 the speed the game always had.
    int getSteeringSpeed();
    void setSteeringSpeed(int level);
    // The desktop window's state at the next launch, kept as the board or F11 last left it.
    bool getIsStartFullscreen();
    void setIsStartFullscreen(bool on);
    // Whether the desktop window's presents wait for the display (where the renderer lets them).
    bool getIsVsync();
    void setIsVsync(bool on);

    // Fixed answers: these never touch the store.
    bool getIsRatedApp() { return true; }
    void setIsRatedApp(bool) {}
    bool getIsInReview() { return false; }
    bool getIsHaveFreeSpin() { return false; }
    void setIsHaveFreeSpin(bool) {}
    bool getIsHaveRewardAd() { return false; }
    void setIsHaveRewardAd(bool) {}
    bool getIsHintedRewardAd() { return true; }
    void setIsHintedRewardAd(bool) {}

    // Mirrors of the saved effects and music switches, best mark and best distance.
    bool isAudioEffectOn = true;
    bool isBackgroundMusicOn = true;
    int userBestMark = 0;
    int userBestDistance = 0;

  private:
    // Only getInstance() can make one.
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit UserDataManager(Key);
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

  private:
    static void tellIfSavingFailed(bool saved);
    static std::unique_ptr<UserDataManager> singleInstance;
};
