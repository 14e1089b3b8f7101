"""Rigs: drawn parts on bones that move. Each region carries the description
of its picture (see looks.py for who wears what, art/figures.py for the
drawing, texture.py for the baking into the skeleton's atlas page).

Every rig uses the same bone roles so one motion library animates them all:
root, body, torso, head, arm_f / arm_b (the front arm swings the weapon),
weapon, leg_* and, by rig, wing_f / wing_b or tail. Bounding boxes hang on the
root bone, so boxes are plain rectangles in skeleton space."""
from .model import Skeleton, region, box_attachment, zero_box

WHITE = (255, 255, 255, 255)


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3]) + (255,)


def mix(a, b, f):
    return tuple(int(round(a[i] + (b[i] - a[i]) * f)) for i in range(3)) + (255,)


class Rig:
    """A built skeleton plus what the motion library needs to know about it."""

    def __init__(self, skel, unit, kind, swing, reach_y, front=None):
        self.skel = skel
        self.u = unit          # design units per motion unit (a 125-unit hero has u = 1)
        self.kind = kind
        self.swing = swing     # the bone that swings on a hit
        self.reach_y = reach_y  # vertical extent of attack boxes (y0, y1)
        self.front = 20 * unit if front is None else front  # x of the front of the body box

    def has(self, bone):
        return self.skel.has_bone(bone)


def _parts(skel, skins, parts):
    """parts: [(slot, bone, attachment name, {skin: region})]; the first skin's look is also the default."""
    for slot, bone, att, looks in parts:
        skel.slot(slot, bone, att)
        first = looks[skins[0]] if skins else looks["default"]
        skel.attach("default", slot, att, first)
        for s in skins or []:
            if s != "default":
                skel.attach(s, slot, att, looks[s])


def _boxes(skel, body, fighting):
    x0, y0, x1, y1 = body
    skel.slot("body_box", "root", "body")
    skel.attach("default", "body_box", "body", box_attachment(x0, y0, x1, y1))
    if fighting:
        skel.slot("attack_box", "root", "attack_off")
        skel.attach("default", "attack_box", "attack_off", zero_box())


def palette_for_skins(base, accent, skins):
    """One (body, accent) pair per skin: each later skin is a darker, richer costume."""
    out = {}
    for i, s in enumerate(skins):
        f = [1.0, 0.78, 1.18][i % 3]
        acc = [accent, mix(accent, (255, 215, 0), 0.5), mix(accent, (30, 30, 30), 0.4)][i % 3]
        out[s] = (shade(base, f), acc)
    return out


HIDDEN = (255, 255, 255, 0)   # a part whose look another part's picture already carries


def art_region(w, h, x, y, art, rotation=0, alpha=255):
    """A region dressed with a picture (tools/content/art/figures.py); the
    skeleton generator bakes the picture into the atlas and widens the region
    by the picture's margin."""
    a = region(w, h, (255, 255, 255, alpha), x, y, rotation)
    a["art"] = dict(art, w=round(w, 3), h=round(h, 3))
    return a


def _costumes(look, base, accent, skins):
    """One (body, accent, (gear style, gear colour)) per skin."""
    sk = skins or ["default"]
    listed = look.get("costumes") or []
    out = {}
    fallback = palette_for_skins(base, accent, sk)
    for i, s in enumerate(sk):
        if listed:
            body, acc, gear = listed[i % len(listed)]
            if i >= len(listed):
                body = shade(body, [1.0, 0.78, 1.18][i % 3])
        else:
            body, acc = fallback[s][0][:3], fallback[s][1][:3]
            gear = ("hair", None)
        out[s] = (tuple(body[:3]), tuple(acc[:3]), gear)
    return out


WEAPON_SIZES = {  # kind: (w, h, x, y, pad) in units of u, the hand at the bottom
    "sword": (7, 62, 0, 28, 5), "rusty": (7, 58, 0, 26, 5), "greatsword": (10, 74, 0, 34, 6),
    "axe": (14, 52, 0, 22, 6), "bigaxe": (20, 66, 0, 28, 8), "staff": (9, 84, 0, 20, 8),
    "scythe": (9, 92, 0, 26, 20), "spear": (8, 90, 0, 30, 5), "bow": (9, 70, 6, 0, 9),
    "blades": (8, 40, 0, 16, 5), "shield": (30, 44, 8, 0, 3), "claw": (12, 22, 0, 6, 3),
    "orb": (18, 18, 0, 4, 10), "bomb": (20, 20, 0, 4, 6), "club": (14, 50, 0, 22, 6),
}
WEAPON_ALIAS = {"sword": "sword", "axe": "axe", "staff": "staff", "bow": "bow", "blades": "blades",
                "shield": "shield", "claw": "claw", "orb": "orb"}


