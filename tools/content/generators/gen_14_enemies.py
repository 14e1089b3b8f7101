"""enemies.plist: one entry per enemy kind, in EnemyType order, with distance boxes
derived from the reach of each kind's attacks (fighters.py)."""

import math

from source import balance
from source import fighters
from source import geometry

ORDINARY_KEYS = ["attackNear", "attackNear1", "attackFar", "attackCharge", "attackCounter"]

# Mana each special move costs (its manaCharge is minus this); the behaviours
# wait for 10 or 15 mana before using them, and the timer gives 1 per second.
MANA_COST = {
    ("bee", "attack_charge"): 15, ("beetle", "attack_charge"): 15, ("dragon", "attack_charge"): 15,
    ("demon", "attack_charge"): 15, ("harpy-minion", "attack_charge"): 15,
    ("skeleton-boom", "attack_charge"): 10, ("lich", "attack"): 15, ("lich", "attack_charge"): 8,
    ("ghost", "attack_range"): 15, ("fiend", "attack_range"): 15, ("skeleton-horse-1", "attack_range"): 15,
    ("berserker", "attack_counter"): 15,
}

# Mana an everyday attack yields (its manaCharge): the rider's near blows
# pay for its lance throw, which it otherwise waited fifteen seconds for and
# almost never lived to make (4 throws in 960 battles).
MANA_GAIN = {("skeleton-horse-1", "attack"): 5}

# Half the narrowest body the enemies attack (the ally archer's is 35.8
# across): a target whose centre stands this far in front of where an attack
# box begins is still touched by it.
BODY_HALF = 17

# Kinds whose two-hit "attack1" ends with a knock-down.
NEAR1_FALLS = {"skeleton-horse", "worm", "demon", "bone-crawler"}
# Kinds that back off when a target stands on them (tested before the near box).
TOO_NEAR = {"skeleton-archer", "lich", "harpy-minion"}


def near_reach(kind, anim):
    """A target whose centre is this close is within the attack box (bodies are
    about 40 units wide)."""
    return int(geometry.extent(kind, anim)[1]) + 10


def near_start(kind, anim):
    """The nearest a target's centre may be for the attack box to touch it: 0,
    or where a box that begins well in front of the body (a horse's hooves, a
    queen's legs) first reaches a body's side."""
    return max(0, int(math.ceil(geometry.extent(kind, anim)[0] - BODY_HALF)))


def far_box(kind, anim, near_end):
    """Far enough to leave the near box, near enough for the ranged box to reach."""
    x1 = int(geometry.extent(kind, anim)[1]) - 10
    x0 = min(max(near_end + 30, int(x1 * 0.45)), x1 - 40)
    return box_text(x0, x1)


def box_text(x0, x1):
    """A distance box in the enemy's own units: x from x0 to x1, any sensible height."""
    return "%d,-300,%d,600" % (x0, x1 - x0)


def param(move=0, start_move=0.0, end_move=10.0, back=0, start_back=0.0, end_back=10.0, fall_id=0,
          mana=0, factor=1.0, fall_factor=None, special=False):
    p = {}
    if move:
        p.update({"move": int(move), "startMove": float(start_move), "endMove": float(end_move)})
    if back:
        p.update({"back": int(back), "startBack": float(start_back), "endBack": float(end_back)})
    if fall_id:
        p["fallId"] = int(fall_id)
    if mana:
        p["manaCharge"] = int(mana)
    p["atkFactor"] = float(factor)
    if fall_factor is not None:
        p["fallAtkFactor"] = float(fall_factor)
    if special:
        p["isSpecial"] = True
    return p


