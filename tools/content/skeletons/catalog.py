"""Every skeleton the game plays, with its animations, skins and look.

Attack hit moments come from source/fighters.py (the one table of hit counts);
nothing here decides how many hits an attack has."""
from source import fighters as F

from . import motions, rigs, signs
from .model import Skeleton, region, box_attachment, zero_box

SKINS3 = ["skin_1", "skin_2", "skin_3"]

# Lengths of animations the fighter table does not time (seconds).
DURATIONS = {
    "idle": 1.2, "move": 0.8, "back": 0.8, "idle_to_move": 0.2, "move_to_idle": 0.2, "idle_to_back": 0.2,
    "back_to_idle": 0.2, "jump": 0.8, "charge": 0.4, "charging": 0.6, "fall": 1.0, "die": 1.2, "appear": 0.8,
    "first_appear": 1.5, "disappear": 0.6, "attacked": 0.4, "attacked1": 0.6, "block": 0.5, "evade": 0.5,
    "roar": 1.2, "protect": 1.0, "summon": 2.4, "stun": 1.5, "land": 0.6, "spell_charge": 1.0,
    "special_charge": 1.0, "fly": 0.8, "dash": 0.5, "transform": 1.0,
}

HERO_STATES = ["idle", "move", "idle_to_move", "move_to_idle", "jump", "charge", "charging", "fall", "die"]
ENEMY_STATES = ["appear", "idle", "move", "back", "attacked", "attacked1", "block", "fall", "die", "evade", "roar"]
ALLY_STATES = ["appear", "idle", "move", "back", "evade", "roar", "protect", "fall", "die"]
LOOPED = {"idle", "move", "back", "charging", "flying", "portal_idle", "go", "rate"}

HERO_LOOK = {
    "swordman": ((60, 110, 220), (230, 230, 240), "sword", 128),
    "warrius": ((190, 60, 50), (90, 60, 40), "axe", 135),
    "mage": ((130, 70, 200), (240, 200, 60), "staff", 124),
    "blade-dancer": ((30, 165, 150), (240, 120, 170), "blades", 122),
    "archer": ((70, 150, 60), (150, 100, 50), "bow", 126),
}
ALLY_LOOK = {
    "ally-archer": ((168, 84, 40), (235, 205, 130), "bow", 112),
    "ally-mage": ((236, 236, 246), (80, 170, 250), "orb", 114),
    "ally-tanker": ((184, 132, 60), (130, 30, 30), "shield", 124),
}
# rig, height, body colour, accent, extra (weapon for humanoids)
ENEMY_LOOK = {
    "skeleton-melee": ("humanoid", 118, (215, 210, 190), (90, 80, 70), "sword"),
    "skeleton-archer": ("humanoid", 116, (205, 200, 180), (120, 80, 40), "bow"),
    "bone-flier": ("flier", 100, (200, 195, 175), (110, 100, 90), None),
    "bone-crawler": ("beast", 70, (190, 185, 165), (120, 110, 100), None),
    "ghost": ("ghost", 120, (170, 200, 230), (110, 140, 190), "claw"),
    "demon": ("humanoid", 140, (170, 40, 40), (40, 20, 20), "axe"),
    "rat": ("beast", 50, (150, 150, 170), (230, 160, 170), None),
    "bee": ("flier", 70, (240, 200, 40), (40, 30, 20), None),
    "lich": ("humanoid", 135, (80, 50, 110), (160, 230, 160), "staff"),
    "fiend": ("humanoid", 130, (200, 90, 30), (250, 200, 50), "claw"),
    "dragon": ("flier", 160, (90, 120, 90), (200, 190, 160), None),
    "skeleton-boom": ("humanoid", 105, (225, 220, 200), (220, 60, 30), "orb"),
    "berserker": ("humanoid", 145, (160, 110, 80), (120, 30, 30), "axe"),
    "beetle": ("beast", 80, (50, 80, 60), (120, 200, 90), None),
    "skeleton-horse": ("beast", 110, (210, 205, 190), (70, 60, 90), None),
    "skeleton-horse-1": ("beast", 105, (190, 190, 200), (90, 70, 110), None),
    "lamia": ("lamia", 130, (90, 160, 110), (200, 180, 80), "blades"),
    "worm": ("serpent", 120, (170, 120, 80), (120, 60, 40), None),
    "harpy-minion": ("flier", 95, (150, 110, 160), (220, 190, 230), None),
}
# A boss stands at least half as tall again as a hero (its body box), in
# colours that stand out from its zone's sky and ground: the harpy in indigo
# and gold on the highland's rose sky, the spider queen in pale bone and
# venom green on the red lair, the necromancer horned and mantled in bone,
# robed in grave-moss black and lit green on the catacomb's violet night.
BOSS_LOOK = {
    "harpy": ("flier", 262, (64, 72, 150), (250, 204, 84)),
    "fenrir": ("beast", 190, (90, 110, 150), (220, 230, 250)),
    "necromancer": ("humanoid", 232, (30, 46, 42), (150, 255, 120)),
    "spider-queen": ("spider", 186, (222, 214, 192), (110, 220, 80)),
}
BOSS_STATES = {
    "harpy": ["appear", "idle", "idle_to_move", "idle_to_back", "move", "move_to_idle", "back", "back_to_idle",
              "fall", "land", "spell_charge", "die"],
    "fenrir": ["appear", "idle", "move", "fall", "special_charge", "die", "attack_far1"],
    "necromancer": ["first_appear", "appear", "idle", "move", "stun", "fall", "summon", "disappear", "die"],
    "spider-queen": ["appear", "idle", "move", "fall", "die"],
}
EXTRA_STATES = {
    "worm": ["disappear"],
    "harpy-minion": ["fly"],
}


