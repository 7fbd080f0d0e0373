"""The nine star-sign characters, their removal bursts and the element cell tiles (176 px)."""

import math

from svgkit import (Rng, blur, document, linear, n, radial, ring_of, round_star_path, sparkle_path, tint_glow,
                    wedge_circle)

INK = "#2b2150"
GOLD = "#ffd66b"
GOLD_LIGHT = "#fff1b8"
GOLD_DARK = "#b9791a"
BLUSH = "#ff8fb3"

# id, name, body colour, light colour, outline colour, element
SIGNS = [
    (1, "Aries", "#ff7a7a", "#ffc9bd", "#b02e48", "Fire"),
    (2, "Taurus", "#5fd08a", "#c4f4d3", "#1f7548", "Earth"),
    (3, "Gemini", "#ffd94f", "#fff4b8", "#b07f14", "Air"),
    (4, "Cancer", "#3ed8c0", "#b4f6ec", "#0f7e74", "Water"),
    (5, "Leo", "#ffa33a", "#ffdca6", "#ad570c", "Fire"),
    (6, "Virgo", "#c98cff", "#efdcff", "#6e3fb2", "Earth"),
    (7, "Libra", "#ff89c6", "#ffd3ea", "#b03b79", "Air"),
    (8, "Scorpio", "#55aaff", "#c6e4ff", "#1f5aa8", "Water"),
    (9, "Sagittarius", "#7d76ff", "#d4d1ff", "#3a31a8", "Fire"),
]

OUTLINE = 4.0


def blob(shapes, fill, stroke, width=OUTLINE):
    """Draws the union of shapes with one outline around the whole silhouette."""
    inner = "".join(shapes)
    return ('<g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>'
            '<g fill="%s">%s</g>' % (stroke, stroke, n(width * 2), inner, fill, inner))


def circle(cx, cy, r, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), extra)


def ellipse(cx, cy, rx, ry, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry), extra)


def path(d, extra=""):
    return '<path d="%s"%s/>' % (d, extra)


