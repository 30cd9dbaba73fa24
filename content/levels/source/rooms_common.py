"""Layout functions for the hotel rooms; rooms.py writes the level templates with them.

The JSON files under content/levels/ are what the game reads; this script is how they were laid
out (positions on surfaces, walls along the bounds) and can be rerun after an edit.
"""
import json
import math
import os
import random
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

# Footprints of the library's models at scale 1: x and z extents around the origin and height
# (xMin, zMin, xMax, zMax, height). Surfaces are dressed from them and clue sizes measured with them;
# a model missing here counts as middling and is not dressed.
FOOT = {
    "alarm_clock": (-0.13, -0.05, 0.13, 0.06, 0.29),
    "apple": (-0.13, -0.13, 0.13, 0.13, 0.25),
    "armchair": (-0.46, -0.44, 0.46, 0.42, 0.97),
    "backpack": (-0.16, -0.21, 0.16, 0.21, 0.20),
    "baguette": (-0.06, -0.34, 0.06, 0.34, 0.10),
    "ball": (-0.15, -0.14, 0.15, 0.14, 0.28),
    "balloon": (-0.12, -0.31, 0.12, 0.17, 0.24),
    "banana": (-0.21, -0.11, 0.21, 0.07, 0.10),
    "bathrobe": (-0.21, -0.18, 0.21, 0.18, 0.12),
    "bathtub": (-0.42, -0.88, 0.42, 0.88, 0.72),
    "beanie": (-0.14, -0.14, 0.14, 0.14, 0.26),
    "bed_double": (-0.93, -1.10, 0.93, 1.10, 1.00),
    "bed_single": (-0.56, -1.02, 0.56, 1.02, 1.00),
    "beer_bottle": (-0.07, -0.07, 0.07, 0.07, 0.33),
    "belt": (-0.16, -0.16, 0.30, 0.16, 0.04),
    "bench": (-0.80, -0.21, 0.80, 0.21, 0.46),
    "binoculars": (-0.12, -0.10, 0.12, 0.12, 0.11),
    "bird": (-0.09, -0.17, 0.09, 0.17, 0.22),
    "bonsai": (-0.17, -0.09, 0.15, 0.09, 0.24),
    "book": (-0.17, -0.12, 0.17, 0.12, 0.07),
    "book_stack": (-0.19, -0.16, 0.19, 0.15, 0.18),
    "bookshelf": (-0.60, -0.18, 0.60, 0.18, 1.82),
    "boot": (-0.07, -0.14, 0.07, 0.21, 0.33),
    "bottle": (-0.07, -0.07, 0.07, 0.07, 0.37),
    "bouquet": (-0.10, -0.14, 0.10, 0.21, 0.20),
    "bow_tie": (-0.14, -0.08, 0.14, 0.08, 0.05),
    "bowling_pin": (-0.09, -0.09, 0.09, 0.09, 0.35),
    "bread_loaf": (-0.11, -0.18, 0.11, 0.18, 0.17),
    "briefcase": (-0.23, -0.17, 0.23, 0.21, 0.10),
    "bucket": (-0.17, -0.17, 0.17, 0.17, 0.42),
    "cactus": (-0.11, -0.11, 0.12, 0.11, 0.38),
    "cake": (-0.20, -0.20, 0.20, 0.20, 0.27),
    "calculator": (-0.10, -0.14, 0.10, 0.14, 0.04),
    "camera": (-0.14, -0.05, 0.14, 0.13, 0.20),
    "candle": (-0.12, -0.12, 0.12, 0.12, 0.33),
    "candle_jar": (-0.10, -0.10, 0.10, 0.10, 0.18),
    "cap": (-0.13, -0.13, 0.13, 0.22, 0.15),
    "cardboard_box": (-0.20, -0.17, 0.20, 0.17, 0.30),
    "cash_desk": (-0.53, -0.33, 0.53, 0.33, 1.04),
    "cereal_bowl": (-0.15, -0.15, 0.20, 0.15, 0.10),
    "cereal_box": (-0.12, -0.04, 0.12, 0.04, 0.40),
    "chair": (-0.24, -0.24, 0.24, 0.24, 1.00),
    "cheese": (-0.15, -0.12, 0.18, 0.14, 0.12),
    "chess_board": (-0.22, -0.22, 0.22, 0.22, 0.03),
    "chest": (-0.45, -0.28, 0.45, 0.28, 0.50),
    "chest_lid": (-0.47, 0.00, 0.47, 0.59, 0.11),
    "chocolate_bar": (-0.10, -0.16, 0.10, 0.15, 0.04),
    "clipboard": (-0.13, -0.18, 0.13, 0.18, 0.04),
    "coat_rack": (-0.22, -0.21, 0.22, 0.21, 1.82),
    "cocktail_glass": (-0.13, -0.13, 0.13, 0.13, 0.26),
    "coffee_table": (-0.60, -0.35, 0.60, 0.35, 0.42),
    "coin_jar": (-0.10, -0.10, 0.10, 0.10, 0.25),
    "column": (-0.40, -0.40, 0.40, 0.40, 2.70),
    "comb": (-0.16, -0.07, 0.16, 0.06, 0.02),
    "compact": (-0.10, -0.25, 0.10, 0.15, 0.03),
    "computer_mouse": (-0.07, -0.23, 0.07, 0.11, 0.10),
    "cookie_jar": (-0.13, -0.13, 0.13, 0.13, 0.30),
    "cooking_pot": (-0.23, -0.18, 0.23, 0.18, 0.27),
    "cotton_jar": (-0.09, -0.09, 0.09, 0.09, 0.23),
    "counter": (-1.50, -0.33, 1.50, 0.33, 0.90),
    "crate": (-0.26, -0.26, 0.26, 0.26, 0.51),
    "crayon_box": (-0.15, -0.10, 0.15, 0.13, 0.09),
    "croissant": (-0.16, -0.08, 0.16, 0.09, 0.09),
    "cup": (-0.17, -0.17, 0.18, 0.17, 0.14),
    "cupcake": (-0.10, -0.10, 0.10, 0.10, 0.24),
    "cutting_board": (-0.18, -0.13, 0.26, 0.13, 0.04),
    "desk": (-0.75, -0.38, 0.75, 0.38, 0.77),
    "desk_bell": (-0.14, -0.14, 0.14, 0.14, 0.15),
    "dice": (-0.10, -0.10, 0.10, 0.10, 0.20),
    "dining_table": (-1.00, -0.50, 1.00, 0.50, 0.77),
    "donut": (-0.15, -0.15, 0.15, 0.15, 0.11),
    "dresser": (-0.68, -0.28, 0.68, 0.28, 0.84),
    "drum": (-0.16, -0.16, 0.16, 0.17, 0.17),
    "duct_tape": (-0.12, -0.12, 0.18, 0.12, 0.06),
    "duffel_bag": (-0.28, -0.14, 0.28, 0.14, 0.32),
    "e_reader": (-0.11, -0.15, 0.11, 0.15, 0.02),
    "earbuds_case": (-0.18, -0.08, 0.18, 0.06, 0.12),
    "egg_carton": (-0.17, -0.13, 0.17, 0.07, 0.19),
    "envelope": (-0.17, -0.11, 0.17, 0.11, 0.02),
    "fan_base": (-0.14, -0.14, 0.14, 0.14, 0.34),
    "fan_blades": (-0.14, -0.03, 0.14, 0.03, 0.16),
    "fan_head": (-0.18, -0.13, 0.18, 0.05, 0.18),
    "filing_cabinet": (-0.25, -0.30, 0.25, 0.30, 1.31),
    "film_camera": (-0.15, -0.04, 0.15, 0.12, 0.17),
    "fireplace": (-0.88, -0.23, 0.88, 0.70, 1.25),
    "fishbowl": (-0.20, -0.20, 0.20, 0.20, 0.33),
    "flashlight": (-0.06, -0.14, 0.06, 0.15, 0.11),
    "flip_flops": (-0.14, -0.12, 0.14, 0.11, 0.04),
    "floor_lamp": (-0.26, -0.26, 0.26, 0.26, 1.60),
    "flower_vase": (-0.12, -0.13, 0.14, 0.13, 0.37),
    "folded_shirt": (-0.16, -0.18, 0.16, 0.18, 0.07),
    "folder": (-0.16, -0.16, 0.17, 0.12, 0.02),
    "fork": (-0.04, -0.17, 0.04, 0.16, 0.01),
    "fountain": (-1.05, -1.05, 1.05, 1.05, 1.09),
    "french_press": (-0.08, -0.08, 0.12, 0.08, 0.32),
    "fridge": (-0.38, -0.35, 0.38, 0.39, 1.80),
    "fruit_bowl": (-0.23, -0.23, 0.23, 0.23, 0.19),
    "frying_pan": (-0.19, -0.33, 0.19, 0.25, 0.05),
    "game_controller": (-0.17, -0.06, 0.17, 0.11, 0.07),
    "gift_box": (-0.14, -0.14, 0.14, 0.14, 0.28),
    "glasses": (-0.15, -0.16, 0.15, 0.07, 0.03),
    "globe": (-0.15, -0.15, 0.15, 0.15, 0.39),
    "gloves": (-0.15, -0.11, 0.15, 0.14, 0.03),
    "glue_bottle": (-0.07, -0.04, 0.07, 0.04, 0.28),
    "grapes": (-0.15, -0.17, 0.15, 0.14, 0.10),
    "guitar": (-0.20, -0.75, 0.20, 0.32, 0.10),
    "hairbrush": (-0.09, -0.23, 0.09, 0.19, 0.08),
    "hairdryer": (-0.07, -0.22, 0.07, 0.14, 0.14),
    "hammer": (-0.11, -0.17, 0.11, 0.22, 0.07),
    "hand_mirror": (-0.12, -0.24, 0.12, 0.19, 0.03),
    "handbag": (-0.17, -0.07, 0.17, 0.07, 0.31),
    "hanger": (-0.21, -0.12, 0.21, 0.11, 0.02),
    "headphones": (-0.22, -0.18, 0.22, 0.14, 0.08),
    "high_heel": (-0.05, -0.14, 0.05, 0.16, 0.15),
    "honey_jar": (-0.11, -0.11, 0.17, 0.11, 0.33),
    "hot_tub": (-1.10, -1.10, 1.10, 1.10, 0.77),
    "hourglass": (-0.10, -0.10, 0.10, 0.10, 0.30),
    "ice_cream": (-0.07, -0.08, 0.07, 0.20, 0.15),
    "ink_bottle": (-0.07, -0.07, 0.17, 0.07, 0.37),
    "iron": (-0.11, -0.15, 0.11, 0.20, 0.16),
    "ironing_board": (-0.19, -0.70, 0.19, 0.85, 0.88),
    "jeans": (-0.18, -0.30, 0.18, 0.28, 0.04),
    "jewelry_box": (-0.13, -0.10, 0.13, 0.10, 0.14),
    "juice_box": (-0.10, -0.06, 0.10, 0.07, 0.31),
    "jump_rope": (-0.17, -0.20, 0.17, 0.19, 0.04),
    "kettle": (-0.16, -0.16, 0.26, 0.16, 0.36),
    "key": (-0.21, -0.09, 0.18, 0.09, 0.05),
    "keyboard": (-0.25, -0.09, 0.25, 0.09, 0.03),
    "keyring": (-0.12, -0.17, 0.12, 0.17, 0.03),
    "kitchen_island": (-1.05, -0.50, 1.05, 0.50, 0.91),
    "kite": (-0.16, -0.37, 0.16, 0.24, 0.02),
    "ladle": (-0.09, -0.26, 0.09, 0.21, 0.08),
    "lantern": (-0.13, -0.13, 0.13, 0.13, 0.37),
    "laptop": (-0.22, -0.22, 0.22, 0.19, 0.30),
    "laundry_basket": (-0.32, -0.32, 0.32, 0.32, 0.55),
    "lemon": (-0.17, -0.10, 0.17, 0.10, 0.18),
    "letter_stack": (-0.15, -0.11, 0.15, 0.11, 0.05),
    "lipstick": (-0.03, -0.10, 0.03, 0.11, 0.06),
    "lollipop": (-0.09, -0.19, 0.09, 0.15, 0.04),
    "lotion_bottle": (-0.07, -0.07, 0.09, 0.07, 0.28),
    "luggage_cart": (-0.57, -0.35, 0.57, 0.35, 1.73),
    "magazine": (-0.12, -0.16, 0.12, 0.16, 0.02),
    "magnifier": (-0.12, -0.23, 0.12, 0.18, 0.04),
    "makeup_bag": (-0.14, -0.06, 0.17, 0.06, 0.15),
    "map": (-0.20, -0.15, 0.20, 0.15, 0.03),
    "massage_table": (-0.38, -1.17, 0.38, 0.97, 0.84),
    "milk_carton": (-0.08, -0.08, 0.08, 0.08, 0.33),
    "mug": (-0.10, -0.10, 0.19, 0.10, 0.20),
    "nail_polish": (-0.05, -0.05, 0.14, 0.10, 0.20),
    "necktie": (-0.07, -0.27, 0.07, 0.23, 0.03),
    "newspaper": (-0.21, -0.15, 0.21, 0.15, 0.03),
    "nightstand": (-0.28, -0.24, 0.28, 0.28, 0.57),
    "notebook": (-0.12, -0.16, 0.12, 0.16, 0.04),
    "notepad_spiral": (-0.11, -0.16, 0.11, 0.16, 0.03),
    "office_chair": (-0.33, -0.29, 0.33, 0.34, 1.07),
    "orange": (-0.13, -0.13, 0.13, 0.13, 0.26),
    "paint_can": (-0.13, -0.13, 0.20, 0.13, 0.22),
    "paint_palette": (-0.20, -0.20, 0.20, 0.20, 0.03),
    "paintbrush": (-0.02, -0.15, 0.02, 0.17, 0.04),
    "palm": (-0.91, -0.84, 0.91, 0.93, 1.90),
    "passport": (-0.10, -0.14, 0.10, 0.14, 0.03),
    "pear": (-0.12, -0.12, 0.12, 0.12, 0.33),
    "pen": (-0.01, -0.15, 0.02, 0.15, 0.03),
    "pencil": (-0.03, -0.25, 0.03, 0.22, 0.06),
    "pepper_mill": (-0.13, -0.13, 0.13, 0.13, 0.31),
    "perfume": (-0.08, -0.05, 0.08, 0.05, 0.24),
    "phone": (-0.07, -0.15, 0.07, 0.15, 0.03),
    "piano": (-0.75, -1.10, 0.75, 0.90, 0.95),
    "picture_frame": (-0.17, -0.14, 0.17, 0.14, 0.04),
    "pillow": (-0.21, -0.21, 0.21, 0.21, 0.15),
    "pineapple": (-0.11, -0.11, 0.11, 0.11, 0.41),
    "pizza_box": (-0.23, -0.23, 0.23, 0.23, 0.06),
    "plant_big": (-0.50, -0.47, 0.51, 0.47, 1.15),
    "plant_small": (-0.20, -0.22, 0.23, 0.22, 0.43),
    "plate": (-0.20, -0.20, 0.20, 0.20, 0.04),
    "pliers": (-0.05, -0.20, 0.05, 0.17, 0.04),
    "postcard": (-0.15, -0.10, 0.15, 0.10, 0.01),
    "potted_flower": (-0.09, -0.09, 0.09, 0.09, 0.28),
    "power_bank": (-0.07, -0.13, 0.20, 0.11, 0.04),
    "puzzle_cube": (-0.10, -0.10, 0.10, 0.10, 0.20),
    "radio": (-0.17, -0.06, 0.32, 0.12, 0.35),
    "rain_boots": (-0.14, -0.11, 0.14, 0.19, 0.34),
    "razor": (-0.08, -0.17, 0.08, 0.14, 0.04),
    "reception_desk": (-1.50, -0.30, 1.50, 0.55, 1.05),
    "remote": (-0.05, -0.16, 0.05, 0.16, 0.04),
    "rolling_pin": (-0.22, -0.04, 0.22, 0.04, 0.09),
    "round_table": (-0.60, -0.60, 0.60, 0.60, 0.76),
    "rubber_duck": (-0.12, -0.20, 0.12, 0.19, 0.28),
    "rubber_ring": (-0.30, -0.30, 0.30, 0.30, 0.17),
    "rubber_stamp": (-0.14, -0.06, 0.18, 0.06, 0.16),
    "ruler": (-0.05, -0.25, 0.05, 0.25, 0.01),
    "salt_shaker": (-0.13, -0.06, 0.13, 0.06, 0.17),
    "sandwich": (-0.14, -0.11, 0.14, 0.14, 0.10),
    "saucepan": (-0.13, -0.35, 0.13, 0.13, 0.11),
    "saw": (-0.07, -0.25, 0.07, 0.36, 0.04),
    "scarf": (-0.17, -0.35, 0.17, 0.32, 0.03),
    "scissors": (-0.10, -0.15, 0.10, 0.19, 0.02),
    "screwdriver": (-0.03, -0.16, 0.03, 0.16, 0.06),
    "shampoo_bottle": (-0.07, -0.04, 0.07, 0.04, 0.29),
    "shelf_low": (-0.82, -0.23, 0.82, 0.23, 0.88),
    "shell": (-0.20, -0.11, 0.20, 0.15, 0.06),
    "shoe": (-0.07, -0.17, 0.07, 0.17, 0.14),
    "shoe_box": (-0.14, -0.20, 0.14, 0.20, 0.14),
    "shopping_bag": (-0.14, -0.07, 0.14, 0.07, 0.41),
    "shower_tray": (-0.50, -0.50, 0.50, 0.50, 2.00),
    "side_table": (-0.30, -0.30, 0.30, 0.30, 0.54),
    "sink_counter": (-0.62, -0.33, 0.62, 0.33, 1.16),
    "slippers": (-0.15, -0.15, 0.15, 0.15, 0.08),
    "sneaker": (-0.07, -0.17, 0.07, 0.17, 0.12),
    "snow_globe": (-0.11, -0.11, 0.11, 0.11, 0.27),
    "soap": (-0.13, -0.09, 0.13, 0.09, 0.07),
    "sock": (-0.06, -0.18, 0.16, 0.14, 0.04),
    "soda_can": (-0.10, -0.10, 0.10, 0.10, 0.25),
    "sofa": (-1.11, -0.46, 1.11, 0.45, 1.02),
    "speaker": (-0.11, -0.11, 0.11, 0.11, 0.21),
    "spinning_top": (-0.12, -0.12, 0.12, 0.12, 0.24),
    "spoon": (-0.05, -0.17, 0.05, 0.17, 0.03),
    "spray_bottle": (-0.07, -0.07, 0.07, 0.10, 0.31),
    "stapler": (-0.04, -0.15, 0.04, 0.15, 0.11),
    "starfish": (-0.19, -0.16, 0.19, 0.20, 0.06),
    "sticky_notes": (-0.10, -0.10, 0.26, 0.21, 0.06),
    "stool": (-0.20, -0.20, 0.20, 0.20, 0.77),
    "stove": (-0.35, -0.33, 0.35, 0.33, 0.92),
    "straw_hat": (-0.30, -0.30, 0.30, 0.30, 0.14),
    "stuffed_bunny": (-0.11, -0.10, 0.11, 0.13, 0.52),
    "succulent": (-0.11, -0.12, 0.12, 0.12, 0.15),
    "suitcase": (-0.26, -0.35, 0.26, 0.35, 0.25),
    "sun_lounger": (-0.31, -0.95, 0.31, 0.85, 0.69),
    "sunglasses": (-0.16, -0.16, 0.16, 0.04, 0.04),
    "sunscreen": (-0.07, -0.15, 0.07, 0.14, 0.08),
    "table_bell": (-0.09, 0.02, 0.09, 0.27, 0.18),
    "table_lamp": (-0.20, -0.20, 0.20, 0.20, 0.48),
    "tablet": (-0.14, -0.19, 0.14, 0.19, 0.02),
    "tape_dispenser": (-0.13, -0.05, 0.14, 0.05, 0.18),
    "tape_measure": (-0.08, -0.08, 0.08, 0.28, 0.07),
    "teacup": (-0.17, -0.17, 0.17, 0.17, 0.11),
    "teapot": (-0.25, -0.17, 0.29, 0.17, 0.34),
    "teddy_bear": (-0.16, -0.11, 0.16, 0.16, 0.42),
    "thermos": (-0.09, -0.08, 0.10, 0.08, 0.38),
    "ticket": (-0.16, -0.08, 0.16, 0.08, 0.01),
    "tin_box": (-0.14, -0.14, 0.14, 0.14, 0.11),
    "tissue_box": (-0.15, -0.08, 0.15, 0.08, 0.23),
    "toaster": (-0.15, -0.09, 0.17, 0.09, 0.26),
    "toilet": (-0.21, -0.31, 0.21, 0.31, 0.70),
    "toolbox": (-0.22, -0.10, 0.22, 0.10, 0.20),
    "toothbrush_cup": (-0.08, -0.07, 0.07, 0.07, 0.28),
    "top_hat": (-0.20, -0.20, 0.20, 0.20, 0.25),
    "tote_bag": (-0.18, -0.28, 0.18, 0.16, 0.10),
    "towel": (-0.20, -0.14, 0.20, 0.14, 0.08),
    "towel_rack": (-0.37, -0.05, 0.37, 0.05, 1.10),
    "toy_blocks": (-0.11, -0.20, 0.11, 0.07, 0.20),
    "toy_boat": (-0.08, -0.16, 0.08, 0.20, 0.33),
    "toy_car": (-0.12, -0.18, 0.12, 0.18, 0.17),
    "toy_dinosaur": (-0.08, -0.27, 0.08, 0.28, 0.30),
    "toy_plane": (-0.23, -0.23, 0.23, 0.17, 0.14),
    "toy_robot": (-0.09, -0.06, 0.09, 0.07, 0.41),
    "toy_train": (-0.09, -0.13, 0.09, 0.18, 0.24),
    "trophy": (-0.18, -0.13, 0.18, 0.13, 0.34),
    "trowel": (-0.07, -0.20, 0.07, 0.20, 0.05),
    "tshirt": (-0.28, -0.22, 0.28, 0.22, 0.03),
    "tumbler": (-0.10, -0.10, 0.10, 0.10, 0.20),
    "tv_stand": (-0.80, -0.23, 0.80, 0.23, 1.30),
    "umbrella": (-0.05, -0.36, 0.05, 0.21, 0.10),
    "umbrella_open": (-0.42, -0.42, 0.42, 0.42, 0.28),
    "urn": (-0.28, -0.28, 0.28, 0.28, 0.62),
    "vase": (-0.14, -0.14, 0.14, 0.14, 0.38),
    "wall_clock": (-0.22, -0.22, 0.22, 0.22, 0.05),
    "wallet": (-0.13, -0.10, 0.13, 0.10, 0.04),
    "wardrobe": (-0.77, -0.33, 0.77, 0.33, 2.04),
    "washbasin": (-0.30, -0.30, 0.30, 0.30, 1.00),
    "washing_machine": (-0.33, -0.33, 0.33, 0.56, 0.89),
    "watch": (-0.07, -0.18, 0.07, 0.18, 0.04),
    "water_bottle": (-0.08, -0.08, 0.08, 0.08, 0.33),
    "watering_can": (-0.14, -0.10, 0.29, 0.10, 0.28),
    "watermelon": (-0.20, -0.08, 0.20, 0.12, 0.07),
    "whisk": (-0.06, -0.18, 0.06, 0.09, 0.13),
    "wine_bottle": (-0.09, -0.09, 0.09, 0.09, 0.43),
    "wine_glass": (-0.09, -0.08, 0.09, 0.08, 0.26),
    "wrench": (-0.06, -0.21, 0.06, 0.22, 0.03),
    "yarn_ball": (-0.13, -0.12, 0.23, 0.12, 0.25),
    "yoyo": (-0.10, -0.05, 0.10, 0.29, 0.20),
}

