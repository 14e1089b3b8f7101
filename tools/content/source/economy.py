#!/usr/bin/env python3
"""Paper model of the campaign economy, for docs/content.md:

    cd tools/content && python3 -m source.economy

Plays every stage once per difficulty in unlock order (easy zone 1, then hard
zone 1 opens alongside easy zone 2, ...), counting first-clear rewards plus the
enemies of every wave killed by the hero, and prints gold, experience and the
hero's level along the way. It is a model, not the game: real battles add
drops, streaks, videos and quests, and lose some kills to the ally."""
import math

from . import balance
from . import campaign
from . import enemy_stats
from . import fighters

C = balance.COMMONS


def enemy_rewards(point):
    exp = int(0.5 + math.pow(point, C["EnemyExpParam1"]) * C["EnemyExpParam2"])
    gold = int(0.5 + math.pow(point, C["EnemyGoldParam1"]) * C["EnemyGoldParam2"])
    return exp, gold


def scaled(v, diff, key):
    if diff == 0:
        return v
    return int(0.5 + v * balance.DIFFICULTY[diff - 1][key])


def wave_rewards(wave, diff, share=1.0):
    """Spawns until the (scaled) total is spent, drawing the pool in turn."""
    pool = []
    for entry in wave["enemies"].split(","):
        k, v = (int(x) for x in entry.split(":"))
        pool.append(scaled(enemy_stats.point(fighters.ENEMIES[k], v), diff, "Point"))
    total = scaled(wave["totalPoint"], diff, "TotalPoint")
    spent = exp = gold = i = 0
    while spent < total:
        p = pool[i % len(pool)]
        e, g = enemy_rewards(p)
        spent += p
        exp += e
        gold += g
        i += 1
    return int(exp * share), int(gold * share)


def stage_rewards(stage, diff):
    exp, gold = stage["exp"], stage["gold"]
    if diff:
        exp *= balance.DIFFICULTY[diff - 1]["Exp"]
        gold *= balance.DIFFICULTY[diff - 1]["Gold"]
    kill_exp = kill_gold = 0
    for f, fp in enumerate(stage["fightPoints"]):
        for wave in fp:
            # the boss's helpers die with it: count half of them
            share = 0.5 if stage["type"] == 3 and f == 1 else 1.0
            e, g = wave_rewards(wave, diff, share)
            kill_exp += e
            kill_gold += g
    if stage["type"] in (2, 3):
        boss = fighters.ENEMIES[stage["bossIndex"]]
        variant = stage.get("bossStatsIndex", 0) if stage["type"] == 2 else 0
        e, g = enemy_rewards(scaled(enemy_stats.point(boss, variant), diff, "Point"))
        kill_exp += e
        kill_gold += g
    return exp + kill_exp, gold + kill_gold, kill_gold


def level_table(hero="swordman"):
    up = balance.HERO_LEVEL_UPS
    return [int(up["addParam"] + (i * up["mulParam"]) * math.pow(i, up["powParam"]) + 0.5) for i in range(100)]


def hero_stats(hero, level):
    b, up = balance.HERO_BASES[hero], balance.HERO_LEVEL_UPS
    i = level - 1
    return {k: int(b[k] + up[k] * i * b[k] / 100 + 0.5) for k in ("hp", "atk", "def")}


class Hero:
    def __init__(self):
        self.level, self.exp, self.gold = 1, 0, 0
        self.need = level_table()

    def reward(self, exp, gold):
        self.exp += exp
        self.gold += gold
        while self.level < 100 and self.exp >= self.need[self.level - 1]:
            self.exp -= self.need[self.level - 1]
            self.level += 1


def run():
    hero = Hero()
    zones = [campaign.zone_stages(z) for z in range(4)]
    rows = []
    # unlock order: a difficulty enters a zone once the difficulty below has finished it
    order = []
    for step in range(6):
        for diff in range(3):
            z = step - diff
            if 0 <= z < 4:
                order.append((z, diff))
    ally_at = None
    for z, diff in order:
        start_level = hero.level
        for s, stage in enumerate(zones[z]):
            exp, gold, kill_gold = stage_rewards(stage, diff)
            hero.reward(exp, gold)
            if ally_at is None and hero.gold >= 30000:
                ally_at = (z, diff, s)
        rows.append((z, diff, start_level, hero.level, hero.gold))
    return rows, ally_at


