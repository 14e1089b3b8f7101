"""Particle emitters: the weather of each zone ("particle-<zone>.plist", drawn
in front of its backdrop) and the ambient emitters the zones' "animObject"
lists name (docs/particle-format.md)."""


def _emitter(**kw):
    base = {
        "maxParticles": 60, "duration": -1, "emissionRate": 12, "lifespan": 4.0, "lifespanVariance": 1.0,
        "angle": 270, "angleVariance": 10, "speed": 60, "speedVariance": 20,
        "positionVarianceX": 640, "positionVarianceY": 20, "gravityX": 0, "gravityY": 0,
        "startSize": 8, "startSizeVariance": 3, "endSize": -1,
        "startColor": "255,255,255,220", "endColor": "255,255,255,0",
    }
    base.update(kw)
    return base


# Zone weather, by zone name. An emission angle above 0 puts the emitter at
# the bottom of the screen; otherwise it covers the whole screen.
WEATHER = {
    # drifting pollen rising slowly in the forest
    "highland": _emitter(maxParticles=50, emissionRate=8, lifespan=6.0, angle=80, angleVariance=25, speed=40,
                         gravityX=8, startSize=6, endSize=3, startColor="250,240,170,200",
                         endColor="250,240,170,0"),
    # falling snow over the whole screen
    "tundra": _emitter(maxParticles=160, emissionRate=30, lifespan=5.0, angle=0, angleVariance=20, speed=20,
                       positionVarianceY=360, gravityY=-30, startSize=7, startSizeVariance=4, endSize=5,
                       startColor="255,255,255,230", endColor="235,245,255,60"),
    # ghostly wisps rising from the graves
    "catacomb": _emitter(maxParticles=40, emissionRate=6, lifespan=5.0, angle=90, angleVariance=15, speed=35,
                         gravityX=-4, startSize=18, startSizeVariance=8, endSize=36,
                         startColor="190,160,255,120", endColor="120,90,200,0"),
    # embers rising in the cave
    "lair": _emitter(maxParticles=70, emissionRate=14, lifespan=3.5, angle=95, angleVariance=20, speed=70,
                     speedVariance=30, gravityX=6, startSize=6, startSizeVariance=3, endSize=2,
                     startColor="255,150,60,255", endColor="200,40,20,0"),
}

AMBIENT = {
    "ambient-leaves": _emitter(maxParticles=20, emissionRate=2, lifespan=6.0, angle=250, angleVariance=30,
                               speed=30, positionVarianceX=300, positionVarianceY=40, gravityX=-10, gravityY=-8,
                               startSize=10, startSizeVariance=3, endSize=8, startColor="120,170,60,255",
                               endColor="170,120,40,0"),
    "ambient-snow": _emitter(maxParticles=40, emissionRate=6, lifespan=6.0, angle=270, angleVariance=15, speed=40,
                             positionVarianceX=300, positionVarianceY=10, gravityX=-6, startSize=6,
                             startSizeVariance=2, endSize=4, startColor="255,255,255,240",
                             endColor="255,255,255,0"),
    "ambient-dust": _emitter(maxParticles=30, emissionRate=4, lifespan=7.0, angle=0, angleVariance=180, speed=8,
                             positionVarianceX=250, positionVarianceY=120, startSize=4, startSizeVariance=2,
                             endSize=2, startColor="210,200,230,160", endColor="210,200,230,0"),
    "ambient-spores": _emitter(maxParticles=30, emissionRate=4, lifespan=6.0, angle=90, angleVariance=40, speed=15,
                               positionVarianceX=250, positionVarianceY=80, startSize=5, startSizeVariance=2,
                               endSize=1, startColor="170,255,120,200", endColor="90,200,60,0"),
}


def generate(ctx):
    zones = ctx.read_plist("configs/zones/zones.plist") if ctx.exists("configs/zones/zones.plist") else []
    names = set()
    for zone in zones:
        name = zone["name"]
        ctx.write_plist(f"particle/particle-{name}.plist", WEATHER.get(name, WEATHER["highland"]))
        for obj in zone.get("animObject", []):
            if obj.get("type") is True:
                names.add(obj["name"])
    names.update(AMBIENT)
    for name in sorted(names):
        ctx.write_plist(f"particle/{name}.plist", AMBIENT.get(name, AMBIENT["ambient-dust"]))
