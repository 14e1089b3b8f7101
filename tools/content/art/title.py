"""The start screen's backdrop: the parts of the "start-screen" skeleton
(painter "title", one kind per part). A dusk sky with a moon and stars,
violet far hills, a castle on its hill with lit windows, a dark treeline, a
meadow with a lantern-lit path up to the castle, and the heroes standing on
either side of the middle, drawn from their own skeletons. The wide layers
are drawn at half resolution ("res" 1) and stretched by the atlas region;
they reach 1000 units either side of the centre, so the widest window still
sees no edge. The middle of the lower third stays dark and plain: the
"Touch to start" text and the loading bar sit there."""
import math

from . import figures, portraits
from .canvas import Canvas
from .canvas import source as _source
from .scenery import Rng

SKY_TOP = (22, 22, 58)
SKY_MID = (92, 58, 112)
SKY_LOW = (236, 142, 92)
HILL = (86, 66, 118)
CASTLE = (34, 26, 52)
WINDOW = (255, 200, 110)
TREES = (22, 34, 46)
MEADOW = (20, 30, 34)
PATH = (132, 98, 70)


def source(ctx, col):
    _source(ctx, tuple(col) + (255,) if len(col) == 3 else tuple(col))


def _vgrad(ctx, y0, y1, stops):
    return figures.grad(ctx, 0, y0, 0, y1, stops)


