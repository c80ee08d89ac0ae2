"""Drawing helpers: a supersampled RGBA canvas with masks, gradients, outlines, shadows and text.

Everything is drawn at `ss` times the final size and box-filtered down, which gives clean
anti-aliased edges without any per-shape smoothing code.
"""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_LATIN_COND = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

_font_cache = {}


def font(path, px):
    key = (path, int(px))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, max(1, int(px)))
    return _font_cache[key]


def is_cjk(text):
    return any(ord(c) >= 0x2E80 for c in text)


def hexc(value, alpha=255):
    """'#rrggbb' -> (r, g, b, a)."""
    value = value.lstrip("#")
    return (int(value[0:2], 16), int(value[2:4], 16), int(value[4:6], 16), alpha)


def mix(c1, c2, t):
    c1 = tuple(c1) + (255,) * (4 - len(c1))
    c2 = tuple(c2) + (255,) * (4 - len(c2))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lighten(c, t):
    return mix(c, (255, 255, 255, c[3] if len(c) > 3 else 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3] if len(c) > 3 else 255), t)


def with_alpha(c, a):
    return (c[0], c[1], c[2], int(a))


class Canvas:
    """An RGBA picture of w x h final pixels, drawn at ss x resolution."""

    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = int(w), int(h), ss
        self.W, self.H = self.w * ss, self.h * ss
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))

    # ---- coordinates -------------------------------------------------------------------
    def P(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def B(self, box):
        s = self.ss
        return [box[0] * s, box[1] * s, box[2] * s, box[3] * s]

    # ---- masks -------------------------------------------------------------------------
    def new_mask(self):
        return Image.new("L", (self.W, self.H), 0)

    def poly(self, pts):
        m = self.new_mask()
        ImageDraw.Draw(m).polygon(self.P(pts), fill=255)
        return m

    def ellipse(self, box):
        m = self.new_mask()
        ImageDraw.Draw(m).ellipse(self.B(box), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def rrect(self, box, r):
        m = self.new_mask()
        ImageDraw.Draw(m).rounded_rectangle(self.B(box), radius=r * self.ss, fill=255)
        return m

    def rect(self, box):
        m = self.new_mask()
        ImageDraw.Draw(m).rectangle(self.B(box), fill=255)
        return m

    def line_mask(self, pts, width, joint="curve"):
        m = self.new_mask()
        ImageDraw.Draw(m).line(self.P(pts), fill=255, width=max(1, int(width * self.ss)), joint=joint)
        return m

    def arc_mask(self, box, start, end, width):
        m = self.new_mask()
        ImageDraw.Draw(m).arc(self.B(box), start, end, fill=255, width=max(1, int(width * self.ss)))
        return m

    def text_mask(self, text, cx, cy, size, path=None, anchor="mm", max_w=None, max_h=None,
                  spacing=0):
        """Mask of a text centred (by anchor) at (cx, cy); shrinks to fit max_w / max_h."""
        path = path or (FONT_CJK if is_cjk(text) else FONT_LATIN)
        align = "left" if anchor[0] == "l" else ("right" if anchor[0] == "r" else "center")
        size = float(size)
        while True:
            f = font(path, size * self.ss)
            # the CJK face has a single weight: thicken its strokes a little to match the bold Latin
            sw = int(round(size * self.ss * 0.035)) if path == FONT_CJK else 0
            m = self.new_mask()
            d = ImageDraw.Draw(m)
            if "\n" in text:
                bb = d.multiline_textbbox((cx * self.ss, cy * self.ss), text, font=f, anchor=anchor,
                                          align=align, spacing=spacing * self.ss, stroke_width=sw)
            else:
                bb = d.textbbox((cx * self.ss, cy * self.ss), text, font=f, anchor=anchor, stroke_width=sw)
            tw, th = (bb[2] - bb[0]) / self.ss, (bb[3] - bb[1]) / self.ss
            if (max_w is None or tw <= max_w) and (max_h is None or th <= max_h) or size < 6:
                break
            size *= 0.94
        if "\n" in text:
            d.multiline_text((cx * self.ss, cy * self.ss), text, font=f, fill=255, anchor=anchor,
                             align=align, spacing=spacing * self.ss, stroke_width=sw, stroke_fill=255)
        else:
            d.text((cx * self.ss, cy * self.ss), text, font=f, fill=255, anchor=anchor, stroke_width=sw,
                   stroke_fill=255)
        return m

    # ---- mask algebra ------------------------------------------------------------------
    @staticmethod
    def union(*masks):
        out = masks[0]
        for m in masks[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def intersect(a, b):
        return ImageChops.multiply(a, b)

    @staticmethod
    def subtract(a, b):
        return ImageChops.subtract(a, b)

    def _crop_op(self, mask, margin, op):
        """Run op on the part of mask around its content only (margin in canvas pixels)."""
        bb = mask.getbbox()
        if not bb:
            return mask
        m = int(margin) + 2
        box = (max(0, bb[0] - m), max(0, bb[1] - m), min(self.W, bb[2] + m), min(self.H, bb[3] + m))
        part = op(mask.crop(box))
        out = self.new_mask()
        out.paste(part, box[:2])
        return out

    def dilate(self, mask, r):
        if r <= 0:
            return mask
        rr = r * self.ss

        def op(m):
            blurred = m.filter(ImageFilter.GaussianBlur(rr * 0.5))
            # the soft threshold keeps the edge anti-aliased after downsampling
            return blurred.point(lambda v: 255 if v > 12 else int(v * 255 / 12))
        return self._crop_op(mask, rr * 2, op)

    def erode(self, mask, r):
        inv = ImageChops.invert(mask)
        return ImageChops.invert(self.dilate(inv, r))

    def shift(self, mask, dx, dy):
        out = self.new_mask()
        out.paste(mask, (int(dx * self.ss), int(dy * self.ss)))
        return out

    def blur(self, mask, r):
        rr = r * self.ss
        return self._crop_op(mask, rr * 3, lambda m: m.filter(ImageFilter.GaussianBlur(rr)))

    # ---- paints: rendered lazily, only over the box being painted ------------------------
    def linear(self, c1, c2, x0, y0, x1, y1, stops=None):
        """A linear gradient from (x0, y0) to (x1, y1), in final-pixel coordinates."""
        cols = stops or [(0.0, c1), (1.0, c2)]
        ss = self.ss

        def render(box):
            ys, xs = np.mgrid[box[1]:box[3], box[0]:box[2]].astype(np.float32)
            xs /= ss
            ys /= ss
            dx, dy = x1 - x0, y1 - y0
            L2 = dx * dx + dy * dy or 1.0
            t = np.clip(((xs - x0) * dx + (ys - y0) * dy) / L2, 0, 1)
            return _ramp(t, cols)
        return render

    def radial(self, cx, cy, r, stops):
        ss = self.ss

        def render(box):
            ys, xs = np.mgrid[box[1]:box[3], box[0]:box[2]].astype(np.float32)
            xs = xs / ss - cx
            ys = ys / ss - cy
            t = np.clip(np.sqrt(xs * xs + ys * ys) / max(r, 1e-3), 0, 1)
            return _ramp(t, stops)
        return render

    # ---- painting ----------------------------------------------------------------------
    def fill(self, mask, paint, opacity=1.0):
        """Paint a colour or a gradient through mask onto the canvas (source-over)."""
        bb = mask.getbbox()
        if not bb:
            return
        w, h = bb[2] - bb[0], bb[3] - bb[1]
        if isinstance(paint, tuple):
            layer = Image.new("RGBA", (w, h), tuple(paint) + (255,) * (4 - len(paint)))
        elif callable(paint):
            layer = paint(bb)
        else:
            layer = paint.crop(bb)
        a = ImageChops.multiply(layer.getchannel("A"), mask.crop(bb))
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer.putalpha(a)
        region = self.img.crop(bb)
        self.img.paste(Image.alpha_composite(region, layer), bb[:2])

    def shape(self, mask, paint, outline=None, ow=0, shadow=None, gloss=0.0):
        """A filled shape with an optional outside outline, drop shadow and top gloss."""
        if shadow:
            dx, dy, r, col = shadow
            sm = self.blur(self.shift(self.dilate(mask, ow) if ow else mask, dx, dy), r)
            self.fill(sm, col)
        if outline and ow:
            self.fill(self.dilate(mask, ow), outline)
        self.fill(mask, paint)
        if gloss > 0:
            self.gloss(mask, gloss)

    def gloss(self, mask, strength=0.35):
        bb = mask.getbbox()
        if not bb:
            return
        x0, y0, x1, y1 = [v / self.ss for v in bb]
        g = self.linear(None, None, 0, y0, 0, y0 + (y1 - y0) * 0.55,
                        stops=[(0.0, (255, 255, 255, int(255 * strength))),
                               (1.0, (255, 255, 255, 0))])
        inner = self.erode(mask, max(1.5, (y1 - y0) * 0.06))
        self.fill(inner, g)

    def glow(self, mask, color, r):
        self.fill(self.blur(mask, r), color)

    def paste(self, img, x, y, center=True):
        """Paste a finished (final-resolution) picture, scaled up to the canvas resolution."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.LANCZOS)
        if center:
            x -= img.width / 2
            y -= img.height / 2
        layer = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        layer.paste(big, (int(round(x * self.ss)), int(round(y * self.ss))))
        self.img = Image.alpha_composite(self.img, layer)

    def text(self, text, cx, cy, size, paint=(255, 255, 255, 255), outline=(40, 20, 0, 255),
             ow=3, shadow=True, anchor="mm", max_w=None, max_h=None, path=None, spacing=0,
             grad=None):
        m = self.text_mask(text, cx, cy, size, path=path, anchor=anchor, max_w=max_w,
                           max_h=max_h, spacing=spacing)
        if grad:
            bb = m.getbbox() or (0, 0, self.W, self.H)
            paint = self.linear(None, None, 0, bb[1] / self.ss, 0, bb[3] / self.ss,
                                stops=[(0, grad[0]), (1, grad[1])])
        self.shape(m, paint, outline=outline, ow=ow,
                   shadow=(0, max(1.5, ow * 0.7), 1.2, (0, 0, 0, 140)) if shadow else None)
        return m

    def done(self):
        out = self.img.resize((self.w, self.h), Image.BOX)
        return clean_alpha(out)


def _ramp(t, stops):
    out = np.zeros(t.shape + (4,), np.float32)
    stops = [(p, tuple(c) + (255,) * (4 - len(c))) for p, c in stops]
    xp = [p for p, _ in stops]
    for ch in range(4):
        out[..., ch] = np.interp(t, xp, [c[ch] for _, c in stops])
    return Image.fromarray(np.clip(out + 0.5, 0, 255).astype(np.uint8), "RGBA")


def clean_alpha(img):
    """Zero the colour of fully transparent pixels, so equal pictures give equal bytes."""
    a = np.array(img)
    a[a[..., 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        ang = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


def reg_poly(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def mirror(half, cx):
    """Points for the left half (top to bottom) mirrored into a closed symmetric outline."""
    right = [(2 * cx - x, y) for x, y in reversed(half)]
    return list(half) + right
