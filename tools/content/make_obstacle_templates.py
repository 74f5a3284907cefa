#!/usr/bin/env python3
"""Writes the object templates of the moving and physics obstacles (content/templates/track/).

Edit this script, not its output: python3 tools/content/make_obstacle_templates.py
"""
import json, os, struct
T = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'templates', 'track') + '/'
def mesh(name, m, mat, pos=(0,0,0), scale=1, rot=None, extra=None):
    n = {"name": name, "position": list(pos), "components": [{"type": "MeshRenderer", "mesh": m, "material": "materials/" + mat}], "scale": scale if isinstance(scale,(int,float)) else list(scale)}
    if rot: n["rotation"] = list(rot)
    if extra: n.update(extra)
    return n
def write(name, tree):
    with open(T + name + '.json', 'w') as f: json.dump(tree, f, indent=1); f.write('\n')
# A computer racer's cue at an obstacle: a trigger box on the Ignore Raycast layer (hooks, the
# bot's probes and the camera pass through it) that a racer entering it takes as its pending
# helper. It acts when the racer next aims within a unit (along the track) of the obstacle it
# names, or of the cue itself when it names none.
def ai_helper(kind, interaction, pos, size, obstacle=None, wait=None, name="AIHelper"):
    helper = {"type": "AIHelper", "ThisHelperType": kind, "ThisAIInteractionType": interaction}
    if obstacle: helper["obstacle"] = obstacle
    if wait: helper["WaitTimeForBall"] = wait
    return {"name": name, "layer": 2, "position": list(pos),
            "components": [{"type": "BoxCollider", "m_IsTrigger": True, "m_Size": list(size)}, helper]}

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

# A box built by NineSliceCube: a body stretched between eight corner caps that keep their size.
# `size` is the outside size; the box collider, when there is one, is sized to it by the builder.
# The cap edge is the first that gives back exactly the size as a float, and the collider starts
# at that size, so the builder finds nothing to change and the physics world is left as it was.
def sliced(size, body, cap_mat="Metal", collider=True, caps=(0.25, 0.2, 0.3, 0.15, 0.1)):
    for cap in caps:
        half = [(s - cap) / 2 for s in size]
        if all(f32(f32(f32(h) * 2) + f32(cap)) == f32(s) for h, s in zip(half, size)): break
    else:
        raise SystemExit('no corner cap gives back the size %r' % (size,))
    comps = [{"type": "BoxCollider", "m_Size": list(size)}] if collider else []
    comps.append({"type": "NineSliceCube", "m_Scale": half, "m_ColliderScaleOffset": [cap] * 3,
                  "m_ColliderScaleMultiplier": 2})
    corners = [mesh("Corner%d" % i, "box", cap_mat, scale=cap) for i in range(8)]
    return comps, [mesh("Body", "roundedBox", body), {"name": "Armature", "components": [], "children": corners}]

# A barrel lying across the track: rolls back toward -z once touched.
write('Barrel', {"name": "Barrel", "layer": 17, "components": [
    {"type": "Rigidbody", "m_Mass": 4, "m_IsKinematic": True},
    {"type": "CapsuleCollider", "m_Radius": 1.0, "m_Height": 4.0, "m_Direction": 0},
    {"type": "Barrell", "m_RB": ".", "m_Speed": 6}],
  "children": [mesh("Body", "cylinder", "Wood", rot=(0,0,90), scale=(2,4,2)),
               mesh("HoopA", "torus", "Metal", pos=(1.2,0,0), rot=(0,0,90), scale=(2.1,2.1,2.1)),
               mesh("HoopB", "torus", "Metal", pos=(-1.2,0,0), rot=(0,0,90), scale=(2.1,2.1,2.1))]})

# A block held in the air that drops when touched.
block, block_meshes = sliced((3, 1.2, 3), "Wood")
write('FallingBlock', {"name": "FallingBlock", "layer": 17, "components": [
    {"type": "Rigidbody", "m_Mass": 3, "m_IsKinematic": True}] + block + [
    {"type": "MakeNonKinematic", "m_RB": "."},
    {"type": "ResetStateOnCheckpoint", "m_ResetRBState": True, "m_RBTarget": "."}],
  "children": block_meshes})

