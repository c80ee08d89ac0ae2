"""Menu and HUD pictures: buttons, panels, captions, icons. Words come from TEXT by language."""

import math

from PIL import Image

import effects
import planes
from draw import (Canvas, FONT_CJK, FONT_LATIN, FONT_LATIN_COND, darken, hexc, lighten, mix,
                  reg_poly, star_points, with_alpha)

OUT = (24, 18, 30, 255)

# key -> (English, Chinese)
TEXT = {
    "start": ("START", "开始游戏"),
    "hangar": ("HANGAR", "机库"),
    "settings": ("SETTINGS", "设置"),
    "rank": ("RANK", "排行榜"),
    "shop": ("SHOP", "商店"),
    "slot": ("LUCKY", "抽奖"),
    "logo_sub": ("SHOOTER", "飞行射击"),
    "end_game": ("END GAME", "结束游戏"),
    "resume": ("RESUME", "继续游戏"),
    "prop_shop": ("PROP SHOP", "道具商店"),
    "rebirth": ("REBIRTH", "立即复活"),
    "give_up": ("END GAME", "结束游戏"),
    "use_prop": ("Tap a prop\nto use it!", "点击道具\n立即使用！"),
    "use_prop_keys": ("Press 1, 2 or 3\nto use a prop!", "按 1、2、3 键\n立即使用道具！"),
    "use_prop_pad": ("Press X, A or B\nto use a prop!", "按 X、A、B 键\n立即使用道具！"),
    "use_prop_named": ("Press one of these\nto use a prop!", "按下列按键\n立即使用道具！"),
    "revive": ("Your first rebirth is FREE!", "首次复活免费！"),
    "turn_upright": ("TURN THE PHONE UPRIGHT", "请把手机竖过来"),
    "tip_double_attack": ("DOUBLE ATTACK!", "双倍火力！"),
    "tip_magnet": ("MAGNET!", "磁铁吸金！"),
    "tip_bomb": ("+1 BOMB", "炸弹 +1"),
    "tip_capture_star": ("+1 CAPTURE NET", "捕获网 +1"),
    "tip_invincible": ("INVINCIBLE!", "无敌冲刺！"),
    "new_record": ("NEW RECORD!", "新纪录！"),
    "rest": ("REST TIME!\nGrab the coins!", "休息时间\n尽情收集金币！"),
    "buy_coin": ("Not enough coins!", "金币不足！"),
    "save_damaged_backup": ("Your save could not be read. It is kept, untouched, in the data\nfolder as vantaflux.save.damaged-1 (or the next number);\nthe game goes on from the backup of your last save.",
                            "存档无法读取，已原样保留在数据文件夹中\n（vantaflux.save.damaged-1 或下一个编号）；\n游戏从上一次存档的备份继续。"),
    "save_damaged_fresh": ("Your save could not be read. It is kept, untouched, in the data\nfolder as vantaflux.save.damaged-1 (or the next number);\nthe game starts afresh.",
                           "存档无法读取，已原样保留在数据文件夹中\n（vantaflux.save.damaged-1 或下一个编号）；\n游戏重新开始。"),
    "save_impossible": ("Progress cannot be saved right now:\nwhat you earn is kept only until you quit.",
                        "暂时无法保存游戏进度：\n本次所得只保留到退出游戏为止。"),
    "loading": ("LOADING...", "加载中..."),
    "screenshot_saved": ("SCREENSHOT SAVED", "截图已保存"),
    "tips_words_0": ("Drag anywhere on the screen\nto steer your fighter.", "在屏幕任意位置拖动\n即可操控战机"),
    "tips_words_0_keys": ("Steer your fighter with\nthe arrow keys or W A S D.", "用方向键或 W A S D\n操控战机"),
    "tips_words_0_named": ("Steer your fighter with\nthe keys above.", "用上面的按键\n操控战机"),
    "tips_words_0_pad_named": ("Steer your fighter with the\nleft stick or the buttons above.", "用左摇杆或上面的按键\n操控战机"),
    "tips_words_0_pad": ("Steer your fighter with\nthe left stick or the d-pad.", "用左摇杆或十字键\n操控战机"),
    "tips_words_1": ("Shoot down the golden plane\nfor a shower of coins.", "击落金色飞机\n可获得大量金币"),
    "tips_words_2": ("A bomb clears\nthe whole screen.", "炸弹可以清除\n全屏的敌机"),
    "tips_words_3": ("Upgrade fighters in the hangar\nto hit harder.", "在机库升级战机\n火力更强"),
    "tip_mark": ("POINTS", "得分"),
    "tip_distance": ("DISTANCE", "距离"),
    "tip_collect_coin": ("COINS", "金币"),
    "tip_best_mark": ("BEST POINTS", "最高得分"),
    "tip_best_distance": ("BEST DISTANCE", "最远距离"),
    "game_result": ("RESULTS", "战斗结算"),
    "tip_new_record": ("NEW!", "新纪录"),
    "restart": ("PLAY AGAIN", "再来一局"),
    "back_home": ("HOME", "主页"),
    "to_fighter": ("Upgrade your fighter\nin the HANGAR!", "去机库\n升级你的战机吧！"),
    "locked": ("LOCKED", "未解锁"),
    "buy": ("BUY", "购买"),
    "upgrade": ("UPGRADE", "升级"),
    "fight": ("FIGHT", "出战"),
    "max_level": ("MAX LEVEL", "已满级"),
    "guide_upgrade": ("Tap UPGRADE\nto power up!", "点击升级\n提升火力！"),
    "guide_fight": ("Now tap FIGHT!", "点击出战！"),
    "guide_upgrade_keys": ("Press ENTER\nto power up!", "按回车键升级\n提升火力！"),
    "guide_upgrade_pad": ("Press A\nto power up!", "按 A 键升级\n提升火力！"),
    "guide_fight_keys": ("Now press ENTER\nto FIGHT!", "按回车键出战！"),
    "guide_fight_pad": ("Now press A\nto FIGHT!", "按 A 键出战！"),
    "back": ("BACK", "返回"),
    "slot_title": ("LUCKY SLOT", "幸运转盘"),
    "slot_hint_get": ("YOU WIN!", "恭喜获得"),
    "spin": ("SPIN", "抽一次"),
    "spin_free": ("FREE SPIN", "免费抽奖"),
    "daily_title": ("DAILY REWARD", "每日奖励"),
    "get": ("GET", "领取"),
    "sound_fx": ("SOUND FX", "音效"),
    "music": ("MUSIC", "音乐"),
    "records": ("RECORDS", "排行榜"),
    "records_points": ("POINTS", "得分"),
    "records_distance": ("DISTANCE", "距离"),
    "records_fighter": ("FIGHTER", "战机"),
    "records_date": ("DATE", "日期"),
    "records_empty": ("No rounds yet.\nFly one!", "暂无记录\n快去挑战吧！"),
    "records_entered": ("RECORDS PLACE", "排行榜名次"),
    "leave_title": ("LEAVE", "离开游戏"),
    "leave_question": ("Leave the game?", "要离开游戏吗？"),
    "leave_note": ("A round in play ends\nand its coins are kept.", "进行中的一局将结束\n金币和成绩都会保存"),
    "stay": ("STAY", "留下"),
    "leave": ("LEAVE", "离开"),
    "watch_badge": ("REPLAY", "回放"),
    "watch_leave": ("LEAVE", "离开"),
    "watch_last": ("WATCH LAST ROUND", "观看上一局"),
    "watch_refused": ("This replay was made by another version of the game,\nwhose rules may differ: it cannot be watched.",
                      "这段回放来自另一个版本的游戏，\n规则可能不同，无法观看。"),
    "watch_damaged": ("This file is damaged or is not a replay:\nit cannot be watched.",
                      "这个文件已损坏或不是回放，\n无法观看。"),
    "watch_desync": ("The replay no longer plays as it was recorded:\nit stops here.",
                     "回放与录制时不再一致，\n到此停止。"),
    "watch_over": ("The replay is over.", "回放结束。"),
    "options": ("OPTIONS", "选项"),
    "opt_effects_volume": ("EFFECTS VOLUME", "音效音量"),
    "opt_music_volume": ("MUSIC VOLUME", "音乐音量"),
    "opt_reduce_flashes": ("FEWER FLASHES", "减少闪烁"),
    "opt_shake": ("SCREEN SHAKE", "屏幕震动"),
    "opt_hitbox": ("SHOW HITBOX", "显示判定点"),
    "opt_countdown": ("RESUME COUNTDOWN", "继续前倒数"),
    "opt_language": ("LANGUAGE", "语言"),
    "opt_fullscreen": ("FULLSCREEN", "全屏"),
    "opt_vsync": ("VSYNC", "垂直同步"),
    "opt_steering": ("STEERING SPEED", "操控速度"),
    "opt_on": ("ON", "开"),
    "opt_off": ("OFF", "关"),
    "opt_shake_full": ("FULL", "完整"),
    "opt_shake_quarter": ("1/4", "四分之一"),
    "opt_lang_system": ("SYSTEM", "跟随系统"),
    "opt_lang_en": ("ENGLISH", "English"),
    "opt_lang_zh": ("中文", "中文"),
    "opt_controls": ("CONTROLS", "按键设置"),
    "ctl_head_keys": ("KEYS", "键盘"),
    "ctl_head_pad": ("CONTROLLER", "手柄"),
    "ctl_press_key": ("PRESS A KEY", "请按新按键"),
    "ctl_press_button": ("PRESS A BUTTON", "请按新按钮"),
    "ctl_reset": ("RESET TO DEFAULTS", "恢复默认"),
    "ctl_act_up": ("STEER UP", "向上"),
    "ctl_act_down": ("STEER DOWN", "向下"),
    "ctl_act_left": ("STEER LEFT", "向左"),
    "ctl_act_right": ("STEER RIGHT", "向右"),
    "ctl_act_capture": ("CAPTURE NET", "捕获网"),
    "ctl_act_bomb": ("BOMB", "炸弹"),
    "ctl_act_invincible": ("INVINCIBLE", "无敌"),
    "ctl_act_pause": ("PAUSE", "暂停"),
    "ctl_up": ("UP", "上"), "ctl_down": ("DOWN", "下"), "ctl_left": ("LEFT", "左"), "ctl_right": ("RIGHT", "右"),
    "ctl_w": ("W", "W"), "ctl_a": ("A", "A"), "ctl_s": ("S", "S"), "ctl_d": ("D", "D"), "ctl_p": ("P", "P"),
    "ctl_z": ("Z", "Z"), "ctl_x": ("X", "X"), "ctl_c": ("C", "C"), "ctl_1": ("1", "1"), "ctl_2": ("2", "2"),
    "ctl_3": ("3", "3"), "ctl_space": ("SPACE", "空格"), "ctl_enter": ("ENTER", "回车"), "ctl_tab": ("TAB", "TAB"),
    "ctl_pad_a": ("A", "A"), "ctl_pad_b": ("B", "B"), "ctl_pad_x": ("X", "X"), "ctl_pad_y": ("Y", "Y"),
    "ctl_pad_start": ("START", "START"), "ctl_pad_up": ("D-PAD UP", "十字键上"),
    "ctl_pad_down": ("D-PAD DOWN", "十字键下"), "ctl_pad_left": ("D-PAD LEFT", "十字键左"),
    "ctl_pad_right": ("D-PAD RIGHT", "十字键右"),
}

