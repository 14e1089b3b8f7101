"""configs/players/<hero>.plist and configs/allies/<ally>.plist: attack tables whose
hit counts come from fighters.py, so they always match the skeletons."""

from source import balance
from source import fighters
from source import geometry

# Total damage of each hero attack in percent of atk, over all its hits on one target.
ATTACK_TOTAL = [100, 110, 130, 150, 200, 220, 150, 120, 140, 300, 400, 520, 700, 1500]

# How strongly each class's attacks hit (the warrior's blows are slow and heavy).
HERO_POWER = {"swordman": 1.0, "warrius": 1.12, "mage": 1.0, "blade-dancer": 0.95, "archer": 0.95}

# Shots released in patterns: how many of them reach one target, on average.
EXPECTED_HITS = {
    ("archer", 4): 2, ("archer", 5): 2, ("archer", 6): 2, ("archer", 8): 2, ("archer", 9): 4,
    ("archer", 10): 4, ("archer", 11): 5, ("archer", 12): 8, ("archer", 13): 12,
    ("mage", 3): 2, ("mage", 4): 3, ("mage", 8): 2, ("mage", 11): 2, ("mage", 13): 6,
    ("swordman", 13): 4,
}

# Attacks that knock the target down on their last hit.
FALL_ON_LAST = {4, 5, 6, 8, 11, 12, 13}
# Attacks enemies may block (the plain combo and the air attacks).
BLOCKABLE = {0, 1, 2, 3, 4, 7, 8}
# Attacks that make light enemies play their hurt reaction.
HURT = {5, 6, 9, 10, 11, 12}

# Forward step while attacking: (startMove, move, endMove) in seconds and units/s.
STEP = {0: (0.02, 160, 0.15), 1: (0.02, 160, 0.15), 2: (0.02, 180, 0.18), 3: (0.02, 180, 0.2),
        4: (0.05, 220, 0.25), 5: (0.05, 320, 0.3), 6: (0.0, 900, 0.28), 9: (0.1, 150, 0.4),
        10: (0.1, 150, 0.4)}


def _times(skeleton, anim, scale):
    """Seconds of stateTime at which each hit of an animation lands."""
    e = fighters.FIGHTERS[skeleton][anim]
    return [a * e["duration"] / scale for a in e["at"]]


def _scale_of(attack):
    c = balance.COMMONS
    if attack == 6:
        return c["TimeScaleDash"]
    if attack >= 9:
        return c["TimeScaleSkill"]
    return c["TimeScaleNormalAtk"]


def hero_attack(hero, index):
    anims = fighters.HERO_ATTACKS[index]
    n = fighters.hero_num_hits(hero, index)
    expected = EXPECTED_HITS.get((hero, index), n)
    total = ATTACK_TOTAL[index] * HERO_POWER[hero]
    # the two parts of an air attack each deal the whole table once
    per_hit = max(10, int(round(total / max(1, expected))))
    entry = {"name": fighters.HERO_ATTACK_NAMES[index], "damage": per_hit, "numHits": n}
    if index in FALL_ON_LAST:
        if n > 1:
            last = max(10, int(round(per_hit * 1.5)))
            entry["hits"] = [{"id": n, "damage": last, "isFall": True}]
        else:
            entry["isFall"] = True
    if index in BLOCKABLE:
        entry["isBlockable"] = True
    if index in HURT:
        entry["isHurt"] = True
    if index == 13:
        entry["isSpecial"] = True
    own_box = all(fighters.FIGHTERS[hero][a]["source"] == "box" for a in anims)
    if index in STEP and (own_box or index < 5):
        start, move, end = STEP[index]
        entry.update({"startMove": float(start), "move": float(move), "endMove": float(end)})
    scale = _scale_of(index)
    times = [t for anim in anims for t in _times(hero, anim, scale)]
    shake_at = times[-1] if times else fighters.FIGHTERS[hero][anims[-1]]["duration"] * 0.5 / scale
    if index in (5, 11, 12, 13):
        entry["startShake"] = round(shake_at, 3)
        entry["shakeDuration"] = 0.4 if index != 13 else 0.8
        entry["shakeRange"] = 8 if index != 13 else 14
    if index in (12, 13):
        entry["startVibrate"] = round(shake_at, 3)
    return entry


