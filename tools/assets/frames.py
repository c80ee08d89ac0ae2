"""Every sprite frame by name: FRAMES[name] = (localised, painter). Painters of localised frames
take the language ('en' or 'cn'); the others take nothing."""

import math
import random

from PIL import Image

import effects
import planes
from atlases import ENEMY_BASES
import ui
from draw import Canvas, darken, hexc, lighten, mix, reg_poly, star_points, with_alpha
from ui import OUT, TEXT, button, caption, icon_button, label, panel, plate, price_button, t

FRAMES = {}


def frame(name, localised=False):
    def reg(fn):
        FRAMES[name] = (localised, fn)
        return fn
    return reg


def add(name, fn, localised=False):
    FRAMES[name] = (localised, fn)


# ---- fight: fighters, enemies, bullets, props, effects -------------------------------------

for _n in range(1, 8):
    add("fighter%d.png" % _n, lambda n=_n: planes.fighter(n).render())
    add("fighter%d_shadow.png" % _n, lambda n=_n: planes.fighter(n).shadow())
    for _f in (0, 1):
        add("fighter_fire_%d_%d.png" % (_n, _f), lambda n=_n, f=_f: planes.flame(n, f))
    for _g in range(1, 11):
        add("bullet-%d-%d.png" % (_n, _g), lambda n=_n, g=_g: effects.bullet(n, g))

for _b in ENEMY_BASES:
    add(_b + ".png", lambda b=_b: planes.enemy_plane(b).render(flip=True))
    add(_b + "_shadow.png", lambda b=_b: planes.enemy_plane(b).shadow(flip=True))
add("enemy_life_0.png", lambda: effects.life_bar(False))
add("enemy_life_1.png", lambda: effects.life_bar(True))
for _k in range(1, 6):
    add("enemy-bullet-%d.png" % _k, lambda k=_k: effects.enemy_bullet(k))

add("drop_out_coin.png", lambda: effects.coin(44))
for _k in (1, 2, 3):
    add("drop_out_dimond_%d.png" % _k, lambda k=_k: effects.gem(k))
for _kind in ("double_attack", "magnet", "bomb", "capture_star", "invincible"):
    add("drop_out_%s.png" % _kind, lambda k=_kind: effects.prop_badge(k, 56))

for _i in range(7):
    add("enemy_bomb_%d.png" % _i, lambda i=_i: effects.explosion(i))
for _i in range(3):
    add("enemy_hit_%d.png" % _i, lambda i=_i: effects.hit_flash(i))
    add("meteorolite_fire_%d.png" % _i, lambda i=_i: effects.meteorite_fire(i))
for _i in range(4):
    add("capture_anim_%d.png" % _i, lambda i=_i: effects.capture_anim(i))
    add("eat_drop_out_%d.png" % _i, lambda i=_i: effects.eat_sparkle(i))
for _i in range(2):
    add("fighter_wave_%d.png" % _i, lambda i=_i: effects.fighter_wave(i))
    add("meteorolite_alert_%d.png" % _i, lambda i=_i: effects.meteorite_alert(i))
add("fishing_net.png", effects.fishing_net)
add("big_bang.png", effects.big_bang)
add("magnet_light.png", effects.magnet_light)
add("meteorolite.png", effects.meteorite)
add("meteorolite_wave.png", effects.meteorite_wave)
add("meteorolite_path.png", effects.meteorite_path)


# ---- shared small pictures ------------------------------------------------------------------

add("red_dot.png", ui.red_dot)
add("setting_yes.png", lambda: ui.check_mark(52))


@frame("icon_coin.png")
def _icon_coin():
    return effects.coin(40)


@frame("icon_meter.png")
def _icon_meter():
    # the HUD leaves 38 px between the distance's right edge and the icon's: stay narrower
    c = Canvas(36, 40, 4)
    m = c.rrect((1, 3, 35, 37), 9)
    c.shape(m, c.linear(None, None, 0, 3, 0, 37, stops=[(0, (120, 220, 255, 255)), (1, (30, 110, 210, 255))]),
            outline=OUT, ow=1.8, shadow=(0, 1.5, 1.5, (0, 0, 0, 120)))
    label(c, "m", 18, 19, 28, max_w=28, cond=False)
    return c.done()


@frame("btn_pause.png")
def _btn_pause():
    c = Canvas(84, 84, 3)
    m = c.circle(42, 42, 36)
    c.shape(m, c.linear(None, None, 0, 6, 0, 78, stops=[(0, (120, 200, 255, 255)), (1, (30, 90, 200, 255))]),
            outline=OUT, ow=3, shadow=(0, 3, 2, (0, 0, 0, 130)))
    c.gloss(m, 0.35)
    for x in (31, 53):
        c.shape(c.rrect((x - 6, 24, x + 6, 60), 4), (255, 255, 255, 255), outline=OUT, ow=1.5)
    return c.done()


def prop_button(kind):
    return effects.prop_badge(kind, 100)


add("btn_prop_capture.png", lambda: prop_button("capture_star"))
add("btn_prop_bomb.png", lambda: prop_button("bomb"))
add("btn_prop_invincible.png", lambda: prop_button("invincible"))


@frame("guide_hand.png")
def _guide_hand():
    """A white glove pointing up; the fingertip is at the top centre."""
    w, h = 84, 118
    c = Canvas(w, h, 4)
    finger = c.rrect((w / 2 - 10, 4, w / 2 + 10, 66), 10)
    fist = c.rrect((w / 2 - 30, 48, w / 2 + 28, 100), 20)
    thumb = c.poly([(w / 2 - 28, 60), (w / 2 - 40, 50), (w / 2 - 36, 78), (w / 2 - 20, 80)])
    cuff = c.rrect((w / 2 - 26, 94, w / 2 + 24, 114), 6)
    hand = Canvas.union(finger, fist, thumb)
    c.shape(hand, c.linear(None, None, 0, 0, w, h, stops=[(0, (255, 255, 255, 255)), (1, (200, 210, 230, 255))]),
            outline=OUT, ow=2.5, shadow=(3, 3, 2, (0, 0, 0, 120)))
    for y in (62, 74, 86):
        c.fill(c.line_mask([(w / 2 - 6, y), (w / 2 + 24, y)], 1.5), (150, 160, 190, 255))
    c.shape(cuff, (255, 170, 40, 255), outline=OUT, ow=2)
    return c.done()


@frame("btn_coin.png")
def _btn_coin():
    w, h = 232, 62
    c = Canvas(w, h, 3)
    m = c.rrect((26, 10, w - 4, h - 8), 20)
    c.shape(m, c.linear(None, None, 0, 10, 0, h - 8, stops=[(0, (40, 30, 60, 230)), (1, (20, 14, 30, 230))]),
            outline=(255, 210, 90, 255), ow=2.5, shadow=(0, 2, 2, (0, 0, 0, 120)))
    ui.coin_icon(c, 29, h / 2, 24)
    return c.done()


