"""language/language_<code>.json for the fourteen languages (source: ui/languages.py, ui/lang/)."""
from ui import languages


def generate(ctx):
    en = languages.english()
    for code in languages.LANGUAGES:
        t = languages.table(code)
        ctx.write_json(f"language/language_{code}.json", t)
        missing = len(en) - len(t)
        if missing:
            print(f"gen_46_languages: {code}: {missing} of {len(en)} texts fall back to English")