def humanoid(name, height, base, accent, skins, weapon="sword", legs=True, tail=False, fighting=True):
    from . import looks as L
    look = L.humanoid(name)
    legs = legs and not look.get("no_legs")
    tail = tail or look.get("tail", False)
    weapon = look.get("weapon", weapon)
    u = height / 125.0
    skel = Skeleton(name)
    skel.bone("root")
    hip_y = 55 * u if legs else 45 * u
    skel.bone("body", "root", 0, hip_y)
    skel.bone("torso", "body", 0, 0)
    skel.bone("head", "torso", 0, 46 * u)
    skel.bone("arm_b", "torso", -5 * u, 40 * u, rotation=-8)
    skel.bone("arm_f", "torso", 5 * u, 40 * u, rotation=8)
    skel.bone("weapon", "arm_f", 0, -32 * u, rotation=-50)
    if legs:
        skel.bone("leg_b", "body", -7 * u, 2 * u)
        skel.bone("leg_f", "body", 7 * u, 2 * u)
    if tail or not legs:
        skel.bone("tail", "body", 0, 0)
    sk = skins or ["default"]
    dress = _costumes(look, base, accent, skins)
    torso_style = look.get("torso", "tunic")
    bw = look.get("body_w", 1.0)
    hs = look.get("head", 1.0)
    skin_col = look.get("skin", L.SKIN)
    bones = look.get("bones", False)
    robe = torso_style == "robe"
    metal = look.get("metal", (200, 205, 215))

    def per_skin(fn):
        return {s: fn(*dress[s]) for s in sk}

    def arm(front):
        def make(b, a, g):
            col = b if front else shade(b, 0.8)
            if bones:
                return art_region(8 * u, 34 * u, 0, -17 * u, {"painter": "bone_limb", "col": shade(skin_col, 1.0 if front else 0.85)})
            art = {"painter": "limb", "col": col, "end": skin_col if front else shade(skin_col, 0.88),
                   "pad": 3 * u}
            if torso_style == "bare":
                art["bare"] = skin_col if front else shade(skin_col, 0.88)
                art["cuff"] = a
            if look.get("arm_guard"):
                art["guard"] = metal if torso_style != "bare" else a
            return art_region(10 * u * (1.1 if bw > 1.1 else 1.0), 34 * u, 0, -17 * u, art)
        return make

    def leg(front):
        def make(b, a, g):
            col = shade(b, 0.75 if front else 0.6) if torso_style != "bare" else shade(a, 0.9 if front else 0.75)
            if bones:
                return art_region(8 * u, 56 * u, 0, -28 * u, {"painter": "bone_limb", "leg": True, "pad": 7 * u,
                                                             "col": shade(skin_col, 1.0 if front else 0.85)})
            art = {"painter": "limb", "leg": True, "col": col, "end": shade((90, 60, 40), 1.0 if front else 0.8),
                   "pad": 9 * u * bw}
            if look.get("leg_guard"):
                art["guard"] = metal
            return art_region(12 * u * bw, 56 * u, 0, -28 * u, art)
        return make

    def torso(b, a, g):
        w, h, y = 30 * u * bw, 48 * u, 22 * u
        if robe:
            h, y = 82 * u, 5 * u
        elif torso_style == "sheet":
            h, y = 70 * u, 14 * u
        art = {"painter": "torso", "style": torso_style, "col": skin_col if torso_style == "ribs" else b, "acc": a,
               "shoulders": look.get("shoulders", 1.0), "skin": skin_col, "metal": metal, "pad": 3 * u}
        if look.get("mantle"):
            # spiked bone plates over the shoulders stand above the torso's top
            art["mantle"] = look["mantle"]
            art["pad"] = 12 * u
        if look.get("ragged"):
            art["ragged"] = True
            art["pad"] = max(art["pad"], 9 * u)
        return art_region(w, h, 0, y, art)

    def belt(b, a, g):
        if torso_style in ("ribs", "sheet", "robe"):
            return region(32 * u * bw, 8 * u, HIDDEN, 0, 6 * u)
        return art_region(32 * u * bw, 8 * u, 0, 6 * u, {"painter": "belt", "acc": a, "pad": 2 * u})

    def head(b, a, g):
        art = {"painter": "head", "style": look.get("head_style", "face"), "skin": skin_col, "pad": 4 * u * hs}
        for k in ("beard", "mask", "glow_eye", "eye"):
            if look.get(k):
                art[k] = look[k]
        return art_region(26 * u * hs, 26 * u * hs, 0, 13 * u * hs, art)

    def gear(b, a, g):
        style, col = g
        hr = 13 * u * hs
        W, H = hr * 4.4, hr * 4.8
        below = hr * 1.3
        cy = 11.7 * u * hs
        art = {"painter": "gear", "style": style, "col": col or look.get("hair") or shade(a, 0.8), "acc": a,
               "hr": round(hr, 3), "below": round(below, 3), "metal": metal, "pad": 2 * u}
        if look.get("horn") and style == "dread_hood":
            art["horn"] = look["horn"]
            art["pad"] = 8 * u
        if style == "hood" and name in ("archer", "ally-archer"):
            art["feather"] = True
        return art_region(W, H, 0, cy + H / 2 - below, art)

    def weap(b, a, g):
        kind = weapon if weapon in WEAPON_SIZES else "sword"
        w, h, x, y, pad = WEAPON_SIZES[kind]
        art = {"painter": "weapon", "kind": kind, "acc": a, "pad": pad * u}
        if look.get("gem"):
            art["gem"] = look["gem"]
        if kind == "shield":
            art["face"] = b
        return art_region(w * u, h * u, x * u, y * u, art)

    parts = []
    if look.get("aura"):
        # a ghost-light in the costume's accent behind the whole figure
        parts.append(("aura", "body", "aura", per_skin(
            lambda b, a, g: art_region(90 * u, 130 * u, 0, 26 * u, {"painter": "aura", "col": a, "pad": 2 * u, "res": 0.5}))))
    parts.append(("arm_b", "arm_b", "arm_b", per_skin(arm(False))))
    if legs:
        parts.append(("leg_b", "leg_b", "leg_b", per_skin(leg(False))))
    if "tail" in [b["name"] for b in skel.bones]:
        def tailpart(b, a, g):
            if torso_style == "sheet":
                return region(26 * u, 48 * u, HIDDEN, -6 * u, -20 * u, 12)
            return art_region(30 * u, 56 * u, -10 * u, -22 * u,
                              {"painter": "tail", "style": "snake", "col": skin_col, "pad": 3 * u}, rotation=12)
        parts.append(("tail", "tail", "tail", per_skin(tailpart)))
    if legs and robe:
        parts.append(("leg_f", "leg_f", "leg_f", per_skin(leg(True))))
    parts.append(("torso", "torso", "torso", per_skin(torso)))
    parts.append(("belt", "torso", "belt", per_skin(belt)))
    if legs and not robe:
        parts.append(("leg_f", "leg_f", "leg_f", per_skin(leg(True))))
    parts.append(("head", "head", "head", per_skin(head)))
    parts.append(("hair", "head", "hair", per_skin(gear)))
    parts.append(("eye", "head", "eye", per_skin(lambda b, a, g: region(5 * u, 5 * u, HIDDEN, 7 * u, 14 * u))))
    parts.append(("arm_f", "arm_f", "arm_f", per_skin(arm(True))))
    parts.append(("weapon", "weapon", "weapon", per_skin(weap)))
    _parts(skel, skins, parts)
    top = hip_y + 46 * u + 26 * u
    _boxes(skel, (-20 * u, 0, 20 * u, top), fighting)
    return Rig(skel, u, "humanoid", "arm_f", (0.15 * top, 0.95 * top))


