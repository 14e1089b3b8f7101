"""A small builder for the screens' scene descriptions ("scenes.plist").

Every element is written in the scene loader's own keys. While a scene is built
the builder works out the rectangle each element covers on the 1280 x 720
design area (top-left origin, y downwards, the same coordinates as "pos") and
refuses a layout where two elements overlap partly. An element lying wholly
inside another (a label on its button, a button on its panel) is layering, not
overlap. Elements that take turns on one spot (an on and an off switch) name
each other with ``alt``; full-screen backdrops are marked ``backdrop``.

Group nodes ("parentNode", "popupNode", ...) are image elements with an empty
file name: an empty image has no size, so it only carries a position, and the
loader places the group's children relative to it (children's "pos" is then
measured from the group's position, y downwards).
"""
from dataclasses import dataclass, field

from ui import images

DESIGN_W, DESIGN_H = 1280, 720

# The window side an element keeps to when the window is wider than the
# design area ("wide": it grows to the window's width about its middle).
EDGES = ("left", "right", "wide")

ANCHORS = {None: (0.0, 1.0), "middle": (0.5, 0.5), "left": (0.0, 0.5), "right": (1.0, 0.5)}


class LayoutError(Exception):
    pass


def fmt_pair(a, b):
    def num(v):
        return str(int(v)) if float(v).is_integer() else repr(float(v))
    return f"{num(a)},{num(b)}"


@dataclass
class Rect:
    x0: float
    y0: float
    x1: float
    y1: float

    def overlaps(self, o):
        return self.x0 < o.x1 and o.x0 < self.x1 and self.y0 < o.y1 and o.y0 < self.y1

    def contains(self, o):
        return self.x0 <= o.x0 and self.y0 <= o.y0 and o.x1 <= self.x1 and o.y1 <= self.y1

    def __str__(self):
        return f"({self.x0:g},{self.y0:g})-({self.x1:g},{self.y1:g})"


@dataclass
class Element:
    scene: str
    name: str
    plist: dict
    rect: Rect = None
    alt: tuple = ()
    backdrop: bool = False
    group: bool = False
    parent: str = ""
    runtime: bool = False  # a reserved area for nodes the screen adds itself
    pinned: bool = False  # a marker pinned over a corner of what it marks (a count badge)