def _sky(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(_vgrad(ctx, 0, h, [(0, SKY_TOP), (0.45, SKY_MID), (0.7, SKY_LOW), (1, (250, 190, 120))]))
    ctx.fill()
    rng = Rng(71)
    for _ in range(140):
        x, y = rng.range(0, w), rng.range(0, h * 0.42)
        r = rng.range(0.8, 2.2)
        figures.ellipse(ctx, x, y, r, r)
        source(ctx, (255, 250, 230, int(90 + 150 * rng.next() * (1 - y / (h * 0.42)))))
        ctx.fill()
    # the moon, upper left, with its halo
    mx, my = w * 0.5 - 430, h * 0.5 - 215
    ctx.set_source(figures.radial(ctx, mx, my, 150, [(0, (255, 250, 220, 110)), (0.35, (250, 230, 200, 45)),
                                                     (1, (250, 230, 200, 0))]))
    ctx.rectangle(mx - 150, my - 150, 300, 300)
    ctx.fill()
    figures.ellipse(ctx, mx, my, 42, 42)
    ctx.set_source(figures.radial(ctx, mx - 10, my - 12, 50, [(0, (255, 252, 236)), (1, (226, 214, 180))]))
    ctx.fill()
    for cx, cy, r in ((12, 8, 8), (-14, 14, 6), (4, -18, 5)):
        figures.ellipse(ctx, mx + cx, my + cy, r, r)
        source(ctx, (200, 188, 160, 120))
        ctx.fill()
    # a warm glow low on the horizon behind the castle
    gx, gy = w * 0.5 + 390, h * 0.72
    ctx.set_source(figures.radial(ctx, gx, gy, 420, [(0, (255, 214, 140, 150)), (1, (255, 180, 120, 0))]))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def _ridge(ctx, w, h, top, rough, seed, col, rim):
    rng = Rng(seed)
    ctx.move_to(0, h)
    x = 0.0
    pts = []
    while x <= w + 40:
        pts.append((x, top + rough * (0.5 + 0.5 * math.sin(x / 170.0 + seed)) + rng.range(-rough, rough) * 0.35))
        x += 60
    ctx.line_to(*pts[0])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        ctx.curve_to(x0 + 30, y0, x1 - 30, y1, x1, y1)
    ctx.line_to(w + 40, h)
    ctx.close_path()
    ctx.set_source(_vgrad(ctx, top, h, [(0, rim), (0.12, col), (1, figures.tint(col, 0.55))]))
    ctx.fill()


def _hills(ctx, w, h):
    _ridge(ctx, w, h, 60, 50, 3, figures.tint(HILL, 1.15), (196, 150, 170))
    _ridge(ctx, w, h, 130, 40, 9, HILL, (170, 120, 150))


def _castle(ctx, w, h):
    # its hill
    ctx.move_to(0, h)
    ctx.curve_to(w * 0.06, h * 0.72, w * 0.12, h * 0.63, w * 0.5, h * 0.62)
    ctx.curve_to(w * 0.88, h * 0.63, w * 0.94, h * 0.72, w, h)
    ctx.close_path()
    ctx.set_source(_vgrad(ctx, h * 0.62, h, [(0, (78, 58, 96)), (1, (40, 32, 58))]))
    ctx.fill()
    base = h * 0.66
    parts = [  # (x centre, width, wall top, roof height)
        (0.5, 0.16, 0.16, 0.12), (0.3, 0.1, 0.34, 0.1), (0.7, 0.1, 0.3, 0.1), (0.16, 0.07, 0.5, 0.07),
        (0.84, 0.07, 0.46, 0.07)]
    ctx.rectangle(w * 0.18, h * 0.48, w * 0.64, base - h * 0.48 + 2)   # the curtain wall
    for i in range(9):   # battlements
        ctx.rectangle(w * (0.18 + i * 0.075), h * 0.45, w * 0.04, h * 0.04)
    for cx, cw, top, roof in parts:
        ctx.rectangle(w * (cx - cw / 2), h * top, w * cw, base - h * top + 2)
        ctx.move_to(w * (cx - cw / 2 - 0.012), h * top)
        ctx.line_to(w * cx, h * (top - roof))
        ctx.line_to(w * (cx + cw / 2 + 0.012), h * top)
        ctx.close_path()
    ctx.set_source(_vgrad(ctx, 0, base, [(0, figures.tint(CASTLE, 1.2)), (1, CASTLE)]))
    ctx.fill()
    # moonlit left edges
    for cx, cw, top, roof in parts:
        ctx.rectangle(w * (cx - cw / 2), h * top, 2.5, base - h * top)
    source(ctx, (150, 130, 190, 120))
    ctx.fill()
    # lit windows and the gate
    for cx, cw, top, _ in parts:
        for k in range(2):
            y = h * (top + 0.05 + 0.1 * k)
            if y > base - 20:
                break
            figures.rrect(ctx, w * cx - 4, y, 8, 13, 3)
    for i in range(4):
        figures.rrect(ctx, w * (0.24 + 0.16 * i) - 3, h * 0.54, 6, 10, 2.5)
    source(ctx, WINDOW)
    ctx.fill()
    ctx.move_to(w * 0.5 - 16, base + 2)
    ctx.line_to(w * 0.5 - 16, base - 26)
    ctx.arc(w * 0.5, base - 26, 16, math.pi, 0)
    ctx.line_to(w * 0.5 + 16, base + 2)
    ctx.close_path()
    source(ctx, (250, 170, 90))
    ctx.fill()
    ctx.set_source(figures.radial(ctx, w * 0.5, base - 14, 70, [(0, (255, 200, 120, 110)), (1, (255, 200, 120, 0))]))
    ctx.rectangle(w * 0.5 - 70, base - 84, 140, 140)
    ctx.fill()


def _trees(ctx, w, h):
    rng = Rng(23)
    for layer, col in ((0, (48, 54, 84)), (1, TREES)):
        ctx.move_to(0, h)
        x = -10.0
        while x < w + 30:
            th = rng.range(50, 95) * (1.0 if layer else 0.8)
            tw = rng.range(22, 34)
            base = 70 + 28 * layer + rng.range(-8, 8)
            ctx.line_to(x, base)
            ctx.line_to(x + tw * 0.5, base - th)
            ctx.line_to(x + tw, base)
            x += tw * rng.range(0.55, 0.8)
        ctx.line_to(w + 30, h)
        ctx.close_path()
        ctx.set_source(_vgrad(ctx, 0, h, [(0, figures.tint(col, 1.1)), (0.5, col), (1, figures.tint(col, 0.7))]))
        ctx.fill()


def _meadow(ctx, w, h):
    mid = w * 0.5
    ctx.move_to(0, 30)
    ctx.curve_to(w * 0.3, 10, w * 0.7, 18, w, 34)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    ctx.set_source(_vgrad(ctx, 10, h, [(0, (42, 52, 54)), (0.3, MEADOW), (1, (10, 14, 18))]))
    ctx.fill()
    # the path: wide at the bottom right of the middle, winding up to the castle's side
    ctx.move_to(mid + 170, h)
    ctx.curve_to(mid + 240, h * 0.6, mid + 420, h * 0.4, mid + 380, 20)
    ctx.line_to(mid + 396, 20)
    ctx.curve_to(mid + 470, h * 0.4, mid + 420, h * 0.6, mid + 360, h)
    ctx.close_path()
    ctx.set_source(_vgrad(ctx, 20, h, [(0, figures.tint(PATH, 1.4)), (1, figures.tint(PATH, 0.45))]))
    ctx.fill()
    # lanterns along it and grass tufts
    for px, py in ((mid + 392, 40), (mid + 330, 80), (mid + 450, 110)):
        ctx.set_source(figures.radial(ctx, px, py, 34, [(0, (255, 210, 120, 170)), (1, (255, 210, 120, 0))]))
        ctx.rectangle(px - 34, py - 34, 68, 68)
        ctx.fill()
        figures.ellipse(ctx, px, py, 3.5, 3.5)
        source(ctx, (255, 236, 170))
        ctx.fill()
    rng = Rng(5)
    for _ in range(90):
        x, y = rng.range(0, w), rng.range(40, h)
        if abs(x - mid) < 300 and y < h * 0.8:
            continue   # keep the middle plain for the start text and the bar
        s = rng.range(4, 9)
        ctx.move_to(x - s, y)
        ctx.line_to(x - s * 0.3, y - s * 1.6)
        ctx.line_to(x, y)
        ctx.line_to(x + s * 0.4, y - s * 1.8)
        ctx.line_to(x + s, y)
        ctx.close_path()
        source(ctx, (36, 58, 50, 220))
        ctx.fill()


def _cloud(ctx, w, h):
    blobs = ((0.3, 0.6, 0.22, 0.32), (0.5, 0.45, 0.25, 0.42), (0.7, 0.6, 0.22, 0.3), (0.5, 0.72, 0.45, 0.22))
    for lift, stops in ((0, [(0, (150, 110, 160, 120)), (1, (90, 64, 110, 90))]),
                        (0.08, [(0, (236, 196, 214, 120)), (1, (170, 120, 160, 40))])):
        for cx, cy, rx, ry in blobs:   # the body, then a moonlit top a little higher and smaller
            figures.ellipse(ctx, w * cx, h * (cy - lift), w * rx * (1 - lift), h * ry * (1 - 2 * lift))
        ctx.set_source(_vgrad(ctx, 0, h, stops))
        ctx.fill()


def _flag(ctx, w, h):
    ctx.rectangle(0, 0, 2.2, h)
    source(ctx, (40, 30, 40))
    ctx.fill()
    ctx.move_to(2, 1)
    ctx.curve_to(w * 0.4, h * 0.0, w * 0.6, h * 0.3, w, h * 0.2)
    ctx.line_to(w * 0.78, h * 0.38)
    ctx.line_to(w, h * 0.56)
    ctx.curve_to(w * 0.6, h * 0.66, w * 0.4, h * 0.4, 2, h * 0.55)
    ctx.close_path()
    figures.fill_shaded(ctx, (200, 50, 50), (0, 0, w, h * 0.6), line=1.0)


def _heroes(ctx, w, h, a):
    """The named heroes side by side on a shadow, feet on the bottom edge."""
    names = a["who"]
    slot_w = w / len(names)
    for i, name in enumerate(names):
        rig = portraits.rig_of(name)
        skins = [s for s in rig.skel.skins if s != "default"] or ["default"]
        parts = portraits.pose_parts(rig.skel, skins[0])
        x0, y0, x1, y1 = portraits.bounds(parts)
        scale = a["unit"] * 2.0   # texels per skeleton unit (the picture is drawn at twice the size)
        pw, ph = math.ceil((x1 - x0) * scale) + 4, math.ceil((y1 - y0) * scale) + 4
        pic = Canvas(pw, ph)
        portraits.draw_pose(pic, parts, (x0, y0, x1, y1))
        cx = slot_w * (i + 0.5)
        lift = (len(names) - 1 - abs(2 * i - len(names) + 1)) * 6    # the middle one a little back
        figures.ellipse(ctx, cx, h - 8 - lift, pw / 4.0 + 6, 6)
        source(ctx, (0, 0, 0, 110))
        ctx.fill()
        ctx.save()
        ctx.translate(cx, h - 8 - lift)
        if a.get("flip"):
            ctx.scale(-1, 1)
        ctx.scale(0.5, 0.5)
        ctx.translate(-pw / 2.0, -ph + 4)
        ctx.set_source_surface(pic.surface, 0, 0)
        ctx.paint()
        ctx.restore()


def _sky_above(ctx, w, h, extra):
    """The night sky reaching further up than the designed picture (taller windows)."""
    ctx.rectangle(0, 0, w, extra + 1)
    source(ctx, SKY_TOP)
    ctx.fill()
    rng = Rng(73)
    for _ in range(int(60 * extra / 140) + 1):
        x, y = rng.range(0, w), rng.range(0, extra)
        r = rng.range(0.8, 2.2)
        figures.ellipse(ctx, x, y, r, r)
        source(ctx, (255, 250, 230, int(120 + 120 * rng.next())))
        ctx.fill()
    ctx.translate(0, extra)
    _sky(ctx, w, h - extra)


def _meadow_below(ctx, w, h, extra):
    """The meadow reaching further down than the designed picture (taller windows)."""
    _meadow(ctx, w, h - extra)
    ctx.rectangle(0, h - extra - 1, w, extra + 1)
    source(ctx, (10, 14, 18))
    ctx.fill()


def paint(ctx, w, h, a):
    kind = a["kind"]
    if kind == "heroes":
        _heroes(ctx, w, h, a)
        return
    if kind == "sky" and a.get("extend_top"):
        _sky_above(ctx, w, h, a["extend_top"])
        return
    if kind == "meadow" and a.get("extend_bottom"):
        _meadow_below(ctx, w, h, a["extend_bottom"])
        return
    {"sky": _sky, "hills": _hills, "castle": _castle, "trees": _trees, "meadow": _meadow,
     "cloud": _cloud, "flag": _flag}[kind](ctx, w, h)
