"""Small helpers for writing compact, deterministic SVG text."""

import math


def n(v):
    """A number with at most one decimal, no trailing zeros, so files stay small and stable."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def document(w, h, body, defs="", view=None):
    vw, vh = view if view else (w, h)
    head = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
    head += 'width="%d" height="%d" viewBox="0 0 %s %s">\n' % (w, h, n(vw), n(vh))
    parts = [head]
    if defs:
        parts.append("<defs>\n%s</defs>\n" % defs)
    parts.append(body)
    parts.append("</svg>\n")
    return "".join(parts)


def stops(pairs):
    """pairs: (offset, colour) or (offset, colour, opacity)."""
    out = []
    for p in pairs:
        op = ' stop-opacity="%s"' % p[2] if len(p) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (p[0], p[1], op))
    return "".join(out)


def radial(gid, pairs, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>\n' % (
        gid, n(cx) if user else cx, n(cy) if user else cy, n(r) if user else r,
        n(fx) if user else fx, n(fy) if user else fy, units, stops(pairs))


def linear(gid, pairs, x1=0, y1=0, x2=0, y2=1, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>\n' % (
        gid, x1, y1, x2, y2, units, stops(pairs))


def blur(fid, sd, pad=0.5):
    p = "%d%%" % int(pad * 100)
    size = "%d%%" % int(100 + 2 * pad * 100)
    return ('<filter id="%s" x="-%s" y="-%s" width="%s" height="%s">'
            '<feGaussianBlur stdDeviation="%s"/></filter>\n' % (fid, p, p, size, size, n(sd)))


def tint_glow(fid, colour_rgb, sd, pad=0.5):
    """Recolours a shape's silhouette to one colour and blurs it: a halo behind the shape."""
    r, g, b = (c / 255.0 for c in colour_rgb)
    p = "%d%%" % int(pad * 100)
    size = "%d%%" % int(100 + 2 * pad * 100)
    return ('<filter id="%s" x="-%s" y="-%s" width="%s" height="%s" color-interpolation-filters="sRGB">'
            '<feColorMatrix type="matrix" values="0 0 0 0 %.3f 0 0 0 0 %.3f 0 0 0 0 %.3f 0 0 0 1 0"/>'
            '<feGaussianBlur stdDeviation="%s"/></filter>\n' % (fid, p, p, size, size, r, g, b, n(sd)))


def round_star_path(cx, cy, ro, ri, count=5, rot=-90.0, soft=0.18):
    """A star whose points and notches are rounded with quadratic curves."""
    verts = []
    for i in range(count * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / count)
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m = len(verts)
    d = []
    for i in range(m):
        x0, y0 = verts[i - 1]
        x1, y1 = verts[i]
        x2, y2 = verts[(i + 1) % m]
        ax, ay = x1 + (x0 - x1) * soft, y1 + (y0 - y1) * soft
        bx, by = x1 + (x2 - x1) * soft, y1 + (y2 - y1) * soft
        d.append(("M" if i == 0 else "L") + "%s,%s Q%s,%s %s,%s" % (n(ax), n(ay), n(x1), n(y1), n(bx), n(by)))
    return " ".join(d) + "Z"


def sparkle_path(cx, cy, rx, ry=None, waist=0.12):
    """A four-pointed sparkle with concave sides."""
    ry = rx if ry is None else ry
    wx, wy = rx * waist, ry * waist
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ" % (
        n(cx), n(cy - ry), n(cx + wx), n(cy - wy), n(cx + rx), n(cy),
        n(cx + wx), n(cy + wy), n(cx), n(cy + ry),
        n(cx - wx), n(cy + wy), n(cx - rx), n(cy),
        n(cx - wx), n(cy - wy), n(cx), n(cy - ry)))


def wedge_circle(cx, cy, r, a_from, a_to):
    """A disc with the wedge between two angles (degrees) cut out: a pincer."""
    a1, a2 = math.radians(a_to), math.radians(a_from + 360)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    x2, y2 = cx + r * math.cos(a2), cy + r * math.sin(a2)
    large = 1 if (a_from + 360 - a_to) > 180 else 0
    return "M%s,%s L%s,%s A%s,%s 0 %d 1 %s,%sZ" % (
        n(cx + (x1 - cx) * 0.1), n(cy + (y1 - cy) * 0.1), n(x1), n(y1), n(r), n(r), large, n(x2), n(y2))


def ring_of(cx, cy, radius, count, rot=-90.0):
    for i in range(count):
        a = math.radians(rot + i * 360.0 / count)
        yield cx + radius * math.cos(a), cy + radius * math.sin(a), rot + i * 360.0 / count


class Rng:
    """A tiny deterministic generator, so regenerated files never drift between Python versions."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through the points, written as cubic Beziers."""
    m = len(points)
    d = ["M%s,%s" % (n(points[0][0]), n(points[0][1]))]
    for i in range(m):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % m], points[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s,%s %s,%s %s,%s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1])))
    return " ".join(d) + "Z"


def smooth_open(points, tension=1.0):
    m = len(points)
    d = ["M%s,%s" % (n(points[0][0]), n(points[0][1]))]
    for i in range(m - 1):
        p0, p1, p2 = points[max(i - 1, 0)], points[i], points[i + 1]
        p3 = points[min(i + 2, m - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s,%s %s,%s %s,%s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1])))
    return " ".join(d)


def wobbly_blob(cx, cy, radius, rng, count=12, wobble=0.25):
    points = []
    phase1, phase2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1 + wobble * math.sin(3 * a + phase1) * 0.6 + wobble * math.sin(5 * a + phase2) * 0.4)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return smooth_closed(points)
