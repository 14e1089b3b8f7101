"""The bitmap font "digit.fnt" (BMFont text format, one PNG page) with bold
outlined digits and the signs the battle prints with it, and copies of the
free DejaVu faces that stand in for the fonts the screens name ("Arial",
"VNI-Lithos.TTF"; see the engine's font alias table)."""
from pathlib import Path

from art.canvas import CAP, Canvas, source

CHARS = "0123456789+-x/%,.:"
SIZE = 52          # font size in texels (DejaVu Sans Bold)
OUTLINE = 6        # outline thickness in texels (reads on every zone's sky)
PAGE_W = 256
FILL = (255, 255, 255, 255)   # white: labels tint it (the hit counter is yellow)
EDGE = (20, 16, 12, 255)

DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]


def _glyph_canvas(ch):
    """One sign, white with a dark outline and a soft shadow, trimmed to its ink."""
    probe = Canvas(1, 1)
    probe.set_font(SIZE)
    ext = probe.ctx.text_extents(ch)
    line_h = int(SIZE * 0.95) + 2 * OUTLINE
    w = int(ext.width + 2 * OUTLINE + 4)
    c = Canvas(w, line_h)
    x = OUTLINE + 2 - ext.x_bearing
    base = OUTLINE + SIZE * CAP + 2
    # shadow, outline, then the white fill with a light bottom shade
    c.text_at(x + 2, base + 3, ch, SIZE, (0, 0, 0, 110), (0, 0, 0, 110), OUTLINE)
    c.text_at(x, base, ch, SIZE, FILL, EDGE, OUTLINE)
    c.set_font(SIZE)
    ctx = c.ctx
    ctx.move_to(x, base)
    ctx.text_path(ch)
    ctx.save()
    ctx.clip()
    source(ctx, (200, 200, 200, 255))
    ctx.rectangle(0, base - SIZE * CAP * 0.35, w, line_h)
    ctx.fill()
    ctx.restore()
    return c


def generate(ctx):
    glyphs = [(ch, _glyph_canvas(ch)) for ch in CHARS]
    line_h = int(SIZE * 0.95) + 2 * OUTLINE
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
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15" % (SIZE // 3),
    ]
    for ch, g, gx, gy in places:
        page.blit(g, gx, gy)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(ch), gx, gy, g.w, g.h, g.w - OUTLINE))
    ctx.write_text("fonts/digit.fnt", "\n".join(lines) + "\n")
    ctx.write_bytes("fonts/digit.png", page.png())

    for face in FACES:
        src = DEJAVU / face
        if src.is_file():
            ctx.write_bytes(f"fonts/{face}", src.read_bytes())
        else:
            # The engine falls back to the system copy; --verify skips what we could not copy.
            ctx.skipped_prefixes.append(f"fonts/{face}")
