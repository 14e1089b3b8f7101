"""How each character looks: build, head, headgear, armour, weapon and the
colours of each costume skin. The rigs (rigs.py) read these to size and dress
their parts; the part pictures are drawn by tools/content/art/figures.py.

Colours are (r, g, b). A costume list gives one entry per skin (skin_1,
skin_2, skin_3): body colour, accent colour and the headgear worn with it;
the part pictures of each skin are drawn from its own entry, so a costume
changes the outfit, not only its shade."""

SKIN = (240, 202, 166)
TAN = (214, 164, 120)
BONE = (228, 222, 200)

# Humanoids ------------------------------------------------------------------
# torso: tunic | plate | robe | coat | bare | ribs | sheet
# head: face | skull | ghost;  gear: hair | ponytail | helmet | horned |
# full_helm | wizard | hood | dread_hood | cap | crown | horns | snakes
HUMANOIDS = {
    "swordman": dict(torso="plate", shoulders=1.0, weapon="sword", arm_guard=True, hair=(110, 70, 40),
                     costumes=[((52, 100, 210), (225, 230, 240), ("hair", (110, 70, 40))),
                               ((180, 40, 50), (240, 200, 80), ("helmet", None)),
                               ((40, 40, 60), (150, 110, 230), ("hood", (40, 36, 60)))]),
    "warrius": dict(torso="bare", shoulders=1.25, body_w=1.25, weapon="bigaxe", skin=TAN, beard=(150, 80, 40),
                    arm_guard=True, head=1.05,
                    costumes=[((170, 50, 40), (120, 80, 50), ("horned", None)),
                              ((60, 90, 150), (200, 170, 90), ("helmet", None)),
                              ((40, 40, 40), (200, 60, 40), ("horns", (40, 40, 40)))]),
    "mage": dict(torso="robe", shoulders=0.85, weapon="staff", gem=(120, 230, 255), beard=(235, 235, 240),
                 costumes=[((110, 60, 190), (240, 200, 60), ("wizard", (110, 60, 190))),
                           ((200, 60, 60), (250, 220, 120), ("wizard", (200, 60, 60))),
                           ((30, 110, 90), (180, 250, 200), ("hood", (30, 110, 90)))]),
    "blade-dancer": dict(torso="coat", shoulders=0.85, body_w=0.9, weapon="blades", mask=(40, 40, 50),
                         head=0.95, costumes=[((25, 150, 140), (240, 110, 160), ("ponytail", (230, 90, 140))),
                                              ((230, 230, 240), (90, 60, 160), ("ponytail", (40, 30, 50))),
                                              ((150, 30, 60), (250, 200, 90), ("ponytail", (250, 220, 120)))]),
    "archer": dict(torso="tunic", shoulders=0.95, weapon="bow", costumes=[
        ((70, 140, 60), (150, 100, 50), ("hood", (60, 120, 50))),
        ((120, 80, 50), (240, 200, 90), ("cap", (150, 40, 40))),
        ((230, 230, 220), (80, 160, 210), ("hood", (230, 230, 220)))]),
    "ally-archer": dict(torso="coat", shoulders=0.9, weapon="bow", head=1.05, hair=(50, 34, 30),
                        costumes=[((168, 84, 40), (235, 205, 130), ("ponytail", (50, 34, 30)))]),
    "ally-mage": dict(torso="robe", shoulders=0.85, weapon="orb", gem=(120, 210, 255), hair=(250, 220, 120),
                      costumes=[((236, 236, 246), (80, 170, 250), ("crown", None))]),
    "ally-tanker": dict(torso="plate", shoulders=1.3, body_w=1.3, weapon="shield", arm_guard=True, leg_guard=True,
                        metal=(214, 164, 84), costumes=[((184, 132, 60), (130, 30, 30), ("full_helm", None))]),
    "skeleton-melee": dict(torso="ribs", bones=True, head_style="skull", skin=BONE, eye=(255, 80, 60),
                           weapon="rusty", costumes=[((210, 205, 185), (120, 80, 60), ("helmet", None)),
                                                     ((200, 200, 190), (90, 60, 120), ("hair", None)),
                                                     ((190, 185, 170), (160, 40, 40), ("horned", None))]),
    "skeleton-archer": dict(torso="ribs", bones=True, head_style="skull", skin=BONE, eye=(120, 255, 120),
                            weapon="bow", costumes=[((205, 200, 180), (110, 80, 50), ("hood", (90, 70, 50))),
                                                    ((200, 195, 185), (60, 90, 60), ("hood", (60, 90, 60))),
                                                    ((190, 185, 170), (60, 50, 80), ("hood", (60, 50, 80)))]),
    "ghost": dict(torso="sheet", head_style="ghost", weapon="claw", no_legs=True,
                  costumes=[((175, 205, 235), (110, 140, 190), ("hair", None)),
                            ((190, 235, 200), (90, 160, 110), ("hair", None)),
                            ((220, 190, 240), (140, 90, 190), ("crown", None))]),
    "demon": dict(torso="bare", shoulders=1.2, body_w=1.15, skin=(190, 50, 50), glow_eye=(255, 220, 60),
                  weapon="axe", costumes=[((60, 20, 20), (240, 200, 160), ("horns", (40, 20, 20))),
                                          ((30, 30, 30), (250, 240, 210), ("horns", (60, 20, 60))),
                                          ((90, 40, 10), (255, 200, 80), ("horns", (80, 30, 10)))]),
    "lich": dict(torso="robe", shoulders=0.9, head_style="skull", skin=BONE, eye=(120, 255, 160), weapon="staff",
                 gem=(120, 255, 160), costumes=[((80, 50, 110), (160, 230, 160), ("crown", None)),
                                                 ((40, 60, 90), (160, 200, 250), ("crown", None)),
                                                 ((100, 30, 40), (250, 200, 120), ("hood", (60, 20, 30)))]),
    "fiend": dict(torso="bare", shoulders=1.1, skin=(220, 110, 40), glow_eye=(255, 250, 120), weapon="claw",
                  costumes=[((120, 50, 20), (250, 200, 60), ("horns", (90, 40, 20))),
                            ((60, 30, 80), (250, 160, 240), ("horns", (60, 30, 80))),
                            ((30, 30, 30), (250, 90, 40), ("horns", (30, 30, 30)))]),
    "skeleton-boom": dict(torso="ribs", bones=True, head_style="skull", skin=BONE, eye=(255, 160, 40),
                          weapon="bomb", head=1.15, costumes=[((225, 220, 200), (220, 60, 30), ("hair", None)),
                                                              ((215, 215, 210), (240, 160, 30), ("helmet", None)),
                                                              ((205, 200, 190), (150, 40, 200), ("hair", None))]),
    "berserker": dict(torso="bare", shoulders=1.3, body_w=1.3, skin=(190, 140, 100), weapon="bigaxe",
                      beard=(90, 50, 30), arm_guard=True, costumes=[((120, 30, 30), (200, 60, 40), ("hair", (90, 50, 30))),
                                                                    ((40, 60, 90), (200, 200, 210), ("horned", None)),
                                                                    ((40, 30, 20), (230, 190, 60), ("horns", (40, 30, 20)))]),
    "lamia": dict(torso="coat", shoulders=0.85, skin=(150, 200, 140), weapon="blades", no_legs=True, tail=True,
                  eye=(200, 40, 40), costumes=[((60, 130, 80), (220, 190, 80), ("snakes", (60, 130, 80))),
                                               ((120, 60, 130), (240, 200, 120), ("snakes", (120, 60, 130))),
                                               ((40, 70, 100), (120, 220, 230), ("snakes", (40, 70, 100)))]),
    # The zone's boss: a head and a half taller than the liches of its crypts,
    # a bone mantle and a horned hood over a skull with green fire in its
    # eyes, a robe of grave-moss black trimmed in the same fire, and a
    # ghost-light round it that reads on the catacomb's violet night.
    "necromancer": dict(torso="robe", shoulders=1.3, body_w=1.15, head_style="skull", skin=BONE,
                        eye=(150, 255, 130), weapon="scythe", head=1.1, mantle=BONE, horn=BONE, ragged=True,
                        aura=True, gem=(150, 255, 130),
                        costumes=[((30, 46, 42), (150, 255, 120), ("dread_hood", (24, 30, 32))),
                                  ((96, 22, 34), (250, 170, 110), ("dread_hood", (66, 14, 24))),
                                  ((30, 40, 70), (140, 210, 255), ("crown", None))]),
}

