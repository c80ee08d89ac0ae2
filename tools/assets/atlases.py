"""Which frames go into which atlas, and which atlases each screen loads.

A screen can only use frames from atlases that it, or the screens that always come before it,
have loaded. SCREENS says what each screen loads, in order; the generator writes it with every
atlas's frames into the atlas map (MAP_FILE), which the game reads (engine/assets/AtlasMap) and
the asset manifest checks against what the screens ask for.

Frames with words are only in "{lang}" atlases (both languages); a frame needed by several
screens is copied into each screen's atlas rather than relying on a screen that may not have
run (a round can start without the home scene). The user-guide atlases carry every guide
frame, so the guides also work from the home scene's loading alone.
"""

FIGHTERS = ["fighter%d.png" % n for n in range(1, 8)]
BULLETS = ["bullet-%d-%d.png" % (n, g) for n in range(1, 8) for g in range(1, 11)]
# The enemy kinds' pictures (a kind may wear another's); the game's kinds table must name the
# same ones, which tests/game/enemies/EnemyKindTableTest.cpp checks against the atlas.
ENEMY_BASES = (["enemy_money", "enemy_force"] + ["enemy_level%d" % i for i in range(1, 11)]
               + ["enemy_special_level%d" % i for i in range(1, 6)] + ["enemy_rand%d" % i for i in range(1, 5)])
HOME_BUTTONS = ["btn_home_fighter.png", "btn_home_shop.png", "btn_leaderboard.png"]
# Each caption that says to tap has a keyboard ("_keys") and a controller ("_pad") form.
HANDS = ["_keys", "_pad"]
GUIDES = (["guide_hand.png", "guide_use_prop.png", "guide_revive.png", "guide_to_fighter.png",
           "guide_upgrade.png", "guide_fight.png"]
          + ["guide_%s%s.png" % (g, h) for g in ("use_prop", "upgrade", "fight") for h in HANDS])

