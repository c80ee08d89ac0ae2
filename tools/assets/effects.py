"""Bullets, drop-out props, explosions and the other small pictures of the fight."""

import math
import random

from draw import (Canvas, darken, hexc, lighten, mix, reg_poly, star_points, with_alpha)

OUT = (20, 18, 30, 255)

# ---- player bullets: one look per fighter, bigger and brighter with the grade ------------

BULLET_COLOURS = {1: "#4aa8ff", 2: "#ff6a3a", 3: "#ffd23a", 4: "#b266ff",
                  5: "#3ae8f0", 6: "#ffcf4a", 7: "#ff3a5a"}


def bullet(n, g):
    base = hexc(BULLET_COLOURS[n])
    col = lighten(base, 0.05 * g)
    w = int(12 + 1.6 * g + (4 if n in (3, 6, 7) else 0))
    h = int(26 + 3.2 * g)
    c = Canvas(w + 8, h + 8, 4)
    cx, cy = (w + 8) / 2, (h + 8) / 2
    x0, y0, x1, y1 = 4, 4, 4 + w, 4 + h
    if n == 1:  # laser capsule
        m = c.rrect((cx - w * 0.32, y0, cx + w * 0.32, y1), w * 0.32)
    elif n == 2:  # fire drop, round head
        m = c.union(c.ellipse((x0 + w * 0.1, y0, x1 - w * 0.1, y0 + h * 0.45)),
                    c.poly([(x0 + w * 0.14, y0 + h * 0.24), (cx, y1), (x1 - w * 0.14, y0 + h * 0.24)]))
    elif n == 3:  # twin bolts
        m = c.union(c.rrect((x0, y0 + h * 0.1, x0 + w * 0.38, y1), w * 0.19),
                    c.rrect((x1 - w * 0.38, y0 + h * 0.1, x1, y1), w * 0.19))
    elif n == 4:  # arrow head
        m = c.poly([(cx, y0), (x1, y0 + h * 0.45), (cx + w * 0.18, y0 + h * 0.38), (cx + w * 0.18, y1),
                    (cx - w * 0.18, y1), (cx - w * 0.18, y0 + h * 0.38), (x0, y0 + h * 0.45)])
    elif n == 5:  # diamond
        m = c.poly([(cx, y0), (x1, cy - h * 0.1), (cx, y1), (x0, cy - h * 0.1)])
    elif n == 6:  # golden star on a trail
        m = c.union(c.poly(star_points(cx, y0 + w * 0.5, w * 0.5, w * 0.22)),
                    c.poly([(cx - w * 0.2, y0 + w * 0.6), (cx, y1), (cx + w * 0.2, y0 + w * 0.6)]))
    else:  # crescent plasma wave
        m = c.subtract(c.ellipse((x0, y0, x1, y0 + h * 0.9)), c.ellipse((x0 + w * 0.1, y0 + h * 0.22,
                                                                          x1 - w * 0.1, y1 + h * 0.2)))
        m = c.union(m, c.rrect((cx - w * 0.14, y0 + h * 0.2, cx + w * 0.14, y1), w * 0.14))
    c.glow(m, with_alpha(col, 120 + 10 * g), 1.5 + g * 0.3)
    c.fill(m, c.linear(None, None, 0, y0, 0, y1, stops=[(0, lighten(col, 0.5)), (1, darken(col, 0.15))]))
    core = c.erode(m, max(1.5, w * 0.16))
    c.fill(c.blur(core, 0.8), (255, 255, 255, 150 + 10 * g))
    return c.done()


# ---- enemy bullets ---------------------------------------------------------------------

# a dark rim under every enemy bullet, so that it reads on the bright parts of any backdrop
_BULLET_RIM = (30, 8, 24, 235)


