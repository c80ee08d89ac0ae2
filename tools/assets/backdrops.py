"""Full-screen pictures: the three scrolling backdrops and their overlays, the home backdrop and
the launch splash.

The scrolling layer keeps copy B one design height (1136) above copy A, so every scrolling
picture is periodic in y with period 1136: its top row continues into its bottom row. It is
also kept smooth across the seam, so the 2-row overlap of the very first frame (B starts at
D.height - 2) cannot show either.
"""

import math

import numpy as np
from PIL import Image, ImageFilter

from draw import Canvas, star_points

W, H = 768, 1136
P = H  # vertical period of the scrolling pictures


def _smooth(t):
    return t * t * (3 - 2 * t)


def pnoise(ny, nx, seed, h=H, w=W):
    """Value noise, periodic in y over h rows, with ny x nx lattice cells."""
    rng = np.random.RandomState(seed)
    lat = rng.rand(ny, nx + 1).astype(np.float32)
    ys = np.arange(h, dtype=np.float32) * ny / h
    xs = np.arange(w, dtype=np.float32) * nx / w
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = _smooth(ys - y0)[:, None]
    fx = _smooth(xs - x0)[None, :]
    y1 = (y0 + 1) % ny
    y0 = y0 % ny
    x1 = np.minimum(x0 + 1, nx)
    a = lat[y0][:, x0]
    b = lat[y0][:, x1]
    c = lat[y1][:, x0]
    d = lat[y1][:, x1]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(seed, octaves=((3, 2, 1.0), (6, 4, 0.5), (12, 8, 0.25), (24, 16, 0.125))):
    total = np.zeros((H, W), np.float32)
    norm = 0
    for i, (ny, nx, amp) in enumerate(octaves):
        total += amp * pnoise(ny, nx, seed * 31 + i)
        norm += amp
    return total / norm


def ramp(t, stops):
    out = np.zeros(t.shape + (len(stops[0][1]),), np.float32)
    for ch in range(len(stops[0][1])):
        out[..., ch] = np.interp(t, [p for p, _ in stops], [c[ch] for _, c in stops])
    return out


def wrap_dy(y, cy):
    """Signed vertical distance with wrap-around over the period."""
    return (y - cy + P / 2) % P - P / 2


def stars(img, seed, count, bright=1.0, size=(0.6, 1.8)):
    """Stars drawn with wrap-around so the pattern stays periodic."""
    rng = np.random.RandomState(seed)
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(*size)
        b = rng.uniform(0.4, 1.0) * bright
        tint = np.array([1.0, rng.uniform(0.85, 1.0), rng.uniform(0.8, 1.0)], np.float32)
        x0, x1 = int(max(0, x - 4 * r - 2)), int(min(W, x + 4 * r + 3))
        for oy in (-P, 0, P):
            cy = y + oy
            y0, y1 = int(max(0, cy - 4 * r - 2)), int(min(H, cy + 4 * r + 3))
            if y0 >= y1 or x0 >= x1:
                continue
            d2 = (xs[y0:y1, x0:x1] - x) ** 2 + (ys[y0:y1, x0:x1] - cy) ** 2
            glow = b * np.exp(-d2 / (2 * r * r))
            img[y0:y1, x0:x1, :3] = img[y0:y1, x0:x1, :3] + glow[..., None] * 255 * tint
    return img


def to_img(arr, mode="RGB"):
    return Image.fromarray(np.clip(arr + 0.5, 0, 255).astype(np.uint8), mode)


# ---- 0: deep space ----------------------------------------------------------------------------

def scroll_bg0():
    n = fbm(11)
    m = fbm(12, ((2, 2, 1.0), (5, 3, 0.6), (10, 6, 0.3)))
    base = ramp(np.clip(n * 1.4 - 0.2, 0, 1), [(0, (8, 10, 30)), (0.5, (22, 20, 62)), (1, (60, 36, 110))])
    neb = np.clip((m - 0.45) * 3.0, 0, 1)[..., None]
    img = base * (1 - neb * 0.6) + neb * 0.6 * ramp(n, [(0, (30, 80, 160)), (1, (170, 70, 160))])
    img = stars(img, 21, 260, 0.9)
    img = stars(img, 22, 18, 1.0, (1.6, 2.6))
    return to_img(img)


