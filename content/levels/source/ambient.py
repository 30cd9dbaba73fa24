"""The living things of the rooms: curtains stirring at the windows, ceiling fans, clocks whose
hands go round, fish tanks, and the cleaning robot of the laundry with its dirty floor.

rooms.py hands every written room file to decorate(); each room gets what suits it, placed
where it hides no clue: every mover keeps clear of the clues, and the content check
(keyhole --check-content) verifies it.
"""
import json
import math
import os

from rooms_common import OUT, TOP, dumps

# Rough half sizes (x, z) of the furniture seen from above, before its turn; small things 0.25.
HALF = {
    "bed_double": (1.0, 1.15), "bed_single": (0.55, 1.1), "sofa": (1.05, 0.5), "armchair": (0.45, 0.45),
    "coffee_table": (0.6, 0.4), "dining_table": (1.0, 0.55), "round_table": (0.55, 0.55),
    "desk": (0.75, 0.4), "dresser": (0.6, 0.3), "bookshelf": (0.6, 0.2), "wardrobe": (0.7, 0.35),
    "counter": (0.6, 0.35), "kitchen_island": (0.9, 0.45), "reception_desk": (1.4, 0.45),
    "piano": (0.8, 0.4), "fireplace": (0.8, 0.3), "hot_tub": (1.15, 1.15), "fountain": (1.05, 1.05),
    "bathtub": (0.9, 0.45), "massage_table": (0.4, 1.0), "sun_lounger": (0.35, 0.95),
    "washing_machine": (0.32, 0.32), "ironing_board": (0.65, 0.2), "bench": (0.7, 0.25),
    "chair": (0.28, 0.28), "office_chair": (0.3, 0.3), "plant_big": (0.4, 0.4), "palm": (0.5, 0.5),
    "column": (0.3, 0.3), "floor_lamp": (0.25, 0.25), "filing_cabinet": (0.25, 0.3),
    "laundry_basket": (0.3, 0.3), "crate": (0.3, 0.3), "towel_rack": (0.4, 0.15),
    "shelf_low": (0.6, 0.2), "sink_counter": (0.6, 0.3), "tv_stand": (0.7, 0.25),
    "side_table": (0.3, 0.3), "nightstand": (0.25, 0.25), "stove": (0.4, 0.35), "fridge": (0.4, 0.4),
    "cash_desk": (0.9, 0.4), "luggage_cart": (0.5, 0.35), "chest": (0.4, 0.3), "coat_rack": (0.25, 0.25),
    "toilet": (0.25, 0.35), "shower_tray": (0.5, 0.5), "washbasin": (0.3, 0.25), "stool": (0.2, 0.2),
}
FLAT = {"wall", "window", "mat", "rug_rect", "rug_round", "floor_wood", "floor_tiles", "floor_carpet"}
# Surfaces a clock may stand on.
CLOCK_SURFACES = ("side_table", "nightstand", "desk", "dresser", "shelf_low", "counter", "tv_stand")


def _pos(o):
    return o["position"]


def _yaw(o):
    r = o.get("rotation", 0)
    return r if isinstance(r, (int, float)) else r[1]


def _half(o):
    if "size" in o and o["model"] not in FLAT:
        hx, hz = o["size"][0] / 2, o["size"][2] / 2
    else:
        hx, hz = HALF.get(o["model"], (0.25, 0.25))
    if int(round(_yaw(o) / 90.0)) % 2:
        hx, hz = hz, hx
    s = o.get("scale", 1)
    s = s if isinstance(s, (int, float)) else s[0]
    return hx * s, hz * s


class Layout:
    """What stands where in one room file: the clues and the furniture, as rectangles."""

    def __init__(self, data):
        self.data = data
        b = data["bounds"]
        self.xmin, self.xmax, self.zmin, self.zmax = b["xMin"], b["xMax"], b["zMin"], b["zMax"]
        self.names = {o["name"] for o in data["objects"]} | {c["name"] for c in data["clues"]}
        parents = {o["name"]: o for o in data["objects"]}
        self.clues = []
        for c in data["clues"]:
            x, y, z = _pos(c)
            # Children sit inside their parents (a drawer of a dresser, a box on a shelf): every
            # parent's place counts, up to the room.
            p, seen = c.get("parent"), set()
            while p in parents and p not in seen:
                seen.add(p)
                px, _, pz = _pos(parents[p])
                x, z = x + px, z + pz
                p = parents[p].get("parent")
            self.clues.append((x, z))
        self.things = []
        for o in data["objects"]:
            if o["model"] in FLAT or o.get("parent"):
                continue
            x, _, z = _pos(o)
            hx, hz = _half(o)
            self.things.append((x - hx, x + hx, z - hz, z + hz))

    def clue_clear(self, x, z, radius):
        return all(math.hypot(x - cx, z - cz) >= radius for cx, cz in self.clues)

    def floor_clear(self, x, z, hx, hz, margin=0.1):
        if x - hx < self.xmin + 0.3 or x + hx > self.xmax - 0.3 or z - hz < self.zmin + 0.3 or z + hz > self.zmax - 0.3:
            return False
        return all(x + hx + margin <= a or x - hx - margin >= b or z + hz + margin <= c or z - hz - margin >= d
                   for a, b, c, d in self.things)

    def unique(self, base):
        name, i = base, 2
        while name in self.names:
            name, i = "%s%d" % (base, i), i + 1
        self.names.add(name)
        return name

    def add(self, obj):
        self.data["objects"].append(obj)

    def mover(self, m):
        self.data.setdefault("ambientMovers", []).append(m)


