"""Attack hit counts of every fighting skeleton: the one source both the skeleton
generator and the data-file generators read, so an attack table can never
disagree with the animation that plays it.

FIGHTERS[skeleton][animation] is a dict:

    "hits"      number of hits the attack deals (the "numHits" written into the
                fighter files; for shots and effects, the number of arrows, bolts,
                orbs or effect hits the attack releases)
    "box"       number of times the skeleton's "attack_box" slot must come up in
                this animation (a rising edge: width from below 1 to at least 1).
                For melee attacks box == hits. It is 0 where the hits come from
                projectiles or effect skeletons and the fighter's own box must stay
                down (a stray rising edge would renumber or forget shots in flight).
                A few animations key the box only to number hits that something
                else carries (see the notes on "fenrir" and "harpy").
    "at"        fraction (0..1) of the animation's duration at which each rising
                edge happens; len(at) == box. Between two edges the box must drop
                to a zero-size box (not an empty slot, which keeps the last box).
    "duration"  length of the animation in seconds, at time scale 1
    "source"    "box" (the skeleton's own attack box), "bullet" (flying sprites),
                "effect" (effect skeletons with their own attack box)
    "loop"      optional, True for an attack animation that is played looping
    "hold"      optional, True where the box of the last rising edge must stay up
                to the end of the animation (otherwise any short pulse that drops
                to a zero-size box before the next edge will do)
    "marker"    optional, True where the box only numbers hits carried by something
                else: key it as a 1 x 1 box at the feet

EFFECTS[skeleton][animation] describes the effect skeletons the same way (their
"attack_box" comes up "box" times; each rising edge is one hit).

Hero attack numbers (the position in the "attacks" array) map to animations in
HERO_ATTACKS; ally attack numbers in ALLY_ATTACKS. Enemy attack ids are the
kind's own table (see ENEMY_ATTACKS / the boss tables) and are written into
"enemies.plist".
"""
import facts


def _spread(n, first=0.35, last=0.8):
    """Evenly spaced hit moments between two fractions of an animation."""
    if n <= 0:
        return []
    if n == 1:
        return [round((first + last) / 2, 3)]
    step = (last - first) / (n - 1)
    return [round(first + i * step, 3) for i in range(n)]


def box(hits, duration, first=0.35, last=0.8, **extra):
    """A melee attack: its own attack box comes up once per hit."""
    d = {"hits": hits, "box": hits, "at": _spread(hits, first, last), "duration": duration, "source": "box"}
    d.update(extra)
    return d


def shot(hits, duration, source="bullet", **extra):
    """An attack whose hits fly as projectiles or play as effects: own box stays down."""
    d = {"hits": hits, "box": 0, "at": [], "duration": duration, "source": source}
    d.update(extra)
    return d


def marker(hits, duration, at, source, **extra):
    """An attack whose hits are carried by something else but numbered by the
    fighter's own attack box coming up at the given moments."""
    d = {"hits": hits, "box": len(at), "at": list(at), "duration": duration, "source": source, "marker": True}
    d.update(extra)
    return d


# Hero attack number -> animation(s). 7 and 8 play a first and a second part.
HERO_ATTACKS = [
    ("attack1",),
    ("attack2",),
    ("attack3",),
    ("attack4",),
    ("attack5",),
    ("charge_attack",),
    ("dash_attack",),
    ("jump_attack1_1", "jump_attack1_2"),
    ("jump_attack2_1", "jump_attack2_2"),
    ("skill1",),
    ("skill2",),
    ("skill3",),
    ("skill4",),
    ("special",),
]

# Names of the fourteen hero attacks, also the skill names.
HERO_ATTACK_NAMES = [
    "attack1", "attack2", "attack3", "attack4", "attack5", "charge_attack", "dash_attack",
    "jump_attack1", "jump_attack2", "skill1", "skill2", "skill3", "skill4", "special",
]

ALLY_ATTACKS = ["attack", "attack1", "attack_range", "attack_range1", "attack_charge", "attack_counter"]

HEROES = facts.HEROES
ALLIES = facts.ALLIES

