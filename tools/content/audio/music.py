"""Chiptune loops: a lead melody walked over a scale, a bass line on the
chord roots, and a noise drum, rendered as exactly a whole number of bars so
the track loops."""
import zlib

from .synth import RATE, Noise, normalise, tone

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
PROGRESSIONS = {"major": [0, 5, 3, 4], "minor": [0, 5, 2, 6]}


class Walk:
    def __init__(self, seed):
        self.n = Noise(seed)

    def pick(self, k):
        return int((self.n.next() + 1.0) * 0.5 * k) % k


def _freq(root_midi, semis):
    return 440.0 * 2 ** ((root_midi + semis - 69) / 12.0)


def _add(out, start, sig):
    for i, v in enumerate(sig):
        j = start + i
        if j < len(out):
            out[j] += v


def render(name, mood="major", bpm=120, root=60, bars=4, lead="square"):
    w = Walk(zlib.crc32(name.encode("utf-8")))
    scale = MAJOR if mood == "major" else MINOR
    beat = 60.0 / bpm
    n = int(round(bars * 4 * beat * RATE))
    out = [0.0] * n
    prog = PROGRESSIONS[mood]
    drum = Noise(zlib.crc32((name + "drum").encode("utf-8")))
    # one melodic motif per piece, varied per bar
    motif = [w.pick(8) for _ in range(8)]
    for bar in range(bars):
        degree = prog[bar % len(prog)]
        chord_root = scale[degree % 7] + 12 * (degree // 7)
        bar_start = bar * 4 * beat
        # bass: root and fifth on the beats
        for b in range(4):
            semis = chord_root - 12 if b % 2 == 0 else chord_root - 5
            _add(out, int((bar_start + b * beat) * RATE),
                 tone(_freq(root, semis), _freq(root, semis), beat * 0.9, "tri", 0.35, release=1.0))
        # lead: eight notes per bar from the motif, shifted by the chord
        for k in range(8):
            if (bar == bars - 1 and k >= 6) or (motif[k] == 7 and k % 2):
                continue
            step = motif[k] + degree + (1 if bar % 2 and k in (3, 7) else 0)
            semis = scale[step % 7] + 12 * (step // 7)
            f = _freq(root + 12, semis)
            _add(out, int((bar_start + k * beat / 2) * RATE),
                 tone(f, f, beat * 0.45, lead, 0.18, release=1.3, duty=0.25 if lead == "square" else 0.5))
        # drums: kick on 1 and 3, hat on the off-beats
        for b in range(8):
            t0 = int((bar_start + b * beat / 2) * RATE)
            if b % 4 == 0:
                _add(out, t0, tone(150, 45, 0.12, "sine", 0.6, release=2.0))
            hl = int(0.04 * RATE)
            for i in range(hl):
                if t0 + i < n:
                    out[t0 + i] += drum.next() * 0.08 * (1 - i / hl) ** 2
    return normalise(out, 0.8)