def make_rig(name, kind, height, base, accent, skins, weapon=None, fighting=True):
    if kind == "humanoid":
        return rigs.humanoid(name, height, base, accent, skins, weapon or "sword", fighting=fighting)
    if kind == "ghost":
        return rigs.humanoid(name, height, base, accent, skins, weapon or "claw", legs=False, fighting=fighting)
    if kind == "lamia":
        return rigs.humanoid(name, height, base, accent, skins, weapon or "blades", legs=False, tail=True,
                             fighting=fighting)
    if kind == "beast":
        return rigs.beast(name, height, base, accent, skins, fighting=fighting)
    if kind == "spider":
        return rigs.beast(name, height, base, accent, skins, legs=8, fighting=fighting)
    if kind == "flier":
        return rigs.flier(name, height, base, accent, skins, fighting=fighting)
    if kind == "serpent":
        return rigs.serpent(name, height, base, accent, skins, fighting=fighting)
    raise ValueError(kind)


def animate_fighter(rig, name, anims, table):
    """Adds every animation; attack-box edges from the fighter table."""
    hit_boxes(rig)
    expected = {}
    for anim_name in anims:
        entry = table.get(anim_name)
        if entry:
            d = entry["duration"]
            moments = [round(a * d, 3) for a in entry["at"]]
            n_shots = entry["hits"] if entry["box"] == 0 else 0
            shots = [round(d * (0.3 + 0.5 * (i + 0.5) / n_shots), 3) for i in range(n_shots)] if n_shots else []
        else:
            d = DURATIONS.get(anim_name, 1.0)
            moments, shots = [], []
        anim = rig.skel.animation(anim_name, d)
        motions.motion(anim, rig, anim_name, moments, shots)
        reach = motions.reach_for(rig, anim_name)
        motions.key_boxes(anim, rig, moments, reach, hold=bool(entry and entry.get("hold")))
        expected[anim_name] = len(moments)
    return expected


def hit_boxes(rig):
    return motions.hit_boxes(rig)


def unique(seq):
    out = []
    for s in seq:
        if s not in out:
            out.append(s)
    return out


