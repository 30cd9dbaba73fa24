#!/usr/bin/env python3
"""Lays out the sixteen rooms of the two hotels and writes content/levels/*.json and the catalogue.

Run from anywhere: python3 content/levels/source/rooms.py
"""
import json
import os

import sys

import ambient
import rooms_common
from rooms_common import C, PROBLEMS, Room, dumps, size_class


# Colours the clutter is drawn from, so a room's books, cups and towels differ from one another.
COVERS = ["#8c3f3a", "#3f6e9c", "#4f8a5b", "#c9a44f", "#6d4c8c", "#2f4f6f", "#b5654f", "#efe6d2",
          "#1f6f6a", "#9c2f5a"]
FABRIC = ["#f2c14e", "#9fc5e8", "#e7a1b0", "#b5d99c", "#ffffff", "#d9b38c", "#c5b3e6", "#f4a261"]
GLASS = ["#2e7d32", "#6d1b3a", "#1e5f8c", "#b26a00", "#e0e0e0", "#4a6b3a"]
CUPS = ["#ffffff", "#e57373", "#64b5f6", "#ffd54f", "#81c784", "#ba68c8", "#f4f1ea"]


def books(n, start=0):
    return [("book", {"cover": COVERS[(start + i) % len(COVERS)]}) for i in range(n)]


def cups(n, start=0):
    return [("cup" if i % 2 == 0 else "mug", {"body": CUPS[(start + i) % len(CUPS)]}) for i in range(n)]


def bottles(n, start=0):
    return [("bottle", {"glass": GLASS[(start + i) % len(GLASS)]}) for i in range(n)]


def towels(n, start=0):
    return [("towel", {"body": FABRIC[(start + i) % len(FABRIC)], "stripe": FABRIC[(start + i + 3) % len(FABRIC)]})
            for i in range(n)]


def pillows(n, start=0):
    return [("pillow", {"body": FABRIC[(start + i) % len(FABRIC)]}) for i in range(n)]


def papers(n, start=0):
    kinds = [("envelope", None), ("notebook", {"cover": "#90a4ae"}), ("envelope", {"body": "#f3e5f5"}),
             ("picture_frame", None), ("notebook", {"cover": "#f48fb1"})]
    return [kinds[(start + i) % len(kinds)] for i in range(n)]


def plants(n):
    return ["plant_small" if i % 3 else "cactus" for i in range(n)]

HOT_TUB_COLLIDER = {"center": [0, 0.35, 0], "size": [2.2, 0.7, 2.2]}
FOUNTAIN_COLLIDER = {"center": [0, 0.19, 0], "size": [2.1, 0.38, 2.1]}


def unlock(r, text="NEW ROOM UNLOCKED!"):
    r.extra["unlockSequence"] = {
        "lockOverlays": [{"position": [0, 2.8, 0], "size": [r.w, r.d]}],
        "lockIconPosition": [0, 3.0, 0],
        "unlockText": text,
        "unlockTextPosition": [0, 3.0, -1.2],
        "confettiPosition": [0, 3.0, 0],
        "cameraPos": [0, 20, 0],
    }


def lobby():
    r = Room("h1_lobby", "Lobby", 1, 7.2, 240, 3, floor="floor_tiles",
             floor_colors={"a": "#efe4d1", "b": "#e2d1b6", "grout": "#c4ae90"})
    r.window("WindowLeft", x=-1.8)
    r.window("WindowRight", x=1.8)
    r.obj("Rug", "rug_rect", (0, 0, 1.2), size=(4.2, 0.04, 3.0))
    r.obj("Sofa", "sofa", (0, 0, 2.3), rot=180)
    r.obj("CoffeeTable", "coffee_table", (0, 0, 0.6))
    r.obj("ArmchairLeft", "armchair", (-2.0, 0, 0.6), rot=90)
    r.obj("ArmchairRight", "armchair", (2.0, 0, 0.6), rot=-90)
    r.obj("PalmLeft", "palm", (-2.9, 0, 5.6))
    r.obj("PalmRight", "palm", (2.9, 0, 5.6))
    r.obj("ColumnLeft", "column", (-2.6, 0, -2.3))
    r.obj("ColumnRight", "column", (2.6, 0, -2.3))
    r.obj("Fountain", "fountain", (0, 0, -3.0), collider=FOUNTAIN_COLLIDER)
    r.obj("Bench", "bench", (-2.95, 0, -4.9), rot=90)
    r.obj("LuggageCart", "luggage_cart", (2.6, 0, -4.9))
    r.obj("PlantBig", "plant_big", (2.9, 0, 3.8))
    r.obj("SideTable", "side_table", (-2.9, 0, 3.2))
    r.obj("FountainRug", "rug_round", (0, 0, -3.0), size=(3.0, 0.03, 3.0), colors={"outer": "#b9805a", "inner": "#ead9bf"})
    r.obj("LampLeft", "floor_lamp", (-3.1, 0, 1.9))
    r.obj("PlantSmallA", "plant_small", (-2.6, 0, -3.3))
    r.obj("PlantSmallB", "plant_small", (2.6, 0, -3.3))
    r.clue("Suitcase", "suitcase", (1.3, 0.03, -5.3), "the blue suitcase by the luggage cart", rot=20, scale=1.4)
    r.clue("TeddyBear", "teddy_bear", r.on("sofa", -0.6, 2.2), "the teddy bear", rot=180, scale=1.5)
    r.clue("TopHat", "top_hat", r.on("coffee_table", 0.33, 0.6), "the black top hat", scale=1.4)
    r.clue("Teapot", "teapot", r.on("coffee_table", -0.35, 0.6), "the blue teapot", scale=1.3)
    r.clue("Umbrella", "umbrella_open", (-1.9, 0.03, -0.9), "the open red umbrella", scale=1.2)
    r.clue("Guitar", "guitar", (1.55, 0.03, -1.1), "the guitar", rot=200, scale=1.1)
    r.clue("Ball", "ball", (1.5, 0.03, -3.9), "the blue striped ball by the fountain", scale=1.5)
    r.clue("Globe", "globe", r.on("side_table", -2.9, 3.2), "the globe", scale=1.4)
    r.clue("Backpack", "backpack", r.on("bench", -2.95, -4.9), "the green backpack on the bench", rot=90, scale=1.3)
    r.clue("Trophy", "trophy", (1.9, 0.03, 5.3), "the golden trophy", scale=1.5)
    r.obj("Book", "book", r.on("armchair", -2.0, 0.65), rot=80, colors={"cover": "#8c3f3a"})
    r.obj("Cushion", "pillow", r.on("sofa", 0.7, 2.2), rot=10, colors={"body": "#f2c14e"})
    r.obj("CushionB", "pillow", r.on("sofa", 0.05, 2.25), rot=-15, colors={"body": "#9fc5e8"})
    r.obj("Vase", "flower_vase", (-3.1, 0.03, -3.0))
    r.obj("ArmCushion", "pillow", r.on("armchair", 2.0, 0.7), rot=30, colors={"body": "#e7a1b0"})
    # Tea for the guests waiting on the sofa.
    for i, (x, z) in enumerate(((-0.05, 0.33), (0.05, 0.88), (-0.52, 0.88))):
        r.obj("TeaCup%d" % i, "cup", r.on("coffee_table", x, z), rot=40 * i)
    r.obj("CakePlate", "plate", r.on("coffee_table", 0.52, 0.32), colors={"rim": "#c9a44f"})
    # A console on each side wall: magazines, plants and bottles of water.
    r.obj("ConsoleLeft", "shelf_low", (-3.12, 0, -0.3), rot=90)
    r.top("ConsoleLeft", books(3) + ["plant_small", ("bottle", {"glass": "#9fc5e8"}), "candle"], cols=6)
    r.obj("ConsoleRight", "shelf_low", (3.12, 0, 1.3), rot=-90)
    r.top("ConsoleRight", papers(3) + ["table_lamp"] + books(2, 4), cols=6)
    # Luggage waiting by the door, and the guests' shoes and umbrellas.
    r.obj("CartCaseA", "suitcase", (2.45, 0.23, -4.9), rot=90, colors={"body": "#8d5a3b"})
    r.obj("CartCaseB", "suitcase", (2.8, 0.48, -4.95), rot=80, colors={"body": "#c0392b"})
    r.row("DoorShoe", [("shoe", None), ("boot", None), ("slippers", {"body": "#9fc5e8"}), ("shoe", {"body": "#2b2b2b"}),
                       ("boot", {"body": "#8d6e63"}), ("shoe", {"body": "#c96f7a"})], (-3.1, -6.0), (-1.1, -6.0), 0.03, rot=0, jitter=20)
    r.row("DoorUmbrella", [("umbrella", {"canopy": c}) for c in ("#2f4f6f", "#4f8a5b", "#2b2b2b")],
          (1.2, -5.95), (2.0, -5.95), 0.03, rot=90, jitter=12)
    r.obj("BenchBag", "handbag", r.on("bench", -2.95, -5.5), rot=90, colors={"body": "#6d4c8c"})
    r.obj("BenchTowel", "towel", r.on("bench", -2.95, -4.25), rot=90)
    # A child's things by the fountain.
    r.obj("BallRed", "ball", (2.15, 0.03, -3.55), colors={"body": "#e53935", "stripe": "#ffffff"})
    r.obj("YarnBlue", "yarn_ball", (0.95, 0.03, -4.45), colors={"body": "#64b5f6"})
    r.obj("ToyCar", "toy_car", (-1.5, 0.03, -4.4), rot=40)
    # The display under the windows.
    r.obj("Display", "shelf_low", (0, 0, 5.92), rot=180)
    r.top("Display", ["vase", "picture_frame", ("candle", None), "hourglass"] + books(3, 2), cols=7)
    r.obj("LanternA", "lantern", (1.35, 0.03, 5.65))
    r.obj("LanternB", "lantern", (2.45, 0.03, 4.95), colors={"glass": "#ffccbc"})
    r.obj("AlarmClock", "alarm_clock", r.on("side_table", -2.75, 3.0), rot=20)
    # Chairs along the right wall where guests wait, with what they put down.
    for i, z in enumerate((-1.6, -2.4 - 0.6, -3.8)):
        r.obj("WaitChair%d" % i, "chair", (3.15, 0, z), rot=-90, colors={"seat": "#c96f7a"})
    r.obj("ChairCap", "cap", r.on("chair", 3.1, -1.6), rot=30, colors={"body": "#c0392b", "brim": "#8c2f2f"})
    r.obj("ChairPaper", "envelope", r.on("chair", 3.1, -3.0), rot=-20, scale=1.4)
    r.obj("ChairCup", "mug", r.on("chair", 3.1, -3.8), colors={"body": "#64b5f6"})
    # Pots of green all round.
    for i, (x, z) in enumerate(((-3.2, 4.6), (-1.0, 5.8), (1.0, 5.8), (3.2, 2.6), (-3.2, -2.0), (-1.2, -1.4))):
        r.obj("Pot%d" % i, "plant_small" if i % 2 else "cactus", (x, 0.03, z), rot=30 * i)
    r.pile("RugToys", [("pillow", {"body": "#b5d99c"}), ("book", {"cover": "#1f6f6a"}), ("yarn_ball", {"body": "#f2c14e"}),
                       ("book", {"cover": "#c9a44f"})], (1.2, -0.9), 0.35, y=0.07)
    r.obj("SofaRobot", "toy_robot", r.on("sofa", -1.0, 2.15), rot=190)
    r.obj("RugDuck", "rubber_duck", (-0.75, 0.07, 1.5), rot=150)
    r.stack("Magazines", "book", (-2.65, 0.03, -0.2), 5, 0.07, colors=[{"cover": c} for c in COVERS[3:8]])
    r.obj("CoatRack", "coat_rack", (3.2, 0, -6.0))
    r.pile("Bags", [("backpack", {"body": "#1e5f8c", "pocket": "#2f4f6f"}), ("handbag", {"body": "#8d5a3b"}),
                    ("suitcase", {"body": "#4f8a5b"})], (3.1, -5.2), 0.25)
    r.top("ConsoleLeft", [C("CoinJar", "coin_jar", "the jar of coins on the left console", scale=1.3), ("cup", None), ("mug", {"body": "#ffd54f"})],
          region=(0.0, 0.0, 1.0, 1.0), lift=0.0, cols=3, prefix="ConsoleCup")
    for i, x in enumerate((-2.86, -1.56, 1.56, 2.86)):
        r.obj("DoorPot%d" % i, "plant_small", (x, 0.03, -6.0))
    r.fill_floor(themes=("plants", "luggage", "reading"))
    r.extra["highlighterOrder"] = ["Suitcase", "TeddyBear", "TopHat"]  # the first set, as the list shows it
    return r


