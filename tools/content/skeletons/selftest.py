"""The motion library's own checks: every blow and every shot has a wind-up
that reads (the pose drawn back, held a moment, before the strike) and the
attack box still rises exactly at the moments it is given.

    cd tools/content && python3 -m skeletons.selftest
"""
import sys

from . import motions, rigs
from .model import ROTATE

# (rig kind, animation, duration, moments of the blows, moments of the shots)
CASES = [
    ("humanoid", "attack_1", 0.5, [0.3], []),
    ("humanoid", "attack_2", 0.9, [0.3, 0.6], []),
    ("humanoid", "skill_1", 0.6, [0.1, 0.2, 0.3, 0.4], []),   # blows close together, the first one early
    ("humanoid", "attack_range", 0.8, [], [0.4]),
    ("beast", "attack_1", 0.7, [0.45], []),
]
WIND_BEFORE = 0.3     # the wind-up pose comes at most this long before the blow
MIN_ANGLE = 15.0      # and differs from the strike by at least this much
MIN_LEAD = 0.015      # and is reached at least this long before it


def make(kind):
    if kind == "beast":
        return rigs.beast("test-beast", 110, (120, 100, 80, 255), (200, 180, 120, 255), ["default"])
    return rigs.humanoid("test-hero", 125, (60, 110, 220, 255), (230, 230, 240, 255), ["default"])


def check(kind, name, d, moments, shots):
    problems = []
    rig = make(kind)
    motions.hit_boxes(rig)
    anim = rig.skel.animation(name, d)
    motions.motion(anim, rig, name, moments, shots)
    motions.key_boxes(anim, rig, moments, motions.reach_for(rig, name))
    where = f"{kind} {name}"
    bone = rig.swing if moments else "arm_f"
    keys = [(t, v[0]) for t, v, _ in anim.bones.get(bone, {}).get(ROTATE, [])]
    times = [t for t, _ in keys]
    if times != sorted(times) or len(set(times)) != len(times):
        problems.append(f"{where}: the {bone} keys are not in strictly rising time order: {times}")
    for t in moments + shots:
        at = [a for k, a in keys if abs(k - t) < 1e-9]
        before = [(k, a) for k, a in keys if t - WIND_BEFORE <= k <= t - MIN_LEAD]
        if not at:
            problems.append(f"{where}: no strike key at {t}")
            continue
        if not any(abs(a - at[0]) >= MIN_ANGLE for _, a in before):
            problems.append(f"{where}: no wind-up pose in the {WIND_BEFORE} s before the blow at {t}")
        held = [k for k, a in before if abs(a - at[0]) >= MIN_ANGLE]
        if len(held) < 2:
            problems.append(f"{where}: the wind-up before {t} is not held (keys {held})")
    # The attack box: zero-size at 0, up exactly at each blow.
    rises = [t for t, n in anim.slots.get("attack_box", {}).get("attachment", []) if n not in (None, "attack_off")]
    if rises != moments:
        problems.append(f"{where}: the attack box rises at {rises}, the blows are at {moments}")
    return problems


def main():
    problems = []
    for case in CASES:
        problems += check(*case)
    for p in problems:
        print("problem:", p)
    if problems:
        sys.exit(1)
    print(f"motion self-test: passed ({len(CASES)} cases)")


if __name__ == "__main__":
    main()