# plist path ("{lang}" is replaced by "en" and "cn") -> frame names
ATLASES = {
    "Images/HomeScene/home_ui.plist": ["slot_btn_light.png", "red_dot.png"],
    "Images/HomeScene/home_ui_{lang}.plist": ["btn_start.png", "btn_home_setting.png", "btn_slot.png",
                                              "home_logo.png"] + HOME_BUTTONS,
    "Images/HomeScene/red_packet.plist": ["red_packet_light.png", "red_packet_lock.png", "open_red_packet.png",
                                          "red_packet_open.png", "red_packet_ok.png"],
    "Images/Public/public_ui.plist": ["red_dot.png", "setting_yes.png", "daily_reward_got.png"],
    "Images/Public/public_{lang}.plist": ["setting_board.png", "audio_item.png", "sound_item.png",
                                          "daily_reward_board.png", "daily_reward_get.png", "btn_options.png"],
    "Images/UserGuide/user_guide_{lang}.plist": GUIDES,
    "Images/HomeScene/slot_ui.plist": (["slot_board_0.png", "slot_board_1.png", "slot_close.png",
                                        "slot_light.png", "btn_coin.png"]
                                       + ["rocker_%d.png" % i for i in range(4)]
                                       + ["item_%d%s.png" % (k, v) for k in range(16) for v in ("", "_h", "_b")]),
    "Images/HomeScene/slot_ui_{lang}.plist": ["slot_title.png", "slot_hint_get.png", "spin_2000.png",
                                              "spin_free.png"],
    "Images/Shop/get_coin_ui.plist": ["sel_bg.png", "btn_coin.png", "btn_prop_capture.png", "btn_prop_bomb.png",
                                      "btn_prop_invincible.png"],
    "Images/Shop/get_coin_{lang}.plist": ["tip_buy_coin.png", "btn_back.png"],
    "Images/Public/notice_{lang}.plist": ["notice_save_damaged_backup.png", "notice_save_damaged_fresh.png",
                                          "notice_save_impossible.png"],
    "Images/Shop/shop_{lang}.plist": ["buy_prop_0.png", "buy_prop_1.png", "buy_prop_2.png", "btn_buy_prop.png"],
    "Images/FighterScene/fighter_scene_ui.plist": (["fighter_board.png", "fighter_board_h.png", "grade_board.png",
                                                    "guide_hand.png"] + ["lv%d.png" % g for g in range(11)]),
    "Images/FighterScene/fighter_scene_{lang}.plist": (["description_fighter_%d.png" % i for i in range(7)]
                                                       + ["tip_locked.png", "btn_buy_by_coin.png", "btn_upgrade.png",
                                                          "btn_fight.png", "max_level.png", "guide_upgrade.png",
                                                          "guide_fight.png"]
                                                       + ["guide_%s%s.png" % (g, h) for g in ("upgrade", "fight")
                                                          for h in HANDS]),
    "Images/LoadingScene/loading.plist": (["tips_%d.png" % i for i in range(4)]
                                          + ["loading_anim_%d.png" % i for i in range(4)]),
    "Images/LoadingScene/loading_{lang}.plist": (["tips_words_%d.png" % i for i in range(4)] + ["loading.png"]
                                                 + ["tips_words_0%s.png" % h for h in HANDS]
                                                 + ["tips_words_0_named.png", "tips_words_0_pad_named.png"]),
    "Images/GameScene/bullets.plist": BULLETS + ["enemy-bullet-%d.png" % k for k in range(1, 6)],
    "Images/GameScene/enemies.plist": ([b + ".png" for b in ENEMY_BASES] + [b + "_shadow.png" for b in ENEMY_BASES]
                                       + ["enemy_life_0.png", "enemy_life_1.png"]),
    "Images/GameScene/fighters.plist": (FIGHTERS + ["fighter%d_shadow.png" % n for n in range(1, 8)]
                                        + ["fighter_fire_%d_%d.png" % (n, f) for n in range(1, 8) for f in (0, 1)]
                                        + ["magnet_light.png", "fighter_wave_0.png", "fighter_wave_1.png"]),
    "Images/GameScene/fighting_effects.plist": (["enemy_bomb_%d.png" % i for i in range(7)]
                                                + ["enemy_hit_%d.png" % i for i in range(3)]
                                                + ["capture_anim_%d.png" % i for i in range(4)]
                                                + ["eat_drop_out_%d.png" % i for i in range(4)]
                                                + ["meteorolite_fire_%d.png" % i for i in range(3)]
                                                + ["meteorolite.png", "meteorolite_path.png", "meteorolite_alert_0.png",
                                                   "meteorolite_alert_1.png", "meteorolite_wave.png", "big_bang.png",
                                                   "fishing_net.png"]),
    "Images/GameScene/game_scene_ui.plist": ["icon_coin.png", "icon_meter.png", "btn_pause.png", "red_dot.png",
                                             "guide_hand.png", "drop_out_coin.png", "drop_out_dimond_1.png",
                                             "drop_out_dimond_2.png", "drop_out_dimond_3.png",
                                             "drop_out_double_attack.png", "drop_out_magnet.png", "drop_out_bomb.png",
                                             "drop_out_capture_star.png", "drop_out_invincible.png",
                                             "turn_phone.png"],
    "Images/GameScene/game_scene_{lang}.plist": ["btn_end_game.png", "btn_resume.png", "game_shop.png",
                                                 "btn_rebirth.png", "tip_double_attack.png", "tip_magnet.png",
                                                 "tip_bomb.png", "tip_capture_star.png", "tip_invincible.png",
                                                 "hint_new_record.png", "hint_rest.png", "guide_use_prop.png",
                                                 "guide_revive.png", "guide_use_prop_named.png", "turn_upright.png"]
                                                + ["guide_use_prop%s.png" % h for h in HANDS],
    "Images/GameEndScene/game_end_scene_ui_{lang}.plist": (["tip_mark.png", "tip_distance.png", "tip_collect_coin.png",
                                                            "tip_best_mark.png", "tip_best_distance.png",
                                                            "game_result.png", "tip_new_record.png", "btn_restart.png",
                                                            "btn_back_home.png", "guide_to_fighter.png",
                                                            "btn_coin.png", "red_dot.png", "guide_hand.png"]
                                                           + HOME_BUTTONS),
    "Images/Records/records_{lang}.plist": (["records_board.png", "records_row.png", "records_best_mark.png",
                                             "records_best_distance.png", "records_points.png",
                                             "records_distance.png", "records_fighter.png", "records_date.png",
                                             "records_empty.png", "records_entered.png", "records_dash.png"]
                                            + ["records_fighter_%d.png" % n for n in range(1, 8)]),
    "Images/Leave/leave_{lang}.plist": ["leave_board.png", "btn_stay.png", "btn_leave.png"],
    "Images/Watch/watch_ui.plist": ["watch_pause.png", "watch_play.png", "watch_speed_1.png", "watch_speed_2.png",
                                    "watch_speed_4.png", "records_watch.png"],
    "Images/Watch/watch_{lang}.plist": ["watch_badge.png", "watch_leave.png", "btn_watch_last.png",
                                        "watch_refused.png", "watch_damaged.png", "watch_desync.png",
                                        "watch_over.png"],
    "Images/Options/options_{lang}.plist": (["options_board.png", "opt_less.png", "opt_more.png"]
                                            + [k + ".png" for k in ("opt_effects_volume", "opt_music_volume",
                                                                    "opt_reduce_flashes", "opt_shake", "opt_hitbox",
                                                                    "opt_countdown", "opt_language", "opt_steering",
                                                                    "opt_fullscreen", "opt_vsync", "opt_on", "opt_off",
                                                                    "opt_shake_full", "opt_shake_quarter",
                                                                    "opt_lang_system", "opt_lang_en",
                                                                    "opt_lang_zh", "opt_controls")]
                                            + ["controls_board.png", "ctl_cell.png", "ctl_head_keys.png",
                                               "ctl_head_pad.png", "ctl_press_key.png", "ctl_press_button.png",
                                               "btn_ctl_reset.png"]
                                            + ["ctl_act_%s.png" % k for k in ("up", "down", "left", "right",
                                                                              "capture", "bomb", "invincible",
                                                                              "pause")]
                                            + ["ctl_%s.png" % k for k in ("up", "down", "left", "right", "w", "a",
                                                                          "s", "d", "p", "z", "x", "c", "1", "2",
                                                                          "3", "space", "enter", "tab", "pad_a",
                                                                          "pad_b", "pad_x", "pad_y", "pad_start",
                                                                          "pad_up", "pad_down", "pad_left",
                                                                          "pad_right")]),
}

