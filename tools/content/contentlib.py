"""Helpers every content generator uses to write files reproducibly."""
import json
import plistlib
from pathlib import Path


class Context:
    def __init__(self, out: Path):
        self.out = Path(out)
        self.out.mkdir(parents=True, exist_ok=True)
        # Output folders a generator could not make on this machine (a missing
        # encoder, say); --verify does not compare them.
        self.skipped_prefixes = []

    def path(self, rel: str) -> Path:
        p = self.out / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        return p

    def write_bytes(self, rel: str, data: bytes):
        self.path(rel).write_bytes(data)

    def write_text(self, rel: str, text: str):
        self.path(rel).write_bytes(text.encode("utf-8"))

    def write_plist(self, rel: str, value):
        """XML property list, keys sorted, so the bytes never depend on dict order."""
        self.write_bytes(rel, plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True))

    def write_json(self, rel: str, value, indent=2):
        self.write_text(rel, json.dumps(value, ensure_ascii=False, indent=indent, sort_keys=False) + "\n")

    def read_plist(self, rel: str):
        return plistlib.loads((self.out / rel).read_bytes())

    def exists(self, rel: str) -> bool:
        return (self.out / rel).exists()