def ordinary_param(kind, anim):
    hits = fighters.FIGHTERS[kind][anim]["hits"]
    mana = MANA_GAIN.get((kind, anim), 0) - MANA_COST.get((kind, anim), 0)
    if anim == "attack":
        return param(move=40, end_move=0.2, mana=mana, factor=1.0)
    if anim == "attack1":
        fall = hits if kind in NEAR1_FALLS else 0
        return param(move=60, end_move=0.3, fall_id=fall, factor=0.75, fall_factor=1.1 if fall else None)
    if anim == "attack_range":
        factor = balance.RANGED_FACTOR.get(kind, 1.1)
        return param(back=80, start_back=0.0, end_back=0.2, mana=mana, factor=factor)
    if anim == "attack_charge":
        return param(move=300, start_move=0.1, end_move=0.5, fall_id=hits, mana=mana, factor=0.8, fall_factor=1.5)
    if anim == "attack_counter":
        return param(fall_id=1, mana=mana, factor=1.2)
    raise KeyError(anim)


def ordinary(kind):
    zone, hp, atk, df, spd, pt, idle, extra = balance.ENEMY_KINDS[kind]
    anims = fighters.FIGHTERS[kind]
    cfg = {"name": kind, "sfxAlias": balance.ENEMY_SFX[kind], "startFallTime": 0.05, "endFallTime": 0.4}
    cfg.update(extra)
    for anim in anims:
        if anim in fighters.ENEMY_ATTACKS:
            cfg[ORDINARY_KEYS[fighters.ENEMY_ATTACKS.index(anim)]] = ordinary_param(kind, anim)
    # the worm's emergence hits with its charge attack (at 0.8, like the other
    # charges: at 1.2 the worm, twice in every wave of stage 2-7, dealt two
    # thirds of what a hero lost there), the harpy minion's transformation
    # with its second near attack
    if kind == "worm":
        cfg["attackCharge"] = param(fall_id=1, factor=0.8)
    if kind == "harpy-minion":
        cfg["attackNear1"] = param(fall_id=1, factor=1.5)
    near_anim = "attack" if "attack" in anims else "attack_charge"
    near_end = near_reach(kind, near_anim)
    start = near_start(kind, near_anim)
    cfg["nearBox"] = box_text(start, near_end)
    if "attack_range" in anims:
        cfg["farBox"] = far_box(kind, "attack_range", near_end)
    if kind in TOO_NEAR:
        cfg["tooNearBox"] = "-20,-300,40,600"
    elif start > 0:
        # Its blows land only from start on: nearer, it steps back first
        # (horses and riders attacked a hero on top of them 10-13 % of the
        # time and landed 2 % of those blows).
        cfg["tooNearBox"] = "%d,-300,%d,600" % (-start, 2 * start)
    return cfg


def harpy():
    return {
        "name": "harpy", "startFallTime": 0.05, "endFallTime": 0.5, "isBig": True, "isFlier": True,
        "tooNearBox": "-30,-300,60,600", "nearBox": box_text(0, near_reach("harpy", "attack")),
        "mediumBox": box_text(near_reach("harpy", "attack"), int(geometry.extent("harpy", "attack_far_1")[1] * 0.45)),
        "farBox": far_box("harpy", "attack_far_1", near_reach("harpy", "attack")),
        # "attackFar" serves both far attacks (ids 1 and 2)
        "attackNear": param(move=60, end_move=0.3, factor=1.0),
        "attackFar": param(back=120, end_back=0.3, factor=1.2),
        # 1.8: with her body in reach of shots she fell more often, and the
        # spell after each fall made half of all her damage
        "attackSpell": param(factor=1.5),
        "invulnerable": param(fall_id=1, factor=1.0),
        "flying": param(),
    }


