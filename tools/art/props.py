"""Items, obstructives and their large effect versions."""

import math

from characters import BLUSH, GOLD, GOLD_DARK, GOLD_LIGHT, INK, blob, circle, ellipse, path
from svgkit import blur, document, linear, n, radial, ring_of, round_star_path, sparkle_path


def eye(cx, cy, s=1.0):
    return (ellipse(cx, cy, 5.6 * s, 7 * s, ' fill="%s"' % INK) + circle(cx - 1.6 * s, cy - 2.6 * s, 2.1 * s, ' fill="#fff"'))


def chick():
    """176 box: a round chick peeping out of its eggshell."""
    out = ['<ellipse cx="88" cy="166" rx="46" ry="6" fill="#0a0620" opacity=".3" filter="url(#s)"/>']
    for side in (-1, 1):
        out.append(path("M88,44 Q%s,26 %s,30" % (n(88 + side * 6), n(88 + side * 16)),
                        ' fill="none" stroke="#c9961a" stroke-width="7" stroke-linecap="round"'))
        out.append(path("M88,44 Q%s,26 %s,30" % (n(88 + side * 6), n(88 + side * 16)),
                        ' fill="none" stroke="#ffe066" stroke-width="3" stroke-linecap="round"'))
    out.append(blob([circle(88, 92, 50)], "url(#y)", "#c9961a"))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 46, 104, 12, 19, ' fill="#ffd23a" stroke="#c9961a" stroke-width="3.5" '
                           'transform="rotate(%d %s 104)"' % (side * -28, n(88 + side * 46))))
    out.append(ellipse(70, 62, 13, 6, ' fill="#fff" opacity=".6" transform="rotate(-30 70 62)"'))
    out.append(eye(70, 84) + eye(106, 84))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 30, 98, 7, 4, ' fill="%s" opacity=".65"' % BLUSH))
    out.append(path("M78,96 L88,89 L98,96 L88,106Z", ' fill="#ff9a2e" stroke="#c45a10" stroke-width="2.5" stroke-linejoin="round"'))
    out.append(path("M78,96 L98,96", ' stroke="#c45a10" stroke-width="2"'))
    shell = ("M32,116 L44,104 L56,116 L68,104 L80,116 L92,104 L104,116 L116,104 L128,116 L140,104 L146,114 "
             "C150,150 124,168 88,168 C52,168 28,150 32,116Z")
    out.append(path(shell, ' fill="url(#e)" stroke="#b8a586" stroke-width="3.5" stroke-linejoin="round"'))
    out.append(path("M52,136 Q56,150 68,156", ' fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".9"'))
    defs = (radial("y", [(0, "#fff8c0"), (0.6, "#ffdc4a"), (1, "#f0b020")], 0.5, 0.5, 0.6, 0.38, 0.3)
            + linear("e", [(0, "#fffdf6"), (1, "#e8dcc6")]) + blur("s", 4))
    return defs, "".join(out)


def chicken():
    """176 box: a hen walking to the left."""
    out = ['<ellipse cx="96" cy="166" rx="54" ry="6" fill="#0a0620" opacity=".3" filter="url(#s)"/>']
    line = "#6e6486"
    for a, ln in ((-80, 40), (-55, 42), (-30, 36)):
        t = math.radians(a)
        x2, y2 = 132 + ln * math.cos(t), 96 + ln * math.sin(t)
        out.append(path("M132,104 Q%s,%s %s,%s" % (n(140 + ln * 0.2), n(76), n(x2), n(y2)),
                        ' fill="none" stroke="%s" stroke-width="20" stroke-linecap="round"' % line))
        out.append(path("M132,104 Q%s,%s %s,%s" % (n(140 + ln * 0.2), n(76), n(x2), n(y2)),
                        ' fill="none" stroke="url(#w)" stroke-width="12" stroke-linecap="round"'))
    for x in (90, 112):
        out.append(path("M%d,140 L%d,160 M%d,160 L%d,164 M%d,160 L%d,164" % (x, x - 2, x - 2, x - 12, x - 2, x + 6),
                        ' fill="none" stroke="#c9661a" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'))
        out.append(path("M%d,140 L%d,160" % (x, x - 2), ' stroke="#ffa23a" stroke-width="2.5" stroke-linecap="round"'))
    for cx, cy, r in ((52, 34, 8), (64, 30, 9.5), (76, 36, 8)):
        out.append(circle(cx, cy, r, ' fill="#ff5266" stroke="#b8203a" stroke-width="3"'))
    body = [ellipse(100, 112, 52, 38), circle(62, 64, 26), path("M44,74 C46,100 60,110 80,112 L96,82 C86,70 74,54 62,52Z")]
    out.append(blob(body, "url(#w)", line))
    out.append(path("M38,62 L20,70 L38,78Z", ' fill="#ffb23a" stroke="#c4680f" stroke-width="3" stroke-linejoin="round"'))
    out.append(path("M40,80 C34,92 44,100 48,90 C50,84 46,80 40,80Z", ' fill="#ff5266" stroke="#b8203a" stroke-width="2.5"'))
    out.append(eye(56, 60, 0.95))
    out.append(ellipse(66, 74, 6, 3.5, ' fill="%s" opacity=".6"' % BLUSH))
    wing = "M84,104 C92,88 132,88 140,108 C132,126 100,134 84,104Z"
    out.append(path(wing, ' fill="#eef0f8" stroke="%s" stroke-width="3" stroke-linejoin="round"' % line))
    out.append(path("M98,110 Q110,118 124,112 M104,100 Q116,106 130,102", ' fill="none" stroke="%s" stroke-width="2" '
                    'stroke-linecap="round" opacity=".6"' % line))
    out.append(ellipse(78, 94, 14, 6, ' fill="#fff" opacity=".8" transform="rotate(-20 78 94)"'))
    defs = radial("w", [(0, "#ffffff"), (0.65, "#f4f2fa"), (1, "#cfcde0")], 0.45, 0.4, 0.65, 0.35, 0.3) + blur("s", 4)
    return defs, "".join(out)


