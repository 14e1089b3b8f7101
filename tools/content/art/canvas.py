"""A tiny RGBA8 raster: flat fills, rounded boxes, circles, polygons, a 5 x 7
pixel font, and a PNG writer (zlib + struct only).

Shapes overwrite the pixels they cover (no blending); that keeps the art flat
and the output exact on every machine.
"""
import struct
import zlib

from .font5x7 import GLYPHS, glyph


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
    t = f - 1
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def luminance(col):
    r, g, b, _ = col
    return (299 * r + 587 * g + 114 * b) // 1000


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w = int(w)
        self.h = int(h)
        self.buf = bytearray(bytes(fill) * (self.w * self.h))

    # ------------------------------------------------------------ primitives
    def span(self, y, x0, x1, col):
        """Fills row y from x0 (inclusive) to x1 (exclusive), clipped."""
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(x0))
        x1 = min(self.w, int(x1))
        if x1 <= x0:
            return
        o = (y * self.w + x0) * 4
        self.buf[o:o + (x1 - x0) * 4] = bytes(col) * (x1 - x0)

    def rect(self, x, y, w, h, col):
        x, y, w, h = int(x), int(y), int(w), int(h)
        for yy in range(max(0, y), min(self.h, y + h)):
            self.span(yy, x, x + w, col)

    def frame(self, x, y, w, h, t, col):
        """A rectangular border of thickness t."""
        self.rect(x, y, w, t, col)
        self.rect(x, y + h - t, w, t, col)
        self.rect(x, y, t, h, col)
        self.rect(x + w - t, y, t, h, col)

    def round_rect(self, x, y, w, h, r, col):
        x, y, w, h = int(x), int(y), int(w), int(h)
        r = max(0, min(int(r), w // 2, h // 2))
        for yy in range(h):
            inset = 0
            if yy < r:
                d = r - yy - 0.5
                inset = r - int((r * r - d * d) ** 0.5 + 0.5)
            elif yy >= h - r:
                d = yy - (h - r) + 0.5
                inset = r - int((r * r - d * d) ** 0.5 + 0.5)
            self.span(y + yy, x + inset, x + w - inset, col)

    def vgradient(self, x, y, w, h, top, bottom, r=0):
        """A vertical gradient box, optionally with rounded corners."""
        x, y, w, h = int(x), int(y), int(w), int(h)
        r = max(0, min(int(r), w // 2, h // 2))
        for yy in range(h):
            col = mix(top, bottom, yy / max(1, h - 1))
            inset = 0
            if yy < r:
                d = r - yy - 0.5
                inset = r - int((r * r - d * d) ** 0.5 + 0.5)
            elif yy >= h - r:
                d = yy - (h - r) + 0.5
                inset = r - int((r * r - d * d) ** 0.5 + 0.5)
            self.span(y + yy, x + inset, x + w - inset, col)

    def circle(self, cx, cy, r, col):
        if r <= 0:
            return
        for yy in range(int(cy - r), int(cy + r) + 1):
            d = yy + 0.5 - cy
            if abs(d) > r:
                continue
            half = (r * r - d * d) ** 0.5
            self.span(yy, int(cx - half + 0.5), int(cx + half + 0.5), col)

    def ellipse(self, cx, cy, rx, ry, col):
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(cy - ry), int(cy + ry) + 1):
            d = (yy + 0.5 - cy) / ry
            if abs(d) > 1:
                continue
            half = rx * (1 - d * d) ** 0.5
            self.span(yy, int(cx - half + 0.5), int(cx + half + 0.5), col)

    def ring(self, cx, cy, r, t, col):
        """A circle outline of thickness t (drawn row by row, inner part kept)."""
        for yy in range(int(cy - r), int(cy + r) + 1):
            d = yy + 0.5 - cy
            if abs(d) > r:
                continue
            outer = (r * r - d * d) ** 0.5
            ri = r - t
            if ri > 0 and abs(d) < ri:
                inner = (ri * ri - d * d) ** 0.5
                self.span(yy, int(cx - outer + 0.5), int(cx - inner + 0.5), col)
                self.span(yy, int(cx + inner + 0.5), int(cx + outer + 0.5), col)
            else:
                self.span(yy, int(cx - outer + 0.5), int(cx + outer + 0.5), col)

    def polygon(self, pts, col):
        """Even-odd scanline fill of a closed polygon (list of (x, y))."""
        if len(pts) < 3:
            return
        ys = [p[1] for p in pts]
        n = len(pts)
        for yy in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            sy = yy + 0.5
            xs = []
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(yy, int(xs[i] + 0.5), int(xs[i + 1] + 0.5), col)

    def line(self, x0, y0, x1, y1, t, col):
        """A thick straight line as a quadrilateral."""
        dx, dy = x1 - x0, y1 - y0
        ln = (dx * dx + dy * dy) ** 0.5 or 1
        nx, ny = -dy / ln * t / 2, dx / ln * t / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], col)

    def blit(self, src, x, y):
        """Copies another canvas in (no blending), clipped."""
        for yy in range(src.h):
            ty = y + yy
            if ty < 0 or ty >= self.h:
                continue
            sx0 = max(0, -x)
            sx1 = min(src.w, self.w - x)
            if sx1 <= sx0:
                continue
            so = (yy * src.w + sx0) * 4
            to = (ty * self.w + x + sx0) * 4
            self.buf[to:to + (sx1 - sx0) * 4] = src.buf[so:so + (sx1 - sx0) * 4]

    def blit_over(self, src, x, y):
        """Copies another canvas in, skipping its fully transparent pixels."""
        for yy in range(src.h):
            ty = y + yy
            if ty < 0 or ty >= self.h:
                continue
            run = None
            for xx in range(src.w + 1):
                opaque = xx < src.w and src.buf[(yy * src.w + xx) * 4 + 3] != 0
                if opaque and run is None:
                    run = xx
                elif not opaque and run is not None:
                    a, b = max(run, -x), min(xx, self.w - x)
                    if b > a:
                        so = (yy * src.w + a) * 4
                        to = (ty * self.w + x + a) * 4
                        self.buf[to:to + (b - a) * 4] = src.buf[so:so + (b - a) * 4]
                    run = None

    # ------------------------------------------------------------ text
    @staticmethod
    def text_size(text, scale):
        n = len(text)
        if n == 0:
            return 0, 0
        return (n * 6 - 1) * scale, 7 * scale

    def text(self, x, y, text, scale, col, outline=None, ot=None):
        """Draws text with its top-left corner at (x, y); an optional outline
        of ot pixels (default: scale) in the outline colour."""
        if outline is not None:
            t = ot if ot is not None else max(1, (scale + 1) // 2)
            for dx in (-t, 0, t):
                for dy in (-t, 0, t):
                    if dx or dy:
                        self._glyphs(x + dx, y + dy, text, scale, outline)
        self._glyphs(x, y, text, scale, col)

    def _glyphs(self, x, y, text, scale, col):
        cx = x
        for ch in text:
            rows = glyph(ch)
            for ry, bits in enumerate(rows):
                for rx in range(5):
                    if bits & (0x10 >> rx):
                        self.rect(cx + rx * scale, y + ry * scale, scale, scale, col)
            cx += 6 * scale

    def label(self, text, col, outline=(0, 0, 0, 255), box=None, max_scale=12, frac=0.62):
        """Centres text in box (x, y, w, h; default the whole canvas) at the
        largest scale that fits frac of the box."""
        if not text:
            return
        bx, by, bw, bh = box or (0, 0, self.w, self.h)
        scale = max_scale
        while scale > 1:
            tw, th = self.text_size(text, scale)
            if tw + 2 * scale <= bw * 0.86 and th + 2 * scale <= bh * frac:
                break
            scale -= 1
        tw, th = self.text_size(text, scale)
        self.text(bx + (bw - tw) // 2, by + (bh - th) // 2, text, scale, col, outline)

    # ------------------------------------------------------------ output
    def png(self):
        return encode_png(self.w, self.h, self.buf)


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


__all__ = ["Canvas", "rgba", "shade", "mix", "luminance", "encode_png", "GLYPHS"]