# Little groups that stand about by the walls, by theme.
CLUSTERS = {
    "plants": ["potted_flower", "succulent", "plant_small", "bonsai", "cactus", "watering_can"],
    "reading": ["newspaper", "magazine", "book_stack", "letter_stack", "book"],
    "luggage": ["suitcase", "duffel_bag", "backpack", "tote_bag", "shopping_bag", "briefcase"],
    "shoes": ["sneaker", "high_heel", "flip_flops", "rain_boots", "shoe", "boot"],
    "laundry": ["tshirt", "jeans", "towel", "sock", "scarf", "bathrobe", "laundry_basket"],
    "boxes": ["cardboard_box", "shoe_box", "tin_box", "gift_box", "crate"],
    "toys": ["toy_blocks", "toy_train", "toy_boat", "kite", "balloon", "stuffed_bunny", "drum", "spinning_top",
             "toy_dinosaur", "jump_rope"],
    "pantry": ["milk_carton", "juice_box", "cereal_box", "egg_carton", "bread_loaf", "water_bottle", "crate"],
    "drinks": ["water_bottle", "soda_can", "beer_bottle", "wine_bottle", "tumbler", "thermos"],
    "tools": ["toolbox", "paint_can", "watering_can", "pliers", "tape_measure", "saw", "duct_tape"],
    "bath": ["lotion_bottle", "shampoo_bottle", "towel", "flip_flops", "sunscreen", "tissue_box"],
    "office": ["cardboard_box", "folder", "clipboard", "briefcase", "newspaper", "letter_stack"],
}