class Scene:
    def __init__(self, name, policy=None):
        self.name = name
        self.policy = policy
        self.elements = []
        self.groups = {}  # group name -> top-left based position of its origin

    # -- element makers -------------------------------------------------
    def _base(self, etype, name, pos, parent, anchor, z, scale, scale_x, scale_y, flip, fit, edge=None):
        d = {"type": etype}
        if name:
            d["name"] = name
        if parent:
            if parent not in self.groups:
                raise LayoutError(f"{self.name}: {name}: group {parent} is not defined before its children")
            d["parentName"] = parent
        if pos is not None and etype != 0:
            d["pos"] = fmt_pair(*pos)
        if anchor:
            d["anchor"] = anchor
        if z:
            d["zorder"] = int(z)
        if scale != 1:
            d["scale"] = float(scale)
        if scale_x is not None:
            d["scaleX"] = float(scale_x)
        if scale_y is not None:
            d["scaleY"] = float(scale_y)
        if flip:
            d["flip"] = True
        if fit == "top":
            d["addPos"] = True
        elif fit == "middle":
            d["halfAddPos"] = True
        if edge:
            if edge not in EDGES:
                raise LayoutError(f"{self.name}: {name}: edge {edge!r} is none of {', '.join(EDGES)}")
            d["edge"] = edge
        return d

    def _place(self, elem, pos, anchor, w, h, parent):
        ox, oy = (0.0, 0.0)
        if parent:
            ox, oy = self.groups[parent]
        ax, ay = ANCHORS.get(anchor, ANCHORS[None])
        # The anchor's y counts from the node's bottom edge; "pos" y runs downwards.
        x = ox + pos[0] - ax * w
        y_top = oy + pos[1] - (1.0 - ay) * h
        elem.rect = Rect(x, y_top, x + w, y_top + h)

    def _add(self, elem):
        named = elem.plist is not None and elem.plist.get("name")
        if named and any(e.plist is not None and e.plist.get("name") == named and e.parent == elem.parent
                         for e in self.elements):
            raise LayoutError(f"{self.name}: element {elem.name} defined twice in one group")
        self.elements.append(elem)
        return elem

    def group(self, name, pos=(0, 0), anchor=None, z=0, parent="", fit=None, edge=None):
        """A positioning node for the children that name it as their parent."""
        d = self._base(1, name, pos, parent, anchor, z, 1, None, None, False, fit, edge)
        d["fileName"] = ""
        ox, oy = self.groups.get(parent, (0.0, 0.0)) if parent else (0.0, 0.0)
        self.groups[name] = (ox + pos[0], oy + pos[1])
        return self._add(Element(self.name, name, d, None, group=True, parent=parent))

    def backdrop(self, file, name="", z=-5, color=None):
        """Full-screen image (type 0): centred on the window."""
        images.require(file)
        d = {"type": 0, "fileName": file}
        if name:
            d["name"] = name
        if z:
            d["zorder"] = int(z)
        if color:
            d["color"] = color
        return self._add(Element(self.name, name or file, d, Rect(0, 0, DESIGN_W, DESIGN_H), backdrop=True))

    def image(self, name, pos, file=None, parent="", anchor=None, z=0, scale=1, scale_x=None, scale_y=None,
              size=None, color=None, flip=False, alt=(), fit=None, backdrop=False, as_group=False,
              model_scale=(1, 1), bleed=False, add_size=False, edge=None, pinned=False):
        """``as_group``: other elements name this image as their parent; their "pos" then
        counts from its bottom-left corner. ``model_scale``: a scale the screen applies
        itself at run time (only used for the overlap check). ``pinned``: a marker
        over the corner of what it marks, which it may overlap partly (as may
        its children). ``bleed``: a band on
        the design area's edges reaches on to the window's edges; ``add_size``: it
        grows by the window's extra height (a strip between bars at the top and the
        bottom)."""
        file = name if file is None else file
        info = images.require(file)
        d = self._base(1, name, pos, parent, anchor, z, scale, scale_x, scale_y, flip, fit, edge)
        if file != name:
            d["fileName"] = file
        if size:
            d["size"] = fmt_pair(*size)
        if color:
            d["color"] = color
        if bleed:
            d["bleed"] = True
        if add_size:
            d["addSize"] = True
        w, h = size if size else (info.w, info.h)
        w *= (scale_x if scale_x is not None else scale) * model_scale[0]
        h *= (scale_y if scale_y is not None else scale) * model_scale[1]
        e = Element(self.name, name or file, d, alt=tuple(alt), parent=parent, backdrop=backdrop, pinned=pinned)
        self._place(e, pos, anchor, w, h, parent)
        if as_group:
            self.groups[name] = (e.rect.x0, e.rect.y1)
        return self._add(e)

    def button(self, name, pos, file=None, parent="", anchor=None, z=0, scale=1, size=None, text="",
               text_size=None, text_color=None, outline=None, icon="", sfx=None, zoom=None, alt=(), fit=None,
               font=None, scale_x=None, scale_y=None, edge=None):
        file = name if file is None else file
        info = images.require(file)
        if not info.clear:
            images.require(file + "-active")
        d = self._base(2, name, pos, parent, anchor, z, scale, scale_x, scale_y, False, fit, edge)
        if file != name:
            d["fileName"] = file
        if icon:
            images.require(icon)
            d["iconName"] = icon
        if text:
            d["text"] = text
            TEXT_KEYS.add(text)
        if text_size:
            d["textSize"] = int(text_size)
        if text_color:
            d["textColor"] = text_color
        if outline:
            d["textOutlineColor"] = outline
        if font:
            d["textFont"] = font
        if sfx:
            d["sfx"] = sfx
        if zoom is not None:
            d["zoomScale"] = float(zoom)
        if size:
            d["size"] = fmt_pair(*size)
        w, h = size if size else (info.w, info.h)
        w *= scale_x if scale_x is not None else scale
        h *= scale_y if scale_y is not None else scale
        e = Element(self.name, name or file, d, alt=tuple(alt), parent=parent)
        self._place(e, pos, anchor, w, h, parent)
        return self._add(e)

    def text(self, name, pos, key="", parent="", anchor=None, z=0, size=30, color=None, outline=None, box=None,
             bmp=None, alt=(), fit=None, font=None, alternates=(), edge=None):
        """A label. ``box`` is the area its longest text may take; without one it is
        estimated from the English text. ``alternates``: the other keys the screen
        shows in it (the checker measures each in the same room)."""
        d = self._base(3, name, pos, parent, anchor, z, 1, None, None, False, fit, edge)
        if key:
            d["text"] = key
            TEXT_KEYS.add(key)
        if alternates:
            d["textAlternates"] = list(alternates)
            TEXT_KEYS.update(alternates)
        if bmp:
            d["bmpFont"] = bmp
        else:
            if size != 30:
                d["fontSize"] = int(size)
            if color:
                d["fontColor"] = color
            if outline:
                d["outlineColor"] = outline
            if font:
                d["fontName"] = font
        if box is None:
            from ui.texts_en import EN
            sample = EN.get(key, key) if key else "0000"
            box = (max(len(line) for line in sample.split("\n")) * size * 0.55, size * 1.25 * (sample.count("\n") + 1))
        e = Element(self.name, name, d, alt=tuple(alt), parent=parent)
        self._place(e, pos, anchor, box[0], box[1], parent)
        return self._add(e)

    def reserve(self, label, rect, parent="", alt=()):
        """An area the screen fills with nodes of its own at run time (top-left x, y, w, h
        relative to the group)."""
        ox, oy = self.groups[parent] if parent else (0.0, 0.0)
        x, y, w, h = rect
        e = Element(self.name, label, None, Rect(ox + x, oy + y, ox + x + w, oy + y + h), alt=tuple(alt),
                    runtime=True)
        self.elements.append(e)
        return e

    # -- output and checks ---------------------------------------------
    def to_plist(self):
        d = {"name": self.name, "plistName": self.name.lower() + ".plist",
             "elements": [_with_text_fit(e) for e in self.elements if e.plist is not None]}
        if self.policy is not None:
            d["policy"] = self.policy
        return d

    def visible(self):
        return [e for e in self.elements if not e.group and not e.backdrop and e.rect is not None]

    def check(self, others=()):
        """Overlap and bounds check; ``others`` are elements of screens shown at the same time."""
        problems = []
        mine = self.visible()
        for e in mine:
            r = e.rect
            if r.x0 < -0.5 or r.y0 < -0.5 or r.x1 > DESIGN_W + 0.5 or r.y1 > DESIGN_H + 0.5:
                problems.append(f"{self.name}: {e.name} {r} leaves the design area")
        pool = mine + list(others)
        for i, a in enumerate(mine):
            for b in pool[i + 1:]:
                if a is b or not a.rect.overlaps(b.rect):
                    continue
                if a.rect.contains(b.rect) or b.rect.contains(a.rect):
                    continue
                if a.runtime and b.runtime:
                    continue
                if _pinned(a, mine) or _pinned(b, pool):
                    continue
                if _alternates(a, b) or _alternates(b, a):
                    continue
                problems.append(f"{self.name}: {a.name} {a.rect} overlaps {b.scene}:{b.name} {b.rect}")
        return problems