def reception():
    r = Room("h1_reception", "Reception", 1, 8.1, 240, 3,
             floor_colors={"wood": "#b9875c", "gap": "#7a5538"})
    r.window("Window", x=0.0, length=2.0)
    r.obj("Rug", "rug_rect", (0, 0, -1.6), size=(3.6, 0.04, 3.6),
          colors={"field": "#3f6e8c", "border": "#e9dcc0", "pattern": "#d9a441"})
    r.obj("ReceptionDesk", "reception_desk", (0, 0, 3.2), rot=180)
    r.obj("DeskChair", "office_chair", (0, 0, 4.3), rot=180)
    r.obj("CabinetA", "filing_cabinet", (-3.5, 0, 6.6))
    r.obj("CabinetB", "filing_cabinet", (-2.9, 0, 6.6))
    r.obj("LowShelf", "shelf_low", (2.5, 0, 6.7))
    r.obj("PlantBig", "plant_big", (3.4, 0, 4.6))
    r.obj("Palm", "palm", (-3.4, 0, -6.4))
    r.obj("BenchLeft", "bench", (-3.55, 0, -1.5), rot=90)
    r.obj("BenchRight", "bench", (3.55, 0, -1.5), rot=90)
    r.obj("CoatRack", "coat_rack", (3.5, 0, -6.4))
    r.obj("LuggageCart", "luggage_cart", (-2.3, 0, -4.6), rot=30)
    r.obj("SideTable", "side_table", (0, 0, -1.6))
    r.obj("ArmchairA", "armchair", (-1.3, 0, -2.4), rot=30, colors={"body": "#b5654f", "cushion": "#d98b6f"})
    r.obj("ArmchairB", "armchair", (1.3, 0, -2.4), rot=-30, colors={"body": "#b5654f", "cushion": "#d98b6f"})
    r.obj("Sofa", "sofa", (3.35, 0, 0.9), rot=-90, colors={"body": "#3f6e8c", "cushion": "#6d97b3"})
    r.obj("SofaTable", "side_table", (3.5, 0, 2.5))
    r.obj("PlantLeft", "plant_big", (-3.5, 0, 1.2))
    r.obj("RugDesk", "rug_rect", (0, 0, 1.6), size=(3.4, 0.04, 1.2), colors={"field": "#c9a44f", "border": "#f3e6c8", "pattern": "#a87f2f"})
    r.clue("DeskBell", "desk_bell", r.on("reception_desk", -0.8, 3.05), "the brass bell on the desk", scale=1.3)
    r.clue("Key", "key", r.on("reception_desk", 0.15, 3.0), "the gold key on the desk", rot=30, scale=1.3)
    r.clue("Camera", "camera", r.on("filing_cabinet", -3.5, 6.6), "the camera on a filing cabinet", scale=1.1)
    r.clue("Lantern", "lantern", (-3.3, 0.03, 4.3), "the lantern by the plant", scale=1.3)
    r.obj("Cup", "cup", r.on("side_table", 3.5, 2.5))
    r.obj("Candle", "candle", r.on("reception_desk", 0.55, 3.1))
    r.obj("Books", "book_stack", r.on("shelf_low", 2.5, 6.7), rot=90)
    # The desk: room keys waiting for their guests, papers, a lamp.
    r.row("DeskKey", [("key", {"body": "#cfd8dc"}), ("key", {"body": "#b0bec5"}), ("key", {"body": "#cfd8dc"})],
          (-0.45, 3.15), (0.55, 3.15), 1.05, rot=30, jitter=25)
    r.top("ReceptionDesk", papers(2, 1) + [C("Notebook", "notebook", "the yellow notebook on the desk", scale=1.2), ("pen", None),
                          ("mug", {"body": "#3f6e8c"}), ("envelope", None)], region=(0.62, 0.0, 1.0, 1.0), cols=3)
    r.obj("DeskLamp", "table_lamp", r.on("reception_desk", 1.3, 3.2))
    r.obj("DeskPlant", "plant_small", (-0.9, 0.03, 1.95))
    r.obj("DeskBin", "bucket", (0.9, 0.03, 4.3), colors={"body": "#55606b"})
    r.obj("DeskBag", "backpack", (-0.9, 0.03, 4.35), rot=20, colors={"body": "#8c2f2f", "pocket": "#5a1f1f"})
    r.obj("DeskBox", "gift_box", (1.5, 0.03, 4.4), rot=10, colors={"box": "#c9a44f", "ribbon": "#8c3f3a"})
    # Filing cabinets and the low shelf, loaded.
    r.top("CabinetB", books(2) + [("vase", None)], cols=3)
    r.top("LowShelf", [C("Phone", "phone", "the phone on the low shelf", scale=1.5), ("remote", None), ("wallet", {"body": "#2b2b2b"}),
                      "picture_frame", C("Magnifier", "magnifier", "the magnifying glass", scale=1.3)], cols=5, prefix="ShelfThing")
    # Waiting guests' things on the benches and by the door.
    r.top("BenchLeft", [("top_hat", None), C("Cap", "cap", "the blue cap on the left bench", scale=1.3), ("handbag", {"body": "#8d5a3b"}),
                       ("cap", {"body": "#c0392b", "brim": "#8c2f2f"})], cols=4, prefix="BenchHat")
    r.top("BenchRight", [("backpack", None), C("Wallet", "wallet", "the brown wallet on the right bench", scale=1.4),
                        ("book", {"cover": "#2f4f6f"}), ("handbag", {"body": "#4f8a5b"})], cols=4, prefix="BenchBag")
    r.row("DoorShoe", [("boot", None), ("shoe", {"body": "#2b2b2b"}), ("slippers", {"body": "#b5d99c"}), ("shoe", None), ("boot", {"body": "#8d6e63"})],
          (-3.6, -6.75), (-1.2, -6.75), 0.03, jitter=20)
    r.row("DoorUmbrella", [("umbrella", {"canopy": "#c0392b"}), C("Umbrella", "umbrella", "the closed purple umbrella by the door", scale=1.3),
                          ("umbrella", {"canopy": "#2b2b2b"}), ("umbrella", {"canopy": "#4f8a5b"})], (1.4, -5.3), (3.0, -5.3), 0.03, rot=60, jitter=15)
    # Suitcases on the cart and beside it.
    r.obj("CartCaseA", "suitcase", (-2.3, 0.23, -4.6), rot=120, colors={"body": "#8c3f3a"})
    r.obj("CartCaseB", "suitcase", (-2.2, 0.48, -4.7), rot=110, colors={"body": "#c9a44f"})
    r.pile("FloorBags", [("backpack", {"body": "#6d4c8c"}), ("suitcase", {"body": "#1f6f6a"}), ("handbag", {"body": "#c96f7a"})], (-3.3, -3.4), 0.3)
    # Tea and magazines by the armchairs, and on the sofa's table.
    r.top("SideTable", [("cup", None), C("Envelope", "envelope", "the envelope with a red stamp on the tea table", scale=1.2),
                       ("book", {"cover": "#c9a44f"}), ("notebook", {"cover": "#f48fb1"})], cols=2, prefix="TeaThing")
    r.top("SofaTable", [("book", {"cover": "#8c3f3a"}), ("glasses", None)], region=(0, 0, 1, 0.5), cols=2, prefix="SofaThing")
    r.top("Sofa", pillows(3, 2), region=(0, 0.1, 1, 0.5), prefix="SofaPillow", turn_by=20)
    r.obj("ChairPillowA", "pillow", r.on("armchair", -1.3, -2.4), colors={"body": "#f2c14e"})
    r.obj("ChairBookB", "book", r.on("armchair", 1.3, -2.4), rot=20, colors={"cover": "#1f6f6a"})
    # Green along the walls.
    for i, (x, z) in enumerate(((-3.6, 5.4), (3.6, 5.8), (-3.6, -5.2), (3.6, -4.9), (-1.4, 6.8), (1.0, 6.85))):
        r.obj("Pot%d" % i, "plant_small" if i % 2 else "cactus", (x, 0.03, z), rot=45 * i)
    r.row("Lanterns", [("lantern", {"glass": "#ffccbc"}), ("candle", None)], (-3.6, 3.7), (-3.6, 3.2), 0.03)
    r.obj("Globe", "globe", r.on("filing_cabinet", -2.9, 6.6))
    r.obj("LuggageTrunk", "suitcase", (-3.4, 0.03, -2.6), rot=70, scale=1.6, colors={"body": "#6d4c41"})
    r.clue("Suitcase", "suitcase", (3.3, 0.03, -3.9), "the big red suitcase by the sofa", rot=100, scale=1.7, colors={"body": "#c0392b", "trim": "#2b2b2b"})
    # Brochures and bottled water by the left wall; chairs by the door.
    r.obj("WaterShelf", "shelf_low", (3.57, 0, 4.9 - 0.5), rot=-90)
    r.top("WaterShelf", bottles(4) + papers(3) + [("cup", None)], cols=8)
    for i, x in enumerate((0.9, 1.6)):
        r.obj("DoorChair%d" % i, "chair", (x, 0, -5.9), colors={"seat": "#3f6e8c"})
    r.obj("DoorChairBag", "handbag", r.on("chair", 0.9, -5.9), rot=15, colors={"body": "#c9a44f"})
    r.obj("DoorChairBook", "book", r.on("chair", 1.6, -5.9), rot=-25, colors={"cover": "#6d4c8c"})
    r.pile("CoatFloor", [("cap", {"body": "#4f8a5b", "brim": "#2e5f3b"}), ("towel", None), ("top_hat", {"body": "#5d4037"})], (3.0, -6.2), 0.22)
    r.top("CabinetA", [("envelope", None), ("envelope", {"body": "#f3e5f5"})], region=(0, 0.6, 1, 1), cols=2, prefix="MailA")
    r.row("DeskPlants", ["cactus", "plant_small", "cactus"], (-1.2, 1.95), (1.2, 1.95), 0.03)
    r.vignette("tea", "TeaCorner", (0.9, -4.3))
    r.tuck("Envelope", "newspaper")
    r.fill_floor(themes=("luggage", "plants", "reading"))
    unlock(r)
    return r


def guest_room():
    r = Room("h1_guest_room", "Guest Room", 1, 8.1, 240, 4,
             floor_colors={"wood": "#caa27a", "gap": "#8d6a4a"}, wall_colors={"wall": "#e9e0f0", "top": "#7d6f8c"})
    r.window("WindowLeft", x=-3.0, length=1.4)
    r.window("WindowRight", x=3.0, length=1.4)
    r.obj("Rug", "rug_rect", (0, 0, 1.4), size=(4.4, 0.04, 3.2),
          colors={"field": "#8fb6a4", "border": "#f4ead6", "pattern": "#5d8c7a"})
    r.obj("Bed", "bed_double", (0, 0, 5.8), rot=180, colors={"blanket": "#c96f7a"})
    r.obj("NightstandLeft", "nightstand", (-1.35, 0, 6.65))
    r.obj("NightstandRight", "nightstand", (1.35, 0, 6.65))
    r.obj("LampLeft", "table_lamp", (-1.45, 0.57, 6.8))
    r.obj("LampRight", "table_lamp", (1.45, 0.57, 6.8))
    r.obj("Wardrobe", "wardrobe", (-3.49, 0, 3.0), rot=90)
    r.obj("Dresser", "dresser", (3.55, 0, 3.0), rot=-90)
    r.obj("Desk", "desk", (3.42, 0, -2.0), rot=-90)
    r.obj("DeskChair", "chair", (2.55, 0, -2.0), rot=90)
    r.obj("Armchair", "armchair", (-2.8, 0, -2.5), rot=45)
    r.obj("SideTable", "side_table", (-3.4, 0, -3.8))
    r.obj("FloorLamp", "floor_lamp", (-3.5, 0, -1.2))
    r.obj("TvStand", "tv_stand", (-2.2, 0, -6.7))
    r.obj("Plant", "plant_small", (3.55, 0.84, 3.7))
    r.obj("ReadingChairA", "armchair", (-1.1, 0, 1.2), rot=90, colors={"body": "#d9b38c", "cushion": "#efd3b0"})
    r.obj("ReadingChairB", "armchair", (1.1, 0, 1.2), rot=-90, colors={"body": "#d9b38c", "cushion": "#efd3b0"})
    r.obj("TeaTable", "side_table", (0, 0, 1.2))
    r.obj("PlantCorner", "plant_big", (-3.4, 0, 6.5))
    r.lidded_box("ToyChest", (0, 0, 4.3), colors={"body": "#6f8fb5"},
                 inside=[C("ToyRobot", "toy_robot", "the toy robot in the chest", scale=0.85)])
    r.extra["interactiveOnboardingTarget"] = "ToyChestLid"  # the chest the level-3 tutorial teaches to open
    # A chest of drawers for the reading glasses, and a little one that holds only socks.
    r.drawer_cabinet("DrawerChest", (2.7, 0, 6.7), rot=180, size=(0.9, 0.8, 0.5),
                     inside=[("sock", {"body": "#c5b3e6"}), C("Glasses", "glasses", "the reading glasses in the chest of drawers", scale=1.3)])
    r.drawer_cabinet("SockDrawer", (-2.45, 0, 6.7), rot=180, size=(0.8, 0.7, 0.5), colors={"cabinet": "#e9e0f0", "top": "#7d6f8c"},
                     inside=[("sock", None), ("book", {"cover": "#6d4c8c"})])
    r.clue("Book", "book", r.on("bed_double", 0.5, 5.3), "the blue book on the bed", rot=15, scale=1.1)
    r.clue("AlarmClock", "alarm_clock", r.on("nightstand", 1.3, 6.5), "the red alarm clock", scale=1.0)
    r.clue("Shirt", "folded_shirt", r.on("dresser", 3.55, 3.45), "the folded blue shirt on the dresser", scale=1.2)
    r.clue("Perfume", "perfume", r.on("dresser", 3.55, 2.4), "the pink perfume bottle", rot=90)
    r.clue("Laptop", "laptop", r.on("desk", 3.45, -2.3), "the laptop", rot=90, scale=1.15)
    r.clue("Mug", "mug", r.on("desk", 3.45, -1.45), "the red mug")
    r.clue("Remote", "remote", r.on("armchair", -2.76, -2.46), "the TV remote on the armchair", rot=45)
    r.clue("Handbag", "handbag", (-0.9, 0.03, -4.6), "the handbag", rot=10)
    r.obj("Teacup", "cup", r.on("side_table", 0.05, 1.2))
    r.obj("Candle", "candle", r.on("side_table", -3.4, -3.8))
    r.obj("Towel", "towel", r.on("bed_double", -0.5, 5.0), rot=-10, colors={"body": "#ffffff", "stripe": "#c96f7a"})
    r.pile("Laundry", towels(3) + [("sock", {"body": "#f2c14e"}), ("folded_shirt", {"body": "#e7a1b0"})], (2.4, 1.0), 0.3)
    r.row("Shoes", [("shoe", {"body": "#2b2b2b"}), C("Shoe", "shoe", "the brown shoe by the wardrobe", scale=1.4), ("boot", None),
                    ("slippers", {"body": "#9fc5e8"}), C("Slippers", "slippers", "the pink slippers by the wardrobe", scale=1.1)],
          (-2.5, 2.6), (-2.5, 0.5), 0.03, rot=90, jitter=20)
    r.tuck("Book", "magazine")
    r.dress()
    r.vignette("luggage", "Luggage", (0.4, -2.2))
    r.vignette("laundry", "Clothes", (1.2, -5.6))
    r.fill_floor(themes=("shoes", "laundry", "reading", "plants"))
    return r


