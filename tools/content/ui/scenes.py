"""The scene description of every screen, laid out on the 1280 x 720 design area.

Coordinates are those of "pos": from the top-left corner, y downwards. Children
of a group count from the group's position (see layout.py). The element names
the screens look up are fixed by the screens' code; the rest (panels, icons,
captions) is decoration.
"""
from source import balance
from ui.layout import Scene, LayoutError

GOLD_TEXT = "fdbc00ff"    # titles, gold amounts
CYAN_TEXT = "80fcf1ff"    # values, gem amounts
WHITE = "ffffffff"
OUTLINE = "13293eff"
GOLD_INK = "2e1f00ff"     # texts on the gold buttons (white on gold reads at little more than 2:1)
GOLD_INK_TITLE = GOLD_INK[:6]  # the same for a button's own title (RRGGBB)

ZONE_COUNT = len(balance.ZONES)
NAV = "mns01"  # click sound of navigation buttons (screens play their own sounds for purchases)


def start():
    s = Scene("Start")
    # The title art is two skeletons the screen puts behind these elements.
    s.image("loading-bar-border", (640, 640), anchor="middle")
    s.image("loading-bar", (640, 640), anchor="middle")
    s.image("loading-status", (345, 640), anchor="left")
    s.reserve("start-text", (440, 535, 400, 50))
    # Becomes the full-window touch area once loading is done.
    s.button("start", (0, 0), file="touch-area", zoom=0.0, sfx=None)
    return s


def loading():
    return Scene("Loading")  # the loading screen draws its own content


def waiting():
    return Scene("Waiting")  # the waiting overlay adds its own spinning image