@frame("sel_bg.png")
def _sel_bg():
    return panel(700, 860, None, body="#1e2c56", rim="#7fa2e8").done()


# ---- home ---------------------------------------------------------------------------------

@frame("btn_start.png", True)
def _btn_start(lang):
    return button(320, 116, t("start", lang), "orange", size=50)


def _plane_icon(c, cx, cy, r):
    ui.icon_plane(c, cx, cy, r * 2.1)


add("btn_home_fighter.png", lambda lang: icon_button(108, 100, _plane_icon, t("hangar", lang), "blue"), True)
add("btn_home_setting.png", lambda lang: icon_button(108, 100, ui.icon_gear, t("settings", lang), "grey"), True)
add("btn_leaderboard.png", lambda lang: icon_button(108, 100, ui.icon_trophy, t("rank", lang), "purple"), True)
add("btn_home_shop.png", lambda lang: icon_button(108, 100, ui.icon_cart, t("shop", lang), "green"), True)
add("btn_slot.png", lambda lang: icon_button(112, 100, ui.icon_slot, t("slot", lang), "red"), True)
add("btn_back_home.png", lambda lang: icon_button(108, 100, ui.icon_home, t("back_home", lang), "teal"), True)


@frame("home_logo.png", True)
def _home_logo(lang):
    w, h = 640, 270
    c = Canvas(w, h, 2)
    img = planes.fighter(7).render()
    c.paste(img.resize((int(img.width * 1.5), int(img.height * 1.5)), Image.LANCZOS), w / 2, 100)
    label(c, "VANTAFLUX", w / 2, 140, 100, max_w=w - 20, grad=((255, 250, 200, 255), (255, 140, 20, 255)),
          outline=(40, 10, 60, 255), ow=7, cond=False)
    rib = c.poly([(w / 2 - 190, 196), (w / 2 + 190, 196), (w / 2 + 170, 252), (w / 2 - 170, 252)])
    c.shape(rib, c.linear(None, None, 0, 196, 0, 252, stops=[(0, (80, 180, 255, 255)), (1, (30, 80, 200, 255))]),
            outline=OUT, ow=3, shadow=(0, 3, 3, (0, 0, 0, 140)))
    label(c, t("logo_sub", lang), w / 2, 224, 36, max_w=320, max_h=46)
    return c.done()


@frame("slot_btn_light.png")
def _slot_btn_light():
    return rays(190, (255, 230, 120), 12, 0.55)


def rays(size, col, n, alpha=0.6, inner=0.12):
    c = Canvas(size, size, 2)
    cx = cy = size / 2
    m = c.new_mask()
    for k in range(n):
        a = 2 * math.pi * k / n
        da = math.pi / n * 0.55
        m = Canvas.union(m, c.poly([(cx + size * inner * math.cos(a), cy + size * inner * math.sin(a)),
                                    (cx + size * 0.5 * math.cos(a - da), cy + size * 0.5 * math.sin(a - da)),
                                    (cx + size * 0.5 * math.cos(a + da), cy + size * 0.5 * math.sin(a + da))]))
    fade = c.radial(cx, cy, size / 2, [(0, col + (int(255 * alpha),)), (0.7, col + (int(160 * alpha),)),
                                       (1, col + (0,))])
    c.fill(c.blur(m, 1.5), fade)
    c.fill(c.circle(cx, cy, size * 0.22), c.radial(cx, cy, size * 0.22, [(0, col + (int(200 * alpha),)),
                                                                         (1, col + (0,))]))
    return c.done()


# ---- settings and daily reward (panels over the home scene) -----------------------------

@frame("setting_board.png", True)
def _setting_board(lang):
    return panel(460, 440, "settings", lang).done()


def _switch_button(lang, key, icon, tick_y):
    w, h = 340, 136
    c = Canvas(w, h, 3)
    plate(c, (4, 6, w - 4, h - 6), "blue", radius=26)
    icon(c, 50, h / 2 - 3, 28)
    label(c, t(key, lang), 172, h / 2 - 3, 36, max_w=158, max_h=60)
    box = c.rrect((295 - 27, h - tick_y - 27, 295 + 27, h - tick_y + 27), 10)
    c.shape(box, (20, 30, 60, 255), outline=(255, 255, 255, 255), ow=2.5)
    return c.done()


def _icon_speaker(c, cx, cy, r):
    m = c.poly([(cx - r * 0.8, cy - r * 0.3), (cx - r * 0.35, cy - r * 0.3), (cx + r * 0.15, cy - r * 0.8),
                (cx + r * 0.15, cy + r * 0.8), (cx - r * 0.35, cy + r * 0.3), (cx - r * 0.8, cy + r * 0.3)])
    c.shape(m, (255, 255, 255, 255), outline=OUT, ow=1.5)
    for k, rr in enumerate((0.45, 0.8)):
        c.shape(c.arc_mask((cx + r * 0.1 - r * rr, cy - r * rr, cx + r * 0.1 + r * rr, cy + r * rr), -50, 50, 4),
                (255, 255, 255, 255), outline=OUT, ow=1)


def _icon_note(c, cx, cy, r):
    m = Canvas.union(c.ellipse((cx - r * 0.8, cy + r * 0.3, cx - r * 0.15, cy + r * 0.85)),
                     c.ellipse((cx + r * 0.1, cy + r * 0.1, cx + r * 0.75, cy + r * 0.65)),
                     c.rect((cx - r * 0.3, cy - r * 0.8, cx - r * 0.15, cy + r * 0.55)),
                     c.rect((cx + r * 0.6, cy - r * 1.0, cx + r * 0.75, cy + r * 0.35)),
                     c.poly([(cx - r * 0.3, cy - r * 0.8), (cx + r * 0.75, cy - r * 1.0), (cx + r * 0.75, cy - r * 0.7),
                             (cx - r * 0.3, cy - r * 0.5)]))
    c.shape(m, (255, 255, 255, 255), outline=OUT, ow=1.5)


add("audio_item.png", lambda lang: _switch_button(lang, "sound_fx", _icon_speaker, 72), True)
add("sound_item.png", lambda lang: _switch_button(lang, "music", _icon_note, 68), True)


@frame("daily_reward_board.png", True)
def _daily_board(lang):
    w, h = 700, 860
    c = panel(w, h, "daily_title", lang, body="#4a2a6a", rim="#ffc86a")
    icons = {"coins": lambda: effects.coin(56), "captures": lambda: effects.prop_badge("capture_star", 60),
             "bombs": lambda: effects.prop_badge("bomb", 60), "invincibles": lambda: effects.prop_badge("invincible", 60)}
    for i, (amount, kind) in enumerate(ui.DAILY_ROWS):
        cy = h - (702 - 120 * i) + (3 if i else 0)
        row = c.rrect((36, cy - 52, w - 36, cy + 52), 18)
        c.fill(row, (255, 255, 255, 28 if i % 2 else 44))
        day = ("DAY %d" % (i + 1)) if lang == "en" else ("第%d天" % (i + 1))
        label(c, day, 110, cy, 34, max_w=130, max_h=50, colour=(255, 230, 140, 255))
        c.paste(icons[kind](), 222, cy)
        what = ("%s %s" % (amount, kind)) if lang == "en" else ("%s ×%s" % (ui.DAILY_CN[kind], amount))
        label(c, what, 370, cy, 32, max_w=230, max_h=50)
    return c.done()


