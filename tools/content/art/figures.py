"""Pictures of the body parts, weapons and props the skeletons wear, drawn
with cairo: shaded shapes with a dark outline, so that every figure reads on
any zone's backdrop.

A part is described by a plain dict (its "art"): the painter's name, the
part's size in design units (w, h), the colours and a style. ``paint(art)``
returns the Canvas of the part at ``SCALE`` texels per unit with a margin of
``PAD`` units around the nominal rectangle (the outline and anything that
sticks out, like a boot's toe, live in the margin). The skeleton generator
bakes every part into the skeleton's atlas page (tools/content/skeletons/
texture.py); the portraits and icons of the menus are drawn from the same
parts (``bust``).

Drawing space of a painter: units, origin at the top-left of the nominal
rectangle, y down; the top of the picture is the +y end of the region in
skeleton space (an arm's shoulder, a sword's tip)."""
import math

import cairo

from .canvas import Canvas, source

SCALE = 2.0      # texels per design unit
PAD = 3.0        # margin around the nominal rectangle, in units
LINE = 1.5       # outline width in units

BLACKISH = (26, 20, 28, 255)


def clamp(v):
    return max(0, min(255, int(round(v))))


def tint(c, f):
    """Darker (f < 1) or lighter (f > 1) of a colour."""
    r, g, b = c[:3]
    a = c[3] if len(c) > 3 else 255
    if f <= 1:
        return (clamp(r * f), clamp(g * f), clamp(b * f), a)
    t = min(1.0, f - 1)
    return (clamp(r + (255 - r) * t), clamp(g + (255 - g) * t), clamp(b + (255 - b) * t), a)


def rgb(c, a=None):
    c = tuple(c)
    if len(c) == 3:
        c = c + (255,)
    return c if a is None else c[:3] + (a,)


def edge_of(c):
    """The outline colour of a fill: a much darker, slightly purple shade."""
    r, g, b = c[:3]
    return (clamp(r * 0.28 + 8), clamp(g * 0.25 + 6), clamp(b * 0.3 + 12), 255)