FIGHTER_NAMES = [("FALCON", "猎鹰"), ("PHOENIX", "凤凰"), ("HORNET", "黄蜂"), ("VIPER", "蝰蛇"),
                 ("STORM", "风暴"), ("AURUM", "金翼"), ("DRAGON", "魔龙")]
FIGHTER_TRAITS = [("A balanced starter plane.", "攻守均衡的入门战机"),
                  ("Comes back once per round\nfor free after a crash.", "每局坠毁后\n可免费复活一次"),
                  ("Permanent coin magnet.", "永久磁铁，自动吸金"),
                  ("Fires double shots.", "双发子弹，火力全开"),
                  ("Double shots and\na permanent magnet.", "双发子弹\n永久磁铁"),
                  ("Coins and gems\ncount double.", "金币和宝石\n收益翻倍"),
                  ("Double shots, plus two free\ninvincibilities every round.", "双发子弹\n每局赠送两次无敌")]
PROP_ROWS = [("CAPTURE NET", "捕获网", "Turns an enemy into your\nwingman for 20 seconds.", "捕获一架敌机\n与你并肩作战20秒"),
             ("BOMB", "炸弹", "Destroys every enemy\non the screen.", "瞬间消灭\n全屏敌机"),
             ("INVINCIBLE", "无敌", "Blast ahead untouchable\nfor 3 seconds.", "无敌冲刺3秒\n撞毁一切敌机")]