@frame("daily_reward_get.png", True)
def _daily_get(lang):
    return button(170, 80, t("get", lang), "green", size=36)


@frame("daily_reward_got.png")
def _daily_got():
    w, h = 128, 90
    c = Canvas(w, h, 3)
    m = c.rrect((6, 8, w - 6, h - 8), 16)
    c.shape(c.subtract(m, c.erode(m, 4)), (90, 230, 90, 230))
    c.fill(c.erode(m, 4), (40, 120, 40, 110))
    c.paste(ui.check_mark(62), w / 2, h / 2)
    return c.done()


# ---- red packet (Chinese only) ------------------------------------------------------------

@frame("red_packet_light.png")
def _rp_light():
    return rays(560, (255, 220, 90), 16, 0.6, 0.1)


@frame("red_packet_lock.png")
def _rp_lock():
    w, h = 360, 460
    c = Canvas(w, h, 2)
    body = c.rrect((10, 10, w - 10, h - 10), 30)
    c.shape(body, c.linear(None, None, 0, 0, 0, h, stops=[(0, (240, 60, 50, 255)), (1, (160, 10, 20, 255))]),
            outline=(90, 0, 0, 255), ow=3, shadow=(0, 6, 5, (0, 0, 0, 150)))
    flap = c.poly([(12, 14), (w - 12, 14), (w - 12, 150), (w / 2, 230), (12, 150)])
    c.fill(Canvas.intersect(flap, body), c.linear(None, None, 0, 0, 0, 230, stops=[(0, (255, 90, 70, 255)),
                                                                                   (1, (200, 30, 30, 255))]))
    c.fill(c.line_mask([(12, 150), (w / 2, 230), (w - 12, 150)], 3), (255, 200, 80, 255))
    seal = c.circle(w / 2, 232, 58)
    c.shape(seal, c.radial(w / 2 - 15, 215, 70, [(0, (255, 245, 170, 255)), (1, (220, 150, 20, 255))]),
            outline=(120, 60, 0, 255), ow=3)
    label(c, "開", w / 2, 230, 64, max_w=90, colour=(190, 20, 20, 255), outline=(255, 240, 180, 255), ow=2)
    label(c, "新手红包", w / 2, 370, 52, max_w=280, colour=(255, 225, 120, 255), outline=(110, 0, 0, 255), ow=4)
    return c.done()


@frame("open_red_packet.png")
def _rp_open_btn():
    return button(240, 90, "拆红包", "gold", size=40)


@frame("red_packet_ok.png")
def _rp_ok():
    return button(220, 86, "收下", "gold", size=40)


@frame("red_packet_open.png")
def _rp_open():
    w, h = 540, 640
    c = Canvas(w, h, 2)
    body = c.rrect((8, 8, w - 8, h - 8), 34)
    c.shape(body, c.linear(None, None, 0, 0, 0, h, stops=[(0, (250, 70, 60, 255)), (1, (170, 14, 24, 255))]),
            outline=(90, 0, 0, 255), ow=3, shadow=(0, 6, 5, (0, 0, 0, 150)))
    label(c, "恭喜获得新手礼包", w / 2, 66, 44, max_w=w - 60, colour=(255, 230, 130, 255),
          outline=(110, 0, 0, 255), ow=4)
    rows = [(469, "金币", lambda: effects.coin(64)), (370, "捕获网", lambda: effects.prop_badge("capture_star", 70)),
            (279, "炸弹", lambda: effects.prop_badge("bomb", 70)), (184, "无敌", lambda: effects.prop_badge("invincible", 70))]
    for y_up, word, icon in rows:
        cy = h - y_up
        c.fill(c.rrect((40, cy - 40, w - 40, cy + 40), 18), (80, 0, 0, 90))
        c.paste(icon(), 92, cy)
        label(c, word, 208, cy, 38, max_w=150, colour=(255, 240, 200, 255), outline=(100, 0, 0, 255), ow=3)
        label(c, "×", 292, cy + 2, 34, max_w=30, colour=(255, 240, 200, 255), outline=(100, 0, 0, 255), ow=2)
    return c.done()


# ---- loading scene -------------------------------------------------------------------------

def _scene_card(w, h, sky):
    c = Canvas(w, h, 2)
    frame_m = c.rrect((4, 4, w - 4, h - 4), 26)
    c.shape(frame_m, (240, 240, 255, 255), outline=OUT, ow=3, shadow=(0, 5, 4, (0, 0, 0, 150)))
    inner = c.rrect((14, 14, w - 14, h - 14), 18)
    c.fill(inner, c.linear(None, None, 0, 14, 0, h - 14, stops=[(0, sky[0]), (1, sky[1])]))
    rnd = random.Random(w + h)
    for _ in range(40):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        c.fill(Canvas.intersect(c.circle(x, y, rnd.uniform(0.8, 2.2)), inner), (255, 255, 255, 160))
    return c, inner


@frame("tips_0.png")
def _tips0():
    w, h = 520, 340
    c, inner = _scene_card(w, h, ((40, 80, 160, 255), (10, 20, 60, 255)))
    c.paste(planes.fighter(1).render(), 220, 170)
    c.paste(FRAMES["guide_hand.png"][1]().transpose(Image.FLIP_TOP_BOTTOM).rotate(30, expand=True, resample=Image.BICUBIC), 350, 215)
    for k in range(3):
        c.fill(c.line_mask([(300 - k * 40, 290), (330 - k * 40, 290)], 5), (255, 255, 255, 200 - 50 * k))
    return c.done()


@frame("tips_1.png")
def _tips1():
    w, h = 520, 340
    c, inner = _scene_card(w, h, ((60, 120, 200, 255), (20, 40, 90, 255)))
    c.paste(planes.enemy_money().render(flip=True), w / 2, 120)
    rnd = random.Random(3)
    for _ in range(10):
        c.paste(effects.coin(38), rnd.uniform(120, 400), rnd.uniform(200, 300))
    return c.done()


@frame("tips_2.png")
def _tips2():
    w, h = 520, 340
    c, inner = _scene_card(w, h, ((90, 40, 100, 255), (30, 10, 40, 255)))
    c.fill(Canvas.intersect(c.circle(w / 2, h / 2, 150), inner),
           c.radial(w / 2, h / 2, 150, [(0, (255, 255, 220, 255)), (0.5, (255, 170, 60, 180)), (1, (255, 80, 20, 0))]))
    for x, y in ((130, 90), (390, 100), (160, 250), (380, 240)):
        c.paste(effects.explosion(2), x, y)
    c.paste(effects.prop_badge("bomb", 110), w / 2, h / 2)
    return c.done()


