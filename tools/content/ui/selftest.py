"""Self-test of the scene layout checks: run by CTest (cd tools/content && python3 -m ui.selftest)."""
import sys

from ui.layout import LayoutError, Scene, check_text_fit


def problems_of(build):
    s = Scene("Test")
    build(s)
    return s.check()


CASES = [
    # (what, scene builder, expected fragment or None for a clean layout)
    ("partial overlap", lambda s: (s.button("a", (100, 100), file="btn-green"), s.button("b", (150, 120), file="btn-red")),
     "a (100,100)-(300,170) overlaps Test:b"),
    ("label inside its button", lambda s: (s.button("a", (100, 100), file="btn-green"),
                                           s.text("t", (200, 135), anchor="middle", box=(120, 30))), None),
    ("alternates share a spot", lambda s: (s.button("on", (100, 100), file="btn-on"),
                                           s.button("off", (110, 110), file="btn-off", alt=("on",))), None),
    ("a group's children count from the group", lambda s: (s.group("g", (1200, 650)),
                                                           s.button("x", (0, 0), file="btn-green", parent="g")),
     "x (1200,650)-(1400,720) leaves the design area"),
    ("a reserved area is kept free", lambda s: (s.reserve("list", (0, 0, 400, 400)),
                                                s.image("i", (300, 300), file="panel")), "list (0,0)-(400,400) overlaps Test:i"),
]


def main():
    failures = []
    for what, build, expect in CASES:
        got = problems_of(build)
        if expect is None and got:
            failures.append(f"{what}: unexpected {got}")
        elif expect is not None and not any(expect in p for p in got):
            failures.append(f"{what}: expected a problem with {expect!r}, got {got}")
    s = Scene("Fit")
    s.button("b", (0, 0), file="btn-green", text="key_button_ok")
    tables = {"en": {"key_button_ok": "OK"}, "de": {"key_button_ok": "Einverstanden und weiter"}}
    fit = check_text_fit([s], tables)
    if not any("the de text" in p for p in fit) or any("the en text" in p for p in fit):
        failures.append(f"text fit: {fit}")
    try:
        Scene("Orphan").button("x", (0, 0), file="btn-green", parent="nowhere")
        failures.append("a child of an undefined group was accepted")
    except LayoutError:
        pass
    for f in failures:
        print("FAIL:", f)
    print("layout self-test:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
