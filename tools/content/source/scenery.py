"""Scenery of the zones: parallax layer sets, music, ambient objects.

Names written here are asked of the other content generators: the sprite
frames of "<zone>.plist", the particle files under particle/, the ambient
skeletons under anims/ and the music under sounds/.
"""

# Layer tokens are "x:frame"; a layer with several tokens is one chunk of sprites.
def layer_sets(zone):
    z = zone
    return [
        # stages 1-4
        ["0:%s-sky.png" % z, "0:%s-far.png" % z, "0:%s-mid.png" % z, "0:%s-ground.png" % z],
        # stages 5-9
        ["0:%s-sky.png" % z, "0:%s-far.png" % z, "0:%s-mid-2.png,420:%s-prop.png" % (z, z), "0:%s-ground.png" % z],
        # the boss stage
        ["0:%s-sky-boss.png" % z, "0:%s-far.png" % z, "0:%s-ground-boss.png" % z],
    ]


def frames(zone):
    """Every sprite frame the layer sets of a zone use."""
    out = []
    for s in layer_sets(zone):
        for layer in s:
            for token in layer.split(","):
                name = token.split(":", 1)[1]
                if name not in out:
                    out.append(name)
    return out


def music(zone):
    return ["battle-%s-1" % zone, "battle-%s-2" % zone]


# Ambient particles (particle/<name>.plist) and flying skeletons (anims/<name>).
AMBIENT = {
    "highland": [
        {"type": True, "name": "ambient-leaves", "scale": 1.0, "pos": "400,520", "loopX": 900, "parallaxRatio": 0.6},
        {"type": False, "name": "ambient-bird", "scale": 0.6, "isMove": True, "speed": 140, "direction": 0,
         "yRange": "430,620", "delay": 7.0, "anim": "fly"},
    ],
    "tundra": [
        {"type": True, "name": "ambient-snow", "scale": 1.0, "pos": "400,700", "loopX": 800, "parallaxRatio": 0.8},
        {"type": False, "name": "ambient-bird", "scale": 0.5, "isMove": True, "speed": 160, "direction": 1,
         "yRange": "450,640", "delay": 9.0, "anim": "fly", "fromStage": "3:0"},
    ],
    "catacomb": [
        {"type": True, "name": "ambient-dust", "scale": 1.0, "pos": "300,360", "loopX": 700, "parallaxRatio": 0.7},
        {"type": False, "name": "ambient-bat", "scale": 0.6, "isMove": True, "speed": 220, "direction": 0,
         "yRange": "420,640", "delay": 6.0, "anim": "fly"},
    ],
    "lair": [
        {"type": True, "name": "ambient-spores", "scale": 1.0, "pos": "350,300", "loopX": 750, "parallaxRatio": 0.7},
        {"type": False, "name": "ambient-bat", "scale": 0.5, "isMove": True, "speed": 200, "direction": 1,
         "yRange": "440,640", "delay": 8.0, "anim": "fly", "fromStage": "2:0"},
    ],
}


# Flying ambient skeletons are shipped only once the skeleton generator makes
# them (a name missing from skel-param.plist gives no node); list them here then.
AMBIENT_SKELETONS_READY = set()


def ambient(zone):
    return [o for o in AMBIENT[zone] if o["type"] or o["name"] in AMBIENT_SKELETONS_READY]


def particle_files():
    """Every particle file the zones name: their own emitter and the ambient ones."""
    names = {"particle-%s.plist" % z for z in AMBIENT}
    for objs in AMBIENT.values():
        for o in objs:
            if o["type"]:
                names.add(o["name"] + ".plist")
    return sorted(names)


def ambient_skeletons():
    return sorted({o["name"] for objs in AMBIENT.values() for o in objs if not o["type"]})
