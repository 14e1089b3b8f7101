"""Menu art drawn as maps and scenes: the stage select's zone maps, the
road pieces between its stages and the plaque of the zone's name, the
loading screen's picture and the slot machine's drum."""
import math

import cairo

from .canvas import Canvas, mix, rgba, shade
from .scenery import PALETTES, Rng, _seed

ZONES = ("highland", "tundra", "catacomb", "lair")
# The stage buttons stand on this grid of the 1280 x 720 picture (top-left
# origin): columns 175 + 230 k, rows 270 and 450. The map keeps the band
# between them calm (ground only) and puts its landmarks around it.
STAGE_XS = tuple(175 + 230 * k for k in range(5))
STAGE_ROWS = (270, 450)


def _land(zone):
    sky0, sky1, far, mid, ground, accent = (rgba(c) for c in PALETTES[zone])
    return sky0, sky1, far, mid, ground, accent


def _tree(c, x, y, s, col):
    c.rect(x - s * 0.08, y - s * 0.35, s * 0.16, s * 0.35, shade(col, 0.45))
    for k, (dy, r) in enumerate(((0.55, 0.38), (0.85, 0.3), (1.1, 0.2))):
        c.polygon([(x - s * r * 1.3, y - s * (dy - 0.25)), (x, y - s * (dy + 0.35)), (x + s * r * 1.3, y - s * (dy - 0.25))],
                  shade(col, 0.8 + 0.12 * k))


def _peak(c, x, y, s, col, snow):
    c.polygon([(x - s, y), (x, y - s * 1.1), (x + s, y)], col)
    c.polygon([(x - s * 0.32, y - s * 0.75), (x, y - s * 1.1), (x + s * 0.32, y - s * 0.75), (x + s * 0.1, y - s * 0.68),
               (x - s * 0.1, y - s * 0.8)], snow)


def _stone(c, x, y, s, col):
    c.round_rect(x - s * 0.3, y - s, s * 0.6, s, s * 0.28, shade(col, 0.6))
    c.round_rect(x - s * 0.24, y - s * 0.94, s * 0.48, s * 0.9, s * 0.22, col)
    c.rect(x - s * 0.04, y - s * 0.8, s * 0.08, s * 0.4, shade(col, 0.55))
    c.rect(x - s * 0.14, y - s * 0.68, s * 0.28, s * 0.07, shade(col, 0.55))


def _rock(c, x, y, s, col):
    c.polygon([(x - s, y), (x - s * 0.6, y - s * 0.7), (x + s * 0.1, y - s * 0.95), (x + s * 0.8, y - s * 0.5),
               (x + s, y)], col)
    c.polygon([(x - s * 0.6, y - s * 0.7), (x + s * 0.1, y - s * 0.95), (x - s * 0.1, y - s * 0.4)], shade(col, 1.25))


def _landmark(c, zone, x, y, s, cols):
    sky0, sky1, far, mid, ground, accent = cols
    if zone == "highland":
        _tree(c, x, y, s, mid)
    elif zone == "tundra":
        _peak(c, x, y, s * 0.9, shade(far, 0.8), (250, 252, 255, 255))
    elif zone == "catacomb":
        _stone(c, x, y, s * 0.8, shade(far, 1.3))
    else:
        _rock(c, x, y, s * 0.8, shade(mid, 1.1))


