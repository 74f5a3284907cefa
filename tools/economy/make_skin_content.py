#!/usr/bin/env python3
"""Writes the skin shop's content: the 12 ball skins and 6 trails with their materials, 3D
preview templates, icons and the two shop collections and the catalogue. Edit the tables below,
not the output.

    python3 tools/economy/make_skin_content.py
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from make_ui_sprites import hex_rgba, mix, render, write_png  # noqa: E402

CONTENT = os.path.join(ROOT, "content")

# id, name, body colour, rim colour, pattern (none, stripes, dots, ring), pattern colour, how
# (coins: price, "rv": a rewarded video, "free": the free-skin progress)
BALLS = [
    ("Ball_1", "Pearl", "#f4f1ea", "#ffffff", "none", "#f4f1ea", 0),
    ("Ball_2", "Ruby", "#e0203c", "#ffb3c0", "ring", "#ffd84a", 200),
    ("Ball_3", "Ocean", "#1f6fe0", "#a8d4ff", "stripes", "#ffffff", "free"),
    ("Ball_4", "Lime", "#7ed321", "#e6ffb0", "stripes", "#2b7a0b", 300),
    ("Ball_5", "Sunset", "#ff8a1e", "#ffe0a8", "ring", "#b0309a", 400),
    ("Ball_6", "Galaxy", "#5b2bbf", "#c9a8ff", "dots", "#fff6a8", "rv"),
    ("Ball_7", "Candy", "#ff7ac3", "#ffe1f1", "stripes", "#ffffff", "free"),
    ("Ball_8", "Gold", "#ffc21a", "#fff3b0", "none", "#ffc21a", 750),
    ("Ball_9", "Mint", "#26c6a6", "#c8fff0", "dots", "#ffffff", 1000),
    ("Ball_10", "Lava", "#7a1010", "#ff6a00", "ring", "#ff6a00", "rv"),
    ("Ball_11", "Frost", "#9fe3ff", "#ffffff", "stripes", "#3a7bd5", "free"),
    ("Ball_12", "Shadow", "#1c1c28", "#5cff7a", "ring", "#5cff7a", 1500),
]

# id, name, gradient (new to old), how
TRAILS = [
    ("Trail_1", "Breeze", ["#ffffffe6", "#ffffff00"], 0),
    ("Trail_2", "Fire", ["#fff27ae6", "#ff8a1ecc", "#e0203c00"], 250),
    ("Trail_3", "Aqua", ["#a8f0ffe6", "#1f6fe000"], "free"),
    ("Trail_4", "Rainbow", ["#ff3b3be6", "#ffd84add", "#5cff7acc", "#3ab0ffbb", "#b05cff00"], "rv"),
    ("Trail_5", "Toxic", ["#d8ff5ce6", "#2b9a0b00"], 600),
    ("Trail_6", "Royal", ["#c9a8ffe6", "#ff7ac3aa", "#5b2bbf00"], 1200),
]


def write_json(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(color, rim, rim_strength=0.35):
    return {"type": "Material", "shader": "Lit", "colors": {"_Color": color, "_RimColor": rim},
            "floats": {"_Rim": rim_strength, "_Toon": 0.45}}


def part(name, mesh, mat, position, scale, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}


def pattern_parts(kind, mat):
    if kind == "stripes":
        return [part("Stripe%d" % i, "torus", mat, (0, y, 0), (s, 0.34, s)) for i, (y, s) in
                enumerate([(-0.28, 0.88), (0.0, 1.02), (0.28, 0.88)])]
    if kind == "ring":
        return [part("Ring", "torus", mat, (0, 0, 0), (1.06, 0.5, 1.06))]
    if kind == "dots":
        dots = []
        for i in range(10):
            lat = math.radians([-40, 0, 40][i % 3])
            lon = math.radians(i * 36)
            r = 0.5
            p = (r * math.cos(lat) * math.cos(lon), r * math.sin(lat), r * math.cos(lat) * math.sin(lon))
            dots.append(part("Dot%d" % i, "sphere", mat, p, (0.2, 0.2, 0.2)))
        return dots
    return []


def ball_icon(color, pattern, pattern_color):
    body, light, pat = hex_rgba(color), hex_rgba("#ffffff"), hex_rgba(pattern_color)

    def shade(x, y):
        r = math.hypot(x, y)
        if r > 0.9:
            return None
        c = body
        if pattern == "stripes" and any(abs(y - s) < 0.1 for s in (-0.42, 0.0, 0.42)):
            c = pat
        if pattern == "ring" and abs(y) < 0.14:
            c = pat
        if pattern == "dots":
            for cx, cy in ((-0.4, 0.35), (0.35, 0.45), (0.0, -0.1), (-0.45, -0.4), (0.45, -0.35)):
                if math.hypot(x - cx, y - cy) < 0.15:
                    c = pat
        # light from the upper left, a dark rim
        c = mix(c, light, max(0.0, 0.35 - math.hypot(x + 0.35, y - 0.35)) * 1.6)
        return mix(c, hex_rgba("#000000"), max(0.0, r - 0.7) * 1.2)
    return shade


def trail_icon(gradient):
    cols = [hex_rgba(c[:7], int(c[7:9], 16) if len(c) > 7 else 255) for c in gradient]

    def shade(x, y):
        # a comet: a ball at the upper right, its trail widening towards it from the lower left
        bx, by = 0.45, 0.45
        if math.hypot(x - bx, y - by) < 0.3:
            return mix(hex_rgba("#ffffff"), hex_rgba("#d8d8e8"), math.hypot(x - bx, y - by) * 2)
        u = ((x - bx) * -0.7071 + (y - by) * -0.7071)  # distance along the trail, 0 at the ball
        v = ((x - bx) * -0.7071 - (y - by) * -0.7071)
        if 0 < u < 1.5 and abs(v) < 0.28 * (1 - u / 1.6):
            t = u / 1.5 * (len(cols) - 1)
            i = min(int(t), len(cols) - 2)
            c = mix(cols[i], cols[i + 1], t - i)
            return (c[0], c[1], c[2], max(60, c[3]))
        return None
    return shade


def item(item_id, how, display, icon, extra):
    out = {"ItemId": item_id, "Icon": icon, "DisplayModel": display, "Cost": how if isinstance(how, int) else 0,
           "ByRV": how == "rv", "Free": how == "free"}
    out.update(extra)
    return out


def main():
    os.makedirs(os.path.join(CONTENT, "ui/economy/skins"), exist_ok=True)
    ball_items, trail_items = [], []
    for item_id, name, color, rim, pattern, pattern_color, how in BALLS:
        n = item_id.lower()
        write_json("materials/skins/%s.json" % item_id, material(color, rim))
        write_json("materials/skins/%s_pattern.json" % item_id, material(pattern_color, rim, 0.2))
        model = {"name": item_id, "components": [], "children": [
            part("Body", "sphere", "materials/skins/%s" % item_id, (0, 0, 0), (1, 1, 1))] +
            pattern_parts(pattern, "materials/skins/%s_pattern" % item_id)}
        write_json("templates/economy/skins/%s.json" % item_id, model)
        write_png(os.path.join(CONTENT, "ui/economy/skins/%s.png" % item_id), render(ball_icon(color, pattern, pattern_color)))
        # The default skin keeps the look of the ball level's model.
        look = {} if how == 0 else {"SkinMaterial": "materials/skins/%s" % item_id}
        ball_items.append(item(item_id, how, "templates/economy/skins/%s" % item_id, "ui/economy/skins/%s.png" % item_id,
                               look))
        print("wrote", n, name)
    for item_id, name, gradient, how in TRAILS:
        model = {"name": item_id, "components": [], "children": [{"name": "Trail", "components": [
            {"type": "TrailRenderer", "time": 0.8, "startWidth": 0.5, "endWidth": 0, "minVertexDistance": 0.05,
             "colorGradient": gradient, "material": "materials/merge/Trail"}]}]}
        write_json("templates/economy/skins/%s.json" % item_id, model)
        write_png(os.path.join(CONTENT, "ui/economy/skins/%s.png" % item_id), render(trail_icon(gradient)))
        trail_items.append(item(item_id, how, "templates/economy/skins/%s" % item_id,
                                "ui/economy/skins/%s.png" % item_id, {} if how == 0 else {"TrailGradient": gradient}))
        print("wrote", item_id, name)
    write_json("config/inventory/Balls.json", {"type": "InventoryCollection", "InventorySet": "Balls",
                                                "CollectionCategory": "ESSENTIAL", "InventoryItems": ball_items})
    write_json("config/inventory/Trails.json", {"type": "InventoryCollection", "InventorySet": "Trails",
                                                 "CollectionCategory": "EPIC", "InventoryItems": trail_items})
    write_json("config/inventory/Inventory.json", {"type": "Inventory", "m_CurrencyImage": "ui/merge/Coin.png",
                                                    "m_InventoryCollections": ["config/inventory/Balls",
                                                                               "config/inventory/Trails"]})
    free = [i for i, *_rest, how in BALLS if how == "free"] + [t for t, _n, _g, how in TRAILS if how == "free"]
    print("free-skin progress items:", ", ".join(free))


if __name__ == "__main__":
    main()
