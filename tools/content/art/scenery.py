"""Battle backdrops: the parallax layers of each zone, drawn from the frame
names the zone data uses ("<zone>-sky.png", "-far", "-mid", "-mid-2", "-prop",
"-ground", with "-boss" variants). Each layer is drawn at half size: the
battle scales its chunks by 2, so a 640 x 360 layer covers the 1280 x 720
screen; the sky and the ground are 120 texels taller (centred on the same
middle), for windows up to 4:3."""
import zlib

from .canvas import Canvas, mix, rgba, shade

LAYER_W, LAYER_H = 640, 360
# The sky and the ground reach this many texels above and below the 16:9
# picture, so that windows up to 4:3 (960 units high) see no edge.
TALL_EXTRA = 60
# The sky is wider than the screen too (the battle centres it), for windows up
# to 19.5:9 shown whole around a 16:9 middle.
SKY_W = 800
PROP_W = 200
GROUND_TOP = 262  # texels from the top: the ground band, where fighters stand

# Per-zone palette: sky top, sky bottom, far hills, mid scenery, ground, accent.
PALETTES = {
    "highland": ("5dade2", "d6eaf8", "7d9fb5", "2e7d32", "6d4c2f", "f9e79f"),   # forest
    "tundra": ("a9cce3", "f4f6f7", "aab7c4", "5d7a8c", "e8f1f5", "ffffff"),     # snow
    "catacomb": ("1b1035", "4a3b6b", "3c2f5a", "2b2440", "3d3a45", "b39ddb"),   # graveyard
    "lair": ("1a0f0a", "4a2318", "3b2a22", "4e342e", "2e211b", "e74c3c"),       # cave
}
BOSS_TINT = {"highland": "c0392b", "tundra": "5b2c6f", "catacomb": "7b1fa2", "lair": "b71c1c"}
FALLBACK = ("566573", "aeb6bf", "717d7e", "4d5656", "3b3b3b", "f4d03f")


def _seed(text):
    return zlib.crc32(text.encode("utf-8"))


