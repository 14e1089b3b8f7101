"""Draws the page's home-screen icons from the game's own hero picture."""
import sys

import cairo


def icon(source, size, out):
    picture = cairo.ImageSurface.create_from_png(source)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    c = cairo.Context(surface)
    c.set_source_rgb(0x10 / 255, 0x13 / 255, 0x1C / 255)
    c.paint()
    c.set_source_rgb(0xC9 / 255, 0xA4 / 255, 0x4C / 255)
    c.set_line_width(size * 0.04)
    c.arc(size / 2, size / 2, size * 0.42, 0, 6.2832)
    c.stroke()
    scale = size * 0.62 / max(picture.get_width(), picture.get_height())
    c.translate((size - picture.get_width() * scale) / 2, (size - picture.get_height() * scale) / 2)
    c.scale(scale, scale)
    c.set_source_surface(picture, 0, 0)
    c.paint()
    surface.write_to_png(out)


if __name__ == "__main__":
    source, folder = sys.argv[1], sys.argv[2]
    for size in (192, 512):
        icon(source, size, f"{folder}/icon-{size}.png")