def curtains(room):
    """Two curtains beside each window of the top wall, drawn open, stirring."""
    n = 0
    for w in [o for o in room.data["objects"] if o["model"] == "window"]:
        x, _, z = _pos(w)
        if int(round(_yaw(w) / 90.0)) % 2:
            continue  # side walls: the curtain would lie along the wall, hard to see from above
        half = w.get("size", [1.6])[0] / 2
        hinge_z = room.zmax - 0.25 - 0.07
        for side in (-1, 1):
            hx = x + side * (half + 0.02)
            mid = hx + side * 0.36
            if not room.clue_clear(mid, hinge_z, 0.85):
                continue
            name = room.unique("Curtain")
            room.add({"name": name, "model": "curtain", "position": [round(hx, 3), 0, round(hinge_z, 3)],
                      "rotation": 0 if side > 0 else 180, "collider": "none"})
            room.mover({"kind": "curtain", "object": name, "swayAngle": 7.0, "swayPeriod": 3.6 + 0.5 * n})
            n += 1
    return n


def ceiling_fan(room, height=1.75):
    """A ceiling fan over the most open spot of the room's middle, far from every clue."""
    best = None
    for ix in range(-6, 7):
        for iz in range(-12, 13):
            x, z = ix * 0.35, iz * 0.35
            if abs(x) > (room.xmax - room.xmin) / 2 - 1.2 or abs(z) > (room.zmax - room.zmin) / 2 - 1.5:
                continue
            d = min(math.hypot(x - cx, z - cz) for cx, cz in room.clues)
            if d >= 1.25 and (best is None or d > best[0] + 0.3 or (d > best[0] - 0.3 and abs(x) + abs(z) < abs(best[1]) + abs(best[2]))):
                best = (d, x, z)
    if not best:
        return 0
    name = room.unique("CeilingFan")
    room.add({"name": name, "model": "ceiling_fan", "position": [round(best[1], 3), height, round(best[2], 3)],
              "rotation": [-90, 0, 0], "collider": "none"})
    room.mover({"kind": "tableFan", "object": name, "blades": name, "bladeSpeed": 240})
    return 1


def clock(room):
    """A clock lying face up on a free surface, its second hand stepping round."""
    for o in room.data["objects"]:
        if o["model"] not in CLOCK_SURFACES or o.get("parent"):
            continue
        x, _, z = _pos(o)
        # Clear of every clue on or near the surface, whatever its size.
        hx, hz = _half(o)
        if not room.clue_clear(x, z, 0.75 + max(hx, hz)):
            continue
        busy = any(abs(_pos(p)[0] - x) < 0.4 and abs(_pos(p)[2] - z) < 0.4 and _pos(p)[1] > 0.1
                   for p in room.data["objects"] if p is not o)
        if busy:
            continue
        y = TOP.get(o["model"], 0.8)
        name = room.unique("Clock")
        hand = room.unique("ClockHand")
        room.add({"name": name, "model": "clock_face", "position": [x, y, z], "collider": "none", "scale": 0.8})
        room.add({"name": hand, "model": "clock_hand", "position": [0, 0.052, 0], "parent": name, "collider": "none"})
        room.mover({"kind": "clock", "object": hand})
        return 1
    return 0


