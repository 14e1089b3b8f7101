"""Quests, rewards, shop, power-ups, info lists and "images.plist" (source: ui/progression.py,
ui/scenes.py, ui/images.py)."""
from ui import images, progression, scenes

# Screens shown while the battle resources are loaded; every other screen runs on the menu set.
BATTLE_SCENES = {"Game", "Pause", "SaveMe", "Result", "LevelUp", "RateDialog", "Dialog", "Waiting"}
# Files the screens' code names itself (not through a scene description).
CODE_FILES = {
    "common": ["popup-bg", "title-bg", "waiting", "lvl-status", "btn-green", "btn-green-active"],
    "menu": ["tab", "tab-active", "stats-status-bar", "stats-more-bar", "stats-less-bar", "skill-bar",
             "skill-bar-active", "quest-item", "shop-item", "btn-shop", "btn-shop-active", "dark-bg",
             "char-frame", "char-frame-active", "char-selected-frame", "slot-reel-shade"]
            + [f"char-{h}" for h in images.HEROES] + [f"bg-zone-{z}" for z in range(2, 5)],
    "game": ["char-hp-status", "progress-status", "cooldown", "arrow", "tutorial-bg"],
}
SHEETS = {"common": ["common"], "menu": ["menu", "costume", "shop", "quest"], "game": ["game", "special-skill"]}


def scene_files(scene):
    used = set()
    for e in scene.to_plist()["elements"]:
        t = e["type"]
        name = e.get("fileName", e.get("name", ""))
        if t in (0, 1, 2) and name:
            used.add(name)
            if t == 2 and name + "-active" in images.REGISTRY:
                used.add(name + "-active")
        if e.get("iconName"):
            used.add(e["iconName"])
    return {n for n in used if images.REGISTRY[n].sheet is None}


def image_lists():
    menu, game = set(CODE_FILES["menu"]), set(CODE_FILES["game"])
    for s in scenes.build():
        (game if s.name in BATTLE_SCENES else menu).update(scene_files(s))
    common = (menu & game) | set(CODE_FILES["common"])
    for n in common | menu | game:
        images.require(n)
    return {"common": SHEETS["common"] + sorted(common),
            "menu": SHEETS["menu"] + sorted(menu - common),
            "game": SHEETS["game"] + sorted(game - common)}



def generate(ctx):
    achievements = progression.quest_book(progression.ACHIEVEMENTS)
    daily = progression.quest_book(progression.DAILY_QUESTS)
    for q in achievements + daily:
        for level in q["items"]:
            images.require(level["icon"])
    for row in progression.DAILY_REWARD + progression.SLOT_REWARD + progression.POWER_UPS:
        images.require(row["icon"])
    shop = progression.shop_items()
    for row in shop:
        images.require(row["icon"])
    assert len(progression.SLOT_REWARD) == 10 and len(progression.POWER_UPS) == 5
    ctx.write_plist("configs/achievement.plist", achievements)
    ctx.write_plist("configs/daily-quests.plist", daily)
    ctx.write_plist("configs/daily-reward.plist", progression.DAILY_REWARD)
    ctx.write_plist("configs/slot-reward.plist", progression.SLOT_REWARD)
    ctx.write_plist("configs/shop-items.plist", shop)
    ctx.write_plist("configs/powerup-items.plist", progression.POWER_UPS)
    ctx.write_plist("info/info-player.plist", progression.INFO_PLAYER)
    ctx.write_plist("info/info-ally.plist", progression.INFO_ALLY)
    ctx.write_plist("configs/images.plist", image_lists())