# Beasts (four or eight legs) ------------------------------------------------
# body: fur | mane | bones | shell | spider;  head: wolf | rat | skull | beetle | spider
BEASTS = {
    "rat": dict(body="fur", head="rat", leg="paw", tail=("fur", (230, 160, 170)), jaw="teeth", head_scale=1.1),
    "bone-crawler": dict(body="bones", head="skull", leg="bone", tail=("bones", None), jaw="teeth"),
    "beetle": dict(body="shell", head="beetle", leg="spider", tail=None, jaw="mandible", body_h=1.4),
    "skeleton-horse": dict(body="bones", head="skull", leg="bone", tail=("bones", None), jaw="teeth", head_scale=1.2),
    "skeleton-horse-1": dict(body="bones", head="skull", leg="bone", tail=("bones", None), jaw="teeth",
                             head_scale=1.2),
    "fenrir": dict(body="mane", head="wolf", leg="paw", tail=("fur", (230, 235, 250)), jaw="teeth", head_scale=1.3,
                   glow=True, body_h=1.2),
    "spider-queen": dict(body="spider", head="spider", leg="spider", tail=None, jaw="mandible", head_scale=1.2,
                         body_h=1.5),
}

# Fliers -------------------------------------------------------------------------
# wing: feather | membrane | insect | bone;  body: plain | stripes | ribs | belly
FLIERS = {
    "bone-flier": dict(wing="bone", body="ribs", beak=False, glow=True, eye=(255, 90, 60)),
    "bee": dict(wing="insect", body="stripes", beak=False, eye=(30, 30, 30), tail="stinger"),
    "dragon": dict(wing="membrane", body="belly", beak=False, eye=(255, 200, 40), glow=True, tail="fur"),
    "harpy-minion": dict(wing="feather", body="belly", beak=True, eye=(255, 230, 80)),
    "harpy": dict(wing="feather", body="belly", beak=False, eye=(200, 30, 40), face=(236, 206, 190),
                  hair=(238, 238, 250)),
    "ambient-bird": dict(wing="feather", body="belly", beak=True, eye=(30, 30, 30)),
    "ambient-bat": dict(wing="membrane", body="plain", beak=False, eye=(255, 80, 80), glow=True),
}


def humanoid(name):
    return HUMANOIDS.get(name, dict(torso="tunic", costumes=None))


def beast(name):
    return BEASTS.get(name, dict(body="fur", head="wolf", leg="paw", tail=("fur", None), jaw="teeth"))


def flier(name):
    return FLIERS.get(name, dict(wing="feather", body="plain", beak=True, eye=(30, 30, 30)))