# The 23 enemy kinds in EnemyType order.
ENEMIES = [
    "skeleton-melee", "skeleton-archer", "bone-flier", "bone-crawler", "ghost", "demon", "rat", "bee",
    "lich", "fiend", "dragon", "skeleton-boom", "berserker", "beetle", "skeleton-horse",
    "skeleton-horse-1", "lamia", "worm", "harpy-minion", "harpy", "fenrir", "necromancer", "spider-queen",
]

FIGHTERS = {
    # --- heroes ------------------------------------------------------------
    # Sword fighter: all-round, its special rains seven spectral swords (effects).
    "swordman": {
        "attack1": box(1, 0.50, 0.45, 0.45),
        "attack2": box(1, 0.50, 0.45, 0.45),
        "attack3": box(2, 0.60, 0.30, 0.65),
        "attack4": box(2, 0.65, 0.30, 0.65),
        "attack5": box(3, 0.85, 0.25, 0.70),
        "charge_attack": box(2, 0.80, 0.30, 0.65),
        "dash_attack": box(2, 0.70, 0.25, 0.60),
        "jump_attack1_1": box(1, 0.50, 0.50, 0.50),
        "jump_attack1_2": box(1, 0.50, 0.45, 0.45),
        "jump_attack2_1": box(2, 0.60, 0.30, 0.65),
        "jump_attack2_2": box(1, 0.55, 0.45, 0.45),
        "skill1": box(3, 1.00, 0.30, 0.75),
        "skill2": box(4, 1.20, 0.25, 0.75),
        "skill3": box(5, 1.40, 0.20, 0.80),
        "skill4": box(6, 1.60, 0.20, 0.85),
        "special": shot(7, 4.00, "effect"),
    },
    # Warrior: slow, heavy single blows.
    "warrius": {
        "attack1": box(1, 0.60, 0.50, 0.50),
        "attack2": box(1, 0.60, 0.50, 0.50),
        "attack3": box(1, 0.70, 0.55, 0.55),
        "attack4": box(2, 0.80, 0.35, 0.70),
        "attack5": box(2, 0.95, 0.35, 0.75),
        "charge_attack": box(1, 0.90, 0.50, 0.50),
        "dash_attack": box(1, 0.70, 0.40, 0.40),
        "jump_attack1_1": box(1, 0.50, 0.50, 0.50),
        "jump_attack1_2": box(1, 0.55, 0.50, 0.50),
        "jump_attack2_1": box(1, 0.55, 0.50, 0.50),
        "jump_attack2_2": box(1, 0.60, 0.50, 0.50),
        "skill1": box(2, 1.00, 0.35, 0.75),
        "skill2": box(3, 1.20, 0.30, 0.80),
        "skill3": box(3, 1.30, 0.30, 0.80),
        "skill4": box(4, 1.60, 0.25, 0.85),
        "special": box(6, 3.00, 0.25, 0.90),
    },
    # Mage: bolts for the combo and air attacks, its own box for charged, dash
    # and the first two skills, effect skeletons for skills 3, 4 and the special.
    "mage": {
        "attack1": shot(1, 0.50),
        "attack2": shot(1, 0.50),
        "attack3": shot(1, 0.55),
        "attack4": shot(3, 0.65),
        "attack5": shot(5, 0.75),
        "charge_attack": box(2, 0.90, 0.35, 0.70),
        "dash_attack": box(2, 0.70, 0.30, 0.60),
        "jump_attack1_1": shot(1, 0.50),
        "jump_attack1_2": shot(1, 0.50),
        "jump_attack2_1": shot(3, 0.55),
        "jump_attack2_2": shot(3, 0.55),
        "skill1": box(3, 1.00, 0.30, 0.75),
        "skill2": box(4, 1.20, 0.25, 0.80),
        "skill3": shot(3, 2.60, "effect"),
        "skill4": shot(2, 1.50, "effect"),
        "special": shot(15, 5.40, "effect"),
    },
    # Blade dancer: fast flurries of many small hits.
    "blade-dancer": {
        "attack1": box(2, 0.50, 0.30, 0.65),
        "attack2": box(2, 0.50, 0.30, 0.65),
        "attack3": box(3, 0.60, 0.25, 0.75),
        "attack4": box(3, 0.65, 0.25, 0.75),
        "attack5": box(4, 0.80, 0.20, 0.80),
        "charge_attack": box(3, 0.80, 0.30, 0.75),
        "dash_attack": box(3, 0.70, 0.25, 0.70),
        "jump_attack1_1": box(2, 0.50, 0.30, 0.70),
        "jump_attack1_2": box(2, 0.50, 0.30, 0.70),
        "jump_attack2_1": box(2, 0.55, 0.30, 0.70),
        "jump_attack2_2": box(2, 0.55, 0.30, 0.70),
        "skill1": box(4, 1.00, 0.20, 0.80),
        "skill2": box(5, 1.20, 0.20, 0.85),
        "skill3": box(6, 1.40, 0.15, 0.85),
        "skill4": box(8, 1.80, 0.15, 0.90),
        "special": box(12, 3.20, 0.10, 0.92),
    },
    # Archer: every attack is arrows; its own box never comes up.
    "archer": {
        "attack1": shot(1, 0.45),
        "attack2": shot(1, 0.45),
        "attack3": shot(1, 0.45),
        "attack4": shot(2, 0.55),
        "attack5": shot(3, 0.55),
        "charge_attack": shot(3, 0.60),
        "dash_attack": shot(3, 0.90),
        "jump_attack1_1": shot(1, 0.45),
        "jump_attack1_2": shot(1, 0.45),
        "jump_attack2_1": shot(3, 0.45),
        "jump_attack2_2": shot(3, 0.45),
        "skill1": shot(6, 1.20),
        "skill2": shot(19, 1.10),
        "skill3": shot(10, 1.20),
        "skill4": shot(15, 1.70),
        "special": shot(18, 3.80),
    },
    # --- allies (every ally hits with its own attack box) --------------------
    "ally-archer": {
        "attack": box(1, 0.60, 0.50, 0.50),
        "attack_range": box(1, 0.70, 0.55, 0.55),
        "attack_range1": box(1, 0.70, 0.55, 0.55),
        "attack_charge": box(3, 1.00, 0.35, 0.80),
    },
    "ally-mage": {
        "attack": box(1, 0.70, 0.55, 0.55),
        "attack1": box(1, 0.70, 0.55, 0.55),
        "attack_range": box(3, 1.10, 0.35, 0.80),
        "attack_range1": box(3, 1.10, 0.35, 0.80),
    },
    "ally-tanker": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack1": box(2, 0.80, 0.35, 0.70),
        "attack_range": box(1, 0.90, 0.55, 0.55),
        "attack_charge": box(3, 1.10, 0.30, 0.80),
        "attack_counter": box(1, 0.60, 0.40, 0.40),
    },
    # --- enemies (attack ids 0 "attack", 1 "attack1", 2 "attack_range",
    #     3 "attack_charge", 4 "attack_counter") ------------------------------
    "skeleton-melee": {
        "attack": box(1, 0.70, 0.55, 0.55),
        "attack1": box(2, 0.90, 0.40, 0.70),
    },
    "skeleton-archer": {
        "attack": box(1, 0.70, 0.55, 0.55),
        "attack_range": box(1, 0.90, 0.60, 0.60),
    },
    "bone-flier": {
        "attack": box(1, 0.80, 0.55, 0.55),
    },
    "bone-crawler": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack1": box(2, 0.80, 0.35, 0.70),
        "attack_range": box(1, 0.90, 0.60, 0.60),
    },
    "ghost": {
        "attack": box(1, 0.70, 0.55, 0.55),
        "attack1": box(2, 0.80, 0.35, 0.70),
        "attack_range": box(1, 0.90, 0.60, 0.60),
        "attack_charge": box(3, 1.20, 0.30, 0.80),
    },
    "demon": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack1": box(2, 0.90, 0.35, 0.70),
        "attack_charge": box(3, 1.30, 0.30, 0.80),
    },
    "rat": {
        "attack": box(1, 0.50, 0.50, 0.50),
        "attack1": box(1, 0.60, 0.50, 0.50),
        "attack_charge": box(2, 0.90, 0.35, 0.70),
    },
    "bee": {
        "attack": box(1, 0.60, 0.50, 0.50),
        "attack_charge": box(3, 1.10, 0.30, 0.80),
    },
    "lich": {
        # the near attack raises a rider (0.5 s in) and swipes once
        "attack": box(1, 1.00, 0.60, 0.60),
        "attack_range": box(1, 1.00, 0.60, 0.60),
        "attack_charge": box(2, 1.30, 0.40, 0.75),
    },
    "fiend": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack1": box(2, 0.80, 0.35, 0.70),
        "attack_range": box(1, 0.90, 0.60, 0.60),
        "attack_charge": box(3, 1.20, 0.30, 0.80),
    },
    "dragon": {
        "attack_range": box(2, 1.20, 0.45, 0.75),
        "attack_charge": box(3, 1.40, 0.30, 0.80),
    },
    "skeleton-boom": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack_range": box(1, 0.90, 0.60, 0.60),
        "attack_charge": box(1, 1.20, 0.70, 0.70),
        # its death is a blast: the die animation carries one hit of attack 0
        "die": box(1, 0.90, 0.50, 0.50),
    },
    "berserker": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack1": box(2, 0.80, 0.35, 0.70),
        "attack_charge": box(3, 1.20, 0.30, 0.80),
        "attack_counter": box(1, 0.60, 0.40, 0.40),
    },
    "beetle": {
        "attack": box(1, 0.80, 0.50, 0.50),
        "attack_charge": box(2, 1.20, 0.40, 0.75),
        "attack_counter": box(1, 0.60, 0.40, 0.40),
    },
    "skeleton-horse": {
        "attack": box(1, 0.80, 0.50, 0.50),
        "attack1": box(2, 1.00, 0.35, 0.70),
    },
    "skeleton-horse-1": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack_range": box(1, 0.90, 0.60, 0.60),
    },
    "lamia": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack_charge": box(2, 1.10, 0.35, 0.75),
    },
    "worm": {
        "attack": box(1, 0.80, 0.50, 0.50),
        "attack1": box(2, 1.00, 0.35, 0.70),
        # emerging under its target carries one hit of attack 3
        "appear": box(1, 0.90, 0.40, 0.40),
        # the sand storm slows through its attack range only (no attack is
        # current, so it never damages); the box comes up once and stays
        "sand_storm": box(1, 1.50, 0.20, 0.20, hold=True),
    },
    "harpy-minion": {
        "attack": box(1, 0.70, 0.50, 0.50),
        "attack_charge": box(2, 1.00, 0.35, 0.70),
        # the transformation hits with attack 1
        "transform": box(1, 1.00, 0.60, 0.60),
    },
    # --- bosses ----------------------------------------------------------------
    # Harpy ids: 0 attack, 1 attack_far_1, 2 attack_far_2, 3 attack_spell,
    # 4 invulnerable, 5 flying. During the spell the lightning skeleton carries
    # the box; the harpy's own box comes up in a short pulse just before each of
    # the three strikes (1.93, 2.86, 3.8 s). Rising edges are measured against
    # the lightning box, which replaces the harpy's box every frame: while the
    # lightning is down each frame of the pulse numbers a new hit, so every
    # strike carries a hit number of its own.
    "harpy": {
        "attack": box(1, 0.80, 0.50, 0.50),
        "attack_far_1": box(1, 1.00, 0.60, 0.60),
        "attack_far_2": box(2, 1.10, 0.45, 0.75),
        "attack_spell": marker(3, 4.40, [0.432, 0.643, 0.857], "effect"),
        "invulnerable": box(1, 0.90, 0.50, 0.50),
        "flying": shot(0, 1.00, "box"),
    },
    # Fenrir ids: 0 attack_near, 1 attack_near1, 2 attack_medium, 3 attack_far,
    # 4 attack_far1_1 (landing of the leap "attack_far1"), 5 attack_spin,
    # 6 attack_ice, 7 special (spikes). "attack_special" loops with a 0.8 s cycle
    # while the three spike waves rise at 0, 0.8 and 1.6 s: its own box comes up
    # at the end of each cycle so that every wave carries a new hit number.
    "fenrir": {
        "attack_near": box(1, 0.80, 0.50, 0.50),
        "attack_near1": box(2, 1.00, 0.35, 0.70),
        "attack_medium": box(1, 1.00, 0.55, 0.55),
        "attack_far": box(1, 1.10, 0.60, 0.60),
        "attack_far1": shot(0, 0.60, "box"),
        "attack_far1_1": box(1, 0.80, 0.30, 0.30),
        "attack_spin": box(3, 1.20, 0.25, 0.80),
        "attack_ice": box(2, 1.20, 0.45, 0.75),
        "attack_special": marker(3, 0.80, [0.9], "effect", loop=True),
        "attack_special_1": shot(0, 0.80, "box"),
    },
    # Necromancer ids: 0 attack, 1 attack1, 2 attack_range (orb), 3 attack_charge,
    # 4 attack_special, 5 attack_special1 (orb), 6 attack_special2.
    "necromancer": {
        "attack": box(1, 0.80, 0.50, 0.50),
        "attack1": box(2, 1.00, 0.35, 0.70),
        "attack_range": shot(1, 2.00),
        "attack_charge": box(2, 1.20, 0.40, 0.75),
        "attack_special": box(3, 1.80, 0.30, 0.80),
        "attack_special1": shot(1, 2.50),
        "attack_special2": box(4, 1.60, 0.25, 0.85),
    },
    # Spider Queen ids: 0 attack_near, 1 attack_near1, 2 attack_near2, 3 attack_far,
    # 4 attack_special1 (web: the box catches, the burst is hit 1),
    # 5 attack_special2 (counter), 6 attack_special3 (spikes), 7 attack_special4 (burn).
    "spider-queen": {
        "attack_near": box(1, 0.80, 0.50, 0.50),
        "attack_near1": box(2, 1.00, 0.35, 0.70),
        "attack_near2": box(3, 1.20, 0.30, 0.80),
        "attack_far": box(1, 1.00, 0.60, 0.60),
        "attack_special1": box(1, 1.20, 0.50, 0.50),
        "attack_special2": box(2, 1.00, 0.35, 0.70),
        "attack_special3": shot(3, 1.40, "effect"),
        "attack_special4": box(1, 1.10, 0.55, 0.55),
    },
}

