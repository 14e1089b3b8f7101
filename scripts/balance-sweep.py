#!/usr/bin/env python3
"""The balance sweep: plays whole campaigns of vellmoor-sim over many seeds in
parallel processes and writes the balance table (per hero and difficulty: the
campaigns finished of the seeds played, and where the others stopped).

    python3 scripts/balance-sweep.py --seeds 101-120
    python3 scripts/balance-sweep.py --seeds 101-120 --matrix --matrix-seeds 201-210 --out sweep.md

--bosses adds the bosses' kits: each zone's boss stage played on easy by every
hero at the level the boss is designed for, from --boss-seeds, and what each
attack of the boss took from the heroes (its share of the boss's damage; an
attack that never landed is named).

--matrix adds the stage matrix: every stage of the campaign played on easy as a
single battle by each hero at its natural level (the median level the hero
enters that stage with in the easy campaigns of the sweep, first-level skills
as on a fresh save), and the stages lost in nine battles of ten or more.

Campaigns are independent processes; --jobs (default 6, at most 6: the
machine is shared) of them run at once. The table is the same for the same
seeds and content, whatever the number of jobs.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys

HEROES = ["swordman", "warrius", "mage", "blade-dancer", "archer"]
DIFFICULTIES = ["easy", "hard", "insane"]
MAX_JOBS = 6
ZONES = 4
STAGES = 10


def seed_list(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            seeds.extend(range(int(a), int(b) + 1))
        elif part:
            seeds.append(int(part))
    if not seeds:
        raise argparse.ArgumentTypeError("no seeds in %r" % text)
    return seeds


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return done.returncode, done.stdout, done.stderr


def campaign(sim, content, hero, difficulty, seed):
    status, out, err = run([sim, "--content", content, "--campaign", "--difficulty", difficulty, "--hero", hero,
                            "--seed", str(seed)])
    lines = [line for line in out.splitlines() if line.startswith("{")]
    if status not in (0, 4) or not lines:
        raise RuntimeError("campaign %s %s seed %d: status %d: %s" % (hero, difficulty, seed, status, err.strip()))
    return json.loads(lines[-1])


def battle(sim, content, hero, zone, stage, level, seed):
    status, out, err = run([sim, "--content", content, "--zone", str(zone), "--stage", str(stage), "--hero", hero,
                            "--level", str(level), "--seed", str(seed), "--dt", "0.05", "--json"])
    lines = [line for line in out.splitlines() if line.startswith("{")]
    if status not in (0, 3) or not lines:
        raise RuntimeError("battle %s %d-%d seed %d: status %d: %s" % (hero, zone, stage, seed, status, err.strip()))
    return json.loads(lines[-1])


BOSS_STAGES = [("harpy", 1, 12), ("fenrir", 2, 18), ("necromancer", 3, 24), ("spider-queen", 4, 31)]
BOSS_ATTACKS = {
    "harpy": ["Near", "Far", "Far1", "Spell", "Invulnerable", "Flying"],  # Flying is a flight: no hit
    "fenrir": ["Near", "Near1", "Medium", "Far", "Far1", "Spin", "Ice", "Special"],
    "necromancer": ["Near", "Near1", "Range", "Charge", "Special", "Special1", "Special2"],
    "spider-queen": ["Near", "Near1", "Near2", "Far", "Web", "Counter", "Spikes", "Burn"],
}


# Boss "attacks" that carry no hit (the Harpy's flight to the middle of the field).
MOVES = {"Flying"}


def boss_fight(sim, content, hero, zone, level, seed):
    status, out, err = run([sim, "--content", content, "--zone", str(zone), "--stage", "10", "--hero", hero,
                            "--level", str(level), "--seed", str(seed), "--dt", "0.05", "--trace"])
    if status not in (0, 3):
        raise RuntimeError("boss %d hero %s seed %d: status %d: %s" % (zone, hero, seed, status, err.strip()))
    taken = {}
    for line in out.splitlines():
        if line.startswith("trace hero hp lost to ") and "(boss) attack " in line:
            attack, hp = line.split("(boss) attack ", 1)[1].split(":")
            taken[int(attack)] = taken.get(int(attack), 0) + int(hp)
    outcome = out.strip().splitlines()[-1].split(",")[0].replace("outcome ", "") if out.strip() else "?"
    return {"taken": taken, "outcome": outcome}


def boss_table(fights, heroes, seeds):
    rows = ["| boss (hero level) | won | share of the boss's damage by attack | never landed |", "|---|---|---|---|"]
    for boss, zone, level in BOSS_STAGES:
        total = {}
        won = 0
        for hero in heroes:
            for seed in seeds:
                f = fights[(boss, hero, seed)]
                won += f["outcome"] == "won"
                for attack, hp in f["taken"].items():
                    total[attack] = total.get(attack, 0) + hp
        names = BOSS_ATTACKS[boss]
        whole = sum(total.values()) or 1
        shares = ", ".join("%s %d %%" % (names[a] if a < len(names) else a, round(100.0 * hp / whole))
                           for a, hp in sorted(total.items(), key=lambda x: -x[1]))
        never = ", ".join(n for i, n in enumerate(names) if i not in total and n not in MOVES) or "none"
        rows.append("| %s (L%d) | %d/%d | %s | %s |" % (boss, level, won, len(heroes) * len(seeds), shares, never))
    return "\n".join(rows)


def wall(report):
    """Where a campaign stopped: the main-line stage it could not win."""
    for s in reversed(report["stages"]):
        if not s["sideTrip"] and not s["won"]:
            prefix = "" if s["difficulty"] == report["difficulty"] else s["difficulty"] + " "
            return "%s%d-%d" % (prefix, s["zone"], s["stage"])
    return "?"


def campaign_table(reports, seeds, heroes, difficulties):
    rows = ["| hero | " + " | ".join(difficulties) + " |", "|---|" + "---|" * len(difficulties)]
    for hero in heroes:
        cells = []
        for difficulty in difficulties:
            runs = [reports[(hero, difficulty, seed)] for seed in seeds]
            finished = sum(1 for r in runs if r["finished"])
            walls = {}
            for r in runs:
                if not r["finished"]:
                    w = wall(r)
                    walls[w] = walls.get(w, 0) + 1
            text = "%d/%d" % (finished, len(runs))
            if walls:
                text += " (" + ", ".join("%s x%d" % (w, n) for w, n in sorted(walls.items(), key=lambda x: -x[1])) + ")"
            cells.append(text)
        rows.append("| %s | %s |" % (hero, " | ".join(cells)))
    return "\n".join(rows)


def loss_table(reports, seeds, heroes, difficulties, top=8):
    """The stages lost most often on the way (every lost attempt of the main line)."""
    rows = ["| difficulty | stages lost most (lost attempts over all campaigns) |", "|---|---|"]
    for difficulty in difficulties:
        losses = {}
        for hero in heroes:
            for seed in seeds:
                for s in reports[(hero, difficulty, seed)]["stages"]:
                    if s["sideTrip"] or s["difficulty"] != difficulty:
                        continue
                    lost = s["attempts"] - (1 if s["won"] else 0)
                    if lost:
                        key = "%d-%d" % (s["zone"], s["stage"])
                        losses[key] = losses.get(key, 0) + lost
        worst = sorted(losses.items(), key=lambda x: -x[1])[:top]
        rows.append("| %s | %s |" % (difficulty, ", ".join("%s %d" % w for w in worst) or "none"))
    return "\n".join(rows)


def natural_levels(reports, seeds, hero):
    """Median level the hero enters each easy stage with (first attempt, main line)."""
    levels = {}
    for seed in seeds:
        report = reports.get((hero, "easy", seed))
        if report is None:
            continue
        seen = set()
        for s in report["stages"]:
            key = (s["zone"], s["stage"])
            if s["sideTrip"] or s["difficulty"] != "easy" or s["hero"] != hero or key in seen:
                continue
            seen.add(key)
            levels.setdefault(key, []).append(s["levelOnEntry"])
    return {key: int(statistics.median(v)) for key, v in levels.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser.add_argument("--sim", default=os.path.join(root, "build/release/tools/sim/vellmoor-sim"),
                        help="the simulator (default: the release build's)")
    parser.add_argument("--content", default=os.path.join(root, "content"), help="the content folder")
    parser.add_argument("--seeds", type=seed_list, default=seed_list("1-10"), help="campaign seeds, e.g. 1-20,31")
    parser.add_argument("--heroes", nargs="+", default=HEROES, choices=HEROES)
    parser.add_argument("--difficulties", nargs="+", default=DIFFICULTIES, choices=DIFFICULTIES)
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help="processes at once (1-%d)" % MAX_JOBS)
    parser.add_argument("--matrix", action="store_true", help="also the stage matrix at natural levels on easy")
    parser.add_argument("--matrix-seeds", type=seed_list, default=seed_list("1-10"), help="seeds of each battle")
    parser.add_argument("--bosses", action="store_true", help="also the bosses' kits at their designed levels")
    parser.add_argument("--boss-seeds", type=seed_list, default=seed_list("1-10"), help="seeds of each boss fight")
    parser.add_argument("--campaigns", default="yes", choices=["yes", "no"], help="play the campaigns (default yes)")
    parser.add_argument("--out", help="write the tables to this file as well")
    parser.add_argument("--json", help="write every campaign and battle result to this file")
    args = parser.parse_args()
    if not 1 <= args.jobs <= MAX_JOBS:
        parser.error("--jobs must be 1 to %d" % MAX_JOBS)
    if not os.access(args.sim, os.X_OK):
        parser.error("%s is not built (bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release)" % args.sim)
    difficulties = list(args.difficulties)
    if args.matrix and "easy" not in difficulties:
        difficulties.insert(0, "easy")  # the natural levels come from the easy campaigns

    if args.campaigns == "no" and args.matrix:
        parser.error("--matrix takes its levels from the campaigns")
    jobs = [(h, d, s) for d in difficulties for h in args.heroes for s in args.seeds] if args.campaigns == "yes" else []
    reports = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(campaign, args.sim, args.content, *job): job for job in jobs}
        for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
            reports[futures[future]] = future.result()
            print("\rcampaigns %d/%d" % (n, len(jobs)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)

    out = []
    if jobs:
        out += ["## Campaigns finished / seeds (seeds %s)" % ",".join(map(str, args.seeds)), "",
                campaign_table(reports, args.seeds, args.heroes, difficulties), "",
                loss_table(reports, args.seeds, args.heroes, difficulties)]

    if args.bosses:
        work = [(b, h, z, l, s) for b, z, l in BOSS_STAGES for h in args.heroes for s in args.boss_seeds]
        fights = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(boss_fight, args.sim, args.content, h, z, l, s): (b, h, s) for b, h, z, l, s in work}
            for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
                fights[futures[future]] = future.result()
                print("\rboss fights %d/%d" % (n, len(work)), end="", file=sys.stderr, flush=True)
        print(file=sys.stderr)
        out += ["", "## Bosses on easy at their designed level, every hero (seeds %s)" % ",".join(map(str, args.boss_seeds)),
                "", boss_table(fights, args.heroes, args.boss_seeds)]

    battles = {}
    if args.matrix:
        fights = []
        levels = {hero: natural_levels(reports, args.seeds, hero) for hero in args.heroes}
        for hero in args.heroes:
            for (zone, stage), level in sorted(levels[hero].items()):
                for seed in args.matrix_seeds:
                    fights.append((hero, zone, stage, level, seed))
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {pool.submit(battle, args.sim, args.content, *f): f for f in fights}
            for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
                battles[futures[future]] = future.result()
                print("\rbattles %d/%d" % (n, len(fights)), end="", file=sys.stderr, flush=True)
        print(file=sys.stderr)
        rows = ["| hero | stages lost in 9 of 10 or more | stages lost in half or more | stalled battles |",
                "|---|---|---|---|"]
        for hero in args.heroes:
            walls, hard, stalls = [], [], 0
            for (zone, stage), level in sorted(levels[hero].items()):
                results = [battles[(hero, zone, stage, level, s)] for s in args.matrix_seeds]
                lost = sum(1 for r in results if r["outcome"] != "won")
                stalls += sum(1 for r in results if r.get("stalled", 0) > 0)
                text = "%d-%d L%d (%d/%d)" % (zone, stage, level, lost, len(results))
                if lost * 10 >= 9 * len(results):
                    walls.append(text)
                elif lost * 2 >= len(results):
                    hard.append(text)
            rows.append("| %s | %s | %s | %d |" % (hero, ", ".join(walls) or "none", ", ".join(hard) or "none", stalls))
        out += ["", "## Single battles on easy at the natural level (seeds %s)" % ",".join(map(str, args.matrix_seeds)),
                "", "\n".join(rows)]

    text = "\n".join(out) + "\n"
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"campaigns": [dict(zip(("hero", "difficulty", "seed"), k), report=v)
                                     for k, v in sorted(reports.items())],
                       "battles": [dict(zip(("hero", "zone", "stage", "level", "seed"), k), summary=v)
                                   for k, v in sorted(battles.items())]}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