# ---------------------------------------------------------------- drawing helpers
def grad(ctx, x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        c = rgb(c)
        g.add_color_stop_rgba(t, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0)
    return g


def radial(ctx, cx, cy, r, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, 0, cx, cy, r)
    for t, c in stops:
        c = rgb(c)
        g.add_color_stop_rgba(t, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0)
    return g


def fill_shaded(ctx, col, box, outline=True, light=1.3, dark=0.72, horizontal=False, line=LINE, edge=None):
    """Fills the current path with a light-to-dark gradient over box (x, y, w, h),
    then strokes it with the colour's outline."""
    x, y, w, h = box
    if horizontal:
        g = grad(ctx, x + w, y, x, y, [(0, tint(col, light)), (0.45, col), (1, tint(col, dark))])
    else:
        g = grad(ctx, x, y, x + w * 0.3, y + h, [(0, tint(col, light)), (0.5, col), (1, tint(col, dark))])
    ctx.set_source(g)
    if outline:
        ctx.fill_preserve()
        source(ctx, edge or edge_of(col))
        ctx.set_line_width(line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    else:
        ctx.fill()


def flat(ctx, col, outline=None, line=LINE):
    source(ctx, rgb(col))
    if outline:
        ctx.fill_preserve()
        source(ctx, outline)
        ctx.set_line_width(line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    else:
        ctx.fill()


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def shine(ctx, x, y, w, h, a=90):
    """A soft white highlight ellipse."""
    ellipse(ctx, x, y, w, h)
    source(ctx, (255, 255, 255, a))
    ctx.fill()


def eye(ctx, x, y, r, col=(30, 24, 34), glow=False):
    if glow:
        ctx.set_source(radial(ctx, x, y, r * 2.2, [(0, rgb(col, 255)), (0.45, rgb(col, 200)), (1, rgb(col, 0))]))
        ctx.arc(x, y, r * 2.2, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(x, y, r * 0.6, 0, 2 * math.pi)
        source(ctx, (255, 255, 240, 255))
        ctx.fill()
        return
    ellipse(ctx, x, y, r * 0.8, r)
    source(ctx, (255, 255, 255, 255))
    ctx.fill()
    ellipse(ctx, x + r * 0.25, y, r * 0.5, r * 0.7)
    source(ctx, rgb(col))
    ctx.fill()
    ctx.arc(x + r * 0.4, y - r * 0.35, r * 0.2, 0, 2 * math.pi)
    source(ctx, (255, 255, 255, 255))
    ctx.fill()


# ---------------------------------------------------------------- humanoid parts
def p_limb(ctx, w, h, a):
    """An arm or a leg hanging from the top: sleeve or trouser, then a hand or a boot."""
    col = rgb(a["col"])
    leg = a.get("leg", False)
    end = rgb(a.get("end", (236, 196, 160)))
    bare = a.get("bare")
    width = w
    rrect(ctx, 0, 0, width, h * (0.86 if leg else 0.84), width * 0.45)
    fill_shaded(ctx, rgb(bare) if bare else col, (0, 0, width, h), horizontal=True)
    if leg:
        # a boot with its toe forward (+x)
        bh = h * 0.26
        ctx.move_to(-w * 0.05, h - bh)
        ctx.line_to(w * 1.0, h - bh)
        ctx.curve_to(w * 1.0, h - bh * 0.5, w * 1.7, h - bh * 0.55, w * 1.75, h - bh * 0.1)
        ctx.line_to(w * 1.75, h)
        ctx.line_to(-w * 0.1, h)
        ctx.close_path()
        fill_shaded(ctx, end, (0, h - bh, w * 1.7, bh))
        rrect(ctx, -w * 0.05, h - bh - 1.6, w * 1.1, 3.0, 1.2)
        flat(ctx, tint(end, 1.35), edge_of(end), 1.0)
    else:
        if a.get("cuff"):
            rrect(ctx, -0.6, h * 0.62, width + 1.2, h * 0.14, 1.5)
            flat(ctx, rgb(a["cuff"]), edge_of(rgb(a["cuff"])), 1.0)
        ctx.arc(w * 0.5, h - w * 0.55, w * 0.62, 0, 2 * math.pi)
        fill_shaded(ctx, end, (0, h - w * 1.2, w, w * 1.2))
    if a.get("guard"):
        # a shoulder or knee guard
        g = rgb(a["guard"])
        ellipse(ctx, w * 0.5, h * (0.45 if leg else 0.1), w * 0.85, w * 0.55 if leg else w * 0.75)
        fill_shaded(ctx, g, (0, 0, w, w * 1.4))
        shine(ctx, w * 0.35, h * (0.42 if leg else 0.06), w * 0.3, w * 0.18, 120)
    if a.get("bone"):
        # a bare bone: thin shaft with knobs
        pass


def p_bone_limb(ctx, w, h, a):
    col = rgb(a["col"])
    leg = a.get("leg", False)
    t = w * 0.6
    rrect(ctx, w * 0.5 - t / 2, 0, t, h, t / 2)
    fill_shaded(ctx, col, (0, 0, w, h), horizontal=True, dark=0.85)
    for y in (w * 0.45, h * 0.5, h - w * 0.5):
        ellipse(ctx, w * 0.5, y, w * 0.45, w * 0.35)
        fill_shaded(ctx, col, (0, y - 2, w, 4), horizontal=True)
    if leg:
        ctx.move_to(w * 0.1, h - w * 0.4)
        ctx.line_to(w * 1.6, h - w * 0.2)
        ctx.line_to(w * 1.6, h)
        ctx.line_to(0, h)
        ctx.close_path()
        fill_shaded(ctx, col, (0, h - w, w * 1.6, w))
    else:
        ctx.arc(w * 0.5, h - w * 0.5, w * 0.5, 0, 2 * math.pi)
        fill_shaded(ctx, col, (0, h - w, w, w))


def p_torso(ctx, w, h, a):
    col = rgb(a["col"])
    acc = rgb(a["acc"])
    style = a.get("style", "tunic")
    if style == "ribs":
        bone = col
        # the dark hollow of the ribcage keeps the figure a solid silhouette
        ellipse(ctx, w * 0.5, h * 0.4, w * 0.42, h * 0.4)
        source(ctx, (40, 30, 46, 210))
        ctx.fill()
        rrect(ctx, w * 0.4, 0, w * 0.2, h, w * 0.1)
        fill_shaded(ctx, bone, (0, 0, w, h))
        for k in range(4):
            y = h * (0.12 + 0.14 * k)
            ctx.move_to(w * 0.5, y)
            ctx.curve_to(w * 0.05, y - 1, w * 0.05, y + 5, w * 0.3, y + 6)
            ctx.move_to(w * 0.5, y)
            ctx.curve_to(w * 0.95, y - 1, w * 0.95, y + 5, w * 0.7, y + 6)
            source(ctx, edge_of(bone))
            ctx.set_line_width(4.2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            source(ctx, bone)
            ctx.set_line_width(2.8)
            ctx.stroke()
        # pelvis and a torn loincloth
        ellipse(ctx, w * 0.5, h * 0.86, w * 0.32, h * 0.1)
        fill_shaded(ctx, bone, (0, h * 0.76, w, h * 0.2))
        poly(ctx, [(w * 0.2, h * 0.8), (w * 0.8, h * 0.8), (w * 0.72, h), (w * 0.5, h * 0.92), (w * 0.28, h)])
        fill_shaded(ctx, acc, (0, h * 0.8, w, h * 0.2))
        return
    if style == "sheet":
        # a ghost's body: a flowing sheet with a ragged hem
        ctx.move_to(w * 0.15, h * 0.05)
        ctx.curve_to(w * 0.3, -h * 0.02, w * 0.7, -h * 0.02, w * 0.85, h * 0.05)
        ctx.curve_to(w * 1.05, h * 0.45, w * 0.95, h * 0.8, w * 1.0, h)
        for k in range(4, 0, -1):
            ctx.line_to(w * (k - 0.5) / 4, h * 0.82)
            ctx.line_to(w * (k - 1) / 4, h)
        ctx.curve_to(w * 0.05, h * 0.8, -w * 0.05, h * 0.45, w * 0.15, h * 0.05)
        ctx.close_path()
        fill_shaded(ctx, rgb(col, 215), (0, 0, w, h))
        return
    flare = {"robe": 0.16, "tunic": 0.02, "plate": 0.0, "bare": -0.04, "coat": 0.08}.get(style, 0.0)
    sh = a.get("shoulders", 1.0)
    top_in = w * (0.5 - 0.5 * sh) if sh < 1 else 0
    bottom_in = w * (0.12 - flare)
    ctx.move_to(top_in + w * 0.08, 0)
    ctx.line_to(w - top_in - w * 0.08, 0)
    ctx.curve_to(w - top_in + w * 0.02, h * 0.02, w - top_in, h * 0.12, w - top_in, h * 0.2)
    ctx.line_to(w - bottom_in, h)
    ctx.line_to(bottom_in, h)
    ctx.line_to(top_in, h * 0.2)
    ctx.curve_to(top_in, h * 0.12, top_in - w * 0.02, h * 0.02, top_in + w * 0.08, 0)
    ctx.close_path()
    body = rgb(a.get("skin", col)) if style == "bare" else col
    ctx.save()
    ctx.clip_preserve()
    fill_shaded(ctx, body, (0, 0, w, h), horizontal=True)
    ctx.new_path()
    if style == "plate":
        rrect(ctx, w * 0.14, h * 0.08, w * 0.72, h * 0.5, w * 0.22)
        fill_shaded(ctx, rgb(a.get("metal", (200, 205, 215))), (0, 0, w, h * 0.6))
        shine(ctx, w * 0.36, h * 0.2, w * 0.14, h * 0.08, 150)
        for k in range(3):
            ctx.arc(w * (0.25 + 0.25 * k), h * 0.5, 1.0, 0, 2 * math.pi)
            source(ctx, edge_of(rgb(a.get("metal", (200, 205, 215)))))
            ctx.fill()
    elif style == "robe":
        rrect(ctx, w * 0.42, 0, w * 0.16, h, 2)
        flat(ctx, acc)
        ctx.move_to(w * 0.2, 0)
        ctx.line_to(w * 0.5, h * 0.28)
        ctx.line_to(w * 0.8, 0)
        ctx.close_path()
        flat(ctx, tint(col, 0.7))
        rrect(ctx, 0, h * 0.9, w, h * 0.1, 1)
        flat(ctx, acc)
    elif style == "bare":
        # muscles and crossed straps
        ctx.move_to(w * 0.5, h * 0.12)
        ctx.line_to(w * 0.5, h * 0.5)
        ctx.move_to(w * 0.25, h * 0.3)
        ctx.curve_to(w * 0.35, h * 0.38, w * 0.45, h * 0.36, w * 0.5, h * 0.3)
        ctx.move_to(w * 0.75, h * 0.3)
        ctx.curve_to(w * 0.65, h * 0.38, w * 0.55, h * 0.36, w * 0.5, h * 0.3)
        source(ctx, edge_of(body))
        ctx.set_line_width(0.9)
        ctx.stroke()
        ctx.move_to(w * 0.05, h * 0.05)
        ctx.line_to(w * 0.95, h * 0.62)
        ctx.line_to(w * 0.95, h * 0.74)
        ctx.line_to(w * 0.05, h * 0.17)
        ctx.close_path()
        flat(ctx, col, edge_of(col), 0.8)
    elif style == "coat":
        ctx.move_to(w * 0.5, 0)
        ctx.line_to(w * 0.5, h)
        source(ctx, edge_of(col))
        ctx.set_line_width(1.0)
        ctx.stroke()
        for k in range(3):
            ctx.arc(w * 0.58, h * (0.2 + 0.2 * k), 1.1, 0, 2 * math.pi)
            flat(ctx, acc)
        ctx.move_to(0, h * 0.05)
        ctx.line_to(w, h * 0.55)
        ctx.line_to(w, h * 0.66)
        ctx.line_to(0, h * 0.16)
        ctx.close_path()
        flat(ctx, tint(acc, 0.8))
    else:
        # a tunic: collar and a trim
        ctx.move_to(w * 0.3, 0)
        ctx.line_to(w * 0.5, h * 0.18)
        ctx.line_to(w * 0.7, 0)
        ctx.close_path()
        flat(ctx, tint(col, 0.65))
        rrect(ctx, 0, h * 0.86, w, h * 0.14, 1)
        flat(ctx, tint(col, 0.8))
    ctx.restore()
    # the outline again, over the details
    ctx.move_to(top_in + w * 0.08, 0)
    ctx.line_to(w - top_in - w * 0.08, 0)
    ctx.curve_to(w - top_in + w * 0.02, h * 0.02, w - top_in, h * 0.12, w - top_in, h * 0.2)
    ctx.line_to(w - bottom_in, h)
    ctx.line_to(bottom_in, h)
    ctx.line_to(top_in, h * 0.2)
    ctx.curve_to(top_in, h * 0.12, top_in - w * 0.02, h * 0.02, top_in + w * 0.08, 0)
    ctx.close_path()
    source(ctx, edge_of(body))
    ctx.set_line_width(LINE)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    if a.get("ragged"):
        _ragged_hem(ctx, w, h, bottom_in, col, acc)
    if a.get("mantle"):
        _mantle(ctx, w, h, top_in, rgb(a["mantle"]), acc)


def _ragged_hem(ctx, w, h, inset, col, acc):
    """Torn strips hanging below a robe's hem, the trim's glow along their tips."""
    n = 5
    x0, x1 = inset - w * 0.04, w - inset + w * 0.04
    ctx.move_to(x0, h * 0.94)
    for k in range(n):
        xa = x0 + (x1 - x0) * (k + 0.5) / n
        xb = x0 + (x1 - x0) * (k + 1) / n
        ctx.line_to(xa, h * (1.07 + 0.03 * (k % 2)))
        ctx.line_to(xb, h * 0.97)
    ctx.line_to(x1, h * 0.94)
    ctx.close_path()
    fill_shaded(ctx, tint(col, 0.85), (0, h * 0.9, w, h * 0.2))
    for k in range(n):
        xa = x0 + (x1 - x0) * (k + 0.5) / n
        ctx.arc(xa, h * (1.06 + 0.03 * (k % 2)), w * 0.035, 0, 2 * math.pi)
        source(ctx, rgb(acc, 220))
        ctx.fill()


def _mantle(ctx, w, h, inset, bone, acc):
    """Bone plates standing out over both shoulders, each with three spikes
    raking outwards and a glowing rivet, and a small skull clasp between them."""
    for side in (-1, 1):
        cx = w * 0.5 + side * (w * 0.5 - inset + w * 0.02)
        for k, (dx, tall, rake) in enumerate(((-0.1, 0.13, 0.05), (0.04, 0.2, 0.14), (0.17, 0.15, 0.22))):
            bx = cx + side * dx * w
            poly(ctx, [(bx - w * 0.07, h * 0.05), (bx + side * rake * w, -h * tall), (bx + w * 0.07, h * 0.05)])
            fill_shaded(ctx, bone, (bx - w * 0.1, -h * tall, w * 0.2, h * tall))
        ellipse(ctx, cx + side * w * 0.04, h * 0.07, w * 0.3, h * 0.075)
        fill_shaded(ctx, bone, (cx - w * 0.3, 0, w * 0.6, h * 0.15))
        ctx.arc(cx + side * w * 0.04, h * 0.07, w * 0.06, 0, 2 * math.pi)
        flat(ctx, acc, edge_of(acc), 0.6)
    ellipse(ctx, w * 0.5, h * 0.13, w * 0.11, h * 0.05)
    fill_shaded(ctx, bone, (w * 0.39, h * 0.08, w * 0.22, h * 0.1))
    for ex in (-0.045, 0.045):
        ctx.arc(w * (0.5 + ex), h * 0.125, w * 0.025, 0, 2 * math.pi)
        source(ctx, rgb(acc))
        ctx.fill()


def p_aura(ctx, w, h, a):
    """A soft ghost-light: an oval glow that fades to nothing at its rim."""
    col = rgb(a.get("col", (120, 255, 140)))
    ctx.save()
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(w / 2.0, h / 2.0)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(radial(ctx, 0, 0, 1, [(0, rgb(col, 150)), (0.6, rgb(col, 105)), (1, rgb(col, 0))]))
    ctx.fill()
    ctx.restore()


def p_belt(ctx, w, h, a):
    acc = rgb(a["acc"])
    rrect(ctx, w * 0.06, 0, w * 0.88, h, h * 0.3)
    fill_shaded(ctx, acc, (0, 0, w, h))
    rrect(ctx, w * 0.58, h * 0.1, h * 0.8, h * 0.8, 1)
    flat(ctx, (235, 200, 80, 255), edge_of((235, 200, 80)), 0.8)


def p_head(ctx, w, h, a):
    """A head facing +x, with its eye; the helmet or hair is another part."""
    style = a.get("style", "face")
    skin = rgb(a.get("skin", (240, 202, 166)))
    cx, cy = w * 0.5, h * 0.55
    r = min(w, h) * 0.5
    if style == "skull":
        ellipse(ctx, cx, cy - r * 0.1, r * 1.0, r * 0.92)
        fill_shaded(ctx, skin, (0, 0, w, h))
        rrect(ctx, cx - r * 0.2, cy + r * 0.5, r * 1.0, r * 0.5, r * 0.2)
        fill_shaded(ctx, skin, (0, 0, w, h))
        for k in range(3):
            ctx.rectangle(cx + r * (0.0 + 0.25 * k), cy + r * 0.62, r * 0.08, r * 0.3)
        source(ctx, edge_of(skin))
        ctx.fill()
        glow = rgb(a.get("eye", (255, 80, 60)))
        ellipse(ctx, cx + r * 0.45, cy - r * 0.05, r * 0.28, r * 0.3)
        source(ctx, (30, 20, 30, 255))
        ctx.fill()
        eye(ctx, cx + r * 0.45, cy - r * 0.05, r * 0.14, glow, glow=True)
        ellipse(ctx, cx - r * 0.1, cy - r * 0.05, r * 0.22, r * 0.26)
        source(ctx, (30, 20, 30, 255))
        ctx.fill()
        return
    if style == "ghost":
        ellipse(ctx, cx, cy, r, r * 0.95)
        fill_shaded(ctx, rgb(skin, 225), (0, 0, w, h))
        for ex in (0.15, 0.6):
            ellipse(ctx, cx + r * ex, cy - r * 0.05, r * 0.17, r * 0.3)
            source(ctx, (20, 30, 60, 255))
            ctx.fill()
        ellipse(ctx, cx + r * 0.4, cy + r * 0.5, r * 0.2, r * 0.14)
        source(ctx, (20, 30, 60, 255))
        ctx.fill()
        return
    # a face: ear behind, a round head, a nose forward
    ellipse(ctx, cx, cy, r * 0.98, r * 0.96)
    fill_shaded(ctx, skin, (0, 0, w, h))
    ellipse(ctx, cx - r * 0.3, cy + r * 0.05, r * 0.2, r * 0.26)
    flat(ctx, tint(skin, 0.9), edge_of(skin), 0.8)
    ellipse(ctx, cx + r * 0.98, cy + r * 0.18, r * 0.16, r * 0.14)
    flat(ctx, tint(skin, 0.95), edge_of(skin), 0.8)
    if a.get("beard"):
        b = rgb(a["beard"])
        ctx.move_to(cx - r * 0.2, cy + r * 0.2)
        ctx.curve_to(cx + r * 0.2, cy + r * 0.5, cx + r * 0.9, cy + r * 0.45, cx + r * 1.0, cy + r * 0.3)
        ctx.curve_to(cx + r * 0.9, cy + r * 1.3, cx + r * 0.1, cy + r * 1.35, cx - r * 0.2, cy + r * 0.2)
        ctx.close_path()
        fill_shaded(ctx, b, (0, cy, w, h - cy))
    elif a.get("mask"):
        m = rgb(a["mask"])
        ctx.move_to(cx - r * 0.1, cy + r * 0.2)
        ctx.line_to(cx + r * 1.05, cy + r * 0.1)
        ctx.line_to(cx + r * 0.9, cy + r * 0.8)
        ctx.line_to(cx + r * 0.1, cy + r * 0.85)
        ctx.close_path()
        fill_shaded(ctx, m, (0, cy, w, h - cy))
    else:
        ctx.move_to(cx + r * 0.55, cy + r * 0.5)
        ctx.line_to(cx + r * 0.85, cy + r * 0.45)
        source(ctx, edge_of(skin))
        ctx.set_line_width(0.8)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    if a.get("glow_eye"):
        eye(ctx, cx + r * 0.55, cy - r * 0.08, r * 0.16, rgb(a["glow_eye"]), glow=True)
    else:
        eye(ctx, cx + r * 0.55, cy - r * 0.08, r * 0.2, rgb(a.get("eye", (40, 30, 50))))
        ctx.move_to(cx + r * 0.35, cy - r * 0.38)
        ctx.line_to(cx + r * 0.8, cy - r * 0.34 - (r * 0.12 if a.get("angry") else 0) * -1)
        source(ctx, edge_of(skin))
        ctx.set_line_width(1.0)
        ctx.stroke()


def p_gear(ctx, w, h, a):
    """Helmets, hats, hoods and hair, drawn over the head. The head's circle
    sits in the lower part of this picture: centre (0.5 w, hc), radius hr."""
    style = a.get("style", "hair")
    col = rgb(a.get("col", (90, 60, 40)))
    acc = rgb(a.get("acc", (230, 200, 80)))
    hr = a.get("hr", w * 0.36)
    cx, cy = w * 0.5, h - a.get("below", hr * 1.1)
    if style == "hair":
        ctx.move_to(cx - hr * 1.05, cy + hr * 0.3)
        ctx.curve_to(cx - hr * 1.2, cy - hr * 1.2, cx + hr * 0.8, cy - hr * 1.4, cx + hr * 1.05, cy - hr * 0.2)
        ctx.curve_to(cx + hr * 0.6, cy - hr * 0.55, cx + hr * 0.2, cy - hr * 0.45, cx - hr * 0.1, cy - hr * 0.2)
        ctx.curve_to(cx - hr * 0.3, cy + hr * 0.2, cx - hr * 0.6, cy + hr * 0.6, cx - hr * 1.05, cy + hr * 0.3)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        if a.get("band"):
            ctx.move_to(cx - hr * 1.0, cy - hr * 0.25)
            ctx.curve_to(cx - hr * 0.3, cy - hr * 0.75, cx + hr * 0.5, cy - hr * 0.75, cx + hr * 0.98, cy - hr * 0.35)
            source(ctx, edge_of(acc))
            ctx.set_line_width(hr * 0.42)
            ctx.stroke_preserve()
            source(ctx, acc)
            ctx.set_line_width(hr * 0.28)
            ctx.stroke()
            poly(ctx, [(cx - hr * 0.95, cy - hr * 0.3), (cx - hr * 1.9, cy - hr * 0.1), (cx - hr * 1.7, cy + hr * 0.3)])
            flat(ctx, acc, edge_of(acc), 1.0)
    elif style == "ponytail":
        ctx.move_to(cx - hr * 0.9, cy - hr * 0.4)
        ctx.curve_to(cx - hr * 2.0, cy - hr * 0.6, cx - hr * 2.2, cy + hr * 0.8, cx - hr * 1.6, cy + hr * 1.2)
        ctx.curve_to(cx - hr * 1.5, cy + hr * 0.6, cx - hr * 1.2, cy, cx - hr * 0.9, cy)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        ellipse(ctx, cx - hr * 0.1, cy - hr * 0.45, hr * 1.05, hr * 0.65)
        fill_shaded(ctx, col, (0, 0, w, h))
        ctx.arc(cx - hr * 0.95, cy - hr * 0.3, hr * 0.22, 0, 2 * math.pi)
        flat(ctx, acc, edge_of(acc), 1.0)
    elif style in ("helmet", "horned", "full_helm"):
        metal = rgb(a.get("metal", (180, 185, 195)))
        if style != "full_helm":
            cy -= hr * 0.22
        ctx.arc(cx, cy, hr * 1.12, math.pi * 1.0, math.pi * 2.0)
        ctx.line_to(cx + hr * 1.12, cy + (hr * 0.9 if style == "full_helm" else hr * 0.1))
        if style == "full_helm":
            ctx.line_to(cx + hr * 0.2, cy + hr * 1.05)
        ctx.line_to(cx - hr * 1.12, cy + (hr * 1.0 if style == "full_helm" else hr * 0.1))
        ctx.close_path()
        fill_shaded(ctx, metal, (0, cy - hr, w, hr * 2))
        if style == "full_helm":
            rrect(ctx, cx + hr * 0.1, cy - hr * 0.1, hr * 1.0, hr * 0.22, hr * 0.1)
            source(ctx, (20, 16, 24, 255))
            ctx.fill()
            poly(ctx, [(cx - hr * 0.2, cy - hr * 1.1), (cx + hr * 0.1, cy - hr * 1.9), (cx + hr * 0.5, cy - hr * 1.05)])
            fill_shaded(ctx, acc, (0, 0, w, h))
        else:
            rrect(ctx, cx - hr * 1.2, cy - hr * 0.05, hr * 2.4, hr * 0.3, hr * 0.12)
            fill_shaded(ctx, tint(metal, 0.8), (0, cy, w, hr * 0.3))
            # a cheek guard behind the face
            rrect(ctx, cx - hr * 0.75, cy - hr * 0.05, hr * 0.5, hr * 0.75, hr * 0.2)
            fill_shaded(ctx, tint(metal, 0.8), (0, cy, w, hr))
        shine(ctx, cx - hr * 0.2, cy - hr * 0.7, hr * 0.35, hr * 0.15, 140)
        if style == "horned":
            for s in (-1, 1):
                bx = cx + s * hr * 0.85
                ctx.move_to(bx, cy - hr * 0.5)
                ctx.curve_to(bx + s * hr * 0.9, cy - hr * 0.7, bx + s * hr * 0.9, cy - hr * 1.5, bx + s * hr * 0.5,
                             cy - hr * 2.0)
                ctx.curve_to(bx + s * hr * 0.5, cy - hr * 1.3, bx + s * hr * 0.1, cy - hr * 0.95, bx - s * hr * 0.1,
                             cy - hr * 0.9)
                ctx.close_path()
                fill_shaded(ctx, (240, 230, 200, 255), (0, 0, w, h))
    elif style == "wizard":
        ctx.move_to(cx - hr * 1.45, cy - hr * 0.3)
        ctx.curve_to(cx - hr * 0.6, cy - hr * 0.6, cx - hr * 0.4, cy - hr * 1.5, cx - hr * 0.6, cy - hr * 3.1)
        ctx.curve_to(cx + hr * 0.2, cy - hr * 2.4, cx + hr * 0.7, cy - hr * 1.2, cx + hr * 1.05, cy - hr * 0.55)
        ctx.curve_to(cx + hr * 1.5, cy - hr * 0.45, cx + hr * 1.6, cy - hr * 0.2, cx + hr * 1.3, cy - hr * 0.1)
        ctx.curve_to(cx, cy - hr * 0.25, cx - hr * 1.0, cy - hr * 0.05, cx - hr * 1.45, cy - hr * 0.3)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        ctx.move_to(cx - hr * 0.95, cy - hr * 0.55)
        ctx.curve_to(cx - hr * 0.2, cy - hr * 0.8, cx + hr * 0.5, cy - hr * 0.75, cx + hr * 1.0, cy - hr * 0.6)
        source(ctx, acc)
        ctx.set_line_width(hr * 0.3)
        ctx.stroke()
        star(ctx, cx - hr * 0.1, cy - hr * 1.55, hr * 0.32, acc)
    elif style == "hood":
        _hood(ctx, cx, cy, hr)
        fill_shaded(ctx, col, (0, 0, w, h))
        if a.get("feather"):
            feather(ctx, cx - hr * 0.6, cy - hr * 1.2, hr * 1.4, acc)
    elif style == "dread_hood":
        # a deep cowl with two great horns sweeping back and up out of it
        horn = rgb(a.get("horn", (228, 222, 200)))
        for side, base_x, tip in ((-1, -0.55, (-2.3, -3.0)), (1, 0.25, (0.5, -3.3))):
            ctx.move_to(cx + hr * (base_x - 0.35), cy - hr * 0.9)
            ctx.curve_to(cx + hr * (base_x - 0.9), cy - hr * 1.8, cx + hr * (tip[0] - 0.2), cy + hr * (tip[1] + 0.9),
                         cx + hr * tip[0], cy + hr * tip[1])
            ctx.curve_to(cx + hr * (tip[0] + 0.5), cy + hr * (tip[1] + 1.1), cx + hr * (base_x + 0.1), cy - hr * 1.9,
                         cx + hr * (base_x + 0.45), cy - hr * 0.95)
            ctx.close_path()
            fill_shaded(ctx, horn if side > 0 else tint(horn, 0.82), (0, 0, w, h))
            for k in range(3):
                t = 0.25 + 0.2 * k
                rx = cx + hr * (base_x + (tip[0] - base_x) * t * 0.8)
                ry = cy - hr * (1.1 + (-tip[1] - 1.1) * t * 0.9)
                ctx.move_to(rx - hr * 0.22, ry + hr * 0.05)
                ctx.line_to(rx + hr * 0.22, ry - hr * 0.05)
                source(ctx, edge_of(horn))
                ctx.set_line_width(max(0.6, hr * 0.06))
                ctx.stroke()
        cowl = hr * 1.1
        _hood(ctx, cx, cy, cowl)
        fill_shaded(ctx, col, (0, 0, w, h))
        # the cowl's rim glows with the trim's fire
        ctx.move_to(cx - cowl * 0.6, cy + cowl * 1.1)
        ctx.curve_to(cx - cowl * 0.4, cy + cowl * 0.2, cx - cowl * 0.1, cy - cowl * 0.7, cx + cowl * 0.55, cy - cowl * 0.7)
        source(ctx, rgb(acc, 230))
        ctx.set_line_width(max(0.8, hr * 0.12))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    elif style == "cap":
        ellipse(ctx, cx, cy - hr * 0.45, hr * 1.1, hr * 0.7)
        fill_shaded(ctx, col, (0, 0, w, h))
        rrect(ctx, cx - hr * 0.2, cy - hr * 0.35, hr * 1.7, hr * 0.3, hr * 0.14)
        fill_shaded(ctx, tint(col, 0.8), (0, 0, w, h))
        feather(ctx, cx - hr * 0.7, cy - hr * 0.7, hr * 1.6, acc)
    elif style == "crown":
        poly(ctx, [(cx - hr * 0.9, cy - hr * 0.6), (cx - hr * 1.0, cy - hr * 1.5), (cx - hr * 0.5, cy - hr * 1.0),
                   (cx, cy - hr * 1.7), (cx + hr * 0.5, cy - hr * 1.0), (cx + hr * 1.0, cy - hr * 1.5),
                   (cx + hr * 0.9, cy - hr * 0.6)])
        fill_shaded(ctx, acc, (0, 0, w, h))
        for k in (-0.5, 0, 0.5):
            ctx.arc(cx + hr * k, cy - hr * 0.85, hr * 0.12, 0, 2 * math.pi)
            flat(ctx, (200, 40, 60, 255))
    elif style == "horns":
        for s in (-1, 1):
            bx = cx + s * hr * 0.5
            ctx.move_to(bx - hr * 0.2, cy - hr * 0.7)
            ctx.curve_to(bx + s * hr * 0.2, cy - hr * 1.6, bx + s * hr * 0.7, cy - hr * 1.9, bx + s * hr * 1.0, cy - hr * 2.0)
            ctx.curve_to(bx + s * hr * 0.5, cy - hr * 1.4, bx + hr * 0.4, cy - hr * 1.0, bx + hr * 0.3, cy - hr * 0.6)
            ctx.close_path()
            fill_shaded(ctx, acc, (0, 0, w, h))
        if a.get("mane"):
            ctx.move_to(cx - hr * 1.0, cy + hr * 0.2)
            for k in range(6):
                t = k / 5.0
                ctx.line_to(cx - hr * (1.0 - 1.6 * t) - hr * 0.1, cy - hr * (0.9 + 0.3 * math.sin(t * math.pi)) - hr * 0.3)
                ctx.line_to(cx - hr * (0.85 - 1.6 * t), cy - hr * 0.6)
            ctx.line_to(cx + hr * 0.8, cy - hr * 0.4)
            ctx.curve_to(cx, cy - hr * 0.8, cx - hr * 0.8, cy - hr * 0.5, cx - hr * 1.0, cy + hr * 0.2)
            ctx.close_path()
            fill_shaded(ctx, col, (0, 0, w, h))
    elif style == "snakes":
        for k in range(5):
            ang = math.pi * (0.9 + 0.3 * k)
            x0, y0 = cx + math.cos(ang) * hr * 0.8, cy + math.sin(ang) * hr * 0.8
            ctx.move_to(x0, y0)
            ctx.curve_to(x0 - hr * 0.6, y0 - hr * 0.2, x0 - hr * 0.3, y0 + hr * 0.7, x0 - hr * 0.9, y0 + hr * 0.9)
            source(ctx, edge_of(col))
            ctx.set_line_width(hr * 0.42)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            source(ctx, col)
            ctx.set_line_width(hr * 0.26)
            ctx.stroke()
        ellipse(ctx, cx - hr * 0.1, cy - hr * 0.5, hr * 1.05, hr * 0.62)
        fill_shaded(ctx, col, (0, 0, w, h))


def _hood(ctx, cx, cy, hr):
    """The outline of a hood over a head of radius hr centred at (cx, cy)."""
    ctx.move_to(cx + hr * 0.95, cy + hr * 0.7)
    ctx.curve_to(cx + hr * 1.3, cy - hr * 0.4, cx + hr * 0.7, cy - hr * 1.5, cx - hr * 0.2, cy - hr * 1.4)
    ctx.curve_to(cx - hr * 1.2, cy - hr * 1.3, cx - hr * 1.9, cy - hr * 0.2, cx - hr * 1.5, cy + hr * 1.2)
    ctx.line_to(cx - hr * 0.6, cy + hr * 1.1)
    ctx.curve_to(cx - hr * 0.4, cy + hr * 0.2, cx - hr * 0.1, cy - hr * 0.7, cx + hr * 0.55, cy - hr * 0.7)
    ctx.curve_to(cx + hr * 0.9, cy - hr * 0.4, cx + hr * 0.95, cy + hr * 0.2, cx + hr * 0.95, cy + hr * 0.7)
    ctx.close_path()


def star(ctx, cx, cy, r, col):
    pts = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(ang) * rr, cy + math.sin(ang) * rr))
    poly(ctx, pts)
    flat(ctx, col, edge_of(col), max(0.6, r * 0.15))


def feather(ctx, x, y, length, col):
    ctx.move_to(x, y)
    ctx.curve_to(x - length * 0.4, y - length * 0.3, x - length * 0.7, y - length * 0.9, x - length * 0.5, y - length)
    ctx.curve_to(x - length * 0.2, y - length * 0.7, x + length * 0.1, y - length * 0.3, x, y)
    ctx.close_path()
    fill_shaded(ctx, col, (x - length, y - length, length, length), line=1.0)


# ---------------------------------------------------------------- weapons (the hand at the bottom, the business end up)
def p_weapon(ctx, w, h, a):
    kind = a.get("kind", "sword")
    metal = rgb(a.get("metal", (214, 220, 232)))
    wood = rgb(a.get("wood", (130, 86, 50)))
    acc = rgb(a.get("acc", (230, 190, 70)))
    cx = w * 0.5
    if kind in ("sword", "greatsword", "rusty"):
        grip = h * 0.18
        bw = w * (0.62 if kind == "greatsword" else 0.5)
        blade = rgb((150, 130, 110) if kind == "rusty" else metal)
        ctx.move_to(cx - bw / 2, h - grip)
        ctx.line_to(cx - bw / 2, h * 0.1)
        ctx.line_to(cx, 0)
        ctx.line_to(cx + bw / 2, h * 0.1)
        ctx.line_to(cx + bw / 2, h - grip)
        ctx.close_path()
        fill_shaded(ctx, blade, (cx - bw / 2, 0, bw, h), horizontal=True, light=1.5)
        ctx.move_to(cx, h * 0.06)
        ctx.line_to(cx, h - grip)
        source(ctx, (255, 255, 255, 120))
        ctx.set_line_width(0.6)
        ctx.stroke()
        rrect(ctx, -w * 0.3, h - grip, w * 1.6, w * 0.45, w * 0.2)
        fill_shaded(ctx, acc, (0, h - grip, w, w * 0.5))
        rrect(ctx, cx - w * 0.2, h - grip + w * 0.4, w * 0.4, grip - w * 0.4, w * 0.15)
        fill_shaded(ctx, wood, (0, h - grip, w, grip), horizontal=True)
    elif kind in ("axe", "bigaxe"):
        rrect(ctx, cx - w * 0.12, h * 0.05, w * 0.24, h * 0.95, w * 0.1)
        fill_shaded(ctx, wood, (0, 0, w, h), horizontal=True)
        s = 1.0 if kind == "bigaxe" else 0.8
        ctx.move_to(cx, h * 0.1)
        ctx.curve_to(cx + w * 0.4 * s, h * 0.02, cx + w * 0.85 * s, h * 0.0, cx + w * 1.05 * s, h * 0.02)
        ctx.curve_to(cx + w * 0.8 * s, h * 0.2, cx + w * 0.8 * s, h * 0.3, cx + w * 1.05 * s, h * 0.46)
        ctx.curve_to(cx + w * 0.7 * s, h * 0.42, cx + w * 0.3 * s, h * 0.38, cx, h * 0.34)
        ctx.close_path()
        fill_shaded(ctx, metal, (cx, 0, w, h * 0.5), light=1.5)
        if kind == "bigaxe":
            ctx.move_to(cx, h * 0.12)
            ctx.curve_to(cx - w * 0.3, h * 0.08, cx - w * 0.6, h * 0.06, cx - w * 0.75, h * 0.08)
            ctx.curve_to(cx - w * 0.6, h * 0.2, cx - w * 0.6, h * 0.26, cx - w * 0.75, h * 0.36)
            ctx.curve_to(cx - w * 0.5, h * 0.34, cx - w * 0.3, h * 0.32, cx, h * 0.3)
            ctx.close_path()
            fill_shaded(ctx, metal, (0, 0, w, h * 0.5), light=1.5)
        rrect(ctx, cx - w * 0.18, h * 0.6, w * 0.36, h * 0.06, 1)
        flat(ctx, acc, edge_of(acc), 0.8)
    elif kind in ("staff", "scythe", "spear"):
        rrect(ctx, cx - w * 0.16, h * 0.12, w * 0.32, h * 0.88, w * 0.15)
        fill_shaded(ctx, wood, (0, 0, w, h), horizontal=True)
        if kind == "staff":
            gem = rgb(a.get("gem", (120, 230, 255)))
            ctx.set_source(radial(ctx, cx, h * 0.08, w * 1.4, [(0, rgb(gem, 200)), (1, rgb(gem, 0))]))
            ctx.arc(cx, h * 0.08, w * 1.4, 0, 2 * math.pi)
            ctx.fill()
            ctx.move_to(cx - w * 0.5, h * 0.18)
            ctx.curve_to(cx - w * 0.9, h * 0.08, cx - w * 0.5, -h * 0.02, cx, h * 0.0)
            ctx.curve_to(cx + w * 0.5, -h * 0.02, cx + w * 0.9, h * 0.08, cx + w * 0.5, h * 0.18)
            source(ctx, edge_of(wood))
            ctx.set_line_width(w * 0.32)
            ctx.stroke_preserve()
            source(ctx, wood)
            ctx.set_line_width(w * 0.18)
            ctx.stroke()
            ctx.arc(cx, h * 0.09, w * 0.42, 0, 2 * math.pi)
            ctx.set_source(radial(ctx, cx, h * 0.09, w * 0.42, [(0, (255, 255, 255, 255)), (0.5, gem), (1, tint(gem, 0.6))],
                                  cx - w * 0.12, h * 0.07))
            ctx.fill_preserve()
            source(ctx, edge_of(gem))
            ctx.set_line_width(0.8)
            ctx.stroke()
        elif kind == "scythe":
            ctx.move_to(cx, h * 0.12)
            ctx.curve_to(cx + w * 1.5, h * 0.0, cx + w * 2.4, h * 0.1, cx + w * 2.6, h * 0.3)
            ctx.curve_to(cx + w * 2.0, h * 0.16, cx + w * 1.2, h * 0.14, cx, h * 0.2)
            ctx.close_path()
            if a.get("gem"):
                # a blade of cold fire: its glow first, then the steel
                ctx.save()
                source(ctx, rgb(a["gem"], 110))
                ctx.set_line_width(w * 0.7)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.stroke_preserve()
                ctx.restore()
            fill_shaded(ctx, metal, (cx, 0, w * 2, h * 0.3), light=1.5)
        else:
            poly(ctx, [(cx, 0), (cx + w * 0.45, h * 0.15), (cx, h * 0.2), (cx - w * 0.45, h * 0.15)])
            fill_shaded(ctx, metal, (0, 0, w, h * 0.2), light=1.5)
    elif kind == "bow":
        ctx.move_to(cx - w * 0.1, h * 0.02)
        ctx.line_to(cx - w * 0.1, h * 0.98)
        source(ctx, (240, 240, 230, 255))
        ctx.set_line_width(0.6)
        ctx.stroke()
        ctx.move_to(cx - w * 0.1, h * 0.02)
        ctx.curve_to(cx + w * 1.1, h * 0.2, cx + w * 1.1, h * 0.8, cx - w * 0.1, h * 0.98)
        source(ctx, edge_of(wood))
        ctx.set_line_width(w * 0.42)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke_preserve()
        source(ctx, wood)
        ctx.set_line_width(w * 0.26)
        ctx.stroke()
        rrect(ctx, cx + w * 0.15, h * 0.44, w * 0.4, h * 0.12, 1)
        flat(ctx, acc, edge_of(acc), 0.8)
    elif kind == "blades":
        ctx.move_to(cx - w * 0.25, h * 0.78)
        ctx.curve_to(cx - w * 0.5, h * 0.45, cx - w * 0.1, h * 0.15, cx + w * 0.5, 0)
        ctx.curve_to(cx + w * 0.3, h * 0.3, cx + w * 0.3, h * 0.55, cx + w * 0.3, h * 0.78)
        ctx.close_path()
        fill_shaded(ctx, metal, (0, 0, w, h), light=1.6)
        rrect(ctx, cx - w * 0.55, h * 0.76, w * 1.1, w * 0.3, w * 0.12)
        fill_shaded(ctx, acc, (0, h * 0.7, w, h * 0.1))
        rrect(ctx, cx - w * 0.18, h * 0.8, w * 0.36, h * 0.2, w * 0.12)
        fill_shaded(ctx, wood, (0, h * 0.8, w, h * 0.2), horizontal=True)
    elif kind == "shield":
        ctx.move_to(w * 0.05, h * 0.05)
        ctx.curve_to(w * 0.4, 0, w * 0.6, 0, w * 0.95, h * 0.05)
        ctx.curve_to(w * 1.0, h * 0.55, w * 0.8, h * 0.85, w * 0.5, h)
        ctx.curve_to(w * 0.2, h * 0.85, 0, h * 0.55, w * 0.05, h * 0.05)
        ctx.close_path()
        fill_shaded(ctx, acc, (0, 0, w, h))
        ctx.move_to(w * 0.18, h * 0.13)
        ctx.curve_to(w * 0.45, h * 0.09, w * 0.55, h * 0.09, w * 0.82, h * 0.13)
        ctx.curve_to(w * 0.85, h * 0.5, w * 0.72, h * 0.75, w * 0.5, h * 0.87)
        ctx.curve_to(w * 0.28, h * 0.75, w * 0.15, h * 0.5, w * 0.18, h * 0.13)
        ctx.close_path()
        fill_shaded(ctx, rgb(a.get("face", (60, 90, 160))), (0, 0, w, h), line=1.0)
        star(ctx, w * 0.5, h * 0.42, w * 0.2, (240, 210, 90))
    elif kind == "claw":
        for k in range(3):
            x = w * (0.15 + 0.33 * k)
            ctx.move_to(x, h)
            ctx.curve_to(x - w * 0.05, h * 0.5, x + w * 0.1, h * 0.2, x + w * 0.3, 0)
            ctx.curve_to(x + w * 0.25, h * 0.35, x + w * 0.28, h * 0.6, x + w * 0.26, h)
            ctx.close_path()
            fill_shaded(ctx, rgb(a.get("metal", (245, 240, 220))), (0, 0, w, h), line=1.0)
    elif kind in ("orb", "bomb"):
        r = min(w, h) * 0.5
        if kind == "bomb":
            ctx.arc(cx, h * 0.55, r * 0.9, 0, 2 * math.pi)
            ctx.set_source(radial(ctx, cx, h * 0.55, r, [(0, (110, 110, 120)), (1, (20, 20, 26))], cx - r * 0.3, h * 0.4))
            ctx.fill_preserve()
            source(ctx, BLACKISH)
            ctx.set_line_width(LINE)
            ctx.stroke()
            ctx.move_to(cx + r * 0.3, h * 0.55 - r * 0.8)
            ctx.curve_to(cx + r * 0.6, h * 0.1, cx + r * 0.9, h * 0.1, cx + r, 0)
            source(ctx, (160, 120, 60, 255))
            ctx.set_line_width(1.2)
            ctx.stroke()
            star(ctx, cx + r, r * 0.2, r * 0.35, (255, 200, 60))
        else:
            gem = rgb(a.get("gem", acc))
            ctx.set_source(radial(ctx, cx, h * 0.5, r * 1.4, [(0, rgb(gem, 190)), (1, rgb(gem, 0))]))
            ctx.arc(cx, h * 0.5, r * 1.4, 0, 2 * math.pi)
            ctx.fill()
            ctx.arc(cx, h * 0.5, r * 0.8, 0, 2 * math.pi)
            ctx.set_source(radial(ctx, cx, h * 0.5, r * 0.8, [(0, (255, 255, 255)), (0.5, gem), (1, tint(gem, 0.55))],
                                  cx - r * 0.25, h * 0.4))
            ctx.fill_preserve()
            source(ctx, edge_of(gem))
            ctx.set_line_width(1.0)
            ctx.stroke()
    elif kind == "club":
        ctx.move_to(cx - w * 0.15, h)
        ctx.line_to(cx - w * 0.45, h * 0.15)
        ctx.curve_to(cx - w * 0.45, -h * 0.02, cx + w * 0.45, -h * 0.02, cx + w * 0.45, h * 0.15)
        ctx.line_to(cx + w * 0.15, h)
        ctx.close_path()
        fill_shaded(ctx, wood, (0, 0, w, h), horizontal=True)
        for k in range(3):
            poly(ctx, [(cx + w * 0.4, h * (0.1 + 0.12 * k)), (cx + w * 0.8, h * (0.14 + 0.12 * k)),
                       (cx + w * 0.38, h * (0.18 + 0.12 * k))])
            flat(ctx, (220, 220, 210, 255), BLACKISH, 0.6)


# ---------------------------------------------------------------- creatures
def p_beast_body(ctx, w, h, a):
    col = rgb(a["col"])
    acc = rgb(a["acc"])
    style = a.get("style", "fur")
    if style == "bones":
        rrect(ctx, 0, h * 0.35, w, h * 0.22, h * 0.1)
        fill_shaded(ctx, col, (0, 0, w, h))
        for k in range(6):
            x = w * (0.15 + 0.13 * k)
            ctx.move_to(x, h * 0.4)
            ctx.curve_to(x - w * 0.05, h * 0.9, x + w * 0.06, h * 1.0, x + w * 0.02, h * 0.95)
            source(ctx, edge_of(col))
            ctx.set_line_width(3.2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            source(ctx, col)
            ctx.set_line_width(1.8)
            ctx.stroke()
        return
    if style == "shell":
        ctx.move_to(0, h * 0.7)
        ctx.curve_to(w * 0.05, -h * 0.1, w * 0.95, -h * 0.1, w, h * 0.7)
        ctx.curve_to(w * 0.7, h * 1.0, w * 0.3, h * 1.0, 0, h * 0.7)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h), light=1.6)
        ctx.move_to(w * 0.5, h * 0.05)
        ctx.line_to(w * 0.5, h * 0.9)
        source(ctx, edge_of(col))
        ctx.set_line_width(1.2)
        ctx.stroke()
        for k in range(4):
            ctx.arc(w * (0.25 + 0.17 * k), h * (0.45 + 0.1 * (k % 2)), h * 0.07, 0, 2 * math.pi)
            flat(ctx, acc)
        shine(ctx, w * 0.35, h * 0.25, w * 0.15, h * 0.08, 120)
        return
    if style == "spider":
        ellipse(ctx, w * 0.3, h * 0.5, w * 0.32, h * 0.55)
        fill_shaded(ctx, col, (0, 0, w * 0.6, h))
        ellipse(ctx, w * 0.72, h * 0.5, w * 0.2, h * 0.36)
        fill_shaded(ctx, tint(col, 1.1), (w * 0.5, 0, w * 0.4, h))
        poly(ctx, [(w * 0.3, h * 0.2), (w * 0.38, h * 0.45), (w * 0.3, h * 0.7), (w * 0.22, h * 0.45)])
        flat(ctx, acc, edge_of(acc), 0.8)
        return
    # fur: an oval body with a lighter belly and a mane or stripes
    ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.48)
    fill_shaded(ctx, col, (0, 0, w, h))
    ctx.save()
    ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.48)
    ctx.clip()
    ellipse(ctx, w * 0.55, h * 1.0, w * 0.4, h * 0.3)
    source(ctx, rgb(tint(col, 1.35), 200))
    ctx.fill()
    if style == "mane":
        for k in range(7):
            x = w * (0.6 + 0.05 * k)
            poly(ctx, [(x, -2), (x + w * 0.08, h * 0.55), (x - w * 0.04, h * 0.5)])
            flat(ctx, acc)
    else:
        for k in range(4):
            x = w * (0.2 + 0.17 * k)
            poly(ctx, [(x, 0), (x + w * 0.05, 0), (x + w * 0.02, h * 0.35)])
            flat(ctx, tint(col, 0.7))
    ctx.restore()
    ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.48)
    source(ctx, edge_of(col))
    ctx.set_line_width(LINE)
    ctx.stroke()