EFFECTS = {
    "swordman-special": {"animation": box(1, 0.80, 0.40, 0.40)},
    "mage-skill-3": {"animate": box(1, 0.70, 0.30, 0.30)},
    "mage-skill-4": {"skill4": box(3, 1.40, 0.20, 0.80)},
    "mage-special": {
        "animate_01": box(1, 0.80, 0.45, 0.45),
        "animate_02": box(1, 0.80, 0.45, 0.45),
        "animate_03": box(1, 0.80, 0.45, 0.45),
        "animate_04": box(1, 0.80, 0.45, 0.45),
    },
    # a spike's box must be down again well before 0.72 s after its wave rose
    # (the next wave's hit number is taken at 0.72 s of the boss's 0.8 s cycle):
    # a short pulse, never held
    "fenrir-special": {"special_attack": box(1, 0.70, 0.35, 0.35)},
    "harpy-special": {"lighting": box(1, 0.60, 0.30, 0.30)},
    "spider-special-3": {"animate": box(1, 0.80, 0.35, 0.35)},
}

# Enemy attack id -> animation, for the ordinary kinds (the bosses keep their own
# tables above, in id order).
ENEMY_ATTACKS = ["attack", "attack1", "attack_range", "attack_charge", "attack_counter"]
BOSS_ATTACKS = {
    "harpy": ["attack", "attack_far_1", "attack_far_2", "attack_spell", "invulnerable", "flying"],
    "fenrir": ["attack_near", "attack_near1", "attack_medium", "attack_far", "attack_far1_1", "attack_spin",
               "attack_ice", "attack_special"],
    "necromancer": ["attack", "attack1", "attack_range", "attack_charge", "attack_special", "attack_special1",
                    "attack_special2"],
    "spider-queen": ["attack_near", "attack_near1", "attack_near2", "attack_far", "attack_special1",
                     "attack_special2", "attack_special3", "attack_special4"],
}


