"""Packs pictures into one page and writes the sprite-sheet property list
(docs/sprite-sheet-format.md)."""
from .canvas import Canvas

PAD = 2


def pack(sizes, width):
    """Shelf packing, tallest first. sizes: {name: (w, h)}; returns
    ({name: (x, y)}, page height)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = shelf = 0
    for n in order:
        w, h = sizes[n]
        if w + PAD > width:
            raise ValueError(f"frame {n} ({w} wide) does not fit a page {width} wide")
        if x + w + PAD > width:
            x = 0
            y += shelf
            shelf = 0
        places[n] = (x + PAD // 2, y + PAD // 2)
        x += w + PAD
        shelf = max(shelf, h + PAD)
    return places, y + shelf


def _pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def build(pictures, page_file, max_width=2048):
    """pictures: {frame name: Canvas}. Returns (page Canvas, plist dict)."""
    sizes = {n: (c.w, c.h) for n, c in pictures.items()}
    area = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + PAD
    width = max(_pow2(widest), 256)
    while width < max_width and width * width < area * 1.3:
        width *= 2
    places, used = pack(sizes, width)
    height = (used + 3) // 4 * 4
    page = Canvas(width, height)
    frames = {}
    for n, c in pictures.items():
        x, y = places[n]
        page.blit(c, x, y)
        frames[n] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, c.w, c.h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceSize": "{%d,%d}" % (c.w, c.h),
        }
    plist = {"frames": frames,
             "metadata": {"textureFileName": page_file, "size": "{%d,%d}" % (width, height), "format": 2}}
    return page, plist
