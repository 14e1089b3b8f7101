"""configs/scenes.plist: the scene description of every screen (source: ui/scenes.py)."""
from ui import scenes


def generate(ctx):
    ctx.write_plist("configs/scenes.plist", [s.to_plist() for s in scenes.build()])