def face(cx, cy, s=1.0, dx=15.0, mouth="smile", blush=True):
    """The shared face: glossy eyes, blush and a small mouth, so the nine read as one family."""
    out = []
    for side in (-1, 1):
        ex = cx + side * dx * s
        out.append(ellipse(ex, cy, 6.2 * s, 7.8 * s, ' fill="%s"' % INK))
        out.append(circle(ex - 1.8 * s, cy - 3 * s, 2.4 * s, ' fill="#fff"'))
        out.append(circle(ex + 2 * s, cy + 2.6 * s, 1.1 * s, ' fill="#fff" opacity=".8"'))
        if blush:
            out.append(ellipse(cx + side * (dx + 10) * s, cy + 9 * s, 6.5 * s, 3.8 * s,
                               ' fill="%s" opacity=".6"' % BLUSH))
    stroke = ' fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (INK, n(2.8 * s))
    if mouth == "smile":
        out.append(path("M%s,%s Q%s,%s %s,%s" % (n(cx - 5 * s), n(cy + 9 * s), n(cx), n(cy + 14.5 * s),
                                                 n(cx + 5 * s), n(cy + 9 * s)), stroke))
    elif mouth == "open":
        out.append(path("M%s,%s Q%s,%s %s,%sZ" % (n(cx - 6 * s), n(cy + 9 * s), n(cx), n(cy + 19 * s),
                                                  n(cx + 6 * s), n(cy + 9 * s)),
                        ' fill="#c2405e" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, n(2.4 * s))))
    return "".join(out)


def shine(cx, cy, rx, ry, rot=-30):
    return ellipse(cx, cy, rx, ry, ' fill="#fff" opacity=".55" transform="rotate(%d %s %s)"' % (rot, n(cx), n(cy)))


def gold_stroke(d, width):
    """A gold line with a dark rim and a light core."""
    return (path(d, ' fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (GOLD_DARK, n(width + 6)))
            + path(d, ' fill="none" stroke="url(#g)" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                   % n(width))
            + path(d, ' fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity=".7"'
                   % (GOLD_LIGHT, n(max(2, width * 0.28)))))


def small_star(cx, cy, r, fill=GOLD, stroke=GOLD_DARK):
    return path(round_star_path(cx, cy, r, r * 0.48), ' fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"'
                % (fill, stroke))


# Each drawer takes (base, light, dark) and returns the picture's body in a 176 box.

def aries(b, l, d):
    wool = [circle(88, 86, 44)]
    for x, y, _ in ring_of(88, 86, 43, 11, rot=-90):
        wool.append(circle(x, y, 15.5))
    out = [blob(wool, "url(#b)", d)]
    for side in (-1, 1):
        def x(v):
            return n(88 + side * (v - 88))
        horn = "M%s,54 C%s,36 %s,56 %s,90 C%s,118 %s,124 %s,104 C%s,90 %s,86 %s,96" % (
            x(70), x(42), x(10), x(14), x(17), x(46), x(50), x(53), x(40), x(36))
        out.append(gold_stroke(horn, 13))
    out.append(ellipse(88, 104, 30, 27, ' fill="url(#k)" stroke="%s" stroke-width="3"' % d))
    fringe = [circle(71, 80, 11), circle(88, 77, 12), circle(105, 80, 11)]
    out.append("".join(c.replace("/>", ' fill="url(#b)"/>') for c in fringe))
    out.append(shine(72, 54, 10, 5))
    out.append(face(88, 104, 0.95, 14))
    return "".join(out)


def taurus(b, l, d):
    out = []
    for side in (-1, 1):
        def x(v):
            return n(88 + side * (v - 88))
        horn = "M%s,60 C%s,56 %s,40 %s,16 C%s,30 %s,42 %s,48 Z" % (x(64), x(42), x(28), x(36), x(44), x(58), x(74))
        out.append(path(horn, ' fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"' % (GOLD_LIGHT, GOLD_DARK)))
        out.append(path("M%s,56 C%s,50 %s,40 %s,28" % (x(60), x(48), x(40), x(37)),
                        ' fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".8"'))
        ex = 88 + side * 50
        out.append(ellipse(ex, 76, 18, 9.5, ' fill="url(#b)" stroke="%s" stroke-width="4" transform="rotate(%d %s 76)"'
                           % (d, side * 22, n(ex))))
        out.append(ellipse(ex, 76, 10, 4.5, ' fill="%s" opacity=".8" transform="rotate(%d %s 76)"' % (BLUSH, side * 22, n(ex))))
    out.append(blob([ellipse(88, 94, 49, 47)], "url(#b)", d))
    out.append(blob([circle(78, 52, 9), circle(90, 49, 10), circle(101, 53, 8)], d, d, 1))
    out.append(blob([ellipse(88, 124, 36, 23)], "url(#k)", d, 3))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 13, 124, 5, 7, ' fill="%s" opacity=".75"' % d))
    out.append(path("M80,145 Q88,160 96,145", ' fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"' % GOLD_DARK))
    out.append(path("M80,145 Q88,160 96,145", ' fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"' % GOLD))
    out.append(shine(62, 70, 12, 6))
    out.append(face(88, 88, 0.9, 20, blush=False))
    return "".join(out)


def gemini(b, l, d):
    out = []
    out.append(small_star(88, 34, 13))
    for cx, cy, curl in ((116, 78, 1), (60, 100, -1)):
        head = [circle(cx, cy, 38)]
        out.append(blob(head, "url(#b)", d))
        tuft = "M%s,%s C%s,%s %s,%s %s,%s" % (n(cx), n(cy - 36), n(cx + curl * 4), n(cy - 56),
                                              n(cx + curl * 22), n(cy - 52), n(cx + curl * 16), n(cy - 42))
        out.append(path(tuft, ' fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"' % d))
        out.append(path(tuft, ' fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"' % b))
        out.append(shine(cx - 16, cy - 20, 10, 5))
        out.append(face(cx, cy + 4, 0.82, 14, "smile" if curl > 0 else "open"))
    return "".join(out)


def cancer(b, l, d):
    out = []
    legs = []
    for side in (-1, 1):
        for i in range(3):
            x0 = 88 + side * (30 + i * 10)
            legs.append("M%s,%s L%s,%s" % (n(x0), 128 + i * 2, n(x0 + side * 22), 150 + i * 3))
    out.append(path(" ".join(legs), ' fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"' % d))
    for side in (-1, 1):
        cx = 88 + side * 56
        out.append(path("M%s,108 Q%s,92 %s,66" % (n(88 + side * 40), n(88 + side * 60), n(cx)),
                        ' fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"' % d))
        out.append(path("M%s,108 Q%s,92 %s,66" % (n(88 + side * 40), n(88 + side * 60), n(cx)),
                        ' fill="none" stroke="url(#b)" stroke-width="6" stroke-linecap="round"'))
        a = -90 + side * 25
        out.append(blob([path(wedge_circle(cx, 52, 21, a - 24, a + 24))], "url(#b)", d))
        out.append(shine(cx - 6, 44, 6, 3.5))
    for side in (-1, 1):
        ex = 88 + side * 16
        out.append(path("M%s,96 L%s,72" % (n(ex), n(ex)), ' stroke="%s" stroke-width="9" stroke-linecap="round"' % d))
        out.append(path("M%s,96 L%s,72" % (n(ex), n(ex)), ' stroke="%s" stroke-width="3" stroke-linecap="round"' % b))
    out.append(blob([ellipse(88, 114, 58, 34)], "url(#b)", d))
    for side in (-1, 1):
        ex = 88 + side * 16
        out.append(circle(ex, 66, 11, ' fill="#fff" stroke="%s" stroke-width="3.5"' % d))
        out.append(circle(ex, 67, 5.5, ' fill="%s"' % INK))
        out.append(circle(ex - 2, 64.5, 2, ' fill="#fff"'))
    out.append(ellipse(88, 122, 36, 16, ' fill="url(#k)" opacity=".55"'))
    out.append(shine(62, 98, 13, 6, -20))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 30, 116, 7, 4, ' fill="%s" opacity=".6"' % BLUSH))
    out.append(path("M80,114 Q84,120 88,114 Q92,120 96,114",
                    ' fill="none" stroke="%s" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"' % INK))
    return "".join(out)