# Forward reach of attack boxes, in the fighter's own units (x grows in the
# direction it faces, feet at 0): (start, end). Melee attacks not listed reach
# DEFAULT_REACH; ranged enemy attacks, which have no projectiles, are long boxes.
# The distance boxes in "enemies.plist" and the ally files are derived from
# these, so an enemy only chooses an attack whose box can reach its target.
DEFAULT_REACH = (10, 190)
REACH = {
    "skeleton-archer": {"attack_range": (250, 900)},
    "bone-crawler": {"attack_range": (250, 800)},
    "ghost": {"attack_range": (250, 850), "attack_charge": (0, 260)},
    "lich": {"attack_range": (250, 900), "attack_charge": (0, 260)},
    "fiend": {"attack_range": (250, 850), "attack_charge": (0, 260)},
    "dragon": {"attack_range": (250, 950), "attack_charge": (0, 300)},
    "skeleton-boom": {"attack_range": (250, 800), "attack_charge": (250, 800), "die": (-200, 200)},
    "skeleton-horse-1": {"attack_range": (250, 850)},
    "berserker": {"attack_charge": (0, 260)},
    "demon": {"attack_charge": (0, 260)},
    "lamia": {"attack_charge": (0, 300)},
    "worm": {"appear": (-120, 120), "sand_storm": (-300, 300)},
    "harpy": {"attack_far_1": (250, 900), "attack_far_2": (250, 900)},
    "fenrir": {"attack_medium": (150, 500), "attack_far": (300, 900), "attack_spin": (-220, 220),
               "attack_ice": (0, 400), "attack_far1_1": (-200, 200), "attack_near": (0, 220),
               "attack_near1": (0, 220)},
    "necromancer": {"attack_charge": (0, 300), "attack_special": (-500, 500), "attack_special2": (0, 320)},
    "spider-queen": {"attack_far": (300, 900), "attack_special1": (0, 300), "attack_special4": (0, 300),
                     "attack_near": (0, 220), "attack_near1": (0, 220), "attack_near2": (0, 240)},
    "ally-archer": {"attack": (100, 750), "attack_range": (100, 750), "attack_range1": (100, 750),
                    "attack_charge": (100, 750)},
    "ally-mage": {"attack": (100, 650), "attack1": (100, 650), "attack_range": (100, 650),
                  "attack_range1": (100, 650)},
    "ally-tanker": {"attack_range": (100, 450)},
}


