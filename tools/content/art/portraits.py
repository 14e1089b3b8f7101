"""Portraits and figure cards drawn from the characters themselves: a
skeleton's setup pose, dressed in one of its skins, rendered with the same
part pictures the battle shows (tools/content/art/figures.py), so a hero's
avatar, select card and costume tile are that hero in that costume."""
import math

import cairo

from . import figures
from .canvas import Canvas, source


def _bone_worlds(skel):
    """World matrices (skeleton space, y up) of the setup pose, by bone name."""
    worlds = {}
    for b in skel.bones:
        m = cairo.Matrix()
        m.translate(b["x"], b["y"])
        m.rotate(math.radians(b["rotation"]))
        m.scale(b["scaleX"], b["scaleY"])
        parent = b["parent"]
        worlds[b["name"]] = m.multiply(worlds[parent]) if parent else m
    return worlds


def _attachment(skel, skin, slot, name):
    for s in (skin, "default"):
        found = skel.skins.get(s, {}).get(slot, {}).get(name)
        if found is not None:
            return found
    return None


def pose_parts(skel, skin, slots=None):
    """[(matrix, region attachment)] of the setup pose, in draw order."""
    worlds = _bone_worlds(skel)
    out = []
    for s in skel.slots:
        if slots is not None and s["name"] not in slots:
            continue
        name = s["attachment"]
        if not name:
            continue
        a = _attachment(skel, skin, s["name"], name)
        if a is None or a.get("type") != "region" or a.get("color", (255, 255, 255, 255))[3] == 0:
            continue
        out.append((worlds[s["bone"]], a))
    return out


def bounds(parts):
    xs, ys = [], []
    for m, a in parts:
        w, h = a["width"], a["height"]
        if a.get("art"):
            pad = figures.pad_of(a["art"]) * 0.5
            w, h = w + pad, h + pad
        for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
            r = math.radians(a.get("rotation", 0))
            px = a.get("x", 0) + cx * math.cos(r) - cy * math.sin(r)
            py = a.get("y", 0) + cx * math.sin(r) + cy * math.cos(r)
            x, y = m.transform_point(px, py)
            xs.append(x)
            ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)


def draw_pose(canvas, parts, box, cache=None):
    """Draws parts so that the skeleton-space rectangle box (x0, y0, x1, y1)
    fills the canvas, centred, keeping proportions."""
    x0, y0, x1, y1 = box
    ctx = canvas.ctx
    scale = min(canvas.w / (x1 - x0), canvas.h / (y1 - y0))
    cache = {} if cache is None else cache
    for m, a in parts:
        art = a.get("art")
        ctx.save()
        ctx.translate(canvas.w / 2.0 - (x0 + x1) / 2.0 * scale, canvas.h / 2.0 + (y0 + y1) / 2.0 * scale)
        ctx.scale(scale, -scale)
        ctx.transform(m)
        ctx.translate(a.get("x", 0), a.get("y", 0))
        ctx.rotate(math.radians(a.get("rotation", 0)))
        ctx.scale(1, -1)
        if art:
            key = figures.key(art)
            if key not in cache:
                cache[key] = figures.paint(art)
            pic = cache[key]
            pad = figures.pad_of(art)
            w, h = art["w"] + 2 * pad, art["h"] + 2 * pad
            ctx.translate(-w / 2.0, -h / 2.0)
            ctx.scale(w / pic.w, h / pic.h)
            ctx.set_source_surface(pic.surface, 0, 0)
            ctx.paint_with_alpha(a.get("color", (255, 255, 255, 255))[3] / 255.0)
        else:
            w, h = a["width"], a["height"]
            ctx.rectangle(-w / 2.0, -h / 2.0, w, h)
            source(ctx, tuple(a.get("color", (255, 255, 255, 255))))
            ctx.fill()
        ctx.restore()


def card(w, h, skel, skin, colour, bust=False, backdrop=True):
    """A character card: a rounded, lit backdrop in colour and the figure on it
    (head and shoulders when bust)."""
    c = Canvas(w, h)
    ctx = c.ctx
    col = colour
    if backdrop:
        r = min(w, h) * 0.14
        figures.rrect(ctx, 1, 1, w - 2, h - 2, r)
        ctx.set_source(figures.radial(ctx, w * 0.5, h * 0.4, max(w, h) * 0.75,
                                      [(0, figures.tint(col, 1.45)), (0.55, col), (1, figures.tint(col, 0.45))]))
        ctx.fill_preserve()
        source(ctx, figures.edge_of(col))
        ctx.set_line_width(max(2.0, min(w, h) * 0.035))
        ctx.stroke()
    parts = pose_parts(skel, skin)
    x0, y0, x1, y1 = bounds(parts)
    if bust:
        # head and shoulders: the top 45 % of the figure, a little wider than the head
        top = y1
        height = (y1 - y0) * 0.5
        mid = (x0 + x1) / 2.0
        half = max(height * (w / float(h)) / 2.0, (x1 - x0) * 0.3)
        box = (mid - half, top - height, mid + half, top + height * 0.02)
    else:
        mx, my = (x1 - x0) * 0.08, (y1 - y0) * 0.06
        box = (x0 - mx, y0 - my, x1 + mx, y1 + my)
    ctx.save()
    if backdrop:
        figures.rrect(ctx, 1, 1, w - 2, h - 2, min(w, h) * 0.14)
        ctx.clip()
    # a soft shadow under the figure
    draw_pose(c, parts, box)
    ctx.restore()
    return c


_RIGS = {}


def rig_of(name):
    """The dressed rig of a hero, ally or enemy, as the battle's skeleton is built."""
    if name not in _RIGS:
        from skeletons import catalog, rigs
        if name in catalog.HERO_LOOK:
            base, accent, weapon, height = catalog.HERO_LOOK[name]
            _RIGS[name] = rigs.humanoid(name, height, base, accent, catalog.SKINS3, weapon)
        elif name in catalog.ALLY_LOOK:
            base, accent, weapon, height = catalog.ALLY_LOOK[name]
            _RIGS[name] = rigs.humanoid(name, height, base, accent, ["skin_1"], weapon)
        else:
            kind, height, base, accent, weapon = catalog.ENEMY_LOOK[name]
            _RIGS[name] = catalog.make_rig(name, kind, height, base, accent, catalog.SKINS3, weapon)
    return _RIGS[name]


def figure_card(w, h, name, skin_index=0, colour=(60, 90, 140), bust=False):
    rig = rig_of(name)
    skins = [s for s in rig.skel.skins if s != "default"] or ["default"]
    skin = skins[min(skin_index, len(skins) - 1)]
    return card(w, h, rig.skel, skin, colour, bust=bust)
