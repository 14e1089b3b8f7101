#!/usr/bin/env python3
"""Checks that the folders of game/ include each other one way (no cycle
between two folders, actors/ subfolders counted on their own), that the
folders of engine/ and platform/ do too (engine/scene and platform/ads are
folders of one graph), that engine/ includes only engine/ and platform/ only
engine/ and platform/, and that nothing under game/ or frontends/ includes
tools/. An include of a forwarding header left where a header moved from (one
saying "Moved to") counts as the new place and is listed as a note.

    python3 scripts/check-layers.py [repository root]
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MOVED = re.compile(r"^// Moved to (\S+?);", re.M)


def folder(path):
    """game/<folder>/..., with game/actors/<sub>/ a folder of its own."""
    parts = path.split("/")
    if len(parts) >= 4 and parts[1] == "actors":
        return "actors/" + parts[2]
    return parts[1] if len(parts) >= 3 else parts[0]


def lower_folder(path):
    """engine/<folder> or platform/<folder>: the folders of the lower layers."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) >= 3 else parts[0]


# What each lower layer may include besides itself.
LOWER_LAYERS = {"engine": ("engine/",), "platform": ("engine/", "platform/")}


def includes(root, top):
    for path in sorted((root / top).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield rel, number, match.group(1)


def find_cycle(graph):
    """One cycle of folders as a list, or None (depth-first search)."""
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph[node]):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def report_cycle(graph, sites, what, problems):
    cycle = find_cycle(graph)
    if cycle:
        problems.append(f"{what} include each other in a circle: " + " -> ".join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            for site in sites[(a, b)][:5]:
                problems.append(f"  {a} -> {b}: {site}")


def lower_graph(root, problems):
    """The folders of engine/ and platform/ and who includes whom."""
    graph = defaultdict(set)
    sites = defaultdict(list)
    for top, allowed in LOWER_LAYERS.items():
        if not (root / top).is_dir():
            continue
        for rel, number, target in includes(root, top):
            if "/" not in target:
                continue
            if not target.startswith(allowed):
                if target.split("/")[0] in ("engine", "platform", "game", "frontends", "tools"):
                    problems.append(f"{rel}:{number}: includes {target} ({top}/ includes only "
                                    + " and ".join(allowed) + ")")
                continue
            a, b = lower_folder(rel), lower_folder(target)
            graph[a]
            if a != b:
                graph[a].add(b)
                graph[b]
                sites[(a, b)].append(f"{rel}:{number}: {target}")
    return graph, sites


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    problems = []
    notes = []  # includes of forwarding headers: they build, but should name the new place
    moved = {}
    for path in (root / "game").rglob("*.h"):
        match = MOVED.search(path.read_text(encoding="utf-8", errors="replace"))
        if match:
            moved[path.relative_to(root).as_posix()] = match.group(1)
    for top in ("game", "frontends", "tools", "tests", "bench", "fuzz"):
        if not (root / top).is_dir():
            continue
        for rel, number, target in includes(root, top):
            if target in moved and rel not in moved:
                notes.append(f"note: {rel}:{number}: includes {target}, which moved to {moved[target]}")
    for top in ("game", "frontends"):
        for rel, number, target in includes(root, top):
            if target.startswith("tools/"):
                problems.append(f"{rel}:{number}: includes {target} (nothing under {top}/ includes tools/)")
    graph = defaultdict(set)
    sites = defaultdict(list)
    for rel, number, target in includes(root, "game"):
        if not target.startswith("game/") or rel in moved:
            continue
        a, b = folder(rel), folder(moved.get(target, target))
        if a != b:
            graph[a].add(b)
            graph[b]
            sites[(a, b)].append(f"{rel}:{number}: {target}")
    report_cycle(graph, sites, "game/ folders", problems)
    lower, lower_sites = lower_graph(root, problems)
    report_cycle(lower, lower_sites, "engine/ and platform/ folders", problems)
    for line in notes + problems:
        print(line)
    if problems:
        return 1
    print(f"layers: {len(graph)} game/ folders include one way, so do {len(lower)} engine/ and platform/ "
          "folders; nothing includes tools/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
