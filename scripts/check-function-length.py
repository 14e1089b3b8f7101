#!/usr/bin/env python3
"""Checks that no function in the game's own code is longer than 80 lines:
every function defined in a .cpp or .h file below game/, frontends/ (but the
renderers) and tools/sim/, from the first line of its signature to its closing
brace. Lambdas and local classes count as part of the function around them.
A function listed in ALLOWED below is let through while its reason holds.

    python3 scripts/check-function-length.py [repository root] [--limit N]

Prints one line per function over the limit (file:line: name is N lines) and
exits 1 if there is any; otherwise one line saying how many functions it read.
"""
import re
import sys
from pathlib import Path

LIMIT = 80
FOLDERS = ("game", "frontends", "tools/sim")
# Renderers are drawn from their own tables and are kept by their own owners.
SKIPPED = ("frontends/gles/", "frontends/desktop/SdlRenderer.cpp")
# (file, function) -> why it may be longer for now. Each is being rewritten on
# its own branch; drop it here once that has landed short.
ALLOWED = {
}

CONTAINERS = {"namespace", "class", "struct", "union", "enum", "extern"}
IDENT = re.compile(r"[A-Za-z_~][A-Za-z_0-9]*")


def strip(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked out (newlines kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^()\\ ]{0,16})\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def header_kind(header):
    """What a '{' opens, given the text since the previous ';', '{' or '}':
    "container" (namespace, class, enum...), "function" or "other" (an
    initialiser)."""
    words = IDENT.findall(re.sub(r"template\s*<[^{;]*?>", " ", header))
    if words and words[0] in CONTAINERS:
        return "container"
    if "=" in re.sub(r"operator\s*[^\s(]+|[=!<>]=", " ", header.split("(")[0]):
        return "other"
    if ")" not in header:
        return "other"
    return "function"


def opens_member_init(header):
    """Whether a '{' after this header opens a member's initialiser in a
    constructor's initialiser list (or a lambda inside one) rather than the
    body: it does unless it stands outside every parenthesis right after a
    ')' or a '}'."""
    depth = 0
    in_list = False
    for i, c in enumerate(header):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == ":" and depth == 0 and not in_list:
            if header[i - 1:i] != ":" and header[i + 1:i + 2] != ":" and ")" in header[:i]:
                in_list = True
    if not in_list:
        return False
    stripped = header.rstrip()
    return depth > 0 or not stripped or stripped[-1] not in ")}"


NOT_SIGNATURE = re.compile(r"\s*$|\s*(public|protected|private)\s*:\s*$|\s*[A-Z][A-Z0-9_]*(\(.*\))?\s*$")


def leading_lines(header):
    """How many lines of a function's header come before its signature:
    blank lines, access specifiers and macro invocations standing alone
    (VELLMOOR_STATE_BASICS(...) with no semicolon)."""
    lines = header.split("\n")
    skipped = 0
    while skipped < len(lines) - 1 and NOT_SIGNATURE.match(lines[skipped]):
        skipped += 1
    return skipped


def function_name(header):
    before = header.split("(")[0]
    if "operator" in before:
        return before[before.index("operator"):].strip()
    names = re.findall(r"[A-Za-z_~][A-Za-z_0-9:~<>,]*", before)
    return names[-1] if names else "?"


def functions(text):
    """(name, first line, last line) of every function defined in the text."""
    code = strip(text)
    found = []
    stack = []  # kinds of the open braces
    header_start = 0
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c == "{":
            if any(isinstance(s, tuple) or s in ("other", "inner", "member-init") for s in stack):
                stack.append("inner")
            else:
                skipped = leading_lines(code[header_start:i])
                header = "\n".join(code[header_start:i].split("\n")[skipped:])
                kind = header_kind(header)
                if kind == "function" and opens_member_init(header):
                    stack.append("member-init")
                    i += 1
                    continue
                if kind == "function":
                    first = code.count("\n", 0, header_start) + 1 + skipped
                    stack.append(("function", function_name(header.strip()), first))
                else:
                    stack.append(kind)
                    if kind == "container":
                        header_start = i + 1
            i += 1
            continue
        if c == "}":
            if stack:
                top = stack.pop()
                if isinstance(top, tuple):
                    found.append((top[1], top[2], code.count("\n", 0, i) + 1))
                    header_start = i + 1
                elif top == "member-init":
                    pass  # the header goes on to the body
                elif not any(isinstance(s, tuple) or s == "other" for s in stack):
                    header_start = i + 1
            i += 1
            continue
        if c == ";" and not any(isinstance(s, tuple) or s in ("other", "member-init") for s in stack):
            header_start = i + 1
        i += 1
    return found


def sources(root):
    for top in FOLDERS:
        for path in sorted((root / top).rglob("*")):
            rel = path.relative_to(root).as_posix()
            if path.suffix in (".cpp", ".h") and not rel.startswith(SKIPPED):
                yield rel, path


def main(argv):
    args = [a for a in argv[1:]]
    limit = LIMIT
    if "--limit" in args:
        at = args.index("--limit")
        limit = int(args[at + 1])
        del args[at:at + 2]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    count = 0
    failures = []
    allowed_seen = set()
    for rel, path in sources(root):
        for name, first, last in functions(path.read_text(encoding="utf-8")):
            count += 1
            length = last - first + 1
            if length <= limit:
                continue
            if (rel, name) in ALLOWED:
                allowed_seen.add((rel, name))
                print(f"note: {rel}:{first}: {name} is {length} lines, allowed: {ALLOWED[(rel, name)]}")
                continue
            failures.append(f"{rel}:{first}: {name} is {length} lines (at most {limit})")
    for key in sorted(key for key in set(ALLOWED) - allowed_seen if (root / key[0]).is_file()):
        print(f"note: {key[0]}: {key[1]} is allowed to be long but is not (drop it from ALLOWED)")
    for line in failures:
        print(line)
    if failures:
        print(f"functions: {len(failures)} of {count} are over {limit} lines")
        return 1
    allowed = f" but the {len(allowed_seen)} allowed above" if allowed_seen else ""
    print(f"functions: {count} read, none over {limit} lines{allowed}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