# A tower of crates: hooking the base (or the ball hitting it) brings the whole stack down.
write('CrateStack', {"name": "CrateStack", "components": [], "children": [
  {"name": "Base", "layer": 17, "position": [0, 1, 0], "components": [
    {"type": "Rigidbody", "m_Mass": 2, "m_IsKinematic": True},
    ] + sliced((2, 2, 2), "Wood")[0] + [
    {"type": "UpdatePhysicsObstacle", "m_RBToUpdate": "Base", "m_AIInteractionPoint": "Base", "m_ShouldAttachHook": False,
     "m_ChainedRigidBodies": ["Middle", "Top"]}],
   "children": sliced((2, 2, 2), "Wood")[1]},
  {"name": "Middle", "layer": 0, "position": [0, 3.05, 0], "components": [
    {"type": "Rigidbody", "m_Mass": 1.5, "m_IsKinematic": True}] + sliced((2, 2, 2), "Fuse")[0],
   "children": sliced((2, 2, 2), "Fuse")[1]},
  {"name": "Top", "layer": 0, "position": [0, 5.1, 0], "components": [
    {"type": "Rigidbody", "m_Mass": 1, "m_IsKinematic": True}] + sliced((2, 2, 2), "Wood")[0],
   "children": sliced((2, 2, 2), "Wood")[1]}]})

# A hook block that glides between two points for as long as the level runs.
write('Mover', {"name": "Mover", "components": [
    {"type": "MoveAndRotate", "m_TransforToActOn": "Platform", "m_Action": "WaypointMovement",
     "m_ShouldLoop": True, "m_MoveTime": 3, "m_MoveEase": "InOutSine", "m_PathPoints": [[0, 8, 8]]},
    {"type": "ResetStateOnCheckpoint", "m_TransformTarget": "Platform"}],
  "children": [{"name": "Platform", "layer": 17, "position": [0, 8, 0], "components": [
      {"type": "Rigidbody", "m_IsKinematic": True}] + sliced((2.4, 1, 2.4), "HookPoint")[0] + [
      {"type": "ObstacleEventBus", "m_RealObstacle": ".", "AIHelper": "RideCue"}],
    "children": sliced((2.4, 1, 2.4), "HookPoint")[1] + [
                 mesh("Stripe", "box", "Metal", pos=(0,-0.55,0), scale=(2.5,0.12,2.5))]},
    # A racer at the platform hooks it and holds on while it carries it along the track.
    ai_helper("ENTRY", "WaitForSeconds", (0, 7, 0), (9, 8, 2), obstacle=".", wait=2.0, name="RideCue")]})

# A bar that starts turning on the first hook and keeps turning about the race's cross axis.
write('Turner', {"name": "Turner", "components": [
    {"type": "MoveAndRotate", "m_TransforToActOn": "Arm", "m_Action": "Rotation", "m_ShouldActOnlyOnAttach": True,
     "m_ShouldLoop": True, "m_RotationTime": 4, "m_TargetRotation": [360, 0, 0], "m_LoopType": "Incremental"},
    {"type": "ResetStateOnCheckpoint", "m_TransformTarget": "Arm"}],
  "children": [mesh("Hub", "cylinder", "Metal", rot=(0,0,90), scale=(1.2,0.6,1.2)),
    {"name": "Arm", "layer": 17, "components": [
      {"type": "Rigidbody", "m_IsKinematic": True},
      {"type": "BoxCollider", "m_Size": [0.8, 7, 0.8]},
      {"type": "ObstacleEventBus", "m_RealObstacle": "."}],
     "children": [mesh("Bar", "roundedBox", "HookPoint", scale=(0.8,7,0.8))]}]})