@frame("tips_3.png")
def _tips3():
    w, h = 520, 340
    c, inner = _scene_card(w, h, ((40, 120, 90, 255), (10, 40, 30, 255)))
    img = planes.fighter(4).render()
    c.paste(img.resize((int(img.width * 1.5), int(img.height * 1.5)), Image.LANCZOS), 200, 175)
    arrow = c.poly([(380, 60), (450, 150), (410, 150), (410, 280), (350, 280), (350, 150), (310, 150)])
    c.shape(arrow, c.linear(None, None, 0, 60, 0, 280, stops=[(0, (180, 255, 120, 255)), (1, (30, 160, 40, 255))]),
            outline=OUT, ow=3, shadow=(0, 3, 3, (0, 0, 0, 120)))
    return c.done()


for _i in range(4):
    add("tips_words_%d.png" % _i, lambda lang, i=_i: caption(t("tips_words_%d" % i, lang), 34, bubble="#1a2450",
                                                           max_w=700), True)
# The first tip for a player on the keyboard or a controller, who does not drag.
for _hands in ("keys", "pad"):
    add("tips_words_0_%s.png" % _hands,
        lambda lang, h=_hands: caption(t("tips_words_0_" + h, lang), 34, bubble="#1a2450", max_w=700), True)
# ... and for one who moved the steering keys: their names stand over it.
for _named in ("named", "pad_named"):
    add("tips_words_0_%s.png" % _named,
        lambda lang, n=_named: caption(t("tips_words_0_" + n, lang), 34, bubble="#1a2450", max_w=700), True)
add("loading.png", lambda lang: caption(t("loading", lang), 44, grad=((255, 255, 255, 255), (160, 210, 255, 255))),
    True)


def _loading_anim(i):
    c = Canvas(84, 84, 4)
    for k in range(8):
        a = math.radians(k * 45 + i * 22.5 - 90)
        level = ((k - i * 2) % 8) / 7.0
        col = mix((60, 120, 220, 255), (255, 255, 255, 255), level)
        c.shape(c.circle(42 + 30 * math.cos(a), 42 + 30 * math.sin(a), 5 + 3 * level), col, outline=OUT, ow=1)
    return c.done()


for _i in range(4):
    add("loading_anim_%d.png" % _i, lambda i=_i: _loading_anim(i))


# ---- game scene HUD, pause and rebirth -------------------------------------------------------

add("btn_end_game.png", lambda lang: button(400, 104, t("end_game", lang), "red", size=46), True)
add("btn_resume.png", lambda lang: button(400, 104, t("resume", lang), "green", size=46), True)


@frame("game_shop.png", True)
def _game_shop(lang):
    return button(400, 104, t("prop_shop", lang), "blue", size=46, icon=lambda c, x, y: ui.icon_cart(c, x, y, 30),
                  icon_w=80)


@frame("btn_rebirth.png", True)
def _btn_rebirth(lang):
    return price_button(400, 136, t("rebirth", lang), "green", 122, 80)


def _tip(key, colour):
    return lambda lang: caption(t(key, lang), 44, grad=((255, 255, 255, 255), colour), outline=(30, 10, 40, 255))


add("tip_double_attack.png", _tip("tip_double_attack", (255, 150, 40, 255)), True)
add("tip_magnet.png", _tip("tip_magnet", (255, 90, 90, 255)), True)
add("tip_bomb.png", _tip("tip_bomb", (200, 200, 220, 255)), True)
add("tip_capture_star.png", _tip("tip_capture_star", (255, 210, 60, 255)), True)
add("tip_invincible.png", _tip("tip_invincible", (90, 200, 255, 255)), True)
add("hint_new_record.png", lambda lang: caption(t("new_record", lang), 64, grad=((255, 255, 200, 255), (255, 120, 20, 255)),
                                                outline=(80, 10, 10, 255), ow=6), True)
add("hint_rest.png", lambda lang: caption(t("rest", lang), 50, grad=((255, 255, 255, 255), (120, 255, 160, 255)),
                                          outline=(10, 40, 30, 255), ow=5), True)
add("tip_buy_coin.png", lambda lang: caption(t("buy_coin", lang), 40, bubble="#7a1a2a"), True)
add("notice_save_damaged_backup.png", lambda lang: caption(t("save_damaged_backup", lang), 26, bubble="#5a3a10", max_w=700), True)
add("notice_save_damaged_fresh.png", lambda lang: caption(t("save_damaged_fresh", lang), 26, bubble="#5a3a10", max_w=700), True)
add("turn_upright.png", lambda lang: caption(t("turn_upright", lang), 40, bubble="#1a3f86", max_w=640), True)


@frame("turn_phone.png")
def _turn_phone():
    """The phone the turn notice shows turning upright: an orange outline, its home bar below."""
    c = Canvas(84, 132, 4)
    c.shape(c.rrect((8, 8, 76, 124), 12), (14, 22, 56, 235), outline=(255, 179, 71, 255), ow=6)
    c.fill(c.line_mask([(32, 108), (52, 108)], 6), (255, 179, 71, 255))
    return c.done()


add("notice_save_impossible.png", lambda lang: caption(t("save_impossible", lang), 30, bubble="#7a1a2a", max_w=700), True)
add("guide_use_prop.png", lambda lang: caption(t("use_prop", lang), 32, bubble="#1a5a9a", max_w=340), True)
add("guide_revive.png", lambda lang: caption(t("revive", lang), 34, bubble="#1a7a3a", max_w=560), True)
# no wider than the gap between the results' leaderboard and home buttons, where it stands
add("guide_to_fighter.png", lambda lang: caption(t("to_fighter", lang), 34, bubble="#1a5a9a", max_w=360), True)
add("guide_upgrade.png", lambda lang: caption(t("guide_upgrade", lang), 32, bubble="#1a5a9a", max_w=360), True)
add("guide_fight.png", lambda lang: caption(t("guide_fight", lang), 34, bubble="#9a3a1a", max_w=420), True)
# The prop caption for keys the player moved: the names of the keys bound now stand under it.
add("guide_use_prop_named.png", lambda lang: caption(t("use_prop_named", lang), 32, bubble="#1a5a9a", max_w=340), True)
# The same captions for a player on the keyboard ("_keys") or a controller ("_pad"): the key or
# button to press instead of the tap.
for _hands in ("keys", "pad"):
    add("guide_use_prop_%s.png" % _hands,
        lambda lang, h=_hands: caption(t("use_prop_" + h, lang), 32, bubble="#1a5a9a", max_w=340), True)
    add("guide_upgrade_%s.png" % _hands,
        lambda lang, h=_hands: caption(t("guide_upgrade_" + h, lang), 32, bubble="#1a5a9a", max_w=360), True)
    add("guide_fight_%s.png" % _hands,
        lambda lang, h=_hands: caption(t("guide_fight_" + h, lang), 34, bubble="#9a3a1a", max_w=420), True)


