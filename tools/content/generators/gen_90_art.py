"""Draws every picture the game shows: the interface images of the image
registry (tools/content/ui/images.py) as files and sprite sheets, the battle
pictures the code names (health bars, buff icons, bullets), the skill icons,
the zones' parallax layers (one sheet per zone) and the textures the loading
screen preloads per zone and per fighter.

Everything is drawn by tools/content/art/ with cairo (docs/content.md, "Art")."""
from art import painter, scenery, sheets
from art.canvas import Canvas, rgba, shade
from ui import images as registry

HEROES = registry.HEROES
ALLIES = registry.ALLIES

# Sheets the game loads by name, and the page image each one uses. The loading
# sheet's page cannot be "loading.png": that name is the caption image the
# loading screen shows.
SHEET_PAGES = {
    "common": "common.png", "game": "game.png", "special-skill": "special-skill.png", "menu": "menu.png",
    "costume": "costume.png", "shop": "shop.png", "quest": "quest.png", "loading": "loading-sheet.png",
}

# Pictures the battle code names as files.
BATTLE_FILES = {
    "hp-bar-frame": (96, 12, "", "1c2833"),
    "hp-bar-green": (96, 12, "", "2ecc71"),
    "hp-bar-pink": (96, 12, "", "ec407a"),
    "buff-armor": (44, 44, "AR", "3498db"),
    "buff-damage": (44, 44, "DM", "e74c3c"),
    "buff-protect": (44, 44, "PR", "f1c40f"),
    "buff-slow": (44, 44, "SL", "85c1e9"),
    "buff-burn": (44, 44, "BR", "e67e22"),
    "archer-arrow": (64, 12, "", "d68910"),
    "mage-bullet": (40, 40, "", "a569bd"),
    "magic-orb": (56, 56, "", "76d7c4"),
    "tab": (200, 60, "", "1b4f72"),
    "tab-active": (200, 60, "", "2e86c1"),
}

# Textures the loading screen preloads for a zone (by zone index).
ZONE_TEXTURES = [["monsters-1", "harpy"], ["monsters-2", "fenrir", "rat"],
                 ["monsters-3", "necromaner", "magic-orb"], ["monsters-4", "lamia"]]


def _label_for(name):
    tail = name.split("-")[-1] if "-" in name else name
    return tail[:4].upper()