def p_beast_head(ctx, w, h, a):
    """A head facing +x: wolf, rat, horse skull, beetle or spider."""
    col = rgb(a["col"])
    style = a.get("style", "wolf")
    eyec = rgb(a.get("eye", (255, 220, 60)))
    if style in ("wolf", "rat"):
        snout = 0.55 if style == "wolf" else 0.7
        # ear
        poly(ctx, [(w * 0.18, h * 0.35), (w * 0.22, -h * 0.25 if style == "wolf" else h * 0.02), (w * 0.42, h * 0.3)])
        fill_shaded(ctx, tint(col, 0.9), (0, 0, w, h))
        if style == "rat":
            ctx.arc(w * 0.25, h * 0.15, h * 0.32, 0, 2 * math.pi)
            fill_shaded(ctx, (230, 160, 170), (0, 0, w, h))
        ctx.move_to(0, h * 0.5)
        ctx.curve_to(0, h * 0.05, w * 0.4, 0, w * 0.5, h * 0.15)
        ctx.line_to(w * (0.45 + snout * 0.9), h * 0.4)
        ctx.curve_to(w * 1.05, h * 0.5, w * 1.0, h * 0.75, w * 0.9, h * 0.8)
        ctx.line_to(w * 0.4, h * 0.95)
        ctx.curve_to(w * 0.1, h * 1.0, 0, h * 0.8, 0, h * 0.5)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        ctx.arc(w * 0.97, h * 0.5, h * 0.1, 0, 2 * math.pi)
        flat(ctx, (30, 24, 30, 255))
        eye(ctx, w * 0.52, h * 0.38, h * 0.12, eyec, glow=a.get("glow", False))
        if style == "rat":
            for k in (-1, 1):
                ctx.move_to(w * 0.9, h * 0.6)
                ctx.line_to(w * 1.15, h * (0.6 + 0.15 * k))
            source(ctx, (40, 30, 30, 255))
            ctx.set_line_width(0.5)
            ctx.stroke()
        return
    if style == "skull":
        ctx.move_to(0, h * 0.4)
        ctx.curve_to(0, 0, w * 0.5, -h * 0.05, w * 0.6, h * 0.2)
        ctx.line_to(w * 1.0, h * 0.45)
        ctx.line_to(w * 0.95, h * 0.8)
        ctx.line_to(w * 0.3, h * 0.9)
        ctx.curve_to(0, h * 0.9, 0, h * 0.7, 0, h * 0.4)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        ellipse(ctx, w * 0.42, h * 0.38, h * 0.16, h * 0.15)
        flat(ctx, (30, 20, 40, 255))
        eye(ctx, w * 0.42, h * 0.38, h * 0.08, eyec, glow=True)
        for k in range(4):
            ctx.rectangle(w * (0.55 + 0.1 * k), h * 0.72, w * 0.03, h * 0.12)
        source(ctx, edge_of(col))
        ctx.fill()
        poly(ctx, [(w * 0.15, h * 0.15), (w * 0.05, -h * 0.35), (w * 0.35, h * 0.1)])
        fill_shaded(ctx, col, (0, 0, w, h))
        return
    if style in ("beetle", "spider"):
        ellipse(ctx, w * 0.45, h * 0.5, w * 0.45, h * 0.45)
        fill_shaded(ctx, col, (0, 0, w, h))
        for k, (ex, ey) in enumerate(((0.6, 0.35), (0.75, 0.45), (0.55, 0.55)) if style == "spider" else ((0.65, 0.4),)):
            eye(ctx, w * ex, h * ey, h * (0.09 if style == "spider" else 0.12), eyec, glow=True)
        if style == "beetle":
            ctx.move_to(w * 0.7, h * 0.2)
            ctx.curve_to(w * 0.9, -h * 0.2, w * 1.1, -h * 0.1, w * 1.1, -h * 0.3)
            source(ctx, edge_of(col))
            ctx.set_line_width(2.2)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            source(ctx, tint(col, 1.3))
            ctx.set_line_width(1.2)
            ctx.stroke()


