"""Aircraft: the seven fighters (nose up) and the enemy kinds (nose down), with shadows and flames.

A plane is a list of parts in normalised coordinates (0..1 of its picture), each the left half of
a symmetric outline mirrored around the centre line, so every kind is a few lines of numbers.
"""

import math

from PIL import Image

from draw import Canvas, darken, hexc, lighten, mirror, mix, star_points, with_alpha

OUTLINE = (18, 20, 30, 255)


def _sym(pts):
    return mirror(pts, 0.5)


class Plane:
    def __init__(self, w, h, body, wing, trim, canopy=(90, 220, 255, 255)):
        self.w, self.h = w, h
        self.body, self.wing, self.trim, self.canopy = body, wing, trim, canopy
        self.parts = []  # (points normalised, colour role, z)
        self.details = []  # callables(canvas, plane)

    def part(self, pts, role="body", sym=True):
        self.parts.append((_sym(pts) if sym else pts, role))
        return self

    def detail(self, fn):
        self.details.append(fn)
        return self

    def px(self, pts):
        return [(x * self.w, y * self.h) for x, y in pts]

    def silhouette(self, c):
        masks = [c.poly(self.px(p)) for p, _ in self.parts]
        return Canvas.union(*masks)

    def render(self, flip=False, glow=None):
        c = Canvas(self.w, self.h, 4)
        sil = self.silhouette(c)
        if glow:
            c.glow(c.dilate(sil, 2), glow, 4)
        c.fill(c.dilate(sil, 1.6), OUTLINE)
        for pts, role in self.parts:
            col = {"body": self.body, "wing": self.wing, "trim": self.trim,
                   "dark": darken(self.body, 0.45), "light": lighten(self.body, 0.35),
                   "metal": (150, 156, 170, 255), "gold": (250, 200, 60, 255)}[role]
            m = c.poly(self.px(pts))
            # lit from the upper left: lighter near the centre line and the nose
            paint = c.linear(None, None, self.w * 0.25, self.h * 0.1, self.w * 0.85, self.h * 0.95,
                             stops=[(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.35))])
            c.fill(m, paint)
            c.fill(Canvas.subtract(m, c.erode(m, 1.0)), with_alpha(darken(col, 0.5), 200))
        for fn in self.details:
            fn(c, self)
        c.gloss(sil, 0.18)
        img = c.done()
        if flip:
            img = img.transpose(Image.FLIP_TOP_BOTTOM)
        return img

    def shadow(self, flip=False):
        """The plane's shadow, placed so that it falls a little below-left of the plane when
        its picture is centred on the plane's lower-left corner."""
        sw, sh = int(self.w * 1.36), int(self.h * 1.24)
        c = Canvas(sw, sh, 2)
        scale = 0.8
        # silhouette centre relative to the picture centre: up and to the right
        ox = sw / 2 + 0.28 * self.w - scale * self.w / 2
        oy = sh / 2 - 0.22 * self.h - scale * self.h / 2
        if flip:  # nose-down planes: the picture is flipped afterwards, mirror the offset too
            oy = sh / 2 + 0.22 * self.h - scale * self.h / 2
        masks = []
        for pts, _ in self.parts:
            q = []
            for x, y in pts:
                yy = (1 - y) if flip else y
                q.append((ox + x * self.w * scale, oy + yy * self.h * scale))
            masks.append(c.poly(q))
        sil = c.blur(Canvas.union(*masks), 1.5)
        c.fill(sil, (10, 14, 30, 120))
        return c.done()


# ---- detail painters ----------------------------------------------------------------------

def canopy(cx, cy, rw, rh):
    def fn(c, p):
        box = (p.w * (cx - rw), p.h * (cy - rh), p.w * (cx + rw), p.h * (cy + rh))
        m = c.ellipse(box)
        c.fill(c.dilate(m, 1.2), OUTLINE)
        col = p.canopy
        c.fill(m, c.linear(None, None, 0, box[1], 0, box[3],
                           stops=[(0, lighten(col, 0.6)), (0.45, col), (1, darken(col, 0.6))]))
        hl = c.ellipse((box[0] + (box[2] - box[0]) * 0.25, box[1] + (box[3] - box[1]) * 0.12,
                        box[0] + (box[2] - box[0]) * 0.55, box[1] + (box[3] - box[1]) * 0.45))
        c.fill(hl, (255, 255, 255, 170))
    return fn


