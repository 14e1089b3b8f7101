"""configs/commons.plist (global combat constants) and configs/difficulty.plist."""

from source import balance

INT_KEYS = {"AttackedMove", "BlockMove", "FallMove", "EvadeMove", "CollectibleDropRate", "AttackMove"}


def commons():
    out = {}
    for key, value in balance.COMMONS.items():
        out[key] = int(value) if key in INT_KEYS else float(value)
    return out


def difficulty():
    items = []
    for d in balance.DIFFICULTY:
        item = {}
        for key in ("Exp", "Gold", "MaxEnemy"):
            item[key] = int(d[key])
        for key in ("TotalPoint", "DefenseHp", "Hp", "Atk", "Point"):
            item[key] = float(d[key])
        items.append(item)
    return items


def generate(ctx):
    ctx.write_plist("configs/commons.plist", commons())
    ctx.write_plist("configs/difficulty.plist", difficulty())