def bathroom():
    r = Room("h1_bathroom", "Bathroom", 1, 7.2, 240, 4, floor="floor_tiles",
             floor_colors={"a": "#f1f5f6", "b": "#d3e6ec", "grout": "#a9c3cb"},
             wall_colors={"wall": "#e3f0f2", "top": "#5f8a94"}, floor_color="#cfe3e8")
    r.window("Window", x=-1.0, length=1.2)
    r.obj("Bathtub", "bathtub", (-2.9, 0, 5.2))
    r.obj("Shower", "shower_tray", (2.85, 0, 5.65))
    r.obj("Toilet", "toilet", (2.95, 0, 1.5), rot=-90)
    r.obj("BasinLeft", "washbasin", (-0.6, 0, 5.9), rot=180)
    r.obj("BasinRight", "washbasin", (0.75, 0, 5.9), rot=180)
    r.obj("TowelRack", "towel_rack", (-3.2, 0, 1.4), rot=90)
    r.obj("BathMat", "mat", (-1.85, 0, 4.7), rot=90, size=(1.1, 0.03, 0.6), colors={"mat": "#6aa6b3"})
    r.obj("Shelf", "shelf_low", (-3.1, 0, -1.5), rot=90)
    r.obj("Plant", "plant_small", (3.1, 0, -5.8))
    r.obj("Basket", "laundry_basket", (-3.0, 0, -4.8))
    r.obj("PlantBig", "plant_big", (3.0, 0, -3.3))
    r.obj("RoundMat", "rug_round", (0, 0, 0.8), size=(2.0, 0.03, 2.0), colors={"outer": "#7fb7c4", "inner": "#e8f3f5"})
    r.obj("Bench", "bench", (0, 0, -2.8))
    r.drawer_cabinet("Vanity", (3.08, 0, -1.2), rot=-90, size=(1.3, 0.84, 0.52), colors={"cabinet": "#dfe9ec", "top": "#9fbfc8"},
                     tray="#7fa7b3", inside=[("comb", {"body": "#f48fb1"}), C("Lipstick", "lipstick", "the lipstick in the vanity drawer", scale=1.6),
                                             ("soap", {"body": "#ffffff"})])
    r.lidded_box("TowelChest", (-1.2, 0, -5.0), colors={"body": "#dfe9ec", "band": "#6aa6b3", "inside": "#7fa7b3"},
                 inside=[C("Towel", "towel", "the big green towel in the towel chest", scale=1.45), ("towel", {"body": "#ffffff", "stripe": "#6aa6b3"})])
    r.drawer_cabinet("BasinCabinet", (2.1, 0, 6.02), rot=180, size=(0.9, 0.8, 0.46), colors={"cabinet": "#f1f5f6", "top": "#5f8a94"},
                     inside=[("sock", None), ("soap", {"body": "#b5d99c"})])
    r.obj("RackShower", "towel_rack", (1.8, 0, 6.15), colors={"towel": "#f7c59f"})
    r.obj("PlantLow", "plant_big", (-3.0, 0, -3.6))
    r.obj("ToiletMat", "mat", (2.3, 0, 1.5), rot=90, size=(0.9, 0.03, 0.6), colors={"mat": "#6aa6b3"})
    r.clue("RubberDuck", "rubber_duck", (-2.9, 0.61, 5.0), "the rubber duck", rot=30, scale=1.1)
    r.clue("Toothbrushes", "toothbrush_cup", (0.75, 0.88, 5.95), "the cup of toothbrushes on the right basin")
    r.clue("Hairdryer", "hairdryer", r.on("shelf_low", -3.1, -2.05), "the pink hairdryer", rot=90)
    r.clue("Comb", "comb", (-1.6, 0.03, 6.0), "the comb by the basins", rot=10)
    r.clue("SprayBottle", "spray_bottle", (2.1, 0.03, 0.5), "the spray bottle by the toilet")
    r.clue("Bucket", "bucket", (1.8, 0.03, -4.2), "the blue bucket by the hamper")
    r.clue("Sunglasses", "sunglasses", (-3.0, 0.56, -4.8), "the sunglasses on the laundry basket", scale=1.2)
    r.obj("Candle", "candle", r.on("dresser", 3.35, -0.8))
    r.obj("Perfume", "perfume", r.on("dresser", 3.35, -1.6), rot=90)
    r.obj("Vase", "flower_vase", r.on("bench", -0.5, -2.8))
    r.row("TubSide", [("soap", {"body": "#f2c14e"}), C("Soap", "soap", "the purple soap by the bath", scale=1.3), ("soap", {"body": "#9fc5e8"}),
                      ("bottle", {"glass": "#9fc5e8"}), ("spray_bottle", {"body": "#f48fb1"})], (-3.0, 3.75), (-1.0, 3.75), 0.03, rot=0, jitter=25)
    r.scatter("Beach", [("shell", {"body": "#fff3e0"}), C("Shell", "shell", "the pink seashell by the shower", scale=1.3), ("starfish", {"body": "#f4a261"}),
                        C("Starfish", "starfish", "the orange starfish by the shower", scale=1.2), ("shell", {"body": "#d9b38c"})], (1.4, 4.4), (0.7, 0.5))
    r.row("MatSocks", [("sock", {"body": "#9fc5e8"}), C("Socks", "sock", "the striped socks on the bath mat", scale=1.5, colors={"body": "#c96f7a", "stripe": "#ffffff"}),
                       ("sock", {"body": "#ffffff"})], (-1.85, 4.25), (-1.85, 5.15), 0.07, rot=90, jitter=30)
    r.top("Shelf", towels(4, 2) + bottles(2, 3), cols=6)
    r.tuck("Socks", "towel", side=-1)
    r.dress()
    r.vignette("laundry", "Towels", (-0.6, -0.9))
    r.vignette("laundry", "Robes", (0.9, -5.2))
    r.fill_floor(themes=("bath", "laundry", "plants"))
    return r


def kitchen():
    r = Room("h1_kitchen", "Kitchen", 1, 9.0, 270, 4, floor="floor_tiles",
             floor_colors={"a": "#efece5", "b": "#cdd6db", "grout": "#a3b0b7"},
             wall_colors={"wall": "#f4ead8", "top": "#6f7f6a"})
    r.window("WindowA", x=-3.2, z=0.0, length=1.6)
    r.obj("CounterTop", "counter", (-2.0, 0, 7.42), size=(4.5, 0.9, 0.65))
    r.obj("Stove", "stove", (1.0, 0, 7.42))
    r.obj("Sink", "sink_counter", (2.4, 0, 7.43))
    r.obj("Fridge", "fridge", (3.7, 0, 7.4))
    r.obj("CounterLeft", "counter", (-3.925, 0, 3.0), rot=90, size=(4.0, 0.9, 0.65))
    r.obj("Island", "kitchen_island", (0, 0, 2.5))
    for i, x in enumerate((-0.7, 0.0, 0.7)):
        r.obj("Stool%d" % i, "stool", (x, 0, 1.45))
    r.obj("Table", "round_table", (2.5, 0, -3.5))
    r.obj("ChairA", "chair", (2.5, 0, -4.4))
    r.obj("ChairB", "chair", (2.5, 0, -2.6), rot=180)
    r.obj("ChairC", "chair", (1.6, 0, -3.5), rot=90)
    r.obj("Shelf", "shelf_low", (3.98, 0, 2.5), rot=-90)
    r.obj("PlantBig", "plant_big", (3.8, 0, -7.2))
    r.obj("Rug", "rug_rect", (2.5, 0, -3.5), size=(2.8, 0.04, 2.8),
          colors={"field": "#d9a441", "border": "#f6ecd2", "pattern": "#b5713a"})
    r.obj("CounterBottom", "counter", (-2.6, 0, -7.42), size=(2.8, 0.9, 0.65))
    r.obj("Runner", "rug_rect", (-1.0, 0, 6.5), size=(3.6, 0.04, 0.9), colors={"field": "#6f7f6a", "border": "#e9e2cf", "pattern": "#4f5f4a"})
    r.obj("TableRug", "rug_rect", (-1.8, 0, -2.5), size=(3.0, 0.04, 2.4), colors={"field": "#6f7f6a", "border": "#e9e2cf", "pattern": "#4f5f4a"})
    r.obj("KitchenTable", "dining_table", (-1.8, 0, -2.5), colors={"top": "#d9b48c"})
    for i, x in enumerate((-2.4, -1.2)):
        r.obj("KChairA%d" % i, "chair", (x, 0, -3.2))
        r.obj("KChairB%d" % i, "chair", (x, 0, -1.8), rot=180)
    r.clue("FryingPan", "frying_pan", (1.0, 0.92, 7.35), "the big frying pan on the stove", rot=180, scale=1.4)
    r.clue("CookingPot", "cooking_pot", r.on("counter", -3.5, 7.4), "the red cooking pot")
    r.clue("Kettle", "kettle", r.on("counter", -1.2, 7.4), "the silver kettle")
    r.clue("RollingPin", "rolling_pin", r.on("kitchen_island", -0.6, 2.6), "the rolling pin", rot=20)
    r.clue("Cheese", "cheese", r.on("round_table", 2.25, -3.3), "the wedge of cheese")
    r.clue("Pear", "pear", r.on("counter", -2.4, 7.4), "the green pear on the counter")
    r.obj("Plate", "plate", r.on("dining_table", -2.2, -2.5))
    r.obj("Cup", "cup", r.on("dining_table", -1.3, -2.6))
    r.obj("Mug", "mug", r.on("counter", -2.2, -7.4), colors={"body": "#6f7f6a"})
    r.obj("Orange", "orange", r.on("kitchen_island", -0.1, 2.3))
    # A bowl's worth of fruit on the island, the cutlery drawer by the door, a bread bin.
    r.top("Island", [("orange", None), C("Apple", "apple", "the red apple on the island", scale=1.1), ("orange", None),
                     ("lemon", {"body": "#fff59d"}), ("apple", {"body": "#9ccc65"}), ("plate", None),
                     C("Banana", "banana", "the banana on the island", scale=1.4), ("pear", None)], region=(0.45, 0, 1, 1), cols=4)
    r.drawer_cabinet("CutleryDrawer", (3.95, 0, -0.9), rot=-90, size=(1.2, 0.9, 0.65), colors={"cabinet": "#efece5", "top": "#6f7a80"},
                     tray="#8d6e63", inside=[("spoon", {"body": "#cfd8dc"}), C("Spoon", "spoon", "the wooden spoon in the cutlery drawer", scale=1.6,
                                                                              colors={"body": "#c9a06a"}), ("spoon", {"body": "#b0bec5"}), ("pen", None)])
    r.drawer_cabinet("TeaTowelDrawer", (-3.925, 0, 0.2), rot=90, size=(1.0, 0.9, 0.65), colors={"cabinet": "#efece5", "top": "#6f7a80"},
                     inside=[("towel", None), ("towel", {"body": "#f2c14e", "stripe": "#6f7f6a"})])
    r.lidded_box("BreadBin", (-3.925, 0.9, 5.6), rot=90, scale=0.55, colors={"body": "#c0392b", "band": "#efece5"},
                 inside=[C("Croissant", "croissant", "the croissant in the bread bin", scale=1.3)])
    r.container("Crate", "crate", (-3.6, 0, -5.6), C("Grapes", "grapes", "the bunch of grapes", scale=1.1))
    r.obj("CrateB", "crate", (-3.0, 0, -6.2), rot=15)
    r.top("Shelf", [("lemon", {"body": "#ffeb3b"}), C("Lemon", "lemon", "the lemon on the shelf", scale=1.2), ("orange", None), ("bottle", {"glass": "#6d1b3a"}),
                    C("Bottle", "bottle", "the green bottle on the shelf", scale=1.2), ("bottle", {"glass": "#b26a00"})] + cups(2),
          cols=7, prefix="ShelfThing")
    r.dress()
    r.vignette("tea", "Breakfast", (2.4, 0.2))
    r.vignette("pantry", "Shopping", (-0.6, -5.6))
    r.vignette("nook", "Nook", (1.2, -1.4))
    r.fill_floor(themes=("pantry", "drinks", "plants"))
    unlock(r)
    return r


def dining():
    r = Room("h1_dining", "Dining Room", 1, 9.0, 270, 4,
             floor_colors={"wood": "#9c6c47", "gap": "#5e3f29"}, wall_colors={"wall": "#f2e2cc", "top": "#8c5a3c"})
    r.window("WindowA", x=-2.0)
    r.window("WindowB", x=2.0)
    r.obj("Rug", "rug_rect", (0, 0, 3.5), size=(3.4, 0.04, 4.0))
    r.obj("Table", "dining_table", (0, 0, 3.5), rot=90)
    for i, z in enumerate((2.8, 3.5, 4.2)):
        r.obj("ChairL%d" % i, "chair", (-0.8, 0, z), rot=90, colors={"seat": "#c9a063"})
        r.obj("ChairR%d" % i, "chair", (0.8, 0, z), rot=-90, colors={"seat": "#c9a063"})
    for side, x in (("L", -2.5), ("R", 2.5)):
        r.obj("Table" + side, "round_table", (x, 0, -3.0))
        r.obj("Chair%sA" % side, "chair", (x, 0, -3.9))
        r.obj("Chair%sB" % side, "chair", (x, 0, -2.1), rot=180)
    r.drawer_cabinet("Sideboard", (-3.9, 0, 3.5), rot=90, size=(1.8, 0.84, 0.55), colors={"cabinet": "#9c6c47", "top": "#5e3f29"},
                     tray="#ecd9b8", inside=[("towel", {"body": "#f2e2cc", "stripe": "#8c5a3c"}), C("Teacup", "cup", "the white teacup in the sideboard drawer"),
                                             ("spoon", None)])
    r.obj("Shelf", "shelf_low", (3.98, 0, 3.5), rot=-90)
    r.obj("PlantA", "plant_big", (-3.8, 0, 7.2))
    r.obj("PlantB", "plant_big", (3.8, 0, 7.2))
    r.obj("Palm", "palm", (3.8, 0, -7.2))
    r.obj("FloorLamp", "floor_lamp", (-3.9, 0, -6.9))
    r.obj("RugLeft", "rug_round", (-2.5, 0, -3.0), size=(2.6, 0.03, 2.6), colors={"outer": "#8c5a3c", "inner": "#ecd9b8"})
    r.obj("RugRight", "rug_round", (2.5, 0, -3.0), size=(2.6, 0.03, 2.6), colors={"outer": "#8c5a3c", "inner": "#ecd9b8"})
    r.obj("PlantMid", "plant_small", (0, 0, -6.3))
    r.obj("FlowerStand", "side_table", (-3.95, 0, 5.3))
    r.clue("Flowers", "flower_vase", r.on("side_table", -3.95, 5.3), "the vase of pink flowers by the sideboard")
    r.clue("Donut", "donut", r.on("round_table", -2.4, -3.0), "the pink donut")
    r.clue("Watermelon", "watermelon", r.on("round_table", 2.3, -3.1), "the slice of watermelon", rot=20)
    r.clue("Pineapple", "pineapple", r.on("shelf_low", 3.98, 4.2), "the pineapple")
    r.clue("WineBottle", "bottle", (-3.2, 0.03, 6.5), "the dark red wine bottle by the plant", colors={"glass": "#6d1b3a"})
    r.obj("PlateB", "cheese", r.on("round_table", -2.3, -2.7))
    r.obj("CakeStand", "side_table", (-3.95, 0, 1.55))
    r.clue("Cake", "cake", r.on("side_table", -3.95, 1.55), "the big cake with a cherry", scale=1.3)
    r.clue("GiftBox", "gift_box", r.on("round_table", -2.75, -3.3), "the gift box on the left table", scale=1.2)
    r.clue("Fishbowl", "fishbowl", (3.98, 0.88, 3.5), "the fishbowl on the shelf", scale=1.1)
    r.lidded_box("CutleryChest", (3.6, 0, 6.5), rot=180, scale=0.7, colors={"body": "#5e3f29", "band": "#c9a063"},
                 inside=[("spoon", None), ("spoon", {"body": "#d4af37"}), ("spoon", None)])
    r.container("Urn", "urn", (-3.8, 0, -5.4), C("Orange", "orange", "the orange"), colors={"body": "#8c5a3c", "pattern": "#f2e2cc"})
    r.obj("UrnB", "urn", (3.8, 0, -5.2), colors={"body": "#5e3f29", "pattern": "#c9a063"})
    # Dinner laid on the long table.
    r.top("Table", [("plate", {"rim": "#c9a063"}), ("wine_glass", None), C("Plate", "plate", "the plate with a blue rim on the long table"),
                    ("plate", {"rim": "#8c5a3c"}), ("candle", {"wax": "#f2e2cc"}), C("Candle", "candle", "the tall red candle on the long table", colors={"wax": "#c0392b"}),
                    ("plate", {"rim": "#4f8a5b"}), C("WineGlass", "wine_glass", "the glass of red wine on the long table", scale=1.2), ("wine_glass", {"wine": "#f2e2cc"}),
                    ("plate", {"rim": "#c9a063"}), ("cup", None), ("plate", {"rim": "#8c5a3c"})], jitter=0.15)
    for i, (m, z) in enumerate((("apple", 4.65), ("pear", 3.85), ("grapes", 4.95))):
        r.obj("ShelfFruit%d" % i, m, (3.98, 0.88, z), rot=30 * i)
    r.cupboard("ChinaCupboard", (1.0, 0, 7.5), size=(1.0, 1.0, 0.55), colors={"wall": "#9c6c47", "top": "#5e3f29", "inside": "#ecd9b8"},
               inside=[("plate", {"rim": "#c9a063"}), ("teacup", None), ("plate", {"rim": "#8c5a3c"})])
    r.tuck("Plate", "newspaper")
    r.dress()
    r.vignette("tea", "TableM", (0, -0.6))
    r.vignette("nook", "Nook", (-2.6, 0.2), rot=0)
    r.fill_floor(themes=("drinks", "plants", "boxes"))
    return r