def enemy_bullet(k):
    if k == 1:  # red orb
        c = Canvas(26, 26, 4)
        m = c.circle(13, 13, 9)
        c.glow(m, (255, 60, 40, 200), 3)
        c.fill(c.dilate(m, 1.4), _BULLET_RIM)
        c.fill(m, c.radial(11, 11, 10, [(0, (255, 250, 220, 255)), (0.5, (255, 90, 50, 255)),
                                        (1, (170, 20, 20, 255))]))
    elif k == 2:  # orange plasma ball (drawn at twice the scale)
        c = Canvas(30, 30, 4)
        m = c.circle(15, 15, 10)
        c.glow(m, (255, 160, 30, 200), 3.5)
        c.fill(c.dilate(m, 1.4), _BULLET_RIM)
        c.fill(m, c.radial(13, 13, 11, [(0, (255, 255, 230, 255)), (0.45, (255, 190, 60, 255)),
                                        (1, (200, 80, 10, 255))]))
    elif k == 3:  # pink spiked mine
        c = Canvas(34, 34, 4)
        m = c.poly(star_points(17, 17, 15, 8, 8))
        c.glow(m, (255, 60, 200, 180), 2.5)
        c.fill(c.dilate(m, 1.4), _BULLET_RIM)
        c.fill(m, c.radial(15, 15, 15, [(0, (255, 230, 250, 255)), (0.5, (255, 80, 200, 255)),
                                        (1, (140, 20, 110, 255))]))
    elif k == 4:  # spinning shuriken
        c = Canvas(38, 38, 4)
        m = c.subtract(c.poly(star_points(19, 19, 17, 6, 4, -45)), c.circle(19, 19, 3.5))
        c.glow(m, (120, 255, 120, 170), 2.5)
        c.fill(c.dilate(m, 1.4), _BULLET_RIM)
        c.fill(m, c.linear(None, None, 4, 4, 34, 34, stops=[(0, (230, 255, 220, 255)),
                                                           (1, (40, 170, 60, 255))]))
    else:  # blue lance (fanned out at an angle)
        c = Canvas(18, 40, 4)
        m = c.union(c.ellipse((3, 3, 15, 37)), c.poly([(9, 1), (13, 12), (5, 12)]))
        c.glow(m, (70, 150, 255, 200), 2.5)
        c.fill(c.dilate(m, 1.4), _BULLET_RIM)
        c.fill(m, c.linear(None, None, 0, 0, 0, 40, stops=[(0, (120, 170, 255, 255)),
                                                          (0.7, (230, 240, 255, 255)),
                                                          (1, (60, 110, 255, 255))]))
    return c.done()


# ---- drop-out props --------------------------------------------------------------------

def coin(size=44):
    c = Canvas(size, size, 4)
    r = size / 2 - 3
    m = c.circle(size / 2, size / 2, r)
    c.shape(m, c.radial(size * 0.38, size * 0.35, r * 1.5,
                        [(0, (255, 252, 200, 255)), (0.55, (250, 196, 40, 255)),
                         (1, (180, 110, 10, 255))]), outline=(120, 64, 0, 255), ow=1.6,
            shadow=(0, 1.5, 1, (0, 0, 0, 120)))
    ring = c.subtract(m, c.circle(size / 2, size / 2, r * 0.78))
    c.fill(ring, (255, 220, 90, 150))
    c.fill(c.poly(star_points(size / 2, size / 2 + 0.5, r * 0.55, r * 0.24)), (200, 120, 10, 255))
    c.fill(c.ellipse((size * 0.28, size * 0.18, size * 0.5, size * 0.34)), (255, 255, 255, 170))
    return c.done()


