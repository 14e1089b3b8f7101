"""A drawing surface for the generated art, backed by cairo (Debian's
python3-cairo): antialiased shapes, gradients, outlines and real fonts
(DejaVu, from fonts-dejavu-core) for any text baked into a picture.

Every shape blends over what is below it. Colours are (r, g, b, a) tuples of
bytes. The PNG bytes are written here from the surface's pixels (RGBA8,
filter 0, zlib level 9), so a picture depends only on cairo's rasteriser and
the font files, never on a PNG library's defaults.

``Canvas.ctx`` is the cairo context itself, for art that draws paths of its
own (characters, icons, scenery)."""
import math
import struct
import zlib

import cairo

FONT = "DejaVu Sans"
CAP = 0.73  # DejaVu Sans cap height per em


def rgba(hex6, a=255):
    """'RRGGBB' (or a tuple) to an (r, g, b, a) tuple."""
    if isinstance(hex6, tuple):
        return hex6 if len(hex6) == 4 else (*hex6, a)
    return (int(hex6[0:2], 16), int(hex6[2:4], 16), int(hex6[4:6], 16), a)


def shade(col, f):
    """Scales the colour channels by f (0 darker ... 1 same ... >1 lighter, clamped)."""
    r, g, b, a = col
    if f <= 1:
        return (int(r * f), int(g * f), int(b * f), a)
    t = min(1.0, f - 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def luminance(col):
    r, g, b, _ = col
    return (299 * r + 587 * g + 114 * b) // 1000


def source(ctx, col):
    r, g, b, a = col
    ctx.set_source_rgba(r / 255.0, g / 255.0, b / 255.0, a / 255.0)


def font_options():
    """Glyph outlines unhinted, so text renders the same at any size and position."""
    o = cairo.FontOptions()
    o.set_antialias(cairo.ANTIALIAS_GRAY)
    o.set_hint_style(cairo.HINT_STYLE_NONE)
    o.set_hint_metrics(cairo.HINT_METRICS_OFF)
    return o


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w = max(1, int(w))
        self.h = max(1, int(h))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_GRAY)
        self.ctx.set_font_options(font_options())
        if fill[3]:
            source(self.ctx, fill)
            self.ctx.paint()

    # ------------------------------------------------------------ paths
    def _fill(self, col):
        source(self.ctx, col)
        self.ctx.fill()

    def _round_path(self, x, y, w, h, r):
        c = self.ctx
        r = max(0.0, min(float(r), w / 2.0, h / 2.0))
        if r <= 0:
            c.rectangle(x, y, w, h)
            return
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()

    # ------------------------------------------------------------ primitives
    def span(self, y, x0, x1, col):
        self.rect(x0, y, x1 - x0, 1, col)

    def rect(self, x, y, w, h, col):
        if w <= 0 or h <= 0:
            return
        self.ctx.rectangle(x, y, w, h)
        self._fill(col)

    def frame(self, x, y, w, h, t, col):
        """A rectangular border of thickness t."""
        c = self.ctx
        c.rectangle(x, y, w, h)
        c.rectangle(x + t, y + t, w - 2 * t, h - 2 * t)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        self._fill(col)
        c.set_fill_rule(cairo.FILL_RULE_WINDING)

    def round_rect(self, x, y, w, h, r, col):
        if w <= 0 or h <= 0:
            return
        if col[3] == 0:
            # a transparent fill cuts a hole
            self.ctx.save()
            self.ctx.set_operator(cairo.OPERATOR_CLEAR)
            self._round_path(x, y, w, h, r)
            self.ctx.fill()
            self.ctx.restore()
            return
        self._round_path(x, y, w, h, r)
        self._fill(col)

    def vgradient(self, x, y, w, h, top, bottom, r=0, stops=None):
        """A vertical gradient box, optionally with rounded corners; stops adds
        (fraction, colour) pairs in between."""
        if w <= 0 or h <= 0:
            return
        g = cairo.LinearGradient(0, y, 0, y + h)
        for t, col in [(0.0, top)] + list(stops or []) + [(1.0, bottom)]:
            g.add_color_stop_rgba(t, col[0] / 255.0, col[1] / 255.0, col[2] / 255.0, col[3] / 255.0)
        self._round_path(x, y, w, h, r)
        self.ctx.set_source(g)
        self.ctx.fill()

    def circle(self, cx, cy, r, col):
        if r <= 0:
            return
        self.ctx.new_sub_path()
        self.ctx.arc(cx, cy, r, 0, 2 * math.pi)
        self._fill(col)

    def ellipse(self, cx, cy, rx, ry, col):
        if rx <= 0 or ry <= 0:
            return
        c = self.ctx
        c.save()
        c.translate(cx, cy)
        c.scale(rx, ry)
        c.new_sub_path()
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        self._fill(col)

    def ring(self, cx, cy, r, t, col):
        """A circle outline of thickness t, inside radius r."""
        if r <= 0:
            return
        c = self.ctx
        c.new_sub_path()
        c.arc(cx, cy, max(0.01, r - t / 2.0), 0, 2 * math.pi)
        c.set_line_width(min(t, r * 2))
        source(c, col)
        c.stroke()

    def polygon(self, pts, col):
        if len(pts) < 3:
            return
        c = self.ctx
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.close_path()
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        self._fill(col)
        c.set_fill_rule(cairo.FILL_RULE_WINDING)

    def line(self, x0, y0, x1, y1, t, col, cap=cairo.LINE_CAP_BUTT):
        c = self.ctx
        c.move_to(x0, y0)
        c.line_to(x1, y1)
        c.set_line_width(t)
        c.set_line_cap(cap)
        source(c, col)
        c.stroke()
        c.set_line_cap(cairo.LINE_CAP_BUTT)

    def blit(self, src, x, y):
        """Draws another canvas in at (x, y)."""
        c = self.ctx
        c.save()
        c.set_source_surface(src.surface, x, y)
        c.rectangle(x, y, src.w, src.h)
        c.fill()
        c.restore()

    blit_over = blit

    # ------------------------------------------------------------ text
    def set_font(self, size, bold=True):
        c = self.ctx
        c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)

    @staticmethod
    def text_size(text, scale):
        """Size of text drawn at a pixel-font scale (7 x scale tall capitals)."""
        if not text:
            return 0, 0
        probe = Canvas(1, 1)
        probe.set_font(7 * scale / CAP)
        return probe.ctx.text_extents(text).x_advance, 7 * scale

    def text_at(self, x, y, text, size, col, outline=None, ot=None, bold=True, align=0.0):
        """Text with its baseline at y; align 0 starts at x, 0.5 centres on x, 1 ends at x."""
        if not text:
            return
        c = self.ctx
        self.set_font(size, bold)
        ext = c.text_extents(text)
        x0 = x - (ext.x_advance * align)
        c.move_to(x0, y)
        c.text_path(text)
        if outline is not None:
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.set_line_width(2 * (ot if ot is not None else max(1.0, size / 9.0)))
            source(c, outline)
            c.stroke_preserve()
        source(c, col)
        c.fill()

    def text(self, x, y, text, scale, col, outline=None, ot=None):
        """Text with its top-left corner (top of the capitals) at (x, y), 7 x scale tall."""
        size = 7 * scale / CAP
        self.text_at(x, y + 7 * scale, text, size, col, outline,
                     ot if ot is not None else max(1.0, scale * 0.6) if outline is not None else None)

    def label(self, text, col, outline=(0, 0, 0, 255), box=None, max_scale=12, frac=0.62):
        """Centres text in box (x, y, w, h; default the whole canvas) at the
        largest size that fits frac of the box's height and most of its width."""
        if not text:
            return
        bx, by, bw, bh = box or (0, 0, self.w, self.h)
        size = min(bh * frac / CAP, max_scale * 7 / CAP)
        self.set_font(size)
        adv = self.ctx.text_extents(text).x_advance
        room = bw * 0.86
        if adv > room:
            size *= room / adv
        self.set_font(size)
        ext = self.ctx.text_extents(text)
        cap = size * CAP
        self.text_at(bx + (bw - ext.x_advance) / 2.0, by + (bh + cap) / 2.0, text, size, col, outline,
                     max(1.0, size / 10.0))

    # ------------------------------------------------------------ output
    def rgba_bytes(self):
        """The pixels as straight (not premultiplied) RGBA8 rows."""
        self.surface.flush()
        data = bytes(self.surface.get_data())
        stride = self.surface.get_stride()
        out = bytearray(self.w * self.h * 4)
        # cairo keeps 0xAARRGGBB words, premultiplied, in the machine's byte order
        little = struct.pack("=I", 1)[0] == 1
        table = _UNPREMULTIPLY
        o = 0
        for y in range(self.h):
            row = data[y * stride:y * stride + self.w * 4]
            if little:
                b, g, r, a = row[0::4], row[1::4], row[2::4], row[3::4]
            else:
                a, r, g, b = row[0::4], row[1::4], row[2::4], row[3::4]
            line = bytearray(self.w * 4)
            line[3::4] = a
            if a.count(255) == len(a):
                line[0::4], line[1::4], line[2::4] = r, g, b
            elif a.count(0) == len(a):
                pass
            else:
                line[0::4] = bytes(table[a[i]][r[i]] for i in range(self.w))
                line[1::4] = bytes(table[a[i]][g[i]] for i in range(self.w))
                line[2::4] = bytes(table[a[i]][b[i]] for i in range(self.w))
            out[o:o + self.w * 4] = line
            o += self.w * 4
        return out

    @property
    def buf(self):
        return self.rgba_bytes()

    def png(self):
        return encode_png(self.w, self.h, self.rgba_bytes())


def _unpremultiply_table():
    t = [bytes(256)]
    for a in range(1, 256):
        t.append(bytes(min(255, (v * 255 + a // 2) // a) for v in range(256)))
    return t


_UNPREMULTIPLY = _unpremultiply_table()


def encode_png(w, h, buf):
    """RGBA8 PNG, filter 0 on every row, zlib level 9."""
    stride = w * 4
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw += buf[y * stride:(y + 1) * stride]

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


__all__ = ["Canvas", "rgba", "shade", "mix", "luminance", "encode_png", "source"]