def _skin_colours(base, accent, skins):
    looks = palette_for_skins(base, accent, skins or ["default"])
    return {s: (b[:3], a[:3]) for s, (b, a) in looks.items()}


def beast(name, height, base, accent, skins, legs=4, fighting=True):
    """A four- (or eight-) legged animal; the head bites."""
    from . import looks as L
    look = L.beast(name)
    u = height / 80.0
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 48 * u)
    skel.bone("torso", "body", 0, 0)
    skel.bone("head", "torso", 44 * u, 14 * u)
    skel.bone("arm_f", "head", 0, 0)   # the jaw swings on a hit
    skel.bone("tail", "torso", -44 * u, 8 * u, rotation=20)
    xs = [30, -30] if legs == 4 else [36, 14, -14, -36]
    leg_bones = []
    for i, x in enumerate(xs):
        for side in ("b", "f"):
            n = "leg_%s%d" % (side, i)
            skel.bone(n, "torso", (x + (3 if side == "f" else -3)) * u, -8 * u)
            leg_bones.append((n, side))
    cols = _skin_colours(base, accent, skins)
    sk = skins or ["default"]
    hs = look.get("head_scale", 1.0)
    bh = look.get("body_h", 1.0)
    leg_style = look.get("leg", "paw")

    def per_skin(fn):
        return {s: fn(*cols[s]) for s in sk}

    def legpart(front):
        def make(b, a):
            col = shade(b, 0.85 if front else 0.62)
            return art_region(10 * u, 44 * u, 0, -20 * u, {"painter": "beast_leg", "style": leg_style, "col": col,
                                                           "pad": (14 if leg_style == "spider" else 4) * u})
        return make

    parts = []
    for n, side in leg_bones:
        if side == "b":
            parts.append((n, n, n, per_skin(legpart(False))))
    tail = look.get("tail")

    def tailpart(b, a):
        if not tail:
            return region(34 * u, 8 * u, HIDDEN, -16 * u, 0)
        style, tip = tail
        return art_region(38 * u, 16 * u, -18 * u, 0, {"painter": "tail", "style": style, "col": shade(b, 0.9),
                                                       "tip": tip or a, "pad": 3 * u})
    parts.append(("tail", "tail", "tail", per_skin(tailpart)))
    parts.append(("torso", "torso", "torso", per_skin(
        lambda b, a: art_region(96 * u, 36 * u * bh, 0, 0, {"painter": "beast_body", "style": look.get("body", "fur"),
                                                          "col": b, "acc": a, "pad": 4 * u}))))
    parts.append(("stripe", "torso", "stripe", per_skin(lambda b, a: region(70 * u, 8 * u, HIDDEN, 0, 12 * u))))
    for n, side in leg_bones:
        if side == "f":
            parts.append((n, n, n, per_skin(legpart(True))))
    parts.append(("head", "head", "head", per_skin(
        lambda b, a: art_region(38 * u * hs, 28 * u * hs, 14 * u * hs, 0,
                                {"painter": "beast_head", "style": look.get("head", "wolf"), "col": shade(b, 1.08),
                                 "eye": (255, 60, 50) if look.get("head") in ("skull", "spider") else (255, 220, 60),
                                 "glow": look.get("glow", False), "pad": 6 * u * hs}))))
    parts.append(("eye", "head", "eye", per_skin(lambda b, a: region(5 * u, 5 * u, HIDDEN, 18 * u, 6 * u))))
    parts.append(("jaw", "arm_f", "jaw", per_skin(
        lambda b, a: art_region(24 * u * hs, 8 * u * hs, 24 * u * hs, -10 * u * hs,
                                {"painter": "jaw", "style": look.get("jaw", "teeth"), "pad": 2 * u}))))
    _parts(skel, skins, parts)
    top = 48 * u + 40 * u
    _boxes(skel, (-50 * u, 0, 60 * u, top), fighting)
    return Rig(skel, height / 125.0, "beast", "arm_f", (0.1 * top, 0.9 * top), front=60 * u)


