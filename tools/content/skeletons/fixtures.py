"""Writes the skeleton checker's test fixtures: folders laid over a copy of the
shipped content, each with one broken skeleton.

    cd tools/content && python3 -m skeletons.fixtures
"""
import json
from pathlib import Path

from source import fighters as F

from . import catalog

OUT = Path(__file__).resolve().parents[3] / "tests" / "fixtures" / "skeleton" / "checker"


def write(folder, skel):
    d = OUT / folder / "anims"
    d.mkdir(parents=True, exist_ok=True)
    (d / (skel.name + ".json")).write_text(json.dumps(skel.to_json(), separators=(",", ":")) + "\n")
    (d / (skel.name + ".skel")).write_bytes(skel.to_binary())


def main():
    # "go" without its looping "go" animation.
    rig, _, _ = catalog.plate_banner("go", ["go"], {"style": "sign", "col": (70, 186, 84)}, 250, 84, 0.8, loop=True)
    rig.skel.animations["wave"] = rig.skel.animations.pop("go")
    rig.skel.animations["wave"].name = "wave"
    write("missing-animation", rig.skel)
    # A lightning whose attack box comes up twice where the table has one hit.
    looks = [("fx_bolt", 14, 160, 0, 80, (250, 250, 120, 230))]
    rig, _, _ = catalog.effect("mage-skill-3", ["animate"], looks, {"animate": F.box(2, 0.70, 0.30, 0.60)})
    write("wrong-hit-count", rig.skel)


if __name__ == "__main__":
    main()
