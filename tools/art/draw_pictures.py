#!/usr/bin/env python3
"""Writes the play field's pictures as SVG text into assets/art (or the folder given)."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import effects  # noqa: E402
import planets  # noqa: E402
import props  # noqa: E402


def all_pictures():
    out = {}
    for module in (characters, planets, props, effects):
        out.update(module.pictures())
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text in sorted(all_pictures().items()):
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
