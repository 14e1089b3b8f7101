"""Every skeleton of the game, in both encodings, its atlas and
configs/skel-param.plist (see docs/skeleton-format.md).

Attack boxes are keyed from source/fighters.py: exactly one rising edge per
hit it lists (at its "at" fractions of its "duration"), a zero-size box
between hits. An entry with "hold": True keeps its last box up to the end of
the animation. skel-param.plist entries carry "attackBoxes" (not read by the
game) so that `vellmoor-content check` can compare what the animations do."""
import json

from skeletons import catalog, texture
from skeletons.model import atlas_text


def generate(ctx):
    params = []
    for rig, param, expected in catalog.everything():
        skel = rig.skel
        name = skel.name
        page, atlas_page = texture.bake(skel)
        if page is not None:
            ctx.write_bytes("anims/%s.png" % name, page.png())
        ctx.write_text("anims/%s.json" % name,
                       json.dumps(skel.to_json(), ensure_ascii=False, separators=(",", ":")) + "\n")
        ctx.write_bytes("anims/%s.skel" % name, skel.to_binary())
        ctx.write_text("anims/%s.atlas" % name, atlas_text(name, [atlas_page] if atlas_page else []))
        entry = dict(param)
        edges = {a: n for a, n in expected.items() if n}
        if edges:
            # Not read by the game: the rising edges the checker expects.
            entry["attackBoxes"] = edges
        params.append(entry)
    ctx.write_plist("configs/skel-param.plist", params)