# ---- game end ---------------------------------------------------------------------------------

def _result_caption(key):
    return lambda lang: caption(t(key, lang), 40, grad=((255, 255, 255, 255), (255, 200, 80, 255)), max_w=360)


for _k in ("tip_mark", "tip_distance", "tip_collect_coin", "tip_best_mark", "tip_best_distance"):
    add(_k + ".png", _result_caption(_k), True)


@frame("game_result.png", True)
def _game_result(lang):
    # low enough to stand between the points row and the coin panel on a 3:4 screen
    w, h = 480, 64
    c = Canvas(w, h, 3)
    rib = c.poly([(10, 18), (50, 4), (w - 50, 4), (w - 10, 18), (w - 40, 56), (40, 56)])
    c.shape(rib, c.linear(None, None, 0, 4, 0, 56, stops=[(0, (255, 210, 90, 255)), (1, (220, 100, 20, 255))]),
            outline=OUT, ow=3, shadow=(0, 4, 3, (0, 0, 0, 140)))
    c.gloss(rib, 0.3)
    label(c, t("game_result", lang), w / 2, 30, 40, max_w=w - 120, max_h=46)
    return c.done()


@frame("tip_new_record.png", True)
def _tip_new_record(lang):
    w, h = (84, 46) if lang == "en" else (120, 52)
    c = Canvas(w, h, 4)
    m = c.rrect((3, 3, w - 3, h - 3), 14)
    c.shape(m, c.linear(None, None, 0, 0, 0, h, stops=[(0, (255, 90, 80, 255)), (1, (190, 10, 30, 255))]),
            outline=(255, 255, 255, 255), ow=2.5, shadow=(0, 2, 2, (0, 0, 0, 140)))
    label(c, t("tip_new_record", lang), w / 2, h / 2 - 1, 30, max_w=w - 14, max_h=h - 12)
    return c.done()


add("btn_restart.png", lambda lang: button(340, 112, t("restart", lang), "orange", size=46), True)


# ---- records panel (over the home scene or the game end scene) ---------------------------------

RECORDS_BOARD = (720, 960)


@frame("records_board.png", True)
def _records_board(lang):
    return panel(RECORDS_BOARD[0], RECORDS_BOARD[1], "records", lang, body="#1f2c55").done()


@frame("records_row.png")
def _records_row():
    w, h = 660, 54
    c = Canvas(w, h, 3)
    c.shape(c.rrect((2, 2, w - 2, h - 2), 14), (255, 255, 255, 34), outline=(255, 255, 255, 60), ow=1.5)
    return c.done()


def _records_head(key):
    return lambda lang: caption(t(key, lang), 26, grad=((255, 255, 255, 255), (150, 210, 255, 255)), pad=6,
                                max_w=200)


for _k in ("records_points", "records_distance", "records_fighter", "records_date"):
    add(_k + ".png", _records_head(_k), True)
for _k, _text in (("records_best_mark", "tip_best_mark"), ("records_best_distance", "tip_best_distance")):
    add(_k + ".png", _result_caption(_text), True)
for _n in range(1, 8):
    add("records_fighter_%d.png" % _n,
        lambda lang, n=_n: caption(ui.FIGHTER_NAMES[n - 1][0 if lang == "en" else 1], 26, pad=6, max_w=150), True)
add("records_empty.png", lambda lang: caption(t("records_empty", lang), 40, bubble="#1a5a9a", max_w=560), True)
add("records_entered.png", lambda lang: caption(t("records_entered", lang), 40,
                                                grad=((255, 255, 200, 255), (255, 170, 40, 255)), max_w=420), True)


@frame("records_dash.png", True)
def _records_dash(lang):
    # as tall as a small number glyph, so it lines up with the digits of a date
    w, h = 14, 29
    c = Canvas(w, h, 4)
    c.shape(c.rrect((2, 12, w - 2, 18), 2), (255, 255, 255, 255), outline=(30, 24, 40, 255), ow=1.5)
    return c.done()


# ---- leave question (over any screen) --------------------------------------------------------------

LEAVE_BOARD = (600, 420)


@frame("leave_board.png", True)
def _leave_board(lang):
    w, h = LEAVE_BOARD
    c = panel(w, h, "leave_title", lang, body="#1f2c55")
    label(c, t("leave_question", lang), w / 2, 128, 44, max_w=w - 90, max_h=60)
    label(c, t("leave_note", lang), w / 2, 214, 28, max_w=w - 110, max_h=80,
          colour=(200, 220, 255, 255), cond=False)
    return c.done()


add("btn_stay.png", lambda lang: button(230, 96, t("stay", lang), "green", size=42), True)
add("btn_leave.png", lambda lang: button(230, 96, t("leave", lang), "red", size=42), True)


# ---- watching a replay: its controls and notices ---------------------------------------------

def _watch_round(icon):
    c = Canvas(84, 84, 3)
    m = c.circle(42, 42, 36)
    c.shape(m, c.linear(None, None, 0, 6, 0, 78, stops=[(0, (120, 200, 255, 255)), (1, (30, 90, 200, 255))]),
            outline=OUT, ow=3, shadow=(0, 3, 2, (0, 0, 0, 130)))
    c.gloss(m, 0.35)
    icon(c)
    return c.done()


def _pause_bars(c):
    for x in (31, 53):
        c.shape(c.rrect((x - 6, 24, x + 6, 60), 4), (255, 255, 255, 255), outline=OUT, ow=1.5)


def _play_triangle(c):
    c.shape(c.poly([(32, 22), (32, 62), (64, 42)]), (255, 255, 255, 255), outline=OUT, ow=1.5)


add("watch_pause.png", lambda: _watch_round(_pause_bars))
add("watch_play.png", lambda: _watch_round(_play_triangle))
for _x in (1, 2, 4):
    add("watch_speed_%d.png" % _x, lambda x=_x: button(96, 84, "%dx" % x, "blue", size=38))


@frame("records_watch.png")
def _records_watch():
    c = Canvas(52, 52, 3)
    m = c.circle(26, 26, 22)
    c.shape(m, c.linear(None, None, 0, 4, 0, 48, stops=[(0, (123, 224, 74, 255)), (1, (42, 154, 42, 255))]),
            outline=OUT, ow=2.2)
    c.shape(c.poly([(20, 14), (20, 38), (38, 26)]), (255, 255, 255, 255), outline=OUT, ow=1.2)
    return c.done()