# A lift: the first latch raises its platform four units, once per checkpoint life.
write('Lift', {"name": "Lift", "components": [
    {"type": "EnablerObstacle", "m_MoverTransform": "Platform", "m_DirectionToTravel": "UP",
     "m_DistanceToTravel": 4, "m_TravelTime": 1.2, "m_Ease": "OutCubic"},
    {"type": "ResetStateOnCheckpoint", "m_TransformTarget": "Platform"}],
  "children": [mesh("Post", "cylinder", "Metal", pos=(1.8,2,0), scale=(0.3,8,0.3)),
    {"name": "Platform", "layer": 17, "components": [
      {"type": "Rigidbody", "m_IsKinematic": True}] + sliced((3, 0.6, 2), "HookPoint")[0] + [
      {"type": "ObstacleEventBus", "m_RealObstacle": ".", "AIHelper": "RideCue"}],
     "children": sliced((3, 0.6, 2), "HookPoint")[1]},
    # A racer at the lift hooks it and rides it up before it swings on.
    ai_helper("ENTRY", "WaitForSeconds", (0, 2.5, 0), (9, 8, 2), obstacle=".", wait=1.2, name="RideCue")]})

# A windmill that never stops: its sails sweep the track and break the ball.
write('Windmill', {"name": "Windmill", "components": [], "children": [
    mesh("Tower", "cylinder", "Metal", pos=(0,-4,0.6), scale=(0.6,8,0.6)),
    {"name": "Sails", "components": [
      {"type": "Rigidbody", "m_IsKinematic": True},
      {"type": "RotateObject", "m_UpdateCycle": "PerPhysicsStep", "m_Direction": [0, 0, 1], "m_Speed": 1.5}],
     "children": [
       {"name": "SailA", "layer": 10, "components": [{"type": "BoxCollider", "m_Size": [0.6, 9, 0.4]}],
        "children": [mesh("Blade", "roundedBox", "RedWall", scale=(0.6,9,0.4))]},
       {"name": "SailB", "layer": 10, "rotation": [0, 0, 90], "components": [{"type": "BoxCollider", "m_Size": [0.6, 9, 0.4]}],
        "children": [mesh("Blade", "roundedBox", "RedWall", scale=(0.6,9,0.4))]},
       mesh("Cap", "sphere", "Metal", scale=1.2)]}]})

# A weight hanging from a rope under a beam; the ball can hook and swing on it.
write('HangingWeight', {"name": "HangingWeight", "components": [
    {"type": "HangingObject", "m_Rope": "Rope", "m_StartKinematic": False, "m_Object": "Weight", "m_RopeLine": "Rope"}],
  "children": [
    {"name": "Anchor", "position": [0, 6, 0], "components": [], "children": [mesh("Bolt", "sphere", "Metal", scale=0.5)]},
    {"name": "Weight", "layer": 17, "position": [0, 1, 0], "components": [
      {"type": "Rigidbody", "m_Mass": 2, "m_IsKinematic": True},
      {"type": "SphereCollider", "m_Radius": 1.0},
      {"type": "RBObstacle", "m_AIInteractionPoint": "Weight"}],
     "children": [mesh("Ball", "sphere", "Fuse", scale=2)]},
    {"name": "Rope", "active": False, "components": [
      {"type": "Rope", "m_RestLength": 5, "m_Resolution": 0.4, "m_Att1Transform": "Anchor", "m_Att2Transform": "Weight",
       "m_PullBodies": True},
      {"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.16, "endWidth": 0.16,
       "startColor": "#d9c7a0", "endColor": "#d9c7a0", "textureTiling": 4, "material": "materials/Rope"}]}]})

