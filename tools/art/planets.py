"""The seven planets of the home galaxy (320 px)."""

import math

from svgkit import Rng, blur, document, n, radial, smooth_open, sparkle_path, wobbly_blob

C = 160


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    t = max(0.0, min(1.0, t))
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def sphere(r, base, halo, features, behind="", front="", cy=C):
    """A lit ball: halo, base gradient, surface features clipped to the disc, night-side shade,
    highlight and a thin rim of atmosphere."""
    defs = (radial("pb", base, 0.38, 0.34, 0.72, 0.3, 0.26)
            + radial("ps", [(0, "#000", 0), (0.5, "#000", 0), (0.82, "#0a0628", 0.42), (1, "#04021a", 0.78)],
                     0.36, 0.3, 0.8)
            + '<clipPath id="pc"><circle cx="%d" cy="%d" r="%s"/></clipPath>\n' % (C, cy, n(r))
            + blur("hb", 10) + blur("lb", 7))
    body = ['<circle cx="%d" cy="%d" r="%s" fill="%s" opacity=".5" filter="url(#hb)"/>' % (C, cy, n(r + 6), halo),
            behind,
            '<circle cx="%d" cy="%d" r="%s" fill="url(#pb)"/>' % (C, cy, n(r)),
            '<g clip-path="url(#pc)">%s</g>' % features,
            '<circle cx="%d" cy="%d" r="%s" fill="url(#ps)"/>' % (C, cy, n(r)),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity=".3" filter="url(#lb)" '
            'transform="rotate(-35 %s %s)"/>' % (n(C - r * 0.42), n(cy - r * 0.45), n(r * 0.32), n(r * 0.17),
                                                 n(C - r * 0.42), n(cy - r * 0.45)),
            '<circle cx="%d" cy="%d" r="%s" fill="none" stroke="%s" stroke-width="3" opacity=".55"/>' % (
                C, cy, n(r - 1.5), halo),
            front]
    return defs, "\n".join(b for b in body if b) + "\n"


def ringed():
    r = 90
    bands = [(66, 20, "#fff3d2"), (86, 14, "#f3c46c"), (100, 10, "#ffe3a6"), (110, 22, "#e9a35e"),
             (132, 12, "#ffedc4"), (144, 26, "#f6c978"), (170, 10, "#d98a4e"), (180, 18, "#ffe6ad"),
             (198, 14, "#efb46a"), (212, 16, "#fff1cc"), (228, 30, "#dd9656")]
    feats = []
    for i, (y, h, col) in enumerate(bands):
        wave = 3 if i % 2 else -3
        feats.append('<path d="M40,%s Q100,%s 160,%s T280,%s L280,%s Q220,%s 160,%s T40,%s Z" fill="%s" opacity=".9"/>' % (
            y, y + wave, y, y, y + h, y + h - wave, y + h, y + h, col))
    feats.append('<ellipse cx="192" cy="186" rx="17" ry="8" fill="#d8763f" stroke="#ffe0b0" stroke-width="2"/>')
    rings = [(150, 5, "#f2d395", 0.75), (140, 9, "#ffeac0", 0.8), (127, 4, "#c98f4f", 0.8),
             (118, 6, "#fff3d8", 0.65), (108, 3, "#e8b873", 0.6)]

    def ring_set(clip):
        out = []
        for rx, w, col, op in rings:
            out.append('<ellipse cx="160" cy="160" rx="%d" ry="%s" fill="none" stroke="%s" stroke-width="%d" '
                       'opacity="%s"/>' % (rx, n(rx * 0.22), col, w, op))
        return '<g transform="rotate(-20 160 160)"%s>%s</g>' % (clip, "".join(out))

    defs, body = sphere(r, [(0, "#fff6dc"), (0.5, "#f4c878"), (1, "#b0642e")], "#ffd98a",
                        '<g transform="rotate(-20 160 160)">%s</g>' % "".join(feats),
                        behind=ring_set(""), front=ring_set(' clip-path="url(#front)"'))
    defs += '<clipPath id="front"><rect x="0" y="160" width="320" height="200"/></clipPath>\n'
    return document(320, 320, body, defs)


def craters():
    r = 112
    rng = Rng(31)
    feats = []
    for i in range(5):
        feats.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#9b2b2f" opacity=".28" transform="rotate(-15 160 160)"/>' % (
            n(rng.uniform(90, 230)), n(60 + i * 48), n(rng.uniform(70, 120)), n(rng.uniform(8, 16))))
    for x, y, cr in ((118, 108, 21), (192, 88, 13), (206, 170, 25), (128, 192, 15), (92, 158, 9),
                     (166, 236, 18), (232, 122, 9), (152, 140, 7), (82, 216, 11), (240, 222, 8), (170, 56, 8)):
        feats.append('<circle cx="%d" cy="%d" r="%d" fill="#c2423a" stroke="#ffa88a" stroke-width="2.2" opacity=".95"/>'
                     % (x, y, cr))
        feats.append('<circle cx="%s" cy="%s" r="%s" fill="#8c2129" opacity=".85"/>' % (
            n(x + cr * 0.18), n(y + cr * 0.18), n(cr * 0.74)))
    defs, body = sphere(r, [(0, "#ffc3a0"), (0.45, "#ea5a40"), (1, "#7c1a2a")], "#ff7a5a", "".join(feats))
    return document(320, 320, body, defs)