def gem(k):
    cols = {1: ("#5ad0ff", "#1a6ad0"), 2: ("#6aff8a", "#1a9a40"), 3: ("#ff6ad8", "#9a1a80")}
    light, dark = hexc(cols[k][0]), hexc(cols[k][1])
    size = {1: 40, 2: 48, 3: 58}[k]
    c = Canvas(size, size, 4)
    cx = cy = size / 2
    r = size / 2 - 4
    if k == 1:  # rhombus
        outline = [(cx, cy - r), (cx + r * 0.75, cy), (cx, cy + r), (cx - r * 0.75, cy)]
        facets = [[(cx, cy - r), (cx + r * 0.75, cy), (cx, cy)], [(cx, cy), (cx, cy + r), (cx - r * 0.75, cy)]]
    elif k == 2:  # emerald cut
        outline = reg_poly(cx, cy, r, 8, -112.5)
        facets = [reg_poly(cx, cy, r * 0.55, 8, -112.5)]
    else:  # brilliant
        outline = [(cx - r * 0.55, cy - r * 0.75), (cx + r * 0.55, cy - r * 0.75), (cx + r, cy - r * 0.25),
                   (cx, cy + r), (cx - r, cy - r * 0.25)]
        facets = [[(cx - r * 0.55, cy - r * 0.75), (cx - r * 0.2, cy - r * 0.25), (cx - r, cy - r * 0.25)],
                  [(cx + r * 0.55, cy - r * 0.75), (cx + r * 0.2, cy - r * 0.25), (cx + r, cy - r * 0.25)],
                  [(cx - r * 0.2, cy - r * 0.25), (cx + r * 0.2, cy - r * 0.25), (cx, cy + r)]]
    m = c.poly(outline)
    c.glow(m, with_alpha(light, 140), 2.5)
    c.shape(m, c.linear(None, None, cx - r, cy - r, cx + r, cy + r, stops=[(0, lighten(light, 0.5)),
                                                                      (0.5, light), (1, dark)]),
            outline=darken(dark, 0.4), ow=1.4)
    for f in facets:
        c.fill(c.poly(f), (255, 255, 255, 90))
    c.fill(c.poly(star_points(cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.08, 4, 0)), (255, 255, 255, 230))
    return c.done()


def badge(size, ring, draw_icon):
    """A round power-up badge: coloured ring, dark core and an icon."""
    c = Canvas(size, size, 4)
    cx = cy = size / 2
    r = size / 2 - 3
    m = c.circle(cx, cy, r)
    c.glow(m, with_alpha(ring, 150), 2.5)
    c.shape(m, c.radial(cx, cy - r * 0.4, r * 1.6, [(0, lighten(ring, 0.5)), (1, darken(ring, 0.35))]),
            outline=OUT, ow=1.5)
    c.fill(c.circle(cx, cy, r * 0.78), c.radial(cx, cy - r * 0.3, r, [(0, (70, 80, 110, 255)),
                                                                       (1, (20, 22, 40, 255))]))
    draw_icon(c, cx, cy, r * 0.72)
    c.gloss(m, 0.3)
    return c.done()


def icon_double(c, cx, cy, r):
    for dx in (-r * 0.38, r * 0.38):
        arrow = [(cx + dx, cy - r * 0.85), (cx + dx + r * 0.34, cy - r * 0.3), (cx + dx + r * 0.13, cy - r * 0.3),
                 (cx + dx + r * 0.13, cy + r * 0.8), (cx + dx - r * 0.13, cy + r * 0.8),
                 (cx + dx - r * 0.13, cy - r * 0.3), (cx + dx - r * 0.34, cy - r * 0.3)]
        c.shape(c.poly(arrow), c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (255, 250, 200, 255)),
                                                                                (1, (255, 140, 30, 255))]),
                outline=OUT, ow=1)


def icon_magnet(c, cx, cy, r):
    box = (cx - r * 0.75, cy - r * 0.8, cx + r * 0.75, cy + r * 0.7)
    u = c.subtract(c.ellipse(box), c.ellipse((box[0] + r * 0.42, box[1] + r * 0.42, box[2] - r * 0.42,
                                               box[3] - r * 0.42)))
    u = c.subtract(u, c.rect((cx - r, cy + r * 0.0, cx + r, cy + r)))
    legs = c.union(c.rect((box[0], cy - r * 0.05, box[0] + r * 0.42, cy + r * 0.55)),
                   c.rect((box[2] - r * 0.42, cy - r * 0.05, box[2], cy + r * 0.55)))
    c.shape(c.union(u, legs), (230, 50, 50, 255), outline=OUT, ow=1)
    c.fill(c.rect((box[0], cy + r * 0.35, box[0] + r * 0.42, cy + r * 0.75)), (230, 230, 240, 255))
    c.fill(c.rect((box[2] - r * 0.42, cy + r * 0.35, box[2], cy + r * 0.75)), (230, 230, 240, 255))