# A chest whose lid a hook pulls open: the lid swinging up into the opener zone spills the coins.
write('CoinChest', {"name": "CoinChest", "components": [
    {"type": "BoxCollider", "m_IsTrigger": True, "m_Center": [0, 2.4, -1.6], "m_Size": [2.6, 1.2, 1.0]},
    {"type": "Chest", "m_TextsHolder": "Texts", "m_CoinCountText": "Texts/Count", "m_AIInteractionPoint": "Lid",
     "m_HingeRB": "Lid", "m_CoinBodyTemplate": "templates/track/ChestCoin", "m_SpawnPoint": ["SpawnA", "SpawnB"],
     "m_DisplayText": "Label", "m_VFX": "VFX"}],
  "children": [
    {"name": "Box", "layer": 0, "position": [0, 0.6, 0], "components": sliced((2.4, 1.2, 2.4), "Wood", "Coin")[0],
     "children": sliced((2.4, 1.2, 2.4), "Wood", "Coin")[1] + [
                  mesh("Band", "box", "Coin", pos=(0,0.1,1.22), scale=(2.5,0.25,0.05))]},
    # The lid opens to just past upright and rests there: flung further back it would hang out
    # behind the chest like a shelf, and a ball pulled up under it wedged at the chest's back.
    {"name": "Lid", "layer": 17, "tag": "ChestOpener", "position": [0, 1.45, 0], "components": [
      {"type": "Rigidbody", "m_Mass": 1, "m_IsKinematic": True, "m_AngularDrag": 2},
      {"type": "BoxCollider", "m_Size": [2.4, 0.4, 2.4]},
      {"type": "HingeJoint", "m_Anchor": [0, 0, -1.2], "m_Axis": [1, 0, 0], "m_UseLimits": True, "m_MinAngle": -100, "m_MaxAngle": 0},
      {"type": "ObstacleEventBus", "m_RealObstacle": "."}],
     "children": [mesh("Top", "roundedBox", "Wood", scale=(2.4,0.4,2.4)),
                  mesh("Lock", "box", "Coin", pos=(0,-0.1,1.22), scale=(0.4,0.4,0.1))]},
    {"name": "SpawnA", "position": [-0.5, 1.8, 0], "components": []},
    {"name": "SpawnB", "position": [0.5, 1.8, 0], "components": []},
    {"name": "Label", "position": [0, 4.2, 0], "components": [{"type": "TextMesh", "text": "4", "characterSize": 1.2,
      "billboard": True, "color": "#ffd34d", "outlineColor": "#000000c0"}]},
    {"name": "Texts", "active": False, "position": [0, 5.4, 0], "children": [
      {"name": "Count", "components": [{"type": "TextMesh", "text": "+4", "characterSize": 1.4, "billboard": True,
       "color": "#ffe680", "outlineColor": "#000000c0"}]}]},
    {"name": "VFX", "position": [0, 1.6, 0], "components": [{"type": "ParticleSystem", "preset": "particles/Confetti"}]}]})

# A coin that waits on a platform (or in a chest) until it is kicked or spilled, then flies home.
write('ChestCoin', {"name": "ChestCoin", "tag": "ChestCoin", "components": [
    {"type": "Rigidbody", "m_Mass": 20, "m_IsKinematic": True, "m_AngularDrag": 0.5},
    {"type": "SphereCollider", "m_Radius": 0.5},
    {"type": "CoinTraversal", "RB": "."}],
  "children": [mesh("Face", "cylinder", "Coin", rot=(90,0,0), scale=(0.72,0.108,0.72))]})

# A coin platform: a board pushes the parked coins over the kicker, which flings them to the ball.
coins = [{"template": "templates/track/ChestCoin", "overrides": {"name": "Coin%d" % i, "position": [x, 0.6, z]}}
         for i, (x, z) in enumerate([(-1.5, -1), (0, -1), (1.5, -1), (-1.5, 1), (0, 1), (1.5, 1)])]