add("watch_badge.png", lambda lang: caption(t("watch_badge", lang), 44, grad=((255, 255, 255, 255), (255, 90, 90, 255)),
                                            outline=(60, 10, 20, 255), ow=5), True)
add("watch_leave.png", lambda lang: button(170, 84, t("watch_leave", lang), "red", size=36), True)
add("btn_watch_last.png", lambda lang: button(330, 90, t("watch_last", lang), "blue", size=32), True)
for _key in ("watch_refused", "watch_damaged", "watch_desync"):
    add(_key + ".png", lambda lang, k=_key: caption(t(k, lang), 30, bubble="#7a1a2a", max_w=700), True)
add("watch_over.png", lambda lang: caption(t("watch_over", lang), 36, bubble="#1a5a9a", max_w=700), True)


# ---- options board (over the settings panel) -----------------------------------------------

OPTIONS_BOARD = (620, 980)
OPTION_ROW = (560, 76)
OPTION_ROWS = ["opt_effects_volume", "opt_music_volume", "opt_reduce_flashes", "opt_shake", "opt_hitbox",
               "opt_countdown", "opt_language", "opt_steering", "opt_fullscreen", "opt_vsync",
               "opt_controls"]
CONTROL_ACTIONS = ["up", "down", "left", "right", "capture", "bomb", "invincible", "pause"]
CONTROL_KEYS = ["up", "down", "left", "right", "w", "a", "s", "d", "p", "z", "x", "c", "1", "2", "3", "space",
                "enter", "tab", "pad_a", "pad_b", "pad_x", "pad_y", "pad_start", "pad_up", "pad_down", "pad_left",
                "pad_right"]
OPTION_VALUES = ["opt_on", "opt_off", "opt_shake_full", "opt_shake_quarter", "opt_lang_system", "opt_lang_en",
                 "opt_lang_zh"]


@frame("options_board.png", True)
def _options_board(lang):
    return panel(OPTIONS_BOARD[0], OPTIONS_BOARD[1], "options", lang, body="#1f2c55").done()


def _option_row(key, lang):
    # the name on the left; the value and its two arrows are drawn over the right half
    w, h = OPTION_ROW
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), "blue", radius=20, depth=4)
    label(c, t(key, lang), 150, h / 2 - 2, 28, max_w=270, max_h=h * 0.6)
    c.shape(c.rrect((318, 10, w - 12, h - 14), 14), (20, 30, 60, 200), outline=(255, 255, 255, 120), ow=1.5)
    return c.done()


def _option_arrow(left):
    w, h = 44, 50
    c = Canvas(w, h, 4)
    pts = [(w - 10, 8), (12, h / 2), (w - 10, h - 8)] if left else [(10, 8), (w - 12, h / 2), (10, h - 8)]
    c.shape(c.poly(pts), (255, 230, 120, 255), outline=OUT, ow=2)
    return c.done()


for _k in OPTION_ROWS:
    add(_k + ".png", lambda lang, k=_k: _option_row(k, lang), True)
for _k in OPTION_VALUES:
    add(_k + ".png", lambda lang, k=_k: caption(t(k, lang), 28, pad=4, max_w=150), True)
add("opt_less.png", lambda lang: _option_arrow(True), True)
add("opt_more.png", lambda lang: _option_arrow(False), True)
add("btn_options.png", lambda lang: button(300, 84, t("options", lang), "purple", size=38), True)


@frame("controls_board.png", True)
def _controls_board(lang):
    return panel(OPTIONS_BOARD[0], OPTIONS_BOARD[1], "opt_controls", lang, body="#1f2c55").done()


@frame("ctl_cell.png")
def _ctl_cell():
    w, h = 164, 62
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), "blue", radius=16, depth=4)
    return c.done()


for _k in ["ctl_head_keys", "ctl_head_pad"]:
    add(_k + ".png", lambda lang, k=_k: caption(t(k, lang), 26, grad=((255, 255, 255, 255), (150, 210, 255, 255)),
                                                pad=6, max_w=170), True)
for _k in ["ctl_press_key", "ctl_press_button"]:
    add(_k + ".png", lambda lang, k=_k: caption(t(k, lang), 20, colour=(255, 230, 120, 255), pad=4, max_w=150), True)
for _k in CONTROL_ACTIONS:
    add("ctl_act_%s.png" % _k, lambda lang, k=_k: caption(t("ctl_act_" + k, lang), 28, pad=4, max_w=230), True)
for _k in CONTROL_KEYS:
    add("ctl_%s.png" % _k, lambda lang, k=_k: caption(t("ctl_" + k, lang), 24, pad=4, max_w=150), True)
add("btn_ctl_reset.png", lambda lang: button(420, 84, t("ctl_reset", lang), "orange", size=34), True)


# ---- hangar -------------------------------------------------------------------------------------

def _fighter_board(highlight):
    w, h = 648, 346
    c = Canvas(w, h, 2)
    rim = (255, 200, 70, 255) if highlight else (110, 130, 170, 255)
    outer = c.rrect((4, 4, w - 4, h - 6), 26)
    c.shape(outer, c.linear(None, None, 0, 0, 0, h, stops=[(0, lighten(rim, 0.3)), (1, darken(rim, 0.35))]),
            outline=OUT, ow=3, shadow=(0, 4, 3, (0, 0, 0, 140)))
    inner = c.rrect((14, 14, w - 14, h - 16), 20)
    body = (44, 58, 100, 255) if highlight else (36, 40, 56, 255)
    c.fill(inner, c.linear(None, None, 0, 14, 0, h, stops=[(0, lighten(body, 0.15)), (1, darken(body, 0.3))]))
    bay = c.rrect((24, 24, 268, h - 26), 16)
    c.fill(bay, c.radial(146, h / 2, 190, [(0, (90, 140, 220, 120) if highlight else (70, 80, 100, 110)),
                                           (1, (0, 0, 0, 60))]))
    c.fill(c.subtract(bay, c.erode(bay, 2)), with_alpha(rim, 160))
    return c.done()


add("fighter_board.png", lambda: _fighter_board(False))
add("fighter_board_h.png", lambda: _fighter_board(True))


@frame("grade_board.png")
def _grade_board():
    size = 176
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    ring = c.subtract(c.circle(cx, cy, 84), c.circle(cx, cy, 74))
    c.shape(ring, (90, 200, 255, 230), outline=OUT, ow=1.5)
    for k in range(24):
        a = math.radians(k * 15)
        r0 = 62 if k % 2 == 0 else 66
        c.fill(c.line_mask([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + 72 * math.cos(a), cy + 72 * math.sin(a))],
                           2.2), (160, 230, 255, 220))
    for k in range(3):
        a = math.radians(k * 120)
        c.fill(c.poly([(cx + 88 * math.cos(a), cy + 88 * math.sin(a)), (cx + 76 * math.cos(a + 0.12), cy + 76 * math.sin(a + 0.12)),
                       (cx + 76 * math.cos(a - 0.12), cy + 76 * math.sin(a - 0.12))]), (255, 220, 80, 255))
    c.fill(c.circle(cx, cy, 58), c.radial(cx, cy, 58, [(0, (90, 160, 255, 90)), (1, (20, 40, 90, 40))]))
    return c.done()