def flier(name, height, base, accent, skins, fighting=True, legs=False):
    """Something that hovers on flapping wings; strikes with its claws."""
    from . import looks as L
    look = L.flier(name)
    u = height / 110.0
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 62 * u)
    skel.bone("torso", "body", 0, 0)
    skel.bone("head", "torso", 8 * u, 26 * u)
    skel.bone("wing_b", "torso", -4 * u, 16 * u, rotation=20)
    skel.bone("wing_f", "torso", 4 * u, 16 * u, rotation=-20)
    skel.bone("arm_f", "torso", 10 * u, -14 * u, rotation=-20)
    skel.bone("tail", "torso", -6 * u, -20 * u, rotation=200)
    if legs:
        skel.bone("leg_f", "torso", 4 * u, -20 * u)
    cols = _skin_colours(base, accent, skins)
    sk = skins or ["default"]
    wing = look.get("wing", "feather")

    def per_skin(fn):
        return {s: fn(*cols[s]) for s in sk}

    def wingpart(front):
        def make(b, a):
            col = a if front else shade(a, 0.7)
            x = 30 * u if front else -28 * u
            return art_region(64 * u, 28 * u, x, 10 * u, {"painter": "wing", "style": wing, "col": col,
                                                          "root": "left" if front else "right", "pad": 3 * u},
                              rotation=-20 if front else 20)
        return make

    def head(b, a):
        if look.get("face"):
            # a woman's face under a wild mane (the harpy)
            return art_region(26 * u, 26 * u, 0, 10 * u, {"painter": "head", "style": "face", "skin": look["face"],
                                                          "eye": look.get("eye"), "angry": True, "pad": 4 * u})
        return art_region(26 * u, 24 * u, 0, 10 * u, {"painter": "blob", "col": shade(b, 1.15), "face": True,
                                                      "beak": look.get("beak", False), "eye": look.get("eye"),
                                                      "glow": look.get("glow", False), "pad": 6 * u})

    def mane(b, a):
        hr = 13 * u
        W, H = hr * 4.4, hr * 4.8
        below = hr * 1.3
        art = {"painter": "gear", "style": "hair", "col": look["hair"], "acc": a, "band": True,
               "hr": round(hr, 3), "below": round(below, 3), "pad": 2 * u}
        return art_region(W, H, 0, 8.7 * u + H / 2 - below, art)

    parts = [
        ("wing_b", "wing_b", "wing_b", per_skin(wingpart(False))),
        ("tail", "tail", "tail", per_skin(
            lambda b, a: art_region(12 * u, 30 * u, 0, 14 * u, {"painter": "tail", "style": look.get("tail", "fur"),
                                                              "col": shade(b, 0.8), "pad": 3 * u}, rotation=90))),
        ("torso", "torso", "torso", per_skin(
            lambda b, a: art_region(32 * u, 46 * u, 0, 4 * u, {"painter": "blob", "style": look.get("body", "plain"),
                                                              "col": b, "pad": 3 * u}))),
        ("head", "head", "head", per_skin(head)),
        ("eye", "head", "eye", per_skin(lambda b, a: region(5 * u, 5 * u, HIDDEN, 6 * u, 12 * u))),
    ]
    if look.get("face"):
        parts.append(("gear", "head", "gear", per_skin(mane)))
    parts += [
        ("arm_f", "arm_f", "claw", per_skin(
            lambda b, a: art_region(10 * u, 28 * u, 0, -12 * u, {"painter": "weapon", "kind": "claw", "pad": 3 * u},
                                    rotation=180))),
        ("wing_f", "wing_f", "wing_f", per_skin(wingpart(True))),
    ]
    if legs:
        parts.append(("leg_f", "leg_f", "leg_f", per_skin(
            lambda b, a: art_region(8 * u, 30 * u, 0, -14 * u, {"painter": "beast_leg", "col": shade(b, 0.7),
                                                              "pad": 3 * u}))))
    _parts(skel, skins, parts)
    top = 62 * u + 50 * u
    # The body box reaches down to the claws, and never higher than 30 units
    # above the ground: the heroes' straight shots fly 45 up, and a big flier
    # (the Harpy stood 54.5 up) let them pass under it all fight long.
    _boxes(skel, (-22 * u, min(30 * u, 30.0), 22 * u, top), fighting)
    return Rig(skel, height / 125.0, "flier", "arm_f", (0.2 * top, 0.9 * top), front=22 * u)