write('CoinScraper', {"name": "CoinScraper", "components": [], "children": [
    {"name": "Deck", "layer": 0, "components": [{"type": "BoxCollider", "m_Size": [5, 0.2, 8]}],
     "children": [mesh("Plate", "box", "Metal", scale=(5,0.2,8))]},
    {"name": "Board", "layer": 17, "position": [0, 1, -3.5], "components": [
      {"type": "Rigidbody", "m_IsKinematic": True},
      {"type": "BoxCollider", "m_Size": [5, 1.6, 0.5]},
      {"type": "CoinScraper", "m_ScraperType": "Mover", "m_MoveModel": "Board", "m_MoveTarget": "Target"},
      {"type": "ResetStateOnCheckpoint"}],
     "children": [mesh("Plank", "roundedBox", "HookPoint", scale=(5,1.6,0.5))]},
    # The board comes to rest past the deck's edge: a racer left on the deck behind it rolls off
    # with its rope instead of hooking the parked board for ever.
    {"name": "Target", "position": [0, 1, 4.8], "components": []},
    {"name": "Kicker", "position": [0, 0.8, 4.2], "components": [
      {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [5, 1.6, 0.8]}, {"type": "ScraperTrigger"}],
     "children": [mesh("Lip", "box", "Coin", pos=(0,-0.6,0), scale=(5,0.3,0.8))]}] +
    # A racer that lands on the deck hooks the board in front of it with every blind shot: where
    # it comes to rest on the deck it climbs off instead, steeply up to the beams. One cue per
    # stretch of deck, since a cue acts only within a unit of itself.
    [ai_helper("EXIT", "ContinuousMovement", (0, 1.2, z), (6, 2.4, 1.5), name="ClimbOff%d" % i)
     for i, z in enumerate((-3, -1.5, 0, 1.5, 3))] + coins})

# A block of water on the track. Its object sits at the water line; the trigger fills the basin.
# A low rim runs along each side at the water line (no collider: the rails hold the track's sides).
rim = sliced((0.5, 0.4, 14.4), "Rail", collider=False)
write('Pool', {"name": "Pool", "layer": 4, "components": [
    {"type": "BoxCollider", "m_IsTrigger": True, "m_Center": [0, -1.5, 0], "m_Size": [7.6, 3, 14]},
    {"type": "Fluid", "SurfaceTransform": "Surface", "density": 1, "drag": 1.5, "angularDrag": 1}],
  "children": [
    {"name": "Surface", "components": [], "children": [
      mesh("Water", "box", "Water", pos=(0,-1.5,0), scale=(7.6,3,14))]},
    {"name": "RimL", "position": [4.05, 0, 0], "components": rim[0], "children": rim[1]},
    {"name": "RimR", "position": [-4.05, 0, 0], "components": rim[0], "children": rim[1]},
    {"template": "templates/track/FloatingCrate", "overrides": {"position": [0, 0, -3.5]}},
    {"template": "templates/track/FloatingLog", "overrides": {"position": [0, 0, 3]}}]})

# A crate that floats at one point; hooks hold on it and pull it about.
write('FloatingCrate', {"name": "FloatingCrate", "layer": 17, "components": [
    {"type": "Rigidbody", "m_Mass": 1, "m_AngularDrag": 0.5},
    {"type": "BoxCollider", "m_Size": [1.4, 1.4, 1.4]},
    {"type": "BasicFluidInteractor", "customVolume": 1, "simulateWaterTurbulence": True, "turbulenceStrength": 0.6},
    {"type": "RBObstacle", "m_AIInteractionPoint": "."}],
  "children": [mesh("Crate", "roundedBox", "Wood", scale=1.4)]})

# A log that floats on four points, so it tilts and bobs along its length.
write('FloatingLog', {"name": "FloatingLog", "layer": 17, "components": [
    {"type": "Rigidbody", "m_Mass": 2, "m_AngularDrag": 0.5},
    {"type": "CapsuleCollider", "m_Radius": 0.5, "m_Height": 4.0, "m_Direction": 2},
    {"type": "ComplexFluidInteractor", "customVolume": 0.5,
     "floaters": ["FloaterA", "FloaterB", "FloaterC", "FloaterD"]},
    {"type": "RBObstacle", "m_AIInteractionPoint": "."}],
  "children": [mesh("Log", "capsule", "Wood", rot=(90,0,0), scale=(1,2,1)),
               {"name": "FloaterA", "position": [-0.3, -0.3, -1.5]}, {"name": "FloaterB", "position": [0.3, -0.3, -1.5]},
               {"name": "FloaterC", "position": [-0.3, -0.3, 1.5]}, {"name": "FloaterD", "position": [0.3, -0.3, 1.5]}]})