DAILY_ROWS = [("200", "coins"), ("2", "captures"), ("500", "coins"), ("2", "bombs"),
              ("1500", "coins"), ("2", "invincibles")]
DAILY_CN = {"coins": "金币", "captures": "捕获网", "bombs": "炸弹", "invincibles": "无敌"}

STYLES = {
    "orange": ("#ffb23a", "#e0600f"), "green": ("#7be04a", "#2a9a2a"), "blue": ("#5ac8ff", "#1f6ad8"),
    "red": ("#ff6a5a", "#c0202a"), "purple": ("#c07aff", "#6a2ac0"), "grey": ("#c8ccd8", "#6a7080"),
    "gold": ("#ffe27a", "#d89a1a"), "teal": ("#5af0d0", "#1a9a8a"),
}


def t(key, lang):
    return TEXT[key][0 if lang == "en" else 1]


def fnt(text, cond=False):
    if any(ord(ch) >= 0x2E80 for ch in text):
        return FONT_CJK
    return FONT_LATIN_COND if cond else FONT_LATIN


# ---- building blocks -------------------------------------------------------------------

def plate(c, box, style, radius=None, depth=5):
    """A raised rounded plate: dark base, gradient face, outline and gloss."""
    top, bottom = hexc(STYLES[style][0]), hexc(STYLES[style][1])
    x0, y0, x1, y1 = box
    r = radius if radius is not None else min(22, (y1 - y0) * 0.35)
    base = c.rrect((x0, y0 + depth, x1, y1), r)
    c.shape(base, darken(bottom, 0.45), outline=OUT, ow=2.2, shadow=(0, 2, 2.5, (0, 0, 0, 120)))
    face = c.rrect((x0, y0, x1, y1 - depth), r)
    c.fill(face, c.linear(None, None, 0, y0, 0, y1 - depth, stops=[(0, lighten(top, 0.25)), (0.5, top),
                                                                   (1, bottom)]))
    c.fill(c.subtract(face, c.erode(face, 1.6)), with_alpha(lighten(top, 0.6), 200))
    c.gloss(face, 0.32)
    return face


