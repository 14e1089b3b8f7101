"""Every sound the game plays, synthesised here and encoded to MP3 with
`lame` (generation time only; the game never encodes):

    sounds/        music loops (menus, stage select, two per zone)
    sounds/menu/   interface sounds (preloaded by the menus)
    sounds/game/   battle sounds: heroes, allies, enemies, bosses, battle events

Without `lame` on this machine nothing is written and --verify skips the
sounds folder."""
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import facts
from audio import effects, music
from audio.synth import wav

EFFECT_BITRATE = "32"
MUSIC_BITRATE = "64"

MENU = {"mns01": "click", "mns02": "coin", "mns03": "error", "mns04": "reward", "mns05": "pickup",
        "mn-0": "click"}

BATTLE = {
    # battle events
    "csm20": "shoot", "tw01": "hit", "tw02": "explode", "chp": "pickup", "ufx1": "win", "ufx2": "lose",
    "ufx12": "alarm", "start-fp": "fanfare",
    # harpy
    "bb1": "roar", "bb2": "evade", "bb3": "evade", "bb4": "magic", "bb5": "swing", "bb6": "magic", "bb7": "magic",
    "bb8": "shoot", "bb9": "death", "bb10": "evade", "bb11": "land", "bb28": "land", "bb29": "explode",
    "bb30": "shoot",
    # fenrir
    "bb12": "roar", "bb13": "growl", "bb14": "land", "bb15": "heavy", "bb16": "jump", "bb17": "land",
    "bb18": "magic", "bb19": "heavy", "bb20": "swing", "bb21": "swing", "bb22": "heavy", "bb24": "roar",
    "bb25": "death", "bb26": "explode", "bb27": "explode",
    # necromancer
    "nec01": "swing", "nec02": "swing", "nec03": "magic", "nec04": "heavy", "nec05": "magic", "nec06": "magic",
    "nec07": "explode", "nec09": "roar", "nec10": "growl", "nec11": "land", "nec12": "death",
    # spider queen
    "spdq01": "swing", "spdq02": "swing", "spdq03": "heavy", "spdq04": "shoot", "spdq05": "magic",
    "spdq06": "heavy", "spdq07": "explode", "spdq08": "magic", "spdq10": "land", "spdq11": "death",
}
for _i in range(1, 6):
    BATTLE["hit%02d" % _i] = "hit"

# Hero sound slots 1..19 ("<alias>01" ...): five combo attacks, four skills,
# two air attacks, charged, dash, special, (unused), jump, (unused), fall, death.
HERO_SLOTS = ["swing"] * 5 + ["heavy"] * 4 + ["swing", "swing", "heavy", "evade", "special", "swing", "jump",
                                                "swing", "land", "death"]
HERO_SKILL_KIND = {"mage": "magic", "archer": "shoot"}
# Enemy sound slots 1..11: appear, die, fall, block, attacked, attacked hard,
# attack, attack 1, ranged attack, charged attack, counter attack.
ENEMY_SLOTS = ["growl", "death", "land", "block", "hit", "hit", "swing", "heavy", "shoot", "heavy", "swing"]
ALLY_KIND = {"appear": "fanfare", "attack": "swing", "attack1": "heavy", "attack_range": "shoot",
             "attack_range1": "shoot", "attack_charge": "heavy", "attack_counter": "swing", "evade": "evade",
             "protect": "block", "roar": "roar", "fall": "land", "die": "death"}

# Music: name -> (mood, tempo, root note, lead wave)
MUSIC = {"bgm01": ("major", 112, 60, "square"), "bgm02": ("major", 100, 62, "tri"),
         "bgm03": ("minor", 96, 57, "square")}
ZONE_MOOD = {"highland": ("major", 132, 62, "square"), "tundra": ("minor", 112, 64, "tri"),
             "catacomb": ("minor", 100, 57, "square"), "lair": ("minor", 144, 55, "saw")}


