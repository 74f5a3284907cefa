#!/usr/bin/env python3
"""Writes the track pieces of the moving and physics obstacles (content/levels/moving/pieces/).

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

# name: [(object key, percent along the spline, offset)]
PIECES = {
    'Barrels': [('HookBeam', 0.08, BEAM), ('Barrel', 0.35, 1.0), ('HookBeam', 0.4, BEAM),
                ('Barrel', 0.7, 1.0), ('HookBeam', 0.72, BEAM), ('HookBeam', 0.97, BEAM)],
    'Crates': [('HookBeam', 0.08, BEAM), ('CrateStack', 0.3, 0.0), ('HookBeam', 0.42, BEAM),
               ('FallingBlock', 0.62, 6.0), ('HookBeam', 0.75, BEAM), ('HookBeam', 0.97, BEAM)],
    'Movers': [('HookBeam', 0.08, BEAM), ('Mover', 0.25, 0.0), ('Lift', 0.55, 4.5),
               ('HookBeam', 0.7, BEAM), ('Turner', 0.85, 6.0), ('HookBeam', 0.98, BEAM)],
    'Windmills': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.3, BEAM), ('Windmill', 0.45, 4.0),
                  ('HangingWeight', 0.62, 3.5), ('HookBeam', 0.8, BEAM), ('HookBeam', 0.97, BEAM)],
    'Chests': [('HookBeam', 0.08, BEAM), ('CoinChest', 0.3, 0.0), ('HookBeam', 0.38, BEAM),
               ('CoinScraper', 0.62, 0.0), ('HookBeam', 0.7, BEAM), ('HookBeam', 0.97, BEAM)],
    'Pool': [('HookBeam', 0.08, BEAM), ('HookBeam', 0.32, BEAM), ('Pool', 0.5, 3.0),
             ('HookBeam', 0.62, BEAM), ('HookBeam', 0.85, BEAM), ('HookBeam', 0.98, BEAM)],
}


def piece(name, objects, base):
    p = copy.deepcopy(base)
    p['name'] = name
    level_object = next(c for c in p['components'] if c['type'] == 'HCLevelObject')
    level_object['m_OnPathObjects'] = [
        {'ObjectKey': key, 'PositionOnSpline': at, 'PositionOffset': [0, y, 0]} for key, at, y in objects]
    return p


def main():
    with open(BASE) as f:
        base = json.load(f)
    os.makedirs(OUT, exist_ok=True)
    for name, objects in PIECES.items():
        with open(os.path.join(OUT, name + '.json'), 'w') as f:
            json.dump(piece(name, objects, base), f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    main()
