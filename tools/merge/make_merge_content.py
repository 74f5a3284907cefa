#!/usr/bin/env python3
"""Writes the merge board's content: the ball models (one template per level, built from the
engine's procedural meshes), their materials, the chest, the merge object list and the merge
screen's sprites (stage icons, slot dots, coin, chest, hand). Run from the repository root:

    python3 tools/merge/make_merge_content.py

Every file it writes is plain content; edit this script rather than the files it makes."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
TEMPLATES = "templates/merge"
MATERIALS = "materials/merge"
SPRITES = "ui/merge"


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def dump(obj):
    return json.dumps(obj, indent=1) + "\n"


# ---- materials --------------------------------------------------------------------------------

_materials = {}


def mat(color, rim="#ffffff", rim_amount=0.3, toon=0.45, emission=None, shader="Lit", alpha=None):
    """A material file for this look, shared between every part that uses the same one."""
    colors = {"_Color": color + (alpha or ""), "_RimColor": rim}
    if emission:
        colors["_EmissionColor"] = emission
    key = json.dumps([shader, colors, rim_amount, toon], sort_keys=True)
    if key not in _materials:
        name = "m%02d" % len(_materials)
        _materials[key] = (name, {"type": "Material", "shader": shader, "colors": colors,
                                  "floats": {"_Rim": rim_amount, "_Toon": toon}})
    return MATERIALS + "/" + _materials[key][0]


# ---- geometry helpers -------------------------------------------------------------------------

def norm(v):
    l = math.sqrt(sum(c * c for c in v))
    return [c / l for c in v]


def r(v):
    return [round(c, 4) for c in v]


def part(name, mesh, material, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), children=None):
    node = {"name": name, "position": r(pos), "rotation": r(rot), "scale": r(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if children:
        node["children"] = children
    return node


def up_to(d):
    """Euler degrees that turn local +y onto direction d (cones, capsules)."""
    d = norm(d)
    return [math.degrees(math.acos(max(-1, min(1, d[1])))), math.degrees(math.atan2(d[0], d[2])), 0]


def face_to(d):
    """Euler degrees that turn local +z onto direction d (flat spots, eyes)."""
    d = norm(d)
    return [-math.degrees(math.asin(max(-1, min(1, d[1])))), math.degrees(math.atan2(d[0], d[2])), 0]


def spike(name, d, material, length=0.35, width=0.18, depth=0.47):
    d = norm(d)
    c = [x * (depth + length * 0.5) for x in d]
    return part(name, "cone", material, c, up_to(d), (width, length, width))


def band(name, height, material, thick=0.09, lift=0.035, tilt=(0, 0, 0)):
    """A stripe round the body at a height (-0.5 .. 0.5), optionally tilted."""
    radius = math.sqrt(max(0.0, 0.25 - height * height))
    k = (radius + lift) / 0.5
    # The torus is 1 across with a tube of 0.15: scaled by k across and squashed in height.
    return part(name, "torus", material, (0, height, 0), tilt, (k, thick / 0.3, k))


def spot(name, d, material, size=0.2, flat=0.07, depth=0.475):
    d = norm(d)
    return part(name, "sphere", material, [x * depth for x in d], face_to(d), (size, size, flat))


def eye(name, d, white, pupil, size=0.24):
    d = norm(d)
    # The white sits on the body, the pupil on the white, both facing outwards.
    return part(name, "sphere", white, [x * 0.45 for x in d], face_to(d), (size, size, size * 0.8),
                [part("Pupil", "sphere", pupil, (0, 0.06, 0.4), (0, 0, 0), (0.55, 0.55, 0.35))])


def eyes(white, pupil, spread=0.19, height=0.12, size=0.24):
    return [eye("EyeL", (-spread, height, -0.45), white, pupil, size),
            eye("EyeR", (spread, height, -0.45), white, pupil, size)]


def crown(material, gem, points=5, y=0.42, radius=0.26):
    kids = [part("Band", "cylinder", material, (0, y, 0), (0, 0, 0), (radius * 2, 0.05, radius * 2))]
    for i in range(points):
        a = 2 * math.pi * i / points
        p = (math.sin(a) * radius * 0.82, y + 0.15, -math.cos(a) * radius * 0.82)
        kids.append(part("Point%d" % i, "cone", material, p, (0, 0, 0), (0.13, 0.2, 0.13)))
    kids.append(part("Gem", "sphere", gem, (0, y + 0.03, -radius - 0.005), (0, 0, 0), (0.09, 0.09, 0.05)))
    return kids


def directions(n):
    """n well spread directions on the sphere (a golden spiral)."""
    out = []
    for i in range(n):
        y = 1 - 2 * (i + 0.5) / n
        rr = math.sqrt(1 - y * y)
        a = i * math.pi * (3 - math.sqrt(5))
        out.append([math.cos(a) * rr, y, math.sin(a) * rr])
    return out


# ---- the ball models --------------------------------------------------------------------------

WHITE = None
BLACK = None


def common():
    global WHITE, BLACK
    WHITE = mat("#ffffff", rim_amount=0.1, toon=0.6)
    BLACK = mat("#1b1b2a", rim="#6f7cff", rim_amount=0.2, toon=0.6)


def body(color, **kw):
    return part("Body", "sphere", mat(color, **kw))


def ball_parts(level):
    """The parts of the model of one level: each level adds colour, pattern or pieces."""
    if level == 0:  # a plain pebble
        return "Pebble", "#c9ccd6", [body("#c9ccd6", rim="#ffffff", rim_amount=0.2)]
    if level == 1:
        pink = mat("#ff6fae", rim="#ffd1e6")
        return "Bubblegum", "#ff6fae", [part("Body", "sphere", pink), band("Stripe", 0.0, WHITE)]
    if level == 2:
        o = mat("#ff9a1f", rim="#fff0c2")
        y = mat("#fff06a", toon=0.6)
        return "Citrus", "#ffb347", [part("Body", "sphere", o), band("StripeTop", 0.22, y), band("Stripe", 0.0, y),
                                     band("StripeLow", -0.22, y),
                                     part("Leaf", "sphere", mat("#3fcf4e"), (0.06, 0.52, 0), (0, 0, -35),
                                          (0.2, 0.06, 0.12))]
    if level == 3:
        g = mat("#4fe08a", rim="#e2ffe9")
        return "Minty", "#4fe08a", [part("Body", "sphere", g)] + eyes(WHITE, BLACK) + [
            part("Smile", "torus", BLACK, (0, -0.13, -0.44), (-80, 0, 0), (0.22, 0.05, 0.12))]
    if level == 4:
        red = mat("#ff2e3f", rim="#ffc2c7")
        kids = [part("Body", "sphere", red),
                part("Head", "sphere", BLACK, (0, 0.0, -0.36), (0, 0, 0), (0.62, 0.62, 0.4)),
                part("Line", "box", BLACK, (0, 0.2, 0.08), (-22, 0, 0), (0.035, 0.7, 0.85))]
        for i, d in enumerate([(0.6, 0.55, 0.1), (-0.6, 0.55, 0.1), (0.75, 0, 0.35), (-0.75, 0, 0.35),
                               (0.45, -0.55, 0.2), (-0.45, -0.55, 0.2), (0.3, 0.3, 0.8), (-0.3, 0.3, 0.8)]):
            kids.append(spot("Spot%d" % i, d, BLACK, size=0.2))
        kids += eyes(WHITE, BLACK, spread=0.12, height=0.08, size=0.14)
        return "Ladybug", "#ff2e3f", kids
    if level == 5:
        y = mat("#ffd21f", rim="#fff6c7")
        kids = [part("Body", "sphere", y)]
        for i, h in enumerate((-0.3, -0.1, 0.1, 0.3)):
            kids.append(band("Stripe%d" % i, h, BLACK, thick=0.1, lift=0.02))
        kids += [spike("Stinger", (0, 0, 1), BLACK, length=0.3, width=0.16),
                 part("WingL", "sphere", mat("#d9f3ff", shader="Transparent", alpha="99", rim_amount=0.5),
                      (-0.32, 0.42, 0.1), (0, 0, 35), (0.45, 0.12, 0.3)),
                 part("WingR", "sphere", mat("#d9f3ff", shader="Transparent", alpha="99", rim_amount=0.5),
                      (0.32, 0.42, 0.1), (0, 0, -35), (0.45, 0.12, 0.3))]
        kids += eyes(WHITE, BLACK, spread=0.17, height=0.1, size=0.2)
        return "Stinger", "#ffd21f", kids
    if level == 6:
        p = mat("#9b5cff", rim="#e7d9ff")
        tip = mat("#ff5ce1", rim="#ffffff", toon=0.6)
        kids = [part("Body", "sphere", p)]
        for i, d in enumerate([(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]):
            kids.append(spike("Spike%d" % i, d, tip, length=0.32, width=0.22))
        return "Spiky", "#9b5cff", kids
    if level == 7:
        b = mat("#1f8cff", rim="#c9e7ff")
        fin = mat("#0a4fb5", rim="#8fd0ff")
        belly = mat("#d8f0ff", toon=0.6)
        kids = [part("Body", "sphere", b),
                part("Belly", "sphere", belly, (0, -0.12, -0.3), (20, 0, 0), (0.62, 0.55, 0.36)),
                part("FinTop", "cone", fin, (0, 0.58, 0.08), (-20, 0, 0), (0.08, 0.38, 0.3)),
                part("FinL", "cone", fin, (-0.52, -0.05, 0.05), (0, 0, 70), (0.06, 0.3, 0.24)),
                part("FinR", "cone", fin, (0.52, -0.05, 0.05), (0, 0, -70), (0.06, 0.3, 0.24)),
                part("Tail", "cone", fin, (0, 0.05, 0.6), (90, 0, 0), (0.06, 0.3, 0.34))]
        kids += eyes(WHITE, BLACK, spread=0.2, height=0.14, size=0.2)
        return "Shark", "#1f8cff", kids
    if level == 8:
        t = mat("#19c7c1", rim="#d4fffb")
        ring = mat("#ffcf6b", rim="#fff4d6", toon=0.6)
        return "Saturn", "#19c7c1", [part("Body", "sphere", t),
                                     band("Stripe", 0.18, mat("#0e8f8b"), thick=0.06, lift=0.01),
                                     band("Stripe2", -0.2, mat("#0e8f8b"), thick=0.06, lift=0.01),
                                     part("Ring", "torus", ring, (0, 0, 0), (-18, 0, 14), (1.95, 0.12, 1.95)),
                                     part("Moon", "sphere", mat("#e9e4ff"), (0.62, 0.42, -0.2), (0, 0, 0),
                                          (0.16, 0.16, 0.16))]
    if level == 9:
        shell = mat("#9fe8ff", shader="Transparent", alpha="8c", rim="#ffffff", rim_amount=0.7)
        core = mat("#5cc8ff", rim="#ffffff", rim_amount=0.6, emission="#0a3050")
        kids = [part("Core", "sphere", core, scale=(0.62, 0.62, 0.62)), part("Body", "sphere", shell)]
        for i, d in enumerate(directions(7)):
            kids.append(part("Flake%d" % i, "box", mat("#e6fbff", emission="#335566"),
                             [x * 0.4 for x in d], up_to(d), (0.05, 0.24, 0.05)))
        kids.append(part("Cap", "sphere", WHITE, (0, 0.42, 0), (0, 0, 0), (0.5, 0.2, 0.5)))
        return "Frosty", "#9fe8ff", kids
    if level == 10:
        rock = mat("#3a1412", rim="#ff5a1f", rim_amount=0.5)
        glow = mat("#ff7a1a", emission="#ff5a00", rim="#ffe08a")
        kids = [part("Body", "sphere", rock)]
        for i, (h, tilt) in enumerate([(0.15, (12, 0, 20)), (-0.12, (-15, 30, -10)), (0.0, (70, 20, 0))]):
            kids.append(band("Crack%d" % i, h, glow, thick=0.05, lift=0.012, tilt=tilt))
        for i, d in enumerate([(0.5, 0.8, -0.2), (-0.6, 0.7, 0.1), (0.1, 0.9, 0.4)]):
            kids.append(spike("Horn%d" % i, d, rock, length=0.26, width=0.2))
        return "Lava", "#ff5a1f", kids
    if level == 11:
        g = mat("#7ed321", rim="#efffd6")
        horn = mat("#fff3c4", toon=0.6)
        kids = [part("Body", "sphere", g),
                eye("Eye", (0, 0.1, -1), WHITE, mat("#d0021b", rim="#ff9aa5"), size=0.42),
                part("Brow", "box", mat("#3e6b0f"), (0, 0.33, -0.38), (-30, 0, 0), (0.36, 0.06, 0.08)),
                spike("Horn", (0, 1, -0.2), horn, length=0.34, width=0.17),
                part("Mouth", "torus", mat("#3e6b0f"), (0, -0.22, -0.41), (-70, 0, 0), (0.26, 0.06, 0.12))]
        for i, d in enumerate([(0.7, -0.3, 0.5), (-0.7, -0.2, 0.4), (0.2, -0.6, 0.7)]):
            kids.append(spot("Spot%d" % i, d, mat("#5aa10f"), size=0.18))
        return "Cyclops", "#7ed321", kids
    if level == 12:
        p = mat("#6a1fd1", rim="#d9c2ff")
        gold = mat("#ffc62e", rim="#fff2b8", rim_amount=0.5, toon=0.3, emission="#3a2500")
        ruby = mat("#ff2b6a", rim="#ffffff", emission="#400010")
        return "Royal", "#6a1fd1", [part("Body", "sphere", p), band("Sash", -0.05, gold, thick=0.08, tilt=(0, 0, 25))] \
            + crown(gold, ruby) + eyes(WHITE, BLACK, spread=0.17, height=0.02, size=0.19)
    if level == 13:
        steel = mat("#a7b4c6", rim="#ffffff", rim_amount=0.55, toon=0.25)
        dark = mat("#2c3440", rim="#7d8ba0")
        plume = mat("#e3263a", rim="#ffb3bd")
        return "Knight", "#a7b4c6", [part("Body", "sphere", steel),
                                     part("Visor", "roundedBox", dark, (0, 0.06, -0.44), (0, 0, 0), (0.52, 0.09, 0.14)),
                                     part("Ridge", "box", steel, (0, 0.28, -0.1), (0, 0, 0), (0.05, 0.3, 0.8)),
                                     part("Plume", "capsule", plume, (0, 0.62, 0.12), (-35, 0, 0), (0.14, 0.2, 0.14)),
                                     part("PlumeTip", "capsule", plume, (0, 0.66, 0.32), (-75, 0, 0),
                                          (0.12, 0.13, 0.12)),
                                     band("Rim", -0.2, dark, thick=0.06, lift=0.02)]
    if level == 14:
        scale = mat("#1faa59", rim="#caffdf")
        belly = mat("#f7e27c", toon=0.6)
        horn = mat("#fff8e1", toon=0.6)
        wing = mat("#137a3d", rim="#8dffbe")
        kids = [part("Body", "sphere", scale),
                part("Belly", "sphere", belly, (0, -0.15, -0.3), (25, 0, 0), (0.6, 0.5, 0.34)),
                spike("HornL", (-0.45, 0.9, 0.1), horn, length=0.32, width=0.14),
                spike("HornR", (0.45, 0.9, 0.1), horn, length=0.32, width=0.14),
                part("WingL", "cone", wing, (-0.62, 0.2, 0.2), (0, 20, 60), (0.05, 0.55, 0.5)),
                part("WingR", "cone", wing, (0.62, 0.2, 0.2), (0, -20, -60), (0.05, 0.55, 0.5))]
        for i, h in enumerate((0.2, 0.0, -0.2)):
            kids.append(spike("Ridge%d" % i, (0, h + 0.35, 1), wing, length=0.18, width=0.14))
        kids += eyes(mat("#ffe600", emission="#403a00"), BLACK, spread=0.18, height=0.12, size=0.2)
        return "Dragon", "#1faa59", kids
    if level == 15:
        night = mat("#1a1050", rim="#8a6bff", rim_amount=0.6)
        star = mat("#ffffff", emission="#ffffff", shader="Unlit")
        ring = mat("#ff4fd8", emission="#5a0a4c", rim="#ffd0f6")
        ring2 = mat("#4fd8ff", emission="#0a3f5a", rim="#d0f6ff")
        kids = [part("Body", "sphere", night),
                part("RingA", "torus", ring, (0, 0, 0), (0, 0, 30), (1.55, 0.1, 1.55)),
                part("RingB", "torus", ring2, (0, 0, 0), (75, 0, -25), (1.55, 0.1, 1.55))]
        for i, d in enumerate(directions(14)):
            kids.append(spot("Star%d" % i, d, star, size=0.07, flat=0.04, depth=0.49))
        return "Galaxy", "#4b2bd6", kids
    if level == 16:
        candy = mat("#ffffff", rim="#ffd0d0", toon=0.6)
        red = mat("#ff2442", rim="#ffc2cb", toon=0.6)
        kids = [part("Body", "sphere", candy)]
        for i in range(6):
            kids.append(band("Swirl%d" % i, 0.0, red, thick=0.07, lift=0.015, tilt=(0, i * 30, 55)))
        kids.append(part("Bow", "sphere", mat("#3ddc84"), (0, 0.5, 0), (0, 0, 0), (0.34, 0.14, 0.18)))
        kids.append(part("Knot", "sphere", mat("#2bb36a"), (0, 0.52, 0), (0, 0, 0), (0.12, 0.12, 0.12)))
        return "Candy", "#ff2442", kids
    if level == 17:
        metal = mat("#dfe6ee", rim="#7fe9ff", rim_amount=0.5, toon=0.2)
        visor = mat("#00e5ff", emission="#008fa3", rim="#ffffff", shader="Unlit")
        bolt = mat("#ff9f1c", toon=0.6)
        return "Robo", "#00e5ff", [part("Body", "sphere", metal),
                                   part("Visor", "roundedBox", mat("#0d1b2a"), (0, 0.07, -0.43), (0, 0, 0),
                                        (0.6, 0.2, 0.16)),
                                   part("EyeL", "sphere", visor, (-0.12, 0.07, -0.52), (0, 0, 0), (0.1, 0.1, 0.05)),
                                   part("EyeR", "sphere", visor, (0.12, 0.07, -0.52), (0, 0, 0), (0.1, 0.1, 0.05)),
                                   part("Antenna", "cylinder", mat("#5d6d7e"), (0, 0.62, 0), (0, 0, 0),
                                        (0.04, 0.14, 0.04)),
                                   part("AntennaTip", "sphere", mat("#ff3b3b", emission="#7a0000"), (0, 0.78, 0),
                                        (0, 0, 0), (0.11, 0.11, 0.11)),
                                   part("BoltL", "cylinder", bolt, (-0.5, 0, 0), (0, 0, 90), (0.14, 0.05, 0.14)),
                                   part("BoltR", "cylinder", bolt, (0.5, 0, 0), (0, 0, 90), (0.14, 0.05, 0.14)),
                                   band("Seam", -0.18, mat("#8a99a8"), thick=0.04, lift=0.008)]
    if level == 18:
        sun = mat("#ffd400", emission="#7a4a00", rim="#fff8c4", rim_amount=0.5)
        ray = mat("#ff8c00", emission="#5a2000", rim="#ffe0a0")
        kids = [part("Body", "sphere", sun)]
        for i in range(12):
            a = 2 * math.pi * i / 12
            kids.append(spike("Ray%d" % i, (math.cos(a), math.sin(a), 0.15), ray, length=0.3, width=0.14, depth=0.44))
        kids += eyes(WHITE, mat("#7a3b00"), spread=0.16, height=0.1, size=0.17)
        kids.append(part("Smile", "torus", mat("#7a3b00"), (0, -0.12, -0.45), (-80, 0, 0), (0.2, 0.05, 0.1)))
        return "Sunny", "#ffd400", kids
    if level == 19:
        gem = mat("#ff4fa3", shader="Transparent", alpha="c8", rim="#ffffff", rim_amount=0.8)
        core = mat("#ffc2e0", emission="#5a0a33")
        kids = [part("Core", "sphere", core, scale=(0.8, 0.8, 0.8)), part("Body", "sphere", gem)]
        for i, d in enumerate(directions(9)):
            length = 0.3 + 0.1 * (i % 3)
            kids.append(part("Crystal%d" % i, "box", mat("#c86bff", shader="Transparent", alpha="d8", rim="#ffffff",
                                                         rim_amount=0.8),
                             [x * (0.45 + length * 0.3) for x in d], [a + 45 * (i % 2) for a in up_to(d)],
                             (0.13, length, 0.13)))
        return "Crystal", "#ff4fa3", kids
    if level == 20:
        ninja = mat("#20202c", rim="#ff3355", rim_amount=0.45)
        band_m = mat("#ff1f3d", rim="#ffb3c0")
        skin = mat("#ffd9b3", toon=0.6)
        return "Ninja", "#ff1f3d", [part("Body", "sphere", ninja),
                                    part("Slit", "roundedBox", skin, (0, 0.08, -0.43), (0, 0, 0), (0.5, 0.14, 0.14)),
                                    part("EyeL", "sphere", BLACK, (-0.1, 0.08, -0.5), (0, 0, 0), (0.07, 0.07, 0.04)),
                                    part("EyeR", "sphere", BLACK, (0.1, 0.08, -0.5), (0, 0, 0), (0.07, 0.07, 0.04)),
                                    band("Headband", 0.22, band_m, thick=0.1, lift=0.03),
                                    part("TailA", "box", band_m, (0.1, 0.26, 0.58), (-20, 15, 20), (0.08, 0.03, 0.36)),
                                    part("TailB", "box", band_m, (-0.06, 0.2, 0.6), (-35, -15, -10),
                                         (0.08, 0.03, 0.32)),
                                    part("Star", "cone", mat("#c0c7d1", rim="#ffffff", toon=0.2), (0.45, -0.25, -0.2),
                                         (0, 0, 90), (0.22, 0.05, 0.22))]
    if level == 21:
        fire = mat("#ff5a1f", emission="#7a1a00", rim="#ffe066", rim_amount=0.6)
        flame = mat("#ffb000", emission="#a04a00", rim="#fff3b0")
        flame2 = mat("#ff2e00", emission="#801000", rim="#ffd080")
        kids = [part("Body", "sphere", fire)]
        for i, (x, h) in enumerate([(-0.22, 0.36), (0, 0.48), (0.22, 0.36), (-0.1, 0.3), (0.1, 0.3)]):
            kids.append(spike("Flame%d" % i, (x, 1, 0.15), flame if i < 3 else flame2, length=h, width=0.2))
        kids += [part("WingL", "cone", flame2, (-0.6, 0.1, 0.15), (0, 20, 70), (0.05, 0.6, 0.45)),
                 part("WingR", "cone", flame2, (0.6, 0.1, 0.15), (0, -20, -70), (0.05, 0.6, 0.45)),
                 part("Beak", "cone", mat("#ffe066", toon=0.6), (0, -0.02, -0.56), (-90, 0, 0), (0.14, 0.18, 0.14))]
        kids += eyes(WHITE, BLACK, spread=0.17, height=0.16, size=0.17)
        return "Phoenix", "#ff5a1f", kids
    if level == 22:
        gold = mat("#ffcc33", rim="#fff7d6", rim_amount=0.6, toon=0.25, emission="#4a3000")
        gem = mat("#27e1ff", emission="#005a70", rim="#ffffff", rim_amount=0.6)
        ruby = mat("#ff2b6a", emission="#4a0018", rim="#ffffff")
        kids = [part("Body", "sphere", gold),
                part("HaloA", "torus", mat("#fff2a8", emission="#8a6a00", shader="Unlit"), (0, 0, 0), (0, 0, 20),
                     (1.45, 0.08, 1.45)),
                part("HaloB", "torus", mat("#7ff3ff", emission="#00606a", shader="Unlit"), (0, 0, 0), (65, 0, -20),
                     (1.45, 0.08, 1.45))]
        for i, d in enumerate([(1, -0.2, 0.2), (-1, -0.2, 0.2), (0.5, -0.8, 0.3), (-0.5, -0.8, 0.3)]):
            kids.append(spike("Spike%d" % i, d, gem, length=0.24, width=0.16))
        kids += crown(gold, ruby, points=7, y=0.44, radius=0.28)
        kids += eyes(WHITE, gem, spread=0.17, height=0.05, size=0.2)
        return "Legend", "#ffcc33", kids
    raise ValueError(level)


LEVELS = 23


def stats_for(level):
    """Bars rise with the level: every stat of a model is at least the one below it."""
    t = level / (LEVELS - 1)
    control = 0.22 + 0.74 * t ** 0.9
    force = 0.16 + 0.80 * t ** 1.05
    earnings = 0.10 + 0.88 * t ** 1.2
    return [{"StatName": "Control", "percentageValue": round(control, 3)},
            {"StatName": "ShootForce", "percentageValue": round(force, 3)},
            {"StatName": "Earnings", "percentageValue": round(earnings, 3)}]


def hex_rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def trail(color, level):
    rgb = hex_rgb(color)
    head = "#%02x%02x%02xe6" % tuple(int(c * 255) for c in rgb)
    tail = "#%02x%02x%02x00" % tuple(int(min(1, c * 0.6 + 0.4) * 255) for c in rgb)
    return {"name": "Trail", "components": [{"type": "TrailRenderer", "time": round(0.35 + 0.02 * level, 3),
                                             "startWidth": round(0.35 + 0.012 * level, 3), "endWidth": 0,
                                             "minVertexDistance": 0.08, "colorGradient": [head, tail],
                                             "material": MATERIALS + "/Trail"}]}


def ball_template(level):
    title, trail_color, kids = ball_parts(level)
    return title, {"name": "Ball%02d" % level,
                   "components": [{"type": "MergeStats", "Trail": "Trail", "m_MergeStats": stats_for(level),
                                   "Title": title}],
                   "children": kids + [trail(trail_color, level)]}


def chest_template():
    wood = mat("#a0522d", rim="#ffd1a8")
    dark = mat("#6b3416", rim="#c98b5e")
    gold = mat("#ffcc33", rim="#fff7d6", rim_amount=0.5, toon=0.3, emission="#3a2600")
    return {"name": "Chest", "children": [
        part("Box", "roundedBox", wood, (0, -0.12, 0), (0, 0, 0), (0.9, 0.55, 0.65)),
        part("Lid", "cylinder", dark, (0, 0.16, 0), (0, 0, 90), (0.62, 0.45, 0.62)),
        part("BandL", "box", gold, (-0.3, 0.02, 0), (0, 0, 0), (0.08, 0.86, 0.7)),
        part("BandR", "box", gold, (0.3, 0.02, 0), (0, 0, 0), (0.08, 0.86, 0.7)),
        part("Lock", "roundedBox", gold, (0, 0.0, -0.34), (0, 0, 0), (0.18, 0.22, 0.08)),
        part("Keyhole", "sphere", mat("#2a1406"), (0, 0.01, -0.39), (0, 0, 0), (0.06, 0.06, 0.03))]}


def chest_timer_template():
    """The countdown label over a chest: a dark plate with the time, or a bright open-me sign."""
    plate = mat("#2c1f5a", rim="#8a6bff", rim_amount=0.3, toon=0.6)
    sign = mat("#ffd23f", emission="#5a4000", rim="#ffffff", toon=0.6)
    return {"name": "ChestTimer",
            "components": [{"type": "MergeTimerUI", "m_TimerText": "Timer/Text", "m_TimerParent": "Timer",
                            "m_OpenTextParent": "Open"}],
            "children": [
                {"name": "Timer", "children": [
                    part("Plate", "roundedBox", plate, (0, 0, 0.03), (0, 0, 0), (1.1, 0.42, 0.06)),
                    {"name": "Text", "components": [
                        {"type": "TextMesh", "text": "00:00", "color": "#ffffff", "characterSize": 0.3,
                         "anchor": "MiddleCenter", "alignment": "Center"}]}]},
                {"name": "Open", "active": False, "children": [
                    part("Plate", "roundedBox", sign, (0, 0, 0.03), (0, 0, 0), (1.1, 0.42, 0.06)),
                    {"name": "Text", "components": [
                        {"type": "TextMesh", "text": "OPEN!", "color": "#5b3fd6", "characterSize": 0.3,
                         "anchor": "MiddleCenter", "alignment": "Center"}]}]}]}


# ---- sprites ----------------------------------------------------------------------------------

def png(path, w, h, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a) floats in 0..1 at the pixel's centre."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            c = pixel(x + 0.5, y + 0.5)
            rows += bytes(max(0, min(255, int(round(v * 255)))) for v in c)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def cover(d, aa=1.0):
    """Coverage of a shape from its signed distance in pixels."""
    return max(0.0, min(1.0, 0.5 - d / aa))


def over(dst, src):
    a = src[3] + dst[3] * (1 - src[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * src[3] + dst[i] * dst[3] * (1 - src[3])) / a for i in range(3)) + (a,)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def circle_d(x, y, cx, cy, rad):
    return math.hypot(x - cx, y - cy) - rad


def star_d(x, y, cx, cy, outer, inner, points=5):
    """Approximate signed distance to a star: radius varies with the angle."""
    a = math.atan2(x - cx, -(y - cy))
    seg = 2 * math.pi / points
    t = abs(((a % seg) / seg) * 2 - 1)  # 1 at a point, 0 between
    rad = inner + (outer - inner) * t ** 1.5
    return math.hypot(x - cx, y - cy) - rad


def ball_icon(path, color, accent, size=160, star=True):
    base = hex_rgb(color)
    acc = hex_rgb(accent)
    c = size / 2
    rad = size * 0.42

    def pixel(x, y):
        out = (0, 0, 0, 0)
        # Soft shadow, outline ring, shaded ball, shine, star.
        out = over(out, (0, 0, 0, 0.25 * cover(circle_d(x, y, c + 2, c + 5, rad + 4), 6)))
        out = over(out, (1, 1, 1, cover(circle_d(x, y, c, c, rad + 6))))
        out = over(out, tuple(acc) + (cover(circle_d(x, y, c, c, rad + 2)),))
        dx, dy = (x - c) / rad, (y - c) / rad
        light = max(0.0, 1 - math.hypot(dx + 0.35, dy + 0.4) * 0.75)
        shade = mix(tuple(v * 0.62 for v in base), tuple(min(1, v * 0.7 + 0.3) for v in base), light)
        out = over(out, shade + (cover(circle_d(x, y, c, c, rad - 4)),))
        out = over(out, (1, 1, 1, 0.75 * cover(circle_d(x, y, c - rad * 0.38, c - rad * 0.42, rad * 0.16), 2)))
        if star:
            out = over(out, (1, 1, 1, cover(star_d(x, y, c, c + 4, rad * 0.5, rad * 0.22) - 3)))
            out = over(out, tuple(acc) + (cover(star_d(x, y, c, c + 4, rad * 0.5, rad * 0.22)),))
        return out

    png(path, size, size, pixel)


def dot(path, color, ring, size=64):
    col = hex_rgb(color)
    rc = hex_rgb(ring)
    c = size / 2

    def pixel(x, y):
        out = over((0, 0, 0, 0), tuple(rc) + (cover(circle_d(x, y, c, c, size * 0.46)),))
        light = max(0.0, 1 - math.hypot(x - c * 0.8, y - c * 0.75) / (size * 0.5))
        inner = mix(tuple(v * 0.8 for v in col), tuple(min(1, v + 0.2) for v in col), light)
        return over(out, inner + (cover(circle_d(x, y, c, c, size * 0.36)),))

    png(path, size, size, pixel)


def coin(path, size=96):
    c = size / 2

    def pixel(x, y):
        out = over((0, 0, 0, 0), (0.72, 0.45, 0.05, cover(circle_d(x, y, c, c + 3, size * 0.44))))
        out = over(out, (1.0, 0.78, 0.12, cover(circle_d(x, y, c, c, size * 0.44))))
        out = over(out, (1.0, 0.9, 0.35, cover(circle_d(x, y, c, c, size * 0.33))))
        out = over(out, (0.93, 0.62, 0.05, cover(star_d(x, y, c, c + 1, size * 0.22, size * 0.1))))
        return over(out, (1, 1, 1, 0.7 * cover(circle_d(x, y, c - size * 0.18, c - size * 0.2, size * 0.06))))

    png(path, size, size, pixel)


def rounded_box_d(x, y, cx, cy, hw, hh, rad):
    qx = abs(x - cx) - (hw - rad)
    qy = abs(y - cy) - (hh - rad)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad


def chest_icon(path, size=128):
    c = size / 2

    def pixel(x, y):
        out = (0, 0, 0, 0)
        out = over(out, (0.42, 0.2, 0.07, cover(rounded_box_d(x, y, c, c + 14, 50, 34, 10))))
        out = over(out, (0.63, 0.32, 0.14, cover(rounded_box_d(x, y, c, c + 16, 46, 28, 8))))
        out = over(out, (0.42, 0.2, 0.07, cover(rounded_box_d(x, y, c, c - 24, 50, 22, 16))))
        out = over(out, (0.55, 0.27, 0.1, cover(rounded_box_d(x, y, c, c - 24, 46, 18, 14))))
        for bx in (c - 28, c + 28):
            out = over(out, (1.0, 0.8, 0.2, cover(rounded_box_d(x, y, bx, c - 2, 6, 56, 3))))
        out = over(out, (1.0, 0.8, 0.2, cover(rounded_box_d(x, y, c, c + 2, 12, 14, 4))))
        return over(out, (0.2, 0.1, 0.03, cover(circle_d(x, y, c, c + 1, 4))))

    png(path, size, size, pixel)


def capsule_d(x, y, ax, ay, bx, by, rad):
    px, py = x - ax, y - ay
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t) - rad


def hand(path, pressed, size=160):
    """A pointing hand, finger up; the pressed look bends the finger and adds a tap burst."""
    tip_y = 38 if pressed else 22

    def shape(x, y):
        d = capsule_d(x, y, 70, tip_y, 70, 90, 13)  # index finger
        for fx, top in ((94, 78), (116, 86), (136, 96)):
            d = min(d, capsule_d(x, y, fx, top, fx - 2, 112, 12))
        d = min(d, capsule_d(x, y, 46, 104, 62, 124, 13))  # thumb
        d = min(d, rounded_box_d(x, y, 100, 124, 44, 30, 18))  # palm
        return d

    def pixel(x, y):
        out = (0, 0, 0, 0)
        if pressed:
            ring = abs(circle_d(x, y, 70, tip_y - 4, 24)) - 4
            out = over(out, (1, 1, 1, 0.85 * cover(ring)))
        d = shape(x, y)
        out = over(out, (0.15, 0.15, 0.22, cover(d - 5)))
        out = over(out, (1.0, 0.87, 0.74, cover(d)))
        return over(out, (1, 1, 1, 0.6 * cover(capsule_d(x, y, 66, tip_y + 2, 66, tip_y + 12, 3))))

    png(path, size, size, pixel)


def trash(path, opened, size=128):
    """A bin: body with ribs and a lid that lifts and tilts when open."""
    c = size / 2
    tilt = math.radians(-28 if opened else 0)
    lift = 16 if opened else 0

    def lid_d(x, y):
        # The lid, rotated about its left hinge.
        hx, hy = c - 40, c - 30 - lift
        dx, dy = x - hx, y - hy
        rx = dx * math.cos(-tilt) - dy * math.sin(-tilt)
        ry = dx * math.sin(-tilt) + dy * math.cos(-tilt)
        return min(rounded_box_d(rx, ry, 40, 0, 46, 8, 6), rounded_box_d(rx, ry, 40, -10, 12, 6, 4))

    def pixel(x, y):
        out = (0, 0, 0, 0)
        body = rounded_box_d(x, y, c, c + 18, 36, 40, 8)
        out = over(out, (0.18, 0.22, 0.33, cover(min(body, lid_d(x, y)) - 4)))
        out = over(out, (0.55, 0.62, 0.75, cover(body)))
        for rx in (c - 16, c, c + 16):
            out = over(out, (0.36, 0.42, 0.55, cover(rounded_box_d(x, y, rx, c + 18, 3, 28, 3))))
        out = over(out, (0.7, 0.76, 0.88, cover(lid_d(x, y))))
        if opened:
            out = over(out, (1.0, 0.3, 0.36, 0.9 * cover(abs(circle_d(x, y, c, c + 18, 54)) - 3)))
        return out

    png(path, size, size, pixel)


def sprites(stage_colors):
    for k, (color, accent) in enumerate(stage_colors):
        ball_icon("%s/Stage%d.png" % (SPRITES, k), color, accent)
    dot(SPRITES + "/SlotOff.png", "#c8cedb", "#8e97ab")
    dot(SPRITES + "/SlotOn.png", "#5cff7a", "#1f9e3a")
    coin(SPRITES + "/Coin.png")
    chest_icon(SPRITES + "/Chest.png")
    hand(SPRITES + "/HandUp.png", False)
    hand(SPRITES + "/HandPress.png", True)
    trash(SPRITES + "/TrashClosed.png", False)
    trash(SPRITES + "/TrashOpen.png", True)


# ---- the merge object list ------------------------------------------------------------------

STAGE_LENGTH = 5  # ball levels per progress stage: the template at index 4 is the first checkpoint


def main():
    common()
    write(MATERIALS + "/Trail.json", dump({"type": "Material", "shader": "Additive", "colors": {"_Color": "#ffffff"}}))
    titles = []
    for level in range(LEVELS):
        title, tpl = ball_template(level)
        titles.append(title)
        write("%s/Ball%02d.json" % (TEMPLATES, level), dump(tpl))
    write(TEMPLATES + "/Chest.json", dump(chest_template()))
    write(TEMPLATES + "/ChestTimer.json", dump(chest_timer_template()))
    for name, m in _materials.values():
        write("%s/%s.json" % (MATERIALS, name), dump(m))
    # One stage icon per stage, in the colour of the first ball of that stage, plus the one after.
    stage_count = (LEVELS + STAGE_LENGTH - 1) // STAGE_LENGTH + 1
    palette = ["#c9ccd6", "#ff9a1f", "#1f8cff", "#6a1fd1", "#dfe6ee", "#ffcc33"]
    accents = ["#7d8599", "#d0021b", "#0a4fb5", "#ffc62e", "#00b8d4", "#ff2b6a"]
    sprites(list(zip(palette, accents))[:stage_count])
    objects = [{"m_MergeObject": "%s/Ball%02d" % (TEMPLATES, level),
                "m_IsProgressCheckPoint": (level + 1) % STAGE_LENGTH == 0} for level in range(LEVELS)]
    merge_list = {
        "type": "MergeObjectList",
        "m_MergeObjects": objects,
        "m_MergeChestObjects": [{"m_MergeObject": TEMPLATES + "/Chest", "m_UnlockTime": 60}],
        "m_MinorSpriteUnactivated": SPRITES + "/SlotOff.png",
        "m_MinorSpriteActivated": SPRITES + "/SlotOn.png",
        "m_MergeVisualData": [{"m_ProgressImage": "%s/Stage%d.png" % (SPRITES, k)} for k in range(stage_count)],
        "m_InitialCost": 100,
        "m_MergeBuyPricingType": "MULTIPLICATIVE",
        "m_LinearUpgradeCostGrowth": 50,
        "m_MultiplicationFactorMinMax": [100, 5000],
        "m_CostGrowth": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
                                  {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}]},
        "m_RateOfChange": 20,
        "m_Multiplier": 1.25,
        # A purchase brings a ball five levels below the highest, six from ball level 15, at most 22.
        "m_BuyLevelSteps": [{"FromBallLevel": 1, "LevelsBehind": 5}, {"FromBallLevel": 15, "LevelsBehind": 6}],
        "m_MaxBuyLevel": 22,
    }
    write("config/merge/MergeObjectList.json", dump(merge_list))
    print("wrote %d ball models (%s), %d materials, %d stage icons" %
          (LEVELS, ", ".join(titles), len(_materials), stage_count))


if __name__ == "__main__":
    main()
