"""Sound-effect recipes. Every effect is made from a kind (what it is: a
swing, a hit, a growl, a coin...) and a per-name pitch, so that two sounds of
the same kind still differ."""
import zlib

from .synth import mix, noise, normalise, seq, silence, tone


def _pitch(name):
    """A pitch factor in [0.8, 1.25) that depends on the name only."""
    return 0.8 + (zlib.crc32(name.encode("utf-8")) % 450) / 1000.0


def _seed(name):
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def swing(p, s):
    return mix(noise(0.2, 0.6, 0.3, s, attack=0.03, release=1.5, smooth_end=0.85),
               tone(900 * p, 300 * p, 0.16, "tri", 0.15))


def heavy(p, s):
    return mix(noise(0.35, 0.7, 0.5, s, attack=0.02, release=1.2, smooth_end=0.9),
               tone(220 * p, 60 * p, 0.35, "square", 0.25, release=2.0))


# Each hero's special has a voice of its own.
def special_swordman(p, s):
    """Swords called down from the sky: a bright rising chime, a ringing
    shimmer over it, then the swords' whistle falling."""
    chime = seq(*[tone(660 * k, 660 * k, 0.07, "tri", 0.3, release=0.6) for k in (1.0, 1.26, 1.5, 2.0)])
    shimmer = mix(tone(1980, 1990, 0.6, "sine", 0.18, attack=0.05, release=1.4, vibrato=0.01),
                  tone(2640, 2650, 0.5, "sine", 0.12, attack=0.05, release=1.6, vibrato=0.012))
    fall = mix(tone(2400, 700, 0.35, "sine", 0.2, release=1.2), noise(0.35, 0.25, 0.5, s, attack=0.05, release=1.2,
                                                                      smooth_end=0.9))
    return mix(chime, shimmer, fall, offsets=[0.0, 0.2, 0.55])


def special_warrius(p, s):
    """A war cry and the ground struck: a rough roar rising, then a deep boom
    with rubble."""
    cry = mix(tone(130, 190, 0.5, "saw", 0.35, attack=0.06, release=0.9, vibrato=0.06),
              tone(195, 285, 0.5, "square", 0.15, attack=0.06, release=0.9, vibrato=0.05, duty=0.3))
    boom = mix(tone(95, 32, 0.6, "sine", 0.9, release=1.8), noise(0.6, 0.8, 0.85, s, release=1.6, smooth_end=0.97),
               noise(0.25, 0.4, 0.3, s + 7, attack=0.01, release=2.5))
    return mix(cry, boom, offsets=[0.0, 0.42])


def special_mage(p, s):
    """A spell swelling from below: a low drone, a shimmering sweep rising
    over it and sparks that ring out."""
    drone = tone(110, 98, 0.9, "tri", 0.3, attack=0.2, release=1.0, vibrato=0.03)
    sweep = mix(tone(300, 1800, 0.7, "sine", 0.35, attack=0.1, release=0.8, vibrato=0.06),
                tone(450, 2700, 0.7, "sine", 0.15, attack=0.1, release=0.8, vibrato=0.05))
    sparks = seq(*[tone(f, f, 0.06, "sine", 0.22, release=1.5) for f in (1760, 2350, 1980, 2640, 2090)])
    return mix(drone, sweep, sparks, offsets=[0.0, 0.1, 0.6])


def special_blade_dancer(p, s):
    """A flurry of cuts: five quick swishes, each a little higher, and the
    ring of steel at the end."""
    cuts = [mix(noise(0.09, 0.6, 0.25 - 0.03 * k, s + k, attack=0.015, release=1.6, smooth_end=0.75),
                tone(1300 + 180 * k, 700 + 120 * k, 0.08, "tri", 0.12)) for k in range(5)]
    ring = mix(tone(3100, 3120, 0.45, "sine", 0.22, release=2.2), tone(4650, 4660, 0.35, "sine", 0.1, release=2.4))
    return mix(*cuts, ring, offsets=[0.0, 0.07, 0.14, 0.21, 0.28, 0.36])


def special_archer(p, s):
    """A bow drawn and loosed, then a rain of arrows whistling past."""
    twang = mix(tone(196, 188, 0.25, "tri", 0.6, attack=0.002, release=3.0), noise(0.05, 0.4, 0.2, s, release=2.0))
    whistles = [tone(2200 - 90 * k, 1300 - 60 * k, 0.12, "sine", 0.18, release=1.2) for k in range(6)]
    return mix(twang, *whistles, offsets=[0.0] + [0.22 + 0.08 * k for k in range(6)])


def jump(p, s):
    return tone(280 * p, 720 * p, 0.15, "square", 0.35, release=1.0, duty=0.25)