# What lies about on each kind of furniture; a tuple is a choice of one.
KITS = {
    "nightstand": [("book", "notebook"), ("cup", "mug", "candle")],
    "side_table": [("cup", "mug"), ("book", "notebook"), ("plant_small", "candle")],
    "desk": [("envelope", "notebook"), ("pen", "pen"), ("mug", "cup"), ("book", "book_stack"), ("envelope", "picture_frame"), "table_lamp"],
    "shelf_low": ["book", "book", ("vase", "flower_vase"), ("picture_frame", "candle"), "book", ("bottle", "plant_small"), "book"],
    "bookshelf": ["book", "book", ("vase", "plant_small")],
    "dresser": [("perfume", "candle"), "book", ("picture_frame", "vase"), ("towel", "book"), ("flower_vase", "plant_small")],
    "coffee_table": [("cup", "mug"), "book", ("plate", "cup"), ("book", "notebook")],
    "dining_table": ["plate", ("cup", "mug"), "plate", ("bottle", "flower_vase"), "plate", ("cup", "wine_glass"), "plate", "cup"],
    "round_table": ["plate", ("cup", "mug"), ("plate", "book"), ("cup", "wine_glass")],
    "counter": [("bottle", "cup"), ("plate", "mug"), ("bottle", "vase"), ("cup", "plate"), ("plant_small", "bottle"), ("mug", "cup")],
    "kitchen_island": [("apple", "orange"), ("plate", "cup"), ("lemon", "pear"), ("mug", "bottle"), ("plate", "grapes")],
    "bench": [("towel", "book"), ("handbag", "pillow")],
    "chair": [("pillow", "book", "towel")],
    "armchair": [("pillow", "book")],
    "sofa": ["pillow", "pillow", ("book", "pillow")],
    "bed_double": ["pillow", "pillow", ("book", "towel"), ("folded_shirt", "sock")],
    "bed_single": ["pillow", ("book", "towel")],
    "filing_cabinet": [("envelope", "notebook"), ("book", "vase")],
    "tv_stand": [("remote", "book"), ("picture_frame", "plant_small")],
    "washing_machine": [("towel", "sock"), ("bottle", "folded_shirt")],
    "sun_lounger": [("towel", "book")],
    "massage_table": [("towel", "towel")],
    "piano": [("book", "notebook"), ("picture_frame", "candle")],
    "sink_counter": [("soap", "bottle"), ("cup", "toothbrush_cup")],
    "stool": [("book", "towel")],
}

