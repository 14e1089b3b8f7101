"""The facts the generator shares with the content checker (facts.json): the hero
and ally class names in PlayerType / AllyType order, the language file codes in
the order of the game's language table, and the texts that are not printf
formats. The checker is built with the same file and holds it to the game's
tables."""
import json
from pathlib import Path

_FACTS = json.loads((Path(__file__).resolve().parent / "facts.json").read_text(encoding="utf-8"))

HEROES = list(_FACTS["heroes"])
ALLIES = list(_FACTS["allies"])
LANGUAGES = list(_FACTS["languages"])
NOT_PRINTF = set(_FACTS["notPrintf"])