def icon_bomb(c, cx, cy, r):
    body = c.circle(cx - r * 0.05, cy + r * 0.15, r * 0.68)
    c.shape(body, c.radial(cx - r * 0.3, cy - r * 0.1, r, [(0, (120, 120, 140, 255)), (1, (20, 20, 30, 255))]),
            outline=OUT, ow=1)
    c.fill(c.rect((cx + r * 0.2, cy - r * 0.62, cx + r * 0.5, cy - r * 0.38)), (160, 160, 170, 255))
    c.fill(c.line_mask([(cx + r * 0.38, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.9)], r * 0.12), (220, 180, 120, 255))
    c.fill(c.poly(star_points(cx + r * 0.64, cy - r * 0.92, r * 0.3, r * 0.12, 6)), (255, 220, 60, 255))


def icon_capture(c, cx, cy, r):
    star = c.poly(star_points(cx, cy + r * 0.05, r * 0.9, r * 0.4))
    c.shape(star, c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (255, 250, 190, 255)),
                                                                   (1, (255, 170, 30, 255))]), outline=OUT, ow=1)
    for i in range(-2, 3):
        c.fill(c.intersect(star, c.line_mask([(cx + i * r * 0.3 - r, cy - r), (cx + i * r * 0.3 + r, cy + r)], 1.2)),
               (120, 60, 0, 200))
        c.fill(c.intersect(star, c.line_mask([(cx + i * r * 0.3 + r, cy - r), (cx + i * r * 0.3 - r, cy + r)], 1.2)),
               (120, 60, 0, 200))


def icon_shield(c, cx, cy, r):
    pts = [(cx, cy - r * 0.9), (cx + r * 0.75, cy - r * 0.6), (cx + r * 0.65, cy + r * 0.2), (cx, cy + r * 0.9),
           (cx - r * 0.65, cy + r * 0.2), (cx - r * 0.75, cy - r * 0.6)]
    c.shape(c.poly(pts), c.linear(None, None, 0, cy - r, 0, cy + r, stops=[(0, (200, 255, 255, 255)),
                                                                          (1, (30, 150, 230, 255))]),
            outline=OUT, ow=1)
    c.fill(c.poly([(cx, cy - r * 0.6), (cx + r * 0.45, cy - r * 0.4), (cx, cy + r * 0.6)]), (255, 255, 255, 120))


PROP_ICONS = {
    "double_attack": ((255, 140, 30, 255), icon_double),
    "magnet": ((230, 60, 60, 255), icon_magnet),
    "bomb": ((140, 140, 160, 255), icon_bomb),
    "capture_star": ((40, 200, 170, 255), icon_capture),
    "invincible": ((60, 180, 255, 255), icon_shield),
}


def prop_badge(kind, size=56):
    ring, icon = PROP_ICONS[kind]
    return badge(size, ring, icon)


# ---- effects ---------------------------------------------------------------------------

def explosion(i):
    """Frames 0-4: a fireball growing and fading into smoke; 5-6: the blue-white invincible burst."""
    size = 64
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    rnd = random.Random(100 + i)
    if i <= 4:
        t = i / 4.0
        r = 13 + 17 * t ** 0.6
        fade = 1.0 - 0.7 * t
        for k in range(9):
            a = rnd.uniform(0, 2 * math.pi)
            d = rnd.uniform(0, r * 0.55)
            rr = r * rnd.uniform(0.35, 0.6)
            col = mix((255, 200, 60, 255), (110, 50, 40, 255), min(1, t * 1.1 + k * 0.04))
            c.fill(c.blur(c.circle(cx + d * math.cos(a), cy + d * math.sin(a), rr), 1.0), with_alpha(col, 250 * fade))
        core = c.circle(cx, cy, r * (0.7 - 0.5 * t))
        c.fill(c.blur(core, 1.5), (255, 255, 230, int(255 * (1 - t))))
        for k in range(10):
            a = rnd.uniform(0, 2 * math.pi)
            d = r * (0.8 + 0.5 * t)
            c.fill(c.circle(cx + d * math.cos(a), cy + d * math.sin(a), 1.6 - t), (255, 200, 80, int(255 * fade)))
    else:
        t = (i - 5)
        r = 14 + 14 * t
        ring = c.subtract(c.circle(cx, cy, r), c.circle(cx, cy, r * (0.55 + 0.2 * t)))
        c.glow(ring, (120, 220, 255, 220), 2)
        c.fill(ring, (220, 250, 255, 255 - 70 * t))
        c.fill(c.blur(c.circle(cx, cy, r * 0.5), 2), (255, 255, 255, 230 - 100 * t))
        for k in range(8):
            a = k * math.pi / 4 + t * 0.3
            c.fill(c.line_mask([(cx + r * 0.3 * math.cos(a), cy + r * 0.3 * math.sin(a)),
                                (cx + r * 1.05 * math.cos(a), cy + r * 1.05 * math.sin(a))], 2), (255, 255, 255, 200))
    return c.done()