def p_jaw(ctx, w, h, a):
    col = rgb(a.get("col", (240, 236, 220)))
    style = a.get("style", "teeth")
    if style == "mandible":
        for s in (0, 1):
            y = h * (0.25 + 0.5 * s)
            ctx.move_to(0, y)
            ctx.curve_to(w * 0.5, y - h * 0.4 * (1 - 2 * s), w * 0.9, y, w, y + h * 0.3 * (1 - 2 * s))
            source(ctx, edge_of(col))
            ctx.set_line_width(h * 0.5)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke_preserve()
            source(ctx, col)
            ctx.set_line_width(h * 0.3)
            ctx.stroke()
        return
    rrect(ctx, 0, 0, w, h * 0.7, h * 0.3)
    fill_shaded(ctx, rgb(a.get("gum", (150, 60, 70))), (0, 0, w, h))
    for k in range(5):
        x = w * (0.1 + 0.18 * k)
        poly(ctx, [(x, 0), (x + w * 0.12, 0), (x + w * 0.06, h * 0.9)])
        flat(ctx, col, edge_of(col), 0.5)


def p_tail(ctx, w, h, a):
    """A tail reaching to -x (left) from its root at the right."""
    col = rgb(a["col"])
    style = a.get("style", "fur")
    if style == "snake":
        ctx.move_to(w, 0)
        ctx.curve_to(w * 0.6, h * 0.1, w * 0.3, h * 0.9, 0, h * 0.95)
        ctx.curve_to(w * 0.3, h * 0.6, w * 0.6, h * 0.7, w, h * 0.7)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        return
    if style == "stinger":
        ctx.move_to(w, h * 0.2)
        ctx.curve_to(w * 0.6, h * 0.1, w * 0.3, h * 0.3, 0, h * 0.5)
        ctx.curve_to(w * 0.3, h * 0.7, w * 0.6, h * 0.9, w, h * 0.8)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        for k in range(3):
            rrect(ctx, w * (0.35 + 0.2 * k), h * 0.15, w * 0.07, h * 0.7, 1)
            flat(ctx, (30, 24, 20, 255))
        return
    if style == "bones":
        for k in range(5):
            ellipse(ctx, w * (0.12 + 0.19 * k), h * 0.5, w * 0.08, h * (0.28 + 0.05 * k))
            fill_shaded(ctx, col, (0, 0, w, h), line=1.0)
        return
    ctx.move_to(w, h * 0.1)
    ctx.curve_to(w * 0.6, -h * 0.2, w * 0.2, 0, 0, h * 0.5)
    ctx.curve_to(w * 0.3, h * 1.1, w * 0.7, h * 1.0, w, h * 0.9)
    ctx.close_path()
    fill_shaded(ctx, col, (0, 0, w, h))
    if a.get("tip"):
        ellipse(ctx, w * 0.12, h * 0.5, w * 0.14, h * 0.4)
        flat(ctx, rgb(a["tip"]))