def lounge():
    r = Room("h1_lounge", "Lounge", 1, 9.0, 300, 4,
             floor_colors={"wood": "#b98d66", "gap": "#7a5a40"}, wall_colors={"wall": "#e6dccb", "top": "#5e6b58"})
    r.obj("Fireplace", "fireplace", (0, 0, 7.52), rot=180)
    r.obj("Rug", "rug_round", (0, 0, 4.0), size=(3.4, 0.03, 3.4))
    r.obj("Sofa", "sofa", (0, 0, 2.3), colors={"body": "#7d5a8c", "cushion": "#9d7aac"})
    r.obj("ArmchairLeft", "armchair", (-2.0, 0, 4.4), rot=90)
    r.obj("ArmchairRight", "armchair", (2.0, 0, 4.4), rot=-90)
    r.obj("CoffeeTable", "coffee_table", (0, 0, 4.0))
    r.obj("Piano", "piano", (-2.6, 0, -3.6))
    r.obj("PianoStool", "stool", (-2.6, 0, -2.3), colors={"seat": "#222222"})
    r.obj("Bookshelf", "bookshelf", (4.07, 0, -1.0), rot=-90)
    r.obj("LampLeft", "floor_lamp", (-3.8, 0, 6.8))
    r.obj("LampRight", "floor_lamp", (3.8, 0, 6.8))
    r.obj("SideTableLeft", "side_table", (-3.7, 0, 1.5))
    r.obj("SideTableRight", "side_table", (3.6, 0, 3.0))
    r.obj("PlantBig", "plant_big", (3.8, 0, -7.2))
    r.obj("ChessTable", "round_table", (2.3, 0, -4.5))
    r.obj("ChessChairA", "chair", (2.3, 0, -5.35))
    r.obj("ChessChairB", "chair", (2.3, 0, -3.65), rot=180)
    r.obj("PianoRug", "rug_rect", (-2.6, 0, -3.4), size=(2.4, 0.04, 3.2), colors={"field": "#5e6b58", "border": "#e6dccb", "pattern": "#3f4a3a"})
    r.obj("PianoLamp", "floor_lamp", (-3.9, 0, -5.8))
    r.obj("PlantLeft", "plant_big", (-3.8, 0, -1.2))
    r.clue("Clock", "wall_clock", (0.1, 1.245, 7.55), "the clock on the mantelpiece")
    r.clue("Hourglass", "hourglass", r.on("piano", -2.9, -3.9), "the hourglass")
    r.clue("PhotoFrame", "picture_frame", r.on("piano", -2.3, -4.1), "the photo frame on the piano", rot=-15)
    r.clue("Vase", "vase", r.on("bookshelf", 4.07, -0.5), "the teal vase on the bookshelf")
    r.clue("Watch", "watch", r.on("side_table", 3.6, 3.0), "the wristwatch", rot=40, scale=1.4)
    r.obj("Teacup", "cup", r.on("side_table", 3.6, 3.35))
    r.obj("Books", "book_stack", r.on("piano", -2.0, -3.4), rot=-20)
    r.obj("Globe", "globe", (3.4, 0.03, -6.8))
    r.clue("Chessboard", "chess_board", r.on("round_table", 2.3, -4.5), "the big chessboard", rot=10, scale=1.2)
    r.clue("Cushion", "pillow", (1.3, 0.03, 6.3), "the orange cushion by the fire", rot=20, scale=1.3, colors={"body": "#f4a261"})
    r.row("FireCushions", [("pillow", {"body": "#c5b3e6"}), ("pillow", {"body": "#b5d99c"})], (2.0, 6.1), (2.6, 5.6), 0.03, jitter=30)
    r.clue("Cactus", "cactus", (-0.6, 1.245, 7.5), "the little cactus on the mantelpiece")
    r.row("Mantel", [("candle", None), ("vase", {"body": "#c96f7a"})], (0.55, 7.5), (0.75, 7.5), 1.245)
    # Coffee and reading on the low table.
    r.top("CoffeeTable", [("book", {"cover": "#8c3f3a"}), C("BookStack", "book_stack", "the stack of books on the coffee table"),
                          ("cup", None), ("book", {"cover": "#4f8a5b"}), ("notebook", None), ("mug", {"body": "#9fc5e8"})], cols=3)
    # Knitting on the sofa, its box beside it.
    r.top("Sofa", [("pillow", {"body": "#9d7aac"}), C("Scissors", "scissors", "the scissors on the sofa", scale=1.4),
                   ("yarn_ball", {"body": "#f2c14e"}), ("pillow", {"body": "#f2c14e"})], region=(0, 0.45, 1, 0.95), cols=4)
    r.lidded_box("SewingBox", (1.6, 0, 1.1), scale=0.6, colors={"body": "#7d5a8c", "band": "#f2c14e"},
                 inside=[("yarn_ball", {"body": "#4fc3f7"}), C("Yarn", "yarn_ball", "the ball of purple yarn in the sewing box")])
    r.drawer_cabinet("GamesCabinet", (4.0, 0, -5.75), rot=-90, size=(1.0, 0.8, 0.5), colors={"cabinet": "#b98d66", "top": "#5e6b58"},
                     inside=[("dice", {"body": "#ffffff", "pips": "#c0392b"}), C("Dice", "dice", "the red dice in the games cabinet", colors={"body": "#c0392b", "pips": "#ffffff"}, scale=1.2)])
    r.drawer_cabinet("RecordCabinet", (-4.0, 0, 3.4), rot=90, size=(1.2, 0.8, 0.5), colors={"cabinet": "#7a5a40", "top": "#3f4a3a"},
                     inside=[("picture_frame", None), ("book", {"cover": "#2f4f6f"})])
    r.container("Urn", "urn", (-3.75, 0, -6.2), C("Binoculars", "binoculars", "the binoculars", scale=1.3), colors={"body": "#5e6b58", "pattern": "#e6dccb"})
    r.obj("SideClock", "alarm_clock", r.on("side_table", 3.4, 2.75), rot=-30)
    r.obj("SideLantern", "lantern", (3.95, 0.03, 3.55))
    r.cupboard("MusicCupboard", (2.6, 0, 7.5), size=(1.0, 1.0, 0.55), colors={"wall": "#7a5a40", "top": "#3f4a3a", "inside": "#e6dccb"},
               inside=[("radio", None), C("Headphones", "headphones", "the headphones in the music cupboard", scale=1.1)])
    r.dress()
    r.vignette("nook", "Nook", (0.4, -1.0))
    r.vignette("tea", "TeaCorner", (-1.2, 0.2))
    r.fill_floor(themes=("reading", "plants", "boxes"))
    return r


def grand_lobby():
    r = Room("h2_grand_lobby", "Grand Lobby", 2, 10.8, 300, 4, floor="floor_tiles",
             floor_colors={"a": "#f2ece1", "b": "#e4d8c4", "grout": "#c7b79c"},
             wall_colors={"wall": "#efe6d6", "top": "#6b5b4a"})
    r.window("WindowA", x=-3.5, length=2.0)
    r.window("WindowB", x=3.5, length=2.0)
    r.obj("Fountain", "fountain", (0, 0, 0), scale=1.3, collider=FOUNTAIN_COLLIDER)
    for i, (x, z) in enumerate(((-3.2, 4.5), (3.2, 4.5), (-3.2, -4.5), (3.2, -4.5))):
        r.obj("Column%d" % i, "column", (x, 0, z))
    r.obj("ReceptionDesk", "reception_desk", (0, 0, 7.8), rot=180)
    r.obj("DeskChair", "office_chair", (0, 0, 8.8), rot=180)
    r.obj("Bell", "desk_bell", (0, 1.05, 7.65))
    r.obj("RugLeft", "rug_rect", (-3.9, 0, -1.0), size=(2.6, 0.04, 3.6),
          colors={"field": "#7a2f3a", "border": "#e8d7b0", "pattern": "#c28f3c"})
    r.obj("RugRight", "rug_rect", (3.9, 0, -1.0), size=(2.6, 0.04, 3.6),
          colors={"field": "#7a2f3a", "border": "#e8d7b0", "pattern": "#c28f3c"})
    r.obj("SofaLeft", "sofa", (-4.6, 0, -1.0), rot=90, colors={"body": "#2f5d62", "cushion": "#4f8a8b"})
    r.obj("SofaRight", "sofa", (4.6, 0, -1.0), rot=-90, colors={"body": "#2f5d62", "cushion": "#4f8a8b"})
    r.obj("TableLeft", "coffee_table", (-3.3, 0, -1.0), rot=90)
    r.obj("TableRight", "coffee_table", (3.3, 0, -1.0), rot=90)
    for i, (x, z) in enumerate(((-4.8, 8.8), (4.8, 8.8), (-4.8, -8.8), (4.8, -8.8))):
        r.obj("Palm%d" % i, "palm", (x, 0, z))
    r.obj("PlantA", "plant_big", (-2.0, 0, 6.4))
    r.obj("PlantB", "plant_big", (2.0, 0, 6.4))
    r.obj("LuggageCart", "luggage_cart", (3.0, 0, -7.0), rot=20)
    r.obj("Bench", "bench", (-3.5, 0, -7.0))
    r.obj("FountainRug", "rug_round", (0, 0, 0), size=(4.0, 0.03, 4.0), colors={"outer": "#7a2f3a", "inner": "#ecdcbf"})
    r.obj("BenchA", "bench", (-2.0, 0, -3.2), rot=-30)
    r.obj("BenchB", "bench", (2.0, 0, -3.2), rot=30)
    r.obj("PlantC", "plant_big", (-4.8, 0, 3.0))
    r.obj("PlantD", "plant_big", (4.8, 0, 3.0))
    r.obj("Runner", "rug_rect", (0, 0, -6.4), size=(1.6, 0.04, 4.6), colors={"field": "#7a2f3a", "border": "#e8d7b0", "pattern": "#c28f3c"})
    r.clue("Book", "book", r.on("coffee_table", 3.3, -1.3), "the red book on the right table", colors={"cover": "#c0392b"})
    r.clue("Camera", "camera", r.on("sofa", 4.52, -0.4), "the camera on a sofa", rot=-90)
    r.clue("GiftBox", "gift_box", (1.9, 0.03, 1.9), "the gift box by the fountain", rot=15, scale=1.2)
    r.clue("RubberDuck", "rubber_duck", (0.85, 0.5, -0.3), "the yellow rubber duck in the fountain", rot=60)
    r.clue("Phone", "phone", r.on("reception_desk", 0.8, 7.65), "the phone", rot=90)
    r.obj("Vase", "vase", r.on("coffee_table", 3.3, -0.6))
    r.obj("Teacup", "cup", r.on("coffee_table", -3.3, -1.4))
    r.obj("SofaHandbag", "handbag", r.on("sofa", 4.52, -1.7), rot=-90)
    r.obj("Books", "book_stack", r.on("bench", -2.9, -7.0))
    r.clue("Cushion", "pillow", r.on("sofa", -4.52, -1.6), "the big red cushion on the left sofa", rot=90, scale=1.4, colors={"body": "#c0392b"})
    r.clue("Handbag", "handbag", r.on("coffee_table", -3.3, -0.6), "the purple handbag on the left table", colors={"body": "#6d4c8c", "clasp": "#d4af37"}, scale=1.2)
    r.clue("Flowers", "flower_vase", r.on("bench", -3.5, -7.0), "the yellow flowers on the bench", scale=1.2, colors={"flowers": "#f2c14e"})
    # Cases waiting on and by the luggage cart.
    r.obj("CartCaseA", "suitcase", (3.0, 0.23, -7.0), rot=110, colors={"body": "#2f5d62"})
    r.obj("CartCaseB", "suitcase", (2.9, 0.48, -7.05), rot=95, colors={"body": "#8c3f3a"})
    r.pile("CartBags", [("backpack", {"body": "#c9a44f"}), ("handbag", {"body": "#2f5d62"}), ("suitcase", {"body": "#6d4c41"}),
                        ("backpack", {"body": "#7a2f3a"})], (4.2, -7.6), 0.35)
    r.container("CartCrate", "crate", (1.8, 0, -7.6), C("SpinningTop", "spinning_top", "the spinning top", scale=1.1), rot=20)
    # The keys live in the cabinet behind the desk; lost property in the chest beside it.
    r.drawer_cabinet("KeyCabinet", (-2.6, 0, 9.1), rot=180, size=(1.0, 0.9, 0.5), colors={"cabinet": "#6b5b4a", "top": "#3f352b"},
                     inside=[("key", {"body": "#cfd8dc"}), C("Key", "key", "the brass key in the key cabinet", scale=1.3), ("key", {"body": "#cfd8dc"})])
    r.lidded_box("LostProperty", (2.8, 0, 9.0), rot=180, colors={"body": "#6b5b4a", "band": "#c28f3c"},
                 inside=[("glasses", None), C("Cap", "cap", "the blue cap in the lost property chest", scale=1.3), ("umbrella", {"canopy": "#2b2b2b"})])
    r.row("DoorUmbrellas", [("umbrella", {"canopy": "#7a2f3a"}), C("Umbrella", "umbrella", "the folded green umbrella by the door", colors={"canopy": "#4f8a5b"}, scale=1.2),
                            ("umbrella", {"canopy": "#2b2b2b"})], (-2.6, -8.5), (-1.2, -8.5), 0.03, rot=70, jitter=15)
    r.row("DoorShoes", [("boot", None), ("shoe", None), ("boot", {"body": "#8d6e63"}), ("slippers", None)], (1.2, -8.7), (2.6, -8.7), 0.03, jitter=25)
    r.scatter("FountainCoins", [("coin_jar", None), ("bucket", {"body": "#c28f3c"})], (0, -2.6), (0.6, 0.2))
    r.row("Lanterns", [("lantern", {"glass": "#ffccbc"}), C("Lantern", "lantern", "the green lantern by the desk", colors={"frame": "#2e5f3b"}, scale=1.1),
                       ("lantern", None)], (3.6, 7.3), (4.6, 7.3), 0.03)
    r.obj("SofaRemote", "remote", r.on("sofa", 4.45, 0.15), rot=-80)
    r.obj("SofaWallet", "wallet", r.on("sofa", 4.45, -0.95), rot=-70)
    r.row("DeskPhones", [("remote", None), ("wallet", {"body": "#2b2b2b"})], (0.15, 7.7), (0.45, 7.6), 1.05, rot=60)
    r.tuck("Book", "newspaper")
    r.dress()
    r.vignette("luggage", "LuggageL", (-1.2, -5.4))
    r.vignette("luggage", "LuggageR", (1.4, -5.0))
    r.vignette("nook", "NookL", (-3.8, 6.4))
    r.vignette("nook", "NookR", (3.4, 5.6), rot=180)
    r.fill_floor(themes=("luggage", "plants", "reading"))
    unlock(r, "NEW HOTEL UNLOCKED!")
    return r


