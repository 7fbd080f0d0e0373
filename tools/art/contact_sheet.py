#!/usr/bin/env python3
"""Lays every rasterised picture out on one sheet, with names, for a person to look at."""

import argparse
import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pngread  # noqa: E402

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius"]
ELEMENT = {"Aries": "Fire", "Leo": "Fire", "Sagittarius": "Fire", "Taurus": "Earth", "Virgo": "Earth",
           "Gemini": "Air", "Libra": "Air", "Cancer": "Water", "Scorpio": "Water"}
BOX, LABEL, COLUMNS = 180, 22, 8
CELL = 88  # a grid cell on a 1080x1920 screen


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def image(uri, x, y, w, h, extra=""):
    return '<image x="%d" y="%d" width="%d" height="%d" xlink:href="%s"%s/>' % (x, y, w, h, uri, extra)


def play_field(pngs, top, grey):
    """The characters on their element tiles at true screen size, as the player sees them."""
    out = []
    names = ["C_%02d_%s" % (i + 1, s) for i, s in enumerate(SIGNS)]
    filt = ' filter="url(#grey)"' if grey else ""
    out.append('<g%s>' % filt)
    for i, name in enumerate(names):
        x, y = 20 + i * (CELL + 4), top
        tile = "C_00_Cell_" + ELEMENT[SIGNS[i]]
        for pic in (tile, name):
            if pic in pngs:
                out.append(image(pngs[pic], x, y, CELL, CELL))
    out.append("</g>")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--png-dir", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    files = sorted(f for f in os.listdir(args.png_dir) if f.endswith(".tex.png"))
    pngs, sizes = {}, {}
    for f in files:
        name = f[:-len(".tex.png")]
        pngs[name] = data_uri(os.path.join(args.png_dir, f))
        sizes[name] = pngread.size(os.path.join(args.png_dir, f))

    width = 20 + COLUMNS * (BOX + 10)
    body = []
    y = 20
    body.append('<text x="20" y="%d" class="h">Play field at screen size (colour, then grey)</text>' % (y + 16))
    y += 30
    body += play_field(pngs, y, False)
    body += play_field(pngs, y + CELL + 8, True)
    y += 2 * CELL + 30
    for i, name in enumerate(pngs):
        col, row = i % COLUMNS, i // COLUMNS
        x0, y0 = 20 + col * (BOX + 10), y + row * (BOX + LABEL + 10)
        w, h = sizes[name]
        scale = min(BOX / w, BOX / h, 4.0)
        dw, dh = int(w * scale), int(h * scale)
        body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="url(#check)"/>' % (x0, y0, BOX, BOX))
        body.append(image(pngs[name], x0 + (BOX - dw) // 2, y0 + (BOX - dh) // 2, dw, dh))
        body.append('<text x="%d" y="%d">%s  %dx%d</text>' % (x0 + 2, y0 + BOX + 15, name, w, h))
    height = y + ((len(pngs) + COLUMNS - 1) // COLUMNS) * (BOX + LABEL + 10) + 20

    svg = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d">' % (width, height),
           '<defs><pattern id="check" width="20" height="20" patternUnits="userSpaceOnUse">'
           '<rect width="20" height="20" fill="#141a3a"/><rect width="10" height="10" fill="#1c2350"/>'
           '<rect x="10" y="10" width="10" height="10" fill="#1c2350"/></pattern>'
           '<filter id="grey" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="0"/></filter>'
           '<style>text{font-family:DejaVu Sans,sans-serif;font-size:11px;fill:#dfe3ff}'
           '.h{font-size:15px;fill:#ffd66b}</style></defs>',
           '<rect width="100%" height="100%" fill="#0b0f2a"/>'] + body + ["</svg>"]
    sheet_svg = args.out[:-4] + ".svg" if args.out.endswith(".png") else args.out + ".svg"
    with open(sheet_svg, "w", encoding="utf-8") as f:
        f.write("\n".join(svg))
    subprocess.run([args.rsvg, "-f", "png", "-o", args.out, sheet_svg], check=True)
    print("contact sheet: %s (%d pictures)" % (args.out, len(pngs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