def p_beast_leg(ctx, w, h, a):
    col = rgb(a["col"])
    style = a.get("style", "paw")
    if style == "bone":
        p_bone_limb(ctx, w, h, {"col": col, "leg": False})
        return
    if style == "spider":
        ctx.move_to(w * 0.5, 0)
        ctx.curve_to(w * 2.0, h * 0.2, w * 1.6, h * 0.6, w * 0.6, h)
        source(ctx, edge_of(col))
        ctx.set_line_width(w * 0.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke_preserve()
        source(ctx, col)
        ctx.set_line_width(w * 0.32)
        ctx.stroke()
        return
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w * 0.85, h * 0.85)
    ctx.line_to(w * 0.15, h * 0.85)
    ctx.close_path()
    fill_shaded(ctx, col, (0, 0, w, h), horizontal=True)
    ellipse(ctx, w * 0.65, h * 0.9, w * 0.7, h * 0.1)
    fill_shaded(ctx, tint(col, 0.7) if style != "hoof" else (40, 34, 40), (0, h * 0.8, w, h * 0.2))


def p_wing(ctx, w, h, a):
    """A wing reaching along x from its root (at the centre of the side given by "root")."""
    col = rgb(a["col"])
    style = a.get("style", "feather")
    right = a.get("root", "left") == "left"   # root at x = 0, tip at x = w
    ctx.save()
    if not right:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    if style == "membrane":
        ctx.move_to(0, h * 0.5)
        ctx.line_to(w, 0)
        for k in range(3):
            ctx.curve_to(w * (0.9 - 0.3 * k), h * 0.45, w * (0.8 - 0.3 * k), h * 0.6, w * (0.7 - 0.3 * k), h)
        ctx.close_path()
        fill_shaded(ctx, rgb(col, 235), (0, 0, w, h))
    elif style == "insect":
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.45)
        ctx.set_source(grad(ctx, 0, 0, w, 0, [(0, rgb((230, 240, 255), 200)), (1, rgb((200, 220, 255), 120))]))
        ctx.fill_preserve()
        source(ctx, (60, 70, 90, 220))
        ctx.set_line_width(0.8)
        ctx.stroke()
    elif style == "bone":
        for k in range(3):
            ctx.move_to(0, h * 0.5)
            ctx.line_to(w * (1.0 - 0.15 * k), h * (0.1 + 0.35 * k))
        source(ctx, edge_of(col))
        ctx.set_line_width(3.0)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke_preserve()
        source(ctx, col)
        ctx.set_line_width(1.6)
        ctx.stroke()
        ctx.move_to(0, h * 0.5)
        ctx.line_to(w, h * 0.1)
        ctx.line_to(w * 0.85, h * 0.45)
        ctx.line_to(w * 0.7, h * 0.8)
        ctx.close_path()
        source(ctx, (120, 110, 140, 110))
        ctx.fill()
    else:
        ctx.move_to(0, h * 0.3)
        ctx.curve_to(w * 0.4, -h * 0.1, w * 0.8, 0, w, h * 0.1)
        for k in range(4):
            x1 = w * (1.0 - 0.2 * k)
            ctx.curve_to(x1 - w * 0.02, h * 0.6, x1 - w * 0.12, h * 0.8, x1 - w * 0.18, h * (0.55 + 0.1 * k))
        ctx.curve_to(w * 0.2, h * 1.0, 0, h * 0.9, 0, h * 0.3)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h))
        ctx.move_to(w * 0.1, h * 0.45)
        ctx.curve_to(w * 0.4, h * 0.3, w * 0.7, h * 0.3, w * 0.95, h * 0.2)
        source(ctx, rgb(tint(col, 1.4), 200))
        ctx.set_line_width(1.0)
        ctx.stroke()
    ctx.restore()


