"""The motion library: keys an animation of a rig by what the animation is."""
from .model import box_attachment, ROTATE, TRANSLATE, SCALE

UP_TIME = 0.12      # how long an attack box stays up per hit (seconds)

ATTACK_WORDS = ("attack", "skill", "special", "jump_attack", "dash_attack", "charge_attack", "invulnerable",
                "lighting", "animate", "animation", "skill4", "special_attack", "transform", "sand_storm")


def hit_boxes(rig):
    """The attack rectangles of a rig, by reach, added to its default skin."""
    u = rig.u
    f = rig.front
    y0, y1 = rig.reach_y
    boxes = {
        "hit_near": (f - 25 * u, y0, f + 85 * u, y1),
        "hit_far": (f - 25 * u, y0, f + 300 * u, y1),
        "hit_wide": (-20 * u, y0, f + 180 * u, y1 + 10 * u),
        "hit_air": (f - 30 * u, y0 - 40 * u, f + 90 * u, y1),
        "hit_ground": (-60 * u, 0, 60 * u, max(y1, 100 * u)),
    }
    for name, (x0, a, x1, b) in boxes.items():
        rig.skel.attach("default", "attack_box", name, box_attachment(x0, a, x1, b))
    return boxes


def reach_for(rig, anim):
    if rig.kind == "prop":
        return "hit_ground"
    if "range" in anim or "far" in anim:
        return "hit_far"
    if anim.startswith("jump_attack"):
        return "hit_air"
    if anim.startswith(("skill", "special", "charge", "attack_charge", "attack_spin", "attack_special",
                        "attack_ice", "dash_attack", "attack_spell", "invulnerable", "transform", "sand_storm")):
        return "hit_wide"
    return "hit_near"


def _k(anim, rig, bone, kind, pairs):
    if rig.has(bone):
        anim.keys(bone, kind, pairs)


def key_boxes(anim, rig, edges, reach, hold=False):
    """body_box up from the first frame; attack_box zero-size from the first
    frame, up once per edge, zero-size again between edges."""
    skel = rig.skel
    if skel.has_slot("body_box"):
        anim.show("body_box", 0, "body")
    if not skel.has_slot("attack_box"):
        return
    anim.show("attack_box", 0, "attack_off")
    d = anim.duration
    for i, t in enumerate(edges):
        nxt = edges[i + 1] if i + 1 < len(edges) else d
        anim.show("attack_box", t, reach)
        if hold and i + 1 == len(edges):
            continue
        anim.show("attack_box", t + min(UP_TIME, 0.5 * (nxt - t)), "attack_off")


def idle(anim, rig, d):
    u = rig.u
    _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.5, (0, -2 * u)), (d, (0, 0))])
    _k(anim, rig, "head", ROTATE, [(0, 0), (d * 0.5, 3), (d, 0)])
    _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d * 0.5, 6), (d, 0)])
    _k(anim, rig, "arm_b", ROTATE, [(0, 0), (d * 0.5, -6), (d, 0)])
    for w, a in (("wing_f", -35), ("wing_b", 35)):
        _k(anim, rig, w, ROTATE, [(0, 0), (d * 0.25, a), (d * 0.5, 0), (d * 0.75, a), (d, 0)])
    _k(anim, rig, "tail", ROTATE, [(0, 0), (d * 0.5, 10), (d, 0)])
    _k(anim, rig, "seg2", ROTATE, [(0, -4), (d * 0.5, 4), (d, -4)])


def walk(anim, rig, d, backwards=False):
    u = rig.u
    s = -1 if backwards else 1
    sw = 28 * s
    for leg, phase in (("leg_f", 1), ("leg_b", -1), ("leg_f0", 1), ("leg_b0", -1), ("leg_f1", -1), ("leg_b1", 1),
                       ("leg_f2", 1), ("leg_b2", -1), ("leg_f3", -1), ("leg_b3", 1)):
        _k(anim, rig, leg, ROTATE, [(0, sw * phase), (d * 0.5, -sw * phase), (d, sw * phase)])
    _k(anim, rig, "arm_f", ROTATE, [(0, -20 * s), (d * 0.5, 20 * s), (d, -20 * s)])
    _k(anim, rig, "arm_b", ROTATE, [(0, 20 * s), (d * 0.5, -20 * s), (d, 20 * s)])
    _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.25, (0, 3 * u)), (d * 0.5, (0, 0)), (d * 0.75, (0, 3 * u)),
                                      (d, (0, 0))])
    _k(anim, rig, "torso", ROTATE, [(0, -6 * s), (d, -6 * s)])
    for w, a in (("wing_f", -50), ("wing_b", 50)):
        _k(anim, rig, w, ROTATE, [(0, 0), (d * 0.25, a), (d * 0.5, 0), (d * 0.75, a), (d, 0)])
    _k(anim, rig, "seg2", ROTATE, [(0, -10 * s), (d * 0.5, 10 * s), (d, -10 * s)])


