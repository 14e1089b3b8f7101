"""Reads a language's texts: ui/lang/<code>.txt, one "key = text" a line (a
literal \\n in the text is a line break; blank lines and lines starting with #
are skipped)."""
from pathlib import Path

LANG = Path(__file__).resolve().parent / "lang"


def parse(text, code):
    """{key: text} in file order; a malformed line or a key given twice is an error."""
    out = {}
    for n, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if " = " not in line:
            raise ValueError(f"ui/lang/{code}.txt line {n}: expected 'key = text'")
        k, v = line.split(" = ", 1)
        if k in out:
            raise ValueError(f"ui/lang/{code}.txt: {k} given twice")
        out[k.strip()] = v.strip().replace("\\n", "\n")
    return out


def read(code):
    return parse((LANG / f"{code}.txt").read_text(encoding="utf-8"), code)