def reach(skeleton, animation):
    """(start, end) of the attack box along the facing direction."""
    return REACH.get(skeleton, {}).get(animation, DEFAULT_REACH)


def hero_num_hits(hero, attack):
    """numHits of hero attack number `attack`: the most hits any of its parts deals
    (the two parts of an air attack each number their hits from 1)."""
    return max(FIGHTERS[hero][anim]["hits"] for anim in HERO_ATTACKS[attack])


def ally_num_hits(ally, attack):
    anim = ALLY_ATTACKS[attack]
    entry = FIGHTERS[ally].get(anim)
    return entry["hits"] if entry else 0


def box_hits(skeleton, animation):
    """How many times the attack box comes up in an animation (0 when not listed)."""
    entry = FIGHTERS.get(skeleton, {}).get(animation) or EFFECTS.get(skeleton, {}).get(animation)
    return entry["box"] if entry else 0


def check():
    """Self-consistency of the tables; raises on a mistake."""
    for table in (FIGHTERS, EFFECTS):
        for skel, anims in table.items():
            for anim, e in anims.items():
                assert len(e["at"]) == e["box"], (skel, anim)
                assert all(0 < a < 1 for a in e["at"]), (skel, anim)
                assert e["at"] == sorted(e["at"]), (skel, anim)
                if e["source"] == "box" and e["hits"]:
                    assert e["box"] == e["hits"], (skel, anim)
                # two rising edges need at least 0.1 s between them
                times = [a * e["duration"] for a in e["at"]]
                assert all(b - a >= 0.08 for a, b in zip(times, times[1:])), (skel, anim)
    for hero in HEROES:
        for anims in HERO_ATTACKS:
            for anim in anims:
                assert anim in FIGHTERS[hero], (hero, anim)
    assert len(ENEMIES) == 23 and all(e in FIGHTERS for e in ENEMIES)
    for skel, anims in BOSS_ATTACKS.items():
        for anim in anims:
            assert anim in FIGHTERS[skel], (skel, anim)


check()