def lean(anim, rig, d, angle):
    _k(anim, rig, "torso", ROTATE, [(0, 0), (d, angle)])
    _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d, -angle)])


def jump(anim, rig, d, start_y=0, end_y=0, peak=110):
    u = rig.u
    _k(anim, rig, "root", TRANSLATE, [(0, (0, start_y * u)), (d * 0.5, (0, peak * u)), (d, (0, end_y * u))])
    for leg in ("leg_f", "leg_b"):
        _k(anim, rig, leg, ROTATE, [(0, 0), (d * 0.3, 40 if leg == "leg_f" else -30), (d * 0.8, 10), (d, 0)])
    _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d * 0.4, 120), (d, 20)])
    _k(anim, rig, "arm_b", ROTATE, [(0, 0), (d * 0.4, -120), (d, -20)])


def _wind_up_times(last, t, gap):
    """The anticipation of a blow at t, gap after the one before (or the
    start): the wind-up pose is reached at peak and held until release, then
    the strike snaps through t. last: the time of the latest key so far."""
    strike = min(0.08, gap * 0.35)
    hold = min(0.07, gap * 0.2)
    release = t - strike
    peak = max(last + 0.005, release - hold)
    release = max(peak + 0.002, release)
    return peak, release


def swing(anim, rig, d, moments, air=None):
    """A blow at every moment: the arm draws back and the body coils away from
    the foe (the anticipation, held a moment so that it reads), then the strike
    snaps through the moment, body and torso thrown forward. Only the pose
    moves: the attack box rises at the moment itself (key_boxes)."""
    u = rig.u
    beast = rig.kind in ("beast", "serpent")
    keys_arm = [(0, 0)]
    keys_torso = [(0, 0)]
    keys_head = [(0, (0, 0))]
    keys_body = [(0, (0, 0))]
    prev = 0.0
    for i, t in enumerate(moments):
        peak, release = _wind_up_times(keys_arm[-1][0], t, t - prev)
        up = 150 if i % 2 == 0 else -60
        down = -80 if i % 2 == 0 else 100
        if beast:
            up, down = 30, -40
        keys_arm += [(peak, up), (release, up + (8 if up > 0 else -8)), (t, down)]
        keys_torso += [(peak, 12), (release, 14), (t, -16)]
        keys_head += [(peak, (-8 * u, 2 * u)), (release, (-9 * u, 2 * u)), (t, (8 * u, -2 * u))]
        keys_body += [(peak, (-7 * u, -4 * u)), (release, (-8 * u, -5 * u)), (t, (10 * u, 0))]
        prev = t
    end = max(d, keys_arm[-1][0] + 0.01)
    keys_arm.append((end, 0))
    keys_torso.append((end, 0))
    keys_head.append((end, (0, 0)))
    keys_body.append((end, (0, 0)))
    _k(anim, rig, rig.swing, ROTATE, keys_arm)
    _k(anim, rig, "weapon", ROTATE, [(t, -a * 0.3) for t, a in keys_arm])
    _k(anim, rig, "torso", ROTATE, keys_torso)
    if beast:
        _k(anim, rig, "head", TRANSLATE, keys_head)
    _k(anim, rig, "body", TRANSLATE, keys_body)
    if air is not None:
        start, end_y = air
        _k(anim, rig, "root", TRANSLATE, [(0, (0, start * u)), (d, (0, end_y * u))])
    for w, a in (("wing_f", -60), ("wing_b", 60)):
        _k(anim, rig, w, ROTATE, [(0, 0), (d * 0.3, a), (d * 0.6, 0), (d, a * 0.5)])


