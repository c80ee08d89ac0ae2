#pragma once
// The schema of the game's saved values: one line per key of the store, and the only place a
// key's name, type, default and owner are written. The names are a contract with the files on
// players' disks: a key is added, never renamed or reused.
//
// VF_SAVED_KEYS(ROW) calls ROW(Id, row) once per key, in the order --print-saved lists them; each
// line makes `saved::kId`. The data manager's accessors, the options board, the key bindings,
// the start-up guard, the shop, --print-saved, the bench and the fuzz targets name rows, never a
// string, so a key left out of the table does not compile where it is used, and a key in it is
// listed and checked everywhere at once.
//
// Two families of keys keep their names next to their code, because their keys come and go as
// a group: the records table ("record_<place>_<field>", RoundRecords) and the round in flight
// ("round_in_flight_*", RoundCheckpoint). `saved::familyOf` names their owners.
#include "engine/input/Touch.h"

#include <climits>
#include <cstddef>
#include <iterator>
#include <string_view>

struct SavedKey {
    enum class Type {
        Flag,   // "true" / "false"
        Number, // a decimal int, read within [low, high]
        Day,    // a day of the year in the game calendar; absent reads as today
        Key,    // a key or button's number (vf::KeyCode); one outside [low, high] reads as the
                // default (ControlBindings also refuses one its device cannot bind)
    };
    const char* name;
    Type type;
    int defaultValue; // a flag's: 0 or 1; unused for a Day
    int low, high;    // a number outside is read as the nearest end (and logged), a key as the
                      // default
    const char* owner;

    constexpr vf::KeyCode defaultKey() const { return vf::KeyCode(defaultValue); }
};