def leo(b, l, d):
    out = []
    mane = [circle(88, 90, 52)]
    for x, y, _ in ring_of(88, 90, 52, 13, rot=-90):
        mane.append(circle(x, y, 18))
    out.append(blob(mane, "url(#m)", d))
    for x, y, _ in ring_of(88, 90, 50, 13, rot=-90 + 180 / 13.0):
        out.append(path("M%s,%s L%s,%s" % (n(88 + (x - 88) * 0.78), n(90 + (y - 90) * 0.78), n(x), n(y)),
                        ' stroke="%s" stroke-width="3" stroke-linecap="round" opacity=".45"' % d))
    for side in (-1, 1):
        out.append(circle(88 + side * 30, 56, 11, ' fill="url(#k)" stroke="%s" stroke-width="3.5"' % d))
        out.append(circle(88 + side * 30, 57, 5, ' fill="%s" opacity=".7"' % BLUSH))
    out.append(circle(88, 92, 41, ' fill="url(#k)" stroke="%s" stroke-width="3.5"' % d))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 9, 111, 11, 9, ' fill="#fff8ea"'))
    out.append(path("M81,102 L95,102 L88,110 Z", ' fill="#b0524a" stroke="#b0524a" stroke-width="3" stroke-linejoin="round"'))
    out.append(path("M88,110 L88,114", ' stroke="%s" stroke-width="2.5" stroke-linecap="round"' % INK))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 15, 88, 6, 7.6, ' fill="%s"' % INK))
        out.append(circle(88 + side * 15 - 1.8, 85, 2.3, ' fill="#fff"'))
        out.append(ellipse(88 + side * 29, 101, 6, 3.6, ' fill="%s" opacity=".6"' % BLUSH))
    out.append(shine(54, 50, 12, 6, -40))
    return "".join(out)