def cast(anim, rig, d, moments):
    """Shots and spells: the arm draws back and the body leans away (held a
    moment), then points forward at each release, glowing, with a small recoil."""
    u = rig.u
    keys = [(0, 0)]
    lean = [(0, 0)]
    body = [(0, (0, 0))]
    prev = 0.0
    for t in moments:
        peak, release = _wind_up_times(keys[-1][0], t, t - prev)
        keys += [(peak, 20), (release, 15), (t, 95)]
        lean += [(peak, 10), (release, 11), (t, -6)]
        body += [(peak, (-5 * u, -2 * u)), (release, (-6 * u, -3 * u)), (t, (3 * u, 0))]
        prev = t
    end = max(d, keys[-1][0] + 0.01)
    keys.append((end, 0))
    lean.append((end, 0))
    body.append((end, (0, 0)))
    _k(anim, rig, "arm_f", ROTATE, keys)
    _k(anim, rig, "arm_b", ROTATE, [(0, 0), (d * 0.3, 40), (d, 0)])
    _k(anim, rig, "torso", ROTATE, lean)
    _k(anim, rig, "body", TRANSLATE, body)
    if rig.skel.has_slot("weapon"):
        anim.tint("weapon", 0, (255, 255, 255, 255))
        anim.tint("weapon", d * 0.4, (255, 255, 160, 255))
        anim.tint("weapon", d, (255, 255, 255, 255))


def knocked(anim, rig, d, heavy):
    u = rig.u
    if heavy and rig.kind in ("beast", "serpent"):
        # Thrown back on its haunches, not stood on end (its legs would stick
        # out of a body turned upright).
        _k(anim, rig, "body", ROTATE, [(0, 0), (d * 0.3, 18), (d * 0.7, 24), (d, 0)])
        _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.3, (-24 * u, 16 * u)), (d * 0.7, (-32 * u, 0)),
                                          (d, (0, 0))])
    elif heavy:
        _k(anim, rig, "body", ROTATE, [(0, 0), (d * 0.3, 60), (d * 0.7, 80), (d, 0)])
        _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.3, (-20 * u, 20 * u)), (d * 0.7, (-30 * u, -30 * u)),
                                          (d, (0, 0))])
    else:
        _k(anim, rig, "torso", ROTATE, [(0, 0), (d * 0.3, 18), (d, 0)])
        _k(anim, rig, "head", ROTATE, [(0, 0), (d * 0.3, 15), (d, 0)])
    for slot in ("torso", "head"):
        if rig.skel.has_slot(slot):
            anim.tint(slot, 0, (255, 120, 120, 255))
            anim.tint(slot, d * 0.5, (255, 255, 255, 255))


def die(anim, rig, d):
    u = rig.u
    if rig.kind == "beast":
        # A beast's legs buckle and it sinks to the ground, head and tail
        # drooping (stood on end like a falling man, its legs would stick
        # out of it like loose tubes).
        for b in rig.skel.bones:
            n = b["name"]
            if n.startswith("leg_") and n[-1].isdigit():
                splay = 70 if b["x"] > 0 else -70
                _k(anim, rig, n, ROTATE, [(0, 0), (d * 0.4, splay), (d, splay * 1.1)])
        _k(anim, rig, "body", ROTATE, [(0, 0), (d * 0.4, 4), (d, 6)])
        _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.4, (-4 * u, -22 * u)), (d, (-6 * u, -28 * u))])
        _k(anim, rig, "head", ROTATE, [(0, 0), (d * 0.5, -18), (d, -26)])
        _k(anim, rig, "tail", ROTATE, [(0, 0), (d * 0.5, -20), (d, -30)])
        return
    _k(anim, rig, "body", ROTATE, [(0, 0), (d * 0.4, 85), (d, 90)])
    _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.4, (-20 * u, -30 * u)), (d, (-24 * u, -38 * u))])


def grow(anim, rig, d, inward=False):
    a, b = (1, 0.05) if inward else (0.05, 1)
    _k(anim, rig, "body", SCALE, [(0, (a, a)), (d * 0.8, (b * 1.05 if not inward else b, b * 1.05 if not inward else b)),
                                  (d, (b, b))])
    for s in rig.skel.slots:
        if s["attachment"] and not s["name"].endswith("_box"):
            anim.tint(s["name"], 0, (255, 255, 255, 255 if inward else 40))
            anim.tint(s["name"], d, (255, 255, 255, 40 if inward else 255))


def pulse(anim, rig, d, amount=0.12, glow=(255, 240, 150, 255)):
    a = 1 + amount
    _k(anim, rig, "body", SCALE, [(0, (1, 1)), (d * 0.5, (a, a)), (d, (1, 1))])
    if rig.kind in ("beast", "serpent"):
        # A beast gathers itself and roars: the head rears a little and the
        # jaw (its "arm") drops open; the arms of a humanoid would swing the
        # jaw right round the head.
        _k(anim, rig, "head", ROTATE, [(0, 0), (d * 0.5, 14), (d, 0)])
        _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d * 0.4, -32), (d * 0.8, -28), (d, 0)])
    else:
        _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d * 0.5, 150), (d, 150)])
        _k(anim, rig, "arm_b", ROTATE, [(0, 0), (d * 0.5, -150), (d, -150)])
    if rig.skel.has_slot("torso"):
        anim.tint("torso", 0, (255, 255, 255, 255))
        anim.tint("torso", d * 0.5, glow)
        anim.tint("torso", d, (255, 255, 255, 255))


