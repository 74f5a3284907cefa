#!/usr/bin/env python3
"""Writes the track pieces of the moving and physics obstacles (content/levels/moving/pieces/) and
of the space visits (content/levels/space/pieces/).

Each piece is the plain straight piece (ground, base, rails, kill floor along a 36-unit spline)
with its obstacles and hook beams placed along the spline by object key. Edit this script, not
its output: python3 tools/content/make_obstacle_pieces.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
BASE = os.path.join(ROOT, 'content', 'levels', 'pieces', 'Machines.json')
OUT = os.path.join(ROOT, 'content', 'levels', 'moving', 'pieces')

BEAM = 9.0
OVER_GIANT = 15.0  # the walking giant's head is at 11

# name: [(object key, percent along the spline, offset)]
PIECES = {
    'Barrels': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.24, BEAM), ('Barrel', 0.35, 1.0), ('HookBeam', 0.45, BEAM),
                ('Barrel', 0.7, 1.0), ('HookBeam', 0.72, BEAM), ('HookBeam', 0.97, BEAM)],
    'Crates': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.22, BEAM), ('CrateStack', 0.3, 0.0), ('HookBeam', 0.42, BEAM),
               ('FallingBlock', 0.52, 6.0), ('HookBeam', 0.62, BEAM), ('HookBeam', 0.8, BEAM), ('HookBeam', 0.97, BEAM)],
    'Movers': [('HookBeam', 0.08, BEAM), ('Mover', 0.25, 0.0), ('Lift', 0.55, 4.5),
               ('HookBeam', 0.7, BEAM), ('Turner', 0.85, 6.0), ('HookBeam', 0.98, BEAM)],
    # The beam past the sails is a hold within one shot of the beam before them: the shot is timed
    # through a gap of the turning sails instead of waiting for the weight behind them.
    'Windmills': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.3, BEAM), ('Windmill', 0.45, 4.0),
                  ('HookBeam', 0.56, BEAM), ('HangingWeight', 0.62, 3.5), ('HookBeam', 0.8, BEAM),
                  ('HookBeam', 0.97, BEAM)],
    # The chest and the coin platform float above the race line: a ball on the ground rolls under.
    'Chests': [('HookBeam', 0.08, BEAM), ('CoinChest', 0.3, 4.0), ('HookBeam', 0.38, BEAM),
               ('CoinScraper', 0.62, 4.0), ('HookBeam', 0.7, BEAM), ('HookBeam', 0.97, BEAM)],
    'RocketPad': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.3, BEAM), ('Rocket', 0.5, 6.0),
                  ('HookBeam', 0.7, BEAM), ('HookBeam', 0.97, BEAM)],
    # Beams stand clear of the giants' reach: a fallen giant lies across the ground, a walking one
    # paces five units either way of its place, under a beam high over his head: hanging from the
    # giant himself gets a ball nowhere (he walks into it), the beam swings it over him.
    'GiantFall': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.3, BEAM), ('HookBeam', 0.45, BEAM), ('Giant', 0.55, 0.0),
                  ('HookBeam', 0.66, BEAM), ('HookBeam', 0.82, BEAM), ('HookBeam', 0.97, BEAM)],
    'GiantWalk': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.22, BEAM), ('WalkingGiant', 0.5, 0.0),
                  ('HookBeam', 0.44, OVER_GIANT), ('HookBeam', 0.78, BEAM), ('HookBeam', 0.97, BEAM)],
    'Pool': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.32, BEAM), ('Pool', 0.5, 3.0),
             ('HookBeam', 0.62, BEAM), ('HookBeam', 0.85, BEAM), ('HookBeam', 0.98, BEAM)],
}


# Space-visit pieces: the same track under planets and stars set well behind it.
SPACE_PIECES = {
    'Orbit': [('StarField', 0.0, 0.0), ('Planet', 0.5, (-95, 30, 0)), ('HookBeam', 0.08, BEAM),
              ('HookBeam', 0.35, BEAM), ('FloatingCrate', 0.5, 7.0), ('HookBeam', 0.65, BEAM), ('HookBeam', 0.95, BEAM)],
    'Moonwalk': [('StarField', 0.0, 0.0), ('Moon', 0.6, (-70, 18, 0)), ('HookBeam', 0.1, BEAM),
                 ('Turner', 0.35, 6.0), ('HookBeam', 0.6, BEAM), ('Lift', 0.8, 4.5), ('HookBeam', 0.97, BEAM)],
}
SPACE_OUT = os.path.join(ROOT, 'content', 'levels', 'space', 'pieces')


def offset(at):
    return list(at) if isinstance(at, tuple) else [0, at, 0]


def piece(name, objects, base):
    p = copy.deepcopy(base)
    p['name'] = name
    level_object = next(c for c in p['components'] if c['type'] == 'HCLevelObject')
    level_object['m_OnPathObjects'] = [
        {'ObjectKey': key, 'PositionOnSpline': at, 'PositionOffset': offset(y)} for key, at, y in objects]
    return p


def main():
    with open(BASE) as f:
        base = json.load(f)
    for out, pieces in ((OUT, PIECES), (SPACE_OUT, SPACE_PIECES)):
        os.makedirs(out, exist_ok=True)
        for name, objects in pieces.items():
            with open(os.path.join(out, name + '.json'), 'w') as f:
                json.dump(piece(name, objects, base), f, indent=1)
                f.write('\n')


if __name__ == '__main__':
    main()