def stripes(pairs, role="trim", width=2.5):
    """Thin accent lines, mirrored: pairs of normalised points on the left half."""
    def fn(c, p):
        col = {"trim": p.trim, "light": lighten(p.body, 0.5), "dark": darken(p.body, 0.5)}[role]
        for (x0, y0), (x1, y1) in pairs:
            for a, b in (((x0, y0), (x1, y1)), ((1 - x0, y0), (1 - x1, y1))):
                m = c.line_mask([(a[0] * p.w, a[1] * p.h), (b[0] * p.w, b[1] * p.h)], width)
                c.fill(m, col)
    return fn


def nozzles(xs, y, r, hot=(255, 170, 60, 255)):
    def fn(c, p):
        for x in xs:
            for xx in ({x, 1 - x} if x != 0.5 else {0.5}):
                box = (p.w * xx - r, p.h * y - r * 0.7, p.w * xx + r, p.h * y + r * 0.7)
                m = c.ellipse(box)
                c.fill(c.dilate(m, 1), OUTLINE)
                c.fill(m, (70, 72, 84, 255))
                c.fill(c.ellipse((box[0] + r * 0.45, box[1] + r * 0.3, box[2] - r * 0.45,
                                  box[3] - r * 0.3)), hot)
    return fn


def emblem_star(cx, cy, r, col=(255, 215, 60, 255)):
    def fn(c, p):
        m = c.poly(star_points(p.w * cx, p.h * cy, r, r * 0.45))
        c.shape(m, c.radial(p.w * cx, p.h * cy - r * 0.3, r * 1.2,
                            [(0, lighten(col, 0.6)), (1, darken(col, 0.2))]), outline=OUTLINE, ow=1.5)
    return fn


def emblem_coin(cx, cy, r):
    def fn(c, p):
        x, y = p.w * cx, p.h * cy
        m = c.circle(x, y, r)
        c.shape(m, c.radial(x - r * 0.3, y - r * 0.3, r * 1.4,
                            [(0, (255, 250, 190, 255)), (0.6, (245, 190, 40, 255)),
                             (1, (170, 110, 10, 255))]), outline=(110, 60, 0, 255), ow=1.5)
        c.fill(c.poly(star_points(x, y, r * 0.62, r * 0.28)), (190, 120, 10, 255))
    return fn


def glow_eye(cx, cy, r, col=(255, 40, 40, 255)):
    def fn(c, p):
        x, y = p.w * cx, p.h * cy
        c.glow(c.circle(x, y, r * 1.6), with_alpha(col, 200), r * 0.8)
        c.fill(c.circle(x, y, r), lighten(col, 0.3))
        c.fill(c.circle(x - r * 0.3, y - r * 0.3, r * 0.35), (255, 255, 255, 220))
    return fn


def rivets(points, r=1.4):
    def fn(c, p):
        for x, y in points:
            for xx in (x, 1 - x):
                c.fill(c.circle(xx * p.w, y * p.h, r), darken(p.body, 0.55))
    return fn


def turret(cx, cy, r, barrels=1):
    def fn(c, p):
        x, y = p.w * cx, p.h * cy
        for i in range(barrels):
            off = (i - (barrels - 1) / 2) * r * 0.7
            bar = c.rect((x + off - r * 0.16, y - r * 2.0, x + off + r * 0.16, y))
            c.shape(bar, (60, 62, 70, 255), outline=OUTLINE, ow=1)
        m = c.circle(x, y, r)
        c.shape(m, c.radial(x - r * 0.3, y - r * 0.3, r * 1.3,
                            [(0, (200, 205, 215, 255)), (1, (70, 74, 86, 255))]),
                outline=OUTLINE, ow=1.4)
    return fn


# ---- the seven fighters (nose up) -----------------------------------------------------------

