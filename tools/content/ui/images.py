"""Every image and sprite frame that the screens, "images.plist" and the
progression tables name, with the size it is drawn at and a hint for the
programmer art (label, colour).

    sheet None      a file "images/<name>.png"
    sheet "common"  a frame of the sprite sheet "common.plist" (likewise "menu",
                    "game", "special-skill", "loading", "costume", "shop", "quest")

The art generator draws one picture for every entry. Buttons have a pressed
picture too: the same name with "-active" appended (added by ``button``).
``clear`` pictures are fully transparent (touch areas).
"""
from dataclasses import dataclass

import facts

HEROES = facts.HEROES
ALLIES = facts.ALLIES
HERO_COLOURS = {"swordman": "3a7bd5", "warrius": "c0392b", "mage": "8e44ad", "blade-dancer": "16a085", "archer": "d68910"}
ALLY_COLOURS = {"ally-archer": "b9770e", "ally-mage": "6c3483", "ally-tanker": "566573"}


@dataclass(frozen=True)
class Image:
    name: str
    w: int
    h: int
    label: str
    colour: str          # RRGGBB
    sheet: str = None    # None: a file under images/
    clear: bool = False  # fully transparent
    nine: bool = False   # stretched as a nine-slice image somewhere

    @property
    def file(self):
        return None if self.sheet else f"images/{self.name}.png"


REGISTRY = {}


def add(name, w, h, label, colour, sheet=None, clear=False, nine=False):
    if name in REGISTRY:
        raise ValueError(f"image {name} registered twice")
    REGISTRY[name] = Image(name, w, h, label, colour, sheet, clear, nine)


def button(name, w, h, label, colour, sheet=None, nine=False):
    """A button picture and its pressed picture (darker)."""
    add(name, w, h, label, colour, sheet, nine=nine)
    add(name + "-active", w, h, label, _darker(colour), sheet, nine=nine)