def suite():
    r = Room("h2_suite", "Suite", 2, 9.0, 330, 5,
             floor_colors={"wood": "#d2b48c", "gap": "#93704f"}, wall_colors={"wall": "#f1e6dc", "top": "#8a6f5a"})
    r.window("Window", x=1.4, length=1.6)
    r.obj("Bed", "bed_double", (-1.2, 0, 6.6), rot=180, colors={"blanket": "#e0b04f"})
    r.drawer_cabinet("NightstandLeft", (-2.55, 0, 7.35), rot=180, size=(0.6, 0.6, 0.5), colors={"cabinet": "#d2b48c", "top": "#8a6f5a"},
                     inside=[C("Glasses", "glasses", "the reading glasses in the left nightstand", scale=1.3)])
    r.drawer_cabinet("NightstandRight", (0.15, 0, 7.35), rot=180, size=(0.6, 0.6, 0.5), colors={"cabinet": "#d2b48c", "top": "#8a6f5a"},
                     inside=[("sock", {"body": "#ffffff"})])
    r.obj("Wardrobe", "wardrobe", (3.4, 0, 7.44))
    r.obj("Rug", "rug_rect", (-0.5, 0, 1.0), size=(4.0, 0.04, 3.0),
          colors={"field": "#4f6d8c", "border": "#efe3c8", "pattern": "#c9a44f"})
    r.obj("Sofa", "sofa", (3.8, 0, 1.0), rot=-90)
    r.obj("CoffeeTable", "coffee_table", (2.6, 0, 1.0), rot=90)
    r.obj("TvStand", "tv_stand", (-4.02, 0, 1.0), rot=90)
    r.obj("Desk", "desk", (-3.875, 0, -4.0), rot=90)
    r.obj("DeskChair", "office_chair", (-2.9, 0, -4.0), rot=-90)
    r.drawer_cabinet("Dresser", (3.95, 0, -4.5), rot=-90, size=(1.4, 0.84, 0.56), colors={"cabinet": "#a8825c", "top": "#6a4f3a"},
                     inside=[("lipstick", {"tube": "#cfd8dc", "stick": "#e57373"}), C("Lipstick", "lipstick", "the gold lipstick in the dresser", scale=1.6), ("comb", None)])
    r.obj("RugRound", "rug_round", (1.2, 0, -5.0), size=(2.4, 0.03, 2.4))
    r.obj("Armchair", "armchair", (1.2, 0, -5.0), rot=180)
    r.obj("TvChair", "armchair", (-0.9, 0, 1.0), rot=-90, colors={"body": "#4f6d8c", "cushion": "#7391b0"})
    r.obj("TvSideTable", "side_table", (-0.9, 0, 2.2))
    r.obj("PlantBig", "plant_big", (3.9, 0, -7.3))
    r.obj("Palm", "palm", (-3.9, 0, -7.3))
    r.obj("FloorLamp", "floor_lamp", (3.9, 0, 5.6))
    r.lidded_box("Chest", (-1.2, 0, 5.1), colors={"body": "#7b4b2a"},
                 inside=[("sock", None), C("Watch", "watch", "the gold watch in the chest", rot=90, scale=1.4, colors={"strap": "#c9a44f", "face": "#fff3e0"})])
    r.clue("Book", "book", r.on("bed_double", -0.7, 6.2), "the green book on the bed", rot=20, colors={"cover": "#4f8a5b"})
    r.clue("AlarmClock", "alarm_clock", r.on("side_table", -0.9, 2.2), "the white alarm clock", colors={"body": "#f4f1ea"})
    r.clue("Teapot", "teapot", r.on("coffee_table", 2.6, 0.65), "the white teapot", colors={"body": "#f4f1ea", "lid": "#4f7fc2"})
    r.clue("Cup", "cup", r.on("coffee_table", 2.6, 1.4), "the cup of coffee on the coffee table")
    r.clue("Pen", "pen", r.on("desk", -3.75, -4.55), "the blue pen", rot=70, scale=1.6)
    r.clue("TopHat", "top_hat", r.on("wardrobe", 3.4, 7.4), "the top hat on top of the wardrobe")
    r.clue("Laptop", "laptop", r.on("desk", -3.9, -3.6), "the silver laptop", rot=-90, scale=1.1)
    r.clue("Remote", "remote", r.on("sofa", 3.72, 1.55), "the black remote on the sofa", rot=80, scale=1.3, colors={"body": "#2b2b2b", "button": "#e57373"})
    r.clue("Suitcase", "suitcase", (2.0, 0.03, 6.1), "the open brown suitcase", rot=90, scale=1.3, colors={"body": "#8d5a3b"})
    r.pile("CaseClothes", [("folded_shirt", None), ("sock", {"body": "#e7a1b0"}), C("Perfume", "perfume", "the pink perfume by the suitcase", scale=1.3),
                           ("towel", None), ("folded_shirt", {"body": "#f4a261"})], (2.0, 5.2), 0.35)
    r.row("Shoes", [("shoe", None), C("Boot", "boot", "the tall black boot by the door", scale=1.2, colors={"body": "#2b2b2b"}), ("boot", None),
                    ("slippers", {"body": "#c5b3e6"}), C("Slippers", "slippers", "the yellow slippers by the door", colors={"body": "#f2c14e"})],
          (1.2, -6.2), (3.4, -6.2), 0.03, jitter=25)
    r.top("CoffeeTable", cups(3, 2) + [("plate", None)], region=(0, 0, 1, 1), cols=2, prefix="CoffeeCup")
    r.cupboard("Cupboard", (1.5, 0, 7.5), size=(0.9, 1.0, 0.55), colors={"wall": "#d2b48c", "top": "#8a6f5a", "inside": "#f1e6dc"},
               inside=[C("JewelryBox", "jewelry_box", "the jewellery box in the cupboard", scale=1.4), ("scarf", None)])
    r.tuck("Book", "magazine", side=-1)
    r.dress()
    r.vignette("tea", "TeaCorner", (-1.0, -1.8))
    r.vignette("luggage", "Luggage", (1.5, -2.4))
    r.fill_floor(themes=("shoes", "luggage", "laundry", "plants"))
    r.obj("Vase", "flower_vase", r.on("coffee_table", 2.6, 1.05))
    r.obj("Cushion", "pillow", r.on("armchair", 1.2, -5.0), colors={"body": "#e0b04f"})
    return r


def laundry():
    r = Room("h2_laundry", "Laundry", 2, 8.1, 330, 5, floor="floor_tiles",
             floor_colors={"a": "#e6e9ea", "b": "#d3d8db", "grout": "#aab2b6"},
             wall_colors={"wall": "#dfeef0", "top": "#4f7480"}, floor_color="#d5dcdf")
    for i, x in enumerate((-3.35, -2.6, -1.85)):
        r.obj("Washer%d" % i, "washing_machine", (x, 0, 6.6), rot=180)
    r.obj("FoldingCounter", "counter", (1.8, 0, 6.62), size=(3.6, 0.9, 0.65), colors={"cabinet": "#dfe7ea", "top": "#9fb6bf"})
    r.obj("IroningBoard", "ironing_board", (1.0, 0, 1.0))
    r.obj("BasketA", "laundry_basket", (-2.8, 0, 2.5))
    r.obj("BasketB", "laundry_basket", (2.8, 0, -2.0))
    r.obj("Shelf", "shelf_low", (-3.6, 0, -1.0), rot=90)
    r.obj("CrateC", "crate", (3.3, 0, -5.5), rot=-10)
    r.obj("TowelRack", "towel_rack", (3.6, 0, 2.8), rot=-90)
    r.obj("Bench", "bench", (-0.6, 0, -2.6))
    r.obj("Plant", "plant_big", (-3.4, 0, -6.5))
    r.obj("WasherSideA", "washing_machine", (-3.47, 0, 4.9), rot=90)
    r.obj("WasherSideB", "washing_machine", (-3.47, 0, 4.2), rot=90)
    r.obj("Sink", "sink_counter", (3.5, 0, -3.6), rot=-90)
    r.obj("BasketC", "laundry_basket", (-1.2, 0, 2.2), colors={"clothes": "#a5d6a7"})
    r.obj("FoldingTable", "kitchen_island", (-1.0, 0, -0.1), rot=90, colors={"cabinet": "#9fb6bf", "top": "#f2efe9"})
    r.obj("WasherMat", "mat", (-2.6, 0, 5.6), size=(2.4, 0.03, 0.7), colors={"mat": "#4f7480"})
    r.clue("Iron", "iron", r.on("ironing_board", 1.0, 1.3), "the iron on the ironing board", scale=1.3)
    r.clue("Bucket", "bucket", (-0.5, 0.03, 4.5), "the blue bucket by the hamper")
    r.clue("SwimRing", "rubber_ring", (2.4, 0.03, 4.2), "the striped swim ring", scale=1.2)
    r.clue("Scissors", "scissors", r.on("counter", 3.2, 6.6), "the scissors", rot=60)
    r.clue("Flashlight", "flashlight", (3.3, 0.03, -0.5), "the yellow flashlight", rot=-30, colors={"body": "#fdd835"})
    r.obj("Detergent", "bottle", r.on("washing_machine", -3.35, 6.6), colors={"glass": "#ffb74d", "label": "#ffffff"})
    r.obj("Book", "book", r.on("bench", -0.2, -2.6), rot=10)
    r.container("CrateA", "crate", (-2.8, 0, -5.0), C("YarnBall", "yarn_ball", "the ball of green yarn", colors={"body": "#66bb6a"}))
    r.container("CrateB", "crate", (0.8, 0, -5.6), C("Gloves", "gloves", "the pair of gloves"), rot=20)
    r.lidded_box("Hamper", (-1.0, 0, 4.6), rot=0, scale=0.8, colors={"body": "#dfe7ea", "band": "#4f7480", "inside": "#9fb6bf"},
                 inside=[("sock", {"body": "#9fc5e8"}), C("Sock", "sock", "the orange striped sock in the hamper", scale=1.4)])
    r.drawer_cabinet("SupplyCabinet", (3.57, 0, 0.9), rot=-90, size=(1.2, 0.9, 0.55), colors={"cabinet": "#dfe7ea", "top": "#9fb6bf"},
                     inside=[("soap", {"body": "#ffffff"}), C("Soap", "soap", "the green soap in the supply drawer", colors={"body": "#81c784"}, scale=1.3),
                             ("soap", {"body": "#f48fb1"})])
    r.drawer_cabinet("PegDrawer", (3.57, 0, 5.2), rot=-90, size=(1.0, 0.9, 0.55), colors={"cabinet": "#dfe7ea", "top": "#9fb6bf"},
                     inside=[("hanger", None), ("sock", None)])
    # Folding: shirts and towels on the counter, the shelf of cleaning things.
    r.top("FoldingCounter", [("folded_shirt", {"body": "#f4a261"}), C("Shirt", "folded_shirt", "the folded blue shirt on the counter", scale=1.2),
                             ("folded_shirt", {"body": "#ffffff"}), ("towel", None), C("Hanger", "hanger", "the wooden hanger on the counter", scale=1.2),
                             ("hanger", {"body": "#cfd8dc"}), ("folded_shirt", {"body": "#b5d99c"}), ("towel", {"body": "#e7a1b0"})], cols=8)
    r.top("Shelf", [("spray_bottle", {"body": "#f48fb1"}), C("SprayBottle", "spray_bottle", "the blue spray bottle on the shelf", scale=1.2),
                    ("bottle", {"glass": "#ffb74d"}), ("spray_bottle", {"body": "#b5d99c"}), ("bucket", {"body": "#f2c14e"}),
                    C("Towel", "towel", "the pink towel on the shelf", colors={"body": "#f48fb1"}, scale=1.3)], cols=6)
    r.pile("Laundry", [("towel", {"body": "#9fc5e8"}), ("folded_shirt", {"body": "#c5b3e6"}), ("sock", {"body": "#ffffff"}),
                       C("Cap", "cap", "the red cap in the laundry pile", colors={"body": "#c0392b", "brim": "#8c2f2f"}, scale=1.3),
                       ("towel", {"body": "#f2c14e"}), ("sock", {"body": "#e7a1b0"})], (1.6, -2.2), 0.4)
    r.row("Shoes", [("boot", None), C("Shoe", "shoe", "the muddy shoe by the bench", scale=1.4), ("shoe", {"body": "#2b2b2b"})], (-1.6, -3.6), (-0.2, -3.6), 0.03, jitter=30)
    r.tuck("Shirt", "towel")
    r.dress()
    r.vignette("laundry", "HeapA", (-2.2, -2.4))
    r.vignette("laundry", "HeapB", (1.8, 2.6))
    r.fill_floor(themes=("laundry", "boxes", "tools"))
    return r