def virgo(b, l, d):
    out = []
    hair = ("M88,24 C40,22 26,66 30,106 C32,134 20,150 34,160 C50,168 58,150 60,134 L116,134 "
            "C118,150 126,168 142,160 C156,150 144,134 146,106 C150,66 136,22 88,24 Z")
    out.append(blob([path(hair)], "url(#b)", d))
    out.append(path("M42,116 C44,136 40,150 36,156 M134,116 C132,136 136,150 140,156",
                    ' fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity=".5"' % d))
    out.append(circle(88, 94, 37, ' fill="#ffe9df" stroke="%s" stroke-width="3.5"' % d))
    bangs = "M50,90 C50,58 70,46 92,48 C116,50 128,66 126,90 C116,76 104,66 90,62 C80,74 64,84 50,90 Z"
    out.append(path(bangs, ' fill="url(#b)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % d))
    out.append(shine(70, 52, 12, 4.5, -15))
    for i, (x, y, _) in enumerate(ring_of(88, 78, 44, 9, rot=-158)):
        if i > 4:
            break
        for px, py, _ in ring_of(x, y, 5.5, 5):
            out.append(circle(px, py, 4.2, ' fill="#fff" stroke="%s" stroke-width="1.2"' % d))
        out.append(circle(x, y, 3.4, ' fill="%s"' % GOLD))
    out.append(face(88, 102, 0.88, 14))
    for side in (-1, 1):
        ex = 88 + side * 12.3
        out.append(path("M%s,%s L%s,%s" % (n(ex + side * 5), n(96), n(ex + side * 9), n(92)),
                        ' stroke="%s" stroke-width="2.4" stroke-linecap="round"' % INK))
    return "".join(out)


def libra(b, l, d):
    out = []
    for side in (-1, 1):
        px = 88 + side * 58
        out.append(path("M%s,46 L%s,102 M%s,46 L%s,102" % (n(px), n(px - 20), n(px), n(px + 20)),
                        ' stroke="%s" stroke-width="2.5" opacity=".9"' % GOLD_DARK))
    out.append(gold_stroke("M88,56 L88,36", 8))
    out.append(gold_stroke("M30,44 Q88,30 146,44", 8))
    out.append(circle(88, 28, 8, ' fill="url(#g)" stroke="%s" stroke-width="3"' % GOLD_DARK))
    for side in (-1, 1):
        px = 88 + side * 58
        out.append(circle(px, 44, 5, ' fill="%s" stroke="%s" stroke-width="2.5"' % (GOLD, GOLD_DARK)))
        out.append(path("M%s,102 L%s,102 Q%s,124 %s,124 Q%s,124 %s,102 Z" % (
            n(px - 25), n(px + 25), n(px + 22), n(px), n(px - 22), n(px - 25)),
            ' fill="url(#b)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % d))
        out.append(ellipse(px, 102, 25, 5, ' fill="url(#k)" stroke="%s" stroke-width="3"' % d))
    out.append(blob([circle(88, 100, 36), ellipse(88, 142, 24, 14)], "url(#b)", d))
    out.append(path("M68,146 Q88,156 108,146", ' fill="none" stroke="%s" stroke-width="3" opacity=".45"' % d))
    heart = "M88,142 C80,134 72,140 78,147 L88,156 L98,147 C104,140 96,134 88,142 Z"
    out.append(path(heart, ' fill="url(#k)" stroke="%s" stroke-width="2" stroke-linejoin="round"' % d))
    out.append(shine(72, 80, 10, 5))
    out.append(face(88, 102, 0.9, 14))
    return "".join(out)


def scorpio(b, l, d):
    out = []
    tail = [(118, 118, 17), (136, 100, 15.5), (146, 78, 14), (144, 56, 12.5), (130, 40, 11.5), (112, 36, 10.5)]
    out.append(blob([circle(x, y, r) for x, y, r in tail], "url(#b)", d))
    for x, y, r in tail[1:]:
        out.append(circle(x - r * 0.3, y - r * 0.35, r * 0.35, ' fill="#fff" opacity=".35"'))
    stinger = "M104,36 C94,38 90,46 92,58 C96,52 100,48 108,46 Z"
    out.append(path(stinger, ' fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % (GOLD, GOLD_DARK)))
    legs = []
    for side in (-1, 1):
        for i in range(3):
            x0 = 80 + side * (24 + i * 9)
            legs.append("M%s,%s L%s,%s" % (n(x0), 134 + i, n(x0 + side * 12), 154 + i * 2))
    out.append(path(" ".join(legs), ' fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"' % d))
    for side, cx, cy, a in ((-1, 24, 92, -120), (1, 140, 138, -30)):
        out.append(path("M%s,120 Q%s,%s %s,%s" % (n(80 + side * 36), n(cx + side * -2), n(cy + 14), n(cx), n(cy)),
                        ' fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"' % d))
        out.append(blob([path(wedge_circle(cx, cy, 16, a - 28, a + 28))], "url(#b)", d, 3.5))
    out.append(blob([ellipse(80, 118, 48, 32)], "url(#b)", d))
    out.append(shine(58, 100, 13, 6, -20))
    out.append(face(80, 116, 0.9, 15))
    return "".join(out)


def sagittarius(b, l, d):
    out = []
    out.append(path("M60,20 Q0,88 60,156", ' fill="none" stroke="%s" stroke-width="15" stroke-linecap="round"' % GOLD_DARK))
    out.append(path("M60,20 Q0,88 60,156", ' fill="none" stroke="url(#g)" stroke-width="9" stroke-linecap="round"'))
    out.append(path("M60,20 L60,156", ' stroke="#fff" stroke-width="2.5" opacity=".9"'))
    out.append(path("M34,146 L146,34", ' stroke="%s" stroke-width="10" stroke-linecap="round"' % GOLD_DARK))
    out.append(path("M34,146 L146,34", ' stroke="%s" stroke-width="5" stroke-linecap="round"' % GOLD))
    out.append(path("M160,20 L128,30 L146,34 L150,52 Z",
                    ' fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"' % (GOLD_LIGHT, GOLD_DARK)))
    for t in (0, 9):
        fx, fy = 38 + t, 142 - t
        for side in (-1, 1):
            tip_x, tip_y = fx - 16 + side * 8, fy + 16 + side * 8
            feather = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
                n(fx), n(fy), n(fx - 4 + side * 10), n(fy + 4 + side * 10), n(tip_x), n(tip_y),
                n(fx - 14), n(fy + 14), n(fx), n(fy))
            out.append(path(feather, ' fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"'
                            % (l if side < 0 else b, d)))
    for side in (-1, 1):
        ex = 100 + side * 26
        out.append(path("M%s,66 L%s,%s L%s,58 Z" % (n(ex - 11), n(ex + side * 4), 38, n(ex + 11)),
                        ' fill="url(#b)" stroke="%s" stroke-width="4" stroke-linejoin="round"' % d))
        out.append(path("M%s,60 L%s,%s L%s,56 Z" % (n(ex - 5), n(ex + side * 2.5), 47, n(ex + 5)), ' fill="%s" opacity=".7"' % BLUSH))
    out.append(blob([circle(100, 100, 38)], "url(#b)", d))
    out.append(blob([circle(92, 64, 8), circle(102, 62, 9), circle(111, 66, 7)], d, d, 1))
    out.append(shine(82, 78, 11, 5))
    out.append(face(100, 104, 0.9, 14))
    return "".join(out)


DRAWERS = {"Aries": aries, "Taurus": taurus, "Gemini": gemini, "Cancer": cancer, "Leo": leo,
           "Virgo": virgo, "Libra": libra, "Scorpio": scorpio, "Sagittarius": sagittarius}


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (int(c + (255 - c) * amount) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def character_defs(base, light, dark):
    return (radial("b", [(0, lighten(base, 0.45)), (0.55, base), (1, lighten(dark, 0.25))], 0.5, 0.5, 0.62, 0.35, 0.28)
            + radial("k", [(0, "#fff"), (0.6, light), (1, lighten(base, 0.25))], 0.5, 0.5, 0.6, 0.4, 0.3)
            + radial("m", [(0, lighten(base, 0.2)), (0.7, base), (1, dark)], 0.5, 0.5, 0.55)
            + linear("g", [(0, GOLD_LIGHT), (0.5, GOLD), (1, "#e7a531")], 0, 0, 0, 1))


def character(sign):
    _, name, base, light, dark, _ = sign
    defs = character_defs(base, light, dark) + blur("s", 4)
    body = ('<ellipse cx="88" cy="164" rx="50" ry="7" fill="#0a0620" opacity=".35" filter="url(#s)"/>\n'
            + DRAWERS[name](base, light, dark) + "\n")
    return document(176, 176, body, defs)


def removal(sign):
    """A bright burst: rays, a glow and the sign itself lit nearly white."""
    _, name, base, light, dark, _ = sign
    bright_base, bright_light = lighten(base, 0.55), lighten(light, 0.6)
    defs = (character_defs(bright_base, bright_light, lighten(dark, 0.2))
            + radial("r", [(0, "#fff", 1), (0.35, light, 0.9), (1, base, 0)])
            + tint_glow("w", (255, 255, 255), 6)
            + radial("h", [(0, "#fff", 0.95), (0.5, lighten(base, 0.5), 0.55), (1, base, 0)]))
    rays = []
    for i, (x, y, a) in enumerate(ring_of(88, 88, 86, 16, rot=-90)):
        long = i % 2 == 0
        reach = 86 if long else 62
        half = 7 if long else 5
        t = math.radians(a)
        ex, ey = 88 + reach * math.cos(t), 88 + reach * math.sin(t)
        px, py = -math.sin(t) * half, math.cos(t) * half
        rays.append("M%s,%s L%s,%s L%s,%sZ" % (n(88 + px), n(88 + py), n(ex), n(ey), n(88 - px), n(88 - py)))
    sign_art = DRAWERS[name](bright_base, bright_light, lighten(dark, 0.2))
    shrink = 'transform="translate(88 88) scale(.86) translate(-88 -88)"'
    body = [circle(88, 88, 84, ' fill="url(#h)"'),
            path(" ".join(rays), ' fill="url(#r)"'),
            '<use xlink:href="#c" filter="url(#w)"/>',
            '<g id="c" %s>%s</g>' % (shrink, sign_art)]
    for x, y, s in ((30, 34, 11), (146, 40, 8), (150, 140, 12), (26, 134, 8)):
        body.append(path(sparkle_path(x, y, s), ' fill="#fff"'))
    return document(176, 176, "\n".join(body) + "\n", defs)


ELEMENTS = {
    # top colour, bottom colour, inner glow, symbol
    "Fire": ("#6b2a4e", "#2a0f32", "#ff9a5c"),
    "Earth": ("#2c5a4a", "#0f2a2a", "#b7e07a"),
    "Air": ("#4d4a8f", "#1f1f52", "#ffe9a8"),
    "Water": ("#1f5a96", "#0b1f4e", "#7fe8ff"),
}


def element_symbol(kind, cx, cy, s):
    up = "M%s,%s L%s,%s L%s,%sZ" % (n(cx), n(cy - s), n(cx + s * 0.9), n(cy + s * 0.6), n(cx - s * 0.9), n(cy + s * 0.6))
    down = "M%s,%s L%s,%s L%s,%sZ" % (n(cx), n(cy + s), n(cx + s * 0.9), n(cy - s * 0.6), n(cx - s * 0.9), n(cy - s * 0.6))
    d = up if kind in ("Fire", "Air") else down
    if kind == "Air":
        d += " M%s,%s L%s,%s" % (n(cx - s * 0.8), n(cy + s * 0.05), n(cx + s * 0.8), n(cy + s * 0.05))
    if kind == "Earth":
        d += " M%s,%s L%s,%s" % (n(cx - s * 0.8), n(cy - s * 0.05), n(cx + s * 0.8), n(cy - s * 0.05))
    return d


def cell(kind):
    top, bottom, glow = ELEMENTS[kind]
    defs = (linear("t", [(0, top), (1, bottom)])
            + radial("i", [(0, glow, 0.32), (0.6, glow, 0.08), (1, glow, 0)], 0.5, 0.55, 0.55)
            + linear("e", [(0, "#fff", 0.22), (0.5, "#fff", 0)])
            + linear("rim", [(0, GOLD_LIGHT), (0.5, GOLD), (1, "#c98a2e")]))
    rng = Rng(len(kind) * 977 + ord(kind[0]))
    dots = []
    for _ in range(14):
        x, y, r = rng.uniform(18, 158), rng.uniform(18, 158), rng.uniform(0.8, 2.0)
        dots.append(circle(x, y, r, ' opacity="%s"' % n(rng.uniform(0.25, 0.8))))
    body = ['<rect x="4" y="4" width="168" height="168" rx="30" fill="url(#t)"/>',
            '<rect x="4" y="4" width="168" height="168" rx="30" fill="url(#i)"/>',
            '<g fill="#fff">%s</g>' % "".join(dots),
            path(sparkle_path(40, 38, 7), ' fill="#fff" opacity=".7"'),
            path(sparkle_path(140, 132, 5), ' fill="#fff" opacity=".5"'),
            path(element_symbol(kind, 146, 30, 9), ' fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round" '
                 'stroke-linecap="round" opacity=".55"' % GOLD),
            '<path d="M4,34 Q4,4 34,4 L142,4 Q172,4 172,34 L172,70 Q88,92 4,70 Z" fill="url(#e)"/>',
            '<rect x="6.5" y="6.5" width="163" height="163" rx="28" fill="none" stroke="url(#rim)" stroke-width="3.5"/>',
            '<rect x="12" y="12" width="152" height="152" rx="23" fill="none" stroke="#fff" stroke-width="1.2" opacity=".18"/>']
    return document(176, 176, "\n".join(body) + "\n", defs)


def pictures():
    out = {}
    for sign in SIGNS:
        sid, name = sign[0], sign[1]
        out["C_%02d_%s" % (sid, name)] = character(sign)
        out["C_04_Remove_%s" % name] = removal(sign)
    for kind in ELEMENTS:
        out["C_00_Cell_%s" % kind] = cell(kind)
    return out
