"""Banner skeletons: the logo's word drawn into its picture, and the battle's
wordless plates that the game writes its localised words over."""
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


def sign(name, words, pixel, color, plate=None, plate_color=(30, 30, 40, 220), hidden=False, left_aligned=False):
    """A banner skeleton: one word slot "px_0" whose attachments are the words,
    drawn in DejaVu Sans Bold with an outline (and a dark plate behind when
    plate is given). words: {group: text}. The setup pose shows the first
    word, or nothing when hidden. The words are centred on the
    skeleton's origin, or start there when left_aligned. Returns the rig and {group: slot count} (always 1)."""
    from .rigs import art_region
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 0)
    skel.bone("fx", "body", 0, 0)
    first = next(iter(words))
    skel.slot("px_0", "fx", None if hidden else first)
    height = 6.5 * pixel
    for group, text in words.items():
        width = max(len(text), 2) * 3.6 * pixel
        rgba = tuple(color) + (255,) if len(color) == 3 else tuple(color)
        skel.attach("default", "px_0", group,
                    art_region(width, height, width / 2.0 if left_aligned else 0, 0, {"painter": "word", "text": text, "col": rgba[:3],
                                                      "plate": bool(plate), "pad": pixel}))
    return Rig(skel, pixel / 8.0, "sign", "fx", (0, 0)), {g: 1 for g in words}


def show_group(anim, groups, visible, plate=True, vanish=False):
    """Shows the plate and the runs of one word at time 0 and empties the other
    letter slots; with vanish, everything is emptied again at the end."""
    for i in range(max(groups.values())):
        slot = "px_%d" % i
        anim.show(slot, 0, visible if i < groups[visible] else None)
        if vanish:
            anim.show(slot, anim.duration, None)


def plate(name, groups, art, w, h, x=0.0, y=0.0, hidden=False):
    """A banner skeleton without words: one slot "plate" on the "fx" bone that
    shows the picture art (figures.p_plate) of w x h centred at (x, y) under
    every group's name. The battle writes the word of the animation it plays
    over that slot, centred on it, following its scale and colour. The setup
    pose shows the first group, or nothing when hidden."""
    from .rigs import art_region
    skel = Skeleton(name)
    skel.bone("root")
    skel.bone("body", "root", 0, 0)
    skel.bone("fx", "body", 0, 0)
    skel.slot("plate", "fx", None if hidden else groups[0])
    for group in groups:
        skel.attach("default", "plate", group, art_region(w, h, x, y, dict(art, painter="plate")))
    return Rig(skel, 1.0, "sign", "fx", (0, 0))


def show_plate(anim, group, vanish=False):
    """Shows the plate under the group's name from time 0; with vanish it goes
    again at the end."""
    anim.show("plate", 0, group)
    if vanish:
        anim.show("plate", anim.duration, None)
