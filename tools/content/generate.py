#!/usr/bin/env python3
"""Writes the shipped content under content/ from the compact source in this folder.

    python3 tools/content/generate.py              # regenerate content/
    python3 tools/content/generate.py --out DIR    # write into another folder
    python3 tools/content/generate.py --verify     # regenerate into a temporary folder and
                                                   # compare byte for byte with content/

Every module generators/gen_*.py has a function generate(ctx); they run in the
order of their file names, so a later generator may read what an earlier one
wrote (the art generator draws every image the data files name, for example).
"""
import argparse
import filecmp
import importlib
import os
import sys
import tempfile
from pathlib import Path

try:
    import cairo  # noqa: F401  (the art is drawn with pycairo, Debian's python3-cairo)
except ImportError:
    # An interpreter of its own (a virtualenv, pyenv) may lack the Debian
    # module: run again under the system's Python, which has it.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("generate.py: the module cairo is missing (apt-get install python3-cairo; scripts/setup.sh does)")

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent

# Run as a script, this folder is the import root of the generator's packages
# (source, generators, skeletons, art, audio, ui) and of contentlib.
from contentlib import Context  # noqa: E402


def load_generators(only=None):
    mods = []
    for path in sorted((HERE / "generators").glob("gen_*.py")):
        if only and not any(o in path.stem for o in only):
            continue
        mods.append(importlib.import_module(f"generators.{path.stem}"))
    return mods


def run(out_dir, only=None):
    ctx = Context(Path(out_dir))
    for mod in load_generators(only):
        mod.generate(ctx)
    return ctx


def compare(a, b):
    """Lists every file that differs between two folders."""
    problems = []
    for dirpath, _, files in os.walk(a):
        for f in files:
            pa = Path(dirpath) / f
            rel = pa.relative_to(a)
            pb = Path(b) / rel
            if not pb.exists():
                problems.append(f"only in generated output: {rel}")
            elif not filecmp.cmp(pa, pb, shallow=False):
                problems.append(f"differs: {rel}")
    for dirpath, _, files in os.walk(b):
        for f in files:
            pb = Path(dirpath) / f
            rel = pb.relative_to(b)
            if not (Path(a) / rel).exists():
                problems.append(f"only in content/: {rel}")
    return sorted(problems)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=str(ROOT / "content"))
    parser.add_argument("--verify", action="store_true")
    parser.add_argument("--only", nargs="*", help="run only generators whose name contains one of these")
    args = parser.parse_args()
    if args.verify:
        with tempfile.TemporaryDirectory() as tmp:
            ctx = run(tmp)
            problems = compare(tmp, args.out)
            skipped = ctx.skipped_prefixes
            problems = [p for p in problems if not any(s in p for s in skipped)]
            for p in problems:
                print(p)
            if problems:
                print(f"content is not reproduced by its source: {len(problems)} file(s)")
                return 1
            print("content reproduced byte for byte")
            return 0
    run(args.out, args.only)
    return 0


if __name__ == "__main__":
    sys.exit(main())
