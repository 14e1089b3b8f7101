"""Every tunable number of the battle: global constants, hero and ally growth,
enemy kinds and their tiers, difficulty, rewards and the campaign plan.

docs/content.md explains the reasoning; the generators gen_10 ... gen_30 only
turn these tables into the shipped files.
"""

# --- global constants (configs/commons.plist) --------------------------------
COMMONS = {
    "AttackedMove": 120,
    "BlockMove": 160,
    "FallMove": 260,
    "EvadeMove": 320,
    "AttackJumpStart": 0.12,
    "AttackJumpEnd": 0.55,
    "WaitForNextAttack": 0.12,
    "CollectibleDropRate": 12,
    "EnemyExpParam1": 1.15,
    "EnemyExpParam2": 6.0,
    "EnemyGoldParam1": 1.0,
    "EnemyGoldParam2": 12.0,
    "AttackMove": 120,
    "TimeScaleNormalAtk": 1.2,
    "TimeScaleSkill": 1.0,
    "TimeScaleDash": 1.1,
}

# --- difficulty (configs/difficulty.plist): item 0 hard, item 1 insane --------
# Enemy hp and attack were x1.7 / x1.5 on hard and x2.8 / x2.3 on insane: the
# balance sweep (docs/content.md) saw hard finished by the swordman in 8 and
# the blade dancer in 4 of 20 campaigns and insane by 7 of 100.
DIFFICULTY = [
    {"Exp": 2, "Gold": 2, "MaxEnemy": 1, "TotalPoint": 1.3, "DefenseHp": 1.4, "Hp": 1.5, "Atk": 1.35, "Point": 1.4},
    {"Exp": 3, "Gold": 3, "MaxEnemy": 2, "TotalPoint": 1.6, "DefenseHp": 2.0, "Hp": 2.5, "Atk": 2.0, "Point": 1.9},
]

# --- heroes and allies (stats/*) ------------------------------------------------
# The blade dancer began at 1050 / 95 / 5 and lost three times as many
# campaign stages as the swordman: its many small hits make it no sturdier, so
# it now stands with him in hp and defence. Both then lost zones 3-4 at the
# level easy brings them there nine times in ten (single battles, first-level
# skills, swordman 1200 / 100 / 6, blade dancer 1200 / 105 / 6): the two
# melee heroes without the warrius's weight take the crowds' blows full.
HERO_BASES = {  # PlayerType order
    "swordman": {"hp": 1400, "atk": 105, "def": 7},
    "warrius": {"hp": 1500, "atk": 110, "def": 9},
    "mage": {"hp": 950, "atk": 120, "def": 4},
    "blade-dancer": {"hp": 1550, "atk": 110, "def": 9},
    "archer": {"hp": 1000, "atk": 105, "def": 4},
}
# hp +8 % a level (it was 7): the later zones' crowds outlasted a hero of the
# level one pass of easy reaches there.
HERO_LEVEL_UPS = {"hp": 8, "atk": 6, "def": 4, "addParam": 120, "mulParam": 20, "powParam": 1.0}

ALLY_BASES = {  # AllyType order
    "ally-archer": {"hp": 800, "atk": 70, "def": 3},
    "ally-mage": {"hp": 700, "atk": 80, "def": 2},
    "ally-tanker": {"hp": 1800, "atk": 60, "def": 10},
}
ALLY_LEVEL_UPS = {"hp": 6, "atk": 5, "def": 4, "addParam": 120, "mulParam": 20, "powParam": 1.0}

