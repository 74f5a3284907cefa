#!/usr/bin/env python3
"""Draws the UI icons under content/ui/sprites/ (coin, objective, ball level, space visit and
the world icons of the level map bar). Plain Python, no imaging library: each pixel is the
average of 4x4 samples of the shapes below, so the edges come out smooth.

    python3 scripts/make_ui_sprites.py
"""
import math
import os
import struct
import zlib

SIZE = 128
SS = 4
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "ui", "sprites")


def hex_rgba(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(shade):
    """shade(x, y) -> (r, g, b, a) or None, with x, y in [-1, 1], y up."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = ((px + (sx + 0.5) / SS) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SS) / SIZE) * 2
                    c = shade(x, y)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                row += [int(acc[0] / acc[3] + 0.5), int(acc[1] / acc[3] + 0.5), int(acc[2] / acc[3] + 0.5), int(a * 255 + 0.5)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))


def coin(x, y):
    r = math.hypot(x, y)
    if r > 0.94:
        return None
    if r > 0.82:
        return hex_rgba("#c77d0a")
    if 0.62 < r < 0.68:
        return hex_rgba("#e39a12")
    # a five-point star embossed in the middle
    ang = math.atan2(y, x) - math.pi / 2
    k = math.cos(math.pi / 5) / math.cos((ang % (2 * math.pi / 5)) - math.pi / 5)
    if r < 0.42 * k:
        return hex_rgba("#fff1a8")
    light = 0.5 + 0.5 * (-x * 0.6 + y * 0.8)
    return mix(hex_rgba("#f7b21b"), hex_rgba("#ffd84a"), light)


def goal(x, y):
    r = math.hypot(x, y)
    if r > 0.94:
        return None
    ring = int(r / 0.188)
    return hex_rgba("#ef3b3b") if ring % 2 == 0 else hex_rgba("#ffffff")


def ball(x, y):
    r = math.hypot(x, y)
    if r > 0.92:
        return None
    if math.hypot(x + 0.32, y - 0.36) < 0.2:
        return hex_rgba("#e8f6ff")
    z = math.sqrt(max(0.0, 1 - (r / 0.92) ** 2))
    light = max(0.0, (-0.45 * x + 0.55 * y) / 0.92 + 0.7 * z)
    return mix(hex_rgba("#1458c9"), hex_rgba("#5fb4ff"), light * 0.8)


def rocket(x, y):
    # upright body with a red nose, two fins and a round window, a flame below
    if abs(x) < 0.26 and -0.45 < y < 0.35:
        if math.hypot(x, y - 0.05) < 0.14:
            return hex_rgba("#2e8cff")
        if math.hypot(x, y - 0.05) < 0.19:
            return hex_rgba("#9aa7bd")
        return mix(hex_rgba("#e9eef7"), hex_rgba("#ffffff"), 0.5 - x)
    if y >= 0.35 and abs(x) < 0.26 * (1 - (y - 0.35) / 0.55):
        return hex_rgba("#ef3b3b")
    if -0.6 < y < -0.15 and 0.26 <= abs(x) < 0.26 + 0.3 * ((-0.15 - y) / 0.45):
        return hex_rgba("#ef3b3b")
    if y <= -0.45 and abs(x) < 0.16 * (1 - (-0.45 - y) / 0.45):
        return mix(hex_rgba("#ffd84a"), hex_rgba("#ff7a1a"), (-0.45 - y) / 0.45)
    return None


def planet(body_dark, body_light, band, ringed):
    def shade(x, y):
        r = math.hypot(x, y)
        # the ring, tilted, in front of the planet's lower half
        rx, ry = x, (y + 0.12 * x) * 3.2
        rr = math.hypot(rx, ry)
        on_ring = ringed and 0.78 < rr < 0.94 and abs(y + 0.12 * x) < 0.3
        if on_ring and (ry < 0 or r > 0.66):
            return hex_rgba("#fff3c4")
        if r > 0.66:
            return None
        z = math.sqrt(max(0.0, 1 - (r / 0.66) ** 2))
        light = max(0.0, (-0.5 * x + 0.5 * y) / 0.66 + 0.6 * z)
        c = mix(hex_rgba(body_dark), hex_rgba(body_light), light * 0.85)
        if band and abs(math.sin((y + 0.1 * x) * 9)) < 0.25:
            c = mix(c, hex_rgba(band), 0.6)
        return c
    return shade


def main():
    os.makedirs(OUT, exist_ok=True)
    shapes = {
        "coin": coin,
        "goal": goal,
        "ball": ball,
        "rocket": rocket,
        "world_1": planet("#1f9d55", "#7be495", "#167a41", False),
        "world_2": planet("#d9771f", "#ffc46b", "#b85c10", True),
        "world_3": planet("#2a7fd4", "#9be3ff", None, False),
        "world_4": planet("#8a2bd1", "#e08bff", "#6a1aa6", True),
    }
    for name, shade in shapes.items():
        write_png(os.path.join(OUT, name + ".png"), render(shade))
        print("wrote", name)


if __name__ == "__main__":
    main()