# the red packet exists only in Chinese
CHINESE_ONLY = {"Images/HomeScene/red_packet.plist"}

GET_COIN = ["Images/Shop/get_coin_{lang}.plist", "Images/Shop/get_coin_ui.plist"]

# What each screen (by its stable screen id) or shared piece loads, in loading order. An atlas
# loaded again changes nothing; of two atlases holding a frame, the later one's is used.
SCREENS = {
    "HomeScene": ["Images/HomeScene/home_ui.plist", "Images/Public/public_{lang}.plist",
                  "Images/HomeScene/home_ui_{lang}.plist", "Images/UserGuide/user_guide_{lang}.plist",
                  "Images/Public/public_ui.plist"],
    # over the home scene, Chinese and the first launch only
    "RedPacketLayer": ["Images/HomeScene/red_packet.plist"],
    # over the home scene
    "SlotLayer": ["Images/HomeScene/slot_ui_{lang}.plist", GET_COIN[0], "Images/HomeScene/slot_ui.plist"],
    # the close button of the home scene's boards (settings, daily reward, slot machine)
    "PanelCloseButton": ["Images/HomeScene/slot_ui.plist"],
    # over the home scene, a round's pause overlay or the game end scene: only its own count
    "ShopScene": ["Images/Shop/shop_{lang}.plist"] + GET_COIN,
    "FighterScene": ["Images/FighterScene/fighter_scene_ui.plist", "Images/FighterScene/fighter_scene_{lang}.plist",
                     GET_COIN[0], "Images/GameScene/bullets.plist", "Images/GameScene/fighters.plist",
                     GET_COIN[1]],
    "LoadingScene": ["Images/LoadingScene/loading.plist", "Images/LoadingScene/loading_{lang}.plist"] + GET_COIN,
    # loaded by the loading scene for the round, after the loading scene's own
    "GameScene": ["Images/GameScene/game_scene_{lang}.plist", "Images/GameScene/bullets.plist",
                  "Images/GameScene/enemies.plist", "Images/GameScene/fighters.plist",
                  "Images/GameScene/fighting_effects.plist", "Images/GameScene/game_scene_ui.plist"],
    # after everything the round loaded
    "GameEndScene": ["Images/GameEndScene/game_end_scene_ui_{lang}.plist", "Images/Records/records_{lang}.plist"],
    # over the home scene or the game end scene
    "RecordsLayer": ["Images/Records/records_{lang}.plist"],
    # over whatever screen is up, so each loads its own
    "SaveNotice": ["Images/Public/notice_{lang}.plist"],
    "LeaveLayer": ["Images/Leave/leave_{lang}.plist"],
    # a replay's controls and notices, and the records' and the results' watch buttons
    "WatchLayer": ["Images/Watch/watch_ui.plist", "Images/Watch/watch_{lang}.plist"],
    # over the settings panel
    "OptionsLayer": ["Images/Options/options_{lang}.plist"],
    # the key-name pictures on captions that name a moved key, on any screen
    "KeyNames": ["Images/Options/options_{lang}.plist"],
}