def label(c, text, cx, cy, size, max_w, max_h=None, colour=(255, 255, 255, 255), outline=OUT, ow=None,
          cond=True, grad=None):
    ow = ow if ow is not None else max(2, size * 0.1)
    return c.text(text, cx, cy, size, paint=colour, outline=outline, ow=ow, max_w=max_w, max_h=max_h,
                  path=fnt(text, cond), grad=grad, spacing=size * 0.15)


def button(w, h, text, style="orange", size=None, icon=None, icon_w=0):
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), style)
    size = size or (h - 8) * 0.46
    x0 = 3 + icon_w
    if icon:
        icon(c, 3 + icon_w * 0.55, (h - 5) / 2)
    label(c, text, (x0 + w - 3) / 2, (h - 5) / 2, size, max_w=(w - 3 - x0) - 22, max_h=h * 0.6)
    return c.done()


def coin_icon(c, cx, cy, r):
    m = c.circle(cx, cy, r)
    c.shape(m, c.radial(cx - r * 0.3, cy - r * 0.3, r * 1.5, [(0, (255, 252, 200, 255)),
                                                              (0.55, (250, 196, 40, 255)),
                                                              (1, (180, 110, 10, 255))]),
            outline=(110, 60, 0, 255), ow=1.4)
    c.fill(c.poly(star_points(cx, cy + 0.5, r * 0.55, r * 0.24)), (200, 120, 10, 255))


def price_button(w, h, text, style, price_x, price_y):
    """A button with a dark strip holding a coin, leaving room for a number label whose lower-left
    corner is at (price_x, price_y) in the button's own coordinates (y up); the word goes in the
    larger space left above or below the strip."""
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), style)
    s_top, s_bot = h - price_y - 35, h - price_y + 5
    c.fill(c.rrect((14, s_top, w - 14, s_bot), 10), (30, 20, 20, 120))
    coin_icon(c, price_x - 18, (s_top + s_bot) / 2, 13)
    above, below = s_top - 3, (h - 8) - s_bot
    if above >= below:
        cy, room = 3 + above / 2 + 1, above
    else:
        cy, room = s_bot + below / 2, below
    label(c, text, w / 2, cy, min(40, room * 0.7), max_w=w - 30, max_h=room - 4)
    return c.done()