def zone_map(zone, w=1280, h=720):
    """The map of a zone under its ten stages: its ground seen from above as a
    painted chart, with the zone's landmarks round the edges, a frame, and the
    compass rose of an old map. The road between the stages is the stage
    select's own (its connector pieces)."""
    cols = _land(zone)
    sky0, sky1, far, mid, ground, accent = cols
    rng = Rng(_seed("map-" + zone))
    c = Canvas(w, h)
    land = mix(mid, ground, 0.45) if zone != "tundra" else mix(sky1, far, 0.35)
    c.vgradient(0, 0, w, h, shade(land, 1.15), shade(land, 0.7))
    # Patches of the zone's ground and its far colour, like a painted chart.
    for _ in range(26):
        x, y = rng.range(0, w), rng.range(0, h)
        col = mix(land, far if rng.next() < 0.5 else ground, 0.35)
        c.ellipse(x, y, rng.range(60, 180), rng.range(30, 90), (*col[:3], 90))
    # A river or a chasm across the map's lower edge.
    water = {"highland": rgba("5dade2"), "tundra": rgba("d6eaf8"), "catacomb": rgba("1b1035"),
             "lair": rgba("e74c3c")}[zone]
    ctx = c.ctx
    ctx.move_to(-20, h - 60)
    for k in range(9):
        ctx.line_to(k * w / 8, h - 70 + 18 * math.sin(k * 1.3))
    ctx.line_to(w + 20, h + 20)
    ctx.line_to(-20, h + 20)
    ctx.close_path()
    r, g, b, a = water
    ctx.set_source_rgba(r / 255, g / 255, b / 255, 0.55)
    ctx.fill()
    # Landmarks: a band along the top and the bottom, clear of the stage rows.
    for k in range(18):
        x = 30 + k * (w - 60) / 17 + rng.range(-18, 18)
        _landmark(c, zone, x, 200 - rng.range(0, 30), rng.range(34, 50), cols)
    for k in range(14):
        x = 40 + k * (w - 80) / 13 + rng.range(-20, 20)
        _landmark(c, zone, x, 600 + rng.range(-10, 14), rng.range(40, 58), cols)
    # Between the rows, small marks only (grass, snow drifts, bones, embers).
    for _ in range(60):
        x, y = rng.range(60, w - 60), rng.range(300, 420)
        c.circle(x, y, rng.range(1.5, 3.5), (*shade(land, 1.35)[:3], 140))
    _zone_details(c, zone, rng, cols, w, h)
    # The compass rose of an old chart, in the lower right corner.
    cx, cy, rr = w - 95, h - 150, 42
    c.circle(cx, cy, rr, (*shade(land, 0.5)[:3], 150))
    c.ring(cx, cy, rr, 3, (*accent[:3], 220))
    for ang in range(4):
        a0 = ang * math.pi / 2
        pts = [(cx + math.cos(a0) * rr * 0.95, cy + math.sin(a0) * rr * 0.95),
               (cx + math.cos(a0 + 0.5) * rr * 0.25, cy + math.sin(a0 + 0.5) * rr * 0.25),
               (cx, cy), (cx + math.cos(a0 - 0.5) * rr * 0.25, cy + math.sin(a0 - 0.5) * rr * 0.25)]
        c.polygon(pts, accent if ang == 3 else (240, 240, 240, 230))
    # A dark vignette and a frame: the picture reads as a map laid on a table.
    for k in range(14):
        t = k / 14
        c.frame(k * 3, k * 3, w - 6 * k, h - 6 * k, 3, (10, 8, 6, int(120 * (1 - t) ** 2)))
    c.frame(10, 10, w - 20, h - 20, 4, (*shade(accent, 0.7)[:3], 200))
    return c


def _zone_details(c, zone, rng, cols, w, h):
    """What tells the zones apart besides their landmarks: flowers on the
    highland, drifts on the tundra, candles in the catacombs, glowing cracks
    and webs in the lair."""
    sky0, sky1, far, mid, ground, accent = cols
    if zone == "highland":
        for _ in range(40):
            x, y = rng.range(40, w - 40), rng.range(330, 400) if rng.next() < 0.5 else rng.range(215, 240)
            c.circle(x, y, 3, (*accent[:3], 230))
    elif zone == "tundra":
        for _ in range(16):
            c.ellipse(rng.range(0, w), rng.range(340, 400), rng.range(40, 90), rng.range(6, 12), (255, 255, 255, 150))
    elif zone == "catacomb":
        for _ in range(14):
            x, y = rng.range(60, w - 60), rng.range(215, 245)
            c.circle(x, y - 10, 9, (*accent[:3], 70))
            c.rect(x - 2, y - 6, 4, 10, (235, 225, 200, 255))
            c.circle(x, y - 9, 2.5, (255, 210, 120, 255))
    else:
        ctx = c.ctx
        for _ in range(9):
            x, y = rng.range(80, w - 80), rng.range(330, 400)
            ctx.move_to(x, y)
            for _k in range(4):
                x += rng.range(20, 45)
                y += rng.range(-12, 12)
                ctx.line_to(x, y)
            r, g, b, _a = accent
            ctx.set_source_rgba(r / 255, g / 255, b / 255, 0.85)
            ctx.set_line_width(3)
            ctx.stroke()
        for cx, cy, sx, sy in ((0, 0, 1, 1), (w, 0, -1, 1)):
            for k in range(6):
                a = k * math.pi / 10
                c.line(cx, cy, cx + sx * math.cos(a) * 150, cy + sy * math.sin(a) * 150, 1.5, (220, 220, 230, 150))
            for ring in range(1, 5):
                pts = [(cx + sx * math.cos(k * math.pi / 10) * ring * 36, cy + sy * math.sin(k * math.pi / 10) * ring * 36)
                       for k in range(6)]
                for p0, p1 in zip(pts, pts[1:]):
                    c.line(p0[0], p0[1], p1[0], p1[1], 1.2, (220, 220, 230, 130))