def fighter(n):
    if n == 1:  # Falcon: classic swept-wing interceptor, blue and white
        p = Plane(110, 124, hexc("#3f7fe0"), hexc("#e8eef8"), hexc("#ffcc33"))
        p.part([(0.5, 0.0), (0.44, 0.12), (0.42, 0.45), (0.40, 0.86), (0.44, 0.98)])
        p.part([(0.42, 0.38), (0.04, 0.66), (0.04, 0.74), (0.42, 0.66)], "wing")
        p.part([(0.42, 0.78), (0.24, 0.94), (0.26, 0.99), (0.43, 0.93)], "body")
        p.detail(stripes([((0.12, 0.68), (0.38, 0.55))])).detail(canopy(0.5, 0.24, 0.045, 0.1))
        p.detail(nozzles([0.5], 0.97, 6))
    elif n == 2:  # Phoenix: forward-swept wings, red and orange
        p = Plane(120, 120, hexc("#d8342c"), hexc("#ff8a2a"), hexc("#ffe066"))
        p.part([(0.5, 0.0), (0.45, 0.1), (0.43, 0.5), (0.42, 0.9), (0.46, 1.0)])
        p.part([(0.43, 0.62), (0.05, 0.40), (0.02, 0.47), (0.40, 0.80)], "wing")
        p.part([(0.43, 0.18), (0.30, 0.30), (0.43, 0.34)], "trim")
        p.part([(0.42, 0.82), (0.28, 0.98), (0.44, 0.95)], "dark")
        p.detail(stripes([((0.08, 0.46), (0.38, 0.66))], "trim", 3))
        p.detail(canopy(0.5, 0.26, 0.05, 0.1)).detail(nozzles([0.5], 0.98, 6))
    elif n == 3:  # Hornet: wide delta, green with yellow bands
        p = Plane(128, 118, hexc("#3da548"), hexc("#2e7d39"), hexc("#f4e04d"))
        p.part([(0.5, 0.0), (0.46, 0.1), (0.08, 0.78), (0.06, 0.88), (0.40, 0.86), (0.44, 1.0)], "wing")
        p.part([(0.5, 0.0), (0.45, 0.15), (0.43, 0.92), (0.46, 1.0)])
        p.part([(0.40, 0.66), (0.33, 0.86), (0.41, 0.86)], "trim")
        p.detail(stripes([((0.16, 0.76), (0.42, 0.40)), ((0.11, 0.84), (0.30, 0.84))], "trim", 3))
        p.detail(canopy(0.5, 0.3, 0.04, 0.11)).detail(nozzles([0.5], 0.97, 7))
    elif n == 4:  # Viper: twin-boom heavy fighter, purple
        p = Plane(130, 126, hexc("#7b4fd6"), hexc("#4b2d99"), hexc("#5ef0ff"))
        p.part([(0.30, 0.08), (0.26, 0.2), (0.25, 0.9), (0.30, 0.98), (0.34, 0.9), (0.34, 0.2)], sym=False)
        p.part([(0.70, 0.08), (0.66, 0.2), (0.66, 0.9), (0.70, 0.98), (0.75, 0.9), (0.74, 0.2)], sym=False)
        p.part([(0.5, 0.04), (0.44, 0.16), (0.44, 0.72), (0.48, 0.80)])
        p.part([(0.40, 0.42), (0.02, 0.56), (0.02, 0.66), (0.40, 0.62)], "wing")
        p.part([(0.27, 0.86), (0.12, 0.99), (0.30, 0.96)], "dark")
        p.detail(stripes([((0.06, 0.60), (0.26, 0.56))], "trim", 3))
        p.detail(canopy(0.5, 0.28, 0.05, 0.1)).detail(nozzles([0.3], 0.97, 6, (120, 240, 255, 255)))
    elif n == 5:  # Storm: four-bladed X-wing, cyan and silver
        p = Plane(120, 130, hexc("#9fb4c8"), hexc("#28c0d8"), hexc("#ff5a7a"))
        p.part([(0.5, 0.0), (0.45, 0.12), (0.43, 0.9), (0.47, 1.0)])
        p.part([(0.44, 0.30), (0.04, 0.14), (0.02, 0.22), (0.44, 0.46)], "wing")
        p.part([(0.44, 0.62), (0.06, 0.86), (0.08, 0.94), (0.44, 0.78)], "wing")
        p.part([(0.03, 0.10), (0.0, 0.16), (0.03, 0.30), (0.07, 0.16)], "trim")
        p.detail(stripes([((0.08, 0.19), (0.40, 0.36)), ((0.10, 0.88), (0.40, 0.72))], "trim", 2.5))
        p.detail(canopy(0.5, 0.22, 0.045, 0.1)).detail(nozzles([0.5], 0.98, 5, (120, 240, 255, 255)))
    elif n == 6:  # Aurum: round-winged luxury craft, gold and ivory
        p = Plane(124, 116, hexc("#f2f0e6"), hexc("#e9b93a"), hexc("#c0392b"), (255, 120, 200, 255))
        p.part([(0.5, 0.02), (0.40, 0.10), (0.36, 0.5), (0.40, 0.94), (0.5, 1.0)])
        p.part([(0.38, 0.34), (0.16, 0.36), (0.03, 0.50), (0.04, 0.64), (0.16, 0.72), (0.38, 0.70)], "wing")
        p.part([(0.38, 0.84), (0.22, 0.98), (0.40, 0.96)], "wing")
        p.detail(emblem_coin(0.5, 0.62, 9)).detail(rivets([(0.14, 0.46), (0.14, 0.62), (0.26, 0.40)]))
        p.detail(canopy(0.5, 0.24, 0.07, 0.1)).detail(nozzles([0.5], 0.98, 6))
    else:  # Dragon: spiked bat-wing, black and crimson
        p = Plane(140, 134, hexc("#2a2a36"), hexc("#b0182a"), hexc("#ff9a1a"), (255, 80, 60, 255))
        p.part([(0.5, 0.0), (0.45, 0.12), (0.42, 0.5), (0.44, 0.92), (0.5, 1.0)])
        p.part([(0.42, 0.30), (0.20, 0.40), (0.0, 0.36), (0.06, 0.52), (0.02, 0.64), (0.14, 0.66),
                (0.12, 0.78), (0.26, 0.72), (0.30, 0.84), (0.42, 0.72)], "wing")
        p.part([(0.44, 0.80), (0.36, 0.99), (0.46, 0.94)], "dark")
        p.detail(stripes([((0.05, 0.42), (0.38, 0.40)), ((0.10, 0.60), (0.36, 0.58))], "trim", 2.5))
        p.detail(canopy(0.5, 0.22, 0.045, 0.1)).detail(nozzles([0.5], 0.98, 7, (255, 90, 40, 255)))
    return p