def fighters():
    """(rig, param entry, expected rising edges) for every fighting skeleton."""
    out = []
    for hero in F.HEROES:
        base, accent, weapon, height = HERO_LOOK[hero]
        rig = rigs.humanoid(hero, height, base, accent, SKINS3, weapon)
        attacks = [a for parts in F.HERO_ATTACKS for a in parts]
        extra = ["dash"] if hero == "mage" else []
        anims = unique(HERO_STATES + extra + attacks + list(F.FIGHTERS[hero]))
        out.append((rig, {"name": hero, "numSkin": 3}, animate_fighter(rig, hero, anims, F.FIGHTERS[hero])))
    for ally in F.ALLIES:
        base, accent, weapon, height = ALLY_LOOK[ally]
        rig = rigs.humanoid(ally, height, base, accent, ["skin_1"], weapon)
        anims = unique(ALLY_STATES + list(F.FIGHTERS[ally]))
        out.append((rig, {"name": ally, "numSkin": 1}, animate_fighter(rig, ally, anims, F.FIGHTERS[ally])))
    for enemy in F.ENEMIES:
        if enemy in BOSS_LOOK:
            kind, height, base, accent = BOSS_LOOK[enemy]
            weapon = "staff" if enemy == "necromancer" else None
            states = BOSS_STATES[enemy]
        else:
            kind, height, base, accent, weapon = ENEMY_LOOK[enemy]
            states = ENEMY_STATES + EXTRA_STATES.get(enemy, [])
        rig = make_rig(enemy, kind, height, base, accent, SKINS3, weapon)
        anims = unique(states + list(F.FIGHTERS[enemy]))
        out.append((rig, {"name": enemy, "numSkin": 3}, animate_fighter(rig, enemy, anims, F.FIGHTERS[enemy])))
    return out


def effect(name, anims, layers, table, extra_anims=()):
    """An effect skeleton: a few shapes on the fx bone and its own attack box."""
    rig = rigs.prop(name, 120, 160, {"default": layers}, body=False)
    for s in rig.skel.slots:
        s["attachment"] = None  # effects show only while they play (the harpy keeps its lightning around)
    rig.skel.slot("attack_box", "root", "attack_off")
    rig.skel.attach("default", "attack_box", "attack_off", zero_box())
    expected = {}
    for anim_name in list(anims) + list(extra_anims):
        entry = table.get(anim_name)
        d = entry["duration"] if entry else DURATIONS.get(anim_name, 0.8)
        moments = [round(a * d, 3) for a in entry["at"]] if entry else []
        anim = rig.skel.animation(anim_name, d)
        effect_motion(anim, rig, name, moments)
        motions.key_boxes(anim, rig, moments, "hit_ground")
        expected[anim_name] = len(moments)
    motions.hit_boxes(rig)
    return rig, {"name": name}, expected


def effect_motion(anim, rig, name, moments):
    d = anim.duration
    hit = moments[0] if moments else d * 0.5
    if name in ("swordman-special", "mage-skill-3", "harpy-special"):
        # falls from the sky and strikes the ground at the hit
        anim.keys("fx", "translate", [(0, (0, 420)), (hit, (0, 0)), (d, (0, 0))])
        anim.keys("body", "scale", [(0, (1, 1)), (hit, (1, 1)), (d, (1.3, 0.2))])
    elif name in ("fenrir-special", "spider-special-3"):
        anim.keys("fx", "translate", [(0, (0, -160)), (hit, (0, 0)), (d, (0, -160))])
    elif name == "mage-special":
        # a ghost hand reaches up out of the ground, grasps at the hit and
        # sinks back; each of the four leans its own way
        tilt = {"animate_01": -12, "animate_02": 8, "animate_03": -4, "animate_04": 14}.get(anim.name, 0)
        anim.keys("fx", "translate", [(0, (0, -150)), (hit * 0.8, (0, 10)), (hit, (0, 0)), (d * 0.8, (0, 0)),
                                      (d, (0, -70))])
        anim.keys("fx", "rotate", [(0, tilt - 10), (hit, tilt), (d, tilt + 4)])
        anim.keys("body", "scale", [(0, (0.7, 0.7)), (hit, (1.1, 1.1)), (d, (1.0, 1.0))])
    elif name == "spider-special-1":
        inward = anim.name == "disappear"
        a, b = (1, 0.1) if inward else (0.1, 1)
        anim.keys("body", "scale", [(0, (a, a)), (d, (b, b))])
    else:
        anim.keys("body", "scale", [(0, (0.3, 0.3)), (hit, (1.1, 1.1)), (d, (0.8, 0.8))])
        anim.keys("fx", "rotate", [(0, 0), (d, -180)])
    rising = name == "mage-special"  # fades in as it comes out of the ground
    for s in rig.skel.slots:
        if s["name"].startswith("fx"):
            anim.show(s["name"], 0, s["name"])
            anim.tint(s["name"], 0, (255, 255, 255, 40 if rising else 255))
            if rising:
                anim.tint(s["name"], hit * 0.7, (255, 255, 255, 255))
            anim.tint(s["name"], d * 0.8, (255, 255, 255, 255))
            anim.tint(s["name"], d, (255, 255, 255, 0))
            anim.show(s["name"], d, None)


