"""Layout functions for the hotel rooms; rooms.py writes the level templates with them.

The JSON files under content/levels/ are what the game reads; this script is how they were laid
out (positions on surfaces, walls along the bounds) and can be rerun after an edit.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# Heights of the surfaces small things rest on (top of the duvet, the seat, the worktop).
TOP = {
    "floor": 0.03, "rug": 0.08, "bed_double": 0.625, "bed_single": 0.625, "sofa": 0.525,
    "armchair": 0.54, "chair": 0.5, "coffee_table": 0.425, "desk": 0.77, "dining_table": 0.77,
    "round_table": 0.76, "side_table": 0.54, "nightstand": 0.57, "dresser": 0.84,
    "shelf_low": 0.88, "counter": 0.9, "kitchen_island": 0.91, "reception_desk": 1.05,
    "sink_counter": 0.9, "tv_stand": 0.5, "bench": 0.46, "massage_table": 0.79,
    "filing_cabinet": 1.31, "washing_machine": 0.87, "cash_desk": 1.04, "piano": 0.95,
    "luggage_cart": 0.23, "bookshelf": 1.82, "wardrobe": 2.04, "stove": 0.9,
    "ironing_board": 0.88, "sun_lounger": 0.37, "crate": 0.51, "fireplace": 1.245,
}

PLACE_WORDS = re.compile(r"\b(on|under|by|beside|next to|near|in|inside|behind|at|between|left|right|top|bottom|corner|under)\b")


class Room:
    def __init__(self, name, display, hotel, width, timer, chunk, floor="floor_wood",
                 floor_colors=None, wall_colors=None, floor_color="#d9cbb5"):
        self.name, self.display, self.hotel = name, display, hotel
        self.w = width
        self.d = round(width * 16.0 / 9.0, 3)
        self.timer, self.chunk = timer, chunk
        self.objects, self.clues = [], []
        self.extra = {}
        self.floor_color = floor_color
        self.obj("Floor", floor, (0, 0, 0), size=(self.w, 0.05, self.d), colors=floor_colors)
        wc = wall_colors or {"wall": "#efe4d2", "top": "#8c7a6a"}
        t = 0.25
        self.obj("WallTop", "wall", (0, 0, self.d / 2 - t / 2), size=(self.w, 1.4, t), colors=wc)
        self.obj("WallLeft", "wall", (-self.w / 2 + t / 2, 0, 0), size=(t, 1.4, self.d - 2 * t), colors=wc)
        self.obj("WallRight", "wall", (self.w / 2 - t / 2, 0, 0), size=(t, 1.4, self.d - 2 * t), colors=wc)
        # The bottom wall has a doorway in the middle.
        seg = (self.w - 1.6) / 2
        self.obj("WallBottomLeft", "wall", (-self.w / 2 + seg / 2, 0, -self.d / 2 + t / 2), size=(seg, 1.4, t), colors=wc)
        self.obj("WallBottomRight", "wall", (self.w / 2 - seg / 2, 0, -self.d / 2 + t / 2), size=(seg, 1.4, t), colors=wc)
        self.obj("DoorMat", "mat", (0, 0.03, -self.d / 2 + 0.6), size=(1.3, 0.03, 0.7))

    def window(self, name, x=None, z=None, length=1.6):
        if z is None:  # on the top wall
            self.obj(name, "window", (x, 0, self.d / 2 - 0.125), size=(length, 1.42, 0.3))
        else:
            side = -1 if x < 0 else 1
            self.obj(name, "window", (side * (self.w / 2 - 0.125), 0, z), rot=90, size=(length, 1.42, 0.3))

    def obj(self, name, model, pos, rot=0, scale=None, size=None, colors=None, parent=None, collider=None, tint=None):
        o = {"name": name, "model": model, "position": [round(v, 3) for v in pos]}
        if rot:
            o["rotation"] = rot
        if scale is not None:
            o["scale"] = scale
        if size is not None:
            o["size"] = [round(v, 3) for v in size]
        if colors:
            o["colors"] = colors
        if tint:
            o["tint"] = tint
        if parent:
            o["parent"] = parent
        if collider:
            o["collider"] = collider
        self.objects.append(o)
        return o

    def clue(self, name, model, pos, desc, rot=0, scale=None, colors=None, parent=None):
        c = {"name": name, "model": model, "position": [round(v, 3) for v in pos], "clueDescription": desc}
        if rot:
            c["rotation"] = rot
        if scale is not None:
            c["scale"] = scale
        if colors:
            c["colors"] = colors
        if parent:
            c["parent"] = parent
        self.clues.append(c)
        return c

    def on(self, surface, x, z, lift=0.0):
        return (x, TOP[surface] + lift, z)

    def chest(self, name, pos, rot=0, colors=None):
        """A chest whose lid opens when pressed; returns the base's name."""
        self.obj(name, "chest", pos, rot=rot, colors=colors)
        lid = name + "Lid"
        lid_colors = {k: v for k, v in (colors or {}).items() if k in ("body", "band")}
        self.obj(lid, "chest_lid", (0, 0.5, -0.29), parent=name, colors=lid_colors or None)
        return lid

    def write(self, camera_size=None):
        size = camera_size or round(self.d / 2, 3)
        data = {
            "name": self.name,
            "displayName": self.display,
            "hotel": self.hotel,
            "level": {"timer": self.timer, "chunkSize": self.chunk, "cameraPos": [0, 20, 0], "cameraSize": size},
            "bounds": {"xMin": -self.w / 2, "xMax": self.w / 2, "zMin": -self.d / 2, "zMax": self.d / 2},
            "floorColor": self.floor_color,
            "objects": self.objects,
            "clues": self.clues,
        }
        data.update(self.extra)
        self.lint()
        path = os.path.join(OUT, self.name + ".json")
        with open(path, "w") as f:
            f.write(dumps(data))
        return self.name + ".json"

    def lint(self):
        models = {}
        for o in self.objects + self.clues:
            models.setdefault(o["model"], []).append(o["name"])
        descs = set()
        for c in self.clues:
            d = c["clueDescription"].lower()
            assert d not in descs, (self.name, d)
            descs.add(d)
            if len(models[c["model"]]) > 1 and not PLACE_WORDS.search(d):
                raise SystemExit("%s: %s shares its model with %s; say where it is" % (
                    self.name, c["name"], models[c["model"]]))


def dumps(data):
    """JSON with one object per line: readable in a diff and in a text editor."""
    lines = ["{"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        v = data[k]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(v, list) and v and isinstance(v[0], dict):
            lines.append('  "%s": [' % k)
            for j, item in enumerate(v):
                lines.append("    " + json.dumps(item) + ("," if j + 1 < len(v) else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"