def fish_tank(room):
    """A fish tank against a side wall with a fish swimming from end to end."""
    for side in (-1, 1):
        x = side * ((room.xmax - room.xmin) / 2 - 0.32 - 0.25)
        for iz in range(0, 30):
            z = (iz // 2) * 0.4 * (1 if iz % 2 == 0 else -1)
            if not room.floor_clear(x, z, 0.25, 0.52) or not room.clue_clear(x, z, 1.0):
                continue
            name = room.unique("FishTank")
            fish = room.unique("Fish")
            room.add({"name": name, "model": "fish_tank", "position": [round(x, 3), 0, round(z, 3)], "rotation": 90})
            room.add({"name": fish, "model": "fish", "position": [-0.32, 1.01, 0.05], "parent": name, "collider": "none"})
            room.mover({"kind": "bird", "object": fish, "targetPosition": [0.32, 1.01, -0.05],
                        "flightSpeed": 0.25, "idleTime": 1.5})
            room.things.append((x - 0.25, x + 0.25, z - 0.52, z + 0.52))
            return 1
    return 0


def robot_area(room, clearance=0.55):
    """The largest rectangle of open floor (no furniture, no clue near) the robot can sweep."""
    step = 0.3
    xs = [room.xmin + 0.6 + i * step for i in range(int((room.xmax - room.xmin - 1.2) / step) + 1)]
    zs = [room.zmin + 1.2 + i * step for i in range(int((room.zmax - room.zmin - 1.8) / step) + 1)]
    free = {(i, j): room.floor_clear(x, z, 0.26, 0.26, margin=0.08) and room.clue_clear(x, z, clearance)
            for i, x in enumerate(xs) for j, z in enumerate(zs)}
    best = None
    for i0 in range(len(xs)):
        for j0 in range(len(zs)):
            if not free[i0, j0]:
                continue
            for i1 in range(i0 + 3, len(xs)):
                if not all(free[i, j0] for i in range(i0, i1 + 1)):
                    break
                for j1 in range(j0 + 3, len(zs)):
                    if not all(free[i, j1] for i in range(i0, i1 + 1)):
                        break
                    area = (xs[i1] - xs[i0]) * (zs[j1] - zs[j0])
                    if not best or area > best[0]:
                        best = (area, xs[i0], xs[i1], zs[j0], zs[j1])
    return best[1:] if best else None


def serpentine(x0, x1, z0, z1, lane=0.55):
    """Lanes up and down the rectangle, then back along its edge to the start: a loop that
    sweeps all of it."""
    n = max(1, int(round((x1 - x0) / lane)))
    xs = [x0 + (x1 - x0) * k / n for k in range(n + 1)]
    pts = []
    for k, x in enumerate(xs):
        pts += [(x, z0), (x, z1)] if k % 2 == 0 else [(x, z1), (x, z0)]
    if pts[-1][1] != z0:
        pts.append((pts[-1][0], z0))
    return pts


def cleaning_robot(room):
    area = robot_area(room)
    if not area:
        print("%s: no open floor for a cleaning robot; the room goes without" % room.data["name"])
        return 0
    x0, x1, z0, z1 = area
    route = serpentine(x0, x1, z0, z1)
    robot = room.unique("Robot")
    x0, z0 = route[0]
    room.add({"name": robot, "model": "robot_vacuum", "position": [round(x0, 3), 0.03, round(z0, 3)], "collider": "none"})
    brushes = []
    for side in (-1, 1):
        b = room.unique("RobotBrushLeft" if side < 0 else "RobotBrushRight")
        room.add({"name": b, "model": "robot_brush", "position": [side * 0.17, 0.0, 0.16], "parent": robot, "collider": "none"})
        brushes.append(b)
    room.mover({"kind": "robot", "object": robot, "waypoints": [[round(x, 3), 0.03, round(z, 3)] for x, z in route],
                "moveSpeed": 0.6, "leftBrush": brushes[0], "rightBrush": brushes[1]})
    # Crumbs along a few of the lanes: the robot picks them up on its first round.
    pieces = []
    for k, (a, b) in enumerate(zip(route, route[1:])):
        if k % 2 == 1 or k == 0:
            continue
        for t in (0.35, 0.75):
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            name = room.unique("Crumbs")
            room.add({"name": name, "model": "dirt_crumbs", "position": [round(x, 3), 0.031, round(z, 3)],
                      "rotation": 37 * len(pieces), "collider": "none"})
            pieces.append(name)
    # The grime covers the floor the robot sweeps, a brush's width past its lanes.
    w, d = x1 - x0 + 0.6, z1 - z0 + 0.6
    room.data["cleaning"] = {"center": [round((x0 + x1) / 2, 3), 0.045, round((z0 + z1) / 2, 3)],
                             "size": [round(w, 3), round(d, 3)], "cells": [int(w * 6), int(d * 6)], "minClean": 0.985, "cleaningRadius": 0.34,
                             "color": "#5b4632b3", "dirtPieces": pieces}
    return 1


# What each room gets, besides the curtains every window of the top wall has.
PLAN = {
    "h1_lobby": (ceiling_fan, fish_tank),
    "h1_reception": (clock, ceiling_fan),
    "h1_guest_room": (clock,),
    "h1_bathroom": (ceiling_fan,),
    "h1_kitchen": (clock, cleaning_robot),
    "h1_dining": (ceiling_fan,),
    "h1_lounge": (fish_tank, ceiling_fan),
    "h2_grand_lobby": (fish_tank, ceiling_fan),
    "h2_suite": (clock, ceiling_fan),
    "h2_laundry": (cleaning_robot,),
    "h2_spa": (fish_tank, ceiling_fan),
    "h2_office": (clock, fish_tank),
    "h2_library": (clock,),
    "h2_playroom": (ceiling_fan,),
    "h2_terrace": (),
    "h2_penthouse": (clock, fish_tank),
}


def decorate_room(data):
    """Adds the room's movers to its parsed file; returns how many it got."""
    room = Layout(data)
    n = curtains(room)
    for add in PLAN.get(data["name"], ()):
        n += add(room)
    return n


def decorate(files):
    """rooms.py's one call: every written room file gets its living things."""
    robots = 0
    for f in files:
        path = os.path.join(OUT, f)
        with open(path) as fh:
            data = json.load(fh)
        decorate_room(data)
        robots += "cleaning" in data
        with open(path, "w") as fh:
            fh.write(dumps(data))
    if not robots:
        raise SystemExit("no room has open floor enough for a cleaning robot")