def hero_config(hero):
    scale = balance.COMMONS["TimeScaleNormalAtk"]
    f = fighters.FIGHTERS[hero]
    cfg = {
        "sfxAlias": balance.HERO_SFX[hero],
        "startFallTime": 0.05,
        "endFallTime": 0.4,
        # an air attack pressed again before 80 % of its first part goes on into the second
        "jumpAttack1End": round(f["jump_attack1_1"]["duration"] / scale * 0.8, 3),
        "jumpAttack2End": round(f["jump_attack2_1"]["duration"] / scale * 0.8, 3),
        "attacks": [hero_attack(hero, i) for i in range(len(fighters.HERO_ATTACKS))],
    }
    if hero in ("archer", "mage"):
        # Shots leave at the height of the smallest bodies (rats stand 55 tall,
        # skeletons 120): ground shots at 45, air shots and patterns at 90;
        # and from the hand, 25 in front of the body's middle: from 70 they
        # flew over an enemy standing within reach (skeletons strike from 60,
        # riders stand on the hero), which the shooter then never hit.
        cfg.update({"bulletX": 25.0, "bulletY": 45.0, "bulletJumpY": 90.0})
    if hero == "mage":
        cfg["specialAttackDelta"] = 0.25
    return cfg


# --- allies -------------------------------------------------------------------
# Per ally attack number: (total damage %, manaCharge). Attacks used at 10 mana or
# more spend 10; the cheap ones yield a little.
ALLY_ATTACK_TABLE = {
    "ally-archer": {0: (260, -10), 2: (100, 3), 3: (110, 3), 4: (300, -10)},
    "ally-mage": {0: (110, 3), 1: (110, 3), 2: (330, -10), 3: (300, -10)},
    "ally-tanker": {0: (100, 2), 1: (140, 2), 2: (220, -10), 4: (260, 0), 5: (150, 0)},
}
# Attacks each ally uses on targets in its middle zone (its behaviour), and how
# close a target may come before the archer and the mage back off.
ALLY_MID_ATTACKS = {"ally-archer": [0, 2, 3, 4], "ally-mage": [0, 1, 2, 3], "ally-tanker": [2]}
ALLY_NEAR_ATTACKS = {"ally-tanker": [0, 1, 4]}
ALLY_BACK_OFF = {"ally-archer": 40, "ally-mage": 40}


def ally_boxes(ally):
    """near, mid and far zones: the middle one ends where the shortest attack used
    there still reaches; the far one is where the ally walks towards enemies."""
    def end(i):
        return int(geometry.extent(ally, fighters.ALLY_ATTACKS[i])[1]) + 10

    if ally in ALLY_BACK_OFF:
        near = ALLY_BACK_OFF[ally]
    else:
        near = min(end(i) for i in ALLY_NEAR_ATTACKS[ally])
    mid = max(near + 40, min(end(i) for i in ALLY_MID_ATTACKS[ally]))
    far = mid + 600
    text = "%d,-300,%d,600"
    return text % (0, near), text % (near, mid - near), text % (mid, far - mid)


ALLY_SFX = {"ally-archer": "aar", "ally-mage": "amg", "ally-tanker": "atk"}
ALLY_SOUND_ANIMS = ["appear", "attack", "attack1", "attack_range", "attack_range1", "attack_charge",
                    "attack_counter", "evade", "roar", "protect", "fall", "die"]


def ally_config(ally):
    attacks = []
    table = ALLY_ATTACK_TABLE[ally]
    for i, anim in enumerate(fighters.ALLY_ATTACKS):
        if i not in table:
            attacks.append({"name": anim, "damage": 0})
            continue
        total, mana = table[i]
        n = fighters.ally_num_hits(ally, i)
        entry = {"name": anim, "damage": max(10, int(round(total / n))), "numHits": n, "manaCharge": mana}
        if i == 4:
            entry["hits"] = [{"id": n, "isFall": True}]
        if i in (0, 1):
            entry["isBlockable"] = True
        if i == 5:
            entry["isFall"] = True
        attacks.append(entry)
    near, mid, far = ally_boxes(ally)
    stem = ALLY_SFX[ally]
    sounds = {}
    for k, anim in enumerate(ALLY_SOUND_ANIMS):
        if anim in fighters.FIGHTERS[ally] or anim not in fighters.ALLY_ATTACKS:
            sounds[anim] = "%s%02d" % (stem, k + 1)
    return {
        "startFallTime": 0.05,
        "endFallTime": 0.4,
        "nearBox": near,
        "midBox": mid,
        "farBox": far,
        "sounds": sounds,
        "attacks": attacks,
    }


def generate(ctx):
    for hero in fighters.HEROES:
        ctx.write_plist("configs/players/%s.plist" % hero, hero_config(hero))
    for ally in fighters.ALLIES:
        ctx.write_plist("configs/allies/%s.plist" % ally, ally_config(ally))
