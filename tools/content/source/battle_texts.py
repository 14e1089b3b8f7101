"""English texts of every language key the battle data names (skill titles and
descriptions, costume names, tutorial notices). The language generator takes
these as the English source; the data generators take the keys from here."""
from . import fighters

SKILL_NAMES = {
    "swordman": ["Rising Slash", "Whirlwind", "Blade Storm", "Heaven Cleaver", "Sword Rain"],
    "warrius": ["Shield Bash", "Ground Slam", "Earthquake", "Titan Fury", "Berserk Rage"],
    "mage": ["Arcane Burst", "Frost Nova", "Thunder Call", "Spell Circle", "Ghost Hands"],
    "blade-dancer": ["Twin Fangs", "Dancing Edge", "Thousand Cuts", "Crimson Waltz", "Shadow Ballet"],
    "archer": ["Triple Shot", "Arrow Ring", "Arrow Rain", "Hail Volley", "Storm of Arrows"],
}
SKILL_DESCS = {
    "swordman": ["An upward cut that lifts foes off their feet.", "Spin with the blade, striking all around.",
                 "A flurry of five cuts that ends with a knock-down.", "Six crushing blows that shake the ground.",
                 "Seven spectral swords fall from the sky."],
    "warrius": ["Slam your shield into the nearest foe.", "Strike the earth and stagger all around you.",
                "Three heavy blows that crack the ground.", "Four furious swings no armour stops.",
                "A storm of six blows that nothing interrupts."],
    "mage": ["A burst of raw magic at close range.", "Ice bursts out around you four times.",
             "Call down three bolts of lightning.", "Two circles of runes burn all who stand in them.",
             "Ghostly hands rise from the ground again and again."],
    "blade-dancer": ["Two quick cuts, then two more.", "Dance through foes with five strikes.",
                     "Six cuts faster than the eye.", "Eight strikes in a crimson spin.",
                     "Twelve strikes from the shadows."],
    "archer": ["Two volleys of three arrows.", "A ring of arrows flies out in every direction.",
               "Arrows rain down ahead of you when the shot ends.", "Three volleys of five arrows.",
               "Eighteen arrows fly in from behind you."],
}
COMBO_TITLES = {
    "attack3": "Combo III", "attack4": "Combo IV", "attack5": "Combo V", "charge_attack": "Charged Strike",
    "dash_attack": "Dash Strike", "jump_attack1": "Air Strike", "jump_attack2": "Air Flurry",
}
COMBO_DESCS = {
    "attack3": "The third blow of your combo.",
    "attack4": "The fourth blow of your combo. Unlocks a four-hit combo.",
    "attack5": "The fifth blow of your combo: a finisher that knocks foes down.",
    "charge_attack": "Hold attack, then release for a heavy strike.",
    "dash_attack": "Dash forward, striking everything in your way.",
    "jump_attack1": "Attack while jumping; press again for a second strike.",
    "jump_attack2": "A flurry of blows from the air that knocks foes down.",
}
COSTUME_NAMES = {
    "swordman": ["Squire", "Knight of the Vale", "Dawn Paladin"],
    "warrius": ["Brawler", "Iron Warlord", "Mountain King"],
    "mage": ["Apprentice", "Storm Magus", "Archmage of Vellmoor"],
    "blade-dancer": ["Wanderer", "Crimson Dancer", "Moon Blade"],
    "archer": ["Hunter", "Forest Warden", "Sky Ranger"],
}
TUTORIAL = [
    "Enemies ahead! Tap ATTACK to strike. Tap again quickly to chain a combo.",
    "Tap DASH to rush forward and hit everything in your way.",
    "A flier! Tap JUMP, then ATTACK in the air to hit it.",
    "Use DASH to close in on this enemy.",
    "Skills deal heavy damage. Tap the SKILL button; it needs time to cool down.",
    "The leader is here! Your special gauge is full: tap SPECIAL.",
]

SKILL_INDEX = {name: i for i, name in enumerate(fighters.HERO_ATTACK_NAMES)}


def skill_title_key(skill, hero=None):
    return "key_skill_%s_%s" % (skill, hero) if hero else "key_skill_%s" % skill


def skill_desc_key(skill, hero=None):
    return skill_title_key(skill, hero) + "_desc"


def costume_key(hero, index):
    return "key_costume_%s_%d" % (hero, index + 1)


def tutorial_key(phase):
    return "key_tutorial_phase_%d" % phase


def english():
    """{language key: English text} for every key above."""
    out = {}
    specials = ["skill1", "skill2", "skill3", "skill4", "special"]
    for hero in fighters.HEROES:
        for i, skill in enumerate(specials):
            out[skill_title_key(skill, hero)] = SKILL_NAMES[hero][i]
            out[skill_desc_key(skill, hero)] = SKILL_DESCS[hero][i]
        for i, name in enumerate(COSTUME_NAMES[hero]):
            out[costume_key(hero, i)] = name
    for skill, title in COMBO_TITLES.items():
        out[skill_title_key(skill)] = title
        out[skill_desc_key(skill)] = COMBO_DESCS[skill]
    for i, text in enumerate(TUTORIAL):
        out[tutorial_key(i + 1)] = text
    return out
