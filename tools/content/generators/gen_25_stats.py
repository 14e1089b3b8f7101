"""stats/character-bases.plist, stats/character-level-ups.plist, stats/ally-bases.plist,
stats/ally-level-ups.plist and stats/enemies.plist."""

from source import balance
from source import enemy_stats
from source import fighters


def _bases(names, table):
    return [{"name": n, "hp": table[n]["hp"], "atk": table[n]["atk"], "def": table[n]["def"]} for n in names]


def _level_ups(t):
    return {"hp": int(t["hp"]), "atk": int(t["atk"]), "def": int(t["def"]), "addParam": int(t["addParam"]),
            "mulParam": int(t["mulParam"]), "powParam": float(t["powParam"])}


def enemies():
    out = []
    for kind, records in enemy_stats.all_variants().items():
        out.extend(records)
    return out


def generate(ctx):
    ctx.write_plist("stats/character-bases.plist", _bases(fighters.HEROES, balance.HERO_BASES))
    ctx.write_plist("stats/character-level-ups.plist", _level_ups(balance.HERO_LEVEL_UPS))
    ctx.write_plist("stats/ally-bases.plist", _bases(fighters.ALLIES, balance.ALLY_BASES))
    ctx.write_plist("stats/ally-level-ups.plist", _level_ups(balance.ALLY_LEVEL_UPS))
    ctx.write_plist("stats/enemies.plist", enemies())
