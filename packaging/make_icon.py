#!/usr/bin/python3
"""Draws the application icon, a fighter climbing through a night sky: packaging/vantaflux.png
(256x256), the hicolor sizes from 16 to 512 under packaging/icons/hicolor/ and the same picture
as a scalable SVG there. Run it with /usr/bin/python3 (Pillow); the output is committed."""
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
        top, bottom = SKY_TOP, SKY_BOTTOM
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
        r = rng.choice((1, 1, 2, 3)) * size / SIZE / 2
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
    glow = glow.filter(ImageFilter.GaussianBlur(3 * u))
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


SKY_TOP, SKY_BOTTOM = (10, 16, 52), (44, 22, 96)
TILT = 12  # degrees clockwise
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def png(size):
    big = size * SCALE
    rng = random.Random(7)
    icon = rounded_sky(big)
    stars(ImageDraw.Draw(icon), big, rng)
    plane = fighter(big).rotate(-TILT, resample=Image.BICUBIC, center=(big / 2, big / 2))
    icon.alpha_composite(plane)
    # Keep the rounded corners after compositing.
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, big - 1, big - 1), radius=big // 5, fill=255)
    alpha = Image.composite(icon.getchannel("A"), mask, mask)
    icon.putalpha(alpha)
    return icon.resize((size, size), Image.LANCZOS)


class _Recorder:
    """Stands in for ImageDraw: keeps the shapes the drawing code makes, in 256-unit space."""

    def __init__(self):
        self.shapes = []

    def polygon(self, points, fill):
        self.shapes.append(("polygon", points, fill))

    def ellipse(self, box, fill):
        self.shapes.append(("ellipse", box, fill))


def _colour(fill):
    return "#%02x%02x%02x" % fill[:3]


def svg():
    """The same picture as vector shapes: the sky, the stars and the fighter, drawn at 256."""
    rng = random.Random(7)
    sky_stars = _Recorder()
    stars(sky_stars, SIZE, rng)
    plane = _Recorder()
    cx, u = SIZE / 2, 1

    def pts(coords):
        return " ".join("%g,%g" % (cx + x * u, y * u) for x, y in coords)

    flame = [pts([(-14, 176), (14, 176), (0, 240)]), pts([(-7, 176), (7, 176), (0, 218)])]
    body = [
        (pts([(0, 86), (92, 160), (88, 174), (0, 150), (-88, 174), (-92, 160)]), (120, 200, 255)),
        (pts([(0, 150), (36, 186), (32, 194), (0, 180), (-32, 194), (-36, 186)]), (90, 160, 230)),
        (pts([(0, 24), (18, 70), (20, 178), (-20, 178), (-18, 70)]), (230, 240, 255)),
        (pts([(0, 52), (9, 80), (0, 104), (-9, 80)]), (40, 220, 255)),
    ]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (SIZE, SIZE, SIZE, SIZE),
           '<defs>',
           '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
           % (_colour(SKY_TOP), _colour(SKY_BOTTOM)),
           '<clipPath id="round"><rect width="%d" height="%d" rx="%d"/></clipPath>'
           % (SIZE, SIZE, SIZE // 5),
           '<filter id="glow" x="-1" y="-1" width="3" height="3">'
           '<feGaussianBlur stdDeviation="3"/></filter>',
           '</defs>',
           '<g clip-path="url(#round)">',
           '<rect width="%d" height="%d" fill="url(#sky)"/>' % (SIZE, SIZE)]
    for _, (x0, y0, x1, y1), fill in sky_stars.shapes:
        out.append('<circle cx="%.2f" cy="%.2f" r="%g" fill="%s"/>'
                   % ((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, _colour(fill)))
    out.append('<g transform="rotate(%d %g %g)">' % (TILT, SIZE / 2, SIZE / 2))
    out.append('<g filter="url(#glow)"><polygon points="%s" fill="#ff9628"/>'
               '<polygon points="%s" fill="#fff0a0"/></g>' % tuple(flame))
    for points, fill in body:
        out.append('<polygon points="%s" fill="%s"/>' % (points, _colour(fill)))
    for side in (-1, 1):
        out.append('<circle cx="%g" cy="166" r="5" fill="#ff5078"/>' % (cx + side * 90))
    out += ['</g>', '</g>', '</svg>', '']
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else here
    png(SIZE).save(os.path.join(out, "vantaflux.png"), optimize=True)
    for size in HICOLOR_SIZES:
        folder = os.path.join(out, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        png(size).save(os.path.join(folder, "vantaflux.png"), optimize=True)
    folder = os.path.join(out, "icons", "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "vantaflux.svg"), "w", encoding="utf-8") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