def _lv(g):
    """A vertical grade gauge: 'LV' on top, then ten pips, the first g lit."""
    w, h = 34, 292
    c = Canvas(w, h, 4)
    m = c.rrect((2, 2, w - 2, h - 2), 12)
    c.shape(m, (20, 24, 40, 220), outline=(150, 170, 210, 255), ow=1.5)
    label(c, "LV", w / 2, 17, 17, max_w=w - 6, colour=(255, 220, 90, 255), ow=2)
    for i in range(10):
        cy = h - 20 - i * 25.5
        lit = i < g
        pip = c.rrect((7, cy - 9, w - 7, cy + 9), 5)
        col = mix((80, 230, 120, 255), (255, 120, 40, 255), i / 9.0) if lit else (60, 66, 86, 255)
        c.shape(pip, c.linear(None, None, 0, cy - 9, 0, cy + 9, stops=[(0, lighten(col, 0.35)), (1, darken(col, 0.2))]),
                outline=OUT, ow=1)
    return c.done()


for _g in range(11):
    add("lv%d.png" % _g, lambda g=_g: _lv(g))


def _description(i, lang):
    w, h = 352, 118
    c = Canvas(w, h, 3)
    name = ui.FIGHTER_NAMES[i][0 if lang == "en" else 1]
    trait = ui.FIGHTER_TRAITS[i][0 if lang == "en" else 1]
    c.text(name, 8, 24, 38, paint=(255, 215, 90, 255), outline=OUT, ow=3.5, anchor="lm", max_w=w - 16,
           max_h=44, path=ui.fnt(name, False))
    c.text(trait, 8, 82, 25, paint=(235, 240, 255, 255), outline=OUT, ow=2.5, anchor="lm", max_w=w - 16,
           max_h=64, path=ui.fnt(trait, True), spacing=4)
    return c.done()


for _i in range(7):
    add("description_fighter_%d.png" % _i, lambda lang, i=_i: _description(i, lang), True)


@frame("tip_locked.png", True)
def _tip_locked(lang):
    w, h = 190, 84
    c = Canvas(w, h, 3)
    m = c.rrect((4, 8, w - 4, h - 8), 18)
    c.shape(m, (30, 30, 40, 220), outline=(200, 200, 220, 255), ow=2.5, shadow=(0, 2, 2, (0, 0, 0, 120)))
    shackle = c.subtract(c.rrect((24, 14, 56, 50), 14), c.rrect((31, 21, 49, 50), 8))
    c.shape(shackle, (200, 200, 215, 255), outline=OUT, ow=1.2)
    c.shape(c.rrect((18, 36, 62, 70), 6), (255, 200, 60, 255), outline=OUT, ow=1.5)
    c.fill(c.circle(40, 50, 4), OUT)
    label(c, t("locked", lang), 124, h / 2, 30, max_w=110, max_h=50)
    return c.done()


add("btn_buy_by_coin.png", lambda lang: price_button(200, 96, t("buy", lang), "orange", 75, 24), True)
add("btn_upgrade.png", lambda lang: price_button(200, 96, t("upgrade", lang), "green", 77, 24), True)
add("btn_fight.png", lambda lang: button(180, 72, t("fight", lang), "red", size=36), True)


@frame("max_level.png", True)
def _max_level(lang):
    w, h = 200, 84
    c = Canvas(w, h, 3)
    m = c.rrect((4, 6, w - 4, h - 6), 20)
    c.shape(m, c.linear(None, None, 0, 6, 0, h - 6, stops=[(0, (255, 240, 150, 255)), (1, (220, 140, 20, 255))]),
            outline=OUT, ow=2.5, shadow=(0, 2, 2, (0, 0, 0, 120)))
    c.fill(c.poly(star_points(30, h / 2, 18, 8)), (255, 255, 255, 230))
    label(c, t("max_level", lang), 116, h / 2, 30, max_w=140, max_h=50)
    return c.done()


add("btn_back.png", lambda lang: button(220, 84, t("back", lang), "grey", size=38), True)


# ---- prop shop ------------------------------------------------------------------------------------

def _buy_prop_row(i, lang):
    w, h = 562, 230
    c = Canvas(w, h, 2)
    card = c.rrect((4, 4, w - 4, h - 30), 24)
    c.shape(card, c.linear(None, None, 0, 4, 0, h - 30, stops=[(0, (70, 100, 170, 255)), (1, (30, 40, 90, 255))]),
            outline=(150, 190, 255, 255), ow=3, shadow=(0, 4, 3, (0, 0, 0, 140)))
    kind = ("capture_star", "bomb", "invincible")[i]
    c.paste(effects.prop_badge(kind, 130), 92, 98)
    en_name, cn_name, en_desc, cn_desc = ui.PROP_ROWS[i]
    name, desc = (en_name, en_desc) if lang == "en" else (cn_name, cn_desc)
    c.text(name, 176, 52, 38, paint=(255, 220, 100, 255), outline=OUT, ow=3.5, anchor="lm", max_w=370,
           path=ui.fnt(name, False))
    c.text(desc, 176, 118, 25, paint=(235, 240, 255, 255), outline=OUT, ow=2.5, anchor="lm", max_w=370,
           max_h=70, path=ui.fnt(desc, True), spacing=4)
    return c.done()


for _i in range(3):
    add("buy_prop_%d.png" % _i, lambda lang, i=_i: _buy_prop_row(i, lang), True)


@frame("btn_buy_prop.png", True)
def _btn_buy_prop(lang):
    """[BUY | coin | price]: the price label sits at (117, 21) from the lower-left corner."""
    w, h = 224, 72
    c = Canvas(w, h, 3)
    plate(c, (3, 3, w - 3, h - 3), "orange", radius=22)
    c.fill(c.rrect((86, 12, w - 12, h - 15), 12), (40, 20, 10, 110))
    ui.coin_icon(c, 100, h - 21 - 15, 13)
    label(c, t("buy", lang), 46, (h - 5) / 2, 30, max_w=66, max_h=40)
    return c.done()


# ---- slot machine ----------------------------------------------------------------------------------