class Rng:
    """A small deterministic generator (the art never depends on Python's hash or random)."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()


def palette(zone):
    p = PALETTES.get(zone, FALLBACK)
    return [rgba(c) for c in p]


def layer_size(frame):
    stem = frame[:-4] if frame.endswith(".png") else frame
    if stem.endswith("-prop"):
        return PROP_W, LAYER_H
    if stem.endswith("-mid-2"):
        return 420, LAYER_H
    if stem.endswith("-sky") or stem.endswith("-sky-boss"):
        return SKY_W, LAYER_H
    return LAYER_W, LAYER_H


def draw_layer(zone, frame):
    stem = frame[:-4] if frame.endswith(".png") else frame
    kind = stem[len(zone) + 1:] if stem.startswith(zone + "-") else stem
    w, h = layer_size(frame)
    sky0, sky1, far, mid, ground, accent = palette(zone)
    boss = kind.endswith("-boss")
    if boss:
        tint = rgba(BOSS_TINT.get(zone, "922b21"))
        sky0, sky1 = mix(sky0, tint, 0.55), mix(sky1, tint, 0.45)
        ground = mix(ground, tint, 0.25)
    rng = Rng(_seed(frame))
    c = Canvas(w, h)
    base = kind.replace("-boss", "")
    if base == "sky":
        c.vgradient(0, 0, w, h, sky0, sky1)
        _sky_details(c, zone, rng, accent, boss)
    elif base == "far":
        _hills(c, rng, far, h * 0.45, h * 0.78, jag=zone in ("tundra", "lair"))
    elif base in ("mid", "mid-2"):
        _mid(c, zone, rng, mid, accent, base == "mid-2")
    elif base == "prop":
        _prop(c, zone, mid, accent)
    elif base == "ground":
        _ground(c, zone, rng, ground, accent)
    else:
        c.rect(0, h * 0.6, w, h * 0.4, mid)
    if base in ("sky", "ground"):
        c = _taller(c, sky0 if base == "sky" else None, sky1 if base == "sky" else ground)
    return c


def _taller(c, above, below):
    """The picture with TALL_EXTRA texels more above (in colour above, or clear)
    and below (in colour below); the middle is the picture itself."""
    t = Canvas(c.w, c.h + 2 * TALL_EXTRA)
    if above is not None:
        t.rect(0, 0, c.w, TALL_EXTRA + 1, above)
    t.rect(0, TALL_EXTRA + c.h - 1, c.w, TALL_EXTRA + 1, below)
    t.ctx.set_source_surface(c.surface, 0, TALL_EXTRA)
    t.ctx.paint()
    return t


def _sky_details(c, zone, rng, accent, boss):
    w, h = c.w, c.h
    if zone in ("highland", "tundra"):
        sun = (255, 240, 180, 255) if not boss else (255, 120, 90, 255)
        # Between the kill-streak banner and the hit counter, below the top bar.
        c.circle(w * 0.675, h * 0.25, 30, sun)
        for _ in range(4):
            x, y = rng.range(0, w), rng.range(20, h * 0.4)
            for k in range(3):
                c.ellipse(x + k * 22, y - (k % 2) * 8, 26, 12, (255, 255, 255, 255))
    elif zone == "catacomb":
        # Clear of the hero's portrait and bars at the top left.
        c.circle(w * 0.306, h * 0.3, 26, (236, 232, 255, 255))
        c.circle(w * 0.306 + 10, h * 0.3 - 6, 22, mix(rgba(PALETTES[zone][0]), (0, 0, 0, 255), 0.1))
        for _ in range(40):
            c.rect(rng.range(0, w), rng.range(0, h * 0.6), 2, 2, (255, 255, 255, 255))
    else:
        # cave roof: hanging rock teeth
        for k in range(14):
            x = k * w / 13
            c.polygon([(x - 28, 0), (x + 28, 0), (x + rng.range(-6, 6), rng.range(40, 110))],
                      shade(rgba(PALETTES["lair"][2]), 0.8))
        for _ in range(18):
            c.circle(rng.range(0, w), rng.range(h * 0.2, h * 0.7), rng.range(1, 3), accent)


def _hills(c, rng, col, top, bottom, jag=False):
    w, h = c.w, c.h
    pts = [(0, h)]
    n = 9 if jag else 6
    for k in range(n + 1):
        x = k * w / n
        y = rng.range(top, bottom) if k not in (0, n) else (top + bottom) / 2
        pts.append((x, y))
        if jag and k < n:
            pts.append((x + w / n / 2, rng.range(top - 20, top + 30)))
    pts.append((w, h))
    c.polygon(pts, col)
    c.polygon([(0, h), (0, bottom), (w, bottom), (w, h)], shade(col, 0.9))
    if jag:
        # snowy or glowing tips
        for k in range(1, len(pts) - 1):
            x, y = pts[k]
            if y < top + 10:
                c.polygon([(x - 10, y + 14), (x, y), (x + 10, y + 14)], shade(col, 1.5))


def _mid(c, zone, rng, col, accent, sparse):
    w, h = c.w, c.h
    count = 4 if sparse else 7
    for k in range(count):
        x = min(max((k + 0.5) * w / count + rng.range(-20, 20), 50), w - 50)
        base = GROUND_TOP + 6
        if zone == "highland":
            trunk = shade(rgba("6d4c2f"), 0.9)
            c.rect(x - 6, base - 60, 12, 60, trunk)
            for j in range(3):
                c.polygon([(x - 46 + j * 8, base - 50 - j * 34), (x, base - 110 - j * 34),
                           (x + 46 - j * 8, base - 50 - j * 34)], shade(col, 1.0 + 0.12 * j))
        elif zone == "tundra":
            c.rect(x - 5, base - 40, 10, 40, rgba("5d4037"))
            for j in range(3):
                c.polygon([(x - 40 + j * 8, base - 30 - j * 30), (x, base - 90 - j * 30),
                           (x + 40 - j * 8, base - 30 - j * 30)], col)
                c.polygon([(x - 14 + j * 3, base - 72 - j * 30), (x, base - 90 - j * 30),
                           (x + 14 - j * 3, base - 72 - j * 30)], (250, 252, 255, 255))
        elif zone == "catacomb":
            if k % 2 == 0:
                c.round_rect(x - 20, base - 64, 40, 70, 18, shade(col, 1.6))
                c.rect(x - 3, base - 54, 6, 26, shade(col, 0.8))
                c.rect(x - 10, base - 46, 20, 6, shade(col, 0.8))
            else:
                c.rect(x - 4, base - 120, 8, 126, shade(col, 1.2))
                c.line(x, base - 100, x + 30, base - 130, 5, shade(col, 1.2))
                c.line(x, base - 80, x - 26, base - 108, 5, shade(col, 1.2))
        else:
            c.polygon([(x - 34, base + 4), (x - 10, base - rng.range(90, 150)), (x + 8, base - rng.range(60, 110)),
                       (x + 34, base + 4)], col)
            c.polygon([(x - 6, base), (x, base - 40), (x + 6, base)], accent)


def _prop(c, zone, col, accent):
    w, h = c.w, c.h
    base = GROUND_TOP + 6
    if zone == "highland":
        c.ellipse(w / 2, base - 20, 80, 34, rgba("7f8c8d"))
        c.ellipse(w / 2 - 20, base - 34, 40, 18, rgba("95a5a6"))
    elif zone == "tundra":
        c.polygon([(30, base + 4), (70, base - 120), (110, base - 60), (150, base - 150), (180, base + 4)],
                  rgba("aed6f1"))
        c.polygon([(70, base - 120), (82, base - 80), (58, base - 90)], (255, 255, 255, 255))
    elif zone == "catacomb":
        c.rect(30, base - 140, 140, 146, shade(col, 1.4))
        c.polygon([(20, base - 140), (100, base - 190), (180, base - 140)], shade(col, 1.2))
        c.round_rect(78, base - 90, 44, 96, 20, (20, 12, 30, 255))
    else:
        c.ellipse(w / 2, base - 10, 70, 22, accent)
        for k in range(5):
            c.circle(40 + k * 30, base - 40 - (k % 2) * 20, 8, mix(accent, (255, 255, 255, 255), 0.4))


def _ground(c, zone, rng, col, accent):
    w, h = c.w, c.h
    top = GROUND_TOP
    c.rect(0, top, w, h - top, col)
    c.rect(0, top, w, 8, shade(col, 1.25))
    edge = {"highland": rgba("43a047"), "tundra": (255, 255, 255, 255), "catacomb": rgba("5e5470"),
            "lair": rgba("5d4037")}.get(zone, shade(col, 1.3))
    c.rect(0, top - 6, w, 10, edge)
    for _ in range(60):
        x = rng.range(0, w)
        y = rng.range(top + 14, h - 4)
        c.rect(x, y, rng.range(4, 14), 3, shade(col, rng.range(0.75, 0.9)))
    if zone == "highland":
        for k in range(30):
            x = k * w / 30 + rng.range(0, 10)
            c.polygon([(x, top - 4), (x + 4, top - 16), (x + 8, top - 4)], edge)


def zone_page_emblem(zone, label, size=64):
    """A small emblem picture (a creature face) for images that stand in for
    per-zone monster textures."""
    sky0, _, _, mid, _, accent = palette(zone)
    c = Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 1, shade(mid, 0.6))
    c.circle(size / 2, size / 2, size / 2 - 5, mid)
    c.circle(size * 0.35, size * 0.42, size * 0.1, accent)
    c.circle(size * 0.65, size * 0.42, size * 0.1, accent)
    c.rect(size * 0.3, size * 0.66, size * 0.4, size * 0.08, shade(mid, 0.4))
    return c