def zone_plaque(w, h):
    """The plaque the stage select writes the zone's name on: dark wood with
    a gold rim, so that the gold name reads on any zone's map."""
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, h / 2, (120, 84, 30, 255))
    c.round_rect(3, 3, w - 6, h - 6, h / 2 - 3, (40, 26, 14, 255))
    c.vgradient(6, 6, w - 12, (h - 12) / 2, (70, 48, 28, 255), (40, 26, 14, 255), r=(h - 12) / 2)
    for x in (h * 0.5, w - h * 0.5):
        c.circle(x, h / 2, 5, (200, 150, 60, 255))
    return c


def reel_shade(w, h):
    """Laid over the slot machine's strip: the drum's ends in shadow, a gleam
    along its upper third, and a rail along the top and the bottom."""
    c = Canvas(w, h)
    ctx = c.ctx
    grad = cairo.LinearGradient(0, 0, w, 0)
    for t, a in ((0.0, 0.85), (0.12, 0.45), (0.3, 0.0), (0.7, 0.0), (0.88, 0.45), (1.0, 0.85)):
        grad.add_color_stop_rgba(t, 0.02, 0.04, 0.08, a)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()
    gleam = cairo.LinearGradient(0, 0, 0, h)
    for t, a in ((0.0, 0.0), (0.18, 0.16), (0.3, 0.0), (1.0, 0.0)):
        gleam.add_color_stop_rgba(t, 1, 1, 1, a)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(gleam)
    ctx.fill()
    for y in (0, h - 10):
        c.rect(0, y, w, 10, (150, 120, 50, 255))
        c.rect(0, y + 3, w, 4, (240, 200, 90, 255))
    return c


def road_piece(w, h, open_):
    """A length of the road between two stages: a dark bed with stepping
    stones, lit gold once the stage beyond it is open."""
    c = Canvas(w, h)
    bed = (60, 48, 36, 230) if open_ else (40, 40, 46, 200)
    c.round_rect(0, 0, w, h, h / 2, bed)
    stone = (250, 210, 90, 255) if open_ else (120, 124, 132, 255)
    n = max(2, int(w // (h * 1.6)))
    step = w / n
    for k in range(n):
        c.round_rect(k * step + step * 0.18, h * 0.22, step * 0.64, h * 0.56, h * 0.28, stone)
    return c


def loading_art(w=1280, h=720):
    """The loading screen's picture: a road under a night sky running to a
    castle on a hill, the moon behind it (the spinner turns in the sky's middle)."""
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, (14, 34, 58, 255), (36, 110, 128, 255))
    rng = Rng(_seed("loading"))
    for _ in range(90):
        c.circle(rng.range(0, w), rng.range(0, h * 0.55), rng.range(0.8, 2.2), (255, 255, 240, int(rng.range(90, 220))))
    c.circle(w * 0.78, h * 0.22, 58, (255, 244, 200, 60))
    c.circle(w * 0.78, h * 0.22, 44, (255, 244, 210, 255))
    c.circle(w * 0.76, h * 0.2, 8, (230, 220, 180, 255))
    # Far hills, then the castle's hill.
    c.ellipse(w * 0.2, h * 0.95, w * 0.45, h * 0.35, (22, 62, 78, 255))
    c.ellipse(w * 0.85, h * 1.0, w * 0.4, h * 0.38, (20, 56, 72, 255))
    c.ellipse(w * 0.78, h * 0.86, w * 0.22, h * 0.2, (16, 44, 58, 255))
    castle = (12, 30, 42, 255)
    bx, by = w * 0.72, h * 0.68
    c.rect(bx, by - 80, 150, 80, castle)
    for tx in (bx - 20, bx + 60, bx + 150):
        c.rect(tx, by - 130, 34, 130, castle)
        c.polygon([(tx - 6, by - 130), (tx + 17, by - 170), (tx + 40, by - 130)], castle)
    for k in range(6):
        c.rect(bx + 8 + k * 24, by - 92, 12, 12, castle)
    for wx, wy in ((bx + 5, by - 100), (bx + 75, by - 105), (bx + 162, by - 96), (bx + 40, by - 50), (bx + 110, by - 50)):
        c.rect(wx, wy, 7, 11, (255, 200, 90, 255))
    # The road winding from the front up to the castle's gate.
    ctx = c.ctx
    ctx.move_to(w * 0.18, h + 5)
    ctx.curve_to(w * 0.35, h * 0.86, w * 0.62, h * 0.9, bx + 70, by)
    ctx.curve_to(w * 0.6, h * 0.92, w * 0.36, h * 0.93, w * 0.36, h + 5)
    ctx.close_path()
    ctx.set_source_rgba(0.55, 0.45, 0.3, 0.9)
    ctx.fill()
    # Foreground grass along the bottom.
    for k in range(60):
        x = k * w / 59
        c.polygon([(x - 8, h), (x + rng.range(-6, 6), h - rng.range(18, 40)), (x + 8, h)], (10, 40, 36, 255))
    return c