def p_blob(ctx, w, h, a):
    """An oval body part with shading (flier bodies, worm segments, bird heads)."""
    col = rgb(a["col"])
    style = a.get("style", "plain")
    ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.5)
    fill_shaded(ctx, col, (0, 0, w, h))
    if style == "segment":
        for k in (0.3, 0.7):
            ctx.move_to(w * 0.05, h * k)
            ctx.curve_to(w * 0.3, h * (k + 0.08), w * 0.7, h * (k + 0.08), w * 0.95, h * k)
        source(ctx, edge_of(col))
        ctx.set_line_width(0.9)
        ctx.stroke()
    elif style == "stripes":
        ctx.save()
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.5)
        ctx.clip()
        for k in range(3):
            ctx.rectangle(0, h * (0.15 + 0.28 * k), w, h * 0.12)
        source(ctx, (30, 24, 20, 255))
        ctx.fill()
        ctx.restore()
    elif style == "ribs":
        for k in range(3):
            ctx.move_to(w * 0.2, h * (0.3 + 0.2 * k))
            ctx.line_to(w * 0.8, h * (0.3 + 0.2 * k))
        source(ctx, edge_of(col))
        ctx.set_line_width(1.0)
        ctx.stroke()
    elif style == "belly":
        ellipse(ctx, w * 0.6, h * 0.6, w * 0.3, h * 0.32)
        source(ctx, rgb(tint(col, 1.4), 220))
        ctx.fill()
    if a.get("face"):
        eye(ctx, w * 0.68, h * 0.42, min(w, h) * 0.12, rgb(a.get("eye", (250, 220, 60))), glow=a.get("glow", False))
        if a.get("beak"):
            poly(ctx, [(w * 0.85, h * 0.45), (w * 1.25, h * 0.6), (w * 0.85, h * 0.72)])
            flat(ctx, (240, 180, 60, 255), BLACKISH, 0.8)
    shine(ctx, w * 0.38, h * 0.28, w * 0.16, h * 0.1, 90)


def p_mound(ctx, w, h, a):
    col = rgb(a.get("col", (150, 120, 80)))
    ctx.move_to(0, h)
    ctx.curve_to(w * 0.1, h * 0.2, w * 0.35, 0, w * 0.5, 0)
    ctx.curve_to(w * 0.65, 0, w * 0.9, h * 0.2, w, h)
    ctx.close_path()
    fill_shaded(ctx, col, (0, 0, w, h))
    for k in range(5):
        ctx.arc(w * (0.15 + 0.17 * k), h * (0.6 + 0.1 * (k % 2)), h * 0.1, 0, 2 * math.pi)
        flat(ctx, tint(col, 0.7))