FLAME = {  # fighter index -> (picture w, h, outer colour, core colour)
    1: (64, 96, (80, 170, 255, 255), (230, 250, 255, 255)),
    2: (56, 96, (255, 120, 30, 255), (255, 245, 180, 255)),
    3: (62, 90, (255, 200, 40, 255), (255, 255, 220, 255)),
    4: (56, 96, (110, 230, 255, 255), (235, 255, 255, 255)),
    5: (140, 96, (90, 220, 255, 255), (235, 255, 255, 255)),
    6: (60, 62, (255, 120, 210, 255), (255, 240, 250, 255)),
    7: (64, 52, (255, 70, 30, 255), (255, 230, 150, 255)),
}


def flame(n, frame):
    w, h, outer, core = FLAME[n]
    c = Canvas(w, h, 4)
    length = 1.0 if frame == 0 else 0.8
    bulge = 0.42 if frame == 0 else 0.48
    tip = h * length

    def drop(scale_w, scale_h):
        pts = []
        for i in range(41):
            t = i / 40.0
            y = t * tip * scale_h + h * 0.04
            r = w * bulge * scale_w * (math.sin(math.pi * min(1, t * 1.6)) ** 0.6) * (1 - t) ** 0.8
            pts.append((w / 2 - r, y))
        return pts + [(w - x, y) for x, y in reversed(pts)]

    outer_m = c.poly(drop(1.0, 0.95))
    c.glow(outer_m, with_alpha(outer, 150), 3)
    c.fill(outer_m, c.linear(None, None, 0, 0, 0, tip, stops=[(0, lighten(outer, 0.3)), (0.6, outer),
                                                              (1, with_alpha(outer, 0))]))
    core_m = c.poly(drop(0.5, 0.6 if frame == 0 else 0.5))
    c.fill(c.blur(core_m, 1.5), core)
    return c.done()