def _darker(hex6):
    r, g, b = (int(hex6[i:i + 2], 16) for i in (0, 2, 4))
    return "%02x%02x%02x" % (r * 3 // 4, g * 3 // 4, b * 3 // 4)


def require(name):
    if name not in REGISTRY:
        raise KeyError(f"image {name!r} is not in the image registry (tools/content/ui/images.py)")
    return REGISTRY[name]


def files():
    return sorted(n for n, i in REGISTRY.items() if i.sheet is None)


def frames_by_sheet():
    out = {}
    for n, i in sorted(REGISTRY.items()):
        if i.sheet:
            out.setdefault(i.sheet, []).append(n)
    return out


# ---------------------------------------------------------------- shared
add("touch-area", 8, 8, "", "000000", clear=True, nine=True)
add("popup-bg", 1190, 560, "", "1d3b53", nine=True)          # every pop-up panel, stretched
add("title-bg", 1190, 60, "", "2e86c1", nine=True)
add("panel", 400, 300, "", "17324a", nine=True)              # inner boxes of full screens
add("dark-bg", 150, 50, "", "0b1a26", nine=True)
add("bg-menu", 1280, 720, "", "123047")                       # backdrop of the menu screens
add("bg-common", 1280, 720, "", "0f2a3f")                     # the common bar's tab backdrop
add("top-bar", 1280, 76, "", "0a2233", nine=True)
add("tab-bar", 1280, 76, "", "0a2233", nine=True)
add("currency-bg", 230, 56, "", "08161f", nine=True)
button("btn-green", 200, 70, "", "1e8449", nine=True)  # deep enough for a white title
button("btn-red", 200, 70, "", "c0392b", nine=True)
button("btn-yellow", 200, 70, "", "d4ac0d", nine=True)
button("btn-blue", 200, 70, "", "2471a3", sheet="common", nine=True)
button("btn-shop", 220, 70, "", "1a7a52", nine=True)  # gem prices (cyan) and white titles stand on it
button("btn-plus", 56, 56, "+", "27ae60")
button("close", 64, 64, "X", "c0392b")
button("back", 80, 70, "<", "2e86c1")
button("settings", 70, 70, "SET", "7f8c8d")
button("btn-on", 120, 56, "", "27ae60")  # the label beside it says on or off, in the language
button("btn-off", 120, 56, "", "922b21")
button("tab", 200, 60, "", "1b4f72")
add("waiting", 100, 100, "...", "f4d03f")
add("loading", 400, 60, "", "f4d03f")  # a wordless plate: the loading screen writes its caption on it
add("loading-art", 1280, 720, "", "155f78")  # the loading screen's picture (a road to a castle at night)
add("arrow", 60, 80, "V", "f1c40f")
add("ic-gem", 48, 48, "G", "1abc9c", sheet="common")
add("ic-gold", 48, 48, "$", "f1c40f", sheet="common")
add("ic-star", 48, 48, "*", "f4d03f", sheet="common")
add("ic-locked", 48, 56, "L", "7b7d7d", sheet="common")
add("ic-used", 48, 48, "V", "2ecc71", sheet="common")
add("ic-check", 48, 48, "V", "2ecc71", sheet="common")
add("blue-circle", 180, 180, "", "2874a6", sheet="common")
add("lvl-bar", 169, 26, "", "0b1a26", nine=True)
add("lvl-status", 159, 18, "", "5dade2")
add("stats-bar", 300, 22, "", "0b1a26")
add("stats-status-bar", 300, 22, "", "48c9b0")
add("stats-more-bar", 300, 22, "", "58d68d")
add("stats-less-bar", 300, 22, "", "e74c3c")
add("ic-hp", 40, 40, "HP", "e74c3c", sheet="common")
add("ic-atk", 40, 40, "AT", "e67e22", sheet="common")
add("ic-def", 40, 40, "DF", "3498db", sheet="common")
add("ic-spd", 40, 40, "SP", "2ecc71", sheet="common")
add("notice-badge", 40, 40, "!", "e74c3c", sheet="common")
add("notice-count", 40, 40, "", "e74c3c", sheet="common")  # a badge its count is written on
for hero in HEROES:
    add(f"ava-{hero}", 110, 110, hero[:2].upper(), HERO_COLOURS[hero], sheet="common")

# ---------------------------------------------------------------- start and loading
add("loading-bar", 600, 36, "", "0b1a26")
add("loading-bar-border", 620, 56, "", "f4d03f")
add("loading-status", 590, 26, "", "48c9b0")
for i in range(24):
    add(f"loading_{i}", 120, 120, str(i), "%02x%02x%02x" % (40 + i * 8, 160, 200 - i * 6), sheet="loading")

# ---------------------------------------------------------------- dialogs and pop-ups
button("btn-rate", 200, 70, "", "d4ac0d", nine=True)

# ---------------------------------------------------------------- character select
button("char-frame", 110, 96, "", "1b4f72")
add("char-selected-frame", 116, 100, "", "f4d03f")
for hero in HEROES:
    add(f"char-{hero}", 100, 86, hero[:3].upper(), HERO_COLOURS[hero])
add("char-stand", 300, 40, "", "0b1a26")

# ---------------------------------------------------------------- common bar and main menu
for tab in ("go-costume", "go-upgrade", "go-ally", "go-shop", "go-quest"):
    # The scene puts the localised title on the tab: no text of its own.
    button(tab, 180, 66, "", "1b4f72")
    add(tab + "-selected", 180, 66, "", "f4d03f")
button("buyGem", 56, 56, "+", "1abc9c")
button("buyGold", 56, 56, "+", "f1c40f")
button("btn-play", 300, 110, "", "27ae60")  # titled by the scene
button("btn-change", 200, 70, "", "2e86c1")
button("btn-watch", 90, 90, "TV", "8e44ad")
button("btn-fb", 90, 90, "", "d9822b")  # our community page (drawn as a group of people)
button("btn-rate-me", 90, 90, "*", "d4ac0d")
add("ic-fb", 60, 60, "", "d9822b", sheet="common")
button("btn-sale", 110, 110, "SALE", "e74c3c")
button("btn-daily", 110, 110, "DAY", "f39c12")
button("btn-online", 110, 110, "GIFT", "27ae60")
button("btn-spin", 110, 110, "SPIN", "8e44ad")
add("hero-stand", 360, 40, "", "0b1a26")

# ---------------------------------------------------------------- stage select
for z in range(1, 5):
    add(f"bg-zone-{z}", 1280, 720, "", ["2d572c", "5b4a2f", "3b2e58", "58302e"][z - 1])
for kind, colour in (("stage-normal", "2e86c1"), ("stage-defense", "27ae60"), ("stage-boss-mini", "e67e22"),
                     ("stage-boss", "c0392b")):
    # The stage select writes the stage's number on it: the kind shows by colour.
    add(kind, 110, 110, "", colour, sheet="menu")
add("locked-stage-line", 180, 16, "", "566573", sheet="menu")  # the road to a stage not yet open
add("unlocked-stage-line", 180, 16, "", "f4d03f", sheet="menu")  # the road walked already
add("zone-plaque", 540, 56, "", "3b2a1a", sheet="menu")  # the zone's name is written on it
add("ic-star-gift", 90, 90, "BOX", "f39c12", sheet="menu")
add("diff-off", 360, 70, "", "5d6d7e", sheet="menu")
add("diff-off-mid", 360, 70, "", "5d6d7e", sheet="menu")
add("diff-on", 360, 70, "", "1f618d", sheet="menu")  # deep enough for the light chosen text
button("previousButton", 80, 120, "<", "2e86c1")
button("nextButton", 80, 120, ">", "2e86c1")
add("progress-bar", 420, 30, "", "0b1a26")
add("progress-status", 410, 22, "", "f4d03f")

# ---------------------------------------------------------------- ally, costume, skill, quest, shop
add("ally-frame", 130, 130, "", "1b4f72", sheet="menu")
add("ally-frame-selected", 136, 136, "", "f4d03f", sheet="menu")
for ally in ALLIES:
    add(f"ic-{ally}", 120, 120, ally[5:].upper(), ALLY_COLOURS[ally], sheet="menu")
add("costume-frame", 220, 300, "", "1b4f72", sheet="costume")
add("costume-frame-selected", 226, 306, "", "f4d03f", sheet="costume")
for hero in HEROES:
    for i in range(1, 4):
        add(f"cos-{hero}-{i}", 200, 260, f"{hero[:3].upper()} {i}", HERO_COLOURS[hero], sheet="costume")
add("skill-bar", 415, 125, "", "1b4f72", nine=True)
add("skill-bar-active", 415, 125, "", "2e86c1", nine=True)
add("quest-item", 1250, 130, "", "1b4f72", nine=True)
add("shop-item", 320, 440, "", "1b4f72", nine=True)
add("ic-sale-tag", 110, 60, "", "e74c3c", sheet="shop")  # the shop writes the sale percent on it

# ---------------------------------------------------------------- battle
add("char-hp-bar", 330, 30, "", "0b1a26")
add("char-hp-status", 330, 30, "", "e74c3c")
add("boss-hp-bar", 600, 30, "", "1a0d14")                       # the boss's bar across the top
add("boss-hp-status", 588, 20, "", "d63a2a")
add("avatar-frame", 120, 120, "", "1b4f72")
button("btn-pause", 76, 76, "II", "2e86c1")
add("btn-attack", 140, 140, "ATK", "c0392b", sheet="game")
add("btn-jump", 110, 110, "JMP", "2874a6", sheet="game")
add("btn-dash", 110, 110, "DSH", "16a085", sheet="game")
add("analog-bg", 240, 120, "", "17324a", sheet="game")
add("analog", 100, 100, "", "aab7b8", sheet="game")
add("progressPoint", 20, 30, "", "f4d03f", sheet="game")
add("progress-marker", 8, 8, "", "000000", sheet="game", clear=True)
add("cooldown", 110, 110, "", "000000")
add("scroll-arrow", 40, 64, "", "ffe08a")                   # a list's edge where more items lie
add("hero-marker", 120, 30, "", "ffc83c")                   # the ring under the hero the player steers
add("hit-spark", 128, 128, "", "ffffff")                      # heavy blows, kills and specials (tinted)
add("fx-slash", 256, 128, "", "ffffff")                       # a special's blade swing (tinted)
add("fx-shock-ring", 256, 80, "", "ffffff")                   # a special's blow on the ground (tinted)
add("fx-streak", 256, 32, "", "ffffff")                       # the trail of a special's shot (tinted)
add("special-ring", 150, 150, "", "f5b041")                  # the special gauge, swept as it fills
add("skill-locked", 110, 110, "L", "566573", sheet="game")
add("tutorial-bg", 700, 110, "", "17324a", nine=True)
# Skill icons ("ic-<hero>-<skill>"): the skill screen and the battle's skill buttons.
for hero in HEROES:
    for skill, label in (("skill1", "S1"), ("skill2", "S2"), ("skill3", "S3"), ("skill4", "S4"), ("special", "SP")):
        add(f"ic-{hero}-{skill}", 130, 130, label, HERO_COLOURS[hero], sheet="common")
# Combo icons named by the skill table's "icon" lists.
for key, label in (("attack", "A"), ("hold", "HOLD"), ("dash", "D"), ("jump", "J")):
    add(f"ic-combo-{key}", 80, 80, label, "5d6d7e", sheet="common")
for i in range(1, 6):
    add(f"special-skill-{i}", 150, 150, "", "f4d03f", sheet="special-skill")

# ---------------------------------------------------------------- rewards, level-up, result
add("divider", 6, 2, "", "f4d03f")
add("lvl-up-effect", 600, 600, "", "f9e79f")
add("lvl-up-bg", 300, 120, "", "d4ac0d")  # the screen writes the new level on it
add("ic-gift", 110, 110, "GIFT", "e74c3c", sheet="menu")
add("ic-gift-disable", 110, 110, "GIFT", "7b7d7d", sheet="menu")
add("gift_locked_line", 150, 12, "", "566573", sheet="menu")
add("gift_unlocked_line", 150, 12, "", "f4d03f", sheet="menu")
add("gift-border", 130, 190, "", "f4d03f", sheet="menu")
add("slot-reel-shade", 987, 200, "", "0b1a26")  # the slot machine's drum: shade at its ends, a gleam, rails
add("slot-frame", 1010, 220, "", "0b1a26", nine=True)
add("weekly-costume", 160, 160, "COSTUME", "8e44ad", sheet="menu")

# Reward icons: the daily calendar, the slot machine, power-ups (sprite frames,
# because dialogs show them by frame name).
for key, label, colour in (("ic-reward-gold", "$", "f1c40f"), ("ic-reward-gem", "G", "1abc9c"),
                           ("ic-reward-def", "DEF", "3498db"), ("ic-reward-atk", "ATK", "e67e22"),
                           ("ic-reward-hp", "HP", "e74c3c"), ("ic-reward-xp", "XP", "9b59b6"),
                           ("ic-reward-skill", "SP", "48c9b0")):
    add(key, 100, 100, label, colour, sheet="common")
for n in (1, 2, 3):
    add(f"ic-daily-gold-{n}", 90, 90, "$" * n, "f1c40f", sheet="menu")
    add(f"ic-slot-gold-{n}", 100, 100, "$" * n, "f1c40f", sheet="menu")
    add(f"ic-slot-gem-{n}", 100, 100, "G" * n, "1abc9c", sheet="menu")

for key, label, colour in (("def", "DEF", "3498db"), ("atk", "ATK", "e67e22"), ("hp", "HP", "e74c3c"),
                           ("xp", "XP", "9b59b6"), ("goldboost", "x$", "d4ac0d"), ("skill", "SP", "48c9b0")):
    add(f"ic-daily-{key}", 90, 90, label, colour, sheet="menu")

# Quest icons (sprite frames of "quest.plist")
for key, label, colour in (("kill", "KO", "c0392b"), ("battle", "BTL", "2e86c1"), ("skill", "SKL", "48c9b0"),
                           ("boss", "BOSS", "922b21"), ("stage", "STG", "27ae60"), ("gold", "$", "f1c40f"),
                           ("level", "LV", "8e44ad"), ("revive", "REV", "ec7063"), ("daily", "DAY", "f39c12"),
                           ("powerup", "PWR", "5dade2")):
    for tier in (1, 2, 3):
        add(f"quest-{key}-{tier}", 100, 100, f"{label}{tier}", colour, sheet="quest")

# Shop icons (sprite frames of "shop.plist")
for n in (1, 2, 3, 4):
    add(f"shop-gem-{n}", 200, 200, "G" * n, "1abc9c", sheet="shop")
    add(f"shop-gold-{n}", 200, 200, "$" * n, "f1c40f", sheet="shop")
for hero in HEROES:
    add(f"shop-hero-{hero}", 200, 200, hero[:3].upper(), HERO_COLOURS[hero], sheet="shop")
    add(f"shop-costume-{hero}", 200, 200, "COS", HERO_COLOURS[hero], sheet="shop")
add("shop-powerup", 200, 200, "PWR", "5dade2", sheet="shop")
add("shop-noads", 200, 200, "NO AD", "7f8c8d", sheet="shop")
add("shop-video", 200, 200, "TV", "8e44ad", sheet="shop")
add("shop-sale", 200, 200, "SALE", "e74c3c", sheet="shop")