def _battle_file(name, w, h, label, colour):
    col = rgba(colour)
    if name.startswith("hp-bar-") and name != "hp-bar-frame":
        c = Canvas(w, h)
        c.rect(0, 0, w, h, (0, 0, 0, 255))
        c.rect(2, 2, w - 4, h - 4, col)
        c.rect(2, 2, w - 4, (h - 4) // 3, shade(col, 1.35))
        return c
    if name == "hp-bar-frame":
        c = Canvas(w, h)
        c.rect(0, 0, w, h, (0, 0, 0, 255))
        c.rect(2, 2, w - 4, h - 4, col)
        return c
    if name == "archer-arrow":
        # Bold enough to follow in flight: a streak of light behind, a dark-edged
        # shaft, a broad bright head (the picture keeps its size).
        c = Canvas(w, h)
        for k in range(8):
            c.rect(k * 4, h / 2 - 3, 4, 6, (255, 240, 170, 20 + 14 * k))
        c.rect(0, h // 2 - 2, w - 12, 5, (40, 26, 20, 255))
        c.rect(1, h // 2 - 1, w - 14, 3, rgba("c8956d"))
        c.polygon([(w - 17, 0), (w, h / 2), (w - 17, h)], (40, 40, 50, 255))
        c.polygon([(w - 15, 2), (w - 2, h / 2), (w - 15, h - 2)], (235, 240, 250, 255))
        c.polygon([(0, 0), (12, h / 2 - 1), (0, h / 2 - 1)], col)
        c.polygon([(0, h), (12, h / 2 + 1), (0, h / 2 + 1)], col)
        return c
    if name in ("mage-bullet", "magic-orb"):
        c = Canvas(w, h)
        c.circle(w / 2, h / 2, w / 2, (col[0], col[1], col[2], 110))
        c.circle(w / 2, h / 2, w * 0.36, col)
        c.circle(w * 0.42, h * 0.42, w * 0.14, (255, 255, 255, 255))
        return c
    if name.startswith("tab"):
        return painter.button(w, h, col, label, pressed=name.endswith("-active"))
    if name in BUFF_SIGNS:
        from art import icons
        return icons.button(w, h, col, BUFF_SIGNS[name])
    return painter.icon(w, h, col, label)


# The buff marks over a figure: a sign on a small round badge.
BUFF_SIGNS = {"buff-armor": "shield", "buff-damage": "sword", "buff-protect": "star", "buff-slow": "slow",
              "buff-burn": "flame"}


def _skill_icons(ctx):
    """The skill icons the data files name: per-hero icons of the special
    skills ("ic-<hero>-<skill>") and the combo pictures ("ic-combo-*")."""
    out = {}
    if not ctx.exists("configs/skills.plist"):
        return out
    combo_colours = {"attack": "c0392b", "jump": "2874a6", "dash": "16a085", "hold": "d4ac0d"}
    for skill in ctx.read_plist("configs/skills.plist"):
        kind = skill.get("type", -1)
        if kind == 1:
            for i, hero in enumerate(HEROES):
                name = "ic-%s-%s" % (hero, skill["name"])
                out[name] = (110, 110, "", registry.HERO_COLOURS[hero])
        elif kind == 0 and skill.get("icon"):
            for part in skill["icon"].split(","):
                what = part.split("-")[-1]
                label = {"attack": "ATK", "jump": "JMP", "dash": "DSH", "hold": "HLD"}.get(what, what[:3].upper())
                out[part] = (64, 64, label, combo_colours.get(what, "7f8c8d"))
    return out


def _data_image_names(ctx):
    """Image names the data files hand to the screens (icons of quests,
    rewards, shop and power-up items; scene element images)."""
    names = set()
    for rel in ("configs/achievement.plist", "configs/daily-quests.plist", "configs/daily-reward.plist",
                "configs/slot-reward.plist", "configs/shop-items.plist", "configs/powerup-items.plist"):
        if not ctx.exists(rel):
            continue
        stack = [ctx.read_plist(rel)]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                for k, x in v.items():
                    if k == "icon" and isinstance(x, str) and x:
                        names.add(x)
                    else:
                        stack.append(x)
            elif isinstance(v, list):
                stack.extend(v)
    if ctx.exists("configs/scenes.plist"):
        stack = [ctx.read_plist("configs/scenes.plist")]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                for k, x in v.items():
                    if k in ("fileName", "iconName") and isinstance(x, str) and x:
                        names.add(x)
                    else:
                        stack.append(x)
            elif isinstance(v, list):
                stack.extend(v)
    return names


def _write_sheet(ctx, sheet, pictures, page_file):
    page, plist = sheets.build(pictures, page_file)
    ctx.write_bytes(f"images/{page_file}", page.png())
    ctx.write_plist(f"images/{sheet}.plist", plist)


def generate(ctx):
    files = {}                     # file stem -> Canvas
    frames = {s: {} for s in SHEET_PAGES}

    for name, img in sorted(registry.REGISTRY.items()):
        pic = painter.paint(img)
        if img.sheet:
            frames.setdefault(img.sheet, {})[name] = pic
        else:
            files[name] = pic

    known = set(registry.REGISTRY)
    for name, (w, h, label, colour) in sorted(BATTLE_FILES.items()):
        if name not in known:
            files[name] = _battle_file(name, w, h, label, colour)
            known.add(name)

    for name, (w, h, label, colour) in sorted(_skill_icons(ctx).items()):
        if name not in known:
            frames["common"][name] = painter.pictured(name, w, h, rgba(colour)) or painter.icon(w, h, rgba(colour), label)
            known.add(name)

    # Any picture a data file or scene names that nothing above drew: a
    # labelled tile on the shared sheet, so that it still shows something.
    for name in sorted(_data_image_names(ctx)):
        if name not in known:
            print(f"gen_90_art: {name!r} is named by the data but not in the image registry; drawn as a plain tile")
            frames["common"][name] = painter.badge(100, 100, rgba("7f8c8d"), _label_for(name))
            known.add(name)

    # Textures the loading screen asks for by zone, hero and ally.
    zones = ctx.read_plist("configs/zones/zones.plist") if ctx.exists("configs/zones/zones.plist") else []
    for zi, stems in enumerate(ZONE_TEXTURES):
        zone = zones[zi]["name"] if zi < len(zones) else ""
        for stem in stems:
            if stem not in known:
                files[stem] = scenery.zone_page_emblem(zone, stem)
                known.add(stem)
    for who in HEROES + ALLIES:
        if who not in known:
            col = rgba(registry.HERO_COLOURS.get(who) or registry.ALLY_COLOURS[who])
            files[who] = painter.figure(64, 64, col, "")
            known.add(who)

    for stem, pic in sorted(files.items()):
        ctx.write_bytes(f"images/{stem}.png", pic.png())
    for sheet, pics in sorted(frames.items()):
        if pics:
            _write_sheet(ctx, sheet, pics, SHEET_PAGES.get(sheet, sheet + ".png"))

    # One sheet per zone, named by the zone, holding its parallax layers; its
    # page is the zone texture the loading screen preloads ("zone-<n>.png").
    for zi, zone in enumerate(zones):
        names = set()
        for layer_set in zone.get("layers", []):
            for layer in layer_set:
                for token in layer.split(","):
                    token = token.strip()
                    if len(token) < 2:
                        continue
                    i = 0
                    while i < len(token) and (token[i].isdigit() or (i == 0 and token[i] == "-")):
                        i += 1
                    names.add(token[i + 1:].split(" ")[0])
        pics = {n: scenery.draw_layer(zone["name"], n) for n in sorted(names) if n}
        if pics:
            _write_sheet(ctx, zone["name"], pics, "zone-%d.png" % (zi + 1))