# A rocket standing on the track under its invitation; a hook on it starts the ride to space.
write('Rocket', {"name": "Rocket", "layer": 17, "components": [
    {"type": "Rigidbody", "m_IsKinematic": True},
    {"type": "CapsuleCollider", "m_Radius": 1.1, "m_Height": 6.0, "m_Direction": 1},
    {"type": "Rocket", "m_TryMeText": "TryMe"}],
  "children": [
    mesh("Body", "cylinder", "RocketBody", scale=(2,4,2)),
    mesh("Nose", "cone", "RocketRed", pos=(0,3.2,0), scale=(2,2.4,2)),
    mesh("Window", "sphere", "Glass", pos=(0,1.1,1.0), scale=(0.8,0.8,0.3)),
    mesh("FinL", "box", "RocketRed", pos=(-1.2,-1.6,0), rot=(0,0,-20), scale=(0.3,1.8,1.2)),
    mesh("FinR", "box", "RocketRed", pos=(1.2,-1.6,0), rot=(0,0,20), scale=(0.3,1.8,1.2)),
    mesh("FinB", "box", "RocketRed", pos=(0,-1.6,-1.2), rot=(20,0,0), scale=(1.2,1.8,0.3)),
    mesh("Nozzle", "cone", "Metal", pos=(0,-2.3,0), rot=(180,0,0), scale=(1.4,0.8,1.4)),
    {"name": "Flame", "position": [0, -3, 0], "components": [
      {"type": "ParticleSystem", "preset": "particles/RocketFlame", "playOnAwake": True}]},
    {"name": "TryMe", "position": [0, 5.6, 0], "components": [
      {"type": "TextMesh", "text": "TRY ME!", "characterSize": 1.3, "billboard": True, "color": "#ffe14d",
       "outlineColor": "#000000d0"}]}] +
    # The rocket is the player's: a racer whose blind shot caught it and pulled it down to the pad
    # climbs off to the beams where it comes to rest.
    [ai_helper("EXIT", "ContinuousMovement", (0, 2, z), (9, 8, 1.5), name="ClimbOff%d" % i)
     for i, z in enumerate((-1.5, 0, 1.5))]})

# Scenery of the space visits: planets with rings far off the track, and a field of stars.
write('Planet', {"name": "Planet", "components": [], "children": [
    mesh("Globe", "sphere", "PlanetA", scale=14),
    mesh("Ring", "torus", "PlanetRing", rot=(70,0,20), scale=(24,24,2))]})
write('Moon', {"name": "Moon", "components": [], "children": [mesh("Globe", "sphere", "PlanetB", scale=8)]})
stars = [mesh("Star%d" % i, "sphere", "Star", pos=(-45 - (i * 37) % 60, -25 + (i * 53) % 80, -50 + (i * 71) % 200),
              scale=0.5 + (i % 3) * 0.3) for i in range(60)]
write('StarField', {"name": "StarField", "components": [], "children": stars})

# ---- the giant: eleven bodies on cone-twist and hinge joints, flat under the root -----------
# Built facing +z (its walking direction), feet on the ground at y 0, about eleven units tall.
def cap(radius, height):
    return {"type": "CapsuleCollider", "m_Radius": radius, "m_Height": height, "m_Direction": 1}

def bone(name, pos, mass, collider, visuals, joint=None, limb=None, kinematic=False):
    comps = [{"type": "Rigidbody", "m_Mass": mass, "m_IsKinematic": kinematic, "m_AngularDrag": 2.0,
              "m_SleepThreshold": 0}, collider]
    if joint: comps.append(joint)
    if limb is not None: comps.append({"type": "GiantLimb", "m_Giant": ".", "m_RB": limb})
    return {"name": name, "layer": 17, "position": list(pos), "components": comps, "children": visuals}