def hit_flash(i):
    size = 36
    c = Canvas(size, size, 4)
    cx = cy = size / 2
    r = 7 + 5 * i
    alpha = 255 - 60 * i
    c.fill(c.blur(c.circle(cx, cy, r * 0.6), 1.5), (255, 255, 220, alpha))
    c.fill(c.poly(star_points(cx, cy, r, r * 0.3, 4, -90 + 22 * i)), (255, 230, 120, alpha))
    return c.done()


def capture_anim(i):
    """A net closing around its catch and flashing."""
    size = 120
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    r = 56 - 10 * i
    m = c.circle(cx, cy, r)
    c.fill(m, (120, 220, 255, 40 + 20 * i))
    lines = c.new_mask()
    for k in range(-4, 5):
        off = k * r * 0.28
        lines = c.union(lines, c.line_mask([(cx + off - r, cy - r), (cx + off + r, cy + r)], 2),
                        c.line_mask([(cx + off + r, cy - r), (cx + off - r, cy + r)], 2))
    c.fill(c.intersect(lines, m), (230, 250, 255, 230))
    c.fill(c.subtract(c.circle(cx, cy, r), c.circle(cx, cy, r - 3)), (255, 230, 90, 255))
    if i == 3:
        c.fill(c.blur(c.circle(cx, cy, r * 0.8), 4), (255, 255, 255, 200))
    for k in range(6):
        a = k * math.pi / 3 + i * 0.4
        c.fill(c.poly(star_points(cx + (r + 4) * math.cos(a), cy + (r + 4) * math.sin(a), 6, 2, 4)),
               (255, 240, 150, 255))
    return c.done()


def fishing_net():
    size = 110
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    r = 48
    m = c.poly(reg_poly(cx, cy, r, 8, -22.5))
    c.fill(m, (120, 220, 255, 50))
    lines = c.new_mask()
    for k in range(-5, 6):
        off = k * 10
        lines = c.union(lines, c.line_mask([(cx + off - r, cy - r), (cx + off + r, cy + r)], 2.2),
                        c.line_mask([(cx + off + r, cy - r), (cx + off - r, cy + r)], 2.2))
    c.shape(c.intersect(lines, m), (235, 245, 255, 255), outline=(30, 60, 90, 200), ow=0.8)
    for x, y in reg_poly(cx, cy, r, 8, -22.5):
        c.shape(c.circle(x, y, 4.5), (255, 200, 50, 255), outline=OUT, ow=1)
    return c.done()


def big_bang():
    size = 128
    c = Canvas(size, size, 2)
    cx = cy = size / 2
    c.fill(c.circle(cx, cy, 62), c.radial(cx, cy, 62, [(0, (255, 255, 255, 255)), (0.35, (255, 250, 200, 230)),
                                                       (0.7, (255, 170, 60, 120)), (1, (255, 100, 30, 0))]))
    for k in range(12):
        a = k * math.pi / 6
        c.fill(c.blur(c.poly([(cx + 8 * math.cos(a + 1.4), cy + 8 * math.sin(a + 1.4)),
                              (cx + 62 * math.cos(a), cy + 62 * math.sin(a)),
                              (cx + 8 * math.cos(a - 1.4), cy + 8 * math.sin(a - 1.4))]), 1), (255, 255, 230, 110))
    return c.done()