# ---- enemies (drawn nose up, then flipped so they fly nose down) --------------------------

LEVEL_COLOURS = ["#8fa89a", "#3fa7a0", "#3a78c8", "#5846c0", "#8a3fc0",
                 "#c03fa0", "#d03a3a", "#9a1e22", "#5a1418", "#241418"]


def enemy_level(L):
    w = int(72 + 7.5 * (L - 1))
    h = int(w * 0.92)
    body = hexc(LEVEL_COLOURS[L - 1])
    wing = darken(body, 0.25) if L < 8 else mix(body, (60, 60, 70, 255), 0.4)
    p = Plane(w, h, body, wing, (255, 220, 80, 255) if L < 7 else (255, 60, 40, 255),
              (255, 90, 60, 255) if L >= 6 else (255, 210, 90, 255))
    p.part([(0.5, 0.0), (0.42, 0.14), (0.40, 0.7), (0.44, 0.96), (0.5, 1.0)])
    if L <= 2:
        p.part([(0.41, 0.40), (0.06, 0.70), (0.10, 0.78), (0.41, 0.70)], "wing")
    elif L <= 4:
        p.part([(0.41, 0.30), (0.02, 0.62), (0.04, 0.74), (0.41, 0.70)], "wing")
        p.part([(0.42, 0.78), (0.24, 0.96), (0.43, 0.92)], "dark")
    elif L <= 6:
        p.part([(0.41, 0.28), (0.02, 0.50), (0.02, 0.70), (0.14, 0.66), (0.41, 0.72)], "wing")
        p.part([(0.26, 0.32), (0.20, 0.40), (0.20, 0.70), (0.26, 0.76), (0.32, 0.70), (0.32, 0.40)],
               "dark", sym=False)
        p.part([(0.74, 0.32), (0.68, 0.40), (0.68, 0.70), (0.74, 0.76), (0.80, 0.70), (0.80, 0.40)],
               "dark", sym=False)
    elif L <= 8:
        p.part([(0.41, 0.22), (0.10, 0.36), (0.0, 0.30), (0.04, 0.50), (0.0, 0.62), (0.10, 0.64),
                (0.06, 0.80), (0.24, 0.72), (0.41, 0.78)], "wing")
        p.part([(0.42, 0.84), (0.30, 1.0), (0.44, 0.94)], "dark")
    else:
        p.part([(0.32, 0.0), (0.36, 0.20), (0.41, 0.22), (0.04, 0.34), (0.0, 0.52), (0.06, 0.58),
                (0.0, 0.74), (0.16, 0.72), (0.14, 0.92), (0.30, 0.78), (0.41, 0.82)], "wing")
        p.part([(0.42, 0.86), (0.32, 1.0), (0.45, 0.95)], "dark")
    if L >= 3:
        p.detail(stripes([((0.12, 0.68), (0.36, 0.52))], "trim", 1.5 + L * 0.2))
    if L >= 5:
        p.detail(rivets([(0.30, 0.45), (0.30, 0.60)], 1.2 + L * 0.1))
    if L >= 9:
        p.detail(glow_eye(0.5, 0.40, 3 + L * 0.4))
    p.detail(canopy(0.5, 0.22, 0.05, 0.09))
    p.detail(nozzles([0.5], 0.97, 3 + L * 0.4))
    return p


def enemy_money():
    p = Plane(110, 96, hexc("#f2c230"), hexc("#d8961c"), hexc("#fff3a0"), (120, 230, 255, 255))
    p.part([(0.5, 0.0), (0.38, 0.10), (0.34, 0.6), (0.40, 0.96), (0.5, 1.0)])
    p.part([(0.36, 0.30), (0.04, 0.44), (0.0, 0.62), (0.10, 0.70), (0.36, 0.66)], "wing")
    p.part([(0.38, 0.80), (0.20, 0.98), (0.42, 0.94)], "wing")
    p.detail(stripes([((0.06, 0.58), (0.32, 0.52))], "trim", 2.5))
    p.detail(emblem_coin(0.5, 0.56, 13)).detail(canopy(0.5, 0.2, 0.07, 0.09))
    return p