def effects():
    out = []
    looks = {
        # Each special reads from across the field: broad blades with a glow where they strike, big ghost hands
        # (only the pictures: the effects' boxes come from the prop's size).
        "swordman-special": [("fx_flash", 120, 44, 0, 8, (150, 200, 255, 210)),
                             ("fx_blade", 34, 180, 0, 90, (200, 230, 255, 240)),
                             ("fx_hilt", 64, 14, 0, 178, (240, 210, 90, 255))],
        "mage-skill-3": [("fx_bolt", 14, 160, 0, 80, (250, 250, 120, 230)), ("fx_flash", 80, 20, 0, 10, (255, 255, 200, 200))],
        "mage-skill-4": [("fx_ring", 220, 24, 0, 12, (170, 90, 250, 200)), ("fx_core", 60, 60, 0, 40, (230, 190, 255, 220))],
        "mage-special": [("fx_flash", 130, 40, 0, 6, (140, 255, 170, 200)),
                         ("fx_hand", 76, 140, 0, 70, (90, 60, 130, 235)), ("fx_claws", 84, 22, 0, 140, (140, 255, 170, 160))],
        "fenrir-special": [("fx_spike", 30, 140, 0, 70, (180, 220, 255, 240)), ("fx_base", 70, 14, 0, 7, (220, 240, 255, 220))],
        "harpy-special": [("fx_bolt", 18, 180, 0, 90, (255, 240, 120, 230)), ("fx_flash", 90, 24, 0, 12, (255, 255, 220, 200))],
        "spider-special-3": [("fx_spike", 26, 120, 0, 60, (120, 60, 90, 240)), ("fx_base", 60, 12, 0, 6, (90, 50, 70, 220))],
    }
    for name, anims in F.EFFECTS.items():
        out.append(effect(name, anims, looks[name], anims))
    web = [("fx_web_h", 120, 8, 0, 60, (240, 240, 240, 220)), ("fx_web_v", 8, 130, 0, 60, (240, 240, 240, 220)),
           ("fx_web_c", 70, 70, 0, 60, (230, 230, 230, 120))]
    out.append(effect("spider-special-1", [], web, {}, extra_anims=["appear", "disappear"]))
    return out


def field():
    out = []
    tower_colors = [(150, 130, 100), (120, 120, 140), (90, 80, 110)]
    for i, c in enumerate(tower_colors, start=1):
        layers = [("base", 150, 40, 0, 20, c + (255,)), ("wall", 110, 180, 0, 130, rigs.shade(c, 1.15)),
                  ("roof", 140, 40, 0, 240, (170, 50, 40, 255)), ("flag", 30, 20, 15, 280, (240, 220, 60, 255))]
        rig = rigs.prop("defense-tower-%d" % i, 150, 260, {"default": layers})
        for anim_name, d in (("idle", 1.5), ("explode", 1.2)):
            anim = rig.skel.animation(anim_name, d)
            if anim_name == "idle":
                anim.keys("fx", "rotate", [(0, 0), (d * 0.5, 2), (d, 0)])
            else:
                anim.keys("body", "scale", [(0, (1, 1)), (d * 0.3, (1.1, 0.9)), (d, (1.2, 0.1))])
                for s in ("base", "wall", "roof", "flag"):
                    anim.tint(s, 0, (255, 255, 255, 255))
                    anim.tint(s, d, (80, 40, 30, 160))
            motions.key_boxes(anim, rig, [], None)
        out.append((rig, {"name": rig.skel.name}, {}))

    foods = {"food-item01": (220, 60, 60), "food-item02": (240, 170, 40), "food-item03": (90, 200, 90)}
    colors = {s: [("fx_food", 30 + 6 * i, 30 + 6 * i, 0, 20, c + (255,)), ("fx_leaf", 10, 8, 4, 40 + 6 * i, (50, 140, 40, 255))]
              for i, (s, c) in enumerate(foods.items())}
    rig = rigs.prop("collectible", 50, 50, colors, skins=list(foods))
    for anim_name, d in (("appear", 0.5), ("idle", 1.0), ("collected", 0.5), ("disappear", 0.5)):
        anim = rig.skel.animation(anim_name, d)
        if anim_name == "idle":
            anim.keys("fx", "translate", [(0, (0, 0)), (d * 0.5, (0, 8)), (d, (0, 0))])
        else:
            motions.grow(anim, rig, d, inward=anim_name != "appear")
            if anim_name == "collected":
                anim.keys("fx", "translate", [(0, (0, 0)), (d, (0, 60))])
        motions.key_boxes(anim, rig, [], None)
    out.append((rig, {"name": "collectible"}, {}))
    return out