# ---- 1: ocean with islands (overlay: clouds) ---------------------------------------------------

ISLANDS = [(170, 120, 70), (600, 420, 90), (120, 700, 55), (520, 960, 75), (680, 1080, 40), (330, 560, 35)]


def scroll_bg1():
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    n = fbm(31)
    waves = 0.5 + 0.5 * np.sin(ys * 2 * math.pi * 40 / P + np.sin(xs / 57.0) * 2.0 + n * 6)
    img = ramp(n, [(0, (10, 70, 140)), (0.6, (20, 110, 180)), (1, (50, 150, 200))])
    img += (waves[..., None] ** 6) * np.array([40, 50, 50], np.float32)
    land = np.full((H, W), -1.0, np.float32)
    for cx, cy, r in ISLANDS:
        dy = wrap_dy(ys, cy)
        d = np.sqrt((xs - cx) ** 2 + (dy * 1.1) ** 2) / r
        land = np.maximum(land, 1.0 - d)
    coast = fbm(35, ((6, 4, 1.0), (12, 8, 0.6), (27, 18, 0.35)))
    land = land + (coast - 0.5) * 1.1
    shallow = np.clip(land + 0.35, 0, 0.35) / 0.35
    img = img * (1 - shallow[..., None] * 0.6) + shallow[..., None] * 0.6 * np.array([60, 200, 210], np.float32)
    beach = np.clip(land * 8, 0, 1)[..., None]
    img = img * (1 - beach) + beach * np.array([236, 216, 150], np.float32)
    green = np.clip((land - 0.12) * 6, 0, 1)[..., None]
    grass = ramp(n, [(0, (40, 120, 50)), (1, (90, 170, 60))])
    img = img * (1 - green) + green * grass
    hill = np.clip((land - 0.45) * 4, 0, 1)[..., None]
    img = img * (1 - hill) + hill * np.array([110, 100, 80], np.float32)
    return to_img(img)


def scroll_bg1_overlay():
    n = fbm(41, ((3, 2, 1.0), (6, 5, 0.5), (12, 10, 0.25), (24, 20, 0.12)))
    a = np.clip((n - 0.52) * 3.2, 0, 1) ** 1.5
    img = np.zeros((H, W, 4), np.float32)
    shade = ramp(n, [(0, (200, 210, 230)), (1, (255, 255, 255))])
    img[..., :3] = shade
    img[..., 3] = a * 210
    img[img[..., 3] < 1] = 0
    return to_img(img, "RGBA")


# ---- 2: volcanic planet (overlay: embers and smoke) -----------------------------------------

def scroll_bg2():
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    n = fbm(51)
    rock = ramp(n, [(0, (30, 18, 20)), (0.5, (70, 40, 34)), (1, (120, 80, 60))])
    ridges = np.abs(np.sin(n * 18.0))
    rock *= (0.75 + 0.25 * ridges)[..., None]
    lava = np.zeros((H, W), np.float32)
    # thin, dim rivers: bright lines across the whole field would hide the bullets crossing them
    for k, (x0, amp, freq, ph, wdt) in enumerate(((190, 70, 2, 0.3, 5), (560, 90, 3, 1.9, 4), (380, 150, 1, 4.0, 3))):
        cx = x0 + amp * np.sin(ys * 2 * math.pi * freq / P + ph) + 30 * (pnoise(8, 2, 60 + k) - 0.5)
        lava = np.maximum(lava, np.exp(-((xs - cx) ** 2) / (2 * wdt * wdt)))
    for cx, cy, r in ((620, 200, 60), (140, 520, 45), (470, 860, 70)):
        dy = wrap_dy(ys, cy)
        d = np.sqrt((xs - cx) ** 2 + dy ** 2) / r
        rim = np.exp(-((d - 1.0) ** 2) / 0.02)
        rock = rock * (1 - 0.35 * np.clip(1 - d, 0, 1)[..., None]) + rim[..., None] * 30
    glow = ramp(lava, [(0, (0, 0, 0)), (0.3, (80, 14, 0)), (0.7, (160, 50, 8)), (1, (200, 90, 30))])
    img = rock * (1 - np.clip(lava * 1.2, 0, 1))[..., None] + glow
    return to_img(img)