def land(p, s):
    return mix(tone(140 * p, 40 * p, 0.3, "sine", 0.8, release=2.5), noise(0.18, 0.5, 0.8, s, release=3.0))


def death(p, s):
    return mix(tone(420 * p, 70 * p, 0.7, "square", 0.35, release=1.2, vibrato=0.04),
               noise(0.5, 0.3, 0.85, s, release=2.0))


def hit(p, s):
    return mix(noise(0.12, 0.8, 0.2, s, release=3.0), tone(190 * p, 55 * p, 0.14, "sine", 0.9, release=2.0))


def block(p, s):
    return mix(tone(1250 * p, 1200 * p, 0.18, "square", 0.2, release=3.0),
               tone(1730 * p, 1700 * p, 0.14, "square", 0.15, release=3.0), noise(0.05, 0.4, 0.1, s, release=3.0))


def growl(p, s):
    return mix(tone(95 * p, 120 * p, 0.45, "saw", 0.4, attack=0.05, release=1.2, vibrato=0.08),
               noise(0.45, 0.35, 0.9, s, attack=0.05, release=1.2))


def roar(p, s):
    return mix(tone(70 * p, 130 * p, 0.7, "saw", 0.45, attack=0.08, release=1.0, vibrato=0.1),
               noise(0.7, 0.5, 0.92, s, attack=0.08, release=1.0))


def shoot(p, s):
    return mix(tone(1400 * p, 500 * p, 0.14, "tri", 0.3, release=1.5), noise(0.1, 0.3, 0.3, s, release=2.5))


def magic(p, s):
    return mix(tone(600 * p, 1500 * p, 0.35, "sine", 0.4, release=1.0, vibrato=0.05),
               tone(900 * p, 2200 * p, 0.35, "tri", 0.15, release=1.0))


def evade(p, s):
    return noise(0.16, 0.5, 0.2, s, attack=0.04, release=1.2, smooth_end=0.7)


def explode(p, s):
    return mix(noise(0.9, 0.9, 0.7, s, release=1.6, smooth_end=0.97), tone(90 * p, 30 * p, 0.8, "sine", 0.7))


def click(p, s):
    return tone(880 * p, 880 * p, 0.05, "square", 0.3, release=2.0)


def coin(p, s):
    return seq(tone(988 * p, 988 * p, 0.07, "square", 0.3, release=0.5),
               tone(1319 * p, 1319 * p, 0.25, "square", 0.3, release=1.5))


def error(p, s):
    return seq(tone(160, 150, 0.12, "square", 0.3, release=0.3), silence(0.04), tone(150, 140, 0.18, "square", 0.3))


def reward(p, s):
    return seq(*[tone(523 * k, 523 * k, 0.09, "square", 0.28, release=0.6) for k in (1.0, 1.26, 1.5)],
               tone(1046, 1046, 0.3, "square", 0.28, release=1.5))


def jingle_win(p, s):
    notes = [(523, 0.12), (659, 0.12), (784, 0.12), (1046, 0.24), (784, 0.12), (1046, 0.5)]
    return seq(*[tone(f, f, d, "square", 0.28, release=0.7, duty=0.25) for f, d in notes])


def jingle_lose(p, s):
    notes = [(392, 0.2), (349, 0.2), (311, 0.2), (262, 0.6)]
    return seq(*[tone(f, f * 0.98, d, "tri", 0.4, release=0.8) for f, d in notes])


def alarm(p, s):
    return seq(*[tone(f, f, 0.14, "square", 0.25, release=0.3) for f in (880, 660, 880, 660)])


def fanfare(p, s):
    return seq(tone(392, 392, 0.12, "saw", 0.3, release=0.4), tone(523, 523, 0.12, "saw", 0.3, release=0.4),
               tone(659, 659, 0.35, "saw", 0.3, release=1.2))


def pickup(p, s):
    return seq(*[tone(f * p, f * p, 0.05, "square", 0.25, release=0.5) for f in (660, 880, 1175)])


KINDS = {
    "swing": swing, "heavy": heavy, "jump": jump, "land": land, "death": death, "hit": hit,
    "block": block, "growl": growl, "roar": roar, "shoot": shoot, "magic": magic, "evade": evade,
    "explode": explode, "click": click, "coin": coin, "error": error, "reward": reward, "win": jingle_win,
    "lose": jingle_lose, "alarm": alarm, "fanfare": fanfare, "pickup": pickup,
    "special-swordman": special_swordman, "special-warrius": special_warrius, "special-mage": special_mage,
    "special-blade-dancer": special_blade_dancer, "special-archer": special_archer,
}


def render(name, kind):
    p = _pitch(name)
    return normalise(KINDS[kind](p, _seed(name)), 0.85)
