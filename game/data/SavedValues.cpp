#include "game/data/SavedValues.h"

#include "game/data/ControlBindings.h"
#include "game/data/RoundCheckpoint.h"
#include "game/data/RoundRecords.h"
#include "game/data/UserDataManager.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Lines {
    std::ostream& out;
    void flag(const std::string& key, bool value) const {
        out << key << '=' << (value ? "true" : "false") << '\n';
    }
    void number(const std::string& key, int value) const { out << key << '=' << value << '\n'; }
};

} // namespace

void printSavedValues(std::ostream& out) {
    UserDataManager* data = UserDataManager::getInstance();
    const Lines line{out};
    line.flag("audio_effect", data->getIsAudioEffectOn());
    line.flag("background_music", data->getIsBackgroundMusicOn());
    line.number("user_best_mark", data->getUserBestMark());
    line.number("user_best_distance", data->getUserBestDistance());
    line.number("user_coin_counts", data->getUserCoinCounts());
    line.number("one_turn_mark", data->getOneTurnMark());
    line.number("one_turn_distance", data->getOneTurnDistance());
    line.number("one_turn_coin_counts", data->getOneTurnCoinCounts());
    line.number("user_hint_index", data->getUserHintIndex());
    line.number("launch_count_v_201", data->getLaunchCount());
    for (int fighter = 1; fighter <= 7; ++fighter)
        line.number("fighter_grade_" + std::to_string(fighter),
                    data->getFighterGradeByIndex(fighter));
    line.number("in_use_fighter_index", data->getInUseFighterIndex());
    line.number("bomb_count", data->getBombCount());
    line.number("invincible_count", data->getInvincibleCount());
    line.number("capture_count", data->getCaptureCount());
    line.flag("is_first_in_game", data->getIsFirstInGame());
    line.flag("is_used_prop", data->getIsUsedProp());
    line.flag("is_first_died", data->getIsFirstDied());
    line.flag("is_first_to_fighter_scene", data->getIsFirstToFighterScene());
    line.number("cur_day", data->getCurDay());
    line.number("latest_launch_date", data->getLatestLaunchDate());
    line.number("daily_reward_index", data->getDailyRewardIndex());
    line.flag("is_daily_reward_valide", data->getIsDailyRewardValide());
    line.flag("isFirstSpin", data->getIsFirstSpin());
    line.number("background_music_index", data->getBackgroudMusicIndex());
    line.number("background_index", data->getBackgroudIndex());
    line.number("share_success_count", data->getShareSuccessCount());
    line.number("effects_volume", data->getEffectsVolume());
    line.number("music_volume", data->getMusicVolume());
    line.flag("reduce_flashes", data->getIsReduceFlashes());
    line.number("reduce_shaking", data->getShakeLevel());
    line.flag("show_hitbox", data->getIsShowHitbox());
    line.flag("resume_countdown", data->getIsResumeCountdown());
    line.number("language_choice", data->getLanguageChoice());
    line.number("steering_speed", data->getSteeringSpeed());
    line.flag("start_fullscreen", data->getIsStartFullscreen());
    line.flag("vsync", data->getIsVsync());
    for (controls::Device device : {controls::Device::Keyboard, controls::Device::Controller})
        for (int action = 0; action < controls::kActionCount; ++action)
            line.number(controls::savedKeyOf(controls::Action(action), device),
                        int(controls::boundKey(controls::Action(action), device)));
    // The records table, as far as it goes: an empty table has no keys.
    const std::vector<RoundRecord> records = RoundRecords::load();
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string place = "record_" + std::to_string(i + 1) + "_";
        line.number(place + "mark", records[i].mark);
        line.number(place + "distance", records[i].distance);
        line.number(place + "fighter", records[i].fighter);
        line.number(place + "date", records[i].date);
    }
    // A round written down in the background and not yet credited, when there is one.
    if (const auto round = RoundCheckpoint::load()) {
        line.number("round_in_flight_mark", round->mark);
        line.number("round_in_flight_distance", round->distance);
        line.number("round_in_flight_coins", round->coins);
        line.number("round_in_flight_fighter", round->fighter);
        line.number("round_in_flight_date", round->date);
    }
}