def main():
    zones = [campaign.zone_stages(z) for z in range(4)]
    print("## First clears, easy\n")
    print("| zone | stage | type | stage gold | stage exp | kill gold | kill exp | enemy points |")
    print("|---|---|---|---|---|---|---|---|")
    for z in range(4):
        for s, st in enumerate(zones[z]):
            exp, gold, kill_gold = stage_rewards(st, 0)
            pts = sum(w["totalPoint"] for fp in st["fightPoints"] for w in fp)
            print("| %d | %d | %s | %d | %d | %d | %d | %d |" % (
                z + 1, s + 1, campaign.TYPE_NAMES[st["type"]], st["gold"], st["exp"], kill_gold,
                exp - st["exp"], pts))
    rows, ally_at = run()
    print("\n## The campaign played in unlock order (swordman)\n")
    print("| zone | difficulty | level before | level after | gold so far (nothing spent) |")
    print("|---|---|---|---|---|")
    for z, diff, l0, l1, gold in rows:
        print("| %d | %s | %d | %d | %d |" % (z + 1, ["easy", "hard", "insane"][diff], l0, l1, gold))
    if ally_at:
        z, d, s = ally_at
        print("\nThe first ally (30000 gold) is affordable after zone %d stage %d (%s)." % (
            z + 1, s + 1, ["easy", "hard", "insane"][d]))
    # first few stages in detail
    print("\n## The first stages (easy)\n")
    hero = Hero()
    print("| stage | gold after | level after |")
    print("|---|---|---|")
    for s, st in enumerate(zones[0][:6]):
        exp, gold, _ = stage_rewards(st, 0)
        hero.reward(exp, gold)
        print("| 1-%d | %d | %d |" % (s + 1, hero.gold, hero.level))
    print("\n## Hero levels\n")
    need = level_table()
    print("| level | exp to fill | swordman hp | atk | def |")
    print("|---|---|---|---|---|")
    for lv in (1, 2, 5, 10, 15, 20, 30, 40, 50, 75, 100):
        st = hero_stats("swordman", lv)
        print("| %d | %d | %d | %d | %d |" % (lv, need[lv - 1], st["hp"], st["atk"], st["def"]))


GOLD_PER_GEM = 1100  # the skill prices' rate (Skill::getGem)
SLOT_WEIGHTS = [10, 10, 10, 10, 10, 15, 10, 5, 15, 5]
SALE_TABLE = [(5, 70), (10, 50), (20, 40), (20, 30), (45, 20)]


def strict_draw(weights):
    """Chance of each row for r in 0..100 with strict bounds (a miss counts for row 0 / the fallback)."""
    hits = [0] * len(weights)
    miss = 0
    for r in range(101):
        s = 0
        for i, w in enumerate(weights):
            if s < r < s + w:
                hits[i] += 1
                break
            s += w
        else:
            miss += 1
    return hits, miss


def progression_report():
    from generators.gen_30_skills_costumes import COSTUMES, SKILLS
    from ui import progression
    print("\n## Skills\n")
    gold_up = [row[7] for row in SKILLS if row[1] != -1]
    per_skill = sum(range(1, 10))  # levels 1..9 bought to reach 10
    print("Upgrading every skill of one hero to level 10: %d upgrades (skill points), %d gold or %d gems." % (
        len(gold_up) * 9, per_skill * sum(gold_up), sum(-(-lv * g // GOLD_PER_GEM) for g in gold_up for lv in range(1, 10))))
    print("\n## Slot machine\n")
    hits, _ = strict_draw(SLOT_WEIGHTS)
    hits[0] += 101 - sum(hits)
    gold = gems = powerups = 0.0
    for item, n in zip(progression.SLOT_REWARD, hits):
        p = n / 101
        gold += p * item.get("gold", 0) if item["type"] == 0 else 0
        gems += p * item.get("gem", 0) if item["type"] == 8 else 0
        powerups += p * item.get("quantity", 0) if 1 <= item["type"] <= 5 else 0
    value = gold / GOLD_PER_GEM + gems + powerups
    print("A spin pays on average %.0f gold, %.2f gems and %.2f power-ups: about %.1f gems of value for a 4-gem spin." % (
        gold, gems, powerups, value))
    hits, miss = strict_draw([w for w, _ in SALE_TABLE])
    hits[-1] += miss
    mean = sum(n * pc for n, (_, pc) in zip(hits, SALE_TABLE)) / 101
    print("\nThe daily sale bonus averages %.1f percent." % mean)
    print("\n## Free gems per day (a player who plays an hour)\n")
    online = 10 + 15
    daily = sum(l["bonus"] for q in progression.quest_book(progression.DAILY_QUESTS) for l in q["items"] if l["type"] == 1)
    slot_free = 4 * gems  # the free spin and three video spins
    print("| source | gems |")
    print("|---|---|")
    print("| online gifts 4 and 5 | %d |" % online)
    print("| daily quests (every level) | %d |" % daily)
    print("| four free slot spins (expected) | %.1f |" % slot_free)
    print("| total | %.1f |" % (online + daily + slot_free))
    once = sum(i["effects"].get("AddGem", 0) for i in progression.shop_items() if i["type"] == 1 and i["tab"] == 0)
    ach = sum(l["bonus"] for q in progression.quest_book(progression.ACHIEVEMENTS) for l in q["items"] if l["type"] == 1)
    print("\nOne-time gems: %d from the gem packs, %d from every achievement level." % (once, ach))
    print("Costumes cost %s gems; hero packages %s gems." % (
        "/".join(str(c["gemUnlock"]) for c in COSTUMES[1:]),
        "/".join(str(i["gem"]) for i in progression.shop_items() if "UnlockCharacter" in i["effects"])))


if __name__ == "__main__":
    main()
    progression_report()
