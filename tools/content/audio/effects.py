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


def special(p, s):
    notes = [1.0, 1.26, 1.5, 2.0]
    arp = seq(*[tone(440 * p * k, 440 * p * k, 0.08, "square", 0.25, release=0.8) for k in notes])
    return mix(arp, noise(0.7, 0.5, 0.4, s, attack=0.1, release=1.0, smooth_end=0.95), offsets=[0.0, 0.2])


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
    "swing": swing, "heavy": heavy, "special": special, "jump": jump, "land": land, "death": death, "hit": hit,
    "block": block, "growl": growl, "roar": roar, "shoot": shoot, "magic": magic, "evade": evade,
    "explode": explode, "click": click, "coin": coin, "error": error, "reward": reward, "win": jingle_win,
    "lose": jingle_lose, "alarm": alarm, "fanfare": fanfare, "pickup": pickup,
}


def render(name, kind):
    p = _pitch(name)
    return normalise(KINDS[kind](p, _seed(name)), 0.85)