def cone(parent, anchor, swing1, swing2, twist):
    return {"type": "ConeTwistJoint", "m_ConnectedBody": parent, "m_Anchor": list(anchor), "m_TwistAxis": [0, 1, 0],
            "m_SwingSpan1": swing1, "m_SwingSpan2": swing2, "m_TwistSpan": twist}

def hinge(parent, anchor, lo, hi):
    return {"type": "HingeJoint", "m_ConnectedBody": parent, "m_Anchor": list(anchor), "m_Axis": [1, 0, 0],
            "m_UseLimits": True, "m_MinAngle": lo, "m_MaxAngle": hi}

def giant_bones():
    bones = [
        bone("Pelvis", (0, 5.0, 0), 10, {"type": "BoxCollider", "m_Size": [2.4, 1.2, 1.5]},
             [mesh("Hips", "roundedBox", "GiantCloth", scale=(2.5, 1.3, 1.6)),
              mesh("Belt", "box", "GiantBelt", pos=(0, 0.55, 0), scale=(2.6, 0.3, 1.7)),
              mesh("Buckle", "box", "Coin", pos=(0, 0.55, 0.86), scale=(0.5, 0.35, 0.08))],
             limb=["Pelvis"], kinematic=True),
        bone("Chest", (0, 7.2, 0), 12, cap(1.3, 3.4),
             [mesh("Torso", "capsule", "GiantSkin", scale=(2.6, 1.7, 2.0)),
              mesh("Tunic", "capsule", "GiantCloth", pos=(0, -0.5, 0), scale=(2.7, 1.2, 2.1)),
              mesh("Strap", "box", "GiantBelt", pos=(0, 0.3, 0), rot=(0, 0, 40), scale=(0.35, 3.6, 2.15))],
             joint={"type": "FixedJoint", "m_ConnectedBody": "Pelvis"}, limb=["Chest"]),
        bone("Head", (0, 10.0, 0), 4, {"type": "SphereCollider", "m_Radius": 1.05},
             [mesh("Skull", "sphere", "GiantSkin", scale=2.1),
              mesh("Hair", "sphere", "GiantHair", pos=(0, 0.45, -0.2), scale=(2.2, 1.4, 2.1)),
              mesh("Beard", "cone", "GiantHair", pos=(0, -0.85, 0.55), rot=(160, 0, 0), scale=(1.5, 1.3, 0.9)),
              mesh("EyeL", "sphere", "GiantEye", pos=(0.38, 0.15, 0.92), scale=0.38),
              mesh("EyeR", "sphere", "GiantEye", pos=(-0.38, 0.15, 0.92), scale=0.38),
              mesh("PupilL", "sphere", "GiantPupil", pos=(0.38, 0.15, 1.08), scale=0.17),
              mesh("PupilR", "sphere", "GiantPupil", pos=(-0.38, 0.15, 1.08), scale=0.17),
              mesh("BrowL", "box", "GiantHair", pos=(0.4, 0.45, 0.95), rot=(0, 0, -12), scale=(0.5, 0.12, 0.12)),
              mesh("BrowR", "box", "GiantHair", pos=(-0.4, 0.45, 0.95), rot=(0, 0, 12), scale=(0.5, 0.12, 0.12)),
              mesh("Nose", "sphere", "GiantSkin", pos=(0, -0.1, 1.05), scale=(0.35, 0.45, 0.35)),
              mesh("EarL", "sphere", "GiantSkin", pos=(1.02, 0, 0), scale=(0.25, 0.5, 0.35)),
              mesh("EarR", "sphere", "GiantSkin", pos=(-1.02, 0, 0), scale=(0.25, 0.5, 0.35))],
             joint=cone("Chest", (0, -1.0, 0), 30, 30, 30), limb=["Head"]),
    ]
    for side, x in (("L", 1.95), ("R", -1.95)):
        bones += [
            bone("UpperArm" + side, (x, 7.3, 0), 3, cap(0.5, 2.4),
                 [mesh("Arm", "capsule", "GiantSkin", scale=(1.0, 1.2, 1.0)),
                  mesh("Sleeve", "capsule", "GiantCloth", pos=(0, 0.55, 0), scale=(1.1, 0.55, 1.1))],
                 joint=cone("Chest", (0, 1.1, 0), 70, 70, 30), limb=["UpperArm" + side]),
            bone("LowerArm" + side, (x, 5.1, 0), 2, cap(0.45, 2.2),
                 [mesh("Forearm", "capsule", "GiantSkin", scale=(0.9, 1.1, 0.9)),
                  mesh("Hand", "sphere", "GiantSkin", pos=(0, -1.2, 0.1), scale=(0.95, 1.0, 0.8)),
                  mesh("Cuff", "cylinder", "GiantBelt", pos=(0, -0.6, 0), scale=(1.0, 0.12, 1.0))],
                 joint=hinge("UpperArm" + side, (0, 1.05, 0), -120, 10), limb=["LowerArm" + side, "UpperArm" + side]),
            bone("Thigh" + side, (x * 0.36, 3.5, 0), 5, cap(0.62, 2.6),
                 [mesh("Leg", "capsule", "GiantCloth", scale=(1.25, 1.3, 1.25))],
                 joint=cone("Pelvis", (0, 1.2, 0), 50, 25, 10), limb=["Thigh" + side]),
            bone("Shin" + side, (x * 0.36, 1.2, 0), 4, cap(0.52, 2.4),
                 [mesh("Calf", "capsule", "GiantSkin", scale=(1.05, 1.2, 1.05)),
                  mesh("Boot", "roundedBox", "GiantBelt", pos=(0, -0.95, 0.3), scale=(1.1, 0.55, 1.7))],
                 joint=hinge("Thigh" + side, (0, 1.15, 0), -5, 120), limb=["Shin" + side]),
        ]
    return bones