def fenrir():
    return {
        "name": "fenrir", "startFallTime": 0.06, "endFallTime": 1.2, "isBig": True,
        # the medium lunge and the spin travel about 150 units on their own
        # its jaws reach from 104 in front: nearer, it walks on past the target
        "nearBox": box_text(near_start("fenrir", "attack_near"), near_reach("fenrir", "attack_near")),
        "mediumBox": box_text(near_reach("fenrir", "attack_near"), near_reach("fenrir", "attack_medium") + 150),
        "farBox": box_text(near_reach("fenrir", "attack_medium") + 150, near_reach("fenrir", "attack_far") + 250),
        "attackNear": param(move=60, end_move=0.3, factor=1.0),
        "attackNear1": param(move=80, end_move=0.4, fall_id=2, factor=0.8, fall_factor=1.2),
        "AttackMedium": param(move=350, start_move=0.1, end_move=0.5, factor=1.2),
        # the far bite (id 3) comes from "attackCharge", read before the boss's own keys
        "attackCharge": param(move=600, start_move=0.2, end_move=0.7, fall_id=1, factor=1.3),
        "attackFar1": param(fall_id=1, factor=1.5),
        "attackSpin": param(move=400, start_move=0.1, end_move=0.9, fall_id=3, factor=0.7, fall_factor=1.0),
        "attackIce": param(fall_id=2, factor=1.0, fall_factor=1.4),
        "attackSpecial": param(factor=1.5, special=True),
    }


def necromancer():
    return {
        "name": "necromancer", "startFallTime": 0.05, "endFallTime": 0.5, "isBig": True,
        # orbs fly across the whole field: the far box only needs to start past the near one
        "nearBox": box_text(0, near_reach("necromancer", "attack")),
        "farBox": box_text(near_reach("necromancer", "attack") + 150, 900),
        "bulletX": 120.0, "bulletY": 70.0,  # chest high: a jump clears it
        "attackNear": param(move=40, end_move=0.3, factor=1.0),
        "attackNear1": param(move=60, end_move=0.3, fall_id=2, factor=0.8, fall_factor=1.2),
        "attackFar": param(factor=1.4),
        "attackCharge": param(move=300, start_move=0.1, end_move=0.5, fall_id=2, factor=1.0, fall_factor=1.4),
        "attackSpecial": param(fall_id=3, mana=-20, factor=1.0, fall_factor=1.6),
        "attackSpecial1": param(mana=-15, factor=2.0),
        "attackSpecial2": param(fall_id=4, mana=-20, factor=0.9, fall_factor=1.8),
    }


def spider_queen():
    return {
        "name": "spider-queen", "startFallTime": 0.05, "endFallTime": 0.5, "isBig": True,
        # her legs strike from 93 in front: nearer, she walks on past the target
        "nearBox": box_text(near_start("spider-queen", "attack_near"), near_reach("spider-queen", "attack_near")),
        "farBox": far_box("spider-queen", "attack_far", near_reach("spider-queen", "attack_near")),
        "attackNear": param(move=60, end_move=0.3, factor=1.0),
        "attackNear1": param(move=60, end_move=0.3, fall_id=2, factor=0.8, fall_factor=1.2),
        "attackNear2": param(move=80, end_move=0.4, fall_id=3, factor=0.7, fall_factor=1.3),
        # the venom she throws at range gathers mana for her spikes and burn
        # (at -5 mana she never held the 15 they need at range: 9 burns and 17
        # spike lines in 60 fights)
        "attackFar": param(mana=3, factor=1.2),
        "attackSpecial1": param(mana=-15, factor=2.0),
        # the counter follows every sixth or seventh hit she takes: at 1.3 a
        # hit it made 71 % of all her damage
        "attackSpecial2": param(move=120, end_move=0.3, fall_id=2, factor=0.3, fall_factor=0.5),
        "attackSpecial3": param(mana=-15, factor=1.2),
        "attackSpecial4": param(mana=-15, factor=1.3),
    }


BOSS_CONFIGS = {"harpy": harpy, "fenrir": fenrir, "necromancer": necromancer, "spider-queen": spider_queen}


def enemies():
    out = []
    for kind in fighters.ENEMIES:
        out.append(BOSS_CONFIGS[kind]() if kind in BOSS_CONFIGS else ordinary(kind))
    return out


def generate(ctx):
    ctx.write_plist("enemies.plist", enemies())
