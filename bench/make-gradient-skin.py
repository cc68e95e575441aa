#!/usr/bin/env python3
"""Writes bench/fixtures/skin-gradients.svg: a skin made the way a designer's
tool makes one, not tuned for the engine: 300 elements (rounded rectangles,
circles, paths, rotated groups) painted with 24 gradients, 12 radial and 12
linear, and no text. Deterministic: the same file every run.
    bench/make-gradient-skin.py > bench/fixtures/skin-gradients.svg"""
import random

rng = random.Random(45)


def colour():
    return "#%02x%02x%02x" % (rng.randrange(256), rng.randrange(256), rng.randrange(256))


def stops():
    count = rng.choice([2, 2, 3, 4])
    offsets = sorted(rng.uniform(0, 1) for _ in range(count - 2))
    offsets = [0.0] + offsets + [1.0]
    out = []
    for o in offsets:
        opacity = "" if rng.random() < 0.7 else ' stop-opacity="%.2f"' % rng.uniform(0.3, 1)
        out.append('<stop offset="%.3f" stop-color="%s"%s/>' % (o, colour(), opacity))
    return "".join(out)


lines = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 800">', "<defs>"]
for i in range(12):
    lines.append('<radialGradient id="r%d" cx="%.2f" cy="%.2f" r="%.2f">%s</radialGradient>'
                 % (i, rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7), rng.uniform(0.4, 0.8), stops()))
    lines.append('<linearGradient id="l%d" x1="0" y1="0" x2="%.2f" y2="%.2f">%s</linearGradient>'
                 % (i, rng.uniform(0.2, 1), rng.uniform(0, 1), stops()))
lines.append("</defs>")
lines.append('<rect width="480" height="800" fill="url(#l0)"/>')
elements = 1


def paint():
    return "url(#%s%d)" % (rng.choice("rl"), rng.randrange(12))


while elements < 300:
    kind = rng.random()
    x, y = rng.uniform(0, 440), rng.uniform(0, 760)
    if kind < 0.1 and elements < 290:
        angle = rng.uniform(-30, 30)
        lines.append('<g transform="rotate(%.1f %.1f %.1f)">' % (angle, x, y))
        for _ in range(4):
            lines.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s"/>'
                         % (x + rng.uniform(-20, 20), y + rng.uniform(-20, 20), rng.uniform(10, 60),
                            rng.uniform(10, 40), paint()))
        lines.append("</g>")
        elements += 5
    elif kind < 0.45:
        lines.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                     % (x, y, rng.uniform(20, 200), rng.uniform(16, 80), rng.uniform(2, 12), paint()))
        elements += 1
    elif kind < 0.7:
        lines.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, rng.uniform(6, 50), paint()))
        elements += 1
    elif kind < 0.9:
        w, h = rng.uniform(20, 90), rng.uniform(20, 90)
        lines.append('<path d="M%.1f %.1f c%.1f %.1f %.1f %.1f %.1f %.1f l%.1f %.1f q%.1f %.1f %.1f %.1f z" fill="%s"/>'
                     % (x, y, w / 3, -h / 2, w, -h / 3, w, 0, -w / 4, h, -w / 2, h / 3, -3 * w / 4, 0, paint()))
        elements += 1
    else:
        lines.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="none" stroke="%s" '
                     'stroke-width="%.1f"/>' % (x, y, rng.uniform(20, 120), rng.uniform(10, 60), paint(),
                                                rng.uniform(1, 4)))
        elements += 1
lines.append("</svg>")
print("\n".join(lines))
