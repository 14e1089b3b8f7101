"""The skeleton model and its two encodings (JSON and binary), matching the
runtime's readers (engine/skeleton) and docs/skeleton-format.md."""
import struct

BINARY_MAGIC = b"VSKL"
BINARY_VERSION = 1
JSON_FORMAT = 1

ROTATE, TRANSLATE, SCALE = "rotate", "translate", "scale"
_BONE_TYPES = {ROTATE: 0, TRANSLATE: 1, SCALE: 2}


def num(v):
    """Numbers as the files keep them: rounded to 3 decimals, no negative zero."""
    v = round(float(v), 3)
    if v == 0:
        v = 0.0
    if v == int(v) and abs(v) < 1e9:
        return int(v)
    return v


def color_hex(c):
    r, g, b, a = (list(c) + [255])[:4]
    return "%02x%02x%02x%02x" % (r, g, b, a)


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = []      # dicts: name, parent, x, y, rotation, scaleX, scaleY, length
        self.slots = []      # dicts: name, bone, color, attachment
        self.skins = {}      # name -> {slot: {attachment name: attachment dict}} (insertion ordered)
        self.animations = {}  # name -> Animation

    # ---- building
    def bone(self, name, parent=None, x=0, y=0, rotation=0, scale_x=1, scale_y=1, length=0):
        if parent is None and self.bones:
            parent = "root"
        self.bones.append({"name": name, "parent": parent, "x": x, "y": y, "rotation": rotation,
                           "scaleX": scale_x, "scaleY": scale_y, "length": length})
        return name

    def has_bone(self, name):
        return any(b["name"] == name for b in self.bones)

    def slot(self, name, bone, attachment=None, color=(255, 255, 255, 255)):
        self.slots.append({"name": name, "bone": bone, "color": tuple(color), "attachment": attachment})
        return name

    def has_slot(self, name):
        return any(s["name"] == name for s in self.slots)

    def attach(self, skin, slot, name, attachment):
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = attachment

    def animation(self, name, duration):
        anim = Animation(name, duration)
        self.animations[name] = anim
        return anim

    # ---- JSON
    def to_json(self):
        bones = []
        for b in self.bones:
            d = {"name": b["name"]}
            if b["parent"]:
                d["parent"] = b["parent"]
            for k, default in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1), ("length", 0)):
                if num(b[k]) != default:
                    d[k] = num(b[k])
            bones.append(d)
        slots = []
        for s in self.slots:
            d = {"name": s["name"], "bone": s["bone"]}
            if tuple(s["color"]) != (255, 255, 255, 255):
                d["color"] = color_hex(s["color"])
            if s["attachment"]:
                d["attachment"] = s["attachment"]
            slots.append(d)
        skins = []
        for skin_name, by_slot in self.skins.items():
            atts = {}
            for slot, by_name in by_slot.items():
                atts[slot] = {n: _attachment_json(a) for n, a in by_name.items()}
            skins.append({"name": skin_name, "attachments": atts})
        anims = {n: a.to_json() for n, a in self.animations.items()}
        return {"skeleton": {"name": self.name, "format": JSON_FORMAT}, "bones": bones, "slots": slots,
                "skins": skins, "animations": anims}

    # ---- binary
    def to_binary(self):
        out = bytearray()
        w = _Writer(out)
        out += BINARY_MAGIC
        w.u16(BINARY_VERSION)
        w.u16(0)
        w.str(self.name)
        bone_index = {b["name"]: i for i, b in enumerate(self.bones)}
        slot_index = {s["name"]: i for i, s in enumerate(self.slots)}
        w.u32(len(self.bones))
        for b in self.bones:
            w.str(b["name"])
            w.i32(bone_index[b["parent"]] if b["parent"] else -1)
            for k in ("x", "y", "rotation", "scaleX", "scaleY", "length"):
                w.f32(num(b[k]))
        w.u32(len(self.slots))
        for s in self.slots:
            w.str(s["name"])
            w.u32(bone_index[s["bone"]])
            w.color(s["color"])
            w.str(s["attachment"] or "")
        w.u32(len(self.skins))
        for skin_name, by_slot in self.skins.items():
            w.str(skin_name)
            entries = [(slot, n, a) for slot, by_name in by_slot.items() for n, a in by_name.items()]
            w.u32(len(entries))
            for slot, n, a in entries:
                w.u32(slot_index[slot])
                w.str(n)
                if a["type"] == "region":
                    w.u8(0)
                    w.str(a.get("path", ""))
                    for k, default in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1)):
                        w.f32(num(a.get(k, default)))
                    w.f32(num(a["width"]))
                    w.f32(num(a["height"]))
                    w.color(a.get("color", (255, 255, 255, 255)))
                else:
                    w.u8(1)
                    vs = a["vertices"]
                    w.u32(len(vs) // 2)
                    for v in vs:
                        w.f32(num(v))
        w.u32(len(self.animations))
        for anim in self.animations.values():
            anim.to_binary(w, bone_index, slot_index)
        return bytes(out)


def _attachment_json(a):
    if a["type"] == "region":
        d = {}
        if a.get("path"):
            d["path"] = a["path"]
        for k, default in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1)):
            if num(a.get(k, default)) != default:
                d[k] = num(a[k])
        d["width"] = num(a["width"])
        d["height"] = num(a["height"])
        if tuple(a.get("color", (255, 255, 255, 255))) != (255, 255, 255, 255):
            d["color"] = color_hex(a["color"])
        return d
    return {"type": "boundingbox", "vertices": [num(v) for v in a["vertices"]]}


