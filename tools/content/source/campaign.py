"""The campaign: every stage of the four zones, the try stage and the tutorial,
built from the plan in balance.py. Stage dictionaries have exactly the keys of a
stage file; gen_20_zones.py writes them and economy.py sums them up."""
from . import balance
from . import enemy_stats
from . import fighters

ORDINARY = [k for k in fighters.ENEMIES if k not in balance.BOSSES]

# Who fights beside each boss in its phase waves.
BOSS_SUPPORT = {
    "harpy": ["harpy-minion", "bone-flier", "bee"],
    "fenrir": ["bone-crawler", "skeleton-horse-1", "beetle"],
    "necromancer": ["ghost", "skeleton-melee", "bone-flier"],
    "spider-queen": ["bee", "fiend", "bone-crawler"],
}

TYPE_NAMES = ["normal", "defence", "mini-boss", "boss"]


def kind_index(kind):
    return fighters.ENEMIES.index(kind)


def enemy_list(entries):
    """The "enemies" text of a wave: kind:variant, comma separated."""
    return ",".join("%d:%d" % (kind_index(k), v) for k, v in entries)


def introduced_by(zone, stage):
    return [k for k in ORDINARY if balance.INTRODUCED[k] <= (zone, stage)]


def _rotate(items, n):
    if not items:
        return []
    n %= len(items)
    return items[n:] + items[:n]


def wave_pool(zone, stage, wave):
    """The kinds one wave draws from: what this stage introduces (twice, so it is
    met often), a rotating choice of this zone's kinds and a few veterans."""
    new = [k for k in ORDINARY if balance.INTRODUCED[k] == (zone, stage)]
    current = [k for k in ORDINARY if balance.INTRODUCED[k][0] == zone and balance.INTRODUCED[k][1] < stage]
    old = [k for k in ORDINARY if balance.INTRODUCED[k][0] < zone]
    pool = new * 2 + _rotate(current, wave)[:3] + _rotate(old, wave * 2)[:2]
    return [(k, zone) for k in pool]


def wave_points(zone, stage):
    return int(round((balance.WAVE_POINTS_BASE + balance.WAVE_POINTS_STEP * stage) * balance.TIER_POINT[zone] *
                     balance.ZONE_WAVE_SHARE[zone]))


def make_wave(pool, max_enemy, points, notice=""):
    strongest = max(enemy_stats.point(k, v) for k, v in pool)
    wave = {"maxEnemy": int(max_enemy), "totalPoint": int(max(points, strongest)), "enemies": enemy_list(pool)}
    if notice:
        wave["notice"] = notice
    return wave


def _round_to(x, step):
    return int(round(x / step)) * step


def rewards(zone, stage, stage_type):
    bonus = balance.BOSS_STAGE_BONUS if stage_type == 3 else 1.0
    gold = _round_to((balance.STAGE_GOLD_BASE + balance.STAGE_GOLD_STEP * stage) * balance.ZONE_REWARD[zone] * bonus, 50)
    exp = _round_to((balance.STAGE_EXP_BASE + balance.STAGE_EXP_STEP * stage) * balance.ZONE_EXP[zone] * bonus, 10)
    return {"gold": gold, "exp": exp, "nextGold": _round_to(gold * balance.REPLAY_SHARE, 50),
            "nextExp": _round_to(exp * balance.REPLAY_SHARE, 10)}


def make_stage(zone, stage):
    stage_type = balance.STAGE_TYPES[zone][stage]
    points = wave_points(zone, stage)
    max_enemy = min(6, 3 + stage // 3)
    st = {"type": stage_type}
    st.update(rewards(zone, stage, stage_type))
    fps = []
    w = 0
    if stage_type == 0:
        n_fp = 2 if stage < 4 else 3
        per_fp = 2 if stage < 5 else 3
        for _ in range(n_fp):
            fp = []
            for _ in range(per_fp):
                fp.append(make_wave(wave_pool(zone, stage, w), max_enemy, points))
                w += 1
            fps.append(fp)
    elif stage_type == 1:
        st["defenseHp"] = _round_to(balance.TOWER_HP[zone] * (1 + 0.05 * stage), 100)
        for _ in range(3):
            fp = []
            for _ in range(2):
                fp.append(make_wave(wave_pool(zone, stage, w), max_enemy + 1, points))
                w += 1
            fps.append(fp)
    elif stage_type == 2:
        order = [s for s in range(10) if balance.STAGE_TYPES[zone][s] == 2].index(stage)
        kind, variant, scale = balance.MINI_BOSSES[zone][order]
        st.update({"bossIndex": kind_index(kind), "bossSkinIndex": 1, "bossStatsIndex": variant,
                   "bossScale": float(scale)})
        for f in range(3):
            fp = []
            for i in range(2 if f < 2 else 3):
                last = f == 2 and i == 2
                # the mini-boss joins the last wave: fewer others beside it
                fp.append(make_wave(wave_pool(zone, stage, w), max(2, max_enemy - 2) if last else max_enemy,
                                    points // 2 if last else int(points * balance.MINI_BOSS_WAVE_SHARE[zone])))
                w += 1
            fps.append(fp)
    else:
        boss = balance.ZONES[zone]["boss"]
        st.update({"bossIndex": kind_index(boss), "bossSkinIndex": 0, "bossStatsIndex": 0})
        # the way to the boss: two waves of the zone's kinds (lighter than a
        # stage's in the later zones, so the hero meets the boss with most of
        # its hit points)
        cut = balance.BOSS_APPROACH_CUT[zone]
        approach_max = max(2, max_enemy - cut)
        approach_points = points // (1 + cut // 2) if cut else points
        fps.append([make_wave(wave_pool(zone, stage, w + i), approach_max, approach_points) for i in range(2)])
        support = [(k, zone) for k in BOSS_SUPPORT[boss]]
        # one wave starts with the boss and one at each quarter of its hit points
        # (two helpers at a time: the fight is the boss's)
        share = balance.BOSS_SUPPORT_SHARE[zone]
        fps.append([make_wave(support, 2, int(round(points * share))) for _ in range(4)])
    st["fightPoints"] = fps
    return st


def zone_stages(zone):
    return [make_stage(zone, s) for s in range(10)]


def try_stage():
    """Played from the hero select screen to try a locked hero: short, with every
    skill open and the special charged."""
    pool = [("skeleton-melee", 0), ("rat", 0), ("skeleton-archer", 0), ("bee", 0)]
    return {"type": 0, "fightPoints": [[make_wave(pool, 4, 12), make_wave(pool, 5, 16)]]}


TUTORIAL_NOTICES = ["key_tutorial_phase_%d" % i for i in range(1, 7)]


def tutorial():
    """One fight point of six waves, one per tutorial phase: attack, dash, jump at a
    bone flier, dash again, a skill, and the special against the mini-boss that
    joins the last wave."""
    melee = ("skeleton-melee", 0)
    waves = [
        make_wave([melee], 1, 2, TUTORIAL_NOTICES[0]),
        make_wave([melee], 2, 4, TUTORIAL_NOTICES[1]),
        make_wave([("bone-flier", 0)], 1, 4, TUTORIAL_NOTICES[2]),
        make_wave([melee, ("rat", 0)], 2, 4, TUTORIAL_NOTICES[3]),
        make_wave([melee], 2, 4, TUTORIAL_NOTICES[4]),
        make_wave([("rat", 0)], 1, 2, TUTORIAL_NOTICES[5]),
    ]
    return {"type": 2, "bossIndex": kind_index("skeleton-melee"), "bossSkinIndex": 1, "bossStatsIndex": 4,
            "bossScale": 1.4, "fightPoints": [waves]}