def ice():
    r = 110
    rng = Rng(77)
    feats = ['<ellipse cx="150" cy="58" rx="96" ry="34" fill="#fff" opacity=".9"/>',
             '<ellipse cx="172" cy="270" rx="70" ry="20" fill="#fff" opacity=".35"/>']
    for _ in range(6):
        feats.append('<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity=".28"/>' % (
            n(rng.uniform(70, 250)), n(rng.uniform(90, 240)), n(rng.uniform(10, 26))))
    cracks = []
    for _ in range(7):
        x, y = rng.uniform(70, 250), rng.uniform(80, 250)
        a = rng.uniform(0, 6.3)
        line = [(x, y)]
        for _ in range(4):
            a += rng.uniform(-0.9, 0.9)
            x, y = x + 22 * math.cos(a), y + 22 * math.sin(a)
            line.append((x, y))
        cracks.append("M" + " L".join("%s,%s" % (n(px), n(py)) for px, py in line))
    feats.append('<path d="%s" fill="none" stroke="#6fb2ea" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" '
                 'opacity=".55"/>' % " ".join(cracks))
    feats.append('<path d="%s" fill="none" stroke="#fff" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>'
                 % " ".join(cracks))
    front = "".join('<path d="%s" fill="#fff"/>' % sparkle_path(x, y, s) for x, y, s in
                    ((84, 96, 9), (228, 204, 7), (250, 70, 11), (120, 250, 6)))
    defs, body = sphere(r, [(0, "#ffffff"), (0.4, "#d4f2ff"), (1, "#4f82c8")], "#bfefff", "".join(feats), front=front)
    return document(320, 320, body, defs)


def ocean():
    r = 112
    rng = Rng(5)
    land = []
    for cx, cy, s in ((116, 118, 38), (214, 176, 30), (140, 226, 22), (222, 92, 14)):
        land.append(wobbly_blob(cx, cy, s, rng, 12, 0.35))
    feats = ['<path d="%s" fill="#f3e0a0"/>' % " ".join(land),
             '<path d="%s" fill="url(#land)" transform="translate(0 0)" stroke="#f3e0a0" stroke-width="3"/>' % " ".join(land)]
    clouds = []
    for y0 in (84, 150, 210, 252):
        x0 = rng.uniform(40, 90)
        line = [(x0 + i * 40, y0 + 10 * math.sin(i * 1.3 + y0)) for i in range(6)]
        clouds.append(smooth_open(line))
    feats.append('<path d="%s" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity=".6" '
                 'stroke-dasharray="38 26"/>' % " ".join(clouds))
    defs, body = sphere(r, [(0, "#8fe6ff"), (0.45, "#2a8ae0"), (1, "#0c2c76")], "#6fd0ff", "".join(feats))
    defs += radial("land", [(0, "#a6e08a"), (0.6, "#4fb46a"), (1, "#2a7f58")], 0.4, 0.35, 0.7)
    return document(320, 320, body, defs)


def violet():
    r = 96
    feats = []
    for i, y in enumerate(range(84, 250, 22)):
        amp = 7 if i % 2 else -7
        feats.append('<path d="M50,%d C100,%d 140,%d 180,%d S250,%d 280,%d" fill="none" stroke="%s" stroke-width="%d" '
                     'opacity=".45" stroke-linecap="round"/>' % (y, y + amp, y - amp, y, y + amp, y,
                                                                  "#f6c6ff" if i % 2 else "#7a2fc0", 9 if i % 3 else 14))
    feats.append('<path d="M190,180 m-16,0 a16,10 0 1,0 32,0 a12,7 0 1,0 -24,0 a7,4 0 1,0 14,0" fill="none" '
                 'stroke="#ffe0ff" stroke-width="3" opacity=".8"/>')
    orbit = '<ellipse cx="160" cy="166" rx="146" ry="38" fill="none" stroke="#ecd2ff" stroke-width="2" opacity=".5" ' \
            'stroke-dasharray="6 6" transform="rotate(-24 160 166)"%s/>'
    moon_far = ('<circle cx="272" cy="104" r="13" fill="url(#m2)"/>')
    moon_near = ('<circle cx="52" cy="228" r="22" fill="url(#m1)"/>'
                 '<circle cx="46" cy="222" r="4" fill="#c49ad6" opacity=".6"/><circle cx="60" cy="236" r="3" '
                 'fill="#c49ad6" opacity=".6"/>')
    defs, body = sphere(r, [(0, "#f4d2ff"), (0.45, "#a452e6"), (1, "#3a1474")], "#d59bff", "".join(feats),
                        behind=orbit % "" + moon_far,
                        front=orbit % ' clip-path="url(#front)"' + moon_near, cy=166)
    defs += ('<clipPath id="front"><rect x="0" y="166" width="320" height="160" transform="rotate(-24 160 166)"/></clipPath>\n'
             + radial("m1", [(0, "#fff4ff"), (0.6, "#f0c8f0"), (1, "#9c6ab8")], 0.35, 0.3, 0.7)
             + radial("m2", [(0, "#ffffff"), (0.6, "#c9d6ff"), (1, "#6a78b8")], 0.35, 0.3, 0.7))
    return document(320, 320, body, defs)