def magnet_light():
    size = 170
    c = Canvas(size, size, 2)
    cx = cy = size / 2
    ring = c.subtract(c.circle(cx, cy, 80), c.circle(cx, cy, 72))
    c.glow(ring, (255, 80, 80, 200), 4)
    c.fill(ring, c.linear(None, None, 0, 0, size, size, stops=[(0, (255, 140, 140, 255)), (0.5, (255, 255, 255, 255)),
                                                               (1, (90, 160, 255, 255))]))
    return c.done()


def fighter_wave(i):
    """The invincibility shield: a glowing bubble with its top edge at the picture's top."""
    w, h = 150, 170
    c = Canvas(w, h, 2)
    box = (6, 6, w - 6, h - 6)
    m = c.ellipse(box)
    c.fill(m, c.radial(w / 2, h * 0.45, w * 0.6, [(0, (120, 220, 255, 20)), (0.75, (120, 220, 255, 70 + 30 * i)),
                                                   (1, (200, 250, 255, 220))]))
    rim = c.subtract(m, c.ellipse((box[0] + 5, box[1] + 5, box[2] - 5, box[3] - 5)))
    c.glow(rim, (100, 220, 255, 200), 3 + 2 * i)
    c.fill(rim, (230, 255, 255, 230))
    for k in range(6):
        a = k * math.pi / 3 + i * math.pi / 6
        x, y = w / 2 + (w / 2 - 12) * math.cos(a), h / 2 + (h / 2 - 12) * math.sin(a)
        c.fill(c.poly(star_points(x, y, 8, 2, 4)), (255, 255, 255, 230))
    return c.done()


def eat_sparkle(i):
    size = 90
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    r = 14 + 10 * i
    alpha = 255 - 50 * i
    c.fill(c.subtract(c.circle(cx, cy, r), c.circle(cx, cy, r - 2.5)), (255, 255, 200, alpha))
    for k in range(8):
        a = k * math.pi / 4 + i * 0.25
        d = r * 1.15
        s = 7 - i
        c.fill(c.poly(star_points(cx + d * math.cos(a), cy + d * math.sin(a), s, s * 0.3, 4)),
               (255, 240, 120, alpha))
    if i < 2:
        c.fill(c.blur(c.circle(cx, cy, 10 - 4 * i), 2), (255, 255, 255, 220))
    return c.done()


def eat_particle():
    c = Canvas(32, 32, 4)
    c.fill(c.circle(16, 16, 15), c.radial(16, 16, 15, [(0, (255, 255, 255, 255)), (0.3, (255, 255, 255, 200)),
                                                      (1, (255, 255, 255, 0))]))
    return c.done()


def meteorite():
    size = 86
    c = Canvas(size, size, 3)
    cx = cy = size / 2
    rnd = random.Random(7)
    pts = [(cx + 36 * rnd.uniform(0.85, 1.0) * math.cos(a), cy + 36 * rnd.uniform(0.85, 1.0) * math.sin(a))
           for a in [k * math.pi / 8 for k in range(16)]]
    m = c.poly(pts)
    c.glow(m, (255, 120, 30, 160), 3)
    c.shape(m, c.radial(cx - 10, cy - 12, 48, [(0, (170, 120, 90, 255)), (1, (60, 40, 36, 255))]),
            outline=OUT, ow=1.5)
    for k in range(6):
        x, y = cx + rnd.uniform(-22, 22), cy + rnd.uniform(-22, 22)
        r = rnd.uniform(4, 8)
        c.fill(c.circle(x, y, r), (50, 34, 30, 200))
        c.fill(c.circle(x - 1, y - 1, r * 0.6), (120, 84, 64, 200))
    c.fill(c.blur(c.ellipse((cx - 30, cy + 6, cx + 30, cy + 36)), 3), (255, 140, 40, 120))
    return c.done()