MAP_FILE = "atlas_map.txt"
LANGUAGES = (("en", "en"), ("zh", "cn"))  # (the game's name for it, the file names' suffix)


def expanded():
    """(plist path, language or None, frames) for every atlas file."""
    out = []
    for path, frames in ATLASES.items():
        if "{lang}" in path:
            for lang in ("en", "cn"):
                out.append((path.replace("{lang}", lang), lang, frames))
        else:
            out.append((path, None, frames))
    return out


def atlases_of(screen, suffix):
    """The atlas files a screen loads in one language ("en" or "cn"), in order."""
    out = []
    for path in SCREENS[screen]:
        if path in CHINESE_ONLY and suffix != "cn":
            continue
        out.append(path.replace("{lang}", suffix))
    return out


def map_text():
    """The atlas map: a line per screen and language with the atlases it loads in order, then a
    line per atlas file with the frames it holds."""
    known = {path for path, _, _ in expanded()}
    loaded = set()
    for screen in SCREENS:
        for lang, suffix in LANGUAGES:
            for path in atlases_of(screen, suffix):
                if path not in known:
                    raise ValueError("screen %s loads %s, which is no atlas" % (screen, path))
                loaded.add(path)
    if known - loaded:
        raise ValueError("atlases no screen loads: " + ", ".join(sorted(known - loaded)))
    lines = ["# Which atlases each screen loads, in order, and which frames each atlas holds.",
             "# Written by tools/assets/generate.py from tools/assets/atlases.py: do not edit.",
             "#   screen <screen id> <en|zh> <atlas>...",
             "#   atlas <atlas> <frame>..."]
    for screen in SCREENS:
        for lang, suffix in LANGUAGES:
            lines.append(" ".join(["screen", screen, lang] + atlases_of(screen, suffix)))
    for path, _, frames in sorted(expanded()):
        lines.append(" ".join(["atlas", path] + list(frames)))
    return "\n".join(lines) + "\n"
