/*
 * Works out by name what the game needs from its asset folder: the files to have at hand, and the
 * sprite frames each screen asks for together with the atlases loaded at that moment. The atlas
 * map and the language flag are the only inputs; the map is turned into one atlas list per screen,
 * and those lists are then paired with frame names written out here. Nothing is loaded or
 * remembered between calls, so the results follow whatever map and language the caller passes. The
 * frame names are kept by hand and must follow the screens, while enemy pictures come from the
 * table of kinds.
 */
#include "game/app/AssetManifest.h"

#include "engine/assets/AtlasMap.h"
#include "game/app/HomeScene.h"
#include "game/app/LeaveLayer.h"
#include "game/app/SaveNotice.h"
#include "game/enemies/EnemyKindTable.h"
#include "game/meta/FighterScene.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/RecordsLayer.h"
#include "game/meta/RedPacketLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "game/play/WatchLayer.h"
#include "game/ui/KeyNames.h"
#include "game/ui/OverlayInput.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace AssetManifest {
namespace {

using Names = std::vector<std::string>;

// The atlas map's screens, by the ids the screens load their atlases by.
constexpr const char* kHome = HomeScene::kScreenId;
constexpr const char* kRedPacket = RedPacketLayer::kScreenId;
constexpr const char* kSlot = SlotLayer::kScreenId;
// Not a screen but a group of atlases that several panels share. The map is asked for it with
// atlasesFor() in the same way as for a screen id.
constexpr const char* kCloseButton = kPanelCloseButtonAtlases;
constexpr const char* kShop = ShopScene::kScreenId;
constexpr const char* kHangar = FighterScene::kScreenId;
constexpr const char* kLoading = LoadingScene::kScreenId;
constexpr const char* kGame = GameScene::kScreenId;
constexpr const char* kGameEnd = GameEndScene::kScreenId;
constexpr const char* kRecords = RecordsLayer::kScreenId;
constexpr const char* kNotice = SaveNotice::kAtlases;
constexpr const char* kLeave = LeaveLayer::kScreenId;
constexpr const char* kWatch = WatchLayer::kScreenId;
constexpr const char* kOptions = OptionsLayer::kScreenId;
// The same ctl_ pictures are listed under this id and again under kOptions, because neither atlas
// list includes the other. A new key name therefore belongs in both places in frames().
constexpr const char* kKeyNames = kKeyNameAtlases;

// The number is written without padding: numbered("fighter_fire_", 3, "_1.png") gives
// "fighter_fire_3_1.png".
std::string numbered(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

// prefix + i + suffix for i in [from, to]
Names range(const std::string& prefix, int from, int to, const std::string& suffix) {
    // Both ends count, so range("item_", 0, 15, ".png") gives 16 names, and a from above to gives
    // none. The bounds follow the file names and differ between families: the hangar's
    // description_fighter_ pictures run from 0 to 6, but its fighter pictures run from 1 to 7.
    Names out;
    for (int i = from; i <= to; ++i)
        out.push_back(numbered(prefix, i, suffix));
    return out;
}

// Puts the lists end to end in the order given and drops no repeats. Taking whole lists lets a
// call mix names written in braces with the results of range(), bullets() and the like.
Names join(std::initializer_list<Names> parts) {
    Names out;
    for (const Names& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The atlases each screen has in the sprite-frame cache when it asks for its frames: its own,
// from the atlas map, after those of the screens that always come before it. A screen reached
// from only one place also has what that place loaded; the prop shop and the hangar open from
// several places, so only their own count.
struct Atlases {
    // Each list holds atlas names in the order they are joined, with those of earlier screens
    // first.
    Names home, redPacket, slot, closeButton, shop, hangar, loading, game, gameEnd, notice, records,
        leave, watch, options, keyNames;

    // The order of the assignments matters: slot and closeButton read home, game reads loading,
    // and gameEnd reads game. A list read before it is filled is merely empty, so a wrong order
    // would lose atlases without any error.
    Atlases(const vf::AtlasMap& map, bool chinese) {
        // Fixes the map and the language, so that every list below is for the same language.
        auto of = [&](const char* screen) { return map.atlasesFor(screen, chinese); };
        home = of(kHome);
        redPacket = of(kRedPacket);
        // The slot machine opens over the home scene, whose atlases are in the cache by then, so
        // its frames may come from either set.
        slot = join({home, of(kSlot)});
        // the home scene's boards: settings, daily reward, slot machine
        closeButton = join({home, of(kCloseButton)});
        shop = of(kShop);
        hangar = of(kHangar);
        loading = of(kLoading);
        game = join({loading, of(kGame)});
        // Since game already starts with loading, this list ends up as loading, then game, then
        // game end: the path a player takes to the results.
        gameEnd = join({game, of(kGameEnd)});
        // The records panel opens over the home scene or over the game end scene, so it can count
        // on the atlases of neither and gets its own alone.
        records = of(kRecords);
        notice = of(kNotice);
        leave = of(kLeave);
        watch = of(kWatch);
        options = of(kOptions);
        keyNames = of(kKeyNames);
    }

    // Every atlas a screen may load in this language, each once.
    static Names all(const vf::AtlasMap& map, bool chinese) {
        // Walks the screens the map itself names, not the constants above, so an atlas of a screen
        // that has no list in this struct is still included. The search through out keeps the
        // first occurrence and thus the map's order.
        Names out;
        for (const std::string& screen : map.screens())
            for (const std::string& atlas : map.atlasesFor(screen, chinese))
                if (std::find(out.begin(), out.end(), atlas) == out.end()) out.push_back(atlas);
        return out;
    }
};

// Gives every frame of one call the same screen and the same atlas list. No check is made that a
// name is really in one of those atlases, so a misspelt name passes straight through to the
// caller.
void add(std::vector<AtlasFrame>& out, const char* screen, const Names& frameNames, const Names& atlases) {
    for (const std::string& f : frameNames)
        out.push_back({f, screen, atlases});
}

// Shared by the prop shop and the game scene, so that the two cannot drift apart when a button
// changes.
Names propButtons() {
    return {"btn_prop_capture.png", "btn_prop_bomb.png", "btn_prop_invincible.png"};
}

// "bullet-%d-%d.png": every fighter at every grade (the capture pool uses fighters 1 to 5 at
// the grade of the fighter in use, which this covers too).
Names bullets() {
    // 7 fighters by 10 grades make 70 names, from "bullet-1-1.png" to "bullet-7-10.png". The
    // hangar and the game scene both list them, each with its own atlases.
    Names out;
    for (int n = 1; n <= 7; ++n)
        for (int g = 1; g <= 10; ++g)
            out.push_back("bullet-" + std::to_string(n) + "-" + std::to_string(g) + ".png");
    return out;
}

// Every kind's plane and shadow, from the kinds' table; a picture two kinds wear once.
Names enemyPlanes() {
    // A kind added to the table appears here with no change to this function. Each picture is
    // compared with all names gathered so far, so a shadow shared by several kinds is added by the
    // first of them and skipped for the rest.
    Names out;
    for (const EnemyKind& kind : allEnemyKinds()) {
        for (const std::string& frame : {kind.frameName(), kind.shadowFrameName()}) {
            bool seen = false;
            for (const std::string& o : out)
                seen = seen || o == frame;
            if (!seen) out.push_back(frame);
        }
    }
    return out;
}

} // namespace

// The list names atlases by their own files and does not add the pictures behind them.
// AppDelegate::laterPictures() depends on this: it takes .png and .jpg entries as they are and
// looks up the picture of each .plist entry.
std::vector<std::string> files(const vf::AtlasMap& map, bool chinese) {
    // Files named one by one rather than found through the map's screens, and the map file itself.
    // The language changes a single entry here, the screenshot word; its other effect is on the
    // atlases added below.
    Names out = {"launch.png",
                 "Images/Public/scroll_bg0.jpg",
                 "Images/Public/scroll_bg1.jpg",
                 "Images/Public/scroll_bg2.jpg",
                 "Images/Public/scroll_bg1_1.png",
                 "Images/Public/scroll_bg2_1.png",
                 "Images/HomeScene/home_bg.jpg",
                 kDistanceDigitsSmall.file,
                 kDistanceDigitsBig.file,
                 "Images/GameScene/eat.plist",
                 "Audio/game_bg_default.mp3",
                 "Audio/game_bg0.mp3",
                 "Audio/fighter.mp3",
                 "Audio/enemy_bomb.mp3",
                 "Audio/get_coin.mp3",
                 "Audio/get_gem.mp3",
                 "Audio/get_tool.mp3",
                 "Audio/invincible_ready.mp3",
                 "Audio/alert_big.mp3",
                 "Audio/meteor_lanuch.mp3",
                 "Audio/click.mp3",
                 "Audio/capture.mp3",
                 "Audio/big_bang.mp3",
                 "Audio/new_record.mp3",
                 "Audio/open_redpacket.mp3",
                 "Audio/start_spin.wav",
                 "Audio/slot.wav",
                 "Audio/finish.wav",
                 // the desktop program's word after a screenshot
                 chinese ? "Images/Public/screenshot_saved_cn.png"
                         : "Images/Public/screenshot_saved_en.png",
                 vf::kAtlasMapFile};
    // The atlases come without repeats among themselves; the search below is for one that the
    // fixed list already names, such as a .plist written there, so that no file is returned twice.
    Names atlases = Atlases::all(map, chinese);
    for (const std::string& a : atlases) {
        bool seen = false;
        for (const std::string& o : out)
            seen = seen || o == a;
        if (!seen) out.push_back(a);
    }
    return out;
}

// Goes screen by screen, pairing names with the matching list in Atlases. Apart from the red
// packet, the frame names are the same in both languages and only the atlases differ, so both
// languages' atlases must use the same frame names.
std::vector<AtlasFrame> frames(const vf::AtlasMap& map, bool chinese) {
    // Built once for the whole call, so every group below sees the same map and language.
    const Atlases at(map, chinese);
    std::vector<AtlasFrame> out;

    // home scene and the panels it opens without loading atlases of their own
    add(out, kHome,
        {"btn_start.png", "btn_home_fighter.png", "btn_home_setting.png", "btn_leaderboard.png",
         "btn_home_shop.png", "btn_slot.png", "home_logo.png", "red_dot.png", "slot_btn_light.png"},
        at.home);
    // The settings panel loads no atlases of its own, so its frames are entered under the home
    // scene and must be in the home atlases. The same holds for the daily reward board after it.
    add(out, kHome,
        {"setting_board.png", "audio_item.png", "sound_item.png", "setting_yes.png",
         "btn_options.png"},
        at.home);
    add(out, kHome, {"daily_reward_board.png", "daily_reward_got.png", "daily_reward_get.png"}, at.home);
    // Red packet frames are listed for Chinese only. In the other language its atlas list is still
    // filled in but goes unused.
    if (chinese) {
        add(out, kRedPacket,
            {"red_packet_light.png", "red_packet_lock.png", "open_red_packet.png",
             "red_packet_open.png", "red_packet_ok.png"},
            at.redPacket);
    }

    // the close button of the home scene's boards
    add(out, kCloseButton, {"slot_close.png"}, at.closeButton);

    // slot machine
    add(out, kSlot,
        join({{"slot_title.png", "slot_board_0.png", "slot_board_1.png", "btn_coin.png",
               "slot_close.png", "spin_free.png", "spin_2000.png", "slot_light.png",
               "slot_hint_get.png", "tip_buy_coin.png"},
              range("item_", 0, 15, ".png"),
              range("item_", 0, 15, "_h.png"),
              range("item_", 0, 15, "_b.png"),
              range("rocker_", 0, 3, ".png")}),
        at.slot);

    // prop shop
    add(out, kShop,
        join(
            {{"sel_bg.png", "btn_coin.png", "btn_buy_prop.png", "btn_back.png", "tip_buy_coin.png"},
             range("buy_prop_", 0, 2, ".png"),
             propButtons()}),
        at.shop);

    // hangar and its guides
    add(out, kHangar,
        join({{"sel_bg.png", "btn_coin.png", "btn_back.png", "fighter_board.png",
               "fighter_board_h.png", "tip_locked.png", "btn_buy_by_coin.png", "grade_board.png",
               "btn_fight.png", "btn_upgrade.png", "max_level.png", "tip_buy_coin.png",
               "guide_hand.png", "guide_upgrade.png", "guide_fight.png", "guide_upgrade_keys.png",
               "guide_upgrade_pad.png", "guide_fight_keys.png", "guide_fight_pad.png"},
              range("description_fighter_", 0, 6, ".png"),
              range("fighter", 1, 7, ".png"),
              range("lv", 0, 10, ".png"),
              bullets()}),
        at.hangar);

    // loading scene
    add(out, kLoading,
        join({{"loading.png"},
              range("tips_", 0, 3, ".png"),
              range("tips_words_", 0, 3, ".png"),
              {"tips_words_0_keys.png", "tips_words_0_pad.png", "tips_words_0_named.png",
               "tips_words_0_pad_named.png"},
              range("loading_anim_", 0, 3, ".png")}),
        at.loading);

    // game scene: HUD, pause, rebirth, the first-crash guide and the turn notice
    add(out, kGame,
        join({{"icon_coin.png", "icon_meter.png", "btn_pause.png", "guide_hand.png",
               "guide_use_prop.png", "guide_use_prop_keys.png", "guide_use_prop_pad.png",
               "guide_use_prop_named.png", "btn_end_game.png", "btn_resume.png", "game_shop.png",
               "red_dot.png", "btn_rebirth.png", "btn_coin.png", "tip_buy_coin.png",
               "guide_revive.png", "turn_upright.png", "turn_phone.png"},
              propButtons()}),
        at.game);

    // the fight: fighter, bullets, enemies, props, effects, meteorites, tips, animations
    Names fires;
    // Two flame pictures for each of 7 fighters, 14 names from "fighter_fire_1_0.png" to
    // "fighter_fire_7_1.png". A fighter added to the game needs this bound raised along with those
    // of the fighter, shadow and bullet names.
    for (int n = 1; n <= 7; ++n) {
        fires.push_back(numbered("fighter_fire_", n, "_0.png"));
        fires.push_back(numbered("fighter_fire_", n, "_1.png"));
    }
    // A second group under the same screen id as the HUD, with the same atlases: both are on
    // screen during a round. Enemy planes come from the table of kinds, the rest from fixed names
    // and ranges.
    add(out, kGame,
        join({range("fighter", 1, 7, ".png"),
              range("fighter", 1, 7, "_shadow.png"),
              fires,
              bullets(),
              enemyPlanes(),
              range("enemy-bullet-", 1, 5, ".png"),
              {"magnet_light.png",
               "enemy_life_0.png",
               "enemy_life_1.png",
               "drop_out_coin.png",
               "drop_out_dimond_1.png",
               "drop_out_dimond_2.png",
               "drop_out_dimond_3.png",
               "drop_out_double_attack.png",
               "drop_out_magnet.png",
               "drop_out_bomb.png",
               "drop_out_capture_star.png",
               "drop_out_invincible.png",
               "big_bang.png",
               "fishing_net.png",
               "meteorolite.png",
               "meteorolite_path.png",
               "meteorolite_alert_0.png",
               "meteorolite_alert_1.png",
               "meteorolite_wave.png",
               "tip_double_attack.png",
               "tip_magnet.png",
               "tip_bomb.png",
               "tip_capture_star.png",
               "hint_new_record.png",
               "hint_rest.png",
               "tip_invincible.png",
               "icon_meter.png"},
              range("enemy_bomb_", 0, 6, ".png"),
              range("capture_anim_", 0, 3, ".png"),
              range("enemy_hit_", 0, 2, ".png"),
              range("meteorolite_fire_", 0, 2, ".png"),
              range("fighter_wave_", 0, 1, ".png"),
              range("eat_drop_out_", 0, 3, ".png")}),
        at.game);

    // what the player is told about the saves
    add(out, kNotice,
        {"notice_save_damaged_backup.png", "notice_save_damaged_fresh.png",
         "notice_save_impossible.png"},
        at.notice);

    // game end scene and its guide
    add(out, kGameEnd,
        {"tip_mark.png", "tip_distance.png", "tip_collect_coin.png", "tip_best_mark.png",
         "tip_best_distance.png", "game_result.png", "tip_new_record.png", "btn_restart.png",
         "btn_home_fighter.png", "btn_leaderboard.png", "btn_home_shop.png", "btn_back_home.png",
         "btn_coin.png", "red_dot.png", "guide_hand.png", "guide_to_fighter.png",
         "records_entered.png"},
        at.gameEnd);

    // records panel, over the home scene or the game end scene
    add(out, kRecords,
        join({{"records_board.png", "records_row.png", "records_best_mark.png",
               "records_best_distance.png", "records_points.png", "records_distance.png",
               "records_fighter.png", "records_date.png", "records_empty.png", "records_dash.png"},
              range("records_fighter_", 1, 7, ".png")}),
        at.records);

    // the leave question, over any screen
    add(out, kLeave, {"leave_board.png", "btn_stay.png", "btn_leave.png"}, at.leave);

    // a replay's controls and notices over the replayed game, and the watch buttons of the
    // records panel and the results
    add(out, kWatch,
        {"watch_pause.png", "watch_play.png", "watch_speed_1.png", "watch_speed_2.png", "watch_speed_4.png",
         "records_watch.png", "watch_badge.png", "watch_leave.png", "btn_watch_last.png", "watch_refused.png",
         "watch_damaged.png", "watch_desync.png", "watch_over.png"},
        at.watch);

    // the names of moved keys, on the captions that tell which key to press
    add(out, kKeyNames,
        {"ctl_up.png", "ctl_down.png", "ctl_left.png", "ctl_right.png", "ctl_w.png", "ctl_a.png", "ctl_s.png",
         "ctl_d.png", "ctl_p.png", "ctl_z.png", "ctl_x.png", "ctl_c.png", "ctl_1.png", "ctl_2.png", "ctl_3.png",
         "ctl_space.png", "ctl_enter.png", "ctl_tab.png", "ctl_pad_a.png", "ctl_pad_b.png", "ctl_pad_x.png",
         "ctl_pad_y.png", "ctl_pad_start.png", "ctl_pad_up.png", "ctl_pad_down.png", "ctl_pad_left.png",
         "ctl_pad_right.png"},
        at.keyNames);

    // the options board, over the settings panel
    add(out, kOptions,
        {"options_board.png", "opt_less.png", "opt_more.png", "opt_effects_volume.png",
         "opt_music_volume.png", "opt_reduce_flashes.png", "opt_shake.png", "opt_hitbox.png",
         "opt_countdown.png", "opt_language.png", "opt_steering.png", "opt_fullscreen.png", "opt_vsync.png",
         "opt_on.png", "opt_off.png", "opt_shake_full.png", "opt_shake_quarter.png",
         "opt_lang_system.png", "opt_lang_en.png", "opt_lang_zh.png", "opt_controls.png",
         "controls_board.png", "ctl_cell.png", "ctl_head_keys.png", "ctl_head_pad.png",
         "ctl_press_key.png", "ctl_press_button.png", "btn_ctl_reset.png", "ctl_act_up.png",
         "ctl_act_down.png", "ctl_act_left.png", "ctl_act_right.png", "ctl_act_capture.png",
         "ctl_act_bomb.png", "ctl_act_invincible.png", "ctl_act_pause.png", "ctl_up.png",
         "ctl_down.png", "ctl_left.png", "ctl_right.png", "ctl_w.png", "ctl_a.png", "ctl_s.png",
         "ctl_d.png", "ctl_p.png", "ctl_z.png", "ctl_x.png", "ctl_c.png", "ctl_1.png", "ctl_2.png",
         "ctl_3.png", "ctl_space.png", "ctl_enter.png", "ctl_tab.png", "ctl_pad_a.png",
         "ctl_pad_b.png", "ctl_pad_x.png", "ctl_pad_y.png", "ctl_pad_start.png", "ctl_pad_up.png",
         "ctl_pad_down.png", "ctl_pad_left.png", "ctl_pad_right.png"},
        at.options);
    // This is a list of uses, not a set of names. "btn_coin.png" stands under the slot machine,
    // the shop, the hangar, the game and the game end, each time with other atlases, and
    // "icon_meter.png" stands twice under the game scene. A caller that needs unique names must
    // sort out the repeats itself.
    return out;
}

// The same two fonts whose .file entries are in files(). A further font has to be added in both
// places, or its picture would be missing from the file list.
std::vector<NumberFont> numberFonts() {
    return {kDistanceDigitsSmall, kDistanceDigitsBig};
}

} // namespace AssetManifest