def spa():
    r = Room("h2_spa", "Spa", 2, 9.0, 330, 5, floor="floor_tiles",
             floor_colors={"a": "#f1e9dc", "b": "#e6d9c3", "grout": "#cbb797"},
             wall_colors={"wall": "#eef1e6", "top": "#7c8f6a"})
    r.obj("HotTub", "hot_tub", (0, 0, 4.5), collider=HOT_TUB_COLLIDER)
    r.obj("TubMat", "mat", (0, 0, 2.7), size=(1.6, 0.03, 0.7), colors={"mat": "#8aa37a"})
    r.obj("MassageA", "massage_table", (-3.2, 0, -2.0))
    r.obj("MassageB", "massage_table", (-1.6, 0, -2.0))
    r.obj("LoungerA", "sun_lounger", (2.2, 0, -2.0))
    r.obj("LoungerB", "sun_lounger", (3.5, 0, -2.0))
    r.obj("PalmA", "palm", (-3.9, 0, 7.3))
    r.obj("PalmB", "palm", (3.9, 0, 7.3))
    r.obj("PlantA", "plant_big", (-3.9, 0, -5.0))
    r.obj("PlantB", "plant_small", (3.9, 0, 4.8))
    r.obj("RackLeft", "towel_rack", (-4.0, 0, 3.0), rot=90)
    r.obj("RackRight", "towel_rack", (4.0, 0, 3.0), rot=-90, colors={"towel": "#f5d0a9"})
    r.obj("Bench", "bench", (3.0, 0, -6.95))
    r.obj("Shelf", "shelf_low", (-2.6, 0, -6.72))
    r.obj("MatA", "mat", (-2.4, 0, -2.0), rot=90, size=(1.9, 0.03, 0.6), colors={"mat": "#8aa37a"})
    r.obj("Fountain", "fountain", (2.8, 0, -5.0), scale=0.7, collider=FOUNTAIN_COLLIDER)
    r.obj("PlantC", "plant_big", (3.9, 0, 0.6))
    r.obj("PlantD", "plant_small", (-3.9, 0, 5.6))
    r.clue("RubberDuck", "rubber_duck", (0.5, 0.705, 4.8), "the pink rubber duck in the hot tub", rot=200, colors={"body": "#f48fb1"}, scale=1.2)
    r.obj("TubDuckA", "rubber_duck", (-0.5, 0.705, 4.1), rot=40)
    r.obj("TubDuckB", "rubber_duck", (0.1, 0.705, 3.9), rot=120, scale=0.8)
    # Treatments laid out on the massage tables.
    r.top("MassageA", [C("Towel", "towel", "the white towel on the left massage table", colors={"body": "#ffffff", "stripe": "#8aa37a"}, scale=1.3),
                       ("towel", {"body": "#e6d9c3"}), ("candle", None)], cols=1, region=(0.1, 0.05, 0.9, 0.95))
    r.top("MassageB", [("candle", {"wax": "#f4a261"}), C("Candle", "candle", "the lilac candle on the right massage table", colors={"wax": "#c5b3e6"}),
                       ("candle", None), ("plate", {"rim": "#8aa37a"})], cols=1, region=(0.1, 0.05, 0.9, 0.95))
    # Oils and soaps on the shelf, a beach basket by the tub.
    r.top("Shelf", [("bottle", {"glass": "#8aa37a"}), ("perfume", {"glass": "#c5b3e6"}), C("Perfume", "perfume", "the green perfume bottle on the shelf", colors={"glass": "#a5d6a7"}, scale=1.2),
                    ("soap", {"body": "#f2c14e"}), ("bottle", {"glass": "#e6d9c3"}), C("Flowers", "flower_vase", "the vase of white flowers on the shelf", colors={"flowers": "#ffffff"})], cols=6)
    r.scatter("Beach", [("shell", {"body": "#fff3e0"}), C("Shell", "shell", "the seashell by the hot tub", scale=1.3), ("starfish", {"body": "#f4a261"}),
                        C("Starfish", "starfish", "the purple starfish by the hot tub", colors={"body": "#9575cd"}, scale=1.2), ("shell", None)], (-2.0, 5.9), (1.0, 0.6))
    r.top("LoungerA", [C("Sunglasses", "sunglasses", "the sunglasses on the left lounger", scale=1.3), ("book", None), ("towel", None)], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.top("LoungerB", [("glasses", None), C("PhotoFrame", "picture_frame", "the photo frame on the right lounger", scale=1.2), ("pillow", None)], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.top("Bench", [C("Teapot", "teapot", "the green teapot on the bench", colors={"body": "#8aa37a", "lid": "#f4f1ea"}), ("cup", None), ("cup", {"body": "#8aa37a"}),
                    ("plate", None)], cols=4)
    r.lidded_box("SpaChest", (-3.6, 0, -0.2), rot=90, colors={"body": "#e6d9c3", "band": "#7c8f6a"},
                 inside=[("towel", None), C("Lemon", "lemon", "the lemon in the spa chest", scale=1.2)])
    r.drawer_cabinet("RobeCabinet", (3.95, 0, 2.0), rot=-90, size=(1.0, 0.8, 0.5), colors={"cabinet": "#e6d9c3", "top": "#7c8f6a"},
                     inside=[("sock", {"body": "#ffffff"}), ("comb", None)])
    r.container("Urn", "urn", (-3.6, 0, -6.3), C("Bell", "desk_bell", "the little brass bell"),
                colors={"body": "#7c8f6a", "pattern": "#eef1e6"})
    r.row("Slippers", [("slippers", {"body": "#ffffff"}), C("Slippers", "slippers", "the green slippers by the door", colors={"body": "#8aa37a"}), ("slippers", {"body": "#e6d9c3"})],
          (0.9, -6.1), (2.1, -6.1), 0.03, jitter=20)
    r.clue("Parasol", "umbrella_open", (2.85, 0.03, -4.0), "the open green umbrella by the loungers", colors={"canopy": "#66bb6a"}, scale=1.2)
    r.obj("TowelB", "towel_rack", (-0.4, 0, -6.8), rot=0, colors={"towel": "#e6d9c3"})
    r.tuck("PhotoFrame", "magazine")
    r.dress()
    r.vignette("tea", "TeaCorner", (0.3, 0.6))
    r.vignette("laundry", "Robes", (0.6, -5.2))
    r.fill_floor(themes=("bath", "plants", "laundry"))
    return r


def office():
    r = Room("h2_office", "Office", 2, 9.0, 360, 4,
             floor="floor_carpet", floor_colors={"carpet": "#9aa8b5", "border": "#6f7d8a"},
             wall_colors={"wall": "#eceae4", "top": "#55606b"})
    r.window("WindowA", x=-0.6, length=1.8)
    desks = (("TL", -2.5, 3.5), ("TR", 2.5, 3.5), ("BL", -2.5, -1.5), ("BR", 2.5, -1.5))
    for tag, x, z in desks:
        r.obj("Desk" + tag, "desk", (x, 0, z))
        r.obj("Chair" + tag, "office_chair", (x, 0, z - 0.75))
    for i, x in enumerate((-3.95, -3.35, -2.75)):
        if i == 1:
            r.obj("Cabinet%d" % i, "filing_cabinet", (x, 0, 7.42))
        else:
            r.drawer_cabinet("Cabinet%d" % i, (x, 0, 7.35), rot=180, size=(0.5, 1.3, 0.6), colors={"cabinet": "#8c9aa6", "top": "#55606b"},
                             tray="#55606b", inside=[C("Envelope", "envelope", "the envelope in the filing drawer", scale=1.3)] if i == 0 else
                             [("envelope", {"body": "#f3e5f5"})])
    r.obj("Bookshelf", "bookshelf", (2.5, 0, 7.57))
    r.obj("PlantBig", "plant_big", (3.9, 0, -7.3))
    r.obj("Palm", "palm", (-3.9, 0, -7.3))
    r.obj("Shelf", "shelf_low", (3.98, 0, -5.0), rot=-90)
    r.obj("CoatRack", "coat_rack", (3.8, 0, 5.6))
    r.obj("Sofa", "sofa", (-3.8, 0, -5.0), rot=90, colors={"body": "#3c4f63", "cushion": "#5a7188"})
    r.obj("CoffeeTable", "coffee_table", (-2.7, 0, -5.0), rot=90)
    r.obj("Rug", "rug_rect", (0, 0, 1.0), size=(2.6, 0.04, 3.6), colors={"field": "#b7c2cc", "border": "#eceae4", "pattern": "#8c9aa6"})
    r.obj("MeetingTable", "dining_table", (0, 0, 1.0), rot=90, colors={"top": "#e9e4da", "legs": "#55606b"})
    for i, z in enumerate((0.5, 1.5)):
        r.obj("MeetChairL%d" % i, "chair", (-0.8, 0, z), rot=90, colors={"seat": "#2fa89a", "frame": "#55606b"})
        r.obj("MeetChairR%d" % i, "chair", (0.8, 0, z), rot=-90, colors={"seat": "#2fa89a", "frame": "#55606b"})
    r.obj("SideShelf", "bookshelf", (-4.07, 0, 0.8), rot=90)
    r.obj("Printer", "cash_desk", (3.8, 0, 1.0), rot=-90, colors={"body": "#55606b"})
    r.obj("PlantDesk", "plant_small", (0, 0, -3.8))
    r.clue("Globe", "globe", r.on("filing_cabinet", -3.35, 7.42), "the globe")
    r.clue("Trophy", "trophy", r.on("bookshelf", 2.2, 7.57), "the trophy on the bookshelf")
    r.clue("Cactus", "cactus", r.on("shelf_low", 3.98, -4.5), "the cactus")
    r.clue("Headphones", "headphones", r.on("sofa", -3.72, -4.5), "the black headphones", rot=90, colors={"body": "#212121", "pad": "#37474f"})
    r.clue("Wallet", "wallet", r.on("coffee_table", -2.7, -4.6), "the wallet", rot=80)
    r.obj("CupA", "cup", r.on("desk", 2.95, 3.2))
    r.obj("Books", "book_stack", r.on("desk", -2.2, 3.4), rot=15)
    r.obj("FanBase", "fan_base", r.on("desk", 2.2, -1.15))
    r.obj("FanHead", "fan_head", (0, 0.38, 0), parent="FanBase", collider="none")
    r.obj("FanBlades", "fan_blades", (0, 0, 0.05), parent="FanHead", collider="none")
    r.extra["ambientMovers"] = [{"kind": "tableFan", "object": "FanBase", "head": "FanHead", "blades": "FanBlades"}]
    r.obj("Calculator", "remote", r.on("desk", -2.4, -1.6), rot=80, colors={"body": "#eceae4", "button": "#2fa89a"})
    # Four desks, each as its worker left it.
    r.top("DeskTL", [C("Laptop", "laptop", "the black laptop on a desk", colors={"body": "#37474f", "screen": "#1e3a5f"}, scale=1.15),
                     ("envelope", None), ("notebook", {"cover": "#90a4ae"}), ("cup", None)], cols=4, region=(0, 0, 0.75, 1))
    r.top("DeskTR", [("envelope", {"body": "#f3e5f5"}), C("Paintbrush", "paintbrush", "the red paintbrush on a desk", colors={"handle": "#d32f2f"}, scale=1.6), ("pen", None),
                     ("picture_frame", None)], cols=4, region=(0.1, 0, 0.8, 1))
    r.top("DeskBL", [("cup", {"body": "#ffd54f"}), C("Mug", "mug", "the red mug on a desk", scale=1.1), ("cup", None),
                     C("Screwdriver", "screwdriver", "the screwdriver on a desk", scale=1.6), ("envelope", None)], cols=5)
    r.top("DeskBR", [("notebook", {"cover": "#f48fb1"}), C("Notebook", "notebook", "the yellow notebook on a desk", scale=1.2),
                     ("notebook", {"cover": "#9fc5e8"}), ("mug", {"body": "#ffffff"})], cols=4, region=(0.3, 0, 1, 1))
    r.top("Bookshelf", [("book", None), C("Dice", "dice", "the dice on the bookshelf", scale=1.2), ("book", {"cover": "#c9a44f"})], cols=3, region=(0.3, 0, 1, 1))
    r.top("CoffeeTable", [("cup", None), C("Watch", "watch", "the black watch on the coffee table", colors={"strap": "#2b2b2b"}, scale=1.4), ("book", None)],
          cols=1, region=(0, 0.45, 1, 1))
    r.row("CoatFloor", [("umbrella", {"canopy": "#2b2b2b"}), C("Umbrella", "umbrella", "the closed red umbrella by the coat rack", colors={"canopy": "#c0392b"}, scale=1.2),
                        ("umbrella", {"canopy": "#55606b"})], (2.8, 4.6), (3.6, 4.6), 0.03, rot=30)
    r.clue("Backpack", "backpack", (0.9, 0.03, -6.4), "the grey backpack by the plant", colors={"body": "#78909c", "pocket": "#546e7a"}, scale=1.4)
    r.container("PaperBox", "crate", (3.0, 0, -6.2), C("CoinJar", "coin_jar", "the jar of coins", scale=1.2), rot=10)
    r.lidded_box("ArchiveBox", (-0.9, 0, -6.9), scale=0.7, colors={"body": "#8c9aa6", "band": "#55606b"}, inside=[("envelope", None), ("notebook", None)])
    r.obj("ShelfClock", "alarm_clock", (1.98, 1.82, 7.48), rot=10)
    r.obj("ShelfBell", "desk_bell", (2.05, 1.82, 7.72))
    r.cupboard("StationeryCupboard", (0.7, 0, 7.5), size=(1.0, 1.0, 0.55), colors={"wall": "#8c9aa6", "top": "#55606b", "inside": "#eceae4"},
               inside=[("tape_dispenser", None), C("Stapler", "stapler", "the stapler in the stationery cupboard", scale=1.6), ("folder", None)])
    r.tuck("Notebook", "newspaper")
    r.dress()
    r.vignette("tea", "Break", (1.4, -4.6))
    r.vignette("luggage", "Bags", (-1.0, -2.8))
    r.vignette("office", "Archive", (-1.3, -3.9))
    r.vignette("office", "Post", (1.2, 5.7))
    r.fill_floor(themes=("office", "plants", "boxes"))
    unlock(r)
    return r


def library():
    r = Room("h2_library", "Library", 2, 9.0, 360, 4,
             floor_colors={"wood": "#8c5f3f", "gap": "#5a3b26"}, wall_colors={"wall": "#efe1c6", "top": "#6b4a33"})
    for i, x in enumerate((-3.65, -2.45, -1.25, 2.45, 3.65)):
        r.obj("ShelfTop%d" % i, "bookshelf", (x, 0, 7.57))
    r.window("Window", x=0.6, length=1.4)
    r.obj("ShelfLeftA", "bookshelf", (-4.07, 0, 3.0), rot=90)
    r.obj("ShelfLeftB", "bookshelf", (-4.07, 0, -0.5), rot=90)
    r.obj("Rug", "rug_rect", (1.2, 0, 2.5), size=(3.8, 0.04, 3.2),
          colors={"field": "#2f4f6f", "border": "#d9c18f", "pattern": "#8c2f2f"})
    r.obj("Table", "dining_table", (1.2, 0, 2.5))
    for i, x in enumerate((0.5, 1.9)):
        r.obj("ChairFront%d" % i, "chair", (x, 0, 1.75))
        r.obj("ChairBack%d" % i, "chair", (x, 0, 3.25), rot=180)
    r.obj("RoundTable", "round_table", (2.5, 0, -4.0))
    r.obj("ArmchairA", "armchair", (-1.8, 0, -4.0), rot=45, colors={"body": "#8c2f2f", "cushion": "#b04a4a"})
    r.obj("ArmchairB", "armchair", (-2.6, 0, -2.2), rot=90, colors={"body": "#8c2f2f", "cushion": "#b04a4a"})
    r.obj("SideTable", "side_table", (-3.2, 0, -4.65))
    r.obj("FloorLamp", "floor_lamp", (-3.8, 0, -6.2))
    r.obj("PlantBig", "plant_big", (3.9, 0, -7.3))
    r.obj("ReadingRug", "rug_round", (-2.4, 0, -3.6), size=(2.8, 0.03, 2.8), colors={"outer": "#2f4f6f", "inner": "#e8d9b5"})
    r.obj("ShelfRight", "bookshelf", (4.07, 0, 0.5), rot=-90)
    r.obj("LampRight", "floor_lamp", (3.9, 0, -2.2))
    r.obj("BooksA", "book", r.on("chair", 1.9, 3.25), rot=180, colors={"cover": "#2f4f6f"})
    r.obj("Vase", "vase", r.on("bookshelf", -1.25, 7.57), colors={"body": "#8c2f2f"})
    r.obj("Lamp", "table_lamp", r.on("dining_table", 0.4, 2.85))
    # The reading table: open books, a pen, a magnifying glass.
    r.top("Table", [("book", {"cover": "#8c2f2f"}), C("BookStack", "book_stack", "the stack of books on the reading table"), ("book_stack", None),
                    ("notebook", None), ("book", {"cover": "#2f4f6f"}), ("envelope", None), ("book", {"cover": "#c9a44f"}), ("book", {"cover": "#4f8a5b"})],
          region=(0.2, 0, 1, 1))
    r.top("RoundTable", [C("Chessboard", "chess_board", "the big chessboard on the round table", scale=1.2), ("cup", None), ("book", None)], cols=3)
    r.top("SideTable", [C("Mug", "mug", "the blue mug on the side table", colors={"body": "#1e88e5"}), ("cup", None), ("candle", None)], cols=3)
    r.lidded_box("MapChest", (-0.6, 0, -6.8), colors={"body": "#6b4a33", "band": "#d9c18f"},
                 inside=[("envelope", {"body": "#efe1c6"}), C("Magnifier", "magnifier", "the magnifying glass in the map chest", scale=1.3)])
    r.drawer_cabinet("CardIndex", (3.95, 0, 3.9), rot=-90, size=(1.2, 1.0, 0.55), colors={"cabinet": "#8c5f3f", "top": "#5a3b26"},
                     tray="#efe1c6", inside=[("pen", {"body": "#c0392b"}), C("Pen", "pen", "the black pen in the card index", colors={"body": "#2b2b2b"}, scale=1.7),
                                             ("envelope", None), ("pen", {"body": "#1565c0"})])
    r.drawer_cabinet("MapDrawer", (-3.95, 0, 5.3), rot=90, size=(1.0, 0.8, 0.55), colors={"cabinet": "#8c5f3f", "top": "#5a3b26"},
                     inside=[("picture_frame", None), ("envelope", None)])
    r.container("Urn", "urn", (3.8, 0, -6.2), C("Fishbowl", "fishbowl", "the fishbowl", scale=0.9), colors={"body": "#2f4f6f", "pattern": "#d9c18f"})
    r.clue("Hourglass", "hourglass", (-2.45, 1.82, 7.57), "the hourglass on a bookshelf", scale=1.2)
    r.clue("Candle", "candle", (-3.65, 1.82, 7.57), "the white candle on a bookshelf", colors={"wax": "#ffffff", "holder": "#8c5f3f"})
    r.clue("AlarmClock", "alarm_clock", (3.65, 1.82, 7.57), "the red alarm clock on a bookshelf", scale=1.1)
    r.clue("Binoculars", "binoculars", (-4.07, 1.82, -0.5), "the binoculars on a bookshelf", rot=90, scale=1.3)
    r.row("ShelfTops", [("vase", {"body": "#2f4f6f"}), ("globe", None), ("book_stack", None), ("candle", None), ("trophy", None)],
          (-1.25, 7.57), (2.45, 7.57), 1.82, jitter=10)
    r.clue("Lantern", "lantern", (3.9, 0.03, 5.8), "the brass lantern", colors={"frame": "#c9a44f"}, scale=1.1)
    r.pile("Reading", [("book", {"cover": "#4f8a5b"}), C("Yarn", "yarn_ball", "the ball of red yarn by the armchairs", colors={"body": "#c0392b"}),
                       ("pillow", {"body": "#b04a4a"}), ("book", {"cover": "#d9c18f"})], (-0.9, -4.9), 0.3)
    r.clue("Notebook", "notebook", r.on("chair", 0.5, 1.75), "the green notebook on a chair", colors={"cover": "#4f8a5b"}, scale=1.2)
    r.cupboard("MapCupboard", (0.6, 0, 7.5), size=(1.0, 1.0, 0.55), colors={"wall": "#8c5f3f", "top": "#5a3b26", "inside": "#efe1c6"},
               inside=[("newspaper", None), C("Map", "map", "the folded map in the cupboard", scale=1.2)])
    r.tuck("Notebook", "newspaper")
    r.dress()
    r.vignette("nook", "Nook", (0.3, -1.2))
    r.vignette("tea", "TeaCorner", (-1.8, 4.2))
    r.fill_floor(themes=("reading", "plants", "boxes"))
    return r


def playroom():
    r = Room("h2_playroom", "Playroom", 2, 9.0, 390, 5,
             floor="floor_carpet", floor_colors={"carpet": "#b5d99c", "border": "#8fbf74"},
             wall_colors={"wall": "#fff3d6", "top": "#e39b4f"})
    r.window("Window", x=-0.8, length=1.6)
    r.obj("RugRound", "rug_round", (0, 0, 0), size=(3.2, 0.03, 3.2), colors={"outer": "#f28c8c", "inner": "#fbe7a1"})
    r.obj("Shelf", "shelf_low", (1.5, 0, 7.52))
    r.obj("Bookshelf", "bookshelf", (3.6, 0, 7.57))
    r.obj("Bed", "bed_single", (-3.7, 0, 1.5), rot=180, colors={"blanket": "#5fa8d3"})
    r.obj("Table", "round_table", (2.2, 0, -2.0), colors={"top": "#f7d774"})
    r.obj("ChairA", "chair", (2.2, 0, -2.85), colors={"seat": "#e57373"})
    r.obj("ChairB", "chair", (2.2, 0, -1.15), rot=180, colors={"seat": "#64b5f6"})
    r.obj("CrateC", "crate", (-3.7, 0, -7.0))
    r.obj("BeanBag", "armchair", (-2.8, 0, -5.0), rot=30, colors={"body": "#ff8a65", "cushion": "#ffab91"})
    r.obj("Plant", "plant_big", (3.9, 0, 3.0))
    r.obj("PlayMat", "rug_rect", (-1.2, 0, 4.8), size=(3.0, 0.04, 2.2), colors={"field": "#7fb3e0", "border": "#fff3d6", "pattern": "#f2c14e"})
    r.obj("CushionA", "pillow", (-1.6, 0.03, -0.6), colors={"body": "#ffd54f"})
    r.obj("CushionB", "pillow", (1.4, 0.03, -1.0), rot=30, colors={"body": "#4fc3f7"})
    r.obj("CushionC", "pillow", (0.0, 0.03, 1.5), rot=-20, colors={"body": "#ba68c8"})
    r.obj("KidsBench", "bench", (-3.8, 0, -2.8), rot=90, colors={"seat": "#64b5f6"})
    r.lidded_box("ToyChest", (-3.0, 0, 7.4), colors={"body": "#e57373", "band": "#ffd54f"},
                 inside=[("toy_car", {"body": "#ffd54f"}), C("Robot", "toy_robot", "the robot in the toy chest"), ("ball", {"body": "#f48fb1"})])
    r.obj("Yarn", "yarn_ball", (-0.8, 0.07, 0.7), colors={"body": "#4fc3f7"})
    r.obj("ToyTeapot", "teapot", r.on("shelf_low", 1.5, 7.52), scale=0.8, colors={"body": "#f48fb1"})
    r.container("CrateA", "crate", (3.6, 0, -6.6), C("TeddyBear", "teddy_bear", "the teddy bear", scale=0.8))
    r.container("CrateB", "crate", (2.7, 0, -7.0), C("Apple", "apple", "the green apple", colors={"body": "#9ccc65"}), rot=15)
    # Toys all over the round rug, a tea party on the little table.
    r.scatter("RugToys", [("toy_car", {"body": "#1e88e5"}), C("ToyCar", "toy_car", "the red toy car on the rug", colors={"body": "#e53935"}, scale=1.2),
                          ("ball", {"body": "#e53935", "stripe": "#ffffff"}), ("dice", None), C("Ball", "ball", "the striped ball on the rug", scale=1.2),
                          ("rubber_duck", None), ("toy_robot", {"body": "#f48fb1"}), ("bowling_pin", None),
                          C("BowlingPin", "bowling_pin", "the bowling pin with a blue band on the rug", colors={"band": "#1e88e5"}, scale=1.2),
                          ("bowling_pin", {"band": "#4caf50"}), ("gift_box", None), ("dice", {"body": "#ffd54f"})], (0, 0), (1.2, 1.2), y=0.06)
    r.top("Table", [C("Donut", "donut", "the donut on the little table", scale=1.3), ("cup", {"body": "#f48fb1"}), ("plate", None),
                    C("Cake", "cake", "the little pink cake on the little table", colors={"cream": "#f48fb1"}), ("cup", {"body": "#64b5f6"})], cols=3)
    r.drawer_cabinet("ArtDrawer", (0.2, 0, 7.35), rot=180, size=(1.0, 0.8, 0.5), colors={"cabinet": "#fff3d6", "top": "#e39b4f"},
                     inside=[("paintbrush", {"handle": "#4caf50", "paint": "#ffd54f"}), C("Paintbrush", "paintbrush", "the yellow paintbrush in the art drawer", colors={"handle": "#f2c14e"}, scale=1.7),
                             ("paintbrush", {"handle": "#1e88e5", "paint": "#e53935"})])
    r.lidded_box("ToolBox", (3.6, 0, 1.6), rot=-90, scale=0.6, colors={"body": "#1e88e5", "band": "#ffd54f"},
                 inside=[("wrench", None), C("Hammer", "hammer", "the toy hammer in the tool box", scale=1.3)])
    r.clue("Guitar", "guitar", (-0.3, 0.03, -5.6), "the little guitar", rot=60)
    r.clue("Backpack", "backpack", (-1.8, 0.03, 5.5), "the orange backpack", rot=15, colors={"body": "#f4a261", "pocket": "#e76f51"}, scale=1.3)
    r.clue("Flashlight", "flashlight", r.on("bed_single", -3.7, 1.0), "the red flashlight on the bed", colors={"body": "#e53935"}, scale=1.4)
    r.pile("Dressup", [("cap", {"body": "#e57373"}), ("top_hat", None), ("towel", None), ("sock", None), ("slippers", None)], (-2.6, -3.6), 0.35)
    r.cupboard("ToyCupboard", (-1.5, 0, 7.5), size=(0.9, 1.0, 0.55), colors={"wall": "#fff3d6", "top": "#e39b4f", "inside": "#fbe7a1"},
               inside=[("toy_blocks", None), C("JumpRope", "jump_rope", "the jump rope in the toy cupboard", scale=0.8)])
    r.dress()
    r.vignette("toys", "ToysA", (-0.4, -3.2))
    r.vignette("toys", "ToysB", (0.8, 4.6))
    r.fill_floor(themes=("toys", "boxes", "plants"))
    return r


def terrace():
    r = Room("h2_terrace", "Terrace", 2, 9.0, 390, 5,
             floor_colors={"wood": "#b07d56", "gap": "#6e4b32"}, wall_colors={"wall": "#f5f5f0", "top": "#9aa5a8"},
             floor_color="#a8d5e2")
    for i, x in enumerate((-3.0, -1.7, 1.7, 3.0)):
        r.obj("Lounger%d" % i, "sun_lounger", (x, 0, 6.4))
    r.obj("Parasol", "umbrella_open", (0, 1.9, 6.4), scale=3.0, colors={"canopy": "#f6c453"}, collider="none")
    r.obj("ParasolPole", "column", (0, 0, 6.4), scale=(0.12, 0.75, 0.12), collider="none")
    for side, x in (("L", -2.5), ("R", 2.5)):
        r.obj("Table" + side, "round_table", (x, 0, 0.5), colors={"top": "#ffffff"})
        r.obj("Chair%sA" % side, "chair", (x, 0, -0.35))
        r.obj("Chair%sB" % side, "chair", (x, 0, 1.35), rot=180)
    r.obj("Pool", "hot_tub", (-2.5, 0, -4.5), collider=HOT_TUB_COLLIDER)
    r.obj("Bench", "bench", (0, 0, -3.5))
    for i, (x, z) in enumerate(((3.9, -7.3), (-3.9, -7.3))):
        r.obj("Palm%d" % i, "palm", (x, 0, z))
    r.obj("PotLeft", "plant_small", (-3.95, 0, 7.45))
    r.obj("PotRight", "plant_small", (3.95, 0, 7.45))
    r.obj("PlantA", "plant_big", (3.9, 0, 3.2))
    r.obj("PlantB", "plant_big", (-3.9, 0, 3.2))
    r.obj("Deck", "rug_rect", (0, 0, -4.6), size=(2.2, 0.04, 3.4), colors={"field": "#e9dcc0", "border": "#b07d56", "pattern": "#d9c49c"})
    r.obj("PlantC", "plant_big", (0.6, 0, -6.9))
    r.obj("Bird", "bird", (-1.0, 1.4, 7.875), rot=180, collider="none")
    r.extra["ambientMovers"] = [{"kind": "bird", "object": "Bird", "targetPosition": [2.0, 1.4, 7.875],
                                 "flightSpeed": 3.0, "idleTime": 3.0}]
    r.obj("Towel", "towel", r.on("sun_lounger", -3.0, 5.9), rot=90, colors={"body": "#f6c453", "stripe": "#ffffff"})
    # Breakfast out on the two tables.
    r.top("TableL", [("plate", {"rim": "#f6c453"}), C("WineGlass", "wine_glass", "the glass of wine on the left table", scale=1.2), ("cup", None),
                     C("Croissant", "croissant", "the croissant on the left table", scale=1.3), ("plate", None), ("wine_glass", {"wine": "#f6c453"}),
                     C("Cheese", "cheese", "the cheese on the left table", scale=1.2), ("orange", None)], cols=3)
    r.top("TableR", [C("Pineapple", "pineapple", "the pineapple on the right table"), ("plate", None), ("lemon", None),
                     C("Watermelon", "watermelon", "the slice of watermelon on the right table", scale=1.2), ("apple", None),
                     C("Grapes", "grapes", "the grapes on the right table", scale=1.2), ("cup", None), ("plate", {"rim": "#6e4b32"})], cols=3)
    r.clue("SwimRing", "rubber_ring", (1.0, 0.03, -4.6), "the yellow swim ring on the deck", colors={"body": "#f6c453", "stripe": "#ffffff"}, scale=1.2)
    r.row("PoolSide", [("rubber_ring", {"body": "#64b5f6"}), ("bucket", {"body": "#e53935"}), C("Bucket", "bucket", "the yellow bucket by the pool", colors={"body": "#f6c453"}),
                       ("ball", None), ("bucket", None)], (-3.9, -6.3), (-1.2, -6.4), 0.03, jitter=25)
    r.lidded_box("CoolBox", (-0.2, 0, -2.3), scale=0.7, colors={"body": "#64b5f6", "band": "#ffffff", "inside": "#e0f2f1"},
                 inside=[("soda_can", None), C("Sandwich", "sandwich", "the sandwich in the cool box", scale=1.2)])
    r.lidded_box("CushionBox", (3.6, 0, -0.9), rot=-90, colors={"body": "#9aa5a8", "band": "#f5f5f0"}, inside=[("pillow", None), ("towel", None)])
    r.drawer_cabinet("BarCabinet", (3.95, 0, -3.6), rot=-90, size=(1.2, 0.9, 0.55), colors={"cabinet": "#b07d56", "top": "#6e4b32"},
                     inside=[("spoon", None), C("Wrench", "wrench", "the wrench in the bar drawer", scale=1.5), ("scissors", None)])
    r.container("Planter", "urn", (-3.9, 0, 0.0), C("Orange", "orange", "the orange in the planter", scale=1.0), colors={"body": "#c96f47", "pattern": "#f5f5f0"})
    r.row("Boots", [("boot", {"body": "#2b2b2b"}), C("Boot", "boot", "the green rain boot by the door", colors={"body": "#4caf50"}, scale=1.2), ("shoe", None), ("slippers", None)],
          (1.3, -6.3), (3.0, -6.3), 0.03, jitter=20)
    r.top("Lounger0", [("towel", {"body": "#64b5f6"}), ("book", None)], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.top("Lounger1", [C("Comb", "comb", "the comb on a lounger", scale=1.5), ("sunglasses", None)], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.top("Lounger2", [("cap", None), ("book", {"cover": "#c9a44f"})], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.top("Lounger3", [("camera", None), ("towel", {"body": "#e7a1b0"})], cols=1, region=(0.1, 0.1, 0.9, 0.9))
    r.tuck("Comb", "magazine")
    r.dress()
    r.vignette("tea", "Drinks", (0.0, 2.0))
    r.vignette("luggage", "Beach", (2.6, -2.2))
    r.fill_floor(themes=("drinks", "plants", "bath"))
    return r


def penthouse():
    r = Room("h2_penthouse", "Penthouse", 2, 10.8, 420, 5,
             floor_colors={"wood": "#d9c2a0", "gap": "#a08566"}, wall_colors={"wall": "#f3efe8", "top": "#4a4a52"})
    r.window("WindowA", x=-1.0, length=2.4)
    r.window("WindowB", x=5.0, z=0.0, length=2.4)
    r.obj("Bed", "bed_double", (-3.2, 0, 8.2), rot=180, colors={"blanket": "#3f4a6b", "frame": "#2f2f35"})
    r.drawer_cabinet("NightstandLeft", (-4.55, 0, 8.95), rot=180, size=(0.6, 0.6, 0.5), colors={"cabinet": "#3f4a6b", "top": "#2f2f35"},
                     inside=[C("Lipstick", "lipstick", "the red lipstick in the left nightstand", colors={"tube": "#c0392b", "stick": "#8c1f2f"}, scale=1.7)])
    r.drawer_cabinet("NightstandRight", (-1.85, 0, 8.95), rot=180, size=(0.6, 0.6, 0.5), colors={"cabinet": "#3f4a6b", "top": "#2f2f35"},
                     inside=[("glasses", None), ("book", None)])
    r.obj("Piano", "piano", (3.2, 0, 7.0))
    r.obj("PianoStool", "stool", (3.2, 0, 8.4), colors={"seat": "#222222"})
    r.obj("Rug", "rug_rect", (0, 0, 2.4), size=(5.0, 0.04, 3.6),
          colors={"field": "#e8e1d5", "border": "#3f4a6b", "pattern": "#c9a44f"})
    r.obj("Sofa", "sofa", (0, 0, 1.3), colors={"body": "#e6dccb", "cushion": "#f3ece0", "pillow": "#3f4a6b"})
    r.obj("CoffeeTable", "coffee_table", (0, 0, 2.7))
    r.obj("ArmchairLeft", "armchair", (-2.1, 0, 2.8), rot=90)
    r.obj("ArmchairRight", "armchair", (2.1, 0, 2.8), rot=-90)
    r.obj("Fireplace", "fireplace", (-4.93, 0, 0.8), rot=90)
    r.obj("Table", "dining_table", (2.5, 0, -3.5), rot=90)
    for i, z in enumerate((-4.2, -2.8)):
        r.obj("ChairL%d" % i, "chair", (1.7, 0, z), rot=90)
        r.obj("ChairR%d" % i, "chair", (3.3, 0, z), rot=-90)
    r.obj("Counter", "counter", (4.8, 0, -7.0), rot=-90, size=(3.0, 0.9, 0.65))
    r.obj("HotTub", "hot_tub", (-3.0, 0, -5.5), collider=HOT_TUB_COLLIDER)
    r.obj("Bookshelf", "bookshelf", (-4.96, 0, 5.0), rot=90)
    r.obj("PalmA", "palm", (-4.7, 0, -8.9))
    r.obj("PlantA", "plant_big", (4.7, 0, 4.0))
    r.obj("LampA", "floor_lamp", (-4.7, 0, 3.0))
    r.obj("LampB", "floor_lamp", (4.7, 0, -1.2))
    r.obj("Flowers", "flower_vase", r.on("dining_table", 2.6, -3.6))
    r.obj("Teacup", "cup", r.on("coffee_table", 0.0, 2.45))
    # The bed as it was left, the lounge's low table, the kitchen corner.
    r.top("Bed", [("pillow", {"body": "#e6dccb"}), ("pillow", {"body": "#c9a44f"}), C("Hanger", "hanger", "the white hanger on the bed", colors={"body": "#ffffff"}, scale=1.3),
                  ("folded_shirt", {"body": "#ffffff"}), ("towel", None), ("folded_shirt", {"body": "#3f4a6b"})], region=(0, 0.15, 1, 0.85), cols=3)
    r.top("CoffeeTable", [C("Remote", "remote", "the silver remote on the coffee table", colors={"body": "#cfd8dc", "button": "#3f4a6b"}, scale=1.3),
                          ("remote", None), ("book", None), ("cup", None), ("plate", None)], cols=5)
    r.top("Sofa", [("pillow", {"body": "#3f4a6b"}), C("Headphones", "headphones", "the white headphones on the sofa", colors={"body": "#f3ece0", "pad": "#c9a44f"}),
                   ("pillow", {"body": "#c9a44f"}), ("book", None)], region=(0, 0.45, 1, 0.95), cols=4)
    r.top("Table", [C("Cake", "cake", "the big cake on the dining table", scale=1.3), ("plate", None), ("cup", None), ("wine_glass", None), C("Plate", "plate", "the plate with a gold rim on the dining table", colors={"rim": "#c9a44f"}),
                    ("plate", {"rim": "#3f4a6b"}), ("wine_glass", None), ("plate", None), ("cup", None), ("wine_glass", None)])
    r.top("Counter", [C("Kettle", "kettle", "the kettle on the counter"), ("mug", None), C("CookingPot", "cooking_pot", "the blue cooking pot on the counter", colors={"body": "#3f6e9c"}),
                      ("bottle", None), ("cup", None), C("Banana", "banana", "the banana on the counter", scale=1.4), ("plate", None)], cols=7)
    r.drawer_cabinet("CounterDrawer", (4.8, 0, -4.9), rot=-90, size=(1.0, 0.9, 0.65), colors={"cabinet": "#e6dccb", "top": "#4a4a52"},
                     inside=[("spoon", {"body": "#d4af37"}), C("Spoon", "spoon", "the silver spoon in the counter drawer", colors={"body": "#cfd8dc"}, scale=1.6), ("spoon", {"body": "#d4af37"})])
    r.lidded_box("Trunk", (3.9, 0, 9.0), rot=180, colors={"body": "#2f2f35", "band": "#c9a44f"},
                 inside=[("towel", {"body": "#3f4a6b"}), C("Hairdryer", "hairdryer", "the pink hairdryer in the trunk", colors={"body": "#f06292"}, scale=1.3)])
    r.lidded_box("BlanketBox", (-0.3, 0, 9.0), rot=180, scale=0.8, colors={"body": "#e6dccb", "band": "#3f4a6b"}, inside=[("pillow", None)])
    r.container("Urn", "urn", (-4.6, 0, -2.6), C("Key", "key", "the silver key", colors={"body": "#cfd8dc"}, scale=1.3), colors={"body": "#3f4a6b", "pattern": "#c9a44f"})
    r.obj("UrnB", "urn", (-4.6, 0, -1.5), colors={"body": "#c9a44f", "pattern": "#3f4a6b"})
    r.clue("Handbag", "handbag", r.on("armchair", 2.1, 2.8), "the red handbag on the armchair", rot=-90, colors={"body": "#c0392b"}, scale=1.2)
    r.clue("Vase", "vase", (-4.96, 1.82, 4.5), "the vase on the bookshelf", scale=1.1)
    r.obj("ShelfBooks", "book_stack", (-4.96, 1.82, 5.3), rot=90)
    r.cupboard("Cabinet", (1.2, 0, 9.1), size=(0.9, 1.0, 0.55), colors={"wall": "#3f4a6b", "top": "#2f2f35", "inside": "#e6dccb"},
               inside=[C("SnowGlobe", "snow_globe", "the snow globe in the cabinet", scale=1.3), ("candle_jar", None)])
    r.tuck("Plate", "newspaper", side=-1)
    r.dress()
    r.vignette("nook", "Nook", (-2.4, -1.4))
    r.vignette("luggage", "Luggage", (1.0, -6.8))
    r.vignette("tea", "TeaCorner", (-0.6, 5.4))
    r.fill_floor(themes=("luggage", "reading", "plants", "drinks"))
    return r


VARIANT_WORDS = {"red", "blue", "green", "yellow", "pink", "purple", "orange", "brown", "black",
                 "white", "grey", "gold", "golden", "silver", "striped", "spotted", "teal", "navy",
                 "cream", "tartan", "checked", "brass", "copper", "lilac", "mint", "tall", "little",
                 "big", "round", "square", "folded", "open", "closed", "wooden", "glass", "spotty"}


def variant(desc):
    return {w for w in desc.lower().replace(",", " ").split() if w in VARIANT_WORDS}


def check_variety(rooms):
    """A model is a clue in three rooms at most; two rooms of one hotel may share one only as
    variants the descriptions name (colour, pattern, shape); the second hotel's lobby shares none
    with the first's."""
    uses = {}
    for r in rooms:
        for c in r.clues:
            uses.setdefault(c["model"], []).append((r, c))
    for model, list_ in sorted(uses.items()):
        rooms_of = {r.name for r, _ in list_}
        if len(rooms_of) > 3:
            PROBLEMS.append("model %s is a clue in %d rooms: %s" % (model, len(rooms_of), sorted(rooms_of)))
        for i, (ra, ca) in enumerate(list_):
            for rb, cb in list_[i + 1:]:
                if ra is rb or ra.hotel != rb.hotel:
                    continue
                va, vb = variant(ca["clueDescription"]), variant(cb["clueDescription"])
                if not va or not vb or va == vb or ca.get("colors") == cb.get("colors"):
                    PROBLEMS.append("%s in %s and %s (hotel %d) are not told apart: \"%s\" / \"%s\"" % (
                        model, ra.name, rb.name, ra.hotel, ca["clueDescription"], cb["clueDescription"]))
    by = {r.name: r for r in rooms}
    shared = {c["model"] for c in by["h1_lobby"].clues} & {c["model"] for c in by["h2_grand_lobby"].clues}
    if shared:
        PROBLEMS.append("the grand lobby reuses the lobby's clue models %s" % sorted(shared))


def check_openables(rooms):
    total = sum(len(r.clues) for r in rooms)
    inside = sum(len(r.inside) for r in rooms)
    for i, r in enumerate(rooms):
        if i >= 2 and not r.extra.get("openables"):
            PROBLEMS.append("%s (level %d) has nothing to open" % (r.name, i + 1))
    with_box = sum(1 for r in rooms if r.extra.get("containers"))
    if 3 * with_box < len(rooms):
        PROBLEMS.append("containers in %d of %d rooms, fewer than a third" % (with_box, len(rooms)))
    if inside * 100 < total * 15:
        PROBLEMS.append("%d of %d clues inside something, under 15 %%" % (inside, total))
    empty = sum(1 for r in rooms for o in r.extra.get("openables", []) if not o.get("itemColliders"))
    if empty == 0:
        PROBLEMS.append("every openable holds a clue: opening would be a sign, not exploring")


def summary(rooms):
    for r in rooms:
        st = r.stats()
        print("%-16s objects %3d  clues %2d  covered %2d  inside %2d  open %d  boxes %d  sizes %s" % (
            r.name, st["objects"], st["clues"], len(st["covered"]), len(st["inside"]), st["openables"],
            st["containers"], " ".join("%s %d" % (k, len(v)) for k, v in sorted(st["sizes"].items()))))


def main():
    # --out DIR writes the rooms there instead (a check that the shipped files are up to date).
    if "--out" in sys.argv:
        rooms_common.OUT = sys.argv[sys.argv.index("--out") + 1]
    rooms = [lobby(), reception(), guest_room(), bathroom(), kitchen(), dining(), lounge(),
             grand_lobby(), suite(), laundry(), spa(), office(), library(), playroom(), terrace(), penthouse()]
    files = [r.write() for r in rooms]
    check_variety(rooms)
    check_openables(rooms)
    summary(rooms)
    ambient.OUT = rooms_common.OUT  # the living things go into the files just written
    ambient.decorate(files)
    catalogue = {
        "levelPrefabs": files,
        # Replayed once the list runs out: the rooms without a tutorial or an unlock sequence.
        "levelLoopIndices": [3, 5, 6, 8, 9, 10, 12, 13, 14, 15],
        "newMapLevels": [7, 9],
    }
    with open(os.path.join(rooms_common.OUT, "catalogue.json"), "w") as f:
        f.write(json.dumps(catalogue, indent=2) + "\n")
    if PROBLEMS:
        raise SystemExit("\n".join(PROBLEMS))


if __name__ == "__main__":
    main()