COVER_PAL = ["#8c3f3a", "#3f6e9c", "#4f8a5b", "#c9a44f", "#6d4c8c", "#2f4f6f", "#b5654f", "#efe6d2", "#1f6f6a", "#9c2f5a"]
FABRIC_PAL = ["#f2c14e", "#9fc5e8", "#e7a1b0", "#b5d99c", "#ffffff", "#d9b38c", "#c5b3e6", "#f4a261"]
GLASS_PAL = ["#2e7d32", "#6d1b3a", "#1e5f8c", "#b26a00", "#e0e0e0", "#4a6b3a"]


PLACE_WORDS = re.compile(r"\b(on|under|by|beside|next to|near|in|inside|behind|at|between|left|right|top|bottom|corner|under)\b")


# Things that read alike at a glance: a clue among two or more of its family nearby sits among
# look-alikes.
FAMILIES = [
    {"book", "notebook", "book_stack", "picture_frame", "envelope", "chess_board"},
    {"cup", "mug", "wine_glass", "toothbrush_cup", "coin_jar", "teapot", "kettle"},
    {"bottle", "perfume", "spray_bottle", "vase", "flower_vase", "candle", "lipstick", "bowling_pin"},
    {"apple", "orange", "lemon", "pear", "grapes", "banana", "pineapple", "watermelon", "cheese",
     "croissant", "donut", "cake"},
    {"shoe", "boot", "slippers", "sock"},
    {"ball", "yarn_ball", "globe", "rubber_ring", "donut"},
    {"towel", "folded_shirt", "sock", "cap", "hanger", "pillow", "top_hat"},
    {"hammer", "wrench", "screwdriver", "scissors", "spoon", "pen", "paintbrush", "comb", "remote",
     "rolling_pin", "flashlight"},
    {"phone", "remote", "wallet", "notebook", "envelope", "laptop", "camera", "glasses", "sunglasses"},
    {"teddy_bear", "toy_robot", "toy_car", "rubber_duck", "dice", "gift_box", "bowling_pin"},
    {"plate", "frying_pan", "cooking_pot", "cake", "plate"},
    {"shell", "starfish", "soap"},
    {"alarm_clock", "wall_clock", "watch", "hourglass", "desk_bell", "lantern", "trophy"},
    {"handbag", "backpack", "suitcase", "wallet"},
]