def zeus():
    """176 box: a bearded god with a laurel, one eyebrow raised in doubt."""
    line = "#7a7fa6"
    out = []
    hair = [circle(88, 58, 38)] + [circle(x, y, 15) for x, y, _ in ring_of(88, 60, 36, 9, rot=-180) if y < 84]
    out.append(blob(hair, "url(#wh)", line, 3.5))
    leaves = []
    for side in (-1, 1):
        for i in range(6):
            a = math.radians(-90 + side * (16 + i * 22))
            x, y = 88 + 42 * math.cos(a), 66 + 40 * math.sin(a)
            rot = math.degrees(a) + 90 - side * 40
            leaves.append(ellipse(x, y, 10, 5, ' transform="rotate(%s %s %s)"' % (n(rot), n(x), n(y))))
    out.append('<g fill="url(#lf)" stroke="#3f6a2a" stroke-width="2">%s</g>' % "".join(leaves))
    out.append(circle(88, 24, 5, ' fill="%s" stroke="%s" stroke-width="2"' % (GOLD, GOLD_DARK)))
    for side in (-1, 1):
        out.append(ellipse(88 + side * 31, 86, 7, 10, ' fill="#ffcfb0" stroke="#b97a66" stroke-width="3"'))
    out.append(ellipse(88, 84, 30, 33, ' fill="url(#sk)" stroke="#b97a66" stroke-width="3"'))
    beard = [path("M58,90 C58,130 70,160 88,164 C106,160 118,130 118,90 C108,106 68,106 58,90Z")]
    for x, y, r in ((60, 104, 15), (66, 126, 16), (76, 146, 15), (88, 156, 14), (100, 146, 15), (110, 126, 16),
                    (116, 104, 15)):
        beard.append(circle(x, y, r))
    out.append(blob(beard, "url(#wh)", line, 3.5))
    out.append(path("M88,106 C80,100 66,102 62,112 C70,108 78,110 88,112 C98,110 106,108 114,112 C110,102 96,100 88,106Z",
                    ' fill="#fff" stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % line))
    out.append(path("M81,120 Q90,116 97,122", ' fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % INK))
    out.append(path("M86,86 Q90,98 84,100", ' fill="none" stroke="#b97a66" stroke-width="2.5" stroke-linecap="round"'))
    out.append(eye(76, 84, 0.9))
    out.append(path("M69,82 L83,82", ' stroke="#ffd9bf" stroke-width="5"'))
    out.append(path("M68,81 L84,81", ' stroke="%s" stroke-width="2.4" stroke-linecap="round"' % INK))
    out.append(path("M95,86 Q101,82 108,86", ' fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % INK))
    out.append(path("M64,72 Q74,58 86,68", ' fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"' % line))
    out.append(path("M64,72 Q74,58 86,68", ' fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"'))
    out.append(path("M93,76 L114,72", ' fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"' % line))
    out.append(path("M93,76 L114,72", ' fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"'))
    out.append(ellipse(108, 98, 6, 3.5, ' fill="%s" opacity=".5"' % BLUSH))
    q = "M138,30 C138,14 162,14 162,30 C162,40 150,42 150,52"
    out.append(path(q, ' fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"' % GOLD_DARK))
    out.append(path(q, ' fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"' % GOLD))
    out.append(circle(150, 64, 5.5, ' fill="%s" stroke="%s" stroke-width="2.5"' % (GOLD, GOLD_DARK)))
    defs = (radial("wh", [(0, "#ffffff"), (0.7, "#f1f2fb"), (1, "#c8cbe2")], 0.45, 0.35, 0.65)
            + radial("sk", [(0, "#ffe9d8"), (1, "#f7c4a4")], 0.45, 0.35, 0.6)
            + linear("lf", [(0, "#c8ec7a"), (1, "#5f9a3a")]))
    return defs, "".join(out)


def cloud():
    """176 box: a sulking grey cloud that drains the colour."""
    line = "#5d6480"
    puffs = [circle(52, 104, 26), circle(82, 80, 33), circle(116, 86, 29), circle(140, 108, 22),
             ellipse(94, 116, 62, 24)]
    drops = []
    for x, y in ((62, 150), (92, 158), (122, 150)):
        drops.append(path("M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%dZ" % (
            x, y - 12, x + 7, y - 2, x + 6, y + 6, x, y + 6, x - 6, y + 6, x - 7, y - 2, x, y - 12)))
    out = ['<g fill="#9fb4d6" stroke="#5d6f96" stroke-width="2.5">%s</g>' % "".join(drops),
           blob(puffs, "url(#c)", line),
           ellipse(70, 66, 14, 6, ' fill="#fff" opacity=".55" transform="rotate(-25 70 66)"')]
    for side in (-1, 1):
        ex = 92 + side * 17
        out.append(eye(ex, 100, 0.8))
        out.append(path("M%s,%s L%s,%s" % (n(ex - side * 9), n(86), n(ex + side * 6), n(90)),
                        ' stroke="%s" stroke-width="3.5" stroke-linecap="round"' % INK))
    out.append(path("M84,120 Q92,113 100,120", ' fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"' % INK))
    defs = radial("c", [(0, "#f2f3f8"), (0.6, "#c4c8d6"), (1, "#8a90a6")], 0.45, 0.35, 0.7)
    return defs, "".join(out)


def black_hole(size, colours=("#ff9ad5", "#ffb46a", "#a98cff", "#7fd8ff"), photon=True):
    """A top-down vortex: glowing spiral arms round a dark core, with a bright photon ring."""
    c = size / 2.0
    R = size * 0.46
    arms = []
    count = len(colours)
    for k in range(count):
        pts_ = []
        for i in range(28):
            t = i / 27.0
            a = math.radians(k * 360.0 / count + t * 300)
            r = R * (1 - 0.72 * t)
            pts_.append((c + r * math.cos(a), c + r * math.sin(a)))
        d = "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts_)
        arms.append((d, colours[k]))
    w = size / 176.0
    body = ['<circle cx="%s" cy="%s" r="%s" fill="url(#bh)"/>' % (n(c), n(c), n(R))]
    body.append('<g fill="none" stroke-linecap="round" filter="url(#ab)">%s</g>' % "".join(
        '<path d="%s" stroke="%s" stroke-width="%s" opacity=".8"/>' % (d, col, n(14 * w)) for d, col in arms))
    body.append('<g fill="none" stroke-linecap="round">%s</g>' % "".join(
        '<path d="%s" stroke="%s" stroke-width="%s"/>' % (d, col, n(4 * w)) for d, col in arms))
    body.append('<g fill="none" stroke="#fff" stroke-linecap="round" opacity=".8">%s</g>' % "".join(
        '<path d="%s" stroke-width="%s"/>' % (d, n(1.4 * w)) for d, _ in arms))
    if photon:
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffe3b8" filter="url(#ab)"/>' % (n(c), n(c), n(R * 0.34)))
    body.append('<circle cx="%s" cy="%s" r="%s" fill="#05020f" stroke="%s" stroke-width="%s"/>' % (
        n(c), n(c), n(R * 0.27), "#ffe9c4" if photon else "#c9a8ff", n(2.5 * w)))
    defs = (radial("bh", [(0, "#2a0f4a", 1), (0.5, "#3b1670", 0.7), (1, "#1a0a3a", 0)])
            + blur("ab", 4 * w))
    return defs, "".join(body)


def magnifier(size, alpha=1.0):
    """A colour glass: a gold-rimmed lens with a prism sheen and a short handle."""
    s = size / 192.0
    g = 'transform="scale(%s)"' % n(s) if s != 1 else ""
    body = ['<g %s>' % g,
            '<path d="M118,118 L166,166" stroke="#7a3f14" stroke-width="24" stroke-linecap="round"/>',
            '<path d="M118,118 L166,166" stroke="url(#hd)" stroke-width="16" stroke-linecap="round"/>',
            '<circle cx="82" cy="82" r="56" fill="url(#gl)" opacity="%s"/>' % n(0.9 * alpha),
            '<circle cx="82" cy="82" r="56" fill="url(#pr)" opacity="%s"/>' % n(0.45 * alpha),
            '<path d="M46,70 A40,40 0 0 1 78,38" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" opacity=".85"/>',
            '<circle cx="112" cy="108" r="5" fill="#fff" opacity=".7"/>',
            '<circle cx="82" cy="82" r="56" fill="none" stroke="%s" stroke-width="17"/>' % GOLD_DARK,
            '<circle cx="82" cy="82" r="56" fill="none" stroke="url(#rm)" stroke-width="11"/>',
            '<circle cx="82" cy="82" r="58" fill="none" stroke="%s" stroke-width="2" opacity=".8"/>' % GOLD_LIGHT,
            '</g>']
    defs = (radial("gl", [(0, "#ffffff", 0.9), (0.6, "#c9f3ff", 0.55), (1, "#7fb4ff", 0.7)], 0.4, 0.35, 0.7)
            + linear("pr", [(0, "#ff9ad5"), (0.35, "#fff3a0"), (0.65, "#8fffd8"), (1, "#8fb0ff")], 0, 0, 1, 1)
            + linear("rm", [(0, GOLD_LIGHT), (0.5, GOLD), (1, "#d8902a")], 0, 0, 1, 1)
            + linear("hd", [(0, "#ffcf7a"), (1, "#b8641e")], 0, 0, 1, 1))
    return defs, "".join(body)


def shooting_star(size):
    s = size / 192.0
    trails = []
    for (dx, dy), col, w in (((0, 0), "#ffe38a", 18), ((-14, 16), "#ff9ad5", 10), ((16, -14), "#8fe6ff", 10)):
        trails.append('<path d="M%d,%d L%d,%d" stroke="url(#t%s)" stroke-width="%d" stroke-linecap="round"/>' % (
            24 + dx, 168 + dy, 118 + dx, 74 + dy, col[1:], w))
    body = ['<g transform="scale(%s)">' % n(s)] + trails + [
        '<path d="%s" fill="%s" opacity=".6" filter="url(#sg)"/>' % (round_star_path(126, 66, 54, 26, rot=-100), GOLD),
        '<path d="%s" fill="url(#st)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
            round_star_path(126, 66, 50, 24, rot=-100), GOLD_DARK),
        '<path d="%s" fill="#fff" opacity=".65"/>' % round_star_path(114, 54, 14, 7, rot=-100),
        '<path d="%s" fill="#fff"/>' % sparkle_path(172, 26, 10),
        '<path d="%s" fill="#fff" opacity=".8"/>' % sparkle_path(60, 40, 7), '</g>']
    defs = radial("st", [(0, "#fffbe0"), (0.55, "#ffd86a"), (1, "#f0a22e")], 0.4, 0.35, 0.7) + blur("sg", 8)
    for _, col, _ in (((0, 0), "#ffe38a", 0), ((0, 0), "#ff9ad5", 0), ((0, 0), "#8fe6ff", 0)):
        defs += linear("t" + col[1:], [(0, col, 0), (1, col, 1)], 0, 1, 1, 0)
    return defs, "".join(body)


def boxed(size, drawer, extra_defs="", under=""):
    defs, body = drawer()
    return document(size, size, under + body + "\n", defs + extra_defs, view=(176, 176))


def zeus_large():
    defs, body = zeus()
    rays = []
    for x, y, a in ring_of(88, 88, 88, 18):
        t = math.radians(a)
        px, py = -math.sin(t) * 9, math.cos(t) * 9
        rays.append("M88,88 L%s,%s L%s,%sZ" % (n(x + px), n(y + py), n(x - px), n(y - py)))
    under = ('<circle cx="88" cy="88" r="86" fill="url(#halo)"/>'
             '<path d="%s" fill="url(#ray)" opacity=".55"/>' % " ".join(rays))
    defs += (radial("halo", [(0, "#fff6cf", 0.95), (0.55, "#ffd66b", 0.45), (1, "#ffd66b", 0)])
             + radial("ray", [(0, "#fff", 0.9), (1, "#ffe7a0", 0)]))
    return document(512, 512, under + body + "\n", defs, view=(176, 176))


def pictures():
    out = {}
    for name, size, drawer in (("H-1_enemyitem_01", 176, chick), ("H-1_enemyitem_02", 176, zeus),
                               ("H-1_enemyitem_03", 176, cloud), ("H-1_enemyitem_04", 176, chicken),
                               ("E_Chick", 256, chick), ("E_Chicken", 352, chicken)):
        out[name] = boxed(size, drawer)
    out["E_Zeus"] = zeus_large()
    for name, size in (("I-1_item_03", 192), ("E_Hole", 352)):
        defs, body = black_hole(size)
        out[name] = document(size, size, body + "\n", defs)
    defs, body = magnifier(192)
    out["I-1_item_02"] = document(192, 192, body + "\n", defs)
    defs, body = shooting_star(192)
    out["I-1_item_01"] = document(192, 192, body + "\n", defs)
    return out