def giant_pose():
    def b(name, axis=(1, 0, 0), stand=0, walk=0, phase=0):
        return {"Body": name, "Joint": name if name != "Pelvis" else None, "SwingAxis": list(axis),
                "StandAngle": stand, "WalkAngle": walk, "WalkPhase": phase}
    return [b("Pelvis"), b("Chest", stand=-4), b("Head"),
            b("UpperArmL", walk=22, phase=180), b("LowerArmL", stand=-15, walk=8, phase=180),
            b("ThighL", walk=24, phase=0), b("ShinL", stand=4, walk=14, phase=-90),
            b("UpperArmR", walk=22, phase=0), b("LowerArmR", stand=-15, walk=8, phase=0),
            b("ThighR", walk=24, phase=180), b("ShinR", stand=4, walk=14, phase=90)]

def giant(name, kind, waypoints):
    ways = [{"name": "Waypoint%d" % i, "position": [0, 0, z]} for i, z in enumerate(waypoints)]
    # A racer that reaches the giant aims at his head, over the beams, and swings past him.
    reach = max([abs(z) for z in waypoints] + [0]) + 2
    ways.append(ai_helper("ENTRY", "BasicAim", (0, 7, 0), (9, 8, 2 * reach), obstacle="Head", name="HeadCue"))
    # The giant moves its pelvis before the rag-doll poses the limbs on it, in the same step.
    write(name, {"name": name, "components": [
        {"type": "Giant", "m_GiantType": kind, "m_RagdollController": ".", "m_RBToMove": "Pelvis",
         "m_Waypoints": ["Waypoint%d" % i for i in range(len(waypoints))], "m_MoveSpeed": 2.5},
        {"type": "Ragdoll", "m_Bones": giant_pose(), "m_GaitCyclesPerSecond": 0.45, "m_ResponseTime": 0.12,
         "m_MaxMotorImpulse": 900}],
      "children": giant_bones() + ways})

# A giant standing across the track: hook any limb and down he goes.
giant('Giant', "FallType", [])
# A giant pacing along the track between three waypoints; a hooked limb flails for a moment.
giant("WalkingGiant", "MovingType", [0, 5, -5])
