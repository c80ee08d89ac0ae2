"""Atlas packing and the property-list files the engine reads."""

import io
import os

from PIL import Image

PAD = 2
MAX_SIDE = 2048


def _shelf(sizes, width):
    """Shelf packing in the given order; returns positions and the used height."""
    x = y = shelf_h = 0
    pos = []
    for w, h in sizes:
        if x + w > width and x > 0:
            y += shelf_h + PAD
            x = shelf_h = 0
        pos.append((x, y))
        x += w + PAD
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames):
    """frames: dict name -> Image. Returns (texture, {name: (x, y, w, h)})."""
    names = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    sizes = [frames[n].size for n in names]
    widest = max(w for w, _ in sizes)
    total = sum((w + PAD) * (h + PAD) for w, h in sizes)
    best = None
    width = widest
    while width <= MAX_SIDE:
        pos, height = _shelf(sizes, width)
        if height <= MAX_SIDE:
            area = width * height
            # prefer squarer textures when the area is about the same
            score = area * (1.0 + 0.02 * abs(width - height) / max(width, height))
            if best is None or score < best[0]:
                best = (score, width, height, pos)
        if width * width > total * 4:
            break
        width += 16
    if best is None:
        raise ValueError("frames do not fit in %dx%d" % (MAX_SIDE, MAX_SIDE))
    _, width, height, pos = best
    used_w = max(p[0] + s[0] for p, s in zip(pos, sizes))
    tex = Image.new("RGBA", (used_w, height), (0, 0, 0, 0))
    rects = {}
    for n, (x, y) in zip(names, pos):
        tex.paste(frames[n], (x, y))
        rects[n] = (x, y, frames[n].width, frames[n].height)
    return tex, rects


def _esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def atlas_plist(rects, texture_name, tex_size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
           "    <key>frames</key>", "    <dict>"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += [
            "        <key>%s</key>" % _esc(name),
            "        <dict>",
            "            <key>frame</key>",
            "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key>",
            "            <string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>2</integer>",
            "        <key>size</key>", "        <string>{%d,%d}</string>" % tex_size,
            "        <key>textureFileName</key>", "        <string>%s</string>" % _esc(texture_name),
            "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def dict_plist(values):
    """A flat property-list dict; ints as <integer>, floats as <real>, str as <string>."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        v = values[key]
        out.append("    <key>%s</key>" % _esc(key))
        if isinstance(v, bool):
            out.append("    <true/>" if v else "    <false/>")
        elif isinstance(v, int):
            out.append("    <integer>%d</integer>" % v)
        elif isinstance(v, float):
            out.append("    <real>%s</real>" % repr(v))
        else:
            out.append("    <string>%s</string>" % _esc(str(v)))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def png_bytes(img, palette=False, compress_level=6):
    """PNG bytes; palette=True stores 256 colours with alpha (libimagequant, dithered), which
    keeps cartoon art intact at about a third of the size. compress_level=0 stores the rows
    without deflate: five times the bytes, a third of the decoding time."""
    if palette:
        img = img.convert("RGBA").quantize(256, method=Image.Quantize.LIBIMAGEQUANT,
                                           dither=Image.Dither.FLOYDSTEINBERG)
    buf = io.BytesIO()
    img.save(buf, "PNG", compress_level=compress_level)
    return buf.getvalue()


def jpg_bytes(img, quality=85):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True, progressive=False,
                            subsampling="4:2:0")
    return buf.getvalue()


class Tree:
    """Collects the output files in memory, then writes them."""

    def __init__(self):
        self.files = {}

    def add(self, rel, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        if rel in self.files:
            raise ValueError("file written twice: " + rel)
        self.files[rel] = data

    def add_atlas(self, plist_rel, frames):
        tex, rects = pack(frames)
        base = os.path.splitext(os.path.basename(plist_rel))[0] + ".png"
        self.add(os.path.join(os.path.dirname(plist_rel), base), png_bytes(tex, palette=True))
        self.add(plist_rel, atlas_plist(rects, base, tex.size))
        return tex

    def write(self, root):
        for rel in sorted(self.files):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(self.files[rel])