# --- enemy kinds ----------------------------------------------------------------
# Kinds retuned by what the campaign bot's hero lost to them (the simulator's
# --trace sums it by kind and attack), each where it dealt far more than the
# kinds around it for its points: the beetle (1064 hp, 80 attack in zone 2,
# 5 points) and the worm at stages 2-4 and 2-7, the berserker (idle 0.5 s,
# a third more damage a second than the demon) at 3-6, the fiend (idle 0.5 s)
# and the dragon (1.5 times the demon's hp) in zone 4. The balance sweep then
# found the same crowds the walls of zones 3-4 (3-7, 3-9, 4-4, 4-6, 4-8): the
# ghost (46), demon (58), berserker (56) and fiend (46) lost some attack.
# Small fliers hover at the height of the heroes' straight shots (no
# "addedPos"): lifted 30-40 higher, their bodies floated over the mage's bolts
# and the archer's arrows, so a shooter could hit them only from a jump while
# they pecked it from above.
# zone: the zone (0-3) that introduces the kind; tier 0 stats; flags of enemies.plist.
ENEMY_KINDS = {
    #                  zone  hp   atk def spd  pt  idle  extra
    "skeleton-melee":   (0, 260, 38, 2, 120, 2, 0.6, {"blockRate": 15}),
    "skeleton-archer":  (0, 200, 34, 1, 110, 2, 0.8, {}),
    "bone-flier":       (0, 180, 30, 0, 150, 2, 0.5, {"isFlier": True}),
    "bone-crawler":     (1, 340, 44, 3, 100, 3, 0.6, {}),
    "ghost":            (2, 300, 43, 2, 140, 3, 0.5, {}),
    "demon":            (2, 520, 54, 5, 120, 5, 0.7, {"isBig": True, "blockRate": 20}),
    "rat":              (0, 120, 24, 0, 200, 1, 0.3, {}),
    "bee":              (0, 160, 30, 0, 180, 2, 0.4, {"isFlier": True}),
    "lich":             (2, 420, 52, 3, 90, 5, 0.9, {}),
    "fiend":            (3, 380, 36, 3, 150, 4, 0.5, {"blockRate": 10}),
    "dragon":           (3, 460, 60, 6, 110, 8, 0.8, {"isBig": True, "isFlier": True}),
    "skeleton-boom":    (0, 220, 60, 1, 130, 3, 0.6, {}),
    "berserker":        (2, 600, 50, 5, 140, 6, 0.6, {"isBig": True, "counterAttackRate": 10}),
    "beetle":           (1, 440, 42, 6, 90, 5, 0.8, {"isBig": True, "blockRate": 25, "counterAttackRate": 10}),
    "skeleton-horse":   (1, 640, 60, 5, 170, 7, 0.6, {"isBig": True}),
    "skeleton-horse-1": (1, 260, 40, 2, 160, 3, 0.6, {}),
    "lamia":            (1, 420, 52, 3, 120, 4, 0.6, {"blockRate": 10}),
    "worm":             (1, 520, 38, 4, 100, 6, 0.8, {"isBig": True}),
    "harpy-minion":     (0, 280, 40, 2, 150, 3, 0.5, {"isFlier": True}),
    # bosses: variant 0 is the zone boss itself
    "harpy":            (0, 8000, 60, 5, 160, 60, 0.6, {"isBig": True, "isFlier": True}),
    "fenrir":           (1, 7400, 60, 6, 220, 60, 0.5, {"isBig": True}),
    "necromancer":      (2, 5240, 54, 6, 120, 60, 1.3, {"isBig": True}),
    "spider-queen":     (3, 5120, 56, 6, 150, 60, 1.0, {"isBig": True}),
}
# A far attack hits for 1.1 of the kind's attack, but for these two it is the
# everyday attack, unpaid by mana: the dragon backs away from a hero at hand
# and breathes from 300-400 units off, where a sword cannot answer (at 1.1 it
# dealt half of all a zone-4 hero lost), and the boom skeleton throws its
# bombs all fight long (1800 of the 2100 hp a hero lost at stage 1-6). The
# breath at 0.5, then 0.35, was still the most a zone-4 hero lost to one
# attack, and the lich's bolts (1.1) the most at 3-9.
RANGED_FACTOR = {"dragon": 0.25, "skeleton-boom": 0.6, "lich": 0.8}
BOSSES = ["harpy", "fenrir", "necromancer", "spider-queen"]

# Sound stems: the kind's eleven sounds are stem01 ... stem11.
ENEMY_SFX = {
    "skeleton-melee": "skm", "skeleton-archer": "ska", "bone-flier": "bfl", "bone-crawler": "bcr",
    "ghost": "gho", "demon": "dem", "rat": "rat", "bee": "bee", "lich": "lic", "fiend": "fie",
    "dragon": "dra", "skeleton-boom": "skb", "berserker": "ber", "beetle": "bet", "skeleton-horse": "skh",
    "skeleton-horse-1": "skr", "lamia": "lam", "worm": "wor", "harpy-minion": "hmi",
}
HERO_SFX = {"swordman": "sm", "warrius": "wr", "mage": "mg", "blade-dancer": "bd", "archer": "ar"}

# Growth of ordinary enemies by tier (the zone a stage belongs to). Zones 3
# and 4 were at x3.2 / x4.8 hp and x2.3 / x3.1 attack: every kind of their
# crowds wore a hero of the zone's level down, no one kind more than another.
# Bosses (variant 0) read their zone's tier too: their tier-0 values below
# are set so that they keep the hp and attack they had.
TIER_HP = [1.0, 1.9, 2.2, 3.0]
TIER_ATK = [1.0, 1.5, 1.7, 2.1]
TIER_DEF = [0, 2, 4, 6]
TIER_SPD = [0, 10, 20, 30]
TIER_POINT = [1.0, 1.5, 2.0, 2.5]
# Elite variants (tiers + 4) lead mini-boss stages: a bigger body, not a harder
# hitter (at x1.3 attack the elites of zones 2-4 outhit the zone's own boss).
# At x5 hp the elite berserker of 4-4 outlasted the Spider Queen herself and
# made 4-4 the wall of hard and insane.
ELITE_HP = 4.0
ELITE_ATK = 1.0
ELITE_POINT = 5.0
ELITE_DEF = 3
# Bosses met again as mini-bosses in later zones: variants 1..3 = tiers.
BOSS_REPEAT_HP = 0.6
# ... and their attack: at the full tier attack the Harpy's spell (attack 3)
# alone emptied a level-14 to 22 hero at stage 2-4.
BOSS_REPEAT_ATK = 0.5

