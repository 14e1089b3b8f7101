"""The bitmap font "digit.fnt" (BMFont text format, one PNG page) with bold
outlined digits and the signs the battle prints with it, and copies of the
free DejaVu faces that stand in for the fonts the screens name ("Arial",
"VNI-Lithos.TTF"; see the engine's font alias table)."""
from pathlib import Path

from art.canvas import Canvas
from art.font5x7 import glyph

CHARS = "0123456789+-x/%,.:"
SCALE = 6          # texels per font pixel
OUTLINE = 3        # outline thickness in texels
PAGE_W = 256
FILL = (255, 255, 255, 255)   # white: labels tint it (the hit counter is yellow)
EDGE = (20, 16, 12, 255)

DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]


def _glyph_canvas(ch):
    rows = glyph(ch)
    w = 5 * SCALE + 2 * OUTLINE
    h = 7 * SCALE + 2 * OUTLINE
    c = Canvas(w, h)
    on = [(x, y) for y, bits in enumerate(rows) for x in range(5) if bits & (0x10 >> x)]
    for x, y in on:
        c.rect(x * SCALE, y * SCALE, SCALE + 2 * OUTLINE, SCALE + 2 * OUTLINE, EDGE)
    for x, y in on:
        c.rect(x * SCALE + OUTLINE, y * SCALE + OUTLINE, SCALE, SCALE, FILL)
    # trim empty columns so narrow signs ("1", ".", ":") sit tight
    cols = [x for x, _ in on]
    left = min(cols) * SCALE
    right = (max(cols) + 1) * SCALE + 2 * OUTLINE
    t = Canvas(right - left, h)
    for y in range(h):
        o = (y * c.w + left) * 4
        t.buf[y * t.w * 4:(y + 1) * t.w * 4] = c.buf[o:o + t.w * 4]
    return t


def generate(ctx):
    glyphs = [(ch, _glyph_canvas(ch)) for ch in CHARS]
    line_h = 7 * SCALE + 2 * OUTLINE
    x = y = 0
    places = []
    for ch, g in glyphs:
        if x + g.w + 2 > PAGE_W:
            x = 0
            y += line_h + 2
        places.append((ch, g, x, y))
        x += g.w + 2
    page_h = (y + line_h + 3) // 4 * 4
    page = Canvas(PAGE_W, page_h)
    lines = [
        'info face="digit" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
        'padding=0,0,0,0 spacing=2,2 outline=%d' % (line_h, OUTLINE),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_h + 4, line_h, PAGE_W, page_h),
        'page id=0 file="digit.png"',
        "chars count=%d" % (len(places) + 1),
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % (3 * SCALE),
    ]
    for ch, g, gx, gy in places:
        page.blit(g, gx, gy)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(ch), gx, gy, g.w, g.h, g.w - OUTLINE + 2))
    ctx.write_text("fonts/digit.fnt", "\n".join(lines) + "\n")
    ctx.write_bytes("fonts/digit.png", page.png())

    for face in FACES:
        src = DEJAVU / face
        if src.is_file():
            ctx.write_bytes(f"fonts/{face}", src.read_bytes())
        else:
            # The engine falls back to the system copy; --verify skips what we could not copy.
            ctx.skipped_prefixes.append(f"fonts/{face}")