def _text_width(text, size):
    """Rough width of a line: full-width characters take the font size, others about half."""
    import unicodedata
    w = 0.0
    for ch in text:
        if unicodedata.combining(ch) or unicodedata.category(ch) == "Mn":
            continue
        w += size * (1.0 if unicodedata.east_asian_width(ch) in "WF" else 0.55)
    return w


# Digits the numbers of a text have at most (prices run to six digits, levels to three).
NUMBER_DIGITS = {"key_money_unlock": 6, "key_money_upgrade": 6, "key_title_zone_stage": 2, "key_ally_level": 3,
                 "key_player_level2": 3, "key_title_level_up": 3, "key_trial_costume_time_left_1": 1,
                 "key_trial_costume_time_left_2": 2}


def _filled(text, key=""):
    """The text as shown: numbers of four digits (or their known width), names of eight letters."""
    import re
    text = re.sub(r"%%", "%", text)
    text = re.sub(r"%[-+ #0]*\d*d", "0" * NUMBER_DIGITS.get(key, 4), text)
    return re.sub(r"%[-+ #0]*\d*s", "XXXXXXXX", text)


def text_room(e):
    """(width, lines, font size) a label's or button title's text may take, or None."""
    d = e.plist
    if d is None or not d.get("text") or e.rect is None or d.get("bmpFont"):
        return None
    if d["type"] == 3:
        size = d.get("fontSize", 30)
        return e.rect.x1 - e.rect.x0, max(1, int((e.rect.y1 - e.rect.y0) // (size * 1.25))), size
    if d["type"] == 2:
        return (e.rect.x1 - e.rect.x0) - 16, 1, d.get("textSize", 33) * d.get("scale", 1.0)
    return None


def _with_text_fit(e):
    """The element's plist with "textFit" ("width,lines,digits,size"): the room its
    text has, for the content checker to measure every language with the real fonts."""
    room = text_room(e)
    if room is None:
        return e.plist
    width, lines, size = room
    d = dict(e.plist)
    d["textFit"] = f"{width:g},{lines},{NUMBER_DIGITS.get(d['text'], 4)},{size:g}"
    return d


def check_text_fit(scenes, tables):
    """Every label and button title fits its element in every language."""
    problems = []
    en = tables["en"]
    for s in scenes:
        for e in s.elements:
            d = e.plist
            if d is None or not d.get("text") or e.rect is None:
                continue
            key = d["text"]
            if d["type"] == 3:
                size = d.get("fontSize", 30)
                lines = max(1, int((e.rect.y1 - e.rect.y0) // (size * 1.25)))
                avail = (e.rect.x1 - e.rect.x0) * lines
            else:
                size = d.get("textSize", 33) * d.get("scale", 1.0)
                avail = (e.rect.x1 - e.rect.x0) - 16
            for code, table in tables.items():
                text = _filled(table.get(key, en[key]), key)
                longest = max(_text_width(line, size) for line in text.split("\n"))
                if longest > avail:
                    problems.append(f"{s.name}: {e.name}: the {code} text {text!r} needs {longest:.0f} of "
                                    f"{avail:.0f} units")
    return problems


def _pinned(e, elements):
    """True for a pinned marker and the children of one."""
    return e.pinned or any(o.pinned and o.name == e.parent for o in elements)


def _alternates(a, b):
    """True when a names b (or b's group, as "@group") as taking turns with it."""
    return b.name in a.alt or (b.parent and "@" + b.parent in a.alt)


TEXT_KEYS = set()