namespace saved {

constexpr SavedKey flag(const char* name, bool defaultValue, const char* owner) {
    return {name, SavedKey::Type::Flag, defaultValue ? 1 : 0, 0, 1, owner};
}
// Any int the store holds, as the game always read it.
constexpr SavedKey number(const char* name, int defaultValue, const char* owner) {
    return {name, SavedKey::Type::Number, defaultValue, INT_MIN, INT_MAX, owner};
}
// Counts and records are never negative in play; an edited file's negative value reads as 0.
constexpr SavedKey count(const char* name, int defaultValue, const char* owner) {
    return {name, SavedKey::Type::Number, defaultValue, 0, INT_MAX, owner};
}
constexpr SavedKey option(const char* name, int defaultValue, int low, int high,
                          const char* owner) {
    return {name, SavedKey::Type::Number, defaultValue, low, high, owner};
}
constexpr SavedKey day(const char* name, const char* owner) {
    return {name, SavedKey::Type::Day, 0, INT_MIN, INT_MAX, owner};
}
constexpr SavedKey binding(const char* name, vf::KeyCode defaultKey, const char* owner) {
    return {name, SavedKey::Type::Key, int(defaultKey), 0, int(vf::kLastKeyCode), owner};
}

// Owners: the code that writes the key.
inline constexpr const char* kSettings = "settings panel (SettingLayer)";
inline constexpr const char* kRound = "end of a round (RoundResult)";
inline constexpr const char* kCoins = "coins: round, shop, hangar, prizes";
inline constexpr const char* kLoading = "loading tips (LoadingScene)";
inline constexpr const char* kStartUp = "start-up (AppDelegate)";
inline constexpr const char* kHangar = "hangar (FighterScene), slot prizes";
inline constexpr const char* kProps = "props: round, shop, prizes";
inline constexpr const char* kGuides = "first-time guides";
inline constexpr const char* kDailyReward = "daily reward (AppDelegate, DailyRewardLayer)";
inline constexpr const char* kSlot = "slot machine (SlotLayer)";
inline constexpr const char* kUnused = "kept for old saves; nothing writes it";
inline constexpr const char* kOptions = "options board (OptionsLayer)";
inline constexpr const char* kWindow = "options board, F11 (desktop window)";
inline constexpr const char* kControls = "controls board (ControlBindings)";

inline constexpr int kTopVolume = 10;
inline constexpr int kShakeLevels = 3;    // full, a quarter, off
inline constexpr int kLanguageChoices = 3; // the system's, English, Chinese
inline constexpr int kSlowestSteering = 1, kDefaultSteering = 5, kFastestSteering = 10;

// clang-format off
#define VF_SAVED_KEYS(ROW)                                                                         \
    ROW(AudioEffect,          flag("audio_effect", true, kSettings))                               \
    ROW(BackgroundMusic,      flag("background_music", true, kSettings))                           \
    ROW(UserBestMark,         count("user_best_mark", 0, kRound))                                  \
    ROW(UserBestDistance,     count("user_best_distance", 0, kRound))                              \
    ROW(UserCoinCounts,       count("user_coin_counts", 6888, kCoins))                             \
    ROW(OneTurnMark,          count("one_turn_mark", 0, kRound))                                   \
    ROW(OneTurnDistance,      count("one_turn_distance", 0, kRound))                               \
    ROW(OneTurnCoinCounts,    count("one_turn_coin_counts", 0, kRound))                            \
    ROW(UserHintIndex,        number("user_hint_index", 1, kLoading))                              \
    ROW(LaunchCount,          number("launch_count_v_201", 0, kStartUp))                           \
    ROW(FighterGrade1,        number("fighter_grade_1", 3, kHangar))                               \
    ROW(FighterGrade2,        number("fighter_grade_2", 0, kHangar))                               \
    ROW(FighterGrade3,        number("fighter_grade_3", 0, kHangar))                               \
    ROW(FighterGrade4,        number("fighter_grade_4", 0, kHangar))                               \
    ROW(FighterGrade5,        number("fighter_grade_5", 0, kHangar))                               \
    ROW(FighterGrade6,        number("fighter_grade_6", 0, kHangar))                               \
    ROW(FighterGrade7,        number("fighter_grade_7", 0, kHangar))                               \
    ROW(InUseFighterIndex,    number("in_use_fighter_index", 1, kHangar))                          \
    ROW(BombCount,            count("bomb_count", 6, kProps))                                      \
    ROW(InvincibleCount,      count("invincible_count", 6, kProps))                                \
    ROW(CaptureCount,         count("capture_count", 6, kProps))                                   \
    ROW(IsFirstInGame,        flag("is_first_in_game", true, kGuides))                             \
    ROW(IsUsedProp,           flag("is_used_prop", false, kGuides))                                \
    ROW(IsFirstDied,          flag("is_first_died", true, kGuides))                                \
    ROW(IsFirstToFighterScene,flag("is_first_to_fighter_scene", true, kGuides))                    \
    ROW(CurDay,               day("cur_day", kDailyReward))                                        \
    ROW(LatestLaunchDate,     number("latest_launch_date", 0, kStartUp))                           \
    ROW(DailyRewardIndex,     number("daily_reward_index", -1, kDailyReward))                      \
    ROW(IsDailyRewardValide,  flag("is_daily_reward_valide", true, kDailyReward))                  \
    ROW(IsFirstSpin,          flag("isFirstSpin", true, kSlot))                                    \
    ROW(BackgroundMusicIndex, number("background_music_index", -1, kUnused))                       \
    ROW(BackgroundIndex,      number("background_index", -1, kUnused))                             \
    ROW(ShareSuccessCount,    number("share_success_count", 0, kUnused))                           \
    ROW(EffectsVolume,        option("effects_volume", kTopVolume, 0, kTopVolume, kOptions))       \
    ROW(MusicVolume,          option("music_volume", kTopVolume, 0, kTopVolume, kOptions))         \
    ROW(ReduceFlashes,        flag("reduce_flashes", false, kOptions))                             \
    ROW(ReduceShaking,        option("reduce_shaking", 0, 0, kShakeLevels - 1, kOptions))          \
    ROW(ShowHitbox,           flag("show_hitbox", false, kOptions))                                \
    ROW(ResumeCountdown,      flag("resume_countdown", false, kOptions))                           \
    ROW(LanguageChoice,       option("language_choice", 0, 0, kLanguageChoices - 1, kOptions))     \
    ROW(SteeringSpeed,        option("steering_speed", kDefaultSteering, kSlowestSteering,         \
                                   kFastestSteering, kOptions))                                    \
    ROW(StartFullscreen,      flag("start_fullscreen", false, kWindow))                            \
    ROW(Vsync,                flag("vsync", true, kWindow))                                        \
    ROW(KeyUp,                binding("key_up", vf::KeyCode::Up, kControls))                       \
    ROW(KeyDown,              binding("key_down", vf::KeyCode::Down, kControls))                   \
    ROW(KeyLeft,              binding("key_left", vf::KeyCode::Left, kControls))                   \
    ROW(KeyRight,             binding("key_right", vf::KeyCode::Right, kControls))                 \
    ROW(KeyCapture,           binding("key_capture", vf::KeyCode::Z, kControls))                   \
    ROW(KeyBomb,              binding("key_bomb", vf::KeyCode::X, kControls))                      \
    ROW(KeyInvincible,        binding("key_invincible", vf::KeyCode::C, kControls))                \
    ROW(KeyPause,             binding("key_pause", vf::KeyCode::P, kControls))                     \
    ROW(PadUp,                binding("pad_up", vf::KeyCode::GamepadUp, kControls))                \
    ROW(PadDown,              binding("pad_down", vf::KeyCode::GamepadDown, kControls))            \
    ROW(PadLeft,              binding("pad_left", vf::KeyCode::GamepadLeft, kControls))            \
    ROW(PadRight,             binding("pad_right", vf::KeyCode::GamepadRight, kControls))          \
    ROW(PadCapture,           binding("pad_capture", vf::KeyCode::GamepadX, kControls))            \
    ROW(PadBomb,              binding("pad_bomb", vf::KeyCode::GamepadA, kControls))               \
    ROW(PadInvincible,        binding("pad_invincible", vf::KeyCode::GamepadB, kControls))         \
    ROW(PadPause,             binding("pad_pause", vf::KeyCode::GamepadStart, kControls))
// clang-format on

#define VF_SAVED_KEY_ROW(Id, row) inline constexpr SavedKey k##Id = row;
VF_SAVED_KEYS(VF_SAVED_KEY_ROW)
#undef VF_SAVED_KEY_ROW

#define VF_SAVED_KEY_REF(Id, row) &k##Id,
inline constexpr const SavedKey* kAll[] = {VF_SAVED_KEYS(VF_SAVED_KEY_REF)};
#undef VF_SAVED_KEY_REF

inline constexpr int kFighterCount = 7;
inline constexpr const SavedKey* kFighterGrades[kFighterCount] = {
    &kFighterGrade1, &kFighterGrade2, &kFighterGrade3, &kFighterGrade4,
    &kFighterGrade5, &kFighterGrade6, &kFighterGrade7};

// The row of fighter `fighterIndex` (1 to 7), nullptr for any other.
constexpr const SavedKey* fighterGrade(int fighterIndex) {
    return fighterIndex >= 1 && fighterIndex <= kFighterCount ? kFighterGrades[fighterIndex - 1]
                                                              : nullptr;
}

// The row named `name`, nullptr when the table has none.
constexpr const SavedKey* find(std::string_view name) {
    for (const SavedKey* key : kAll)
        if (name == key->name) return key;
    return nullptr;
}

// The owner of a key of one of the families above, nullptr for any other name.
constexpr const char* familyOf(std::string_view name) {
    if (name.starts_with("record_")) return "records table (RoundRecords)";
    if (name.starts_with("round_in_flight_")) return "round in flight (RoundCheckpoint)";
    return nullptr;
}

namespace detail {
constexpr bool namesAreUnique() {
    for (size_t i = 0; i < std::size(kAll); ++i)
        for (size_t j = i + 1; j < std::size(kAll); ++j)
            if (std::string_view(kAll[i]->name) == kAll[j]->name) return false;
    return true;
}
constexpr bool defaultsAreInRange() {
    for (const SavedKey* key : kAll)
        if (key->type != SavedKey::Type::Day &&
            (key->defaultValue < key->low || key->defaultValue > key->high))
            return false;
    return true;
}
constexpr bool noRowIsInAFamily() {
    for (const SavedKey* key : kAll)
        if (familyOf(key->name)) return false;
    return true;
}
} // namespace detail
static_assert(detail::namesAreUnique(), "two saved keys share a name");
static_assert(detail::defaultsAreInRange(), "a saved key's default is outside its range");
static_assert(detail::noRowIsInAFamily(), "a saved key's name belongs to a family of keys");

// The value the game reads for `key` (a flag as 0 or 1, a key as its number): the stored one
// within the row's range, else the nearest end for a number, the default for a key.
int read(const SavedKey& key);
// Stores `value` under `key` (a flag as "true" / "false").
void write(const SavedKey& key, int value);
// Forgets the stored value, so `key` reads as its default again.
void forget(const SavedKey& key);

} // namespace saved
