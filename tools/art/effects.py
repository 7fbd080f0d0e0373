"""Effect pieces, item-effect sprites, the countdown digits and the dissolve noise."""

import math

import props
from characters import GOLD, GOLD_DARK
from svgkit import blur, document, linear, n, radial, ring_of, round_star_path, sparkle_path


def ring(width, radius):
    defs = blur("g", 4)
    body = ('<circle cx="88" cy="88" r="%s" fill="none" stroke="#fff" stroke-width="%s" opacity=".6" filter="url(#g)"/>\n'
            '<circle cx="88" cy="88" r="%s" fill="none" stroke="#fff" stroke-width="%s"/>\n' % (
                n(radius), n(width * 1.8), n(radius), n(width)))
    return document(176, 176, body, defs)


def soft_dot(size, core):
    defs = radial("d", [(0, "#fff"), (core, "#fff"), (1, "#fff", 0)])
    return document(size, size, '<circle cx="%s" cy="%s" r="%s" fill="url(#d)"/>\n' % (
        n(size / 2), n(size / 2), n(size / 2)), defs)


def glow():
    defs = radial("d", [(0, "#fff", 1), (0.25, "#fff", 0.7), (0.6, "#fff", 0.2), (1, "#fff", 0)])
    return document(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#d)"/>\n', defs)


def star_piece():
    d = round_star_path(32, 33, 26, 12)
    defs = blur("g", 3) + radial("f", [(0, "#fff"), (1, "#fff6dc")], 0.45, 0.4, 0.6)
    body = '<path d="%s" fill="#fff" opacity=".7" filter="url(#g)"/>\n<path d="%s" fill="url(#f)"/>\n' % (d, d)
    return document(64, 64, body, defs)


def sparkle_piece():
    defs = radial("c", [(0, "#fff", 0.9), (1, "#fff", 0)])
    body = ('<circle cx="32" cy="32" r="16" fill="url(#c)"/>\n<path d="%s" fill="#fff"/>\n'
            '<path d="%s" fill="#fff" opacity=".7" transform="rotate(45 32 32)"/>\n' % (
                sparkle_path(32, 32, 30, 30, 0.1), sparkle_path(32, 32, 16, 16, 0.15)))
    return document(64, 64, body, defs)


def hide_mask():
    defs = (radial("m", [(0, "#e4e8ff"), (0.65, "#8b93c2"), (1, "#4a5082")], 0.5, 0.5, 0.55, 0.36, 0.3)
            + linear("gl", [(0, "#fff", 0.55), (1, "#fff", 0)]) + blur("g", 4))
    star = round_star_path(88, 92, 34, 16)
    body = ['<circle cx="88" cy="88" r="80" fill="url(#m)" opacity=".94"/>',
            '<path d="M26,72 C34,30 142,30 150,72 C120,56 56,56 26,72Z" fill="url(#gl)"/>',
            '<path d="%s" fill="#fff" opacity=".75" filter="url(#g)"/>' % star,
            '<path d="%s" fill="#fff" stroke="#c9cff0" stroke-width="2" stroke-linejoin="round"/>' % star,
            '<circle cx="88" cy="88" r="78.5" fill="none" stroke="#fff" stroke-width="3" opacity=".55"/>',
            '<path d="%s" fill="#fff" opacity=".8"/>' % sparkle_path(132, 50, 8)]
    return document(176, 176, "\n".join(body) + "\n", defs)


def shooting_star_piece():
    d = round_star_path(48, 50, 34, 15)
    defs = blur("g", 6) + radial("f", [(0, "#ffffff"), (0.55, "#fff3b8"), (1, GOLD)], 0.45, 0.4, 0.6)
    body = ('<circle cx="48" cy="48" r="34" fill="%s" opacity=".55" filter="url(#g)"/>\n'
            '<path d="%s" fill="url(#f)" stroke="#fff" stroke-width="2" stroke-linejoin="round"/>\n' % (GOLD, d))
    return document(96, 96, body, defs)


def star_trail():
    defs = (linear("t", [(0, "#ffd66b", 0), (0.6, "#ffe9a0", 0.5), (1, "#fff", 1)], 0, 0, 1, 0)
            + linear("c", [(0, "#fff", 0), (1, "#fff", 1)], 0, 0, 1, 0))
    body = ('<path d="M0,16 L234,4 Q256,16 234,28Z" fill="url(#t)"/>\n'
            '<path d="M60,16 L244,11 Q252,16 244,21Z" fill="url(#c)"/>\n')
    return document(256, 32, body, defs)


def glowing_star():
    rays = []
    for i, (x, y, a) in enumerate(ring_of(128, 128, 124, 12)):
        t = math.radians(a)
        half = 8 if i % 2 == 0 else 5
        reach = 1.0 if i % 2 == 0 else 0.72
        px, py = -math.sin(t) * half, math.cos(t) * half
        ex, ey = 128 + (x - 128) * reach, 128 + (y - 128) * reach
        rays.append("M%s,%s L%s,%s L%s,%sZ" % (n(128 + px), n(128 + py), n(ex), n(ey), n(128 - px), n(128 - py)))
    star = round_star_path(128, 132, 78, 37)
    defs = (radial("r", [(0, "#fff", 1), (0.5, "#ffe9a0", 0.6), (1, GOLD, 0)])
            + radial("f", [(0, "#fffbe6"), (0.55, "#ffd86a"), (1, "#f0a22e")], 0.42, 0.36, 0.7) + blur("g", 10))
    body = ['<path d="%s" fill="url(#r)"/>' % " ".join(rays),
            '<path d="%s" fill="%s" opacity=".8" filter="url(#g)"/>' % (star, GOLD),
            '<path d="%s" fill="url(#f)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (star, GOLD_DARK),
            '<path d="%s" fill="#fff" opacity=".6"/>' % round_star_path(110, 110, 20, 9),
            '<path d="%s" fill="#fff"/>' % sparkle_path(212, 48, 14),
            '<path d="%s" fill="#fff"/>' % sparkle_path(42, 206, 10)]
    return document(256, 256, "\n".join(body) + "\n", defs)


def sparkle_ring():
    """Spins round a character marked by the colour glass."""
    defs = (radial("band", [(0, "#fff", 0), (0.72, "#fff", 0), (0.84, "#e6f6ff", 0.35), (1, "#fff", 0)])
            + blur("g", 3))
    parts = ['<circle cx="128" cy="128" r="126" fill="url(#band)"/>',
             '<circle cx="128" cy="128" r="104" fill="none" stroke="#fff" stroke-width="2" opacity=".5" '
             'stroke-dasharray="3 9" stroke-linecap="round"/>']
    tints = ["#fff", "#ffd3ee", "#fff", "#cff4ff", "#fff", "#fff3b0", "#fff", "#e0d4ff"]
    for i, (x, y, _) in enumerate(ring_of(128, 128, 104, 8)):
        s = 20 if i % 2 == 0 else 11
        d = sparkle_path(x, y, s)
        parts.append('<path d="%s" fill="%s" opacity=".8" filter="url(#g)"/>' % (d, tints[i]))
        parts.append('<path d="%s" fill="#fff"/>' % d)
    return document(256, 256, "\n".join(parts) + "\n", defs)


def vortex():
    defs, body = props.black_hole(256, ("#b48cff", "#7fb8ff", "#ff9ad5", "#8a6bff", "#c9a8ff"), photon=False)
    return document(256, 256, body + "\n", defs)


def lens():
    defs, body = props.magnifier(256, 0.85)
    return document(256, 256, body + "\n", defs)


DIGITS = {
    "3": "M70,96 C80,56 164,52 166,100 C168,140 130,152 108,154 C140,154 176,168 174,214 C172,272 90,280 64,238",
    "2": "M68,108 C70,56 170,52 170,112 C170,160 110,196 70,262 L178,262",
    # The countdown shifts the 1 left by 22 units, so the picture carries it right of centre.
    "1": "M120,100 L164,66 L164,262",
}


def digit(ch):
    d = DIGITS[ch]
    defs = (linear("gd", [(0, "#fffbe0"), (0.45, "#ffd64a"), (1, "#ee9420")], 0, 50, 0, 280, user=True)
            + blur("g", 12))
    stroke = ' fill="none" stroke-linecap="round" stroke-linejoin="round"'
    body = ['<path d="%s"%s stroke="%s" stroke-width="66" opacity=".75" filter="url(#g)"/>' % (d, stroke, GOLD),
            '<path d="%s"%s stroke="#6a2e10" stroke-width="56"/>' % (d, stroke),
            '<path d="%s"%s stroke="url(#gd)" stroke-width="42"/>' % (d, stroke),
            '<path d="%s"%s stroke="#fffbe6" stroke-width="7" opacity=".75" transform="translate(-6 -6)"/>' % (d, stroke)]
    return document(240, 320, "\n".join(body) + "\n", defs)


def dissolve():
    """Smooth grey noise across the full 0..1 range, opaque, tiling at its edges."""
    defs = ('<filter id="nz" x="0" y="0" width="256" height="256" filterUnits="userSpaceOnUse" '
            'color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.016" numOctaves="4" seed="11" stitchTiles="stitch"/>'
            '<feColorMatrix type="matrix" values="1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 1"/>'
            '<feComponentTransfer><feFuncR type="linear" slope="2" intercept="-0.52"/>'
            '<feFuncG type="linear" slope="2" intercept="-0.52"/><feFuncB type="linear" slope="2" intercept="-0.52"/>'
            '</feComponentTransfer></filter>\n')
    return document(256, 256, '<rect width="256" height="256" fill="#808080"/>\n'
                    '<rect width="256" height="256" filter="url(#nz)"/>\n', defs)


def pictures():
    return {
        "E_RingThin": ring(4, 80), "E_RingThick": ring(13, 74), "E_HideMask": hide_mask(),
        "E_Dot": soft_dot(32, 0.45), "E_SkyDot": soft_dot(16, 0.3), "E_Star": star_piece(),
        "E_Sparkle": sparkle_piece(), "E_Glow": glow(), "E_ShootingStar": shooting_star_piece(),
        "E_StarTrail": star_trail(),
        "HI-01_01_01": glowing_star(), "HI-01_02_01": sparkle_ring(), "HI-01_03_02": vortex(), "HI-02_02_03": lens(),
        "P-1_countnumber03": digit("3"), "P-1_countnumber02": digit("2"), "P-1_countnumber01": digit("1"),
        "Dissolve": dissolve(),
    }
