"""Icons drawn as pictures, not words: the battle's control buttons (sword,
arrow up, dash, star, each skill's own sign, a lock), the stat and reward
signs (coin, gem, heart, shield, boots...) and the buff marks.

``glyph(ctx, name, cx, cy, r, colour)`` draws one sign centred on (cx, cy)
within radius r; ``button(w, h, colour, sign)`` draws a round game button
with the sign on it."""
import math

import cairo

from . import figures as F
from .canvas import Canvas, source

WHITE = (255, 255, 255, 255)
INK = (24, 18, 30, 255)


def _stroke(ctx, col, width, outline=INK, cap=cairo.LINE_CAP_ROUND):
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if outline is not None:
        source(ctx, outline)
        ctx.set_line_width(width + max(2.0, width * 0.45))
        ctx.stroke_preserve()
    source(ctx, F.rgb(col))
    ctx.set_line_width(width)
    ctx.stroke()


def _fill(ctx, col, line=2.0, outline=INK):
    source(ctx, F.rgb(col))
    ctx.fill_preserve()
    source(ctx, outline)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def sword(ctx, cx, cy, r, col=(235, 240, 250), angle=-45):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle + 90))
    L = r * 1.7
    bw = r * 0.26
    F.poly(ctx, [(-bw / 2, L * 0.25), (-bw / 2, -L * 0.5), (0, -L * 0.62), (bw / 2, -L * 0.5), (bw / 2, L * 0.25)])
    ctx.set_source(F.grad(ctx, -bw, 0, bw, 0, [(0, F.tint(col, 1.2)), (0.5, col), (1, F.tint(col, 0.7))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    F.rrect(ctx, -r * 0.42, L * 0.22, r * 0.84, r * 0.14, r * 0.06)
    _fill(ctx, (240, 200, 80), r * 0.06)
    F.rrect(ctx, -r * 0.08, L * 0.3, r * 0.16, r * 0.36, r * 0.06)
    _fill(ctx, (140, 90, 50), r * 0.06)
    ctx.arc(0, L * 0.3 + r * 0.42, r * 0.1, 0, 2 * math.pi)
    _fill(ctx, (240, 200, 80), r * 0.05)
    ctx.restore()


def arrow_up(ctx, cx, cy, r, col=WHITE):
    F.poly(ctx, [(cx, cy - r * 0.85), (cx + r * 0.7, cy - r * 0.05), (cx + r * 0.28, cy - r * 0.05),
                 (cx + r * 0.28, cy + r * 0.75), (cx - r * 0.28, cy + r * 0.75), (cx - r * 0.28, cy - r * 0.05),
                 (cx - r * 0.7, cy - r * 0.05)])
    ctx.set_source(F.grad(ctx, 0, cy - r, 0, cy + r, [(0, WHITE), (1, F.tint(F.rgb(col), 0.8))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.1)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def dash(ctx, cx, cy, r, col=WHITE):
    for k, dx in enumerate((-0.35, 0.25)):
        x = cx + r * dx
        F.poly(ctx, [(x - r * 0.35, cy - r * 0.65), (x + r * 0.35, cy), (x - r * 0.35, cy + r * 0.65),
                     (x - r * 0.05, cy + r * 0.65 * 0), (x - r * 0.35, cy - r * 0.65)])
        ctx.new_path()
        ctx.move_to(x - r * 0.3, cy - r * 0.6)
        ctx.line_to(x + r * 0.3, cy)
        ctx.line_to(x - r * 0.3, cy + r * 0.6)
        _stroke(ctx, col if k else F.tint(F.rgb(col), 0.85), r * 0.26)
    for k in range(3):
        ctx.move_to(cx - r * 0.95, cy + r * (-0.35 + 0.35 * k))
        ctx.line_to(cx - r * 0.7, cy + r * (-0.35 + 0.35 * k))
    _stroke(ctx, (255, 255, 255, 200), r * 0.08, outline=None)


def star(ctx, cx, cy, r, col=(255, 220, 80), points=5, inner=0.45):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    F.poly(ctx, pts)
    ctx.set_source(F.radial(ctx, cx, cy, r, [(0, (255, 255, 240)), (0.5, F.rgb(col)), (1, F.tint(F.rgb(col), 0.7))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(max(1.5, r * 0.09))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def lock(ctx, cx, cy, r, col=(200, 205, 215)):
    ctx.new_sub_path()
    ctx.arc(cx, cy - r * 0.2, r * 0.42, math.pi, 0)
    ctx.line_to(cx + r * 0.42, cy + r * 0.05)
    ctx.move_to(cx - r * 0.42, cy + r * 0.05)
    ctx.line_to(cx - r * 0.42, cy - r * 0.2)
    _stroke(ctx, (170, 175, 185), r * 0.16, cap=cairo.LINE_CAP_BUTT)
    F.rrect(ctx, cx - r * 0.62, cy - r * 0.05, r * 1.24, r * 0.9, r * 0.14)
    ctx.set_source(F.grad(ctx, 0, cy, 0, cy + r, [(0, (250, 215, 100)), (1, (190, 130, 30))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.09)
    ctx.stroke()
    ctx.arc(cx, cy + r * 0.3, r * 0.12, 0, 2 * math.pi)
    ctx.move_to(cx, cy + r * 0.3)
    ctx.line_to(cx, cy + r * 0.58)
    source(ctx, INK)
    ctx.set_line_width(r * 0.12)
    ctx.stroke()


def whirl(ctx, cx, cy, r, col):
    for k in range(3):
        a0 = k * 2 * math.pi / 3
        ctx.new_path()
        for i in range(24):
            t = i / 23.0
            a = a0 + t * math.pi * 1.2
            rr = r * (0.2 + 0.75 * t)
            (ctx.move_to if i == 0 else ctx.line_to)(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
        _stroke(ctx, col, r * 0.16)


def wave(ctx, cx, cy, r, col):
    for k in range(3):
        rr = r * (0.35 + 0.28 * k)
        ctx.new_sub_path()
        ctx.arc(cx - r * 0.5, cy, rr, -math.pi * 0.35, math.pi * 0.35)
        _stroke(ctx, F.tint(F.rgb(col), 1.0 + 0.15 * k), r * 0.14)


def bolt(ctx, cx, cy, r, col=(255, 235, 90)):
    F.poly(ctx, [(cx + r * 0.15, cy - r * 0.95), (cx - r * 0.55, cy + r * 0.1), (cx - r * 0.05, cy + r * 0.1),
                 (cx - r * 0.3, cy + r * 0.95), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.08, cy - r * 0.2),
                 (cx + r * 0.4, cy - r * 0.95)])
    ctx.set_source(F.grad(ctx, 0, cy - r, 0, cy + r, [(0, (255, 255, 220)), (1, F.rgb(col))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.09)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def flame(ctx, cx, cy, r, col=(255, 140, 40)):
    def path(s):
        ctx.move_to(cx, cy + r * 0.9 * s)
        ctx.curve_to(cx - r * 0.9 * s, cy + r * 0.8 * s, cx - r * 0.7 * s, cy - r * 0.1 * s, cx - r * 0.2 * s, cy - r * 0.9 * s)
        ctx.curve_to(cx - r * 0.1 * s, cy - r * 0.3 * s, cx + r * 0.3 * s, cy - r * 0.4 * s, cx + r * 0.25 * s, cy - r * 0.75 * s)
        ctx.curve_to(cx + r * 0.8 * s, cy - r * 0.2 * s, cx + r * 0.9 * s, cy + r * 0.7 * s, cx, cy + r * 0.9 * s)
        ctx.close_path()
    path(1.0)
    ctx.set_source(F.grad(ctx, 0, cy - r, 0, cy + r, [(0, (255, 230, 90)), (0.6, F.rgb(col)), (1, (200, 50, 20))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.09)
    ctx.stroke()
    ctx.save()
    ctx.translate(0, r * 0.3)
    path(0.5)
    ctx.restore()
    source(ctx, (255, 250, 200, 230))
    ctx.fill()


def snowflake(ctx, cx, cy, r, col=(200, 240, 255)):
    for k in range(3):
        a = k * math.pi / 3
        ctx.move_to(cx - math.cos(a) * r * 0.85, cy - math.sin(a) * r * 0.85)
        ctx.line_to(cx + math.cos(a) * r * 0.85, cy + math.sin(a) * r * 0.85)
    for k in range(6):
        a = k * math.pi / 3
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        for s in (-1, 1):
            ctx.move_to(px, py)
            ctx.line_to(px + math.cos(a + s * 0.8) * r * 0.25, py + math.sin(a + s * 0.8) * r * 0.25)
    _stroke(ctx, col, r * 0.12)


def orb(ctx, cx, cy, r, col=(150, 120, 255)):
    ctx.arc(cx, cy, r * 0.7, 0, 2 * math.pi)
    ctx.set_source(F.radial(ctx, cx, cy, r * 0.7, [(0, (255, 255, 255)), (0.45, F.rgb(col)), (1, F.tint(F.rgb(col), 0.5))],
                            cx - r * 0.25, cy - r * 0.25))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.09)
    ctx.stroke()
    for k in range(3):
        a = k * 2 * math.pi / 3 + 0.4
        ctx.new_sub_path()
        ctx.arc(cx, cy, r * 0.92, a, a + 0.9)
    _stroke(ctx, F.tint(F.rgb(col), 1.4), r * 0.08, outline=None)


def arrows(ctx, cx, cy, r, col=(230, 200, 140)):
    for k in (-1, 0, 1):
        ox = k * r * 0.32
        ctx.move_to(cx + ox - r * 0.55, cy + r * 0.75)
        ctx.line_to(cx + ox + r * 0.45, cy - r * 0.6)
        _stroke(ctx, (150, 100, 60), r * 0.1)
        F.poly(ctx, [(cx + ox + r * 0.6, cy - r * 0.82), (cx + ox + r * 0.22, cy - r * 0.6),
                     (cx + ox + r * 0.5, cy - r * 0.4)])
        _fill(ctx, (220, 225, 235), r * 0.05)
        F.poly(ctx, [(cx + ox - r * 0.55, cy + r * 0.75), (cx + ox - r * 0.62, cy + r * 0.45),
                     (cx + ox - r * 0.4, cy + r * 0.52)])
        _fill(ctx, (230, 80, 70), r * 0.04)


def blades(ctx, cx, cy, r, col=WHITE):
    sword(ctx, cx, cy, r * 0.9, angle=-45)
    sword(ctx, cx, cy, r * 0.9, angle=-135)


def fist(ctx, cx, cy, r, col=(240, 200, 160)):
    F.rrect(ctx, cx - r * 0.55, cy - r * 0.5, r * 1.1, r * 0.95, r * 0.28)
    _fill(ctx, col, r * 0.09)
    for k in range(3):
        ctx.move_to(cx - r * 0.55 + r * 0.37 * (k + 1), cy - r * 0.5)
        ctx.line_to(cx - r * 0.55 + r * 0.37 * (k + 1), cy - r * 0.1)
    source(ctx, INK)
    ctx.set_line_width(r * 0.06)
    ctx.stroke()
    for k in range(3):
        ctx.move_to(cx - r * 0.95, cy + r * (-0.4 + 0.3 * k))
        ctx.line_to(cx - r * 0.7, cy + r * (-0.4 + 0.3 * k))
    _stroke(ctx, (255, 255, 255, 220), r * 0.08, outline=None)


def quake(ctx, cx, cy, r, col=(200, 150, 90)):
    F.poly(ctx, [(cx - r * 0.9, cy + r * 0.3), (cx - r * 0.3, cy + r * 0.1), (cx + r * 0.1, cy + r * 0.35),
                 (cx + r * 0.9, cy + r * 0.2), (cx + r * 0.9, cy + r * 0.8), (cx - r * 0.9, cy + r * 0.8)])
    _fill(ctx, col, r * 0.08)
    ctx.move_to(cx - r * 0.1, cy + r * 0.2)
    ctx.line_to(cx + r * 0.05, cy + r * 0.45)
    ctx.line_to(cx - r * 0.12, cy + r * 0.62)
    ctx.line_to(cx + r * 0.02, cy + r * 0.8)
    source(ctx, INK)
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    for k in (-1, 0, 1):
        F.poly(ctx, [(cx + k * r * 0.45, cy - r * 0.85), (cx + k * r * 0.45 + r * 0.15, cy - r * 0.1),
                     (cx + k * r * 0.45 - r * 0.15, cy - r * 0.1)])
        _fill(ctx, (240, 230, 210), r * 0.05)


def shield(ctx, cx, cy, r, col=(80, 140, 220)):
    ctx.move_to(cx - r * 0.7, cy - r * 0.7)
    ctx.curve_to(cx - r * 0.2, cy - r * 0.85, cx + r * 0.2, cy - r * 0.85, cx + r * 0.7, cy - r * 0.7)
    ctx.curve_to(cx + r * 0.75, cy + r * 0.1, cx + r * 0.4, cy + r * 0.6, cx, cy + r * 0.9)
    ctx.curve_to(cx - r * 0.4, cy + r * 0.6, cx - r * 0.75, cy + r * 0.1, cx - r * 0.7, cy - r * 0.7)
    ctx.close_path()
    ctx.set_source(F.grad(ctx, cx - r, cy - r, cx + r, cy + r, [(0, F.tint(F.rgb(col), 1.4)), (1, F.tint(F.rgb(col), 0.6))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.1)
    ctx.stroke()
    ctx.move_to(cx, cy - r * 0.7)
    ctx.line_to(cx, cy + r * 0.75)
    ctx.move_to(cx - r * 0.65, cy - r * 0.15)
    ctx.line_to(cx + r * 0.65, cy - r * 0.15)
    source(ctx, (250, 220, 120, 255))
    ctx.set_line_width(r * 0.1)
    ctx.stroke()


def heart(ctx, cx, cy, r, col=(235, 60, 70)):
    ctx.move_to(cx, cy + r * 0.8)
    ctx.curve_to(cx - r * 1.2, cy - r * 0.1, cx - r * 0.6, cy - r * 1.0, cx, cy - r * 0.4)
    ctx.curve_to(cx + r * 0.6, cy - r * 1.0, cx + r * 1.2, cy - r * 0.1, cx, cy + r * 0.8)
    ctx.close_path()
    ctx.set_source(F.radial(ctx, cx, cy, r, [(0, (255, 150, 150)), (0.6, F.rgb(col)), (1, F.tint(F.rgb(col), 0.6))],
                            cx - r * 0.4, cy - r * 0.4))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.1)
    ctx.stroke()


def coin(ctx, cx, cy, r, col=(250, 200, 50)):
    ctx.arc(cx, cy, r * 0.85, 0, 2 * math.pi)
    ctx.set_source(F.radial(ctx, cx, cy, r, [(0, (255, 245, 170)), (0.6, F.rgb(col)), (1, (190, 120, 20))],
                            cx - r * 0.3, cy - r * 0.3))
    ctx.fill_preserve()
    source(ctx, (110, 70, 10, 255))
    ctx.set_line_width(r * 0.1)
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.58, 0, 2 * math.pi)
    source(ctx, (170, 110, 20, 220))
    ctx.set_line_width(r * 0.07)
    ctx.stroke()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(r * 0.9)
    e = ctx.text_extents("$")
    ctx.move_to(cx - e.x_advance / 2, cy + r * 0.32)
    ctx.text_path("$")
    source(ctx, (150, 95, 15, 255))
    ctx.fill()


def gem(ctx, cx, cy, r, col=(40, 210, 190)):
    top = [(cx - r * 0.8, cy - r * 0.2), (cx - r * 0.45, cy - r * 0.7), (cx + r * 0.45, cy - r * 0.7),
           (cx + r * 0.8, cy - r * 0.2), (cx, cy + r * 0.85)]
    F.poly(ctx, top)
    ctx.set_source(F.grad(ctx, cx - r, cy - r, cx + r, cy + r, [(0, F.tint(F.rgb(col), 1.6)), (1, F.tint(F.rgb(col), 0.55))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.09)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.move_to(cx - r * 0.8, cy - r * 0.2)
    ctx.line_to(cx + r * 0.8, cy - r * 0.2)
    ctx.move_to(cx - r * 0.3, cy - r * 0.2)
    ctx.line_to(cx, cy + r * 0.8)
    ctx.line_to(cx + r * 0.3, cy - r * 0.2)
    source(ctx, (255, 255, 255, 140))
    ctx.set_line_width(r * 0.05)
    ctx.stroke()


def check(ctx, cx, cy, r, col=(80, 220, 110)):
    ctx.move_to(cx - r * 0.6, cy)
    ctx.line_to(cx - r * 0.15, cy + r * 0.5)
    ctx.line_to(cx + r * 0.7, cy - r * 0.55)
    _stroke(ctx, col, r * 0.28)


def boots(ctx, cx, cy, r, col=(120, 200, 120)):
    ctx.move_to(cx - r * 0.3, cy - r * 0.7)
    ctx.line_to(cx + r * 0.15, cy - r * 0.7)
    ctx.line_to(cx + r * 0.15, cy + r * 0.2)
    ctx.line_to(cx + r * 0.75, cy + r * 0.35)
    ctx.line_to(cx + r * 0.75, cy + r * 0.7)
    ctx.line_to(cx - r * 0.3, cy + r * 0.7)
    ctx.close_path()
    _fill(ctx, (150, 100, 60), r * 0.09)
    F.poly(ctx, [(cx - r * 0.3, cy - r * 0.55), (cx - r * 0.85, cy - r * 0.8), (cx - r * 0.6, cy - r * 0.3)])
    _fill(ctx, col, r * 0.06)


def clock(ctx, cx, cy, r, col=(120, 160, 230)):
    ctx.arc(cx, cy, r * 0.75, 0, 2 * math.pi)
    _fill(ctx, (240, 245, 250), r * 0.1)
    ctx.move_to(cx, cy - r * 0.5)
    ctx.line_to(cx, cy)
    ctx.line_to(cx + r * 0.35, cy + r * 0.2)
    _stroke(ctx, col, r * 0.1, outline=None)


def book(ctx, cx, cy, r, col=(160, 100, 220)):
    F.rrect(ctx, cx - r * 0.7, cy - r * 0.6, r * 1.4, r * 1.2, r * 0.12)
    _fill(ctx, col, r * 0.09)
    ctx.move_to(cx, cy - r * 0.6)
    ctx.line_to(cx, cy + r * 0.6)
    source(ctx, INK)
    ctx.set_line_width(r * 0.07)
    ctx.stroke()
    star(ctx, cx + r * 0.35, cy, r * 0.22)


def pause(ctx, cx, cy, r, col=WHITE):
    for dx in (-0.3, 0.3):
        F.rrect(ctx, cx + r * dx - r * 0.15, cy - r * 0.55, r * 0.3, r * 1.1, r * 0.08)
        _fill(ctx, col, r * 0.08)


def gift(ctx, cx, cy, r, col=(230, 70, 80)):
    F.rrect(ctx, cx - r * 0.7, cy - r * 0.25, r * 1.4, r * 1.0, r * 0.1)
    _fill(ctx, col, r * 0.08)
    F.rrect(ctx, cx - r * 0.8, cy - r * 0.5, r * 1.6, r * 0.35, r * 0.08)
    _fill(ctx, F.tint(F.rgb(col), 1.2), r * 0.08)
    F.rrect(ctx, cx - r * 0.12, cy - r * 0.5, r * 0.24, r * 1.25, 1)
    _fill(ctx, (250, 215, 90), r * 0.05)
    for s in (-1, 1):
        ctx.move_to(cx, cy - r * 0.5)
        ctx.curve_to(cx + s * r * 0.6, cy - r * 1.1, cx + s * r * 0.7, cy - r * 0.5, cx, cy - r * 0.5)
        _stroke(ctx, (250, 215, 90), r * 0.1)


def gear(ctx, cx, cy, r, col=(235, 240, 250)):
    """A cog wheel with eight teeth and a hole."""
    pts = []
    for k in range(32):
        a = 2 * math.pi * (k - 1.5) / 32
        rr = r * (0.88 if (k // 2) % 2 == 0 else 0.66)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    F.poly(ctx, pts)
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, r * 0.28, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _fill(ctx, col, r * 0.09)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def video(ctx, cx, cy, r, col=(240, 242, 250)):
    """A screen with a play mark: an advert to watch."""
    F.rrect(ctx, cx - r * 0.85, cy - r * 0.6, r * 1.7, r * 1.15, r * 0.16)
    _fill(ctx, col, r * 0.09)
    F.rrect(ctx, cx - r * 0.68, cy - r * 0.45, r * 1.36, r * 0.85, r * 0.08)
    source(ctx, (40, 44, 70, 255))
    ctx.fill()
    ctx.move_to(cx - r * 0.2, cy - r * 0.3)
    ctx.line_to(cx + r * 0.32, cy - r * 0.02)
    ctx.line_to(cx - r * 0.2, cy + r * 0.26)
    ctx.close_path()
    _fill(ctx, (240, 70, 70), r * 0.06)
    F.rrect(ctx, cx - r * 0.3, cy + r * 0.6, r * 0.6, r * 0.14, r * 0.05)
    _fill(ctx, col, r * 0.06)


def community(ctx, cx, cy, r, col=(255, 214, 120)):
    """Our community page: three heads and shoulders under a speech bubble."""
    F.rrect(ctx, cx - r * 0.55, cy - r * 0.98, r * 1.1, r * 0.52, r * 0.18)
    ctx.move_to(cx - r * 0.08, cy - r * 0.47)
    ctx.line_to(cx - r * 0.26, cy - r * 0.28)
    ctx.line_to(cx + r * 0.12, cy - r * 0.47)
    _fill(ctx, (250, 250, 255), r * 0.07)
    for k in range(3):
        ctx.arc(cx + (k - 1) * r * 0.26, cy - r * 0.72, r * 0.07, 0, 2 * math.pi)
        source(ctx, (60, 70, 100, 255))
        ctx.fill()
    for dx, scale, shade in ((-0.55, 0.8, 0.8), (0.55, 0.8, 0.8), (0.0, 1.0, 1.0)):
        tone = F.tint(col, shade)
        hx, hy = cx + dx * r, cy + r * (0.02 if scale == 1.0 else 0.12)
        ctx.arc(hx, hy + r * 0.66 * scale, r * 0.42 * scale, math.pi, 2 * math.pi)
        ctx.close_path()
        _fill(ctx, tone, r * 0.07)
        ctx.arc(hx, hy, r * 0.24 * scale, 0, 2 * math.pi)
        _fill(ctx, tone, r * 0.07)


def no_ads(ctx, cx, cy, r, col=(240, 242, 250)):
    """The advert screen, crossed out."""
    video(ctx, cx, cy - r * 0.05, r * 0.8, col)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
    _stroke(ctx, (230, 50, 50), r * 0.16)
    ctx.move_to(cx - r * 0.64, cy + r * 0.64)
    ctx.line_to(cx + r * 0.64, cy - r * 0.64)
    _stroke(ctx, (230, 50, 50), r * 0.16)


def price_tag(ctx, cx, cy, r, col=(255, 214, 80)):
    """A price tag with a percent mark: a sale."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    ctx.move_to(-r * 0.95, 0)
    ctx.line_to(-r * 0.5, -r * 0.48)
    ctx.line_to(r * 0.9, -r * 0.48)
    ctx.line_to(r * 0.9, r * 0.48)
    ctx.line_to(-r * 0.5, r * 0.48)
    ctx.close_path()
    _fill(ctx, col, r * 0.08)
    ctx.new_sub_path()
    ctx.arc(-r * 0.5, 0, r * 0.12, 0, 2 * math.pi)
    source(ctx, INK)
    ctx.fill()
    ctx.restore()
    # the percent mark, upright, on the tag's middle
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(r * 0.62)
    e = ctx.text_extents("%")
    ctx.move_to(cx + r * 0.12 - e.x_advance / 2, cy - r * 0.08 + e.height / 2)
    ctx.text_path("%")
    source(ctx, (190, 36, 36, 255))
    ctx.fill()


def tunic(ctx, cx, cy, r, col=(200, 120, 230)):
    """A tunic with sleeves and a belt: a costume."""
    pts = [(-0.35, -0.8), (-0.15, -0.62), (0.15, -0.62), (0.35, -0.8), (0.9, -0.42), (0.68, -0.08), (0.46, -0.22),
           (0.5, 0.85), (-0.5, 0.85), (-0.46, -0.22), (-0.68, -0.08), (-0.9, -0.42)]
    ctx.move_to(cx + pts[0][0] * r, cy + pts[0][1] * r)
    for x, y in pts[1:]:
        ctx.line_to(cx + x * r, cy + y * r)
    ctx.close_path()
    ctx.set_source(F.grad(ctx, 0, cy - r, 0, cy + r, [(0, F.tint(F.rgb(col), 1.3)), (1, F.tint(F.rgb(col), 0.7))]))
    ctx.fill_preserve()
    source(ctx, INK)
    ctx.set_line_width(r * 0.08)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.rectangle(cx - r * 0.48, cy + r * 0.22, r * 0.96, r * 0.16)
    _fill(ctx, (250, 210, 90), r * 0.05)
    ctx.move_to(cx - r * 0.15, cy - r * 0.62)
    ctx.line_to(cx, cy - r * 0.4)
    ctx.line_to(cx + r * 0.15, cy - r * 0.62)
    _stroke(ctx, (250, 210, 90), r * 0.07, outline=None)


def snail(ctx, cx, cy, r, col=(150, 200, 240)):
    clock(ctx, cx, cy, r, col)


GLYPHS = {"community": community, 
    "sword": sword, "arrow-up": arrow_up, "dash": dash, "star": star, "lock": lock, "whirl": whirl,
    "wave": wave, "bolt": bolt, "flame": flame, "ice": snowflake, "orb": orb, "arrows": arrows,
    "blades": blades, "fist": fist, "quake": quake, "shield": shield, "heart": heart, "coin": coin, "gem": gem,
    "check": check, "boots": boots, "clock": clock, "book": book, "pause": pause, "gift": gift, "slow": snail,
    "gear": gear, "video": video, "no-ads": no_ads, "tag": price_tag, "tunic": tunic,
}

# Each hero's four skills and special, by sign.
HERO_SKILLS = {
    "swordman": ["whirl", "wave", "bolt", "shield", "sword"],
    "warrius": ["quake", "fist", "flame", "shield", "sword"],
    "mage": ["flame", "ice", "bolt", "orb", "star"],
    "blade-dancer": ["blades", "whirl", "wave", "dash", "star"],
    "archer": ["arrows", "flame", "ice", "bolt", "star"],
}
SKILL_COLOURS = {"whirl": (120, 200, 255), "wave": (120, 220, 255), "bolt": (255, 230, 80), "shield": (90, 150, 230),
                 "quake": (200, 150, 90), "fist": (240, 200, 160), "flame": (255, 140, 40), "ice": (190, 240, 255),
                 "orb": (170, 120, 255), "blades": (230, 235, 245), "arrows": (230, 200, 140), "dash": (255, 255, 255),
                 "sword": (235, 240, 250), "star": (255, 220, 80)}


def glyph(ctx, name, cx, cy, r, col=None):
    fn = GLYPHS[name]
    if col is None:
        col = SKILL_COLOURS.get(name)
    if col is None:
        fn(ctx, cx, cy, r)
    else:
        fn(ctx, cx, cy, r, col)


def button(w, h, col, sign, sign_colour=None, ring=None, pressed=False):
    """A round game button: a dark rim, a lit face in col, the sign on it."""
    c = Canvas(w, h)
    ctx = c.ctx
    cx, cy = w / 2.0, h / 2.0
    R = min(w, h) / 2.0 - 1
    col = F.rgb(col)
    ctx.arc(cx, cy + R * 0.04, R, 0, 2 * math.pi)
    source(ctx, (0, 0, 0, 90))
    ctx.fill()
    ctx.arc(cx, cy, R * 0.96, 0, 2 * math.pi)
    ctx.set_source(F.grad(ctx, 0, cy - R, 0, cy + R, [(0, F.tint(ring or col, 1.5)), (1, F.tint(ring or col, 0.45))]))
    ctx.fill()
    face = F.tint(col, 0.85) if pressed else col
    ctx.arc(cx, cy, R * 0.84, 0, 2 * math.pi)
    ctx.set_source(F.radial(ctx, cx, cy - R * 0.25, R * 1.1, [(0, F.tint(face, 1.35)), (0.6, face), (1, F.tint(face, 0.55))]))
    ctx.fill_preserve()
    source(ctx, F.edge_of(col))
    ctx.set_line_width(max(1.5, R * 0.04))
    ctx.stroke()
    # a glossy top
    ctx.save()
    F.ellipse(ctx, cx, cy - R * 0.42, R * 0.6, R * 0.32)
    ctx.set_source(F.grad(ctx, 0, cy - R * 0.75, 0, cy - R * 0.1, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))]))
    ctx.fill()
    ctx.restore()
    if sign:
        glyph(ctx, sign, cx, cy + (R * 0.04 if pressed else 0), R * 0.52, sign_colour)
    return c


def tile(w, h, col, sign, sign_colour=None):
    """A rounded square tile with a sign (rewards, shop items, stats)."""
    c = Canvas(w, h)
    ctx = c.ctx
    col = F.rgb(col)
    r = min(w, h) * 0.2
    F.rrect(ctx, 1, 1, w - 2, h - 2, r)
    ctx.set_source(F.grad(ctx, 0, 0, 0, h, [(0, F.tint(col, 1.35)), (1, F.tint(col, 0.6))]))
    ctx.fill_preserve()
    source(ctx, F.edge_of(col))
    ctx.set_line_width(max(1.5, min(w, h) * 0.04))
    ctx.stroke()
    if sign:
        glyph(ctx, sign, w / 2.0, h / 2.0, min(w, h) * 0.34, sign_colour)
    return c


def plain(w, h, sign, sign_colour=None):
    """Just the sign, on a transparent picture."""
    c = Canvas(w, h)
    glyph(c.ctx, sign, w / 2.0, h / 2.0, min(w, h) * 0.44, sign_colour)
    return c