def family(model):
    return set().union(*[f for f in FAMILIES if model in f]) if any(model in f for f in FAMILIES) else {model}


def clue_area(c):
    """Footprint of a clue seen from above, in square units (0.12 when the model is not known)."""
    f = FOOT.get(c["model"])
    if not f:
        return 0.12
    s = c.get("scale", 1.0)
    sx = s[0] if isinstance(s, list) else s
    sz = s[2] if isinstance(s, list) else s
    return (f[2] - f[0]) * sx * (f[3] - f[1]) * sz


def size_class(c):
    a = clue_area(c)
    return "small" if a < 0.09 else ("large" if a >= 0.2 else "middling")


class C:
    """A clue a group helper lays out among its other things."""

    def __init__(self, name, model, desc, scale=None, colors=None, rot=None):
        self.name, self.model, self.desc = name, model, desc
        self.scale, self.colors, self.rot = scale, colors, rot


def _unpack(item):
    """A distractor as a model name, (model, colors), (model, colors, scale) or a dict."""
    if isinstance(item, str):
        return item, None, None
    if isinstance(item, dict):
        return item["model"], item.get("colors"), item.get("scale")
    model = item[0]
    colors = item[1] if len(item) > 1 else None
    scale = item[2] if len(item) > 2 else None
    return model, colors, scale


def turn(rot, lx, lz):
    """A point of an object's own x/z turned by its rotation about y (degrees) into the room's."""
    a = math.radians(rot)
    return lx * math.cos(a) + lz * math.sin(a), -lx * math.sin(a) + lz * math.cos(a)


LEAN = 0.577  # how far up the room a unit of height leans at the view's pitch of 60 degrees