def meteorite_fire(i):
    """The trail above a falling rock (anchor at its bottom centre)."""
    w, h = 84, 150
    c = Canvas(w, h, 2)
    rnd = random.Random(30 + i)
    for layer, (col, scale) in enumerate((((255, 90, 20, 200), 1.0), ((255, 190, 60, 220), 0.7),
                                          ((255, 250, 210, 230), 0.4))):
        pts = []
        for k in range(21):
            t = k / 20.0
            y = h - t * h * (0.95 - 0.05 * i)
            r = (w / 2 - 4) * scale * (1 - t) ** 0.7 * (1 + 0.12 * math.sin(t * 9 + i * 2.1 + layer))
            pts.append((w / 2 - r, y))
        m = c.poly(pts + [(w - x, y) for x, y in reversed(pts)])
        c.fill(c.blur(m, 2), col)
    for k in range(8):
        c.fill(c.circle(rnd.uniform(10, w - 10), rnd.uniform(10, h * 0.6), 1.8), (255, 220, 120, 220))
    return c.done()


def meteorite_wave():
    w, h = 130, 50
    c = Canvas(w, h, 3)
    arc = c.subtract(c.ellipse((4, 4, w - 4, h * 2)), c.ellipse((16, 14, w - 16, h * 2 + 10)))
    arc = c.intersect(arc, c.rect((0, 0, w, h)))
    c.glow(arc, (255, 160, 60, 180), 3)
    c.fill(arc, (255, 230, 180, 220))
    return c.done()


def meteorite_path():
    """The lane marker: a tall translucent red band with chevrons, drawn at its own size."""
    w, h = 110, 1136
    c = Canvas(w, h, 1)
    c.fill(c.rect((0, 0, w, h)), c.linear(None, None, 0, 0, w, 0, stops=[
        (0, (255, 40, 40, 0)), (0.25, (255, 40, 40, 70)), (0.5, (255, 90, 60, 110)),
        (0.75, (255, 40, 40, 70)), (1, (255, 40, 40, 0))]))
    for x in (w * 0.2, w * 0.8):
        c.fill(c.rect((x - 1.5, 0, x + 1.5, h)), (255, 120, 100, 160))
    for y in range(30, h, 90):
        c.fill(c.poly([(w * 0.3, y), (w * 0.5, y + 26), (w * 0.7, y), (w * 0.7, y + 12), (w * 0.5, y + 38),
                       (w * 0.3, y + 12)]), (255, 200, 180, 120))
    return c.done()


def meteorite_alert(i):
    if i == 0:  # a warning triangle
        w, h = 92, 82
        c = Canvas(w, h, 4)
        m = c.poly([(w / 2, 5), (w - 5, h - 6), (5, h - 6)])
        c.shape(m, c.linear(None, None, 0, 0, 0, h, stops=[(0, (255, 230, 60, 255)), (1, (255, 130, 20, 255))]),
                outline=(120, 20, 0, 255), ow=3, shadow=(0, 2, 2, (0, 0, 0, 140)))
        c.fill(c.rrect((w / 2 - 5, 26, w / 2 + 5, 56), 4), (60, 20, 10, 255))
        c.fill(c.circle(w / 2, 66, 5.5), (60, 20, 10, 255))
    else:  # a red flash ring that collapses onto the triangle
        w = h = 110
        c = Canvas(w, h, 3)
        ring = c.subtract(c.circle(w / 2, h / 2, 50), c.circle(w / 2, h / 2, 40))
        c.glow(ring, (255, 40, 20, 220), 4)
        c.fill(ring, (255, 120, 90, 255))
        c.fill(c.blur(c.circle(w / 2, h / 2, 30), 6), (255, 60, 40, 120))
    return c.done()


def life_bar(full):
    w, h = 84, 12
    c = Canvas(w, h, 4)
    m = c.rrect((1, 1, w - 1, h - 1), 4)
    if full:
        c.fill(m, c.linear(None, None, 0, 0, 0, h, stops=[(0, (140, 255, 120, 255)), (0.5, (40, 200, 60, 255)),
                                                         (1, (20, 120, 30, 255))]))
        c.fill(c.rrect((3, 2, w - 3, 4.5), 1.5), (255, 255, 255, 120))
    else:
        c.shape(m, (30, 20, 24, 230), outline=(0, 0, 0, 255), ow=1)
        c.fill(c.subtract(m, c.erode(m, 1)), (200, 60, 60, 255))
    return c.done()