def flat(name, layers, anims, skins=None):
    """Decorations and banners without boxes: anims {name: (duration, fn(anim, rig))}."""
    colors = {s: layers[s] for s in skins} if skins else {"default": layers}
    rig = rigs.prop(name, 100, 100, colors, skins=skins, body=False)
    for anim_name, (d, fn) in anims.items():
        fn(rig.skel.animation(anim_name, d), rig)
    return rig, {"name": name}, {}


def _pop(anim, rig):
    d = anim.duration
    anim.keys("body", "scale", [(0, (0.2, 0.2)), (d * 0.3, (1.2, 1.2)), (d * 0.5, (1, 1)), (d, (1, 1))])


def _spin(anim, rig):
    anim.keys("fx", "rotate", [(0, 0), (anim.duration, -360)])


def _breathe(anim, rig):
    d = anim.duration
    anim.keys("body", "scale", [(0, (1, 1)), (d * 0.5, (1.06, 1.06)), (d, (1, 1))])


def _pulse(anim, rig):
    """Swells a little and fades to half and back (every slot on the fx bone)."""
    d = anim.duration
    anim.keys("body", "scale", [(0, (0.97, 0.97)), (d * 0.5, (1.05, 1.05)), (d, (0.97, 0.97))])
    for s in rig.skel.slots:
        anim.tint(s["name"], 0, (255, 255, 255, 255))
        anim.tint(s["name"], d * 0.5, (255, 255, 255, 110))
        anim.tint(s["name"], d, (255, 255, 255, 255))


def _fade_out(anim, rig):
    d = anim.duration
    anim.keys("body", "scale", [(0, (1, 1)), (d, (0.1, 0.1))])


def battle_ui():
    out = []
    portal = [("ring", 90, 200, 0, 100, (90, 60, 180, 230)), ("fx_core", 50, 160, 0, 100, (180, 140, 255, 200))]
    out.append(flat("portal", portal, {"portal_appear": (0.6, _pop), "portal_idle": (1.0, _breathe),
                                       "portal_disappear": (0.6, _fade_out)}))
    coins = {"coins-1": [("fx_coin", 24, 24, 0, 12, (250, 210, 40, 255)), ("fx_shine", 8, 8, -5, 18, (255, 255, 200, 255))],
             "coins-2": [("fx_coin", 40, 40, 0, 20, (250, 190, 30, 255)), ("fx_shine", 12, 12, -8, 30, (255, 255, 210, 255))]}

    def up(anim, rig):
        anim.keys("fx", "translate", [(0, (0, 0)), (anim.duration, (0, 80))])
        _spin(anim, rig)

    def bot(anim, rig):
        anim.keys("fx", "translate", [(0, (0, 80)), (anim.duration * 0.6, (0, 0)), (anim.duration, (0, 10))])

    out.append(flat("coin", coins, {"appear_up": (0.5, up), "appear_bot": (0.5, bot), "disappear": (0.4, _fade_out)},
                    skins=list(coins)))
    splash = {"blood-splash-1": [("fx_drop", 40, 14, 0, 60, (200, 20, 30, 230)), ("fx_spray", 16, 40, 10, 70, (170, 10, 20, 200))],
              "blood-splash-2": [("fx_drop", 30, 20, 0, 70, (190, 30, 40, 230)), ("fx_spray", 44, 10, -8, 60, (160, 20, 30, 200))]}

    def splat(anim, rig):
        d = anim.duration
        anim.keys("body", "scale", [(0, (0.2, 0.2)), (d * 0.5, (1.3, 1.3)), (d, (1.5, 1.5))])
        for s in ("fx_drop", "fx_spray"):
            anim.show(s, 0, s)
            anim.tint(s, 0, (255, 255, 255, 255))
            anim.tint(s, d, (255, 255, 255, 0))
            anim.show(s, d, None)
    rig, p, e = flat("blood-splash", splash, {"splash": (0.4, splat)}, skins=list(splash))
    for s in rig.skel.slots:
        s["attachment"] = None  # every enemy carries one: nothing shows until it splashes
    out.append((rig, p, e))
    # Banners are wordless plates: the battle writes each animation's word over
    # the plate in the player's language (the words' keys and the room they
    # have are in game/battle/BannerCaption.cpp; the rooms fit these plates).
    streaks = ["doublekill", "triplekill", "quadakill", "pentakill", "hexakill"]
    out.append(plate_banner("kill", streaks, {"style": "slash", "col": (226, 64, 40)}, 540, 72, 1.0, vanish=True))
    # The battle puts the hit count left of this skeleton's origin: the plate starts at the origin.
    # "hit" pops the word in at the first hit; "hits" turns it plural from the second on.
    out.append(plate_banner("hit", ["hit", "hits"], {"style": "tag", "col": (250, 220, 80)}, 142, 46, 0.4, x=69))
    # The sign stands at the window's right: it points right from left of its origin.
    out.append(plate_banner("go", ["go"], {"style": "sign", "col": (70, 186, 84)}, 250, 84, 0.8, x=-55, loop=True))
    # Below the top bar.
    out.append(plate_banner("warning", ["boss-coming", "be-careful"], {"style": "hazard", "col": (250, 90, 50)},
                            640, 78, 2.0, y=-40))
    out.append(plate_banner("victory", ["game_win"], {"style": "ribbon", "col": (232, 174, 40), "stars": True},
                            760, 150, 2.0))
    out.append(plate_banner("defeated", ["game_over"], {"style": "ribbon", "col": (98, 92, 116), "cracks": True},
                            760, 150, 2.0))
    return out


