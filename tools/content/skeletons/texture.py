"""Bakes the dressed parts of a skeleton into its atlas page.

Every region attachment that carries an "art" description (rigs.art_region)
is drawn by tools/content/art/figures.py (the start screen's backdrop parts,
painter "title", by tools/content/art/title.py), packed into one page
"anims/<skeleton>.png" and named in "<skeleton>.atlas"; the attachment then
points at its atlas region ("path") and is widened by the picture's margin,
so the picture's centre stays where the flat rectangle was. Parts with the
same look share one region."""
from art import figures, sheets, title
from art.canvas import Canvas

# Every painter a skeleton part may name.
PAINTERS = dict(figures.PAINTERS, title=title.paint)


def bake(skel):
    """Returns (page Canvas, atlas page dict) or (None, None) when nothing is dressed."""
    looks = {}      # figures.key -> region name
    pictures = {}   # region name -> Canvas
    dressed = []
    seen = set()   # one attachment may sit in two skins (the default and the first)
    for skin in skel.skins.values():
        for by_name in skin.values():
            for att in by_name.values():
                art = att.get("art")
                if att.get("type") != "region" or not art or id(att) in seen:
                    continue
                seen.add(id(att))
                k = figures.key(art)
                if k not in looks:
                    name = "part-%d" % len(looks)
                    looks[k] = name
                    pictures[name] = figures.paint(art, PAINTERS)
                dressed.append((att, art, looks[k]))
    if not pictures:
        return None, None
    for att, art, name in dressed:
        pad = figures.pad_of(art)
        att["path"] = name
        att["width"] = art["w"] + 2 * pad
        att["height"] = art["h"] + 2 * pad
        del att["art"]
    sizes = {n: (c.w, c.h) for n, c in pictures.items()}
    area = sum((w + sheets.PAD) * (h + sheets.PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + sheets.PAD
    width = 128
    while width < widest or (width < 2048 and width * width < area * 1.25):
        width *= 2
    places, used = sheets.pack(sizes, width)
    height = (used + 3) // 4 * 4
    page = Canvas(width, height)
    regions = []
    for n in sorted(pictures, key=lambda n: int(n.split("-")[1])):
        x, y = places[n]
        page.blit(pictures[n], x, y)
        regions.append({"name": n, "x": x, "y": y, "w": pictures[n].w, "h": pictures[n].h})
    return page, {"file": skel.name + ".png", "width": width, "height": height, "regions": regions}
