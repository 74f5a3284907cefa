#!/usr/bin/env python3
"""Draws the economy's UI icons under content/ui/economy/: the upgrade icons (coin reach magnet,
power-time bolt, income bills) and the mission icons (star, chest). Uses the drawing helpers of
make_ui_sprites.py.

    python3 scripts/make_economy_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites import hex_rgba, mix, render, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "ui", "economy")


def magnet(x, y):
    # A U: a thick half ring below, two legs up, silver tips.
    r = math.hypot(x, y + 0.05)
    red, dark, tip = hex_rgba("#ff4d4d"), hex_rgba("#b3202a"), hex_rgba("#e8eef5")
    if y <= -0.05 and 0.32 <= r <= 0.78:
        return mix(red, dark, (r - 0.32) / 0.9)
    for cx in (-0.55, 0.55):
        if abs(x - cx) <= 0.23 and -0.05 < y <= 0.75:
            return tip if y > 0.42 else mix(red, dark, abs(x - cx) / 0.6)
    return None


def in_polygon(pts, x, y):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


BOLT = [(0.15, 0.95), (-0.55, -0.05), (-0.05, -0.05), (-0.2, -0.95), (0.55, 0.12), (0.05, 0.12)]
STAR = [((0.95 if i % 2 == 0 else 0.45) * math.sin(i * math.pi / 5),
         (0.95 if i % 2 == 0 else 0.45) * math.cos(i * math.pi / 5) - 0.05) for i in range(10)]


def bolt(x, y):
    if in_polygon(BOLT, x, y):
        return mix(hex_rgba("#fff27a"), hex_rgba("#ffb300"), (0.95 - y) / 1.9)
    return None


def bills(x, y):
    # Three green bills stacked and turned a little, a round mark on the top one.
    for k, (ox, oy, ang) in enumerate(((0.1, -0.28, -0.25), (0.0, -0.05, 0.1), (-0.05, 0.2, -0.1))):
        c, s = math.cos(ang), math.sin(ang)
        u = (x - ox) * c + (y - oy) * s
        v = -(x - ox) * s + (y - oy) * c
        if abs(u) <= 0.78 and abs(v) <= 0.36:
            if k == 2 and math.hypot(u, v) < 0.2:
                return hex_rgba("#d9ffd9")
            edge = abs(u) > 0.68 or abs(v) > 0.27
            return hex_rgba("#1c8c3a" if edge else ("#39c463", "#2fb257", "#4fd877")[k])
    return None


def star(x, y):
    if in_polygon(STAR, x, y):
        return mix(hex_rgba("#fff1a0"), hex_rgba("#ffb300"), math.hypot(x, y) / 0.95)
    return None


def chest(x, y):
    if abs(x) <= 0.82 and -0.7 <= y <= 0.1:
        if abs(x) < 0.12 and -0.25 < y < 0.1:
            return hex_rgba("#ffd84a")
        return hex_rgba("#a0522d" if abs(x) < 0.7 else "#6b3214")
    if abs(x) <= 0.82 and 0.1 < y <= 0.62 and (y - 0.1) <= 0.52 * math.sqrt(max(0.0, 1 - (x / 0.82) ** 2)) + 0.05:
        return hex_rgba("#c0692f" if abs(x) < 0.7 else "#6b3214")
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shade in {"magnet": magnet, "bolt": bolt, "bills": bills, "star": star, "chest": chest}.items():
        write_png(os.path.join(OUT, name + ".png"), render(shade))
        print("wrote", name)


if __name__ == "__main__":
    main()