def plate_banner(name, groups, art, w, h, duration, x=0.0, y=0.0, loop=False, vanish=False):
    """A wordless banner (signs.plate): one animation per group that pops the
    plate in (or breathes, looped); with vanish it shows only while an
    animation plays."""
    rig = signs.plate(name, groups, art, w, h, x, y, hidden=vanish)
    for group in groups:
        anim = rig.skel.animation(group, duration)
        if len(groups) > 1 or vanish:
            signs.show_plate(anim, group, vanish=vanish)
        if loop:
            _breathe(anim, rig)
        else:
            _pop(anim, rig)
    return rig, {"name": name}, {}


def banner(name, words, pixel, color, duration, loop=False, plate=True, vanish=False, left_aligned=False):
    """A word banner; with vanish it shows only while an animation plays. A
    left-aligned banner starts at the skeleton's origin instead of centring on it."""
    longest = max(len(t) for t in words.values())
    width = longest * 4 * pixel + 2 * pixel
    rig, groups = signs.sign(name, words, pixel, color, plate=(width, 7 * pixel) if plate else None, hidden=vanish,
                             left_aligned=left_aligned)
    for anim_name in words:
        anim = rig.skel.animation(anim_name, duration)
        if len(words) > 1 or vanish:
            signs.show_group(anim, groups, anim_name, plate=plate, vanish=vanish)
        if loop:
            _breathe(anim, rig)
        else:
            _pop(anim, rig)
    return rig, {"name": name}, {}


def menu():
    out = []
    out.append(_start_screen())
    out.append(banner("logo", {"idle": "VELLMOOR"}, 14, (250, 210, 90, 255), 2.0, loop=True, plate=False))
    # The result screen's stars: "default" is an earned star (gold), "dim" one not earned (grey).
    stars = {"default": [("fx_medal", 46, 46, 0, 0, (245, 190, 30, 255))],
             "dim": [("fx_medal", 46, 46, 0, 0, (105, 112, 124, 255))]}
    out.append(flat("star-result", stars, {"animation": (0.6, _pop)}, skins=list(stars)))
    out.append(flat("effect-daily", [("fx_glow", 120, 120, 0, 0, (255, 240, 150, 120))], {"animation": (1.0, _breathe)}))
    out.append(flat("effect-btn-stage", [("fx_ring", 110, 110, 0, 0, (255, 255, 180, 110))], {"idle": (1.0, _breathe)}))
    # Calls to action: a warm rim around the button that swells and fades, its face left clear.
    out.append(flat("button-play", [("fx_frame", 318, 128, 0, 0, (255, 226, 120, 255))], {"idle": (1.2, _pulse)}))
    for n, slot in (("button-watch", "fx_frame"), ("button-fb", "fx_frame"), ("button-rate", "fx_halo")):
        out.append(flat(n, [(slot, 132, 132, 0, 0, (255, 220, 110, 255))], {"rate": (1.0, _pulse)}))
    return out