def caption(text, size, colour=(255, 255, 255, 255), grad=None, outline=OUT, pad=14, max_w=700,
            bubble=None, ow=None):
    """A word picture sized to its text; optional speech-bubble background."""
    probe = Canvas(10, 10, 1)
    path = fnt(text)
    m = probe.text_mask(text, 5, 5, size, path=path, spacing=size * 0.15)
    from PIL import ImageDraw  # local: only for measuring
    d = ImageDraw.Draw(Image.new("L", (1, 1)))
    from draw import font as getfont
    f = getfont(path, size)
    if "\n" in text:
        bb = d.multiline_textbbox((0, 0), text, font=f, align="center", spacing=size * 0.15)
    else:
        bb = d.textbbox((0, 0), text, font=f)
    tw, th = bb[2] - bb[0], bb[3] - bb[1]
    scale = min(1.0, (max_w - 2 * pad) / tw)
    tw, th = tw * scale, th * scale
    w, h = int(tw + 2 * pad + 8), int(th + 2 * pad + 8)
    c = Canvas(w, h, 3)
    if bubble:
        b = c.rrect((3, 3, w - 3, h - 3), min(24, h * 0.3))
        c.shape(b, with_alpha(hexc(bubble), 230), outline=(255, 255, 255, 230), ow=2.5,
                shadow=(0, 3, 3, (0, 0, 0, 130)))
    label(c, text, w / 2, h / 2, size * scale, max_w=w - 2 * pad + 4, colour=colour, outline=outline,
          cond=False, grad=grad, ow=ow)
    del m
    return c.done()


def panel(w, h, title=None, lang="en", body="#2a3a6a", rim="#8fb4ff", ss=2):
    c = Canvas(w, h, ss)
    outer = c.rrect((4, 4, w - 4, h - 4), 34)
    c.shape(outer, c.linear(None, None, 0, 0, 0, h, stops=[(0, lighten(hexc(rim), 0.3)), (1, darken(hexc(rim), 0.3))]),
            outline=OUT, ow=3, shadow=(0, 6, 6, (0, 0, 0, 150)))
    inner = c.rrect((16, 16, w - 16, h - 16), 26)
    c.fill(inner, c.linear(None, None, 0, 16, 0, h - 16, stops=[(0, lighten(hexc(body), 0.15)),
                                                                (1, darken(hexc(body), 0.35))]))
    # faint diagonal texture
    lines = c.new_mask()
    for x in range(-h, w, 28):
        lines = Canvas.union(lines, c.line_mask([(x, h), (x + h, 0)], 1.2))
    c.fill(Canvas.intersect(lines, inner), (255, 255, 255, 14))
    if title:
        text = t(title, lang) if title in TEXT else title
        rw = min(w - 80, 420)
        rib = (w / 2 - rw / 2, 0, w / 2 + rw / 2, 70)
        ribbon = c.poly([(rib[0] - 24, 18), (rib[0], 6), (rib[2], 6), (rib[2] + 24, 18), (rib[2], 66),
                         (rib[0], 66)])
        c.shape(ribbon, c.linear(None, None, 0, 6, 0, 66, stops=[(0, (255, 200, 80, 255)), (1, (220, 110, 20, 255))]),
                outline=OUT, ow=2.5, shadow=(0, 3, 3, (0, 0, 0, 120)))
        label(c, text, w / 2, 37, 36, max_w=rw - 20, max_h=52)
    return c


# ---- icons used by several pictures -------------------------------------------------------

def prop_icon_img(kind, size):
    return effects.prop_badge(kind, size)


def icon_plane(c, cx, cy, size):
    img = planes.fighter(1).render()
    s = size / max(img.size)
    c.paste(img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS), cx, cy)


def icon_gear(c, cx, cy, r):
    pts = []
    for i in range(32):  # eight teeth, each two corners wide
        rr = r if (i // 2) % 2 == 0 else r * 0.72
        a = math.radians(i * 11.25 + 5.6)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    m = c.subtract(c.poly(pts), c.circle(cx, cy, r * 0.34))
    c.shape(m, c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (240, 244, 255, 255)), (1, (130, 140, 170, 255))]),
            outline=OUT, ow=1.5)