# Enemy points of each helper wave of a zone's boss fight, as a share of a
# wave of its stage: the later zones' crowds hit hard enough to decide the
# fight on their own, so they bring fewer helpers.
BOSS_SUPPORT_SHARE = [0.6, 0.6, 0.35, 0.35]
# How much lighter the way to the boss is than a stage's waves, by zone:
# cut fewer enemies alive at a time and 1 + cut / 2 times fewer points.
BOSS_APPROACH_CUT = [0, 0, 4, 4]

# The berserkers the Necromancer raises read variant 3: keep them at the
# Necromancer's own strength rather than the last zone's.
BERSERKER_SUMMON_TIER = 1.0

# --- zones --------------------------------------------------------------------
ZONES = [
    {"name": "highland", "boss": "harpy", "colors": ["FFFFFF", "FFD8B0", "FFA8A8"]},
    {"name": "tundra", "boss": "fenrir", "colors": ["FFFFFF", "C8E0FF", "B0B8FF"]},
    {"name": "catacomb", "boss": "necromancer", "colors": ["FFFFFF", "E0C8FF", "FFA0C8"]},
    {"name": "lair", "boss": "spider-queen", "colors": ["FFFFFF", "D0FFC0", "FFB090"]},
]

# Stage types per stage index: 0 normal, 1 defence, 2 mini-boss, 3 boss.
STAGE_TYPES = [
    [0, 0, 1, 0, 2, 0, 1, 0, 2, 3],
    [0, 1, 0, 2, 0, 1, 0, 2, 1, 3],
    [0, 0, 2, 1, 0, 1, 0, 2, 0, 3],
    [0, 1, 0, 2, 1, 0, 2, 0, 1, 3],
]

# When each kind joins the pools: (zone, first stage index).
INTRODUCED = {
    "skeleton-melee": (0, 0), "rat": (0, 0), "skeleton-archer": (0, 1), "bee": (0, 2),
    "bone-flier": (0, 3), "skeleton-boom": (0, 5), "harpy-minion": (0, 6),
    "bone-crawler": (1, 0), "lamia": (1, 1), "beetle": (1, 3), "skeleton-horse": (1, 5),
    "skeleton-horse-1": (1, 5), "worm": (1, 6),
    "ghost": (2, 0), "lich": (2, 1), "demon": (2, 3), "berserker": (2, 5),
    "fiend": (3, 0), "dragon": (3, 2),
}

# Mini-boss of each mini-boss stage, in order of appearance in the zone:
# (kind, stats variant, display scale).
MINI_BOSSES = [
    [("skeleton-melee", 4, 1.5), ("harpy-minion", 4, 1.4)],
    [("harpy", 1, 1.0), ("skeleton-horse", 5, 1.3)],
    [("demon", 6, 1.35), ("fenrir", 2, 1.0)],
    [("berserker", 7, 1.35), ("necromancer", 3, 1.0)],
]

# Enemy points of a mini-boss stage's waves before the mini-boss's own, as a
# share of a stage wave: from zone 2 on, seven full waves of the zone's tough
# kinds wore the hero down before the mini-boss whatever its level.
MINI_BOSS_WAVE_SHARE = [1.0, 0.6, 0.6, 0.6]

# First-clear rewards of stage s of zone z: base + step × s, times the zone
# factor; replays pay REPLAY_SHARE of it.
STAGE_GOLD_BASE = 4000
STAGE_GOLD_STEP = 600
STAGE_EXP_BASE = 150
STAGE_EXP_STEP = 40
ZONE_REWARD = [1.0, 1.8, 2.8, 4.0]
ZONE_EXP = [1.0, 2.2, 3.6, 5.2]
REPLAY_SHARE = 0.3
BOSS_STAGE_BONUS = 1.5

# Enemy points of one wave in zone z, stage s: (WAVE_POINTS_BASE + WAVE_POINTS_STEP × s) × TIER_POINT[z].
WAVE_POINTS_BASE = 10
WAVE_POINTS_STEP = 1.2
# ... times this share by zone: zone 4's later stages (4-6, 4-8) were still
# lost nine times in ten by the swordman and the blade dancer at the level
# easy brings them there, up to six of the lair's enemies at a time.
ZONE_WAVE_SHARE = [1.0, 1.0, 1.0, 0.85]

# Tower hit points of a defence stage (before difficulty), by zone.
TOWER_HP = [3000, 5400, 8400, 12000]