def enemy_force():
    p = Plane(124, 110, hexc("#c0242c"), hexc("#3a2a36"), hexc("#ffd23a"), (255, 230, 120, 255))
    p.part([(0.5, 0.0), (0.42, 0.12), (0.38, 0.6), (0.42, 0.96), (0.5, 1.0)])
    p.part([(0.40, 0.24), (0.04, 0.38), (0.0, 0.56), (0.08, 0.60), (0.04, 0.78), (0.40, 0.72)], "wing")
    p.part([(0.40, 0.80), (0.22, 0.98), (0.42, 0.94)], "dark")
    p.part([(0.0, 0.56), (0.02, 0.30), (0.06, 0.40)], "gold")
    p.detail(stripes([((0.06, 0.48), (0.36, 0.44)), ((0.08, 0.70), (0.36, 0.64))], "trim", 2.5))
    p.detail(emblem_star(0.5, 0.55, 15)).detail(canopy(0.5, 0.2, 0.05, 0.08))
    return p


SPECIAL = {  # special level -> (w, h, body, wing, trim)
    1: (230, 190, "#6f7d3a", "#4c5726", "#e8d25a"),
    2: (260, 210, "#557799", "#35506b", "#ff7a3a"),
    3: (290, 220, "#a8643a", "#6e3f22", "#ffd070"),
    4: (320, 240, "#6e3aa8", "#3f1f6b", "#6af0ff"),
    5: (360, 270, "#3a3f4c", "#23262e", "#ff4a3a"),
}


def enemy_special(k):
    w, h, b, wg, tr = SPECIAL[k]
    p = Plane(w, h, hexc(b), hexc(wg), hexc(tr), (255, 120, 80, 255))
    if k == 1:  # heavy bomber: long straight wings, four engines
        p.part([(0.5, 0.0), (0.44, 0.08), (0.42, 0.86), (0.46, 1.0)])
        p.part([(0.42, 0.34), (0.0, 0.42), (0.0, 0.54), (0.42, 0.58)], "wing")
        p.part([(0.42, 0.82), (0.24, 0.92), (0.24, 0.98), (0.44, 0.96)], "wing")
        for x in (0.14, 0.28):
            p.part([(x, 0.28), (x - 0.04, 0.34), (x - 0.04, 0.56), (x + 0.04, 0.56), (x + 0.04, 0.34)],
                   "dark", sym=False)
            p.part([(1 - x, 0.28), (1 - x - 0.04, 0.34), (1 - x - 0.04, 0.56), (1 - x + 0.04, 0.56),
                    (1 - x + 0.04, 0.34)], "dark", sym=False)
        p.detail(stripes([((0.04, 0.48), (0.40, 0.46))], "trim", 3))
        p.detail(canopy(0.5, 0.12, 0.04, 0.06)).detail(turret(0.5, 0.45, 12))
    elif k == 2:  # gunship: wide hull, big turret
        p.part([(0.5, 0.0), (0.34, 0.06), (0.26, 0.3), (0.26, 0.86), (0.36, 1.0)])
        p.part([(0.28, 0.36), (0.0, 0.50), (0.02, 0.66), (0.28, 0.66)], "wing")
        p.part([(0.30, 0.80), (0.14, 0.98), (0.32, 0.96)], "dark")
        p.detail(rivets([(0.32, 0.3), (0.32, 0.5), (0.32, 0.7), (0.1, 0.56)], 2))
        p.detail(stripes([((0.04, 0.58), (0.26, 0.56))], "trim", 4))
        p.detail(canopy(0.5, 0.1, 0.06, 0.05)).detail(turret(0.5, 0.52, 22, 2))
    elif k == 3:  # twin-hull carrier with two guns
        for x in (0.28, 0.72):
            p.part([(x, 0.02), (x - 0.1, 0.14), (x - 0.1, 0.92), (x, 1.0), (x + 0.1, 0.92), (x + 0.1, 0.14)],
                   "body", sym=False)
        p.part([(0.38, 0.30), (0.38, 0.70), (0.5, 0.74)], "wing")
        p.part([(0.18, 0.40), (0.0, 0.52), (0.0, 0.64), (0.18, 0.66)], "wing")
        p.detail(stripes([((0.22, 0.2), (0.22, 0.86)), ((0.38, 0.5), (0.46, 0.5))], "trim", 3))
        p.detail(turret(0.28, 0.5, 16)).detail(turret(0.72, 0.5, 16)).detail(canopy(0.5, 0.4, 0.05, 0.06))
    elif k == 4:  # saucer mothership with a glowing core
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 18)
            pts.append((0.5 + 0.5 * math.cos(a) * (1 if i % 2 == 0 else 0.9),
                        0.5 + 0.46 * math.sin(a) * (1 if i % 2 == 0 else 0.9)))
        p.part(pts[:6] + [(0.5, 0.96)], "wing")
        p.part([(0.5, 0.12), (0.30, 0.2), (0.2, 0.5), (0.30, 0.8), (0.5, 0.88)])
        p.part([(0.5, 0.0), (0.44, 0.14), (0.5, 0.16)], "trim")
        p.detail(glow_eye(0.5, 0.5, 22, (120, 240, 255, 255)))
        p.detail(rivets([(0.12, 0.5), (0.22, 0.28), (0.22, 0.72), (0.36, 0.16), (0.36, 0.84)], 3))
    else:  # flying fortress with five cannons
        p.part([(0.5, 0.0), (0.36, 0.06), (0.30, 0.3), (0.30, 0.9), (0.40, 1.0)])
        p.part([(0.30, 0.22), (0.0, 0.34), (0.0, 0.58), (0.06, 0.62), (0.04, 0.78), (0.30, 0.70)], "wing")
        p.part([(0.32, 0.82), (0.14, 1.0), (0.36, 0.96)], "dark")
        p.detail(stripes([((0.04, 0.46), (0.30, 0.42)), ((0.06, 0.66), (0.30, 0.60))], "trim", 4))
        for x in (0.16, 0.32):
            p.detail(turret(x, 0.5, 12)).detail(turret(1 - x, 0.5, 12))
        p.detail(turret(0.5, 0.36, 16)).detail(glow_eye(0.5, 0.66, 12))
    return p


