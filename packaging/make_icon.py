#!/usr/bin/python3
"""Draws packaging/vantaflux.png, the 256x256 application icon: a fighter climbing through a
night sky. Run it with /usr/bin/python3 (Pillow); the output is committed."""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

SIZE = 256
SCALE = 4  # drawn large, then reduced, for smooth edges


def rounded_sky(size):
    sky = Image.new("RGBA", (size, size))
    px = sky.load()
    for y in range(size):
        t = y / (size - 1)
        top, bottom = (10, 16, 52), (44, 22, 96)
        row = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(size):
            px[x, y] = row + (255,)
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size - 1, size - 1), radius=size // 5, fill=255)
    sky.putalpha(mask)
    return sky


def stars(draw, size, rng):
    for _ in range(60):
        x, y = rng.uniform(0.06, 0.94) * size, rng.uniform(0.06, 0.94) * size
        r = rng.choice((1, 1, 2, 3)) * SCALE / 2
        shade = rng.randint(150, 255)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=(shade, shade, 255, 255))


def fighter(size):
    layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx = size / 2
    u = size / 256

    def pts(coords):
        return [(cx + x * u, y * u) for x, y in coords]

    # Exhaust flame under the fuselage, blurred into a glow afterwards.
    glow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    g = ImageDraw.Draw(glow)
    g.polygon(pts([(-14, 176), (14, 176), (0, 240)]), fill=(255, 150, 40, 255))
    g.polygon(pts([(-7, 176), (7, 176), (0, 218)]), fill=(255, 240, 160, 255))
    glow = glow.filter(ImageFilter.GaussianBlur(3 * SCALE))
    layer.alpha_composite(glow)
    # Wings, tail, fuselage, canopy.
    d.polygon(pts([(0, 86), (92, 160), (88, 174), (0, 150), (-88, 174), (-92, 160)]),
              fill=(120, 200, 255, 255))
    d.polygon(pts([(0, 150), (36, 186), (32, 194), (0, 180), (-32, 194), (-36, 186)]),
              fill=(90, 160, 230, 255))
    d.polygon(pts([(0, 24), (18, 70), (20, 178), (-20, 178), (-18, 70)]),
              fill=(230, 240, 255, 255))
    d.polygon(pts([(0, 52), (9, 80), (0, 104), (-9, 80)]), fill=(40, 220, 255, 255))
    # Wing-tip lights.
    for side in (-1, 1):
        x, y = cx + side * 90 * u, 166 * u
        r = 5 * u
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 80, 120, 255))
    return layer


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                             "vantaflux.png")
    big = SIZE * SCALE
    rng = random.Random(7)
    icon = rounded_sky(big)
    stars(ImageDraw.Draw(icon), big, rng)
    plane = fighter(big).rotate(-12, resample=Image.BICUBIC, center=(big / 2, big / 2))
    icon.alpha_composite(plane)
    # Keep the rounded corners after compositing.
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, big - 1, big - 1), radius=big // 5, fill=255)
    alpha = Image.composite(icon.getchannel("A"), mask, mask)
    icon.putalpha(alpha)
    icon.resize((SIZE, SIZE), Image.LANCZOS).save(out, optimize=True)


if __name__ == "__main__":
    main()
