"""Programmer-art rigs: flat coloured shapes on bones that move.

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


def humanoid(name, height, base, accent, skins, weapon="sword", legs=True, tail=False, fighting=True):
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
    looks = palette_for_skins(base, accent, skins or ["default"])
    sk = skins or ["default"]

    def per_skin(fn):
        return {s: fn(*looks[s]) for s in sk}

    weapons = {
        "sword": lambda b, a: region(7 * u, 62 * u, (210, 215, 225), 0, 28 * u),
        "axe": lambda b, a: region(14 * u, 52 * u, (150, 110, 70), 0, 22 * u),
        "staff": lambda b, a: region(6 * u, 80 * u, (120, 80, 200), 0, 20 * u),
        "bow": lambda b, a: region(8 * u, 70 * u, (140, 90, 40), 6 * u, 0),
        "blades": lambda b, a: region(6 * u, 40 * u, (230, 230, 250), 0, 16 * u),
        "shield": lambda b, a: region(30 * u, 44 * u, shade(a, 0.9), 8 * u, 0),
        "claw": lambda b, a: region(12 * u, 22 * u, (240, 240, 220), 0, 6 * u),
        "orb": lambda b, a: region(18 * u, 18 * u, a, 0, 4 * u),
    }
    parts = [("arm_b", "arm_b", "arm_b", per_skin(lambda b, a: region(10 * u, 34 * u, shade(b, 0.8), 0, -17 * u)))]
    if legs:
        parts.append(("leg_b", "leg_b", "leg_b", per_skin(lambda b, a: region(12 * u, 56 * u, shade(b, 0.7), 0, -28 * u))))
    if "tail" in [b["name"] for b in skel.bones]:
        parts.append(("tail", "tail", "tail", per_skin(lambda b, a: region(26 * u, 48 * u, shade(a, 0.8), -6 * u, -20 * u, 12))))
    parts.append(("torso", "torso", "torso", per_skin(lambda b, a: region(30 * u, 48 * u, b, 0, 22 * u))))
    parts.append(("belt", "torso", "belt", per_skin(lambda b, a: region(32 * u, 8 * u, a, 0, 6 * u))))
    if legs:
        parts.append(("leg_f", "leg_f", "leg_f", per_skin(lambda b, a: region(12 * u, 56 * u, shade(b, 0.85), 0, -28 * u))))
    parts.append(("head", "head", "head", per_skin(lambda b, a: region(26 * u, 26 * u, (240, 205, 170), 0, 13 * u))))
    parts.append(("hair", "head", "hair", per_skin(lambda b, a: region(28 * u, 9 * u, a, 0, 24 * u))))
    parts.append(("eye", "head", "eye", per_skin(lambda b, a: region(5 * u, 5 * u, (20, 20, 30), 7 * u, 14 * u))))
    parts.append(("arm_f", "arm_f", "arm_f", per_skin(lambda b, a: region(10 * u, 34 * u, b, 0, -17 * u))))
    parts.append(("weapon", "weapon", "weapon", per_skin(weapons[weapon])))
    _parts(skel, skins, parts)
    top = hip_y + 46 * u + 26 * u
    _boxes(skel, (-20 * u, 0, 20 * u, top), fighting)
    return Rig(skel, u, "humanoid", "arm_f", (0.15 * top, 0.95 * top))


def beast(name, height, base, accent, skins, legs=4, fighting=True):
    """A four- (or eight-) legged animal; the head bites."""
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
    looks = palette_for_skins(base, accent, skins or ["default"])
    sk = skins or ["default"]

    def per_skin(fn):
        return {s: fn(*looks[s]) for s in sk}

    parts = []
    for n, side in leg_bones:
        if side == "b":
            parts.append((n, n, n, per_skin(lambda b, a: region(10 * u, 44 * u, shade(b, 0.65), 0, -20 * u))))
    parts.append(("tail", "tail", "tail", per_skin(lambda b, a: region(34 * u, 8 * u, shade(a, 0.9), -16 * u, 0))))
    parts.append(("torso", "torso", "torso", per_skin(lambda b, a: region(96 * u, 36 * u, b, 0, 0))))
    parts.append(("stripe", "torso", "stripe", per_skin(lambda b, a: region(70 * u, 8 * u, a, 0, 12 * u))))
    for n, side in leg_bones:
        if side == "f":
            parts.append((n, n, n, per_skin(lambda b, a: region(10 * u, 44 * u, shade(b, 0.85), 0, -20 * u))))
    parts.append(("head", "head", "head", per_skin(lambda b, a: region(34 * u, 26 * u, shade(b, 1.1), 12 * u, 0))))
    parts.append(("eye", "head", "eye", per_skin(lambda b, a: region(5 * u, 5 * u, (250, 40, 40), 18 * u, 6 * u))))
    parts.append(("jaw", "arm_f", "jaw", per_skin(lambda b, a: region(22 * u, 8 * u, (240, 240, 230), 22 * u, -10 * u))))
    _parts(skel, skins, parts)
    top = 48 * u + 40 * u
    _boxes(skel, (-50 * u, 0, 60 * u, top), fighting)
    return Rig(skel, height / 125.0, "beast", "arm_f", (0.1 * top, 0.9 * top), front=60 * u)


def flier(name, height, base, accent, skins, fighting=True, legs=False):
    """Something that hovers on flapping wings; strikes with its claws."""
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
    looks = palette_for_skins(base, accent, skins or ["default"])
    sk = skins or ["default"]

    def per_skin(fn):
        return {s: fn(*looks[s]) for s in sk}

    parts = [
        ("wing_b", "wing_b", "wing_b", per_skin(lambda b, a: region(60 * u, 16 * u, shade(a, 0.7), -28 * u, 10 * u, 20))),
        ("tail", "tail", "tail", per_skin(lambda b, a: region(8 * u, 30 * u, shade(b, 0.8), 0, 14 * u))),
        ("torso", "torso", "torso", per_skin(lambda b, a: region(30 * u, 44 * u, b, 0, 4 * u))),
        ("head", "head", "head", per_skin(lambda b, a: region(24 * u, 22 * u, shade(b, 1.15), 0, 10 * u))),
        ("eye", "head", "eye", per_skin(lambda b, a: region(5 * u, 5 * u, (250, 240, 60), 6 * u, 12 * u))),
        ("arm_f", "arm_f", "claw", per_skin(lambda b, a: region(8 * u, 28 * u, (230, 225, 200), 0, -12 * u))),
        ("wing_f", "wing_f", "wing_f", per_skin(lambda b, a: region(64 * u, 18 * u, a, 30 * u, 10 * u, -20))),
    ]
    if legs:
        parts.append(("leg_f", "leg_f", "leg_f", per_skin(lambda b, a: region(8 * u, 30 * u, shade(b, 0.7), 0, -14 * u))))
    _parts(skel, skins, parts)
    top = 62 * u + 50 * u
    _boxes(skel, (-22 * u, 30 * u, 22 * u, top), fighting)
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
    looks = palette_for_skins(base, accent, skins or ["default"])
    sk = skins or ["default"]

    def per_skin(fn):
        return {s: fn(*looks[s]) for s in sk}

    parts = [
        ("mound", "body", "mound", per_skin(lambda b, a: region(70 * u, 14 * u, (150, 120, 80), 0, 6 * u))),
        ("seg1", "body", "seg1", per_skin(lambda b, a: region(34 * u, 36 * u, shade(b, 0.8), 0, 18 * u))),
        ("torso", "torso", "seg", per_skin(lambda b, a: region(30 * u, 36 * u, b, 0, 16 * u))),
        ("seg2", "seg2", "seg2", per_skin(lambda b, a: region(28 * u, 34 * u, shade(b, 1.1), 0, 16 * u))),
        ("head", "head", "head", per_skin(lambda b, a: region(32 * u, 26 * u, a, 4 * u, 12 * u))),
        ("jaw", "arm_f", "jaw", per_skin(lambda b, a: region(20 * u, 6 * u, (250, 240, 230), 14 * u, 4 * u))),
    ]
    _parts(skel, skins, parts)
    top = 30 * u + 32 * u + 30 * u + 26 * u
    _boxes(skel, (-18 * u, 0, 18 * u, top), fighting)
    return Rig(skel, height / 125.0, "serpent", "arm_f", (0.1 * top, 0.9 * top), front=18 * u)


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
        skel.attach("default", slot, slot, region(w, h, c, x, by))
        for s in sk:
            if s == "default":
                continue
            _, w2, h2, x2, y2, c2 = colors[s][i]
            skel.attach(s, slot, slot, region(w2, h2, c2, x2, y2 - (height * 0.5 if bone == "fx" else 0)))
    if body:
        skel.slot("body_box", "root", "body")
        skel.attach("default", "body_box", "body", box_attachment(-width * 0.5, 0, width * 0.5, height))
    return Rig(skel, max(height, 1) / 125.0, "prop", "fx", (0, height), front=width * 0.5)
