"""configs/skills.plist (one entry per hero attack, 14) and configs/costumes.plist
(three per hero)."""

from source import balance
from source import battle_texts as texts
from source import fighters

# name: (type, lvlUnlock, damage, damageUp, cooldown, cooldownUp, goldUp, icon)
# Type -1 entries (the first two combo blows) only carry their name.
SKILLS = [
    ("attack1", -1),
    ("attack2", -1),
    ("attack3", 0, 1, 100, 8, 0, 0, 800, "ic-combo-attack,ic-combo-attack,ic-combo-attack"),
    ("attack4", 0, 3, 100, 8, 0, 0, 1000, "ic-combo-attack,ic-combo-attack,ic-combo-attack,ic-combo-attack"),
    ("attack5", 0, 6, 100, 8, 0, 0, 1200,
     "ic-combo-attack,ic-combo-attack,ic-combo-attack,ic-combo-attack,ic-combo-attack"),
    ("charge_attack", 0, 2, 100, 8, 0, 0, 1000, "ic-combo-hold"),
    ("dash_attack", 0, 1, 100, 8, 6, 0.3, 900, "ic-combo-dash"),
    ("jump_attack1", 0, 2, 100, 8, 0, 0, 900, "ic-combo-jump,ic-combo-attack"),
    ("jump_attack2", 0, 4, 100, 8, 0, 0, 1100, "ic-combo-jump,ic-combo-attack,ic-combo-attack"),
    # the first skill must be open at level 1: the tutorial asks for it
    ("skill1", 1, 1, 100, 10, 8, 0.4, 1500, ""),
    ("skill2", 1, 3, 100, 10, 12, 0.5, 2000, ""),
    ("skill3", 1, 6, 100, 10, 16, 0.6, 2600, ""),
    ("skill4", 1, 10, 100, 10, 22, 0.8, 3400, ""),
    ("special", 1, 1, 100, 10, 0, 0, 4000, ""),
]


def skills():
    out = []
    for row in SKILLS:
        name = row[0]
        if row[1] == -1:
            out.append({"name": name})
            continue
        kind, unlock, damage, damage_up, cooldown, cooldown_up, gold_up, icon = row[1:]
        if kind == 1:
            titles = [texts.skill_title_key(name, h) for h in fighters.HEROES]
            descs = [texts.skill_desc_key(name, h) for h in fighters.HEROES]
        else:
            titles = [texts.skill_title_key(name)]
            descs = [texts.skill_desc_key(name)]
        entry = {"name": name, "type": kind, "lvlUnlock": unlock, "damage": damage, "damageUp": damage_up,
                 "goldUp": gold_up, "title": titles, "desc": descs}
        if cooldown:
            entry["cooldown"] = float(cooldown)
            entry["cooldownUp"] = float(cooldown_up)
        if icon:
            entry["icon"] = icon
        out.append(entry)
    assert [s["name"] for s in out] == fighters.HERO_ATTACK_NAMES
    return out


# Costume bonuses in percent of the hero's level-1 values (def and spd flat).
COSTUMES = [
    {"hp": 0, "atk": 0, "def": 0, "spd": 0, "gemUnlock": 0},
    {"hp": 10, "atk": 6, "def": 1, "spd": 10, "gemUnlock": 60},
    {"hp": 22, "atk": 12, "def": 3, "spd": 25, "gemUnlock": 150},
]


def costumes():
    out = []
    for hero in fighters.HEROES:
        base = balance.HERO_BASES[hero]
        row = []
        for i, c in enumerate(COSTUMES):
            entry = {"name": texts.costume_key(hero, i), "gemUnlock": c["gemUnlock"]}
            if i:
                entry.update({"hp": int(base["hp"] * c["hp"] / 100), "atk": int(base["atk"] * c["atk"] / 100),
                              "def": c["def"], "spd": c["spd"]})
            row.append(entry)
        out.append(row)
    return out


def generate(ctx):
    ctx.write_plist("configs/skills.plist", skills())
    ctx.write_plist("configs/costumes.plist", costumes())