def spin(anim, rig, d, turns=1):
    if rig.kind in ("beast", "serpent"):
        # A beast whirls round on its feet (turned end over end its legs
        # would stick out like loose tubes): it turns about its upright axis
        # with a little hop each half turn.
        u = rig.u
        n = 2 * turns
        scale = [(0, (1, 1))] + [(d * (k + 1) / n, ((-1 if k % 2 == 0 else 1), 1.04)) for k in range(n)]
        scale[-1] = (d, (1, 1))
        hop = [(0, (0, 0))]
        for k in range(n):
            hop += [(d * (k + 0.5) / n, (0, 14 * u)), (d * (k + 1) / n, (0, 0))]
        _k(anim, rig, "body", SCALE, scale)
        _k(anim, rig, "body", TRANSLATE, hop)
        return
    _k(anim, rig, "body", ROTATE, [(0, 0), (d * 0.5, -180 * turns), (d, -360 * turns)])


def block(anim, rig, d):
    _k(anim, rig, "arm_f", ROTATE, [(0, 0), (d * 0.2, 100), (d * 0.8, 100), (d, 0)])
    _k(anim, rig, "arm_b", ROTATE, [(0, 0), (d * 0.2, 90), (d * 0.8, 90), (d, 0)])
    _k(anim, rig, "torso", ROTATE, [(0, 0), (d * 0.2, 8), (d, 0)])


def hop_back(anim, rig, d):
    u = rig.u
    _k(anim, rig, "root", TRANSLATE, [(0, (0, 0)), (d * 0.5, (-10 * u, 40 * u)), (d, (0, 0))])
    _k(anim, rig, "torso", ROTATE, [(0, 0), (d * 0.5, 20), (d, 0)])


def motion(anim, rig, name, moments, shots):
    """Keys anim of rig for the animation called name. moments: rising edges of
    the attack box; shots: release moments of shots carried by something else."""
    d = anim.duration
    if name.startswith("idle") and not name.startswith(("idle_to",)):
        idle(anim, rig, d)
    elif name in ("move", "walk", "fly", "flying", "charging_move"):
        walk(anim, rig, d)
    elif name == "back":
        walk(anim, rig, d, backwards=True)
    elif name in ("idle_to_move", "idle_to_back", "move_to_idle", "back_to_idle"):
        lean(anim, rig, d, -10 if name.startswith("idle") else 4)
    elif name == "jump":
        jump(anim, rig, d)
    elif name == "dash":
        _k(anim, rig, "body", TRANSLATE, [(0, (0, 0)), (d * 0.5, (0, -40 * rig.u)), (d, (0, 0))])
        _k(anim, rig, "body", SCALE, [(0, (1, 1)), (d * 0.5, (1.4, 0.3)), (d, (1, 1))])
    elif name.startswith("jump_attack"):
        air = (90, 90) if name.endswith("_1") else (90, 0)
        if moments:
            swing(anim, rig, d, moments, air=air)
        else:
            cast(anim, rig, d, shots)
            _k(anim, rig, "root", TRANSLATE, [(0, (0, air[0] * rig.u)), (d, (0, air[1] * rig.u))])
    elif name in ("fall", "attacked1", "stun"):
        knocked(anim, rig, d, heavy=name != "stun")
    elif name == "attacked":
        knocked(anim, rig, d, heavy=False)
    elif name == "die":
        if moments:
            swing(anim, rig, d * 0.5, moments)
        die(anim, rig, d)
    elif name in ("appear", "first_appear", "portal_appear", "collected", "land"):
        if moments:
            swing(anim, rig, d, moments)
        grow(anim, rig, d, inward=name == "collected")
    elif name in ("disappear", "portal_disappear", "explode"):
        grow(anim, rig, d, inward=True)
    elif name in ("charge", "charging", "roar", "summon", "spell_charge", "special_charge", "protect"):
        pulse(anim, rig, d, 0.2 if name == "roar" else 0.1)
    elif name == "block":
        block(anim, rig, d)
    elif name == "evade":
        hop_back(anim, rig, d)
    elif name in ("transform", "attack_spin", "sand_storm"):
        spin(anim, rig, d, 2 if name == "attack_spin" else 1)
        if moments:
            swing(anim, rig, d, moments)
    elif moments:
        swing(anim, rig, d, moments)
    elif shots:
        cast(anim, rig, d, shots)
    else:
        pulse(anim, rig, d, 0.08)
