"""Programmer art for the interface: one picture per registry entry (name,
size, label, colour), its look chosen from the kind of element its name says
it is (button, bar, frame, icon, avatar, backdrop, spinner frame...)."""
import math

import cairo

from . import maps
from .canvas import Canvas, luminance, mix, rgba, shade

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
INK = (12, 18, 24, 255)
CLEAR = (0, 0, 0, 0)


def text_colours(base):
    """Readable label colour and outline over a fill of colour base."""
    return (WHITE, INK) if luminance(base) < 170 else (INK, (255, 255, 255, 255))


def button(w, h, col, label, pressed=False, radius=None):
    """A raised button: a dark outline, a lit face with a gloss on its upper
    part, a darker lip along its foot (gone when pressed: the face sits lower)."""
    c = Canvas(w, h)
    r = radius if radius is not None else max(4, min(w, h) // 4)
    c.round_rect(0, 0, w, h, r, shade(col, 0.4))
    b = max(2, min(w, h) // 16)
    lip = 0 if pressed else max(2, h // 14)
    # the lip: the button's side seen below its face
    c.round_rect(b, b, w - 2 * b, h - 2 * b, r - b, shade(col, 0.62))
    # The face is lit gently: a white title stands on it, over the gloss too
    # (lit much whiter, the face would read too close to white behind a title).
    top, bottom = (shade(col, 1.1), shade(col, 0.85)) if not pressed else (shade(col, 0.92), shade(col, 1.08))
    c.vgradient(b, b + (b if pressed else 0), w - 2 * b, h - 2 * b - lip - (b if pressed else 0), top, bottom, r - b)
    if not pressed:
        c.round_rect(b * 2, b * 2, w - 4 * b, max(2, (h - 4 * b) // 3), max(1, r - 2 * b), shade(col, 1.25)[:3] + (90,))
    if label:
        fg, ol = text_colours(col)
        dy = b if pressed else -lip // 2
        c.label(label, fg, ol, box=(0, dy, w, h))
    return c


def panel(w, h, col, radius=None, border=None):
    """A framed panel: a dark outline, a light rim, and a face shaded from a
    lighter top to a darker foot with a thin highlight under the rim."""
    c = Canvas(w, h)
    r = radius if radius is not None else max(3, min(w, h, 60) // 4)
    t = border if border is not None else max(2, min(w, h, 60) // 16)
    o = max(1, t // 2)
    c.round_rect(0, 0, w, h, r, shade(col, 0.4))
    c.round_rect(o, o, w - 2 * o, h - 2 * o, max(1, r - o), shade(col, 1.6))
    c.vgradient(t, t, w - 2 * t, h - 2 * t, shade(col, 1.14), shade(col, 0.86), max(1, r - t))
    if h > 4 * t and w > 4 * t:
        c.line(t + r * 0.6, t + 1.5, w - t - r * 0.6, t + 1.5, max(1, t // 2), shade(col, 1.5)[:3] + (110,))
    return c


def screen_bar(w, h, col, at_top):
    """A bar across the whole screen (the top bar, the tab bar): square ends, so
    that it can be stretched to any window's edges, a shaded face and a lit
    edge with a dark line along the side facing the screen's middle."""
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, shade(col, 1.08), shade(col, 0.7))
    edge = h - 3 if at_top else 0
    c.rect(0, edge, w, 3, shade(col, 0.35))
    c.rect(0, edge - 2 if at_top else 3, w, 2, shade(col, 1.45)[:3] + (200,))
    return c


def bar_frame(w, h, col):
    c = Canvas(w, h)
    r = h // 2
    c.round_rect(0, 0, w, h, r, BLACK)
    c.round_rect(2, 2, w - 4, h - 4, max(1, r - 2), col)
    return c


def bar_fill(w, h, col):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, col)
    c.rect(0, 0, w, max(1, h // 3), shade(col, 1.35))
    c.rect(0, h - max(1, h // 5), w, max(1, h // 5), shade(col, 0.7))
    return c


def outline_frame(w, h, col):
    c = Canvas(w, h)
    t = max(3, min(w, h) // 20)
    r = max(4, min(w, h) // 8)
    c.round_rect(0, 0, w, h, r, shade(col, 0.5))
    c.round_rect(t // 2, t // 2, w - t, h - t, r, col)
    c.round_rect(t + t // 2, t + t // 2, w - 3 * t, h - 3 * t, max(1, r - t), CLEAR)
    return c


def icon(w, h, col, label):
    c = Canvas(w, h)
    rad = min(w, h) / 2 - 1
    c.circle(w / 2, h / 2, rad, shade(col, 0.45))
    c.circle(w / 2, h / 2, rad * 0.88, col)
    c.ellipse(w / 2, h / 2 - rad * 0.4, rad * 0.55, rad * 0.25, shade(col, 1.35))
    if label:
        fg, ol = text_colours(col)
        c.label(label, fg, ol, frac=0.5)
    return c


def badge(w, h, col, label):
    """A square tile with rounded corners and a label (stage kinds, reward tiles)."""
    c = panel(w, h, col, radius=min(w, h) // 5, border=max(3, min(w, h) // 18))
    if label:
        fg, ol = text_colours(col)
        c.label(label, fg, ol, frac=0.45)
    return c


def figure(w, h, col, label, variant=0):
    """A person: head, body and arms in the given colour, on a tinted card.
    Costumes 2 and 3 wear a golden and a dark variant of the colour."""
    if variant == 2:
        col = mix(col, (240, 200, 60, 255), 0.4)
    elif variant == 3:
        col = mix(col, (30, 30, 40, 255), 0.4)
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, min(w, h) // 8, shade(col, 0.35))
    c.round_rect(3, 3, w - 6, h - 6, min(w, h) // 8, shade(col, 0.6))
    cx = w / 2
    s = min(w, h * 0.8)
    head = s * 0.16
    hy = h * 0.30
    skin = (240, 200, 160, 255)
    body = col
    trim = shade(col, 1.5)
    # body and arms
    c.polygon([(cx - s * 0.24, h * 0.92), (cx - s * 0.17, hy + head), (cx + s * 0.17, hy + head),
               (cx + s * 0.24, h * 0.92)], body)
    c.line(cx - s * 0.18, hy + head * 1.4, cx - s * 0.33, h * 0.70, s * 0.08, shade(col, 0.8))
    c.line(cx + s * 0.18, hy + head * 1.4, cx + s * 0.33, h * 0.70, s * 0.08, shade(col, 0.8))
    c.rect(cx - s * 0.22, h * 0.62, s * 0.44, max(2, s * 0.05), trim)
    c.circle(cx, hy, head, skin)
    # hat or hair, varied by costume number
    if variant % 3 == 0:
        c.polygon([(cx - head * 1.1, hy - head * 0.3), (cx, hy - head * 2.1), (cx + head * 1.1, hy - head * 0.3)], trim)
    elif variant % 3 == 1:
        c.rect(cx - head * 1.05, hy - head * 1.15, head * 2.1, head * 0.7, trim)
    else:
        c.ellipse(cx, hy - head * 0.7, head * 1.1, head * 0.55, shade(col, 0.5))
    c.rect(cx - head * 0.45, hy - head * 0.1, max(2, head * 0.25), max(2, head * 0.25), INK)
    c.rect(cx + head * 0.2, hy - head * 0.1, max(2, head * 0.25), max(2, head * 0.25), INK)
    if label:
        fg, ol = text_colours(shade(col, 0.35))
        c.label(label, fg, ol, box=(0, int(h * 0.74), w, int(h * 0.26)), frac=0.8)
    return c


def backdrop(w, h, col, label):
    """A full-screen backdrop: gradient sky, hills and a caption."""
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, shade(col, 1.3), shade(col, 0.45))
    for i, (hx, hr) in enumerate(((0.15, 0.35), (0.5, 0.45), (0.85, 0.3))):
        c.ellipse(w * hx, h * 1.05, w * hr, h * (0.25 + 0.05 * i), shade(col, 0.55 + 0.1 * i))
    for k in range(12):
        x = (k * 173) % w
        y = (k * 97) % (h // 2)
        c.circle(x, y, 2 + k % 3, shade(col, 1.6))
    if label:
        c.text(24, 24, label, 6, (255, 255, 255, 200), INK)
    return c


LOADING_DOT = (250, 210, 90, 255)   # the loading screen's spinner: gold, like its LOADING word


def loading_spinner(w, h, step, steps):
    """A faint white track with a comet of gold dots running round it, bright
    against the loading screen's teal."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    rad = min(w, h) * 0.38
    c.ring(cx, cy, rad, max(4, rad * 0.16), (255, 255, 255, 60))
    for k in reversed(range(10)):
        a = -2 * math.pi * (step / steps) - k * math.pi / 9
        fade = 1 - k / 10
        col_k = mix(LOADING_DOT, (255, 255, 255, 255), 0.5 if k == 0 else 0.0)[:3] + (int(90 + 165 * fade),)
        r = max(2.5, rad * 0.2 * (0.45 + 0.55 * fade))
        x, y = cx - rad * math.cos(a), cy + rad * math.sin(a)
        c.circle(x, y, r, col_k)
    return c


def spinner(w, h, col, step, steps):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    rad = min(w, h) * 0.4
    c.ring(cx, cy, rad, max(4, rad * 0.18), shade(col, 0.5))
    for k in range(8):
        a = -2 * math.pi * (step / steps) - k * math.pi / 10
        col_k = mix(col, shade(col, 0.5), k / 8)
        c.circle(cx + rad * 0.91 * math.cos(a) * -1, cy + rad * 0.91 * math.sin(a), max(3, rad * 0.14 - k), col_k)
    return c


def glow(w, h, col, step):
    """A pulsing ring for the special-attack ready animation (frames 1..5)."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    rad = min(w, h) / 2 - 2
    r = rad * (0.7 + 0.06 * step)
    c.ring(cx, cy, r, max(4, rad * 0.12), shade(col, 0.9 + 0.08 * step))
    c.ring(cx, cy, r * 0.82, max(2, rad * 0.05), (255, 255, 255, 180))
    for k in range(8):
        a = k * math.pi / 4 + step * 0.2
        c.circle(cx + math.cos(a) * r, cy + math.sin(a) * r, max(3, rad * 0.07), (255, 255, 230, 255))
    return c


def burst(w, h, col):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    rad = min(w, h) / 2
    for k in range(16):
        a0 = k * math.pi / 8
        a1 = a0 + math.pi / 20
        c.polygon([(cx, cy), (cx + math.cos(a0) * rad, cy + math.sin(a0) * rad),
                   (cx + math.cos(a1) * rad, cy + math.sin(a1) * rad)], (col[0], col[1], col[2], 150))
    c.circle(cx, cy, rad * 0.3, (col[0], col[1], col[2], 200))
    return c


def spark(w, h):
    """A hit spark: eight long and eight short rays of white light around a hot
    core (the battle tints it, so it is drawn white with a warm edge)."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    rad = min(w, h) / 2 - 1
    for k in range(16):
        a = k * math.pi / 8
        reach = rad if k % 2 == 0 else rad * 0.55
        half = math.pi / (30 if k % 2 == 0 else 22)
        for f, col in ((1.0, (255, 190, 90, 200)), (0.72, (255, 255, 255, 255))):
            c.polygon([(cx + math.cos(a + math.pi / 2) * rad * 0.06 * f, cy + math.sin(a + math.pi / 2) * rad * 0.06 * f),
                       (cx + math.cos(a - half * f) * reach * f, cy + math.sin(a - half * f) * reach * f),
                       (cx + math.cos(a) * reach * f * 1.04, cy + math.sin(a) * reach * f * 1.04),
                       (cx + math.cos(a + half * f) * reach * f, cy + math.sin(a + half * f) * reach * f),
                       (cx + math.cos(a - math.pi / 2) * rad * 0.06 * f, cy + math.sin(a - math.pi / 2) * rad * 0.06 * f)],
                      col)
    c.circle(cx, cy, rad * 0.26, (255, 200, 110, 170))
    c.circle(cx, cy, rad * 0.17, (255, 255, 255, 255))
    return c


def slash_arc(w, h):
    """A blade's swing as a crescent of light, thick in the middle and thin at
    both tips, over a soft glow (drawn white: the battle tints it in the
    hero's colour). The swing runs from the lower left up over the top to the
    right; the crescent's belly is at the top of the picture."""
    c = Canvas(w, h)
    ctx = c.ctx
    cx, cy = w / 2, h * 1.05
    rx, ry = w * 0.47, h * 0.95

    def crescent(thick):
        steps = 48
        outer = [(cx + math.cos(math.pi * (1 - t / steps)) * rx, cy - math.sin(math.pi * (1 - t / steps)) * ry)
                 for t in range(steps + 1)]
        inner = []
        for t in range(steps, -1, -1):
            a = math.pi * (1 - t / steps)
            k = 1 - thick * math.sin(a) ** 1.5
            inner.append((cx + math.cos(a) * rx * (1 - thick * 0.35 * math.sin(a)), cy - math.sin(a) * ry * k))
        ctx.move_to(*outer[0])
        for pt in outer[1:] + inner:
            ctx.line_to(*pt)
        ctx.close_path()

    for thick, col in ((0.42, (255, 255, 255, 60)), (0.3, (255, 255, 255, 140)), (0.2, (255, 255, 255, 255))):
        crescent(thick)
        c.ctx.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, col[3] / 255)
        ctx.fill()
    return c


def streak(w, h):
    """The trail of light behind a flying shot: a tapered streak, a hot head
    at its right end fading to nothing at its left (drawn white: the battle
    tints it)."""
    c = Canvas(w, h)
    ctx = c.ctx
    cy = h / 2
    for half, alpha in ((h * 0.48, 0.35), (h * 0.26, 0.8), (h * 0.12, 1.0)):
        ctx.move_to(0, cy)
        ctx.line_to(w - half * 1.5, cy - half)
        ctx.curve_to(w - half * 0.4, cy - half, w, cy - half * 0.5, w, cy)
        ctx.curve_to(w, cy + half * 0.5, w - half * 0.4, cy + half, w - half * 1.5, cy + half)
        ctx.close_path()
        g = cairo.LinearGradient(0, 0, w, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.7, 1, 1, 1, alpha * 0.7)
        g.add_color_stop_rgba(1, 1, 1, 1, alpha)
        ctx.set_source(g)
        ctx.fill()
    return c


def shock_ring(w, h):
    """The ring of a blow that shakes the ground, seen from the side: a flat
    ellipse of light, brightest at its front edge, with dust thrown up along
    it (drawn white: the battle tints it)."""
    c = Canvas(w, h)
    ctx = c.ctx
    cx, cy = w / 2, h * 0.62
    for f, alpha, lw in ((1.0, 0.35, h * 0.22), (0.96, 0.95, h * 0.1)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(w * 0.45 * f, h * 0.3 * f)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.set_line_width(lw)
        ctx.stroke()
    # the front half brighter
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(w * 0.45, h * 0.3)
    ctx.arc(0, 0, 1, 0.1, math.pi - 0.1)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(h * 0.14)
    ctx.stroke()
    # dust and pebbles thrown up along the ring
    for k in range(14):
        a = math.pi * (k + 0.5) / 14
        x = cx + math.cos(a) * w * 0.45
        y = cy + math.sin(a) * h * 0.3
        tall = h * (0.18 + 0.16 * ((k * 7) % 5) / 4)
        c.polygon([(x - w * 0.012, y), (x + (x - cx) * 0.04, y - tall), (x + w * 0.012, y)], (255, 255, 255, 200))
    return c


def marker_ring(w, h, col):
    """The ring under the hero the player steers: a glowing gold ellipse with
    a brighter front edge and three chevrons pointing in."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    c.ellipse(cx, cy, w / 2 - 1, h / 2 - 1, (col[0], col[1], col[2], 70))
    c.ellipse(cx, cy, w / 2 - 7, h / 2 - 5, (0, 0, 0, 0))
    ctx = c.ctx
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(w / 2 - 4, h / 2 - 3)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, 0.95)
    ctx.set_line_width(4)
    ctx.stroke()
    for dx in (-0.36, 0.0, 0.36):
        x = cx + dx * w
        c.polygon([(x - 7, h * 0.18), (x + 7, h * 0.18), (x, h * 0.5)], (255, 250, 210, 230))
    return c


def scroll_arrow(w, h, col):
    """The chevron at a list's edge that says more lies that way (pointing
    right): bright, on a soft dark halo so it reads over any card."""
    c = Canvas(w, h)
    c.ellipse(w / 2, h / 2, w / 2, h / 2, (10, 14, 24, 120))
    pts = [(w * 0.3, h * 0.18), (w * 0.72, h * 0.5), (w * 0.3, h * 0.82)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, w * 0.26, (20, 16, 30, 255), cap=cairo.LINE_CAP_ROUND)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, w * 0.15, col, cap=cairo.LINE_CAP_ROUND)
    return c


def arrow_down(w, h, col):
    c = Canvas(w, h)
    c.polygon([(w * 0.3, 0), (w * 0.7, 0), (w * 0.7, h * 0.5), (w * 0.95, h * 0.5), (w * 0.5, h),
               (w * 0.05, h * 0.5), (w * 0.3, h * 0.5)], shade(col, 0.5))
    c.polygon([(w * 0.36, 3), (w * 0.64, 3), (w * 0.64, h * 0.55), (w * 0.83, h * 0.55), (w * 0.5, h - 5),
               (w * 0.17, h * 0.55), (w * 0.36, h * 0.55)], col)
    return c


def line_piece(w, h, col):
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, h // 2, shade(col, 0.5))
    c.round_rect(2, 2, w - 4, h - 4, max(1, h // 2 - 2), col)
    return c


HEROES = ("swordman", "warrius", "mage", "blade-dancer", "archer")
QUEST_SIGNS = {"kill": "sword", "battle": "blades", "skill": "book", "boss": "star", "stage": "check",
               "gold": "coin", "level": "arrow-up", "revive": "heart", "daily": "clock", "powerup": "bolt"}
REWARD_SIGNS = {"gold": "coin", "gem": "gem", "def": "shield", "atk": "sword", "hp": "heart", "xp": "book",
                "skill": "star", "goldboost": "coin"}
PLAIN_SIGNS = {"ic-gem": "gem", "ic-gold": "coin", "ic-star": "star", "ic-locked": "lock", "ic-used": "check",
               "ic-check": "check", "ic-hp": "heart", "ic-atk": "sword", "ic-def": "shield", "ic-spd": "boots",
               "ic-fb": "community"}
BUTTON_SIGNS = {"btn-attack": "sword", "btn-jump": "arrow-up", "btn-dash": "dash", "btn-pause": "pause",
                "skill-locked": "lock", "btn-daily": "gift", "btn-online": "clock", "btn-spin": "star",
                "btn-rate-me": "star", "settings": "gear", "btn-watch": "video", "btn-sale": "tag",
                "btn-fb": "community"}
# Shop and reward tiles that show what they sell or give by a sign, not a word.
TILE_SIGNS = {"shop-powerup": "bolt", "shop-noads": "no-ads", "shop-video": "video", "shop-sale": "tag",
              "weekly-costume": "tunic"}
COMBO_SIGNS = {"attack": "sword", "jump": "arrow-up", "dash": "dash", "hold": "clock"}


def _hero_colour(hero):
    from ui import images as registry
    return rgba(registry.HERO_COLOURS[hero])


def pictured(name, w, h, col):
    """The drawn picture of a name that has one (icons, buttons with signs,
    portraits), or None for the generic looks below."""
    from . import icons, portraits
    base = name[:-7] if name.endswith("-active") else name
    pressed = name.endswith("-active")
    if base in BUTTON_SIGNS:
        return icons.button(w, h, col, BUTTON_SIGNS[base], pressed=pressed)
    if base in PLAIN_SIGNS:
        return icons.plain(w, h, PLAIN_SIGNS[base])
    if base in TILE_SIGNS:
        return icons.tile(w, h, col, TILE_SIGNS[base])
    if base == "cooldown":
        # the sweep dims the icon below it instead of hiding it
        c = Canvas(w, h)
        c.circle(w / 2, h / 2, min(w, h) / 2 - 1, (8, 10, 20, 150))
        return c
    if base == "special-ring":
        c = Canvas(w, h)
        ctx = c.ctx
        import math
        from . import figures as F
        r = min(w, h) / 2.0
        ctx.arc(w / 2, h / 2, r * 0.88, 0, 2 * math.pi)
        ctx.set_source(F.grad(ctx, 0, 0, w, h, [(0, (255, 240, 140)), (0.5, (255, 180, 40)), (1, (255, 110, 30))]))
        ctx.set_line_width(r * 0.2)
        ctx.stroke()
        return c
    parts = base.split("-")
    if base.startswith("ic-") and len(parts) >= 3:
        hero = "-".join(parts[1:-1])
        skill = parts[-1]
        if hero in HEROES and (skill.startswith("skill") or skill == "special"):
            signs = icons.HERO_SKILLS[hero]
            sign = signs[4] if skill == "special" else signs[int(skill[5:]) - 1]
            return icons.button(w, h, _hero_colour(hero), sign)
    if base.startswith("ic-combo-"):
        return icons.tile(w, h, (70, 90, 110, 255), COMBO_SIGNS.get(parts[-1], "star"))
    if base.startswith("ic-reward-") or base.startswith("ic-daily-"):
        key = parts[2]
        if key in REWARD_SIGNS:
            return icons.tile(w, h, col, REWARD_SIGNS[key])
    if base.startswith(("ic-slot-", "shop-gem-", "shop-gold-")) and parts[-1].isdigit():
        sign = "gem" if "gem" in base else "coin"
        c = icons.tile(w, h, col, None)
        n = int(parts[-1])
        for k in range(n):
            ox = (k - (n - 1) / 2.0) * w * 0.16
            oy = (k % 2) * h * 0.06 - h * 0.03
            icons.glyph(c.ctx, sign, w / 2 + ox, h / 2 + oy, min(w, h) * (0.3 - 0.02 * n))
        return c
    if base.startswith("quest-") and len(parts) == 3 and parts[1] in QUEST_SIGNS:
        c = icons.tile(w, h, col, QUEST_SIGNS[parts[1]])
        tier = int(parts[2])
        for k in range(tier):
            icons.glyph(c.ctx, "star", w * (0.5 + (k - (tier - 1) / 2.0) * 0.2), h * 0.86, w * 0.09)
        return c
    if base in ("ic-gift", "ic-gift-disable"):
        return icons.tile(w, h, col, "gift")
    if base == "ic-star-gift":
        # a gift on its own: the stage map tints it dark until its stars are reached
        return icons.plain(w, h, "gift", (240, 80, 70))
    if base.startswith("ava-") and base[4:] in HEROES:
        return portraits.figure_card(w, h, base[4:], 0, col, bust=True)
    if base.startswith("char-") and base[5:] in HEROES:
        return portraits.figure_card(w, h, base[5:], 0, col, bust=True)
    if base.startswith("cos-"):
        hero, n = base[4:].rsplit("-", 1)
        if hero in HEROES:
            return portraits.figure_card(w, h, hero, int(n) - 1, col)
    if base.startswith("shop-hero-") and base[10:] in HEROES:
        return portraits.figure_card(w, h, base[10:], 0, col)
    if base.startswith("shop-costume-") and base[13:] in HEROES:
        return portraits.figure_card(w, h, base[13:], 1, col)
    if base.startswith("ic-ally-"):
        return portraits.figure_card(w, h, base[3:], 0, col, bust=True)
    return None


def paint(img):
    """The picture of one registry entry (tools/content/ui/images.py)."""
    name, w, h, label = img.name, img.w, img.h, img.label
    col = rgba(img.colour)
    if img.clear:
        return Canvas(w, h)
    drawn = pictured(name, w, h, col)
    if drawn is not None:
        return drawn
    base = name[:-7] if name.endswith("-active") else name
    pressed = name.endswith("-active")
    if name.startswith("loading_"):
        return loading_spinner(w, h, int(name.split("_")[1]), 24)
    if name.startswith("special-skill-"):
        return glow(w, h, col, int(name.rsplit("-", 1)[1]))
    if name == "scroll-arrow":
        return scroll_arrow(w, h, col)
    if name == "hero-marker":
        return marker_ring(w, h, col)
    if name == "hit-spark":
        return spark(w, h)
    if name == "fx-slash":
        return slash_arc(w, h)
    if name == "fx-shock-ring":
        return shock_ring(w, h)
    if name == "fx-streak":
        return streak(w, h)
    if name == "lvl-up-effect":
        return burst(w, h, col)
    if name == "arrow":
        return arrow_down(w, h, col)
    if name == "cooldown":
        c = Canvas(w, h)
        c.circle(w / 2, h / 2, min(w, h) / 2, (0, 0, 0, 170))
        return c
    if name == "waiting":
        return spinner(w, h, col, 0, 24)
    if base in ("locked-stage-line", "unlocked-stage-line"):
        return maps.road_piece(w, h, base.startswith("unlocked"))
    if base.startswith("bg-zone-") and base[8:].isdigit() and 1 <= int(base[8:]) <= len(maps.ZONES):
        return maps.zone_map(maps.ZONES[int(base[8:]) - 1], w, h)
    if base == "zone-plaque":
        return maps.zone_plaque(w, h)
    if base == "loading-art":
        return maps.loading_art(w, h)
    if base == "slot-reel-shade":
        return maps.reel_shade(w, h)
    if base.endswith("-line") or base.endswith("_line") or base == "divider":
        return line_piece(w, h, col)
    if base in ("top-bar", "tab-bar"):
        return screen_bar(w, h, col, at_top=base == "top-bar")
    if base.startswith("bg-"):
        return backdrop(w, h, col, label)
    if base.endswith("-bar") or base.endswith("-bar-border") or base in ("stats-bar", "lvl-bar", "char-hp-bar"):
        if base.endswith("-border"):
            return outline_frame(w, h, col)
        return bar_frame(w, h, col)
    if "status" in base or base.endswith("more-bar") or base.endswith("less-bar"):
        return bar_fill(w, h, col)
    if base.endswith("-selected") or "selected-frame" in base or base.endswith("frame-selected") \
            or base in ("gift-border", "char-selected-frame", "avatar-frame"):
        return outline_frame(w, h, col)
    if base.startswith(("ava-", "char-", "cos-", "shop-hero-", "shop-costume-")) and base not in ("char-stand", "char-frame"):
        variant = int(base.rsplit("-", 1)[1]) if base.startswith("cos-") else 0
        return figure(w, h, col, label, variant)
    if base in ("analog",):
        c = Canvas(w, h)
        c.circle(w / 2, h / 2, min(w, h) / 2, shade(col, 0.5))
        c.circle(w / 2, h / 2, min(w, h) / 2 - 5, col)
        c.circle(w / 2 - w * 0.1, h / 2 - h * 0.1, min(w, h) * 0.2, shade(col, 1.3))
        return c
    if base == "analog-bg":
        c = panel(w, h, col, radius=h // 2, border=4)
        fg = shade(col, 2.0)
        c.polygon([(20, h / 2), (44, h / 2 - 18), (44, h / 2 + 18)], fg)
        c.polygon([(w - 20, h / 2), (w - 44, h / 2 - 18), (w - 44, h / 2 + 18)], fg)
        return c
    if base == "progressPoint":
        c = Canvas(w, h)
        c.polygon([(w / 2, 0), (w, h / 2), (w / 2, h), (0, h / 2)], shade(col, 0.5))
        c.polygon([(w / 2, 3), (w - 3, h / 2), (w / 2, h - 3), (3, h / 2)], col)
        return c
    if base.startswith("btn-") and base in ("btn-attack", "btn-jump", "btn-dash") or base.endswith("-special") \
            or base == "skill-locked":
        return icon(w, h, col, label)
    if base.startswith("ic-") and w == h:
        return icon(w, h, col, label)
    if base.startswith(("quest-", "shop-", "stage-", "ic-")) or base in ("weekly-costume", "lvl-up-bg"):
        return badge(w, h, col, label)
    if img.nine and not label and not base.startswith(("btn-", "tab")):
        return panel(w, h, col)
    if base in ("loading",):
        return panel(w, h, (16, 34, 48, 255), radius=h // 2)  # the screen writes the localised caption on it
    if base in ("char-stand", "hero-stand"):
        c = Canvas(w, h)
        c.ellipse(w / 2, h / 2, w / 2, h / 2, (col[0], col[1], col[2], 170))
        return c
    if base.startswith("diff-"):
        return button(w, h, col, label, pressed, radius=h // 3)
    # everything else is a button or a labelled tile
    return button(w, h, col, label, pressed)
