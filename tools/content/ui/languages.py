"""The fourteen language tables.

English is the base (ui/lang/en.txt plus the battle texts of source/battle_texts.py).
Every language is a plain text file ui/lang/<code>.txt (see ui/langfile.py): lines of
"key = text" (a literal \\n in the text is a line break; a line starting with #
is a comment). A key a language does not list falls back to English at run
time; the checker counts those.
"""
import re

import facts
from source import battle_texts
from ui import langfile
from ui.texts_en import EN

# The file codes in the order of the game's language table (game/ui/GameLanguage.h);
# the content checker refuses a language file the table does not have.
LANGUAGES = facts.LANGUAGES

# Texts that are the same in every language (each language's own name, a time pattern).
UNIVERSAL = [k for k in EN if k.startswith("key_lang_")] + ["key_time_fomat"]

# Printf conversions a text is formatted with; strftime patterns are not printf.
_CONV = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?[dsifxXc])")
NOT_PRINTF = facts.NOT_PRINTF


def conversions(text):
    return [c for c in _CONV.findall(text) if c != "%%"]


def english():
    out = dict(EN)
    for k, v in battle_texts.english().items():
        out[k] = v
    return out


def table(code):
    """{key: text} of one language, in English key order; checked against English."""
    en = english()
    if code == "en":
        return en
    given = langfile.read(code)
    unknown = sorted(set(given) - set(en))
    if unknown:
        raise ValueError(f"{code}: keys English does not have: {unknown}")
    out = {}
    for k in en:
        if k in UNIVERSAL:
            out[k] = en[k]
        elif k in given:
            if k not in NOT_PRINTF and conversions(given[k]) != conversions(en[k]):
                raise ValueError(f"{code}: {k}: conversions {conversions(given[k])} differ from English "
                                 f"{conversions(en[k])}")
            out[k] = given[k]
    return out
