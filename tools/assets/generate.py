#!/usr/bin/python3
"""Generates the game's whole asset tree: atlases, pictures, number fonts, the particle file and
the sounds, with the same bytes on every run.

    generate.py OUTDIR         write the tree into OUTDIR
    generate.py --check DIR    regenerate into a temporary folder and compare with DIR byte for
                               byte; prints every differing, missing or extra file, exit 1 if any
    generate.py --sheets DIR   also write contact sheets of every atlas (for looking at the art)
"""

import filecmp
import multiprocessing
import os
import shutil
import sys
import tempfile

# two worker processes do the parallel part; keep the libraries from starting thread pools too
os.environ.setdefault("OMP_NUM_THREADS", "1")

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import atlases  # noqa: E402
import audio  # noqa: E402
import backdrops  # noqa: E402
import effects  # noqa: E402
import frames  # noqa: E402
import pack  # noqa: E402
import ui  # noqa: E402
from draw import Canvas, FONT_LATIN  # noqa: E402

# number fonts: cells from '0'; the game prints only "%d" / "%ld" of counts, so digits suffice
NUMBER_FONTS = {"fonts/num_distance_small.png": (21, 29), "fonts/num_distance_big.png": (35, 48)}
FONT_CHARS = "0123456789"


def number_font(cw, ch):
    c = Canvas(cw * len(FONT_CHARS), ch, 4)
    for i, digit in enumerate(FONT_CHARS):
        cx = i * cw + cw / 2
        ow = max(1.5, ch * 0.06)
        c.text(digit, cx, ch / 2, ch * 0.95, paint=(255, 255, 255, 255), outline=(30, 24, 40, 255), ow=ow,
               max_w=cw - 2 * ow - 1, max_h=ch - 2 * ow - 2, path=FONT_LATIN,
               grad=((255, 255, 255, 255), (214, 226, 255, 255)))
    return c.done()


EAT_PARTICLES = {
    "maxParticles": 40, "duration": 0.15, "particleLifespan": 0.7, "particleLifespanVariance": 0.3,
    "angle": 90.0, "angleVariance": 180.0, "speed": 160.0, "speedVariance": 60.0,
    "gravityx": 0.0, "gravityy": -120.0, "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
    "startParticleSize": 22.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 2.0,
    "startColorRed": 1.0, "startColorGreen": 0.9, "startColorBlue": 0.45, "startColorAlpha": 1.0,
    "finishColorRed": 1.0, "finishColorGreen": 0.5, "finishColorBlue": 0.1, "finishColorAlpha": 0.0,
    "textureFileName": "eat_particle.png",
}


class FrameCache:
    def __init__(self):
        self.cache = {}

    def get(self, name, lang):
        if name not in frames.FRAMES:
            raise KeyError("no painter for frame " + name)
        localised, fn = frames.FRAMES[name]
        if localised and lang is None:
            raise ValueError("frame with words in an atlas without a language: " + name)
        key = (name, lang if localised else None)
        if key not in self.cache:
            self.cache[key] = fn(lang) if localised else fn()
        return self.cache[key]


def _job(job):
    """One independent part of the tree: (kind, args) -> [(relative path, bytes)], texture."""
    kind, args = job
    files = []
    texture = None
    if kind == "atlas":
        plist, lang, names = args
        cache = FrameCache()
        tree = pack.Tree()
        texture = tree.add_atlas(plist, {n: cache.get(n, lang) for n in names})
        files = list(tree.files.items())
    elif kind == "fonts":
        for rel, (cw, ch) in NUMBER_FONTS.items():
            files.append((rel, pack.png_bytes(number_font(cw, ch))))
        files.append(("Images/GameScene/eat.plist", pack.dict_plist(EAT_PARTICLES).encode("utf-8")))
        files.append((atlases.MAP_FILE, atlases.map_text().encode("utf-8")))
        files.append(("Images/GameScene/eat_particle.png", pack.png_bytes(effects.eat_particle())))
        # the desktop program's word after F12, over the game for a moment
        for lang, suffix in (("en", "en"), ("zh", "cn")):
            notice = ui.caption(ui.t("screenshot_saved", lang), 34, bubble="#1a2450")
            files.append(("Images/Public/screenshot_saved_%s.png" % suffix, pack.png_bytes(notice)))
    elif kind == "backdrop":
        rel = args
        pictures = {
            "Images/Public/scroll_bg0.jpg": lambda: pack.jpg_bytes(backdrops.scroll_bg0()),
            "Images/Public/scroll_bg1.jpg": lambda: pack.jpg_bytes(backdrops.scroll_bg1()),
            "Images/Public/scroll_bg2.jpg": lambda: pack.jpg_bytes(backdrops.scroll_bg2()),
            "Images/Public/scroll_bg1_1.png": lambda: pack.png_bytes(backdrops.scroll_bg1_overlay(), palette=True),
            "Images/Public/scroll_bg2_1.png": lambda: pack.png_bytes(backdrops.scroll_bg2_overlay(), palette=True),
            "Images/HomeScene/home_bg.jpg": lambda: pack.jpg_bytes(backdrops.home_bg()),
            # The first frame waits for the splash to decode, so it is stored uncompressed.
            "launch.png": lambda: pack.png_bytes(backdrops.launch(FrameCache().get("home_logo.png", "en")),
                                                 palette=True, compress_level=0),
        }
        files.append((rel, pictures[rel]()))
    elif kind == "sounds":
        files = audio.effect_sounds()
    elif kind == "music":
        files = audio.music_sound(args)
    return files, texture