def _start_screen():
    """The title backdrop, 2000 x 720 around the screen's centre (art/title.py
    draws its parts): clouds drift and the castle's banners wave in "idle"."""
    skel = Skeleton("start-screen")
    skel.bone("root")
    skel.bone("body", "root", 0, 0)
    skel.bone("fx", "body", 0, 0)
    clouds = [("cloud_1", -520, 250, 380, 80), ("cloud_2", 160, 290, 300, 64), ("cloud_3", 620, 200, 420, 90),
              ("cloud_4", -120, 170, 260, 56)]
    flags = [("flag_1", 390, 172), ("flag_2", 302, 94), ("flag_3", 478, 110)]
    # The sky reaches 140 higher and the meadow 110 lower than a 16:9 window shows,
    # for taller windows (the start screen scales the title to fit 1100 units across).
    parts = [("sky", "body", 2000, 900, 0, 70, {"kind": "sky", "res": 0.5, "pad": 0, "extend_top": 140})]
    parts += [(n, n, w, h, 0, 0, {"kind": "cloud", "res": 1.0, "pad": 2}) for n, _, _, w, h in clouds]
    parts += [("hills", "body", 2000, 320, 0, -200, {"kind": "hills", "res": 0.5, "pad": 0}),
              ("castle", "body", 440, 400, 390, -10, {"kind": "castle", "res": 1.5, "pad": 0})]
    parts += [(n, n, 34, 30, 17, 15, {"kind": "flag", "res": 2.0, "pad": 1}) for n, _, _ in flags]
    parts += [("trees", "body", 2000, 260, 0, -250, {"kind": "trees", "res": 1.0, "pad": 0}),
              ("meadow", "body", 2000, 280, 0, -355, {"kind": "meadow", "res": 1.0, "pad": 0, "extend_bottom": 110}),
              ("heroes_l", "body", 225, 210, -360, -255,
               {"kind": "heroes", "who": ["swordman", "mage", "archer"], "unit": 1.3, "pad": 0}),
              ("heroes_r", "body", 150, 210, 375, -255,
               {"kind": "heroes", "who": ["warrius", "blade-dancer"], "unit": 1.3, "flip": True, "pad": 0})]
    for n, x, y, _, _ in clouds:
        skel.bone(n, "fx", x, y)
    for n, x, y in flags:
        skel.bone(n, "body", x, y)
    for slot, bone, w, h, x, y, art in parts:
        skel.slot(slot, bone, slot)
        skel.attach("default", slot, slot, rigs.art_region(w, h, x, y, dict(art, painter="title")))
    rig = rigs.Rig(skel, 1 / 125.0, "prop", "fx", (0, 0), front=1000)
    a = skel.animation("idle", 24.0)
    for i, (n, x, y, _, _) in enumerate(clouds):
        drift = 70 + 25 * i
        a.keys(n, "translate", [(0, (0, 0)), (12.0, (drift if i % 2 == 0 else -drift, 0)), (24.0, (0, 0))])
    for i, (n, _, _) in enumerate(flags):
        keys = []
        for k in range(13):
            t = k * 2.0
            keys.append((t, (1.0 - 0.12 * ((k + i) % 2), 1.0)))
        a.keys(n, "scale", keys)
        a.keys(n, "rotate", [(k * 3.0, (4 if (k + i) % 2 else -3)) for k in range(9)])
    return rig, {"name": "start-screen"}, {}


def ambient():
    """Scenery creatures the zones spawn (animation "fly", looped)."""
    out = []
    for name, base, accent in (("ambient-bird", (120, 90, 60), (230, 230, 220)),
                               ("ambient-bat", (60, 40, 70), (110, 80, 120))):
        rig = rigs.flier(name, 40, base, accent, None, fighting=False)
        anim = rig.skel.animation("fly", 0.5)
        motions.walk(anim, rig, 0.5)
        out.append((rig, {"name": name}, {}))
    return out


def everything():
    """[(rig, skel-param entry, {animation: expected attack-box rising edges})]."""
    return fighters() + effects() + field() + battle_ui() + menu() + ambient()


def loops(name):
    return name in LOOPED