def catalogue(ctx):
    """{relative file: ("effect", kind) or ("music", settings)} for every sound name."""
    out = {}
    for name, kind in MENU.items():
        out[f"sounds/menu/{name}.mp3"] = ("effect", name, kind)
    if ctx.exists("configs/scenes.plist"):
        stack = [ctx.read_plist("configs/scenes.plist")]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                for k, x in v.items():
                    if k == "sfx" and isinstance(x, str) and x:
                        rel = f"sounds/menu/{x}.mp3"
                        out.setdefault(rel, ("effect", x, MENU.get(x, "click")))
                    else:
                        stack.append(x)
            elif isinstance(v, list):
                stack.extend(v)
    for name, kind in BATTLE.items():
        out[f"sounds/game/{name}.mp3"] = ("effect", name, kind)
    for hero in facts.HEROES:
        rel = f"configs/players/{hero}.plist"
        if not ctx.exists(rel):
            continue
        alias = ctx.read_plist(rel).get("sfxAlias", "")
        for k, kind in enumerate(HERO_SLOTS):
            if 5 <= k <= 8:
                kind = HERO_SKILL_KIND.get(hero, kind)
            if kind == "special":
                kind = "special-" + hero  # every hero's special has its own sound
            out[f"sounds/game/{alias}{k + 1:02d}.mp3"] = ("effect", f"{alias}{k + 1:02d}", kind)
    if ctx.exists("enemies.plist"):
        for entry in ctx.read_plist("enemies.plist"):
            alias = entry.get("sfxAlias", "")
            if alias:
                for k, kind in enumerate(ENEMY_SLOTS):
                    out[f"sounds/game/{alias}{k + 1:02d}.mp3"] = ("effect", f"{alias}{k + 1:02d}", kind)
    for ally in facts.ALLIES:
        rel = f"configs/allies/{ally}.plist"
        if not ctx.exists(rel):
            continue
        for anim, name in sorted(ctx.read_plist(rel).get("sounds", {}).items()):
            if name:
                kind = ALLY_KIND.get(anim, "swing")
                if ally == "ally-mage" and kind == "shoot":
                    kind = "magic"
                out[f"sounds/game/{name}.mp3"] = ("effect", name, kind)
    for name, settings in MUSIC.items():
        out[f"sounds/{name}.mp3"] = ("music", name, settings)
    if ctx.exists("configs/zones/zones.plist"):
        for zone in ctx.read_plist("configs/zones/zones.plist"):
            settings = ZONE_MOOD.get(zone["name"], ("minor", 120, 60, "square"))
            for i, name in enumerate(zone.get("sounds", [])):
                mood, bpm, root, lead = settings
                out[f"sounds/{name}.mp3"] = ("music", name, (mood, bpm + 8 * i, root + 2 * i, lead))
    return out


def _encode(lame, wav_bytes, bitrate, tmp, stem):
    src = Path(tmp) / f"{stem}.wav"
    dst = Path(tmp) / f"{stem}.mp3"
    src.write_bytes(wav_bytes)
    subprocess.run([lame, "--quiet", "--noreplaygain", "-b", bitrate, "-m", "m", str(src), str(dst)], check=True)
    return dst.read_bytes()


def generate(ctx):
    lame = shutil.which("lame")
    if not lame:
        print("gen_96_sounds: lame not found; sounds not written")
        ctx.skipped_prefixes.append("sounds/")
        return
    jobs = []
    for i, (rel, (what, name, arg)) in enumerate(sorted(catalogue(ctx).items())):
        if what == "effect":
            jobs.append((rel, wav(effects.render(name, arg)), EFFECT_BITRATE, i))
        else:
            mood, bpm, root, lead = arg
            jobs.append((rel, wav(music.render(name, mood, bpm, root, 4, lead)), MUSIC_BITRATE, i))
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(max_workers=8) as pool:
        results = pool.map(lambda j: (j[0], _encode(lame, j[1], j[2], tmp, "s%04d" % j[3])), jobs)
        for rel, data in results:
            ctx.write_bytes(rel, data)