def dialog():
    s = Scene("Dialog")
    s.group("popupNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="popupNode", anchor="middle", size=(700, 400))
    s.text("msgText", (0, -20), parent="popupNode", anchor="middle", size=30, box=(520, 170))
    s.button("yesButton", (-130, 130), file="btn-green", parent="popupNode", anchor="middle", text="key_button_yes",
             sfx=NAV)
    s.button("noButton", (130, 130), file="btn-red", parent="popupNode", anchor="middle", text="key_button_no",
             sfx=NAV)
    s.button("okButton", (0, 130), file="btn-green", parent="popupNode", anchor="middle", text="key_button_ok",
             sfx=NAV, alt=("yesButton", "noButton"))
    return s


def rate_dialog():
    s = Scene("RateDialog")
    s.group("popupNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="popupNode", anchor="middle", size=(800, 460))
    s.text("msg", (0, -40), "key_notice_rate", parent="popupNode", anchor="middle", size=32, box=(700, 300))
    s.button("dislike", (-250, 170), file="btn-red", parent="popupNode", anchor="middle", text="key_button_dislike",
             text_size=21, sfx=NAV)
    s.button("later", (0, 170), file="btn-green", parent="popupNode", anchor="middle", text="key_button_later",
             text_size=28, sfx=NAV)
    s.button("rate", (250, 170), file="btn-rate", parent="popupNode", anchor="middle", text="key_button_rate",
             text_size=28, sfx=NAV)
    return s


def save_me():
    s = Scene("SaveMe")
    s.group("popupNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="popupNode", anchor="middle", size=(640, 380))
    s.button("back", (280, -150), file="close", parent="popupNode", anchor="middle", sfx=NAV)
    s.text("", (0, -130), "key_title_save_me", parent="popupNode", anchor="middle", size=31, color=GOLD_TEXT,
           box=(460, 44))
    s.text("", (0, -50), "key_notice_save_me", parent="popupNode", anchor="middle", size=24, box=(580, 90))
    s.button("gemButton", (-140, 80), file="btn-green", parent="popupNode", anchor="middle", size=(220, 80))
    s.image("", (-180, 80), file="ic-gem", parent="popupNode", anchor="middle")
    s.text("gemText", (-130, 80), parent="popupNode", anchor="left", size=34, color=CYAN_TEXT, box=(80, 40))
    s.button("watchButton", (140, 80), file="btn-yellow", parent="popupNode", anchor="middle", size=(220, 80),
             text="key_button_watch", text_color=GOLD_INK_TITLE)
    return s


def _sound_rows(s, parent, y_music, y_sound):
    for label, y, on, off, text in (("key_label_music", y_music, "musicOn", "musicOff", "textMusicOn"),
                                    ("key_label_sound", y_sound, "soundOn", "soundOff", "textSoundOn")):
        s.text("", (-60, y), label, parent=parent, anchor="right", size=32, box=(200, 40))
        s.button(on, (20, y), file="btn-on", parent=parent, anchor="middle", sfx=NAV)
        s.button(off, (20, y), file="btn-off", parent=parent, anchor="middle", sfx=NAV, alt=(on,))
        s.text(text, (100, y), "key_button_on", parent=parent, anchor="left", size=30, box=(110, 40))


def pause():
    s = Scene("Pause")
    s.group("parentNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="parentNode", anchor="middle", size=(760, 460))
    s.text("", (0, -170), "key_title_pause", parent="parentNode", anchor="middle", size=42, color=GOLD_TEXT,
           box=(400, 52))
    _sound_rows(s, "parentNode", -90, -10)
    s.button("mapButton", (-240, 130), file="btn-blue", parent="parentNode", anchor="middle", text="key_button_map",
             sfx=NAV)
    s.button("retryButton", (0, 130), file="btn-yellow", parent="parentNode", anchor="middle",
             text="key_button_retry", text_size=28, text_color=GOLD_INK_TITLE, sfx=NAV)
    s.button("back", (240, 130), file="btn-green", parent="parentNode", anchor="middle", text="key_button_resume",
             text_size=24, sfx=NAV)
    s.button("quitButton", (-120, 130), file="btn-red", parent="parentNode", anchor="middle", text="key_button_quit",
             sfx=NAV, alt=("mapButton", "retryButton"))
    return s


def settings():
    s = Scene("Settings")
    s.group("parentNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="parentNode", anchor="middle", size=(760, 460))
    s.button("back", (330, -180), file="close", parent="parentNode", anchor="middle", sfx=NAV)
    s.text("", (0, -170), "key_title_settings", parent="parentNode", anchor="middle", size=42, color=GOLD_TEXT,
           box=(400, 52))
    _sound_rows(s, "parentNode", -80, 10)
    s.text("", (-60, 110), "key_label_language", parent="parentNode", anchor="right", size=32, box=(240, 40))
    s.button("languageButton", (110, 110), file="btn-blue", parent="parentNode", anchor="middle", size=(300, 70),
             text="key_lang_en", text_size=28, sfx=NAV)
    # The language list is put into this node over the panel while it is open.
    s.group("languageNode", (640, 360), z=5, fit="middle")
    # Over the whole settings panel while it is open: the list stands alone.
    s.image("", (0, 0), file="panel", parent="languageNode", anchor="middle", size=(760, 460), backdrop=True)
    return s


def reward():
    s = Scene("Reward")
    s.group("popupNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="popupNode", anchor="middle", size=(900, 560))
    s.button("back", (410, -245), file="close", parent="popupNode", anchor="middle", sfx=NAV)
    s.text("stageText", (0, -225), "key_title_zone_stage", parent="popupNode", anchor="middle", size=42,
           color=GOLD_TEXT, box=(460, 52))
    s.text("", (0, -160), "key_title_first_clear", parent="popupNode", anchor="middle", size=28, box=(580, 36))
    s.image("", (-230, -100), file="ic-gold", parent="popupNode", anchor="middle")
    s.text("goldText", (-195, -100), parent="popupNode", anchor="left", size=32, color=GOLD_TEXT, box=(160, 40))
    s.text("", (97, -100), "key_label_exp", parent="popupNode", anchor="right", size=30, color=CYAN_TEXT,
           box=(110, 40))
    s.text("expText", (105, -100), parent="popupNode", anchor="left", size=32, color=CYAN_TEXT, box=(160, 40))
    s.text("", (0, -35), "key_title_power_ups", parent="popupNode", anchor="middle", size=28, box=(400, 36))
    s.reserve("power-ups", (-410, 10, 820, 175), parent="popupNode")
    s.button("playButton", (0, 230), file="btn-green", parent="popupNode", anchor="middle", size=(260, 80),
             text="key_button_play", text_size=38, sfx=NAV)
    return s


def level_up():
    s = Scene("LevelUp")
    s.group("popupNode", (640, 360), fit="middle")
    s.image("lvl-up-effect", (0, 0), parent="popupNode", anchor="middle", backdrop=True)
    s.image("lvl-up-bg", (0, -150), parent="popupNode", anchor="middle", model_scale=(2, 2))
    s.text("textLevel", (0, -150), "key_title_level_up", parent="popupNode", anchor="middle", size=42,
           color=WHITE, outline=OUTLINE, box=(590, 60))
    # Both lines cross the light middle of the rays: outlined like the title.
    s.text("textUnlockSkill", (0, -5), "key_notice_unlock_skill", parent="popupNode", anchor="middle", size=27,
           outline=OUTLINE, box=(700, 44))
    s.text("textSkillPoint", (0, 50), "key_notice_skill_point", parent="popupNode", anchor="middle", size=30,
           color=CYAN_TEXT, outline=OUTLINE, box=(700, 44))
    s.button("buttonUpgrade", (-150, 150), file="btn-blue", parent="popupNode", anchor="middle",
             text="key_button_upgrade", text_size=28, sfx=NAV)
    s.button("buttonOk", (150, 150), file="btn-green", parent="popupNode", anchor="middle", text="key_button_ok",
             sfx=NAV)
    return s


def result():
    s = Scene("Result")
    s.backdrop("bg-menu")
    s.group("resultNode", (640, 360), fit="middle")
    s.image("", (0, 0), file="popup-bg", parent="resultNode", anchor="middle", size=(900, 560))
    # The screen writes "VICTORY" or "DEFEATED" over the title (the banners' words, shorter in every language).
    s.text("titleText", (0, -235), "key_title_result", parent="resultNode", anchor="middle", size=42,
           color=GOLD_TEXT, box=(560, 52))
    s.image("blue-circle", (-250, -60), parent="resultNode", anchor="middle")
    s.image("avatar", (-250, -60), file="ava-swordman", parent="resultNode", anchor="middle")
    s.text("lvlText", (-250, 70), parent="resultNode", anchor="middle", size=32, color=GOLD_TEXT, box=(220, 40))
    s.image("lvl-bar", (-335, 120), parent="resultNode", anchor="left")
    s.text("curExpText", (-250, 155), parent="resultNode", anchor="middle", size=22, box=(220, 28))
    s.image("", (80, -80), file="ic-gold", parent="resultNode", anchor="middle")
    s.text("goldText", (120, -80), parent="resultNode", anchor="left", size=36, color=GOLD_TEXT, box=(220, 44))
    s.text("", (112, -10), "key_label_exp", parent="resultNode", anchor="right", size=28, color=CYAN_TEXT,
           box=(110, 36))
    s.text("expText", (120, -10), parent="resultNode", anchor="left", size=36, color=CYAN_TEXT, box=(220, 44))
    s.button("mapButton", (-250, 215), file="btn-blue", parent="resultNode", anchor="middle", text="key_button_map",
             sfx=NAV)
    s.button("nextButton", (0, 215), file="btn-green", parent="resultNode", anchor="middle", text="key_button_next",
             sfx=NAV)
    s.button("retryButton", (0, 215), file="btn-yellow", parent="resultNode", anchor="middle",
             text="key_button_retry", text_size=28, text_color=GOLD_INK_TITLE, sfx=NAV, alt=("nextButton",))
    s.button("rewardButton", (250, 215), file="btn-rate", parent="resultNode", anchor="middle",
             text="key_button_double", text_size=20, sfx=NAV)
    return s


STAT_ICONS = (("hp", "ic-hp"), ("atk", "ic-atk"), ("def", "ic-def"), ("spd", "ic-spd"))


def select_character():
    s = Scene("SelectCharacter")
    s.backdrop("bg-menu")
    s.text("", (640, 45), "key_title_select_hero", anchor="middle", size=40, color=GOLD_TEXT, box=(600, 50),
           fit="top")
    s.group("parentNode", (0, 0), fit="middle")
    s.reserve("lvCharacters", (50, 500, 700, 200), parent="parentNode")
    s.reserve("characterNode", (170, 190, 300, 310), parent="parentNode")
    s.text("playerName", (320, 120), parent="parentNode", anchor="middle", size=40, color=GOLD_TEXT, box=(400, 50))
    s.text("playerStory", (1010, 310), parent="parentNode", anchor="middle", size=24, box=(350, 320),
           alt=("@statsNode",))
    s.group("statsNode", (0, 0), fit="middle")
    for row, (stat, icon) in enumerate(STAT_ICONS):
        y = 200 + 70 * row
        s.image("", (825, y), file=icon, parent="statsNode", anchor="middle")
        s.image("", (855, y), file="stats-bar", parent="statsNode", anchor="left")
        s.image(f"{stat}Status", (855, y), file="stats-status-bar", parent="statsNode", anchor="left")
        s.text(f"{stat}Text", (1165, y), parent="statsNode", anchor="left", size=26, color=CYAN_TEXT, box=(90, 34))
    s.button("infoButton", (1010, 520), file="btn-blue", parent="parentNode", anchor="middle", size=(180, 60),
             text="key_button_info", text_size=28, sfx=NAV)
    s.button("selectButton", (1010, 610), file="btn-green", parent="parentNode", anchor="middle", size=(240, 80),
             text="key_button_select", text_size=36, sfx=NAV, alt=("@unlockNode",))
    s.group("unlockNode", (0, 0), fit="middle")
    s.button("unlockGoldButton", (900, 600), file="btn-yellow", parent="unlockNode", anchor="middle")
    s.image("", (830, 600), file="ic-gold", parent="unlockNode", anchor="middle")
    s.text("unlockGoldText", (865, 600), parent="unlockNode", anchor="left", size=26, color=GOLD_INK, box=(125, 34))
    s.button("unlockGemButton", (1120, 600), file="btn-blue", parent="unlockNode", anchor="middle")
    s.image("", (1050, 600), file="ic-gem", parent="unlockNode", anchor="middle")
    s.text("unlockGemText", (1085, 600), parent="unlockNode", anchor="left", size=26, box=(125, 34))
    s.button("tryButton", (1010, 680), file="btn-green", parent="unlockNode", anchor="middle", size=(240, 60),
             text="key_button_try", text_size=26, sfx=NAV)
    return s


def common():
    s = Scene("Common")
    # Covers the whole window, whatever its shape.
    s.backdrop("bg-common", name="background-layer", z=0)
    s.group("topBarNode", (0, 0), fit="top")
    s.image("", (0, 0), file="top-bar", parent="topBarNode", bleed=True)
    # On a window wider than the design the back button and the player's
    # name keep to the left corner, the purses and the settings to the right.
    s.button("back", (10, 3), parent="topBarNode", sfx=NAV, edge="left")
    s.image("", (720, 10), file="currency-bg", parent="topBarNode", edge="right")
    s.image("", (750, 38), file="ic-gem", parent="topBarNode", anchor="middle", edge="right")
    s.text("gemText", (785, 38), parent="topBarNode", anchor="left", size=28, color=CYAN_TEXT, box=(100, 36),
           edge="right")
    s.button("buyGem", (890, 10), parent="topBarNode", sfx=NAV, edge="right")
    s.image("", (970, 10), file="currency-bg", parent="topBarNode", edge="right")
    s.image("", (1000, 38), file="ic-gold", parent="topBarNode", anchor="middle", edge="right")
    s.text("goldText", (1035, 38), parent="topBarNode", anchor="left", size=28, color=GOLD_TEXT, box=(100, 36),
           edge="right")
    s.button("buyGold", (1140, 10), parent="topBarNode", sfx=NAV, edge="right")
    s.button("settings", (1205, 3), parent="topBarNode", sfx=NAV, edge="right")
    s.group("infoNode", (0, 0), fit="top", edge="left")
    s.text("nameText", (110, 22), parent="infoNode", anchor="left", size=24, box=(300, 30))
    s.image("lvl-bar", (110, 54), parent="infoNode", anchor="left")
    s.text("lvlText", (290, 54), parent="infoNode", anchor="left", size=22, color=CYAN_TEXT, box=(80, 28))
    s.image("", (0, 644), file="tab-bar", bleed=True)
    for i, (tab, key) in enumerate((("go-costume", "key_tab_costume"), ("go-upgrade", "key_tab_upgrade"),
                                    ("go-ally", "key_tab_ally"), ("go-shop", "key_tab_shop"),
                                    ("go-quest", "key_tab_quest"))):
        # Three tabs at the left, two at the right: the advert banner (320 x 50,
        # at the bottom's middle whenever a pop-up is open) covers none of them.
        x = 8 + 192 * i if i < 3 else 900 + 192 * (i - 3)
        # The highlight lies behind its tab, a little larger, so that it shows as a border.
        side = "left" if i < 3 else "right"
        s.image(tab + "-selected", (x - 5, 644), scale_x=190 / 180, scale_y=76 / 66, edge=side)
        s.button(tab, (x, 649), text=key, text_size=21, sfx=NAV, edge=side)
    for badge, x, side in (("skillNotice", 360, "left"), ("questNotice", 1252, "right")):
        # In the tab's right end: the tab's title keeps clear of it (CommonLayer
        # narrows a title that would run under its badge).
        s.image(badge, (x, 670), file="notice-count", anchor="middle", z=2, as_group=True, edge=side)
        s.text("count", (20, -20), parent=badge, anchor="middle", size=22, box=(30, 28))
    return s


def _menu_strip(s):
    """The backdrop of the screens that hide the common bar's own backdrop."""
    # Between the bars whatever the window's height; as wide as the window.
    s.image("", (0, 76), file="bg-menu", size=(1280, 568), backdrop=True, z=-5, fit="top", add_size=True, bleed=True)


def main():
    s = Scene("Main")
    _menu_strip(s)
    s.reserve("hero", (170, 210, 300, 310))
    for i, (stat, icon) in enumerate(STAT_ICONS):
        x = 60 + 150 * i
        s.image("", (x, 580), file=icon, anchor="middle", fit="middle")
        s.text(f"{stat}Text", (x + 30, 580), anchor="left", size=26, color=CYAN_TEXT, box=(100, 36), fit="middle")
    s.button("playButton", (1000, 520), file="btn-play", anchor="middle", text="key_button_play", text_size=48,
             sfx=NAV, fit="middle", edge="right")
    s.button("changeChar", (1000, 610), file="btn-change", anchor="middle", scale=0.7,
             text="key_button_change_hero", text_size=30, sfx=NAV, fit="middle", edge="right")
    s.button("watchButton", (40, 90), file="btn-watch", fit="top", sfx=NAV, edge="left")
    s.button("fbButton", (150, 90), file="btn-fb", fit="top", sfx=NAV, edge="left")
    s.button("rateButton", (260, 90), file="btn-rate-me", fit="top", sfx=NAV, edge="left")
    s.group("sideBarNode", (0, 0), fit="top", edge="right")
    for i, (button, file, notice) in enumerate((("btnSale", "btn-sale", "saleNotice"),
                                                ("btnDailyReward", "btn-daily", "dailyNotice"),
                                                ("btnOnlineReward", "btn-online", "onlineNotice"),
                                                ("btnSpinReward", "btn-spin", "spinNotice"))):
        x = 700 + 130 * i
        s.button(button, (x, 100), file=file, parent="sideBarNode", sfx=NAV)
        s.image(notice, (x + 90, 120), file="notice-badge", parent="sideBarNode", anchor="middle", z=1)
    return s


def ally():
    s = Scene("Ally")
    _menu_strip(s)
    s.group("parentNode", (0, 0), fit="middle")
    s.reserve("allyNode", (100, 210, 300, 310), parent="parentNode")
    s.text("allyName", (250, 120), parent="parentNode", anchor="middle", size=36, color=GOLD_TEXT, box=(340, 46))
    s.image("allyTable", (440, 105), file="panel", parent="parentNode", size=(490, 450))
    s.reserve("ally frames", (455, 110, 450, 440), parent="parentNode")
    s.text("allyStory", (1100, 300), parent="parentNode", anchor="middle", size=24, box=(340, 320),
           alt=("@statsNode",))
    s.button("infoButton", (1100, 525), file="btn-blue", parent="parentNode", anchor="middle", size=(180, 60),
             text="key_button_info", text_size=28, sfx=NAV)
    s.button("equipButton", (250, 590), file="btn-green", parent="parentNode", anchor="middle",
             text="key_button_equip", text_size=28, sfx=None)
    s.button("unequipButton", (250, 590), file="btn-red", parent="parentNode", anchor="middle",
             text="key_button_unequip", text_size=28, sfx=None, alt=("equipButton",))
    s.group("statsNode", (0, 0), fit="middle")
    s.text("allyLevel", (1105, 120), "key_ally_level", parent="statsNode", anchor="middle", size=28,
           color=GOLD_TEXT, box=(320, 36))
    for row, (stat, icon) in enumerate(STAT_ICONS):
        y = 180 + 55 * row
        s.image("", (975, y), file=icon, parent="statsNode", anchor="middle")
        s.image(f"{stat}Bar", (1005, y), file="stats-bar", parent="statsNode", anchor="left", size=(200, 22))
        s.text(f"{stat}Text", (1212, y), parent="statsNode", anchor="left", size=22, color=CYAN_TEXT, box=(62, 30))
    s.text("requireText", (1105, 440), parent="statsNode", anchor="middle", size=22, box=(340, 100))
    s.group("unlockNode", (0, 0), fit="middle")
    s.button("goldUnlockButton", (600, 600), file="btn-yellow", parent="unlockNode", anchor="middle",
             size=(320, 70))
    s.image("", (475, 600), file="ic-gold", parent="unlockNode", anchor="middle")
    s.text("goldUnlockText", (505, 600), "key_money_unlock", parent="unlockNode", anchor="left", size=20,
           color=GOLD_INK, box=(245, 30))
    s.group("upgradeNode", (0, 0), fit="middle")
    s.button("goldUpgradeButton", (960, 600), file="btn-yellow", parent="upgradeNode", anchor="middle",
             size=(320, 70))
    s.image("", (835, 600), file="ic-gold", parent="upgradeNode", anchor="middle")
    s.text("goldUpgradeText", (865, 600), "key_money_upgrade", parent="upgradeNode", anchor="left", size=22,
           color=GOLD_INK, box=(245, 30))
    return s


def costume():
    s = Scene("Costume")
    _menu_strip(s)
    # Shifted down by 40 so that the costume strip the screen puts at (1060, -300)
    # stays between the top bar and the tab bar.
    s.group("parentNode", (0, 40), fit="middle")
    s.reserve("preview", (100, 210, 300, 310), parent="parentNode")
    s.reserve("costume list", (845, 50, 430, 500), parent="parentNode")
    s.text("", (630, 70), "key_title_costume", parent="parentNode", anchor="middle", size=36, color=GOLD_TEXT,
           box=(300, 44))
    for row, (stat, icon) in enumerate(STAT_ICONS):
        y = 140 + 60 * row
        # Icon, bar, the stat's value in the costume shown, and its change from the worn one.
        s.image("", (420, y), file=icon, parent="parentNode", anchor="middle")
        s.image(f"{stat}Bar", (450, y), file="stats-bar", parent="parentNode", anchor="left", size=(280, 22))
        s.text(f"{stat}Value", (740, y), parent="parentNode", anchor="left", size=22, box=(58, 30))
        s.text(f"{stat}Text", (800, y), parent="parentNode", anchor="left", size=20, box=(44, 30))
    s.text("trialCount", (630, 390), "key_trial_costume_time_left_2", parent="parentNode", anchor="middle",
           size=22, color=GOLD_TEXT, box=(400, 30))
    s.button("changeButton", (630, 470), file="btn-green", parent="parentNode", anchor="middle",
             text="key_button_wear", sfx=None, alt=("@unlockNode",))
    s.group("unlockNode", (0, 40), fit="middle")
    s.button("gemUnlockButton", (630, 470), file="btn-blue", parent="unlockNode", anchor="middle", size=(320, 70))
    s.image("", (505, 470), file="ic-gem", parent="unlockNode", anchor="middle")
    s.text("gemUnlockText", (535, 470), "key_money_unlock", parent="unlockNode", anchor="left", size=20,
           box=(245, 30))
    return s


def skill():
    s = Scene("Skill")
    # The tabs stay with the list below them (which keeps the design's middle).
    s.button("buttonTabSkill", (15, 90), file="tab", text="key_tab_skill", text_size=24, sfx=NAV, fit="top")
    s.button("buttonTabCombo", (220, 90), file="tab", text="key_tab_combo", text_size=24, sfx=NAV, fit="top")
    s.group("skillUpgradeNode", (0, 60), fit="middle")
    s.reserve("skill list", (15, 95, 420, 425), parent="skillUpgradeNode")
    s.image("", (450, 30), file="panel", parent="skillUpgradeNode", size=(815, 540))
    s.text("skillDescText", (857, 110), parent="skillUpgradeNode", anchor="middle", size=24, box=(790, 120))
    s.text("skillCurentDmg", (857, 200), "key_skill_damage", parent="skillUpgradeNode", anchor="middle", size=28,
           color=CYAN_TEXT, box=(600, 36))
    s.text("skillCurentCd", (857, 250), "key_skill_cooldown", parent="skillUpgradeNode", anchor="middle", size=28,
           color=CYAN_TEXT, box=(600, 36))
    s.text("skillPointText", (570, 310), "key_label_skill_points", parent="skillUpgradeNode", anchor="left",
           size=26, box=(345, 34))
    s.reserve("totalPointText", (930, 292, 80, 36), parent="skillUpgradeNode")
    s.text("noticeText", (857, 410), parent="skillUpgradeNode", anchor="middle", size=26, color=GOLD_TEXT,
           box=(790, 100), alt=("@upgradeNode",))
    s.group("upgradeNode", (0, 0), fit="middle")
    s.button("goldButton", (700, 520), file="btn-yellow", parent="upgradeNode", anchor="middle", size=(260, 80))
    s.image("", (610, 520), file="ic-gold", parent="upgradeNode", anchor="middle")
    s.text("upgradeGold", (645, 520), parent="upgradeNode", anchor="left", size=30, color=GOLD_INK, box=(170, 40))
    s.button("gemButton", (1010, 520), file="btn-blue", parent="upgradeNode", anchor="middle", size=(260, 80))
    s.image("", (920, 520), file="ic-gem", parent="upgradeNode", anchor="middle")
    s.text("upgradeGem", (955, 520), parent="upgradeNode", anchor="left", size=30, box=(170, 40))
    return s


def quest():
    s = Scene("Quest")
    # Under the top bar whatever the window's height (the lists grow downwards).
    s.group("tableNode", (0, 75), fit="top")
    s.button("buttonTabAchiv", (20, 10), file="tab", parent="tableNode", size=(280, 60), text="key_tab_achievement",
             text_size=24, sfx=NAV)
    s.button("buttonTabDaily", (310, 10), file="tab", parent="tableNode", size=(280, 60), text="key_tab_daily",
             text_size=23, sfx=NAV)
    s.reserve("quest lists", (10, 75, 1260, 450), parent="tableNode")
    return s


def shop():
    s = Scene("Shop")
    # Under the top bar whatever the window's height; the cards' list takes
    # the window's width (the screen sizes it).
    s.group("shopTableNode", (0, 75), fit="top")
    for i, (tab, key) in enumerate((("buttonTabDiamond", "key_tab_gems"), ("buttonTabGold", "key_tab_gold"),
                                    ("buttonTabPackage", "key_tab_package"))):
        s.button(tab, (55 + 230 * i, 4), file="tab", parent="shopTableNode", size=(220, 54), text=key, text_size=28,
                 sfx=NAV)
    s.reserve("shop lists", (55, 60, 1170, 480), parent="shopTableNode")
    return s


def select_stage():
    s = Scene("SelectStage")
    s.backdrop("bg-zone-1", name="zoneBG")
    # The back button and the star bar keep to the top, the map (which the
    # screen centres on the window's height) and its arrows to the middle.
    s.button("back", (10, 10), sfx=NAV, fit="top", edge="left")
    s.text("starText", (360, 60), parent="", anchor="right", size=30, color=WHITE, outline=OUTLINE, box=(80, 40),
           fit="top")
    s.image("ic-star", (395, 60), anchor="middle", fit="top")
    s.image("progress-bar", (420, 60), anchor="left", fit="top")
    s.image("starStatus", (425, 60), file="progress-status", anchor="left", fit="top")
    s.reserve("star chests", (480, 10, 400, 125), alt=("progress-bar", "starStatus"))
    s.reserve("stage path", (110, 200, 1060, 320))
    s.button("previousButton", (10, 300), sfx=NAV, fit="middle", edge="left")
    s.button("nextButton", (1190, 300), sfx=NAV, fit="middle", edge="right")
    s.reserve("difficulty buttons", (90, 630, 1100, 80))
    # The zone's name on a plaque of the map, between the stage path and the
    # difficulty buttons (the screen writes the shown zone's name).
    s.image("zone-plaque", (640, 572), anchor="middle")
    s.text("zoneName", (640, 572), "key_zone_name_1", anchor="middle", size=30, color=GOLD_TEXT, box=(500, 40),
           alternates=tuple(f"key_zone_name_{z}" for z in range(2, ZONE_COUNT + 1)))
    return s


def game():
    s = Scene("Game")
    s.button("btn-pause", (50, 44), anchor="middle", fit="top", sfx=NAV, edge="left")
    s.reserve("power-up icons", (35, 109, 160, 30))
    s.image("avatar-frame", (165, 56), anchor="middle", scale=0.85, fit="top", edge="left")
    s.image("avatar", (165, 56), file="ava-swordman", anchor="middle", scale=0.85, fit="top", edge="left")
    s.image("char-hp-bar", (230, 40), anchor="left", fit="top", edge="left")
    s.text("levelText", (230, 80), "key_player_level2", anchor="left", size=26, color=GOLD_TEXT, outline=OUTLINE,
           box=(150, 34), fit="top", edge="left")
    s.image("progress-bar", (700, 40), anchor="left", fit="top")
    s.group("progressNode", (700, 40), fit="top")
    s.image("progressPoint", (712, 40), anchor="middle", fit="top")
    s.reserve("kill streak", (440, 110, 400, 90))
    s.reserve("hit counter", (1030, 110, 220, 80))
    # Controls: pictures, and on top of each a touch area the screen sizes itself.
    # Every control stands in the band below the ground line (the fighters'
    # feet are at about y 520), so nothing that fights is ever behind one: the
    # pad at the bottom left; at the bottom right the attack button, jump and
    # dash beside it, the special and the four skills in a block to their left,
    # as phone brawlers do. The touch areas the screen derives from these
    # pictures do not overlap.
    # On a window wider than the design the pad keeps to the left corner and
    # the buttons to the right one, where the thumbs are.
    s.image("analog-bg", (190, 640), anchor="middle", edge="left")
    s.image("analog", (190, 640), anchor="middle", edge="left")
    s.image("attack", (1214, 636), file="btn-attack", anchor="middle", scale=0.8, edge="right")
    s.button("attackButton", (1214, 636), file="touch-area", anchor="middle", zoom=0.0, sfx=None, edge="right")
    s.image("jump", (1040, 672), file="btn-jump", anchor="middle", scale=0.7, edge="right")
    s.button("jumpButton", (1040, 672), file="touch-area", anchor="middle", zoom=0.0, sfx=None, edge="right")
    s.image("dash", (1045, 566), file="btn-dash", anchor="middle", scale=0.72, edge="right")
    s.button("dashButton", (1045, 566), file="touch-area", anchor="middle", zoom=0.0, sfx=None, edge="right")
    s.image("special", (922, 640), file="ic-swordman-special", anchor="middle", scale=0.66, edge="right")
    s.button("specialButton", (922, 640), file="touch-area", anchor="middle", zoom=0.0, sfx=None, edge="right")
    for i, at in enumerate(((840, 672), (840, 600), (770, 672), (770, 600))):
        s.image(f"skill-{i + 1}", at, file="skill-locked", anchor="middle", scale=0.52, edge="right")
    return s


def daily_reward():
    s = Scene("DailyReward")
    s.image("", (640, 360), file="popup-bg", anchor="middle", fit="middle")
    # The calendar cells are placed from this node's origin, the panel's lower left.
    s.group("popupNode", (45, 660), fit="middle")
    s.text("", (455, -560), "key_title_daily_reward", parent="popupNode", anchor="middle", size=36,
           color=GOLD_TEXT, box=(460, 36))
    s.button("close", (1155, -545), parent="popupNode", anchor="middle", sfx=NAV)
    s.reserve("calendar", (15, -542, 905, 300), parent="popupNode")
    s.image("divider", (940, -260), parent="popupNode", anchor="middle", model_scale=(1, 165))
    s.text("", (1055, -485), "key_title_weekly_reward", parent="popupNode", anchor="middle", size=20,
           color=GOLD_TEXT, box=(220, 30))
    s.image("", (1055, -380), file="weekly-costume", parent="popupNode", anchor="middle")
    s.text("textDesc", (1055, -250), "key_trial_costume_total_time", parent="popupNode", anchor="middle", size=20,
           box=(220, 100))
    s.text("textTime", (1055, -175), parent="popupNode", anchor="middle", size=30, color=CYAN_TEXT, box=(200, 40))
    s.button("btnClaim", (1055, -100), file="btn-green", parent="popupNode", anchor="middle", size=(180, 64),
             text="key_button_claim", text_size=27, sfx=None)
    return s


def online_reward():
    s = Scene("OnlineReward")
    s.image("", (640, 360), file="popup-bg", anchor="middle", fit="middle")
    s.group("popupNode", (40, 660), fit="middle")
    s.text("", (600, -540), "key_title_online_reward", parent="popupNode", anchor="middle", size=40,
           color=GOLD_TEXT, box=(500, 50))
    s.button("back", (1160, -545), file="close", parent="popupNode", anchor="middle", sfx=NAV)
    s.reserve("gifts", (110, -470, 1000, 440), parent="popupNode")
    return s


def lucky_reward():
    s = Scene("LuckyReward")
    s.image("", (640, 360), file="popup-bg", anchor="middle", fit="middle")
    # The reel is placed at (100, 300) from this node's origin.
    s.group("popupNode", (47, 640), fit="middle")
    s.text("", (593, -535), "key_title_lucky_spin", parent="popupNode", anchor="middle", size=40, color=GOLD_TEXT,
           box=(580, 50))
    s.button("back", (1153, -525), file="close", parent="popupNode", anchor="middle", sfx=NAV)
    s.image("", (593, -400), file="slot-frame", parent="popupNode", anchor="middle")
    s.reserve("reel", (100, -500, 987, 200), parent="popupNode")
    s.button("btnFree", (293, -190), file="btn-green", parent="popupNode", anchor="middle", size=(240, 80),
             text="key_button_free_spin", text_size=26, sfx=None)
    s.button("btnWatch", (593, -190), file="btn-yellow", parent="popupNode", anchor="middle", size=(240, 80),
             text="key_button_watch_spin", text_size=23, text_color=GOLD_INK_TITLE, sfx=None)
    s.button("btnUseGem", (893, -190), file="btn-blue", parent="popupNode", anchor="middle", size=(240, 80),
             text="key_button_gem_spin", text_size=26, sfx=None)
    s.image("", (893, -120), file="ic-gem", parent="popupNode", anchor="middle")
    return s


SCENE_MAKERS = [start, loading, main, common, select_character, select_stage, ally, costume, skill, quest, shop,
                game, result, daily_reward, online_reward, lucky_reward, level_up, reward, pause, save_me, settings,
                dialog, rate_dialog, waiting]

# Screens drawn together: the common bar stays under the home page and every tab.
SHOWN_WITH_COMMON = ["Main", "Ally", "Costume", "Skill", "Quest", "Shop"]


def build():
    """All scenes, checked; raises LayoutError listing every overlap."""
    scenes = [make() for make in SCENE_MAKERS]
    by_name = {s.name: s for s in scenes}
    problems = []
    for s in scenes:
        others = by_name["Common"].visible() if s.name in SHOWN_WITH_COMMON else ()
        problems += s.check(others)
    from ui import languages
    from ui.layout import check_text_fit
    problems += check_text_fit(scenes, {c: languages.table(c) for c in languages.LANGUAGES})
    if problems:
        raise LayoutError("scene layout problems:\n  " + "\n  ".join(problems))
    return scenes