def scroll_bg2_overlay():
    img = np.zeros((H, W, 4), np.float32)
    n = fbm(61, ((2, 2, 1.0), (4, 4, 0.5), (8, 8, 0.25)))
    smoke = np.clip((n - 0.58) * 2.5, 0, 1)
    img[..., :3] = np.array([60, 50, 56], np.float32)
    img[..., 3] = smoke * 120
    embers = np.zeros((H, W, 4), np.float32)
    embers = stars(embers, 62, 140, 1.0, (0.8, 1.6))
    e = np.clip(embers[..., 0] / 255.0, 0, 1)
    img[..., 0] = img[..., 0] * (1 - e) + 255 * e
    img[..., 1] = img[..., 1] * (1 - e) + 150 * e
    img[..., 2] = img[..., 2] * (1 - e) + 60 * e
    img[..., 3] = np.maximum(img[..., 3], e * 255)
    img[img[..., 3] < 1] = 0
    return to_img(img, "RGBA")


# ---- home backdrop and splash ------------------------------------------------------------------

def _sky(seed):
    ys, xs = np.mgrid[0:H, 0:W].astype(np.float32)
    t = ys / H
    img = ramp(t, [(0, (10, 14, 50)), (0.55, (40, 40, 120)), (0.8, (160, 80, 120)), (1, (255, 160, 90))])
    n = fbm(seed)
    img += (n[..., None] - 0.5) * 30
    return img, xs, ys


def home_bg():
    img, xs, ys = _sky(71)
    img = stars(img, 72, 160, 0.8)
    img[ys > H * 0.62] = img[ys > H * 0.62]  # keep the horizon clear of bright stars
    # a ringed planet in the upper right
    d = np.sqrt((xs - 600) ** 2 + (ys - 300) ** 2)
    planet = np.clip((150 - d) / 2, 0, 1)[..., None]
    shade = np.clip(((xs - 600) * -0.5 + (ys - 300) * -0.6) / 150 * 0.5 + 0.55, 0.15, 1)[..., None]
    img = img * (1 - planet) + planet * shade * np.array([230, 150, 110], np.float32)
    # a tilted ring: an ellipse band, hidden behind the planet on its far (upper) side
    ca, sa = math.cos(-0.35), math.sin(-0.35)
    u = ((xs - 600) * ca - (ys - 300) * sa) / 250.0
    v = ((xs - 600) * sa + (ys - 300) * ca) / 60.0
    e = np.sqrt(u * u + v * v)
    band = np.clip(1 - np.abs(e - 0.92) / 0.09, 0, 1) ** 0.7
    band *= np.where((v < 0) & (d < 150), 0.0, 1.0)
    img = img * (1 - band[..., None] * 0.8) + band[..., None] * 0.8 * np.array([240, 210, 170], np.float32)
    # a small moon
    dm = np.sqrt((xs - 160) ** 2 + (ys - 180) ** 2)
    moon = np.clip((34 - dm) / 1.5, 0, 1)[..., None]
    img = img * (1 - moon) + moon * np.clip(0.9 - (xs - 150) / 90.0, 0.3, 1)[..., None] * np.array([200, 210, 235], np.float32)
    # mountains along the bottom
    for k, (base, amp, col) in enumerate(((860, 70, (40, 30, 70)), (930, 60, (24, 18, 44)), (1010, 40, (12, 10, 24)))):
        ridge = base - amp * (0.5 + 0.5 * np.sin(xs / (90 + 30 * k) + k * 2.1)) - 40 * pnoise(2, 12, 80 + k)
        mask = np.clip(ys - ridge, 0, 1)[..., None]
        img = img * (1 - mask) + mask * np.array(col, np.float32)
    return to_img(img)


def launch(logo):
    img, xs, ys = _sky(81)
    img = stars(img, 82, 200, 0.8)
    pic = to_img(img).convert("RGBA")
    c = Canvas(W, H, 1)
    c.img = pic
    c.glow(c.circle(W / 2, 520, 230), (90, 170, 255, 110), 60)
    pic = c.img
    pic.alpha_composite(logo, (int(W / 2 - logo.width / 2), int(520 - logo.height / 2)))
    return pic.convert("RGB")