# ---------------------------------------------------------------- props and effects
def p_prop(ctx, w, h, a):
    kind = a["kind"]
    col = rgb(a.get("col", (200, 200, 200)))
    if kind == "tower_base":
        rrect(ctx, 0, h * 0.1, w, h * 0.9, 3)
        fill_shaded(ctx, col, (0, 0, w, h))
        for k in range(5):
            ctx.rectangle(w * 0.2 * k, h * 0.1, 0.6, h * 0.9)
        source(ctx, edge_of(col))
        ctx.fill()
    elif kind == "tower_wall":
        rrect(ctx, 0, 0, w, h, 2)
        fill_shaded(ctx, col, (0, 0, w, h), horizontal=True)
        for r in range(int(h / 12)):
            y = r * 12.0
            ctx.move_to(0, y)
            ctx.line_to(w, y)
            off = 0 if r % 2 else 9
            for k in range(int(w / 18) + 1):
                ctx.move_to(off + k * 18, y)
                ctx.line_to(off + k * 18, y + 12)
        source(ctx, rgb(edge_of(col), 140))
        ctx.set_line_width(0.8)
        ctx.stroke()
        ctx.move_to(w * 0.4, h * 0.45)
        ctx.line_to(w * 0.4, h * 0.25)
        ctx.arc(w * 0.5, h * 0.25, w * 0.1, math.pi, 0)
        ctx.line_to(w * 0.6, h * 0.45)
        ctx.close_path()
        flat(ctx, (40, 30, 30, 255))
        ctx.arc(w * 0.5, h * 0.3, w * 0.06, 0, 2 * math.pi)
        flat(ctx, (255, 210, 90, 220))
        for k in range(5):
            ctx.rectangle(w * (0.2 * k), -2, w * 0.12, 6)
        flat(ctx, tint(col, 1.1), edge_of(col), 0.8)
    elif kind == "tower_roof":
        poly(ctx, [(0, h), (w * 0.5, 0), (w, h)])
        fill_shaded(ctx, col, (0, 0, w, h))
    elif kind == "flag":
        ctx.move_to(0, 0)
        ctx.curve_to(w * 0.4, h * 0.2, w * 0.6, -h * 0.1, w, h * 0.2)
        ctx.line_to(w * 0.8, h * 0.5)
        ctx.line_to(w, h * 0.8)
        ctx.curve_to(w * 0.6, h * 0.6, w * 0.4, h * 0.9, 0, h * 0.7)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h), line=1.0)
    elif kind == "portal_ring":
        # a swirling gate seen edge-on: an upright glowing oval
        for k in range(3):
            ellipse(ctx, w * 0.5, h * 0.5, w * (0.5 - 0.08 * k), h * (0.5 - 0.03 * k))
            source(ctx, rgb(tint(col, 0.6 + 0.3 * k), 120 + 50 * k))
            ctx.set_line_width(4.0 - k)
            ctx.stroke()
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.38, h * 0.46)
        ctx.set_source(radial(ctx, w * 0.5, h * 0.5, h * 0.46, [(0, rgb((255, 255, 255), 230)),
                                                                 (0.35, rgb(tint(col, 1.3), 200)),
                                                                 (1, rgb(col, 60))]))
        ctx.fill()
        for k in range(6):
            ang = k * math.pi / 3
            ctx.move_to(w * 0.5, h * 0.5)
            ctx.curve_to(w * (0.5 + 0.3 * math.cos(ang)), h * (0.5 + 0.2 * math.sin(ang)),
                         w * (0.5 + 0.35 * math.cos(ang + 1)), h * (0.5 + 0.35 * math.sin(ang + 1)),
                         w * (0.5 + 0.3 * math.cos(ang + 2)), h * (0.5 + 0.42 * math.sin(ang + 2)))
        source(ctx, (255, 255, 255, 140))
        ctx.set_line_width(1.4)
        ctx.stroke()
    elif kind == "portal_core":
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.5)
        ctx.set_source(radial(ctx, w * 0.5, h * 0.5, h * 0.5, [(0, rgb((255, 255, 255), 200)), (1, rgb(col, 0))]))
        ctx.fill()
        for k in range(8):
            ctx.arc(w * (0.3 + 0.4 * ((k * 37) % 10) / 10.0), h * (0.1 + 0.8 * ((k * 53) % 10) / 10.0), 1.2, 0, 2 * math.pi)
            source(ctx, (255, 255, 255, 230))
            ctx.fill()
    elif kind == "coin":
        r = min(w, h) * 0.5
        ctx.arc(w * 0.5, h * 0.5, r * 0.95, 0, 2 * math.pi)
        ctx.set_source(radial(ctx, w * 0.5, h * 0.5, r, [(0, (255, 240, 150)), (0.7, col), (1, tint(col, 0.7))],
                              w * 0.35, h * 0.35))
        ctx.fill_preserve()
        source(ctx, (120, 80, 10, 255))
        ctx.set_line_width(1.2)
        ctx.stroke()
        ctx.arc(w * 0.5, h * 0.5, r * 0.62, 0, 2 * math.pi)
        source(ctx, (170, 120, 20, 200))
        ctx.set_line_width(1.0)
        ctx.stroke()
        star(ctx, w * 0.5, h * 0.5, r * 0.4, (255, 230, 120))
    elif kind == "sparkle":
        star(ctx, w * 0.5, h * 0.5, min(w, h) * 0.5, (255, 255, 230))
    elif kind == "medal_star":
        # a five-pointed star in the layer's colour: lit from the upper left, a dark rim
        r = min(w, h) * 0.5
        pts = []
        for k in range(10):
            ang = -math.pi / 2 + k * math.pi / 5
            rr = r * (0.96 if k % 2 == 0 else 0.44)
            pts.append((w * 0.5 + math.cos(ang) * rr, h * 0.53 + math.sin(ang) * rr))
        poly(ctx, pts)
        ctx.set_source(radial(ctx, w * 0.5, h * 0.53, r, [(0, rgb(tint(col, 1.25))), (0.55, rgb(col)),
                                                          (1, rgb(tint(col, 0.7)))], w * 0.4, h * 0.38))
        ctx.fill_preserve()
        source(ctx, rgb(tint(col, 0.4)))
        ctx.set_line_width(max(1.2, r * 0.09))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    elif kind in ("food-item01", "food-item02", "food-item03"):
        r = min(w, h) * 0.5
        if kind == "food-item01":   # a red apple
            ctx.arc(w * 0.38, h * 0.55, r * 0.6, 0, 2 * math.pi)
            ctx.arc(w * 0.62, h * 0.55, r * 0.6, 0, 2 * math.pi)
            ctx.set_source(radial(ctx, w * 0.5, h * 0.55, r, [(0, (255, 120, 110)), (0.7, col), (1, tint(col, 0.6))],
                                  w * 0.35, h * 0.4))
            ctx.fill()
            ctx.arc(w * 0.38, h * 0.55, r * 0.6, 0, 2 * math.pi)
            ctx.arc(w * 0.62, h * 0.55, r * 0.6, 0, 2 * math.pi)
            source(ctx, edge_of(col))
            ctx.set_line_width(1.2)
            ctx.stroke()
            shine(ctx, w * 0.35, h * 0.42, r * 0.15, r * 0.2, 170)
        elif kind == "food-item02":  # a golden loaf
            rrect(ctx, 0, h * 0.25, w, h * 0.6, h * 0.3)
            fill_shaded(ctx, col, (0, 0, w, h))
            for k in range(3):
                ctx.move_to(w * (0.25 + 0.22 * k), h * 0.32)
                ctx.line_to(w * (0.35 + 0.22 * k), h * 0.5)
            source(ctx, edge_of(col))
            ctx.set_line_width(1.2)
            ctx.stroke()
        else:                        # a green potion
            ctx.move_to(w * 0.4, 0)
            ctx.line_to(w * 0.6, 0)
            ctx.line_to(w * 0.6, h * 0.3)
            ctx.arc(w * 0.5, h * 0.62, r * 0.7, -math.pi * 0.35, math.pi * 1.35)
            ctx.close_path()
            ctx.set_source(grad(ctx, 0, 0, 0, h, [(0, (230, 255, 230)), (0.45, col), (1, tint(col, 0.6))]))
            ctx.fill_preserve()
            source(ctx, edge_of(col))
            ctx.set_line_width(1.2)
            ctx.stroke()
            rrect(ctx, w * 0.36, -h * 0.05, w * 0.28, h * 0.14, 1)
            flat(ctx, (150, 100, 60, 255), BLACKISH, 0.8)
            shine(ctx, w * 0.38, h * 0.6, r * 0.12, r * 0.25, 170)
    elif kind == "leaf":
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.4)
        fill_shaded(ctx, col, (0, 0, w, h), line=0.8)
    elif kind == "bolt":
        pts = [(w * 0.6, 0), (w * 0.1, h * 0.45), (w * 0.5, h * 0.45), (w * 0.25, h), (w * 0.95, h * 0.38),
               (w * 0.55, h * 0.38), (w * 0.9, 0)]
        ctx.set_source(radial(ctx, w * 0.5, h * 0.5, h * 0.6, [(0, rgb(col, 120)), (1, rgb(col, 0))]))
        ctx.rectangle(-PAD, -PAD, w + 2 * PAD, h + 2 * PAD)
        ctx.fill()
        poly(ctx, pts)
        flat(ctx, (255, 255, 240, 255), rgb(col), 1.6)
    elif kind == "blade":
        ctx.set_source(radial(ctx, w * 0.5, h * 0.4, h * 0.6, [(0, rgb(col, 150)), (1, rgb(col, 0))]))
        ctx.rectangle(-PAD, -PAD, w + 2 * PAD, h + 2 * PAD)
        ctx.fill()
        poly(ctx, [(w * 0.5, h), (0, h * 0.1), (w * 0.5, 0), (w, h * 0.1)])
        fill_shaded(ctx, (230, 240, 255), (0, 0, w, h), horizontal=True, light=1.6)
    elif kind == "glow":
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.5, h * 0.5)
        ctx.set_source(radial(ctx, w * 0.5, h * 0.5, max(w, h) * 0.5, [(0, rgb((255, 255, 255), 220)),
                                                                        (0.4, rgb(col, 170)), (1, rgb(col, 0))]))
        ctx.fill()
    elif kind in ("halo", "frame_halo"):
        # a soft rim of light around a button: wide faint strokes under a thin bright one
        def outline(inset):
            if kind == "halo":
                ellipse(ctx, w * 0.5, h * 0.5, w * 0.5 - inset, h * 0.5 - inset)
            else:
                rrect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, h * 0.3)
        for width, alpha in ((14, 40), (9, 70), (5, 120)):
            outline(7)
            source(ctx, rgb(col, alpha))
            ctx.set_line_width(width)
            ctx.stroke()
        outline(7)
        source(ctx, rgb(tint(col, 1.5), 235))
        ctx.set_line_width(2.2)
        ctx.stroke()
    elif kind == "ring":
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.48, h * 0.4)
        source(ctx, rgb(col, 230))
        ctx.set_line_width(h * 0.3)
        ctx.stroke()
        ellipse(ctx, w * 0.5, h * 0.5, w * 0.48, h * 0.4)
        source(ctx, (255, 255, 255, 200))
        ctx.set_line_width(h * 0.1)
        ctx.stroke()
    elif kind == "spike":
        poly(ctx, [(w * 0.5, 0), (w, h), (0, h)])
        fill_shaded(ctx, col, (0, 0, w, h), horizontal=True, light=1.7)
        poly(ctx, [(w * 0.5, h * 0.05), (w * 0.6, h), (w * 0.5, h)])
        source(ctx, (255, 255, 255, 120))
        ctx.fill()
    elif kind == "web":
        for k in range(6):
            ang = k * math.pi / 3
            ctx.move_to(w * 0.5, h * 0.5)
            ctx.line_to(w * (0.5 + 0.5 * math.cos(ang)), h * (0.5 + 0.5 * math.sin(ang)))
        for r in (0.15, 0.3, 0.45):
            for k in range(7):
                ang = k * math.pi / 3
                p = (w * (0.5 + r * math.cos(ang)), h * (0.5 + r * math.sin(ang)))
                (ctx.move_to if k == 0 else ctx.line_to)(*p)
        source(ctx, (245, 245, 250, 230))
        ctx.set_line_width(1.0)
        ctx.stroke()
    elif kind == "hand":
        _ghost_hand(ctx, w, h, col)
    elif kind == "drop":
        ctx.move_to(w * 0.5, 0)
        ctx.curve_to(w * 0.9, h * 0.5, w, h * 0.7, w * 0.5, h)
        ctx.curve_to(0, h * 0.7, w * 0.1, h * 0.5, w * 0.5, 0)
        ctx.close_path()
        flat(ctx, col, edge_of(col), 0.8)
    elif kind == "scenery":
        rrect(ctx, 0, 0, w, h, 0)
        fill_shaded(ctx, col, (0, 0, w, h), outline=False)
    else:
        rrect(ctx, 0, 0, w, h, min(w, h) * 0.25)
        fill_shaded(ctx, col, (0, 0, w, h))