BACKDROPS = ["Images/Public/scroll_bg0.jpg", "Images/Public/scroll_bg1.jpg", "Images/Public/scroll_bg2.jpg",
             "Images/Public/scroll_bg1_1.png", "Images/Public/scroll_bg2_1.png", "Images/HomeScene/home_bg.jpg",
             "launch.png"]


def build_tree():
    """The whole tree in memory. The parts are independent and pure, so they run on two worker
    processes; the result does not depend on which finishes first."""
    jobs = [("atlas", a) for a in atlases.expanded()]
    jobs += [("fonts", None), ("sounds", None)] + [("music", m) for m in audio.MUSIC]
    jobs += [("backdrop", b) for b in BACKDROPS]
    # the biggest jobs first, so the two workers finish together
    order = sorted(range(len(jobs)), key=lambda i: (jobs[i][0] != "music", jobs[i][0] != "sounds",
                                                    jobs[i][0] != "backdrop", i))
    with multiprocessing.get_context("fork").Pool(2) as pool:
        results = pool.map(_job, [jobs[i] for i in order], chunksize=1)
    tree = pack.Tree()
    textures = {}
    for i, (files, texture) in sorted(zip(order, results)):
        for rel, data in files:
            tree.add(rel, data)
        if texture is not None:
            textures[jobs[i][1][0]] = texture
    return tree, textures


def contact_sheets(textures, out):
    from PIL import Image
    os.makedirs(out, exist_ok=True)
    for plist, tex in textures.items():
        bg = Image.new("RGBA", tex.size, (70, 80, 100, 255))
        tile = 16
        for y in range(0, tex.height, tile):
            for x in range((y // tile % 2) * tile, tex.width, tile * 2):
                bg.paste((90, 100, 120, 255), (x, y, x + tile, y + tile))
        bg.alpha_composite(tex)
        bg.convert("RGB").save(os.path.join(out, plist.replace("/", "_").replace(".plist", ".png")))


def compare(expected_dir, actual_dir):
    def listing(root):
        out = set()
        for base, _, files in os.walk(root):
            for f in files:
                out.add(os.path.relpath(os.path.join(base, f), root))
        return out

    want, have = listing(expected_dir), listing(actual_dir)
    problems = []
    for rel in sorted(want - have):
        problems.append("missing: " + rel)
    for rel in sorted(have - want):
        problems.append("extra: " + rel)
    for rel in sorted(want & have):
        if not filecmp.cmp(os.path.join(expected_dir, rel), os.path.join(actual_dir, rel), shallow=False):
            problems.append("differs: " + rel)
    return problems


def main(argv):
    if len(argv) == 2 and argv[0] == "--check":
        tree, _ = build_tree()
        tmp = tempfile.mkdtemp(prefix="vf_assets_")
        try:
            tree.write(tmp)
            problems = compare(tmp, argv[1])
        finally:
            shutil.rmtree(tmp)
        for p in problems:
            print(p)
        if problems:
            print("asset tree differs from the generator's output (%d files); regenerate with "
                  "tools/assets/generate.py %s" % (len(problems), argv[1]))
            return 1
        print("asset tree matches the generator (%d files)" % len(tree.files))
        return 0
    if len(argv) == 3 and argv[0] == "--sheets":
        tree, textures = build_tree()
        tree.write(argv[1])
        contact_sheets(textures, argv[2])
        return 0
    if len(argv) == 1 and not argv[0].startswith("-"):
        tree, _ = build_tree()
        out = argv[0]
        if os.path.isdir(out):
            # the tree is wholly generated: clear what an older generator left behind
            for entry in os.listdir(out):
                path = os.path.join(out, entry)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        tree.write(out)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