def icon_trophy(c, cx, cy, r):
    cup = c.union(c.poly([(cx - r * 0.7, cy - r * 0.8), (cx + r * 0.7, cy - r * 0.8), (cx + r * 0.45, cy + r * 0.1),
                          (cx - r * 0.45, cy + r * 0.1)]),
                  c.ellipse((cx - r * 0.7, cy - r * 0.3, cx + r * 0.7, cy + r * 0.35)),
                  c.rect((cx - r * 0.12, cy + r * 0.2, cx + r * 0.12, cy + r * 0.6)),
                  c.rrect((cx - r * 0.5, cy + r * 0.55, cx + r * 0.5, cy + r * 0.85), 3))
    handles = c.subtract(c.ellipse((cx - r, cy - r * 0.75, cx + r, cy + r * 0.1)),
                         c.ellipse((cx - r * 0.8, cy - r * 0.6, cx + r * 0.8, cy - r * 0.05)))
    c.shape(c.union(cup, handles), c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (255, 250, 180, 255)),
                                                                                    (1, (220, 140, 20, 255))]),
            outline=OUT, ow=1.5)
    c.fill(c.poly(star_points(cx, cy - r * 0.35, r * 0.28, r * 0.12)), (255, 255, 255, 200))


def icon_cart(c, cx, cy, r):
    basket = c.poly([(cx - r * 0.85, cy - r * 0.55), (cx + r * 0.85, cy - r * 0.55), (cx + r * 0.6, cy + r * 0.3),
                     (cx - r * 0.6, cy + r * 0.3)])
    c.shape(basket, c.linear(None, None, 0, cy - r, 0, cy + r * 0.3, stops=[(0, (120, 255, 160, 255)),
                                                                           (1, (30, 150, 70, 255))]),
            outline=OUT, ow=1.5)
    for dx in (-0.4, 0.4):
        c.shape(c.circle(cx + r * dx, cy + r * 0.62, r * 0.2), (60, 60, 70, 255), outline=OUT, ow=1.2)
    c.fill(c.line_mask([(cx - r * 1.05, cy - r * 0.85), (cx - r * 0.85, cy - r * 0.55)], 3), OUT)


def icon_slot(c, cx, cy, r):
    body = c.rrect((cx - r * 0.85, cy - r * 0.8, cx + r * 0.85, cy + r * 0.85), 8)
    c.shape(body, c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (255, 90, 90, 255)), (1, (170, 20, 40, 255))]),
            outline=OUT, ow=1.5)
    for i in range(3):
        x = cx - r * 0.52 + i * r * 0.52
        win = c.rrect((x - r * 0.22, cy - r * 0.4, x + r * 0.22, cy + r * 0.35), 3)
        c.fill(win, (255, 255, 245, 255))
        c.fill(c.poly(star_points(x, cy - r * 0.02, r * 0.16, r * 0.07)), (255, 180, 0, 255))
    c.fill(c.rrect((cx - r * 0.5, cy - r * 0.72, cx + r * 0.5, cy - r * 0.52), 3), (255, 230, 120, 255))


def icon_home(c, cx, cy, r):
    m = c.union(c.poly([(cx, cy - r * 0.85), (cx + r * 0.9, cy - r * 0.05), (cx - r * 0.9, cy - r * 0.05)]),
                c.rect((cx - r * 0.6, cy - r * 0.15, cx + r * 0.6, cy + r * 0.75)))
    m = c.subtract(m, c.rect((cx - r * 0.18, cy + r * 0.2, cx + r * 0.18, cy + r * 0.76)))
    c.shape(m, c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (255, 255, 255, 255)), (1, (170, 190, 230, 255))]),
            outline=OUT, ow=1.5)


def icon_button(w, h, icon, text, style):
    """Square menu button: icon above, word below."""
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), style, radius=20)
    icon(c, w / 2, h * 0.38, h * 0.25)
    label(c, text, w / 2, h * 0.76, 19, max_w=w - 16, max_h=h * 0.24)
    return c.done()


def check_mark(size, col=(90, 230, 90, 255)):
    c = Canvas(size, size, 4)
    m = c.line_mask([(size * 0.16, size * 0.52), (size * 0.42, size * 0.78), (size * 0.86, size * 0.2)],
                    size * 0.16)
    c.shape(m, col, outline=OUT, ow=2, shadow=(0, 2, 1.5, (0, 0, 0, 120)))
    return c.done()


def red_dot():
    c = Canvas(30, 30, 4)
    m = c.circle(15, 15, 11)
    c.shape(m, c.radial(12, 11, 14, [(0, (255, 160, 150, 255)), (1, (210, 20, 20, 255))]),
            outline=(255, 255, 255, 255), ow=2, shadow=(0, 1.5, 1.5, (0, 0, 0, 130)))
    c.fill(c.rrect((13, 7, 17, 17), 2), (255, 255, 255, 255))
    c.fill(c.circle(15, 21, 2), (255, 255, 255, 255))
    return c.done()