def serpent(name, height, base, accent, skins, fighting=True):
    """A worm rising from the ground in three segments."""
    u = height / 110.0
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 0)
    skel.bone("torso", "body", 0, 30 * u)
    skel.bone("seg2", "torso", 0, 32 * u)
    skel.bone("head", "seg2", 0, 30 * u)
    skel.bone("arm_f", "head", 0, 0)
    cols = _skin_colours(base, accent, skins)
    sk = skins or ["default"]

    def per_skin(fn):
        return {s: fn(*cols[s]) for s in sk}

    def seg(w, h, y, f):
        return lambda b, a: art_region(w * u, h * u, 0, y * u, {"painter": "blob", "style": "segment",
                                                                "col": shade(b, f), "pad": 2 * u})

    parts = [
        ("mound", "body", "mound", per_skin(lambda b, a: art_region(76 * u, 18 * u, 0, 8 * u,
                                                                    {"painter": "mound", "pad": 2 * u}))),
        ("seg1", "body", "seg1", per_skin(seg(36, 38, 18, 0.8))),
        ("torso", "torso", "seg", per_skin(seg(32, 38, 16, 1.0))),
        ("seg2", "seg2", "seg2", per_skin(seg(30, 36, 16, 1.1))),
        ("head", "head", "head", per_skin(
            lambda b, a: art_region(36 * u, 30 * u, 4 * u, 12 * u, {"painter": "beast_head", "style": "beetle",
                                                                  "col": a, "eye": (255, 230, 80), "pad": 5 * u}))),
        ("jaw", "arm_f", "jaw", per_skin(lambda b, a: art_region(22 * u, 8 * u, 16 * u, 4 * u,
                                                                 {"painter": "jaw", "pad": 2 * u}))),
    ]
    _parts(skel, skins, parts)
    top = 30 * u + 32 * u + 30 * u + 26 * u
    _boxes(skel, (-18 * u, 0, 18 * u, top), fighting)
    return Rig(skel, height / 125.0, "serpent", "arm_f", (0.1 * top, 0.9 * top), front=18 * u)


