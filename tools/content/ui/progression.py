"""Progression tables: quests, daily and slot rewards, shop, power-ups, info lists.

Economy assumptions (gold-equivalents; 1 gem is worth about 1100 gold, the rate
the skill prices use):
- A first clear in zone 1 pays 4000-9400 gold; the first ally (30000 gold) is
  affordable after four or five stages. Quests, the calendar and the slot add
  roughly a third on top for a player who plays a few battles a day.
- The daily calendar (14 days, then again from day 1) pays gold, power-ups and
  two skill points per cycle; it never pays gems (the calendar cannot).
- The slot machine: a free spin a day and three video spins; a paid spin costs
  4 gems and is worth about 2800 gold on average, so paying is a small loss
  and the free spins are the point.
- Gold packs convert gems at 1250-1700 gold per gem (bigger packs better).
- The phone edition sells gem packs for money; the desktop edition has no
  store, so the gem packs and the "no ads" item are one-time gifts (kind 1),
  and the daily special offer is a one-time gem pack with the day's bonus.
"""
import facts


HEROES = facts.HEROES


# ----------------------------------------------------------------- quests
def _levels(targets, bonuses, icon):
    """bonuses: (amount, 0 gold / 1 gems) per level; icons rise in three tiers."""
    out = []
    for i, (t, (b, kind)) in enumerate(zip(targets, bonuses)):
        tier = 1 + min(2, i * 3 // max(1, len(targets)))
        out.append({"target": t, "bonus": b, "type": kind, "icon": f"quest-{icon}-{tier}"})
    return out


G, M = 0, 1  # bonus in gold, in gems


def _stage_target(zone, difficulty, stage):
    return zone * 30 + difficulty * 10 + stage


ACHIEVEMENTS = [
    ("key_quest_kill_title", "key_quest_kill_desc", 0, "kill",
     [50, 200, 500, 1500, 4000, 10000], [(500, G), (1500, G), (3000, G), (10, M), (20, M), (40, M)]),
    ("key_quest_battle_title", "key_quest_battle_desc", 9, "battle",
     [5, 20, 50, 120, 250], [(500, G), (1000, G), (2500, G), (5000, G), (15, M)]),
    ("key_quest_stage_title", "key_quest_stage_desc", 12, "stage",
     [_stage_target(z, 0, 9) for z in range(4)], [(5, M), (10, M), (15, M), (25, M)]),
    ("key_quest_hard_title", "key_quest_stage_desc", 12, "stage",
     [_stage_target(z, 1, 9) for z in range(4)] + [_stage_target(3, 2, 9)],
     [(10, M), (15, M), (20, M), (30, M), (60, M)]),
    ("key_quest_boss_title", "key_quest_boss_desc", 11, "boss",
     [1, 3, 6, 10, 16, 25], [(5, M), (5, M), (10, M), (15, M), (20, M), (30, M)]),
    ("key_quest_level_title", "key_quest_level_desc", 14, "level",
     [5, 10, 20, 35, 50, 75, 100], [(5, M), (5, M), (10, M), (15, M), (20, M), (30, M), (50, M)]),
    ("key_quest_skill_title", "key_quest_skill_desc", 10, "skill",
     [3, 10, 25, 50, 100], [(1000, G), (3000, G), (6000, G), (10, M), (20, M)]),
    ("key_quest_gold_title", "key_quest_gold_desc", 13, "gold",
     [20000, 100000, 300000, 1000000], [(5, M), (10, M), (20, M), (40, M)]),
    ("key_quest_daily_title", "key_quest_daily_desc", 16, "daily",
     [5, 20, 50, 100], [(5, M), (10, M), (15, M), (25, M)]),
    ("key_quest_powerup_title", "key_quest_powerup_desc", 17, "powerup",
     [5, 20, 50], [(1000, G), (3000, G), (10, M)]),
    ("key_quest_revive_title", "key_quest_revive_desc", 15, "revive",
     [1, 5, 15], [(500, G), (1500, G), (3000, G)]),
]

DAILY_QUESTS = [
    ("key_daily_kill_title", "key_quest_kill_desc", 0, "kill", [30, 80], [(1000, G), (3, M)]),
    ("key_daily_battle_title", "key_quest_battle_desc", 9, "battle", [3, 6], [(1500, G), (3, M)]),
    ("key_daily_boss_title", "key_quest_boss_desc", 11, "boss", [1], [(3, M)]),
    ("key_daily_skill_title", "key_quest_skill_desc", 10, "skill", [1], [(1000, G)]),
    ("key_daily_gold_title", "key_quest_gold_desc", 13, "gold", [10000], [(2, M)]),
    ("key_daily_powerup_title", "key_quest_powerup_desc", 17, "powerup", [2], [(800, G)]),
]


def quest_book(book):
    return [{"title": t, "desc": d, "type": kind, "items": _levels(targets, bonuses, icon)}
            for t, d, kind, icon, targets, bonuses in book]


# ----------------------------------------------------------------- rewards
# Daily calendar: type 0 gold; 1 gold boost; 2 experience boost; 3 defence;
# 4 attack; 5 health (power-ups, "quantity"); 6 a skill point.
DAILY_REWARD = [
    {"type": 0, "gold": 2000, "icon": "ic-daily-gold-1"},
    {"type": 5, "quantity": 2, "icon": "ic-daily-hp"},
    {"type": 0, "gold": 4000, "icon": "ic-daily-gold-1"},
    {"type": 4, "quantity": 2, "icon": "ic-daily-atk"},
    {"type": 2, "quantity": 2, "icon": "ic-daily-xp"},
    {"type": 0, "gold": 8000, "icon": "ic-daily-gold-2"},
    {"type": 6, "quantity": 1, "icon": "ic-daily-skill"},
    {"type": 0, "gold": 5000, "icon": "ic-daily-gold-2"},
    {"type": 3, "quantity": 3, "icon": "ic-daily-def"},
    {"type": 1, "quantity": 2, "icon": "ic-daily-goldboost"},
    {"type": 0, "gold": 10000, "icon": "ic-daily-gold-3"},
    {"type": 4, "quantity": 3, "icon": "ic-daily-atk"},
    {"type": 5, "quantity": 3, "icon": "ic-daily-hp"},
    {"type": 6, "quantity": 1, "icon": "ic-daily-skill"},
]

# Slot reel, in the order of the fixed weights 10, 10, 10, 10, 10, 15, 10, 5, 15, 5
# (chances 20, 9, 9, 9, 9, 14, 9, 4, 14, 4 in 101).
SLOT_REWARD = [
    {"type": 0, "gold": 1000, "icon": "ic-slot-gold-1"},
    {"type": 5, "quantity": 1, "icon": "ic-reward-hp"},
    {"type": 0, "gold": 3000, "icon": "ic-slot-gold-2"},
    {"type": 4, "quantity": 1, "icon": "ic-reward-atk"},
    {"type": 8, "gem": 2, "icon": "ic-slot-gem-1"},
    {"type": 3, "quantity": 1, "icon": "ic-reward-def"},
    {"type": 0, "gold": 5000, "icon": "ic-slot-gold-2"},
    {"type": 8, "gem": 10, "icon": "ic-slot-gem-2"},
    {"type": 2, "quantity": 1, "icon": "ic-reward-xp"},
    {"type": 0, "gold": 20000, "icon": "ic-slot-gold-3"},
]

# ----------------------------------------------------------------- shop
ONCE, MANY, VIDEO = 1, 0, 2
# An article paid in money rather than gems carries its store price in
# "info" (a currency sign and an amount with cents); its buy button shows it.


def _item(name, tab, kind, effects, icon, gem=0, info="", for_player=-1):
    d = {"name": name, "tab": tab, "type": kind, "effects": effects, "icon": icon}
    if gem:
        d["gem"] = gem
    if info:
        d["info"] = info
    if for_player >= 0:
        d["forPlayer"] = for_player
    return d


def shop_items():
    items = [
        _item("Gem Pouch", 0, ONCE, {"AddGem": 10}, "shop-gem-1", info="$0.99"),
        _item("Gem Bag", 0, ONCE, {"AddGem": 20}, "shop-gem-2", info="$1.99"),
        _item("Gem Chest", 0, ONCE, {"AddGem": 40}, "shop-gem-3", info="$3.99"),
        _item("Gem Hoard", 0, ONCE, {"AddGem": 80}, "shop-gem-4", info="$6.99"),
        _item("Gold Handful", 1, MANY, {"AddGold": 5000}, "shop-gold-1", gem=4),
        _item("Gold Sack", 1, MANY, {"AddGold": 16000}, "shop-gold-2", gem=12),
        _item("Gold Cart", 1, MANY, {"AddGold": 45000}, "shop-gold-3", gem=30),
        _item("Gold Vault", 1, MANY, {"AddGold": 120000}, "shop-gold-4", gem=70),
        _item("Free Gold", 1, VIDEO, {"AddGold": 3000}, "shop-video"),
        _item("Warrius", 2, ONCE, {"UnlockCharacter": "1", "AddPowerUp": 2}, "shop-hero-warrius", gem=45),
        _item("Mage", 2, ONCE, {"UnlockCharacter": "2", "AddPowerUp": 2}, "shop-hero-mage", gem=90),
        _item("Blade Dancer", 2, ONCE, {"UnlockCharacter": "3", "AddPowerUp": 3}, "shop-hero-blade-dancer", gem=135),
        _item("Archer", 2, ONCE, {"UnlockCharacter": "4", "AddPowerUp": 3}, "shop-hero-archer", gem=180),
        _item("Hall of Heroes", 2, ONCE, {"UnlockCharacter": "1,2,3,4", "AddPowerUp": 5}, "shop-hero-swordman",
              gem=400),
    ]
    for h, hero in enumerate(HEROES):
        items.append(_item("Champion Outfit", 2, ONCE, {"UnlockCostume": 2, "AddGold": 30000},
                           f"shop-costume-{hero}", gem=290, for_player=h))
    items += [
        _item("Power-up Crate", 2, MANY, {"AddPowerUp": 5}, "shop-powerup", gem=20),
        _item("No Ads", 2, ONCE, {"RemoveAds": 1}, "shop-noads", info="$2.99"),
        _item("Daily Gems", 3, ONCE, {"AddGem": 30}, "shop-sale", info="$0.99"),
        _item("Daily Gold", 3, MANY, {"AddGold": 20000, "AddPowerUp": 2}, "shop-gold-2", gem=10),
    ]
    return items


# Effect order is fixed by the index: defence, attack, health, experience, gold.
POWER_UPS = [
    {"name": "Iron Skin", "icon": "ic-reward-def", "powerUp": 20},
    {"name": "Battle Fury", "icon": "ic-reward-atk", "powerUp": 20},
    {"name": "Vitality", "icon": "ic-reward-hp", "powerUp": 30},
    {"name": "Wisdom", "icon": "ic-reward-xp", "powerUp": 50},
    {"name": "Fortune", "icon": "ic-reward-gold", "powerUp": 50},
]

# ----------------------------------------------------------------- info lists
INFO_PLAYER = [{"name": "key_name_" + h.replace("-", "_"), "story": "key_story_" + h.replace("-", "_")}
               for h in HEROES]
INFO_ALLY = [{"name": "key_name_" + a.replace("-", "_"), "story": "key_story_" + a.replace("-", "_")}
             for a in facts.ALLIES]
