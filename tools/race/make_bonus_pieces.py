# Builds the bonus finish pieces from the plain finish piece's ground, rails and kill floor.
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
base = json.load(open(os.path.join(ROOT, 'content/levels/pieces/Finish.json')))
LENGTH = 64.0
RAMP_START, RAMP_END, RAMP_TOP = 10.0, 22.0, 4.0   # the finish-line ramp along z, and its height
LAUNCH = (0.0, RAMP_TOP + 3.0, RAMP_END)            # where the ball freezes (3 above the spline)
WALL_Z = RAMP_END + 13.0                            # the face of the platform wall
GLASS_Z = WALL_Z - 3.0
TILE_H = 3.6

def piece(name, multipliers, race, moving=()):
    d = copy.deepcopy(base)
    d['name'] = name
    comps = d['components']
    comps[1]['m_Points'] = [{"position": [0, 0, 0]}, {"position": [0, 0, LENGTH / 2]}, {"position": [0, 0, LENGTH]}]
    paths = [{"ObjectKey": "HookBeam", "PositionOnSpline": 0.02, "PositionOffset": [0, 9.0, 0]}]
    if race:
        paths.insert(0, {"ObjectKey": "FinishRace", "PositionOnSpline": 0.01, "PositionOffset": [0, 0, 0]})
    paths.append({"ObjectKey": "StopWall", "PositionOnSpline": 1.0, "PositionOffset": [0, 0, 0]})
    comps[0]['m_OnPathObjects'] = paths
    kids = d['children']
    kids.append({"name": "BonusStart", "position": [0, 0, 2.0], "components": [
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [10, 40, 3], "m_Center": [0, 20, 0]},
        {"type": "BonusStart", "m_StartingPoint": "BonusStart"}]})
    ramp_pts = [{"position": [0, 0.05 + RAMP_TOP * t * t, RAMP_START + (RAMP_END - RAMP_START) * t]}
                for t in (0.0, 0.33, 0.66, 1.0)]
    kids.append({"name": "FinishLine", "layer": 27, "components": [
        {"type": "SplineComputer", "m_Type": "CatmullRom", "m_Points": ramp_pts},
        {"type": "SplinePathMesh", "m_Spline": "FinishLine", "m_Width": 5.0, "m_Thickness": 0.6,
         "m_Offset": [0, 0, 0], "m_UvTiling": [1, 0.25]},
        {"type": "MeshRenderer", "materials": ["materials/Finish"]},
        {"type": "MeshCollider"}, {"type": "PathMeshGeometry"}]})
    kids.append({"name": "BonusLaunch", "position": [LAUNCH[0], LAUNCH[1], LAUNCH[2] - 0.6], "components": [
        {"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": 1.2},
        {"type": "BonusLaunch", "m_SplineCollider": "FinishLine"}]})
    row = {"name": "BonusRow", "components": [{"type": "BonusRandomiser",
           "m_Platforms": ["BonusRow/Platform%d" % i for i in range(len(multipliers))]}], "children": []}
    mats = ["materials/BonusTileA", "materials/BonusTileB"]
    for i, m in enumerate(multipliers):
        y = LAUNCH[1] - 1.0 + TILE_H * (i + 0.5)
        row['children'].append({"name": "Platform%d" % i, "layer": 15, "position": [0, y, WALL_Z + 0.4 * i],
            "components": [
                {"type": "BoxCollider", "m_Size": [8, TILE_H - 0.3, 1]},
                {"type": "MeshRenderer", "mesh": "box", "material": mats[i % 2]},
                {"type": "BonusPlatform", "Renderer": "BonusRow/Platform%d" % i, "Text": "BonusRow/Platform%d/Label" % i,
                 "Multiplier": m, "m_IsMoving": i in moving, "m_YPosMinMax": [0.5, 1.0]}],
            "scale": [1, 1, 1],
            "children": [{"name": "Label", "position": [4.4, 0, 0], "components": [
                {"type": "TextMesh", "text": "x%d" % m, "characterSize": 1.8, "color": "#ffffff",
                 "outlineColor": "#2a1a5a", "outlineWidth": 0.12, "billboard": True}]}]})
    kids.append(row)
    for i in range(len(multipliers)):
        y = LAUNCH[1] - 1.0 + TILE_H * (i + 0.5)
        kids.append({"name": "Glass%d" % i, "position": [0, y, GLASS_Z], "components": [
            {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [8, TILE_H, 0.4]},
            {"type": "MeshRenderer", "mesh": "box", "material": "materials/Glass"},
            {"type": "BonusGlassWall", "m_HookHitLayer": 0, "m_SingleWallMesh": "Glass%d" % i,
             "m_Collider": "Glass%d" % i, "m_BrokenWallTemplate": "templates/track/BonusGlassShards"}],
            "scale": [1, 1, 1]})
    # the glass panes are boxes of the collider's size: scale the mesh child instead
    for k in kids:
        if k['name'].startswith('Glass'):
            box = k['components'][0]['m_Size']
            k['components'] = [c for c in k['components'] if c['type'] != 'MeshRenderer']
            k['children'] = [{"name": "Pane", "scale": box, "components": [
                {"type": "MeshRenderer", "mesh": "box", "material": "materials/Glass"}]}]
            k['components'][-1]['m_SingleWallMesh'] = k['name'] + "/Pane"
        if k['name'] == 'BonusRow':
            for p in k['children']:
                size = p['components'][0]['m_Size']
                p['components'] = [c for c in p['components'] if c['type'] != 'MeshRenderer']
                p['children'].insert(0, {"name": "Slab", "scale": size, "components": [
                    {"type": "MeshRenderer", "mesh": "box", "material": mats[int(p['name'][8:]) % 2]}]})
                p['components'][-1]['Renderer'] = "BonusRow/%s/Slab" % p['name']
    return d

out = os.path.join(ROOT, 'content/levels/race/pieces/')
json.dump(piece("Bonus", [2, 3, 5, 10, 4, 20], race=False), open(out + 'Bonus.json', 'w'), indent=1)
json.dump(piece("RaceBonus", [2, 3, 5, 10, 4, 25], race=True), open(out + 'RaceBonus.json', 'w'), indent=1)
json.dump(piece("RaceBonusMoving", [2, 5, 3, 10, 4, 50], race=True, moving=(1, 3, 5)), open(out + 'RaceBonusMoving.json', 'w'), indent=1)
