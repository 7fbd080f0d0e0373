#!/usr/bin/env python3
"""Checks the play field's pictures: every expected name is there as compact SVG text, it
rasterises at its declared size, it is not blank, and the committed SVGs match the generator."""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pngread  # noqa: E402

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius"]


def expected():
    """Name -> (width, height, kind). Kept apart from the generator so each checks the other."""
    pics = {}
    for i, sign in enumerate(SIGNS):
        pics["C_%02d_%s" % (i + 1, sign)] = (176, 176, "character")
        pics["C_04_Remove_%s" % sign] = (176, 176, "sprite")
    for element in ("Fire", "Earth", "Air", "Water"):
        pics["C_00_Cell_" + element] = (176, 176, "tile")
    for i in range(1, 8):
        pics["S-1_planet_%02d" % i] = (320, 320, "icon")
    for i in range(1, 4):
        pics["I-1_item_%02d" % i] = (192, 192, "icon")
    for i in range(1, 5):
        pics["H-1_enemyitem_%02d" % i] = (176, 176, "icon")
    for name in ("HI-01_01_01", "HI-01_02_01", "HI-01_03_02", "HI-02_02_03"):
        pics[name] = (256, 256, "sprite")
    pics["Dissolve"] = (256, 256, "noise")
    for name in ("P-1_countnumber03", "P-1_countnumber02", "P-1_countnumber01"):
        pics[name] = (240, 320, "sprite")
    for name, w, h in (("E_RingThin", 176, 176), ("E_RingThick", 176, 176), ("E_HideMask", 176, 176),
                       ("E_Dot", 32, 32), ("E_SkyDot", 16, 16), ("E_Star", 64, 64), ("E_Sparkle", 64, 64),
                       ("E_Glow", 128, 128), ("E_Hole", 352, 352), ("E_Chicken", 352, 352), ("E_Zeus", 512, 512),
                       ("E_Chick", 256, 256), ("E_ShootingStar", 96, 96), ("E_StarTrail", 256, 32)):
        pics[name] = (w, h, "sprite")
    return pics


MAX_SVG_BYTES = 16 * 1024


def check_svg(path):
    problems = []
    with open(path, "rb") as f:
        text = f.read()
    if len(text) > MAX_SVG_BYTES:
        problems.append("%d bytes, more than %d" % (len(text), MAX_SVG_BYTES))
    if b"data:" in text or b"<image" in text:
        problems.append("embeds a bitmap")
    try:
        ET.fromstring(text)
    except ET.ParseError as err:
        problems.append("not well-formed XML: %s" % err)
    return problems


def check_pixels(name, kind, rows):
    problems = []
    pixels = [p for row in rows for p in row]
    visible = sum(1 for p in pixels if p[3] > 16)
    if visible < len(pixels) * 0.02:
        problems.append("blank: only %d of %d pixels visible" % (visible, len(pixels)))
    if len(set(pixels)) < 8:
        problems.append("flat: %d distinct colours" % len(set(pixels)))
    corners = [rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]]
    if kind in ("character", "icon") and any(c[3] != 0 for c in corners):
        problems.append("background is not transparent at the corners")
    if kind == "tile":
        h, w = len(rows), len(rows[0])
        if rows[h // 2][w // 2][3] != 255:
            problems.append("tile is not opaque in the middle")
    if kind == "noise":
        if any(p[3] != 255 for p in pixels):
            problems.append("noise is not opaque")
        if any(not (p[0] == p[1] == p[2]) for p in pixels):
            problems.append("noise is not greyscale")
        grey = [p[0] for p in pixels]
        if min(grey) > 40 or max(grey) < 215:
            problems.append("noise spans only %d..%d" % (min(grey), max(grey)))
        mean = sum(grey) / len(grey)
        if not 100 <= mean <= 156:
            problems.append("noise is off centre (mean %.0f)" % mean)
        clipped = sum(1 for v in grey if v in (0, 255)) / len(grey)
        if clipped > 0.1:
            problems.append("noise clips %.0f%% of its pixels" % (clipped * 100))
    return problems


def silhouette(rows):
    return {(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] > 128}


def check_shapes(masks):
    """The characters must be told apart by outline alone, for players who cannot tell colours."""
    problems = []
    names = sorted(masks)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            union = len(masks[a] | masks[b])
            overlap = len(masks[a] & masks[b]) / union if union else 1.0
            if overlap > 0.85:
                problems.append("%s and %s have nearly the same outline (%.0f%% overlap)" % (a, b, overlap * 100))
    return problems


def check_generator(svg_dir, names):
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(here, "draw_pictures.py"), "--out", tmp], check=True)
        generated = sorted(f[:-4] for f in os.listdir(tmp) if f.endswith(".svg"))
        problems = ["the generator does not draw %s" % name for name in sorted(set(names) - set(generated))]
        for name in generated:
            committed = os.path.join(svg_dir, name + ".svg")
            if os.path.exists(committed) and not filecmp.cmp(committed, os.path.join(tmp, name + ".svg"), shallow=False):
                problems.append("%s.svg differs from what draw_pictures.py writes" % name)
        return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--svg-dir", required=True)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    pics = expected()
    failures = []
    present = {f[:-4] for f in os.listdir(args.svg_dir) if f.endswith(".svg")}
    for extra in sorted(present - set(pics)):
        failures.append("%s.svg is not one of the expected pictures" % extra)

    masks = {}
    passed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, (w, h, kind) in sorted(pics.items()):
            svg = os.path.join(args.svg_dir, name + ".svg")
            if name not in present:
                failures.append("%s: missing %s" % (name, svg))
                continue
            problems = check_svg(svg)
            png = os.path.join(tmp, name + ".png")
            run = subprocess.run([args.rsvg, "--format=png", "--output=" + png, svg], capture_output=True, text=True)
            if run.returncode != 0 or run.stderr.strip():
                problems.append("rsvg-convert: %s" % (run.stderr.strip() or "exit %d" % run.returncode))
            else:
                size = pngread.size(png)
                if size != (w, h):
                    problems.append("rasterises at %dx%d, expected %dx%d" % (size + (w, h)))
                else:
                    _, _, rows = pngread.read(png)
                    problems += check_pixels(name, kind, rows)
                    if kind == "character":
                        masks[name] = silhouette(rows)
            if problems:
                failures += ["%s: %s" % (name, p) for p in problems]
            else:
                passed += 1
    failures += check_shapes(masks)
    failures += check_generator(args.svg_dir, list(pics))

    for f in failures:
        print("FAIL " + f)
    print("%d of %d pictures checked clean; %d problems" % (passed, len(pics), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