def _ghost_hand(ctx, w, h, col):
    """A spectral hand reaching up out of the ground: a wisp of a forearm
    that fades away below, a palm, four long hooked fingers with glowing
    claws and a thumb, all rimmed with ghost-light."""
    rim = (170, 255, 190, 255)
    # the forearm: wide at the wrist, thinning to a fading wisp
    ctx.move_to(w * 0.3, h * 0.5)
    ctx.curve_to(w * 0.26, h * 0.7, w * 0.36, h * 0.85, w * 0.44, h)
    ctx.line_to(w * 0.6, h)
    ctx.curve_to(w * 0.64, h * 0.85, w * 0.74, h * 0.7, w * 0.7, h * 0.5)
    ctx.close_path()
    ctx.set_source(grad(ctx, 0, h * 0.5, 0, h, [(0, rgb(col, 235)), (1, rgb(col, 0))]))
    ctx.fill()
    fingers = [(0.2, 0.1, -0.06), (0.38, 0.0, -0.02), (0.56, 0.02, 0.03), (0.74, 0.12, 0.08)]
    shapes = []
    for x, top, hook in fingers:
        bx, by = w * x, h * 0.36
        tx, ty = w * (x + hook), h * top
        shapes.append(((bx - w * 0.07, by), (bx - w * 0.06 + (tx - bx) * 0.5, (by + ty) / 2), (tx, ty),
                       (bx + w * 0.06 + (tx - bx) * 0.5, (by + ty) / 2), (bx + w * 0.07, by)))
    for pass_ in (0, 1):
        for a, b, t, c, d in shapes:
            ctx.move_to(*a)
            ctx.curve_to(a[0], b[1], b[0], t[1] + h * 0.05, t[0], t[1])
            ctx.curve_to(c[0], t[1] + h * 0.05, d[0], c[1], d[0], d[1])
            ctx.close_path()
        # the thumb, reaching out to the side
        ctx.move_to(w * 0.24, h * 0.46)
        ctx.curve_to(w * 0.08, h * 0.42, w * 0.02, h * 0.34, w * 0.0, h * 0.26)
        ctx.curve_to(w * 0.1, h * 0.3, w * 0.2, h * 0.36, w * 0.3, h * 0.38)
        ctx.close_path()
        ellipse(ctx, w * 0.48, h * 0.44, w * 0.3, h * 0.11)
        if pass_ == 0:
            source(ctx, rgb(rim, 150))
            ctx.set_line_width(max(2.0, w * 0.09))
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
        else:
            fill_shaded(ctx, rgb(col, 235), (0, 0, w, h * 0.55), line=0.8, edge=rgb(rim))
    for x, top, hook in fingers:
        ctx.arc(w * (x + hook), h * top + 1.0, max(1.2, w * 0.035), 0, 2 * math.pi)
        source(ctx, (235, 255, 240, 255))
        ctx.fill()


def p_word(ctx, w, h, a):
    """A banner word in DejaVu Sans Bold with an outline, filling the part."""
    text = a["text"]
    col = rgb(a["col"])
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    size = h * 0.95
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    if ext.x_advance > w:
        size *= w / ext.x_advance
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
    if a.get("plate"):
        rrect(ctx, -PAD * 0.6, -PAD * 0.2, w + PAD * 1.2, h + PAD * 0.4, h * 0.3)
        source(ctx, (16, 12, 24, 170))
        ctx.fill()
    align = a.get("align", 0.5)
    x = (w - ext.x_advance) * align - ext.x_bearing * 0
    y = h * 0.5 + size * 0.36
    ctx.move_to(x + 1.2, y + 1.6)
    ctx.text_path(text)
    source(ctx, (0, 0, 0, 130))
    ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    source(ctx, (20, 12, 16, 255))
    ctx.set_line_width(size * 0.16)
    ctx.stroke_preserve()
    ctx.set_source(grad(ctx, 0, y - size * 0.75, 0, y, [(0, tint(col, 1.5)), (0.5, col), (1, tint(col, 0.7))]))
    ctx.fill()


def p_plate(ctx, w, h, a):
    """A wordless banner plate: the battle writes the banner's word over it in
    the player's language. Styles: "ribbon" (a band with folded tails),
    "slash" (a skewed fiery blade of a plate), "tag" (a small dark pill with a
    rim), "sign" (a signpost pointing right) and "hazard" (a dark plate with
    warning stripes at its ends)."""
    style = a.get("style", "tag")
    col = rgb(a["col"])
    edge = edge_of(col)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if style == "ribbon":
        top, bottom = h * 0.16, h * 0.84
        tail = w * 0.13
        # the tails behind the band, lower, with a notch at their ends
        for side in (-1, 1):
            x0 = 0 if side < 0 else w
            x1 = tail * 1.55 if side < 0 else w - tail * 1.55
            ctx.move_to(x0, h * 0.34)
            ctx.line_to(x1, h * 0.34)
            ctx.line_to(x1, h)
            ctx.line_to(x0, h)
            ctx.line_to(x0 - side * tail * 0.45, h * 0.67)
            ctx.close_path()
            fill_shaded(ctx, tint(col, 0.62), (0, h * 0.34, w, h * 0.66), line=LINE * 1.6, edge=edge)
            # the fold where the tail goes behind the band
            fx = tail * 1.55 if side < 0 else w - tail * 1.55
            fe = fx - side * tail * 0.55
            ctx.move_to(fx, bottom)
            ctx.line_to(fe, bottom)
            ctx.line_to(fx, h)
            ctx.close_path()
            source(ctx, tint(col, 0.38))
            ctx.fill()
        rrect(ctx, tail, top, w - 2 * tail, bottom - top, h * 0.08)
        ctx.set_source(grad(ctx, 0, top, 0, bottom, [(0, tint(col, 1.45)), (0.42, col), (1, tint(col, 0.6))]))
        ctx.fill_preserve()
        source(ctx, edge)
        ctx.set_line_width(LINE * 2.0)
        ctx.stroke()
        # a bright seam along the band's top and a dark one along its foot
        for y, c, lw in ((top + h * 0.07, tint(col, 1.7), LINE * 1.2), (bottom - h * 0.07, tint(col, 0.45), LINE)):
            ctx.move_to(tail + h * 0.1, y)
            ctx.line_to(w - tail - h * 0.1, y)
            source(ctx, rgb(c, 200))
            ctx.set_line_width(lw)
            ctx.stroke()
        if a.get("stars"):
            for k, (fx, r) in enumerate(((0.5, 0.13), (0.36, 0.085), (0.64, 0.085))):
                star(ctx, w * fx, h * (0.1 if k == 0 else 0.13), h * r, (255, 230, 110, 255))
        if a.get("cracks"):
            ctx.move_to(w * 0.72, top)
            for fx, fy in ((0.7, 0.3), (0.74, 0.42), (0.71, 0.55)):
                ctx.line_to(w * fx, h * fy)
            ctx.move_to(w * 0.3, bottom)
            for fx, fy in ((0.32, 0.72), (0.29, 0.62)):
                ctx.line_to(w * fx, h * fy)
            source(ctx, rgb(edge, 200))
            ctx.set_line_width(LINE)
            ctx.stroke()
    elif style == "slash":
        skew = h * 0.45
        poly(ctx, [(skew, 0), (w, 0), (w - skew, h), (0, h)])
        ctx.set_source(grad(ctx, 0, 0, w, 0, [(0, rgb(tint(col, 0.7), 40)), (0.18, tint(col, 0.85)), (0.6, col),
                                               (1, tint(col, 1.35))]))
        ctx.fill_preserve()
        source(ctx, rgb(edge, 230))
        ctx.set_line_width(LINE * 1.6)
        ctx.stroke()
        poly(ctx, [(skew * 0.9, h * 0.1), (w - h * 0.05, h * 0.1), (w - h * 0.12, h * 0.26), (skew * 0.62, h * 0.26)])
        source(ctx, (255, 255, 255, 90))
        ctx.fill()
        for k, fy in enumerate((0.3, 0.55, 0.78)):
            x0 = -w * 0.02 - k * w * 0.03
            ctx.move_to(x0, h * fy)
            ctx.line_to(x0 + w * (0.16 - 0.03 * k), h * fy)
            source(ctx, (255, 240, 200, 170))
            ctx.set_line_width(LINE * 1.3)
            ctx.stroke()
    elif style == "sign":
        point = h * 0.42
        body = w - point
        r = h * 0.2
        ctx.new_sub_path()
        ctx.arc(r, r, r, math.pi, 3 * math.pi / 2)
        ctx.line_to(body, 0)
        ctx.line_to(w, h / 2)
        ctx.line_to(body, h)
        ctx.arc(r, h - r, r, math.pi / 2, math.pi)
        ctx.close_path()
        fill_shaded(ctx, col, (0, 0, w, h), line=LINE * 2.0)
        rrect(ctx, h * 0.1, h * 0.1, body - h * 0.05, h * 0.22, h * 0.11)
        source(ctx, (255, 255, 255, 80))
        ctx.fill()
    elif style == "hazard":
        rrect(ctx, 0, 0, w, h, h * 0.16)
        ctx.set_source(grad(ctx, 0, 0, 0, h, [(0, (70, 16, 20, 235)), (0.5, (34, 8, 12, 235)), (1, (20, 6, 8, 235))]))
        ctx.fill_preserve()
        source(ctx, col)
        ctx.set_line_width(LINE * 1.6)
        ctx.stroke()
        band = w * 0.085
        for x0 in (h * 0.12, w - h * 0.12 - band):
            ctx.save()
            ctx.rectangle(x0, h * 0.14, band, h * 0.72)
            ctx.clip()
            source(ctx, (250, 200, 40, 255))
            ctx.paint()
            step = h * 0.24
            k = -4
            while k * step < band + h:
                xs = x0 + k * step
                poly(ctx, [(xs, h), (xs + step * 0.5, h), (xs + step * 0.5 + h, 0), (xs + h, 0)])
                source(ctx, (24, 18, 16, 255))
                ctx.fill()
                k += 1
            ctx.restore()
            ctx.rectangle(x0, h * 0.14, band, h * 0.72)
            source(ctx, (24, 18, 16, 255))
            ctx.set_line_width(LINE)
            ctx.stroke()
    else:  # tag
        fill = rgb(a.get("fill", (84, 52, 150)))
        rrect(ctx, 0, 0, w, h, h * 0.5)
        ctx.set_source(grad(ctx, 0, 0, 0, h, [(0, rgb(tint(fill, 1.2), 235)), (1, rgb(tint(fill, 0.55), 235))]))
        ctx.fill_preserve()
        source(ctx, col)
        ctx.set_line_width(LINE * 1.4)
        ctx.stroke()
        rrect(ctx, h * 0.22, h * 0.12, w - h * 0.44, h * 0.2, h * 0.1)
        source(ctx, (255, 255, 255, 40))
        ctx.fill()


PAINTERS = {
    "plate": p_plate,
    "limb": p_limb, "bone_limb": p_bone_limb, "torso": p_torso, "belt": p_belt, "head": p_head, "gear": p_gear,
    "weapon": p_weapon, "beast_body": p_beast_body, "beast_head": p_beast_head, "jaw": p_jaw, "tail": p_tail,
    "beast_leg": p_beast_leg, "wing": p_wing, "blob": p_blob, "mound": p_mound, "prop": p_prop, "word": p_word,
    "aura": p_aura,
}


def pad_of(art):
    return art.get("pad", PAD)


def paint(art, painters=PAINTERS):
    """The Canvas of one part (see the module's notes); painters: the painter
    of each name (a caller that bakes parts of other kinds adds theirs)."""
    w, h = art["w"], art["h"]
    pad = pad_of(art)
    res = art.get("res", SCALE)   # a wide backdrop layer is drawn coarser and stretched by its region
    c = Canvas(math.ceil((w + 2 * pad) * res), math.ceil((h + 2 * pad) * res))
    ctx = c.ctx
    ctx.scale(res, res)
    ctx.translate(pad, pad)
    painters[art["painter"]](ctx, w, h, art)
    return c


def key(art):
    """A stable text naming a part's look (equal looks share one atlas region)."""
    return repr(sorted((k, tuple(v) if isinstance(v, list) else v) for k, v in art.items()))
