"""Where each fighter's attack boxes really reach, so that the distance boxes of
"enemies.plist" and the ally files send a fighter into an attack only when its
box can touch the target.

The skeleton generator (tools/content/skeletons) draws the boxes; when it is
importable its own rigs are asked, otherwise the planned reach of fighters.py
is used. The content checker compares the result with the shipped skeletons.
"""
from . import fighters

_cache = {}


def _rig(skeleton):
    from skeletons import catalog  # the skeleton generator, next to this folder

    if skeleton in getattr(catalog, "BOSS_LOOK", {}):
        kind, height, base, accent = catalog.BOSS_LOOK[skeleton]
        weapon = "staff" if skeleton == "necromancer" else None
        return catalog.make_rig(skeleton, kind, height, base, accent, catalog.SKINS3, weapon)
    if skeleton in getattr(catalog, "ENEMY_LOOK", {}):
        kind, height, base, accent, weapon = catalog.ENEMY_LOOK[skeleton]
        return catalog.make_rig(skeleton, kind, height, base, accent, catalog.SKINS3, weapon)
    for table in ("HERO_LOOK", "ALLY_LOOK"):
        look = getattr(catalog, table, {})
        if skeleton in look:
            base, accent, weapon, height = look[skeleton]
            return catalog.make_rig(skeleton, "humanoid", height, base, accent, ["skin_1"], weapon)
    raise KeyError(skeleton)


def extent(skeleton, animation):
    """(start, end) along the facing direction of the attack box of an animation."""
    key = (skeleton, animation)
    if key not in _cache:
        try:
            from skeletons import motions

            rig = _rig(skeleton)
            boxes = motions.hit_boxes(rig)
            x0, _, x1, _ = boxes[motions.reach_for(rig, animation)]
            _cache[key] = (float(x0), float(x1))
        except Exception:  # the skeleton generator is not there or changed: use the plan
            _cache[key] = tuple(float(v) for v in fighters.reach(skeleton, animation))
    return _cache[key]
