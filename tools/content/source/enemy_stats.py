"""The enemy stat variants ("stats/enemies.plist"), computed from the tier-0 values
of balance.ENEMY_KINDS.

Ordinary kinds: variant t (0-3) is the kind as met in zone t + 1; variant 4 + t is
its elite form, which leads the mini-boss stages of that zone.
Bosses: variant 0 is the zone boss (boss stages always use variant 0); variants
1-3 are the boss met again as a mini-boss in zone 2-4 (tier 1-3).
"""
from . import balance
from . import fighters


def _round(x):
    return int(x + 0.5)


def _record(kind, label, hp, atk, df, spd, point, idle):
    return {"type": fighters.ENEMIES.index(kind), "name": "%s-%s" % (kind, label), "hp": _round(hp),
            "atk": _round(atk), "def": int(df), "spd": int(spd), "point": max(1, _round(point)),
            "idleBeforeAttack": float(idle)}


def _tier_scale(table, tier):
    """Scale at a (possibly fractional) tier, interpolating the table."""
    lo = int(tier)
    if lo >= len(table) - 1:
        return table[-1]
    f = tier - lo
    return table[lo] * (1 - f) + table[lo + 1] * f


def variants(kind):
    zone, hp, atk, df, spd, pt, idle, _ = balance.ENEMY_KINDS[kind]
    out = []
    if kind in balance.BOSSES:
        tiers = [zone, 1, 2, 3]
        for v, tier in enumerate(tiers):
            hp_scale = 1.0 if v == 0 else balance.BOSS_REPEAT_HP
            atk_scale = 1.0 if v == 0 else balance.BOSS_REPEAT_ATK
            out.append(_record(kind, "boss" if v == 0 else "mini%d" % tier,
                               hp * balance.TIER_HP[tier] * hp_scale, atk * balance.TIER_ATK[tier] * atk_scale,
                               df + balance.TIER_DEF[tier], spd + balance.TIER_SPD[tier],
                               pt * balance.TIER_POINT[tier] * (1.0 if v == 0 else 0.6), idle))
        return out
    for elite in (False, True):
        for tier in range(4):
            t = tier
            if kind == "berserker" and tier == 3 and not elite:
                t = balance.BERSERKER_SUMMON_TIER
            h = hp * _tier_scale(balance.TIER_HP, t) * (balance.ELITE_HP if elite else 1)
            a = atk * _tier_scale(balance.TIER_ATK, t) * (balance.ELITE_ATK if elite else 1)
            d = df + balance.TIER_DEF[tier] + (balance.ELITE_DEF if elite else 0)
            s = spd + balance.TIER_SPD[tier]
            p = pt * _tier_scale(balance.TIER_POINT, t) * (balance.ELITE_POINT if elite else 1)
            out.append(_record(kind, ("elite%d" if elite else "tier%d") % tier, h, a, d, s, p, idle))
    return out


def all_variants():
    """{kind: [records]} for every kind, in EnemyType order."""
    return {kind: variants(kind) for kind in fighters.ENEMIES}


def point(kind, variant):
    v = variants(kind)
    return (v[variant] if variant < len(v) else v[0])["point"]