PROBLEMS = []  # what the rooms break of the house rules; rooms.py prints them and fails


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
        self.rng = random.Random(name)  # every room lays out the same way on every run
        self.counts = {}
        self.covered = set()  # clues partly covered or among look-alikes, by name
        self.holders = []     # cabinets whose tap opens a drawer: no clue may lie on them
        self.keep_clear = []  # (x, z, radius): where drawers slide and doors swing
        self.inside = set()   # clues inside something that opens or breaks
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

    # ---- Groups: how things lie in a room that is lived in ----

    def auto(self, prefix):
        n = self.counts.get(prefix, 0) + 1
        self.counts[prefix] = n
        return "%s%d" % (prefix, n)

    def find(self, name):
        for o in self.objects + self.clues:
            if o["name"] == name:
                return o
        raise SystemExit("%s: no object named %s" % (self.name, name))

    def put(self, item, pos, rot, prefix, parent=None):
        rot = round(rot, 1) % 360
        if isinstance(item, C):
            return self.clue(item.name, item.model, pos, item.desc,
                             rot=item.rot if item.rot is not None else rot, scale=item.scale,
                             colors=item.colors, parent=parent)
        model, colors, scale = _unpack(item)
        return self.obj(self.auto(prefix), model, pos, rot=rot, scale=scale, colors=colors, parent=parent)

    def place_all(self, placed, prefix, guard=True):
        """Puts a group's things where it planned them: its clues first, then the rest, each
        distractor kept off every clue's middle."""
        for it, pos, rot in placed:
            if isinstance(it, C):
                self.put(it, pos, rot, prefix)
        for it, pos, rot in placed:
            if isinstance(it, C):
                continue
            m, _, sc = _unpack(it)
            if guard and not self._clear_of_clues(m, pos, sc):
                continue
            self.put(it, pos, rot, prefix)

    def row(self, prefix, items, a, b, y, rot=0, jitter=8):
        """Things side by side from a to b (x, z): books on a shelf, shoes by the door."""
        n = len(items)
        placed = []
        for i, it in enumerate(items):
            t = (i + 0.5) / n
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            placed.append((it, (x, y, z), rot + self.rng.uniform(-jitter, jitter)))
        self.place_all(placed, prefix)

    def top(self, furniture, items, prefix=None, cols=None, region=(0, 0, 1, 1), margin=0.07,
            jitter=0.25, turn_by=25, lift=0.0, rot=None, guard=True):
        """Things laid out on a piece of furniture's top in a loose grid: a cluttered desk, a
        breakfast table. `region` is the part of the top used, as fractions of its width and depth."""
        f = self.find(furniture)
        x0, z0, x1, z1, h = FOOT[f["model"]]
        if "size" in f:  # sized furniture (counters) spans its own size around the origin
            x0, x1, z0, z1 = -f["size"][0] / 2, f["size"][0] / 2, -f["size"][2] / 2, f["size"][2] / 2
        y = TOP.get(f["model"], h) + lift
        if "size" in f:
            y = f["size"][1] + lift
        y += f["position"][1]
        frot = f.get("rotation", 0)
        x0, x1 = x0 + margin + (x1 - x0 - 2 * margin) * region[0], x0 + margin + (x1 - x0 - 2 * margin) * region[2]
        z0, z1 = z0 + margin + (z1 - z0 - 2 * margin) * region[1], z0 + margin + (z1 - z0 - 2 * margin) * region[3]
        n = len(items)
        w, d = x1 - x0, z1 - z0
        cols = cols or max(1, min(n, int(round(math.sqrt(n * w / max(d, 0.05))))))
        rows = int(math.ceil(n / cols))
        placed = []
        for i, it in enumerate(items):
            cu = (i % cols + 0.5 + self.rng.uniform(-jitter, jitter)) / cols
            cv = (i // cols + 0.5 + self.rng.uniform(-jitter, jitter)) / rows
            lx, lz = x0 + w * cu, z0 + d * cv
            dx, dz = turn(frot, lx, lz)
            base = frot if rot is None else rot
            pos = (f["position"][0] + dx, y, f["position"][2] + dz)
            placed.append((it, pos, base + self.rng.uniform(-turn_by, turn_by)))
        self.place_all(placed, prefix or furniture, guard)

    def scatter(self, prefix, items, center, half, y=0.03, jitter=0.3, turn_by=180):
        """Things left about an area of floor or rug (x, z half sizes), in a loose grid."""
        n = len(items)
        cols = max(1, int(round(math.sqrt(n * half[0] / half[1]))))
        rows = int(math.ceil(n / cols))
        placed = []
        for i, it in enumerate(items):
            u = (i % cols + 0.5 + self.rng.uniform(-jitter, jitter)) / cols
            v = (i // cols + 0.5 + self.rng.uniform(-jitter, jitter)) / rows
            x = center[0] - half[0] + 2 * half[0] * u
            z = center[1] - half[1] + 2 * half[1] * v
            placed.append((it, (x, y, z), self.rng.uniform(-turn_by, turn_by)))
        self.place_all(placed, prefix)

    def pile(self, prefix, items, center, radius, y=0.03, step=0.03):
        """A heap: each thing a little higher than the one before and overlapping it (a laundry
        pile, a heap of toys). A clue in a pile counts as partly covered."""
        n = len(items)
        placed = []
        for i, it in enumerate(items):
            a = i * 2.39996  # golden angle: even spread without rings
            rr = radius * math.sqrt((i + 0.5) / n)
            x, z = center[0] + rr * math.cos(a), center[1] + rr * math.sin(a)
            placed.append((it, (x, y + step * i, z), self.rng.uniform(0, 360)))
            if isinstance(it, C):
                self.covered.add(it.name)
        self.place_all(placed, prefix)

    def stack(self, prefix, model, pos, count, step, colors=None, rot=0, turn_by=10, scale=None):
        """A stack of the same thing (plates, towels, books); returns the height of its top."""
        for i in range(count):
            c = colors[i % len(colors)] if colors else None
            self.obj(self.auto(prefix), model, (pos[0], pos[1] + i * step, pos[2]),
                     rot=round(rot + self.rng.uniform(-turn_by, turn_by), 1) % 360, colors=c, scale=scale)
        return pos[1] + count * step

    # ---- Dressing: what guests leave on every surface, kept off the clues ----

    def _radius(self, model, scale=None):
        f = FOOT.get(model)
        if not f:
            return 0.15
        s = scale if isinstance(scale, (int, float)) else 1.0
        return 0.5 * max(f[2] - f[0], f[3] - f[1]) * s

    def _clear_of_clues(self, model, pos, scale=None):
        """Whether a distractor at pos leaves every clue's middle in view: it may touch a clue's
        edge (that is cover), never stand over its centre."""
        r = self._radius(model, scale)
        for c in self.clues:
            if c.get("parent"):
                continue
            cx, cz = c["position"][0], c["position"][2]
            if abs(pos[1] - c["position"][1]) > 0.6:
                continue
            f = FOOT.get(model, (-0.15, -0.15, 0.15, 0.15, 0.2))
            s = scale if isinstance(scale, (int, float)) else 1.0
            diag = 0.5 * math.hypot(f[2] - f[0], f[3] - f[1]) * s  # its box, turned any way
            if (pos[0] - cx) ** 2 + (pos[2] - cz) ** 2 < (diag + 0.06) ** 2:
                return False
            # The room is seen leaning up: a taller thing just nearer the camera (lower z) hides
            # the clue behind it.
            tall = pos[1] + f[4] * s - c["position"][1]
            if tall > 0.05 and abs(pos[0] - cx) < diag + 0.05 and 0 < cz - pos[2] < LEAN * tall + diag:
                return False
        return True

    def dress(self, skip=(), only=None):
        """Lays a kit of things on every piece of furniture that has one, from the room's own
        palette, leaving out the models of the room's clues (a twin would need saying where)."""
        clue_models = {c["model"] for c in self.clues}
        holders = {h["object"] for h in self.extra.get("openables", [])} | {
            h["object"] for h in self.extra.get("containers", [])}
        for o in list(self.objects):
            if o["name"] in holders:
                continue  # what opens or breaks stays bare: a tap on it must reach it
            if o["name"] in skip or o.get("parent") or (only and o["name"] not in only):
                continue
            kit = KITS.get(o["model"])
            if not kit:
                continue
            items = []
            for k in kit:
                choices = [m for m in (k if isinstance(k, tuple) else (k,)) if m not in clue_models]
                if not choices:
                    continue
                m = self.rng.choice(choices)
                items.append((m, self._tint(m)))
            self.top(o["name"], items, prefix=o["name"] + "Thing", guard=True)

    def _tint(self, model):
        key = {"book": "cover", "cup": "body", "mug": "body", "bottle": "glass", "towel": "body",
               "pillow": "body", "notebook": "cover", "vase": "body", "candle": "wax",
               "plate": "rim", "folded_shirt": "body", "sock": "body", "handbag": "body",
               "yarn_ball": "body", "soap": "body"}.get(model)
        if not key:
            return None
        pal = {"book": COVER_PAL, "notebook": COVER_PAL, "bottle": GLASS_PAL}.get(model, FABRIC_PAL)
        return {key: self.rng.choice(pal)}

    def fill_floor(self, target=165, themes=("plants", "reading", "boxes")):
        """Fills the room up to `target` objects with little groups standing by the walls (a few
        plants in a corner, a heap of magazines, boxes stacked by a cupboard), each group drawn
        from one of the room's themes and set down where nothing else stands."""
        t = 0.25
        tries = 0
        clue_models = {c["model"] for c in self.clues}
        turn_no = 0
        while len(self.objects) + len(self.clues) < target and tries < 3000:
            tries += 1
            side = self.rng.randrange(4)
            u = self.rng.uniform(-0.5, 0.5)
            inset = t + self.rng.uniform(0.3, 1.5)
            if side == 0:
                x, z = u * (self.w - 2 * inset), self.d / 2 - inset
            elif side == 1:
                x, z = u * (self.w - 2 * inset), -self.d / 2 + inset
            elif side == 2:
                x, z = -self.w / 2 + inset, u * (self.d - 2 * inset)
            else:
                x, z = self.w / 2 - inset, u * (self.d - 2 * inset)
            if side == 1 and abs(x) < 1.2:
                continue  # the doorway stays clear
            theme = CLUSTERS[themes[turn_no % len(themes)]]
            kinds = [m for m in theme if m not in clue_models and m in FOOT]
            if not kinds:
                turn_no += 1
                continue
            group = [self.rng.choice(kinds) for _ in range(self.rng.randint(2, 4))]
            spots = [(x + 0.32 * math.cos(2.4 * k + u * 9), z + 0.32 * math.sin(2.4 * k + u * 9)) if k else (x, z)
                     for k in range(len(group))]
            if not all(self._free(m, sx, sz) for m, (sx, sz) in zip(group, spots)):
                continue
            turn_no += 1
            for m, (sx, sz) in zip(group, spots):
                if len(self.objects) + len(self.clues) >= target or not self._free(m, sx, sz):
                    break
                self.put((m, self._tint(m)), (sx, 0.03, sz), self.rng.uniform(0, 360), "Corner" + m.title().replace("_", ""))

    def vignette(self, kind, name, center, rot=0):
        """A small scene set down in an open part of the floor: tea for two ("tea"), a reading
        corner ("nook"), toys on a mat ("toys"), or a heap of one of the CLUSTERS themes (luggage,
        laundry, pantry shopping, office boxes...). Its furniture is dressed like the rest of the room. Leaves the floor as it was
        (and says so) when the spot is taken."""
        x, z = center
        def at(lx, lz):
            dx, dz = turn(rot, lx, lz)
            return x + dx, z + dz
        if kind == "tea":
            pieces = [("Table", "round_table", (0, 0), 0), ("ChairA", "chair", (-0.85, 0), 90), ("ChairB", "chair", (0.85, 0), -90)]
        elif kind == "nook":
            pieces = [("Chair", "armchair", (-0.35, 0), 90), ("Table", "side_table", (0.45, 0.3), 0),
                      ("Lamp", "floor_lamp", (0.5, -0.45), 0)]
        else:
            pieces = []
        for pn, model, (lx, lz), r0 in pieces:
            px, pz = at(lx, lz)
            if not self._free(model, px, pz):
                print("%s: no room for the %s %s at %.1f, %.1f" % (self.name, kind, name, x, z))
                return
        if kind in ("tea", "nook"):
            self.obj(name + "Rug", "rug_round", (x, 0, z), size=(2.0, 0.03, 2.0),
                     colors={"outer": self.rng.choice(COVER_PAL), "inner": "#efe6d2"})
            made = []
            for pn, model, (lx, lz), r0 in pieces:
                px, pz = at(lx, lz)
                self.obj(name + pn, model, (px, 0, pz), rot=(rot + r0) % 360)
                made.append(name + pn)
            self.dress(only=made)
            return
        theme = kind  # any theme of CLUSTERS makes a heap of its things
        clue_models = {c["model"] for c in self.clues}
        kinds = [m for m in CLUSTERS[theme] if m not in clue_models and m in FOOT and m != "laundry_basket"]
        items = [(m, self._tint(m)) for m in (self.rng.choice(kinds) for _ in range(6))]
        if kind == "toys":
            self.obj(name + "Mat", "rug_rect", (x, 0, z), rot=rot, size=(1.6, 0.04, 1.2),
                     colors={"field": self.rng.choice(FABRIC_PAL), "border": "#ffffff", "pattern": self.rng.choice(COVER_PAL)})
        self.pile(name, items, center, 0.45, y=0.05 if kind == "toys" else 0.03, step=0.02)

    def _free(self, model, x, z):
        """Whether a thing of `model` can stand at x, z: inside the walls, clear of every other
        thing standing on the floor or on furniture."""
        r = self._radius(model)
        if abs(x) > self.w / 2 - 0.25 - r or abs(z) > self.d / 2 - 0.25 - r:
            return False
        for cx, cz, cr in self.keep_clear:
            if (x - cx) ** 2 + (z - cz) ** 2 < (r + cr) ** 2:
                return False
        for o in self.objects + self.clues:
            if o["model"] in ("floor_wood", "floor_tiles", "floor_carpet", "wall", "rug_rect", "rug_round", "mat",
                              "window") or o.get("parent"):
                continue
            ox, oz = o["position"][0], o["position"][2]
            if "size" in o:
                orr = 0.5 * math.hypot(o["size"][0], o["size"][2])
            else:
                orr = self._radius(o["model"], o.get("scale"))
            if (x - ox) ** 2 + (z - oz) ** 2 < (r + orr + 0.03) ** 2:
                return False
        return True

    def tuck(self, clue_name, model="newspaper", colors=None, side=1):
        """Lays a flat thing (a newspaper, a magazine) over one side of a flat clue, hiding about
        a quarter of it: the clue is partly covered, its middle still in the open."""
        c = self.find(clue_name)
        f, g = FOOT[c["model"]], FOOT[model]
        s = c.get("scale", 1.0)
        half = 0.5 * max(f[2] - f[0], f[3] - f[1]) * s
        reach = 0.5 * (g[2] - g[0])
        x = c["position"][0] + side * (half + reach - 0.5 * half)
        y = c["position"][1] + f[4] * s + 0.005
        self.obj(self.auto("Over" + clue_name), model, (x, y, c["position"][2]), rot=self.rng.uniform(-15, 15) % 360,
                 colors=colors)
        self.covered.add(clue_name)

    # ---- Things that open or break ----

    def openable(self, entry):
        self.extra.setdefault("openables", []).append(entry)

    def _keep_front_clear(self, pos, rot, size):
        """Nothing set down later stands where a drawer slides out or a door swings open."""
        w, _, d = size
        fx, fz = turn(rot, 0.0, d / 2 + 0.35)
        self.keep_clear.append((pos[0] + fx, pos[2] + fz, max(w, 0.7) / 2 + 0.1))

    def _along_width(self, item):
        """A turn that lays a thing's longer side along a drawer's or cupboard's width, so that
        it stays inside (its tap area grown as in play included)."""
        model = item.model if isinstance(item, C) else _unpack(item)[0]
        f = FOOT.get(model)
        base = 90 if f and (f[3] - f[1]) > (f[2] - f[0]) else 0
        return base + self.rng.uniform(-6, 6)

    def drawer_cabinet(self, name, pos, rot=0, size=(1.0, 0.8, 0.5), colors=None, inside=(),
                       tray="#5a4634", front=None):
        """A cabinet with a drawer under its top; a tap on the cabinet slides the drawer out of its
        front (the cabinet's +z) and back. What `inside` holds lies on the drawer's floor and moves
        with it; shut, the cabinet's body is over it. Returns the cabinet's name."""
        w, h, d = size
        colors = colors or {"cabinet": "#c9a27a", "top": "#8a6446"}
        self.obj(name, "counter", pos, rot=rot, size=size, colors=colors)
        self.holders.append(name)
        self._keep_front_clear(pos, rot, size)
        drawer = name + "Drawer"
        inner_w, inner_d = w - 0.14, d - 0.12
        # The drawer is deep enough that what lies in it stays under the top, its tap area grown
        # as in play included.
        panel_h = 0.3
        y0 = h - 0.05 - panel_h - 0.03
        self.obj(drawer, "mat", (0, y0, 0), size=(inner_w, 0.03, inner_d), colors={"mat": tray},
                 parent=name, collider="none")
        fc = {"wall": front or colors.get("cabinet", "#c9a27a"), "top": colors.get("top", "#8a6446")}
        self.obj(drawer + "Front", "wall", (0, -0.04, d / 2 - 0.01), size=(w - 0.06, 0.15, 0.04),
                 colors=fc, parent=drawer, collider="none")
        for s in (-1, 1):
            self.obj(drawer + ("Left" if s < 0 else "Right"), "wall", (s * inner_w / 2, 0, 0),
                     size=(0.03, 0.1, inner_d), colors=fc, parent=drawer, collider="none")
        self.obj(drawer + "Back", "wall", (0, 0, -inner_d / 2), size=(inner_w, 0.1, 0.03),
                 colors=fc, parent=drawer, collider="none")
        names = []
        n = len(inside)
        for i, it in enumerate(inside):
            lx = -inner_w / 2 + inner_w * (i + 0.5) / n if n else 0
            o = self.put(it, (lx, 0.03, self.rng.uniform(-0.03, 0.03)), self._along_width(it),
                         drawer + "Thing", parent=drawer)
            if isinstance(it, C):
                names.append(it.name)
                self.inside.add(it.name)
        entry = {"object": name, "mode": "slide", "target": drawer, "axis": "z",
                "distance": round(d - 0.04, 3), "duration": 0.4}
        if names:
            entry["itemColliders"] = names
        self.openable(entry)
        return name

    def cupboard(self, name, pos, rot=180, size=(0.9, 0.8, 0.5), colors=None, inside=(), angle=-100):
        """A cupboard with a side-hinged door on its front (its +z; rot 180 turns it to face the
        room from the top wall, the side the view looks into). The body is its floor board with a
        collider the size of the whole cupboard, its sides, back and top hang under it, and the
        door is the body's own child so an open door lets taps through to what stands inside.
        Returns the door's name."""
        w, h, d = size
        colors = colors or {"wall": "#c9a27a", "top": "#8a6446"}
        self.obj(name, "mat", pos, rot=rot, size=(w, 0.03, d), colors={"mat": colors.get("inside", "#5a4634")},
                 collider={"center": [0, round(h / 2 + 0.005, 3), 0], "size": [w, round(h + 0.01, 3), d]})
        panel = {"wall": colors["wall"], "top": colors["top"]}
        self._keep_front_clear(pos, rot, size)
        for s in (-1, 1):
            self.obj(name + ("Left" if s < 0 else "Right"), "wall", (s * (w / 2 - 0.02), 0, 0), size=(0.04, h, d),
                     colors=panel, parent=name, collider="none")
        self.obj(name + "Back", "wall", (0, 0, -(d / 2 - 0.02)), size=(w - 0.08, h, 0.04), colors=panel, parent=name, collider="none")
        self.obj(name + "Top", "wall", (0, h - 0.05, 0), size=(w, 0.05, d), colors={"wall": colors["top"], "top": colors["top"]},
                 parent=name, collider="none")
        door = name + "Door"
        # The lid model turned on its side: its hinge edge stands upright at the cupboard's left
        # front corner and the panel spans the front, its thickness outside the body.
        self.obj(door, "chest_lid", (-w / 2, h / 2, d / 2 + 0.01), rot=[0, 90, 90],
                 scale=[round((h - 0.04) / 0.94, 3), 0.4, round((w - 0.01) / 0.595, 3)], parent=name,
                 colors={"body": colors["wall"], "band": colors.get("band", colors["top"])})
        names = []
        n = len(inside)
        for i, it in enumerate(inside):
            lx = -w / 2 + 0.06 + (w - 0.12) * (i + 0.5) / n
            o = self.put(it, (lx, 0.03, 0.0), self._along_width(it), name + "Thing", parent=name)
            if isinstance(it, C):
                names.append(it.name)
                self.inside.add(it.name)
        entry = {"object": door, "mode": "rotate", "axis": "x", "angle": angle, "duration": 0.45}
        if names:
            entry["itemColliders"] = names
        self.openable(entry)
        return door

    def lidded_box(self, name, pos, rot=0, scale=1.0, colors=None, inside=(), angle=-110):
        """A chest or box whose lid lifts when tapped; what `inside` holds lies on its floor. The
        chest is 0.82 by 0.47 inside (at scale 1). Returns the lid's name."""
        # The lid is hinged at the chest's back (its -z): turned so that the hinge is on the far
        # side, the lid opens away from the view and does not stand between it and the inside.
        if math.cos(math.radians(rot)) > 0.3:
            rot = (rot + 180) % 360
        self.obj(name, "chest", pos, rot=rot, colors=colors, scale=scale if scale != 1.0 else None)
        lid = name + "Lid"
        lid_colors = {k: v for k, v in (colors or {}).items() if k in ("body", "band")}
        self.obj(lid, "chest_lid", (0, 0.5, -0.29), parent=name, colors=lid_colors or None)
        names = []
        n = len(inside)
        for i, it in enumerate(inside):
            lx = (-0.41 + 0.82 * (i + 0.5) / n) * scale if n else 0
            dx, dz = turn(rot, lx, 0.0)
            self.put(it, (pos[0] + dx, pos[1] + 0.04 * scale, pos[2] + dz), rot + self.rng.uniform(-15, 15), name + "Thing")
            if isinstance(it, C):
                names.append(it.name)
                self.inside.add(it.name)
        entry = {"object": lid, "mode": "rotate", "axis": "x", "angle": angle}
        if names:
            entry["itemColliders"] = names
        self.openable(entry)
        return lid

    def container(self, name, model, pos, clue, rot=0, colors=None, scale=None):
        """A crate, urn or box that breaks open when tapped and lets its clue fly out."""
        self.obj(name, model, pos, rot=rot, colors=colors, scale=scale)
        self.put(clue, (pos[0], pos[1] + 0.05, pos[2]), rot, name)
        self.extra.setdefault("containers", []).append({"object": name, "clue": clue.name})
        self.inside.add(clue.name)
        return name

    def write(self, camera_size=None):
        # The start view shows the whole room with a margin at the top, where the view's lean
        # lifts what stands by the far wall.
        size = camera_size or round(self.d / 2 + 0.6, 3)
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

    def world_xz(self, o):
        """Where an object stands in the room, following its parents."""
        x, z = o["position"][0], o["position"][2]
        while o.get("parent"):
            o = self.find(o["parent"])
            dx, dz = turn(o.get("rotation", 0) if not isinstance(o.get("rotation", 0), list) else 0, x, z)
            x, z = o["position"][0] + dx, o["position"][2] + dz
        return x, z

    def among_lookalikes(self, c, reach=0.9):
        fam = family(c["model"])
        cx, cz = self.world_xz(c)
        near = 0
        for o in self.objects + self.clues:
            if o is c or o["model"] not in fam:
                continue
            x, z = self.world_xz(o)
            if (x - cx) ** 2 + (z - cz) ** 2 <= reach * reach:
                near += 1
        return near >= 2

    def stats(self):
        covered = {c["name"] for c in self.clues if c["name"] in self.covered or
                   c["name"] in self.inside or self.among_lookalikes(c)}
        sizes = {}
        for c in self.clues:
            sizes.setdefault(size_class(c), []).append(c["name"])
        return {"objects": len(self.objects) + len(self.clues), "clues": len(self.clues),
                "covered": covered, "sizes": sizes, "inside": set(self.inside),
                "openables": len(self.extra.get("openables", [])),
                "containers": len(self.extra.get("containers", []))}

    def lint(self):
        st = self.stats()
        problems = []
        if st["objects"] < 120:
            problems.append("%d objects, fewer than 120" % st["objects"])
        if 3 * len(st["covered"]) < st["clues"]:
            problems.append("only %d of %d clues partly covered or among look-alikes: %s" % (
                len(st["covered"]), st["clues"],
                sorted(c["name"] for c in self.clues if c["name"] not in st["covered"])))
        for k in ("small", "middling", "large"):
            if k not in st["sizes"]:
                problems.append("no %s clue (%s)" % (k, {a: len(b) for a, b in st["sizes"].items()}))
        # A clue on a drawer cabinet would take the taps meant for the cabinet once its tap area
        # grows.
        for h in self.holders:
            f = self.find(h)
            hw, hd = f["size"][0] / 2 + 0.1, f["size"][2] / 2 + 0.1
            for c in self.clues:
                if c.get("parent") or c["position"][1] < f["size"][1] - 0.05:
                    continue
                dx, dz = c["position"][0] - f["position"][0], c["position"][2] - f["position"][2]
                lx, lz = turn(-f.get("rotation", 0), dx, dz)
                if abs(lx) < hw and abs(lz) < hd:
                    problems.append("%s lies on the drawer cabinet %s" % (c["name"], h))
        for p in problems:
            PROBLEMS.append("%s: %s" % (self.name, p))
        models = {}
        for o in self.objects + self.clues:
            models.setdefault(o["model"], []).append(o["name"])
        descs = set()
        for c in self.clues:
            d = c["clueDescription"].lower()
            assert d not in descs, (self.name, d)
            descs.add(d)
            if len(models[c["model"]]) > 1 and not PLACE_WORDS.search(d):
                PROBLEMS.append("%s: %s shares its model with %s; say where it is" % (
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