def _slot_board(i):
    w, h = 640, 650
    c = Canvas(w, h, 2)
    outer = c.rrect((6, 6, w - 6, h - 6), 40)
    c.shape(outer, c.linear(None, None, 0, 0, 0, h, stops=[(0, (200, 40, 60, 255)), (1, (110, 10, 30, 255))]),
            outline=OUT, ow=4, shadow=(0, 6, 5, (0, 0, 0, 160)))
    inner = c.rrect((26, 26, w - 26, h - 26), 28)
    c.fill(inner, c.linear(None, None, 0, 26, 0, h - 26, stops=[(0, (50, 20, 70, 255)), (1, (20, 8, 30, 255))]))
    n = 0
    for k in range(16):
        x = 26 + (w - 52) * k / 15.0
        for y in (16, h - 16):
            on = (n + i) % 2 == 0
            n += 1
            c.fill(c.circle(x, y, 6.5), (255, 250, 200, 255) if on else (140, 80, 40, 255))
            if on:
                c.glow(c.circle(x, y, 6), (255, 230, 120, 200), 4)
    for k in range(1, 15):
        y = 26 + (h - 52) * k / 15.0
        for x in (16, w - 16):
            on = (n + i) % 2 == 0
            n += 1
            c.fill(c.circle(x, y, 6.5), (255, 250, 200, 255) if on else (140, 80, 40, 255))
            if on:
                c.glow(c.circle(x, y, 6), (255, 230, 120, 200), 4)
    return c.done()


add("slot_board_0.png", lambda: _slot_board(0))
add("slot_board_1.png", lambda: _slot_board(1))

# item -> (kind, amount text)
SLOT_ITEMS = [("fighter", 3), ("bomb", "x10"), ("coin", "20000"), ("capture", "x10"), ("fighter", 2),
              ("invincible", "x8"), ("coin", "10000"), ("capture", "x8"), ("fighter", 5), ("bomb", "x4"),
              ("coin", "5000"), ("capture", "x4"), ("fighter", 7), ("invincible", "x2"), ("coin", "1000"),
              ("bomb", "x6")]


def _slot_item(k, variant):
    kind, amount = SLOT_ITEMS[k]
    size = 200 if variant == "b" else 110
    c = Canvas(size, size, 3)
    r = size * 0.16
    m = c.rrect((3, 3, size - 3, size - 3), r)
    if variant == "h":
        c.glow(m, (255, 240, 120, 255), 4)
        face = ((255, 250, 200, 255), (255, 180, 40, 255))
        rim = (255, 255, 255, 255)
    elif variant == "b":
        face = ((90, 60, 150, 255), (40, 20, 80, 255))
        rim = (255, 210, 90, 255)
    else:
        face = ((80, 90, 140, 255), (34, 36, 70, 255))
        rim = (170, 180, 220, 255)
    c.shape(m, c.linear(None, None, 0, 0, 0, size, stops=[(0, face[0]), (1, face[1])]), outline=OUT, ow=2)
    c.fill(c.subtract(m, c.erode(m, 3)), rim)
    sc = size / 110.0
    if kind == "fighter":
        img = planes.fighter(amount).render()
        f = 76 * sc / max(img.size)
        c.paste(img.resize((int(img.width * f), int(img.height * f)), Image.LANCZOS), size / 2, size * 0.47)
    else:
        icon = {"bomb": lambda s: effects.prop_badge("bomb", s), "capture": lambda s: effects.prop_badge("capture_star", s),
                "invincible": lambda s: effects.prop_badge("invincible", s), "coin": lambda s: effects.coin(s)}[kind]
        c.paste(icon(int(58 * sc)), size / 2, size * 0.40)
        label(c, amount, size / 2, size * 0.80, 24 * sc, max_w=size - 12 * sc, max_h=30 * sc,
              colour=(255, 240, 160, 255) if variant != "h" else (255, 255, 255, 255), cond=False)
    return c.done()


for _k in range(16):
    add("item_%d.png" % _k, lambda k=_k: _slot_item(k, ""))
    add("item_%d_h.png" % _k, lambda k=_k: _slot_item(k, "h"))
    add("item_%d_b.png" % _k, lambda k=_k: _slot_item(k, "b"))


def _rocker(i):
    """The lever: a base plate (price words sit at (20, 25) from its lower-left) and a handle on
    the right that is pulled down over frames 1 to 3."""
    w, h = 330, 150
    c = Canvas(w, h, 3)
    plate(c, (6, 56, 272, 144), "purple", radius=26)
    c.fill(c.rrect((16, 66, 262, 128), 16), (30, 10, 50, 120))
    px, py = 296, 112
    angle = [-90, -55, -20, 15][i]
    a = math.radians(angle)
    kx, ky = px + 88 * math.cos(a) * 0.35, py + 88 * math.sin(a)
    c.shape(c.line_mask([(px, py), (kx, ky)], 9), (210, 214, 230, 255), outline=OUT, ow=1.5)
    c.shape(c.circle(kx, ky, 17), c.radial(kx - 5, ky - 5, 20, [(0, (255, 160, 150, 255)), (1, (200, 20, 30, 255))]),
            outline=OUT, ow=2)
    c.shape(c.rrect((px - 18, py - 14, px + 18, py + 30), 8), (120, 120, 140, 255), outline=OUT, ow=2)
    return c.done()


for _i in range(4):
    add("rocker_%d.png" % _i, lambda i=_i: _rocker(i))


@frame("slot_close.png")
def _slot_close():
    c = Canvas(80, 80, 4)
    m = c.circle(40, 40, 34)
    c.shape(m, c.linear(None, None, 0, 6, 0, 74, stops=[(0, (255, 120, 110, 255)), (1, (190, 20, 30, 255))]),
            outline=OUT, ow=3, shadow=(0, 3, 2, (0, 0, 0, 130)))
    c.gloss(m, 0.35)
    x = Canvas.union(c.line_mask([(26, 26), (54, 54)], 9), c.line_mask([(54, 26), (26, 54)], 9))
    c.shape(x, (255, 255, 255, 255), outline=OUT, ow=1.5)
    return c.done()


add("slot_light.png", lambda: rays(340, (255, 240, 150), 12, 0.7, 0.2))
add("slot_title.png", lambda lang: caption(t("slot_title", lang), 80, grad=((255, 250, 190, 255), (255, 130, 20, 255)),
                                           outline=(90, 10, 30, 255), ow=7), True)
add("slot_hint_get.png", lambda lang: caption(t("slot_hint_get", lang), 36, grad=((255, 255, 255, 255),
                                                                                  (255, 220, 90, 255))), True)


def _spin_words(lang, free):
    w, h = 236, 54
    c = Canvas(w, h, 3)
    if free:
        label(c, t("spin_free", lang), w / 2, h / 2, 34, max_w=w - 10, max_h=h - 8, colour=(255, 240, 140, 255))
    else:
        label(c, t("spin", lang), 62, h / 2, 32, max_w=110, max_h=h - 8, colour=(255, 255, 255, 255))
        ui.coin_icon(c, 136, h / 2, 14)
        label(c, "2000", 190, h / 2, 32, max_w=84, max_h=h - 8, colour=(255, 230, 120, 255), cond=False)
    return c.done()


add("spin_2000.png", lambda lang: _spin_words(lang, False), True)
add("spin_free.png", lambda lang: _spin_words(lang, True), True)