def region(width, height, color, x=0, y=0, rotation=0):
    return {"type": "region", "x": x, "y": y, "rotation": rotation, "width": width, "height": height,
            "color": tuple(color)}


def box_attachment(x0, y0, x1, y1):
    return {"type": "boundingbox", "vertices": [x0, y0, x1, y0, x1, y1, x0, y1]}


def zero_box():
    return {"type": "boundingbox", "vertices": [0, 0, 0, 0, 0, 0, 0, 0]}


class Animation:
    def __init__(self, name, duration):
        self.name = name
        self.duration = duration
        self.bones = {}   # bone -> {type: [(time, values, curve)]}
        self.slots = {}   # slot -> {"attachment": [(time, name)], "color": [(time, rgba, curve)]}

    def key(self, bone, kind, time, *values, stepped=False):
        keys = self.bones.setdefault(bone, {}).setdefault(kind, [])
        keys.append((time, values, stepped))
        return self

    def keys(self, bone, kind, pairs):
        """pairs: [(time, value or (x, y)), ...]."""
        for t, v in pairs:
            vals = v if isinstance(v, (tuple, list)) else (v,)
            self.key(bone, kind, t, *vals)
        return self

    def show(self, slot, time, name):
        self.slots.setdefault(slot, {}).setdefault("attachment", []).append((time, name))
        return self

    def tint(self, slot, time, rgba, stepped=False):
        self.slots.setdefault(slot, {}).setdefault("color", []).append((time, tuple(rgba), stepped))
        return self

    def _sorted(self):
        for bone in self.bones.values():
            for kind in bone:
                bone[kind].sort(key=lambda k: k[0])
        for slot in self.slots.values():
            for kind in slot:
                slot[kind].sort(key=lambda k: k[0])

    def to_json(self):
        self._sorted()
        d = {"duration": num(self.duration)}
        if self.bones:
            bones = {}
            for bone, kinds in self.bones.items():
                bones[bone] = {}
                for kind, keys in kinds.items():
                    out = []
                    for t, vals, stepped in keys:
                        k = {"time": num(t)}
                        if kind == ROTATE:
                            k["angle"] = num(vals[0])
                        else:
                            k["x"] = num(vals[0])
                            k["y"] = num(vals[1])
                        if stepped:
                            k["curve"] = "stepped"
                        out.append(k)
                    bones[bone][kind] = out
            d["bones"] = bones
        if self.slots:
            slots = {}
            for slot, kinds in self.slots.items():
                slots[slot] = {}
                for kind, keys in kinds.items():
                    if kind == "attachment":
                        slots[slot][kind] = [{"time": num(t), "name": n} for t, n in keys]
                    else:
                        out = []
                        for t, c, stepped in keys:
                            k = {"time": num(t), "color": color_hex(c)}
                            if stepped:
                                k["curve"] = "stepped"
                            out.append(k)
                        slots[slot][kind] = out
            d["slots"] = slots
        return d

    def to_binary(self, w, bone_index, slot_index):
        self._sorted()
        w.str(self.name)
        w.f32(num(self.duration))
        timelines = [(bone, kind, keys) for bone, kinds in self.bones.items() for kind, keys in kinds.items()]
        w.u32(len(timelines))
        for bone, kind, keys in timelines:
            w.u32(bone_index[bone])
            w.u8(_BONE_TYPES[kind])
            w.u32(len(keys))
            for t, vals, stepped in keys:
                w.f32(num(t))
                w.u8(1 if stepped else 0)
                for v in vals:
                    w.f32(num(v))
        att = [(slot, kinds["attachment"]) for slot, kinds in self.slots.items() if "attachment" in kinds]
        w.u32(len(att))
        for slot, keys in att:
            w.u32(slot_index[slot])
            w.u32(len(keys))
            for t, n in keys:
                w.f32(num(t))
                w.str(n or "")
        col = [(slot, kinds["color"]) for slot, kinds in self.slots.items() if "color" in kinds]
        w.u32(len(col))
        for slot, keys in col:
            w.u32(slot_index[slot])
            w.u32(len(keys))
            for t, c, stepped in keys:
                w.f32(num(t))
                w.u8(1 if stepped else 0)
                w.color(c)


class _Writer:
    def __init__(self, out):
        self.out = out

    def u8(self, v):
        self.out += struct.pack("<B", v)

    def u16(self, v):
        self.out += struct.pack("<H", v)

    def u32(self, v):
        self.out += struct.pack("<I", v)

    def i32(self, v):
        self.out += struct.pack("<i", v)

    def f32(self, v):
        self.out += struct.pack("<f", float(v))

    def str(self, s):
        b = s.encode("utf-8")
        self.u16(len(b))
        self.out += b

    def color(self, c):
        r, g, b, a = (list(c) + [255])[:4]
        self.out += bytes((r, g, b, a))


def atlas_text(name, pages=()):
    """A text atlas. Flat-colour skeletons list no page."""
    lines = ["# atlas of the skeleton %s" % name, "atlas 1"]
    for page in pages:
        lines.append("page %s %d %d" % (page["file"], page["width"], page["height"]))
        for r in page.get("regions", []):
            lines.append("region %s %d %d %d %d%s" % (r["name"], r["x"], r["y"], r["w"], r["h"],
                                                       " rotated" if r.get("rotated") else ""))
    return "\n".join(lines) + "\n"
