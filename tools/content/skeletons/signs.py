"""Readable blocky words made of flat rectangles, for banners and menu figures."""
from .model import Skeleton, region
from .rigs import Rig

# 3 x 5 pixel letters, rows top to bottom.
FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": ["###", "#..", "#.#", "#.#", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"], "M": ["#.#", "###", "###", "#.#", "#.#"],
    "N": ["##.", "#.#", "#.#", "#.#", "#.#"], "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."], "Q": ["###", "#.#", "#.#", "###", "..#"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "S": ["###", "#..", "###", "..#", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."], "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."], "W": ["#.#", "#.#", "###", "###", "#.#"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"], "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "!": [".#.", ".#.", ".#.", "...", ".#."], " ": ["...", "...", "...", "...", "..."],
}


def word_rects(text, pixel):
    """Rectangles (x, y, w, h) of text centred on (0, 0), one per horizontal run."""
    width = len(text) * 4 - 1
    rects = []
    for i, ch in enumerate(text.upper()):
        rows = FONT[ch]
        for r, row in enumerate(rows):
            c = 0
            while c < 3:
                if row[c] == "#":
                    start = c
                    while c < 3 and row[c] == "#":
                        c += 1
                    x = (i * 4 + start - width / 2.0) * pixel
                    y = (2.5 - r - 1) * pixel
                    rects.append((x + (c - start) * pixel / 2.0, y + pixel / 2.0, (c - start) * pixel, pixel))
                else:
                    c += 1
    return rects


def sign(name, words, pixel, color, plate=None, plate_color=(30, 30, 40, 220), hidden=False, x=0):
    """A banner skeleton: an optional plate and letter slots px_0, px_1, ...
    Each word is an attachment name on those slots (slot i shows run i of the
    word). words: {group: text}. A banner with several words (or hidden) shows
    nothing in its setup pose. The words are centred on (x, 0) of the skeleton.
    Returns the rig and {group: run count}."""
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", x, 0)
    skel.bone("fx", "body", 0, 0)
    single = len(words) == 1 and not hidden
    if plate:
        skel.slot("plate", "body", "plate" if single else None)
        skel.attach("default", "plate", "plate", region(plate[0], plate[1], plate_color))
    runs = {group: word_rects(text, pixel) for group, text in words.items()}
    for i in range(max(len(r) for r in runs.values())):
        slot = "px_%d" % i
        first = next(iter(runs))
        skel.slot(slot, "fx", first if single and i < len(runs[first]) else None)
        for group, rects in runs.items():
            if i < len(rects):
                x, y, w, h = rects[i]
                skel.attach("default", slot, group, region(w, h, color, x, y))
    return Rig(skel, pixel / 8.0, "sign", "fx", (0, 0)), {g: len(r) for g, r in runs.items()}


def show_group(anim, groups, visible, plate=True, vanish=False):
    """Shows the plate and the runs of one word at time 0 and empties the other
    letter slots; with vanish, everything is emptied again at the end."""
    if plate:
        anim.show("plate", 0, "plate")
        if vanish:
            anim.show("plate", anim.duration, None)
    for i in range(max(groups.values())):
        slot = "px_%d" % i
        anim.show(slot, 0, visible if i < groups[visible] else None)
        if vanish:
            anim.show(slot, anim.duration, None)