# What the slots of the still objects are drawn as (figures.p_prop kinds).
PROP_KINDS = {
    "base": "tower_base", "wall": "tower_wall", "roof": "tower_roof", "flag": "flag", "ring": "portal_ring",
    "fx_coin": "coin", "fx_shine": "sparkle", "fx_leaf": "leaf", "fx_blade": "blade", "fx_bolt": "bolt",
    "fx_flash": "glow", "fx_claws": "glow", "fx_ring": "ring", "fx_hand": "hand", "fx_spike": "spike", "fx_base": "glow",
    "fx_web_c": "web", "fx_drop": "drop", "fx_spray": "drop", "fx_glow": "glow", "fx_star": "sparkle",
    "fx_medal": "medal_star", "fx_moon": "glow", "fx_halo": "halo", "fx_frame": "frame_halo",
}


def _prop_art(rig_name, slot, skin, w, h, x, y, c):
    kind = PROP_KINDS.get(slot)
    if slot == "fx_core":
        kind = "portal_core" if rig_name == "portal" else "glow"
    if slot == "fx_food":
        kind = skin
    if slot == "fx_hilt":
        kind = None
    if kind is None or w <= 0 or h <= 0:
        return region(w, h, c, x, y)
    alpha = c[3] if len(c) > 3 else 255
    col = tuple(c[:3])
    return art_region(w, h, x, y, {"painter": "prop", "kind": kind, "col": col, "pad": 3}, alpha=alpha)


def prop(name, width, height, colors, skins=None, body=True, slots=None):
    """A still object of layered rectangles on a body bone: towers, food, portals,
    coins, effects. colors: {skin: [(slot, w, h, x, y, rgba)]}."""
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 0)
    skel.bone("fx", "body", 0, height * 0.5)
    sk = skins or ["default"]
    layers = colors[sk[0]]
    for i, (slot, w, h, x, y, c) in enumerate(layers):
        bone = "fx" if slot.startswith("fx") else "body"
        skel.slot(slot, bone, slot)
        by = y - (height * 0.5 if bone == "fx" else 0)
        skel.attach("default", slot, slot, _prop_art(name, slot, sk[0], w, h, x, by, c))
        for s in sk:
            if s == "default":
                continue
            _, w2, h2, x2, y2, c2 = colors[s][i]
            skel.attach(s, slot, slot, _prop_art(name, slot, s, w2, h2, x2, y2 - (height * 0.5 if bone == "fx" else 0), c2))
    if body:
        skel.slot("body_box", "root", "body")
        skel.attach("default", "body_box", "body", box_attachment(-width * 0.5, 0, width * 0.5, height))
    return Rig(skel, max(height, 1) / 125.0, "prop", "fx", (0, height), front=width * 0.5)
