"""A very small synthesiser: oscillators with pitch sweeps, filtered noise,
envelopes and mixing into 16-bit mono WAV data. Deterministic: the noise
comes from our own generator, never from Python's random or hash."""
import math
import struct
import sys
from array import array

RATE = 22050


class Noise:
    def __init__(self, seed):
        self.s = (seed & 0x7FFFFFFF) or 1

    def next(self):
        # xorshift32, folded into [-1, 1)
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return (s & 0xFFFF) / 32768.0 - 1.0


def _env(i, n, attack, release):
    """Linear attack over `attack` samples, then a decay to 0 shaped by `release` (power)."""
    if i < attack:
        return i / max(1, attack)
    t = (i - attack) / max(1, n - attack)
    return (1.0 - t) ** release


def tone(f0, f1, dur, wave="square", vol=0.5, attack=0.005, release=1.5, vibrato=0.0, duty=0.5):
    """An oscillator sweeping exponentially from f0 to f1 Hz over dur seconds."""
    n = max(1, int(dur * RATE))
    out = [0.0] * n
    phase = 0.0
    a = int(attack * RATE)
    ratio = (f1 / f0) if f0 > 0 and f1 > 0 else 1.0
    for i in range(n):
        t = i / n
        f = f0 * (ratio ** t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 6.0 * i / RATE)
        phase = (phase + f / RATE) % 1.0
        if wave == "square":
            v = 1.0 if phase < duty else -1.0
        elif wave == "saw":
            v = 2.0 * phase - 1.0
        elif wave == "tri":
            v = 4.0 * abs(phase - 0.5) - 1.0
        else:
            v = math.sin(2 * math.pi * phase)
        out[i] = v * vol * _env(i, n, a, release)
    return out


def noise(dur, vol=0.5, smooth=0.5, seed=1, attack=0.002, release=2.0, smooth_end=None):
    """White noise through a one-pole low-pass; smooth 0 = bright, near 1 = dull.
    smooth_end lets the filter glide (a whoosh)."""
    n = max(1, int(dur * RATE))
    gen = Noise(seed)
    out = [0.0] * n
    y = 0.0
    a = int(attack * RATE)
    s1 = smooth if smooth_end is None else smooth_end
    for i in range(n):
        k = smooth + (s1 - smooth) * i / n
        y = y * k + gen.next() * (1.0 - k)
        out[i] = y * vol * _env(i, n, a, release) * (1.0 / max(0.2, 1.0 - k) ** 0.5)
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def mix(*parts, offsets=None):
    """Sums signals; offsets (seconds) delay each part."""
    offsets = offsets or [0.0] * len(parts)
    n = max(int(o * RATE) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * n
    for p, o in zip(parts, offsets):
        s = int(o * RATE)
        for i, v in enumerate(p):
            out[s + i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(sig, peak=0.8):
    m = max((abs(v) for v in sig), default=0.0)
    if m <= 0:
        return sig
    k = peak / m
    return [v * k for v in sig]


def wav(sig):
    """16-bit mono PCM WAV bytes."""
    samples = array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in sig))
    if sys.byteorder != "little":
        samples.byteswap()
    frames = samples.tobytes()
    header = b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    data = b"data" + struct.pack("<I", len(frames))
    return header + fmt + data + frames