def crystal():
    r = 108
    rng = Rng(909)
    step = 34
    grid = {}
    for j in range(-5, 6):
        for i in range(-5, 6):
            x = C + i * step + (step / 2 if j % 2 else 0) + rng.uniform(-6, 6)
            y = C + j * step * 0.866 + rng.uniform(-6, 6)
            grid[(i, j)] = (x, y)
    light = (-0.48, -0.58, 0.66)
    facets = []
    for j in range(-5, 5):
        for i in range(-5, 5):
            off = 1 if j % 2 else 0
            tris = [((i, j), (i + 1, j), (i + off, j + 1)), ((i + 1, j), (i + 1 + off, j + 1), (i + off, j + 1))]
            for tri in tris:
                if any(k not in grid for k in tri):
                    continue
                p = [grid[k] for k in tri]
                gx, gy = sum(q[0] for q in p) / 3, sum(q[1] for q in p) / 3
                nx, ny = (gx - C) / r, (gy - C) / r
                if nx * nx + ny * ny > 1.35:
                    continue
                nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
                lam = max(0.0, nx * light[0] + ny * light[1] + nz * light[2]) + rng.uniform(-0.12, 0.12)
                hue = mix("#7ff3ff", "#ff9fe6", (nx - ny + 1) / 2)
                col = mix("#2e2470", hue, lam * 1.15)
                facets.append('<path d="M%s %sL%s %sL%s %sZ" fill="%s"/>' % (
                    n(p[0][0]), n(p[0][1]), n(p[1][0]), n(p[1][1]), n(p[2][0]), n(p[2][1]), col))
    feats = '<g stroke="#e6fbff" stroke-width=".8" stroke-opacity=".3" stroke-linejoin="round">%s</g>' % "".join(facets)
    shards = []
    for x, y, h, a in ((96, 70, 34, -38), (214, 62, 26, 30), (252, 176, 22, 76)):
        shards.append('<path d="M-9,0 L-7,-%d L0,-%d L7,-%d L9,0 Z" fill="url(#sh)" stroke="#fff" stroke-width="1.5" '
                      'stroke-linejoin="round" transform="translate(%d %d) rotate(%d)"/>' % (h * 0.75, h, h * 0.75, x, y, a))
    front = "".join(shards) + "".join('<path d="%s" fill="#fff"/>' % sparkle_path(x, y, s)
                                      for x, y, s in ((70, 120, 8), (240, 250, 10), (140, 40, 6)))
    defs, body = sphere(r, [(0, "#e8fdff"), (0.5, "#8ad6f0"), (1, "#3a2a8a")], "#9ff5ff", feats, front=front)
    defs += radial("sh", [(0, "#ffffff"), (0.7, "#b9f6ff"), (1, "#ff9fe6")], 0.3, 0.2, 0.9)
    return document(320, 320, body, defs)


def lava():
    r = 110
    rng = Rng(4242)
    feats = []
    for _ in range(7):
        feats.append('<path d="%s" fill="#4a2024" opacity=".7"/>' % wobbly_blob(
            rng.uniform(80, 240), rng.uniform(80, 240), rng.uniform(16, 30), rng, 9, 0.3))
    cracks = []
    for _ in range(9):
        x, y = rng.uniform(60, 260), rng.uniform(60, 260)
        a = rng.uniform(0, 6.3)
        line = [(x, y)]
        for _ in range(5):
            a += rng.uniform(-0.8, 0.8)
            x, y = x + 20 * math.cos(a), y + 20 * math.sin(a)
            line.append((x, y))
        cracks.append(smooth_open(line))
    lava_lines = ('<g fill="none" stroke-linecap="round">'
                  '<use xlink:href="#cr" stroke="#ff4a14" stroke-width="10" opacity=".75" filter="url(#cb)"/>'
                  '<use xlink:href="#cr" stroke="#ffa235" stroke-width="4"/>'
                  '<use xlink:href="#cr" stroke="#fff1a8" stroke-width="1.4"/></g>')
    for x, y, s in ((120, 200, 9), (210, 120, 7), (176, 240, 6)):
        lava_lines += '<circle cx="%d" cy="%d" r="%d" fill="#ffb43c" stroke="#ff5a1a" stroke-width="3"/>' % (x, y, s)
    defs, body = sphere(r, [(0, "#8a4a3a"), (0.45, "#3a1a1e"), (1, "#12060a")], "#ff6a2a", "".join(feats),
                        front='<g clip-path="url(#pc)">%s</g>' % lava_lines)
    defs += blur("cb", 3) + '<path id="cr" d="%s"/>\n' % " ".join(cracks)
    return document(320, 320, body, defs)


def pictures():
    drawers = [ringed, craters, ice, ocean, violet, crystal, lava]
    return {"S-1_planet_%02d" % (i + 1): f() for i, f in enumerate(drawers)}