RAND = {1: (64, 112, "#c8d2dc", "#2bb8e0"), 2: (70, 118, "#ff9a2a", "#b84a10"),
        3: (74, 124, "#8ee03a", "#3c8a1a"), 4: (80, 130, "#b060f0", "#5a2aa0")}


def enemy_rand(k):
    w, h, b, wg = RAND[k]
    p = Plane(w, h, hexc(b), hexc(wg), (255, 255, 255, 255), (255, 80, 120, 255))
    p.part([(0.5, 0.0), (0.44, 0.18), (0.40, 0.80), (0.46, 1.0)])
    p.part([(0.42, 0.46 - k * 0.03), (0.0, 0.86), (0.06, 0.92), (0.42, 0.80)], "wing")
    if k >= 2:
        p.part([(0.44, 0.24), (0.26, 0.40), (0.44, 0.40)], "wing")
    if k >= 3:
        p.part([(0.0, 0.86), (0.02, 0.62), (0.08, 0.80)], "trim")
    p.detail(stripes([((0.44, 0.2), (0.46, 0.7))], "trim", 1.5))
    p.detail(canopy(0.5, 0.3, 0.05, 0.08))
    p.detail(nozzles([0.5], 0.97, 4 + k, (120, 240, 255, 255)))
    return p


def enemy_plane(name):
    """The Plane for an enemy frame base name such as 'enemy_level7'."""
    if name == "enemy_money":
        return enemy_money()
    if name == "enemy_force":
        return enemy_force()
    if name.startswith("enemy_level"):
        return enemy_level(int(name[len("enemy_level"):]))
    if name.startswith("enemy_special_level"):
        return enemy_special(int(name[len("enemy_special_level"):]))
    return enemy_rand(int(name[len("enemy_rand"):]))
