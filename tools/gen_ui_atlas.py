#!/usr/bin/env python3
"""Draws the interface atlas, content/UI/Atlases/Common.png, and writes its sprite table,
content/UI/Atlases/Common.atlas.json: coins, keys, boards, power-ups, badges, medals, buttons and
panels, each drawn from a few shapes (discs, rounded boxes, strokes, polygons) so the pictures are ours
and the same on every machine.

Every sprite name the layouts under content/ or the code under src/ uses gets a sprite: the names are
gathered the way the content test gathers them (the layouts' "spriteName" fields, and in the code the
texts that name a sprite), and each is drawn by the first rule of RULES its name matches. Names another
atlas of content/UI/Atlases holds (the profile atlas of gen_profile_atlas.py) are left to it.

Buttons, panels and "white" are drawn in greys: layouts tint them with their own colours, so a grey
picture keeps the colour the layout asks for and adds only the shape and the shading. Icons are drawn
in their colours and shown untinted (white).

Run from anywhere: python3 tools/gen_ui_atlas.py [--check]. With --check nothing is written; the exit
code is 1 when the committed files differ from what the drawing gives."""
import json
import math
import multiprocessing
import os
import re
import sys

from content_files import CONTENT, png, write_or_check

ROOT = os.path.join(CONTENT, "..")
ATLAS = "UI/Atlases/Common"
WIDTH, HEIGHT = 1024, 2048
GAP = 2  # pixels between cells: each cell's edge repeated once, so filtering never reads a neighbour
PADDED = {"checkmark", "button_check_grey"}  # drawn inside a margin of 2 on every side

# Texts of the code that name sprites: a sprite-like prefix, or a text set straight as a sprite name.
CODE_NAME = re.compile(r'"((?:icon|Icon|button|background|mission_progress|attention)_[A-Za-z0-9_]+)"')
CODE_ASSIGNED = re.compile(r'spriteName\s*=\s*"([A-Za-z0-9_]+)"')
# A badge sprite set through its helper, which sizes it too (SetBadge(sprite, "name")).
CODE_BADGE = re.compile(r'SetBadge\([^;"]*,\s*"([A-Za-z0-9_]+)"\)')
# The collectable tokens the catalogue names for characters and boards.
CODE_TOKEN = re.compile(r'"(trophy_[a-z]+_token|collect_m)"')
# The trophies' pictures, named in their table (src/meta/progression/Trophies.h).
CODE_TROPHY = re.compile(r'"(trophy_[A-Za-z]+)"')
# The ten-times-score package's picture, drawn large for the package centre's tabs, which show it at a
# quarter of its own size.
CODE_TEN_TIMES = re.compile(r'"(tenTimesScore_[A-Za-z]+)"')
# The currency table's icons (src/shop/store/Currencys.cpp), named without a sprite-like prefix.
CURRENCY_ICONS = {"coin2d", "icon_key_prizelist", "icon_Medal_68", "TreasurePiece", "treasurekey",
                  "treasureTickLegend", "treasureTickHero"}


def layout_names():
    names = set()

    def walk(j):
        if isinstance(j, dict):
            v = j.get("spriteName")
            # a sprite of another atlas is that atlas's to draw
            if isinstance(v, str) and v and j.get("atlas", ATLAS) == ATLAS:
                names.add(v)
            for x in j.values():
                walk(x)
        elif isinstance(j, list):
            for x in j:
                walk(x)

    for folder, _, files in os.walk(CONTENT):
        for f in files:
            if f.endswith(".json") and not f.endswith(".atlas.json"):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    try:
                        walk(json.load(fh))
                    except ValueError:
                        pass
    return names


def code_names():
    names = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if f.endswith((".cpp", ".h")):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    text = fh.read()
                names.update(CODE_NAME.findall(text))
                names.update(CODE_ASSIGNED.findall(text))
                names.update(CODE_BADGE.findall(text))
                names.update(CODE_TOKEN.findall(text))
                names.update(CODE_TROPHY.findall(text))
                names.update(CODE_TEN_TIMES.findall(text))
    names.update(CURRENCY_ICONS)
    return names - other_atlas_names()


# The treasure cells' frames, which the code builds from the group's letter.
TREASURE_FRAMES = {"treasure_empty": (120, 128, 140), "Cell_S": (255, 195, 1), "Cell_A": (150, 60, 230),
                   "Cell_B": (83, 176, 235), "Cell_Z": (255, 240, 80)}


def table_names():
    """The icons the configuration tables name (their "icon" column), the treasure frames and the
    treasure-key products' icons (the catalogue names them in code)."""
    names = set(TREASURE_FRAMES) | {"treasurekeyPack0%d" % i for i in range(1, 5)}
    folder = os.path.join(CONTENT, "Config")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".csv"):
            continue
        with open(os.path.join(folder, f), encoding="utf-8") as fh:
            lines = fh.read().splitlines()
        if len(lines) < 2 or "icon" not in lines[1].split(","):
            continue
        column = lines[1].split(",").index("icon")
        for line in lines[2:]:
            cells = line.split(",")
            if column < len(cells) and cells[column]:
                names.add(cells[column])
    return names - other_atlas_names()


def treasure_frame(s, col):
    return [(box(0, 0, s, s, 10), shade(col, 0.55)), (box(4, 4, s - 4, s - 4, 8), col),
            (box(9, 9, s - 9, s - 9, 6), shade(col, 0.35))]


def treasure_icon(s, name):
    """A treasure: its object (TREASURE_OBJECTS, by the number the treasure table gives its icon) on a
    disc of a colour of its own."""
    number = int(re.sub(r"\D", "", name) or 0)
    col = hsv((number * 47 % 360) / 360, 0.55, 0.85)
    ground = [(disc(s / 2, s / 2, s / 2 - 3), shade(col, 0.45)), (disc(s / 2, s / 2, s / 2 - 6), shade(col, 0.7))]
    picture = TREASURE_OBJECTS.get(number)
    if picture is None:
        return ground + [(star(s / 2, s / 2, s / 2 - 9, 0.5, 6), col), (disc(s / 2, s / 2, s / 8), WHITE)]
    return ground + placed(picture(s), s * 0.14, s * 0.14, 0.72)


def other_atlas_names():
    """The sprites the other atlases of content/UI/Atlases hold: the code names them for those atlases."""
    names = set()
    folder = os.path.join(CONTENT, "UI", "Atlases")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".atlas.json") and f != os.path.basename(ATLAS) + ".atlas.json":
            with open(os.path.join(folder, f), encoding="utf-8") as fh:
                names.update(e["name"] for e in json.load(fh)["sprites"])
    return names


# ---- shapes: signed distances in cell pixels (negative inside) ----------------------------------

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return d


def stroke(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
        return math.hypot(px - vx * t, py - vy * t) - w / 2

    return d


def poly(*pts):
    n = len(pts)

    def d(x, y):
        best, inside = 1e9, False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy or 1e-9):
                inside = not inside
        return -best if inside else best

    return d


def star(cx, cy, r, inner=0.45, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        k = r if i % 2 == 0 else r * inner
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return poly(*pts)


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# ---- colours ------------------------------------------------------------------------------------

GOLD, GOLD_DARK, GOLD_LIGHT = (246, 196, 52), (196, 128, 22), (255, 236, 150)
KEY, KEY_DARK = (92, 164, 255), (38, 84, 178)
RED, RED_DARK = (232, 64, 58), (150, 30, 34)
GREEN, GREEN_DARK = (74, 196, 88), (30, 120, 46)
SILVER, SILVER_DARK = (214, 220, 230), (132, 142, 158)
BRONZE, BRONZE_DARK = (214, 138, 78), (134, 76, 38)
PURPLE, PURPLE_DARK = (170, 110, 232), (96, 52, 160)
TEAL, TEAL_DARK = (64, 210, 190), (20, 120, 112)
WHITE, INK = (255, 255, 255), (40, 44, 60)
ORANGE = (255, 150, 40)


def shade(c, k):
    return tuple(max(0, min(255, int(round(v * k)))) for v in c)


# ---- pictures: a list of (shape, colour) layers, later ones on top; colour may be f(x, y) ------

def coin(s):
    c = s / 2
    return [(disc(c, c + 1.5, c - 3), GOLD_DARK), (disc(c, c, c - 3), GOLD),
            (ring(c, c, c * 0.66, 2.5), GOLD_DARK), (star(c, c, c * 0.42), GOLD_LIGHT),
            (disc(c - c * 0.42, c - c * 0.42, c * 0.12), WHITE)]


def key_icon(s, col=KEY, dark=KEY_DARK):
    k = s / 64
    shape = union(disc(20 * k, 22 * k, 14 * k), stroke(26 * k, 28 * k, 52 * k, 54 * k, 9 * k),
                  stroke(42 * k, 44 * k, 50 * k, 36 * k, 8 * k), stroke(48 * k, 50 * k, 56 * k, 42 * k, 8 * k))
    return [(lambda x, y: shape(x - 1.5, y - 1.5), dark), (shape, col), (disc(20 * k, 22 * k, 6 * k), dark)]


def board(s, col=TEAL, dark=TEAL_DARK):
    k = s / 64
    deck = stroke(12 * k, 46 * k, 52 * k, 18 * k, 14 * k)
    return [(lambda x, y: deck(x, y - 2.5 * k), dark), (deck, col),
            (stroke(20 * k, 38 * k, 44 * k, 22 * k, 3 * k), shade(col, 1.25)),
            (disc(18 * k, 50 * k, 4 * k), INK), (disc(50 * k, 28 * k, 4 * k), INK)]


def jetpack(s):
    k = s / 64
    return [(box(14 * k, 10 * k, 30 * k, 44 * k, 7 * k), SILVER), (box(34 * k, 10 * k, 50 * k, 44 * k, 7 * k), SILVER),
            (box(26 * k, 16 * k, 38 * k, 36 * k, 3 * k), SILVER_DARK),
            (poly((15 * k, 44 * k), (29 * k, 44 * k), (22 * k, 60 * k)), ORANGE),
            (poly((35 * k, 44 * k), (49 * k, 44 * k), (42 * k, 60 * k)), ORANGE),
            (poly((18 * k, 44 * k), (26 * k, 44 * k), (22 * k, 53 * k)), GOLD_LIGHT),
            (poly((38 * k, 44 * k), (46 * k, 44 * k), (42 * k, 53 * k)), GOLD_LIGHT)]


def sneaker(s):
    k = s / 64
    upper = union(box(12 * k, 22 * k, 34 * k, 46 * k, 6 * k), box(12 * k, 34 * k, 54 * k, 48 * k, 7 * k))
    return [(upper, GREEN), (box(10 * k, 46 * k, 56 * k, 54 * k, 4 * k), WHITE),
            (stroke(22 * k, 30 * k, 30 * k, 30 * k, 3 * k), WHITE), (stroke(22 * k, 37 * k, 34 * k, 37 * k, 3 * k), WHITE),
            (poly((34 * k, 8 * k), (44 * k, 20 * k), (38 * k, 20 * k), (42 * k, 30 * k), (30 * k, 16 * k), (36 * k, 16 * k)), GOLD)]


def magnet(s):
    k = s / 64
    arc = cut(disc(32 * k, 30 * k, 22 * k), disc(32 * k, 30 * k, 10 * k))
    upper = cut(arc, box(0, 30 * k, 64 * k, 64 * k))
    return [(upper, RED), (box(10 * k, 30 * k, 22 * k, 44 * k), RED), (box(42 * k, 30 * k, 54 * k, 44 * k), RED),
            (box(10 * k, 44 * k, 22 * k, 54 * k, 1.5 * k), SILVER), (box(42 * k, 44 * k, 54 * k, 54 * k, 1.5 * k), SILVER)]


def multiplier(s, col=PURPLE):
    k = s / 64
    return [(disc(32 * k, 32 * k, 28 * k), col), (ring(32 * k, 32 * k, 24 * k, 3 * k), shade(col, 1.35)),
            (stroke(14 * k, 22 * k, 30 * k, 42 * k, 6 * k), WHITE), (stroke(30 * k, 22 * k, 14 * k, 42 * k, 6 * k), WHITE),
            (cut(ring(42 * k, 28 * k, 6 * k, 5 * k), box(30 * k, 28 * k, 54 * k, 40 * k)), WHITE),
            (stroke(48 * k, 28 * k, 36 * k, 42 * k, 5 * k), WHITE),
            (stroke(36 * k, 42 * k, 50 * k, 42 * k, 5 * k), WHITE)]


def ten_times(s, col=PURPLE):
    """The ten-times-score package's picture: "x10" on a disc, gold-rimmed."""
    k = s / 64
    return [(disc(32 * k, 32 * k, 30 * k), shade(GOLD, 0.8)), (disc(32 * k, 32 * k, 27 * k), col),
            (stroke(10 * k, 27 * k, 19 * k, 39 * k, 4 * k), WHITE), (stroke(19 * k, 27 * k, 10 * k, 39 * k, 4 * k), WHITE),
            (stroke(29 * k, 19 * k, 29 * k, 45 * k, 5 * k), WHITE), (stroke(29 * k, 19 * k, 24 * k, 24 * k, 4 * k), WHITE),
            (ring(45 * k, 32 * k, 10 * k, 4.5 * k), WHITE)]


def rocket(s):
    k = s / 64
    body = poly((32 * k, 4 * k), (44 * k, 20 * k), (44 * k, 46 * k), (20 * k, 46 * k), (20 * k, 20 * k))
    return [(poly((20 * k, 30 * k), (10 * k, 50 * k), (20 * k, 46 * k)), RED),
            (poly((44 * k, 30 * k), (54 * k, 50 * k), (44 * k, 46 * k)), RED), (body, SILVER),
            (disc(32 * k, 24 * k, 6 * k), KEY), (poly((24 * k, 46 * k), (40 * k, 46 * k), (32 * k, 62 * k)), ORANGE)]


def arrow_up(s, col=GREEN):
    k = s / 64
    return [(disc(32 * k, 32 * k, 28 * k), col),
            (poly((32 * k, 10 * k), (50 * k, 32 * k), (39 * k, 32 * k), (39 * k, 52 * k), (25 * k, 52 * k),
                  (25 * k, 32 * k), (14 * k, 32 * k)), WHITE)]


def skip(s, col=KEY):
    k = s / 64
    return [(disc(32 * k, 32 * k, 28 * k), col), (poly((16 * k, 18 * k), (32 * k, 32 * k), (16 * k, 46 * k)), WHITE),
            (poly((32 * k, 18 * k), (48 * k, 32 * k), (32 * k, 46 * k)), WHITE)]


def mystery(s, col=PURPLE):
    k = s / 64
    q = union(cut(ring(32 * k, 26 * k, 9 * k, 6 * k), box(18 * k, 26 * k, 32 * k, 40 * k)),
              stroke(32 * k, 35 * k, 32 * k, 41 * k, 6 * k), disc(32 * k, 50 * k, 3.5 * k))
    return [(box(8 * k, 12 * k, 56 * k, 58 * k, 5 * k), shade(col, 0.7)), (box(8 * k, 8 * k, 56 * k, 54 * k, 5 * k), col),
            (box(29 * k, 8 * k, 35 * k, 54 * k), GOLD), (q, WHITE)]


def gold_box(s):
    """A gold chest: the lid over the body, a dark band and the lock."""
    k = s / 64
    return [(box(6 * k, 26 * k, 58 * k, 58 * k, 4 * k), GOLD_DARK), (box(8 * k, 28 * k, 56 * k, 56 * k, 3 * k), GOLD),
            (box(6 * k, 10 * k, 58 * k, 28 * k, 8 * k), shade(GOLD, 1.1)), (box(6 * k, 24 * k, 58 * k, 30 * k), GOLD_DARK),
            (box(27 * k, 22 * k, 37 * k, 38 * k, 2 * k), shade(GOLD_DARK, 0.7)), (disc(32 * k, 30 * k, 2.5 * k), WHITE)]


def gift(s):
    k = s / 64
    return [(box(10 * k, 24 * k, 54 * k, 58 * k, 4 * k), RED), (box(6 * k, 18 * k, 58 * k, 28 * k, 3 * k), RED_DARK),
            (box(29 * k, 18 * k, 35 * k, 58 * k), GOLD), (ring(24 * k, 13 * k, 6 * k, 4 * k), GOLD),
            (ring(40 * k, 13 * k, 6 * k, 4 * k), GOLD)]


def medal(s, col, dark):
    k = s / 64
    return [(poly((20 * k, 2 * k), (30 * k, 2 * k), (36 * k, 26 * k), (26 * k, 26 * k)), KEY),
            (poly((44 * k, 2 * k), (34 * k, 2 * k), (28 * k, 26 * k), (38 * k, 26 * k)), RED),
            (disc(32 * k, 40 * k, 20 * k), dark), (disc(32 * k, 39 * k, 17 * k), col), (star(32 * k, 39 * k, 10 * k), shade(col, 1.25))]


def token(s, name):
    """A collectable token: a rimmed disc in a colour of its own per name, an inner ring and a star."""
    col = hsv((sum(ord(c) * (i + 1) for i, c in enumerate(name)) % 360) / 360.0, 0.6, 0.95)
    k = s / 64
    return [(disc(32 * k, 33 * k, 29 * k), GOLD_DARK), (disc(32 * k, 32 * k, 26 * k), GOLD),
            (disc(32 * k, 32 * k, 21 * k), col), (ring(32 * k, 32 * k, 17 * k, 2 * k), shade(col, 1.3)),
            (star(32 * k, 32 * k, 11 * k), WHITE)]


def can(s, col, dark):
    k = s / 64
    return [(box(14 * k, 12 * k, 50 * k, 58 * k, 8 * k), dark), (box(16 * k, 10 * k, 48 * k, 56 * k, 8 * k), col),
            (box(20 * k, 24 * k, 44 * k, 42 * k, 3 * k), shade(col, 1.3)), (star(32 * k, 33 * k, 7 * k), dark),
            (box(18 * k, 6 * k, 46 * k, 12 * k, 3 * k), SILVER_DARK)]


def heart(s, col=RED):
    k = s / 64
    shape = union(disc(22 * k, 24 * k, 13 * k), disc(42 * k, 24 * k, 13 * k),
                  poly((10.5 * k, 30 * k), (53.5 * k, 30 * k), (32 * k, 56 * k)))
    return [(shape, col), (disc(20 * k, 20 * k, 4 * k), shade(col, 1.4))]


def new_badge(s):
    k = s / 64
    return [(star(32 * k, 32 * k, 30 * k, 0.78, 12), RED), (disc(32 * k, 32 * k, 18 * k), shade(RED, 1.15)),
            (stroke(32 * k, 20 * k, 32 * k, 36 * k, 7 * k), WHITE), (disc(32 * k, 44 * k, 4 * k), WHITE)]


def dot(s, col, tick=False):
    k = s / 64
    out = [(disc(32 * k, 32 * k, 28 * k), shade(col, 0.7)), (disc(32 * k, 31 * k, 25 * k), col)]
    if tick:
        out.append((union(stroke(18 * k, 32 * k, 28 * k, 42 * k, 8 * k), stroke(28 * k, 42 * k, 46 * k, 22 * k, 8 * k)), WHITE))
    return out


def tick(s, col=WHITE):
    k = s / 24
    return [(union(stroke(5 * k, 12 * k, 10 * k, 17 * k, 4 * k), stroke(10 * k, 17 * k, 19 * k, 7 * k, 4 * k)), col)]


def cross(s):
    """The missed mark: a red cross with a dark rim, the check mark's counterpart."""
    k = s / 24
    x = lambda w: union(stroke(6 * k, 6 * k, 18 * k, 18 * k, w * k), stroke(18 * k, 6 * k, 6 * k, 18 * k, w * k))
    return [(x(7), RED_DARK), (x(4.5), RED)]


def award_bg(s, col, completed=False):
    k = s / 64
    out = [(disc(32 * k, 32 * k, 30 * k), shade(col, 0.65)), (disc(32 * k, 32 * k, 27 * k), col),
           (ring(32 * k, 32 * k, 22 * k, 2 * k), shade(col, 1.3))]
    if completed:
        out.append((star(32 * k, 32 * k, 14 * k), GOLD))
    return out


def trophy(s):
    k = s / 64
    cup = cut(disc(32 * k, 20 * k, 18 * k), box(0, 0, 64 * k, 20 * k))
    return [(ring(14 * k, 24 * k, 7 * k, 4 * k), GOLD_DARK), (ring(50 * k, 24 * k, 7 * k, 4 * k), GOLD_DARK),
            (union(box(14 * k, 8 * k, 50 * k, 22 * k), cup), GOLD), (box(28 * k, 36 * k, 36 * k, 48 * k), GOLD_DARK),
            (box(18 * k, 48 * k, 46 * k, 56 * k, 2 * k), GOLD_DARK)]


# The trophies of the mystery boxes, each its own object in its colours.
def trophy_gem(s):
    k = s / 64
    crown = poly((16 * k, 24 * k), (24 * k, 12 * k), (40 * k, 12 * k), (48 * k, 24 * k))
    pavilion = poly((16 * k, 24 * k), (48 * k, 24 * k), (32 * k, 54 * k))
    cyan, deep = (110, 220, 250), (40, 130, 200)
    return [(lambda x, y: union(crown, pavilion)(x, y - 2 * k), shade(deep, 0.7)), (pavilion, deep),
            (crown, cyan), (poly((26 * k, 24 * k), (38 * k, 24 * k), (32 * k, 50 * k)), shade(cyan, 1.1)),
            (poly((26 * k, 14 * k), (30 * k, 14 * k), (24 * k, 22 * k), (20 * k, 22 * k)), WHITE)]


def trophy_gold_bar(s):
    k = s / 64
    return [(poly((8 * k, 48 * k), (56 * k, 48 * k), (48 * k, 22 * k), (16 * k, 22 * k)), GOLD_DARK),
            (poly((11 * k, 45 * k), (53 * k, 45 * k), (46 * k, 25 * k), (18 * k, 25 * k)), GOLD),
            (poly((18 * k, 25 * k), (46 * k, 25 * k), (42 * k, 31 * k), (22 * k, 31 * k)), GOLD_LIGHT),
            (box(26 * k, 35 * k, 38 * k, 39 * k, 1 * k), GOLD_DARK)]


def chain(k, pts):
    """Links along the points: small gold rings."""
    return [(ring(x * k, y * k, 3.2 * k, 1.6 * k), GOLD_DARK) for x, y in pts]


def trophy_watch(s):
    k = s / 64
    links = chain(k, [(14, 10), (20, 6), (27, 4), (34, 4)])
    return links + [(disc(34 * k, 38 * k, 20 * k), GOLD_DARK), (disc(34 * k, 37 * k, 18 * k), GOLD),
                    (disc(34 * k, 37 * k, 13.5 * k), WHITE), (box(32 * k, 12 * k, 36 * k, 18 * k, 1 * k), GOLD_DARK),
                    (stroke(34 * k, 37 * k, 34 * k, 28 * k, 2.5 * k), INK),
                    (stroke(34 * k, 37 * k, 41 * k, 40 * k, 2 * k), INK), (disc(34 * k, 37 * k, 2 * k), RED)]


def trophy_dollar_chain(s):
    k = s / 64
    pts = [(10 + 44 * t, 8 + 26 * math.sin(math.pi * t)) for t in (i / 8 for i in range(9))]
    dollar = union(stroke(37 * k, 38 * k, 27 * k, 38 * k, 3 * k), stroke(27 * k, 38 * k, 27 * k, 45 * k, 3 * k),
                   stroke(27 * k, 45 * k, 37 * k, 45 * k, 3 * k), stroke(37 * k, 45 * k, 37 * k, 52 * k, 3 * k),
                   stroke(37 * k, 52 * k, 27 * k, 52 * k, 3 * k), stroke(32 * k, 34 * k, 32 * k, 56 * k, 2 * k))
    return chain(k, pts) + [(disc(32 * k, 45 * k, 16 * k), GOLD_DARK), (disc(32 * k, 44 * k, 14.5 * k), GOLD),
                            (dollar, GOLD_DARK)]


def trophy_skull(s):
    k = s / 64
    head = union(disc(32 * k, 28 * k, 20 * k), box(20 * k, 34 * k, 44 * k, 54 * k, 4 * k))
    return [(lambda x, y: head(x, y - 2 * k), GOLD_DARK), (head, GOLD),
            (disc(24 * k, 30 * k, 6 * k), INK), (disc(40 * k, 30 * k, 6 * k), INK),
            (poly((32 * k, 36 * k), (28 * k, 43 * k), (36 * k, 43 * k)), INK),
            (box(25 * k, 47 * k, 27 * k, 54 * k), GOLD_DARK), (box(31 * k, 47 * k, 33 * k, 54 * k), GOLD_DARK),
            (box(37 * k, 47 * k, 39 * k, 54 * k), GOLD_DARK), (disc(24 * k, 18 * k, 4 * k), GOLD_LIGHT)]


def trophy_headphones(s):
    k = s / 64
    band = cut(ring(32 * k, 34 * k, 21 * k, 5 * k), box(0, 34 * k, 64 * k, 64 * k))
    cup = lambda cx: box(cx - 7 * k, 30 * k, cx + 7 * k, 54 * k, 5 * k)
    return [(band, INK), (cup(12 * k), RED_DARK), (cup(52 * k), RED_DARK),
            (box(8 * k, 33 * k, 16 * k, 51 * k, 3 * k), RED), (box(48 * k, 33 * k, 56 * k, 51 * k, 3 * k), RED)]


def trophy_record(s):
    k = s / 64
    grooves = [(ring(32 * k, 32 * k, r * k, 0.8 * k), (70, 74, 90)) for r in (16, 20, 24)]
    return [(disc(32 * k, 32 * k, 28 * k), (24, 26, 34))] + grooves + [
        (disc(32 * k, 32 * k, 10 * k), (230, 236, 246)), (disc(32 * k, 32 * k, 2.5 * k), (24, 26, 34)),
        (cut(ring(32 * k, 32 * k, 22 * k, 3 * k), box(0, 16 * k, 64 * k, 64 * k)), (120, 126, 146))]


def trophy_cassette(s):
    k = s / 64
    reel = lambda cx: [(disc(cx * k, 30 * k, 6 * k), WHITE), (disc(cx * k, 30 * k, 2.5 * k), INK)]
    return ([(box(6 * k, 14 * k, 58 * k, 52 * k, 5 * k), (24, 26, 34)),
             (box(11 * k, 19 * k, 53 * k, 40 * k, 3 * k), ORANGE),
             (box(18 * k, 25 * k, 46 * k, 35 * k, 4 * k), (60, 62, 76))] + reel(25) + reel(39) +
            [(poly((18 * k, 52 * k), (46 * k, 52 * k), (42 * k, 44 * k), (22 * k, 44 * k)), (70, 74, 90))])


TROPHY_PICTURES = {"trophy_diamond": trophy_gem, "trophy_gold": trophy_gold_bar,
                   "trophy_goldChainClock": trophy_watch, "trophy_goldChainDollar": trophy_dollar_chain,
                   "trophy_goldSkull": trophy_skull, "trophy_headphones": trophy_headphones,
                   "trophy_lpBlack": trophy_record, "trophy_tapeBlack": trophy_cassette}


# An outfit's button in a character's or board's row of outfits: a tile with a raised rim and a shine,
# a shirt on it and a ring round the worn one; drawn light, tinted by the outfit's colours.
def outfit_tile(s):
    k = s / 48
    return [(box(1 * k, 1 * k, 47 * k, 47 * k, 10 * k), (176, 176, 176)),
            (box(3 * k, 3 * k, 45 * k, 44 * k, 8 * k), (255, 255, 255)),
            (box(8 * k, 6 * k, 40 * k, 11 * k, 2.5 * k), (255, 255, 255, 120))]


def outfit_shirt(s):
    k = s / 48
    body = union(poly((8 * k, 14 * k), (18 * k, 8 * k), (30 * k, 8 * k), (40 * k, 14 * k), (44 * k, 24 * k),
                      (36 * k, 27 * k), (34 * k, 22 * k), (34 * k, 42 * k), (14 * k, 42 * k), (14 * k, 22 * k),
                      (12 * k, 27 * k), (4 * k, 24 * k)))
    collar = cut(disc(24 * k, 8 * k, 6 * k), box(0, 0, 48 * k, 8 * k))
    return [(cut(body, collar), (255, 255, 255)), (stroke(24 * k, 16 * k, 24 * k, 40 * k, 1.2 * k), (215, 215, 215))]


def outfit_marker(s):
    k = s / 48
    return [(cut(box(1 * k, 1 * k, 47 * k, 47 * k, 12 * k), box(6 * k, 6 * k, 42 * k, 42 * k, 8 * k)), WHITE)]


def padlock(s):
    k = s / 32
    return [(cut(ring(16 * k, 13 * k, 7 * k, 3 * k), box(0, 13 * k, 32 * k, 32 * k)), SILVER_DARK),
            (box(6 * k, 13 * k, 26 * k, 29 * k, 3 * k), GOLD_DARK), (box(7 * k, 13 * k, 25 * k, 27 * k, 3 * k), GOLD),
            (disc(16 * k, 19 * k, 2.5 * k), INK), (box(15 * k, 19 * k, 17 * k, 24 * k), INK)]


def check_box(s):
    """An empty check box: a white square with a grey frame; its check mark lies over it."""
    k = s / 32
    return [(box(1 * k, 1 * k, 31 * k, 31 * k, 6 * k), (120, 128, 142)),
            (box(3.5 * k, 3.5 * k, 28.5 * k, 28.5 * k, 4 * k), WHITE)]


def splat_bubble(s):
    """The challenge pages' splat behind the multiplier: a splash of paint, a round body with rounded
    spatters round its edge and a few drops flung clear of it, drawn light so the page's tint gives its
    colour. It stands beside a page title with or without a multiplier in it: a splash, never a cloud."""
    k = s / 64
    cx, cy = 32 * k, 33 * k
    parts = [disc(cx, cy, 19 * k)]
    # Spatters of uneven reach and width, their ends rounded.
    for i, (reach, width) in enumerate([(27, 9), (24, 7), (29, 8), (22, 6), (28, 9), (25, 7), (23, 8),
                                        (28, 7), (24, 6)]):
        a = -math.pi / 2 + i * 2 * math.pi / 9 + 0.2
        ex, ey = cx + reach * k * math.cos(a), cy + reach * k * math.sin(a)
        parts += [stroke(cx, cy, ex, ey, width * k), disc(ex, ey, width * 0.62 * k)]
    drops = [disc(58 * k, 12 * k, 3 * k), disc(6 * k, 56 * k, 2.5 * k), disc(60 * k, 52 * k, 2 * k)]
    return [(union(*parts, *drops), WHITE)]


def splat_star(s):
    """The star splat behind the multiplier: a twelve-pointed burst, drawn light for its tint."""
    k = s / 64
    return [(star(32 * k, 32 * k, 30 * k, inner=0.7, points=12), WHITE)]


def trail(s, col):
    k = s / 64
    return [(disc(32 * k, 32 * k, 28 * k), shade(col, 0.55)),
            (stroke(12 * k, 44 * k, 40 * k, 20 * k, 8 * k), shade(col, 0.8)),
            (stroke(20 * k, 50 * k, 50 * k, 26 * k, 6 * k), col), (star(46 * k, 20 * k, 9 * k), WHITE)]


def gear(s):
    k = s / 64
    teeth = [stroke(32 * k, 32 * k, 32 * k + 24 * k * math.cos(a), 32 * k + 24 * k * math.sin(a), 10 * k)
             for a in (i * math.pi / 4 for i in range(8))]
    wheel = cut(union(disc(32 * k, 32 * k, 19 * k), *teeth), disc(32 * k, 32 * k, 8 * k))
    return [(lambda x, y: wheel(x, y - 1.5 * k), SILVER_DARK), (wheel, SILVER)]


def pause_sign(s):
    """Two upright bars."""
    w = s * 0.2
    return [(union(box(s * 0.22, s * 0.16, s * 0.22 + w, s * 0.84, w * 0.3),
                   box(s * 0.78 - w, s * 0.16, s * 0.78, s * 0.84, w * 0.3)), WHITE)]


def red_packet(s, video=False, star_seal=False):
    """A red envelope with its flap and gold seal; the video kind shows a play sign on the seal."""
    k = s / 64
    red, dark, gold = (214, 40, 40), (160, 22, 26), (255, 200, 60)
    seal = disc(32 * k, 30 * k, 9 * k)
    parts = [(box(12 * k, 6 * k, 52 * k, 60 * k, 5 * k), dark), (box(13 * k, 6 * k, 51 * k, 58 * k, 5 * k), red),
             (poly((13 * k, 8 * k), (51 * k, 8 * k), (32 * k, 30 * k)), dark), (seal, gold)]
    if video:
        parts.append((poly((29 * k, 25 * k), (29 * k, 35 * k), (37 * k, 30 * k)), red))
    elif star_seal:
        parts.append((star(32 * k, 30 * k, 6 * k), red))
    return parts


def close_button(s):
    """A round close button: a red disc with a dark rim, a light top and a white cross."""
    k = s / 48
    x = union(stroke(16 * k, 16 * k, 32 * k, 32 * k, 5 * k), stroke(32 * k, 16 * k, 16 * k, 32 * k, 5 * k))
    return [(disc(24 * k, 25 * k, 22 * k), RED_DARK), (disc(24 * k, 24 * k, 21 * k), RED),
            (box(12 * k, 6 * k, 36 * k, 10 * k, 2 * k), (255, 255, 255, 90)), (x, WHITE)]


# ---- the pictures of the named icons that no pattern above draws --------------------------------

def placed(layers, dx, dy, scale):
    """The layers of a picture scaled by scale and moved by (dx, dy): a small copy inside another."""
    def move(shape):
        return lambda x, y: shape((x - dx) / scale, (y - dy) / scale) * scale
    return [(move(shape), colour) for shape, colour in layers]


def big_star(s, col=GOLD, dark=GOLD_DARK):
    k = s / 64
    return [(lambda x, y: star(32 * k, 34 * k, 29 * k, 0.48)(x, y - 1.5 * k), dark), (star(32 * k, 34 * k, 28 * k, 0.48), col),
            (star(32 * k, 34 * k, 14 * k, 0.48), shade(col, 1.12)), (disc(24 * k, 24 * k, 3 * k), WHITE)]


def arrow_right(s, col=KEY):
    """The arrow of arrow_down mirrored across the diagonal, so it points right."""
    return [(lambda x, y, sh=sh: sh(y, x), c) for sh, c in arrow_down(s, col)]


def arrow_down(s, col=KEY):
    k = s / 64
    head = poly((32 * k, 56 * k), (54 * k, 32 * k), (40 * k, 32 * k), (40 * k, 8 * k), (24 * k, 8 * k),
                (24 * k, 32 * k), (10 * k, 32 * k))
    return [(lambda x, y: head(x, y - 2 * k), shade(col, 0.55)), (head, col),
            (stroke(30 * k, 12 * k, 30 * k, 32 * k, 3 * k), shade(col, 1.3))]


def clock(s):
    k = s / 64
    return [(disc(32 * k, 33 * k, 28 * k), shade(KEY, 0.55)), (disc(32 * k, 32 * k, 27 * k), KEY),
            (disc(32 * k, 32 * k, 21 * k), WHITE)] + [
        (stroke(32 * k + 17 * k * math.cos(a), 32 * k + 17 * k * math.sin(a),
                32 * k + 19 * k * math.cos(a), 32 * k + 19 * k * math.sin(a), 2.5 * k), INK)
        for a in (i * math.pi / 6 for i in range(12))] + [
        (stroke(32 * k, 32 * k, 32 * k, 17 * k, 3.5 * k), INK), (stroke(32 * k, 32 * k, 43 * k, 37 * k, 3 * k), INK),
        (disc(32 * k, 32 * k, 3 * k), RED)]


def cloud_shape(k, dx=0.0, dy=0.0, scale=1.0):
    c = lambda x, y, r: disc((x * scale + dx) * k, (y * scale + dy) * k, r * scale * k)
    return union(c(20, 38, 11), c(32, 30, 15), c(45, 37, 12), box((10 * scale + dx) * k, (36 * scale + dy) * k,
                                                                   (56 * scale + dx) * k, (49 * scale + dy) * k, 6 * scale * k))


def cloud(s):
    k = s / 64
    shape = cloud_shape(k)
    return [(lambda x, y: shape(x, y - 2.5 * k), (120, 170, 230)), (shape, (235, 245, 255)),
            (disc(27 * k, 26 * k, 4 * k), WHITE)]


def key_cloud(s):
    k = s / 64
    shape = cloud_shape(k, 0, 6)
    return [(lambda x, y: shape(x, y - 2.5 * k), (120, 170, 230)), (shape, (235, 245, 255))] + placed(
        key_icon(s), 14 * k, 2 * k, 0.6)


def document(s):
    k = s / 64
    sheet = poly((14 * k, 6 * k), (40 * k, 6 * k), (52 * k, 18 * k), (52 * k, 58 * k), (14 * k, 58 * k))
    return [(lambda x, y: sheet(x - 2 * k, y - 2 * k), (110, 120, 140)), (sheet, WHITE),
            (poly((40 * k, 6 * k), (52 * k, 18 * k), (40 * k, 18 * k)), (190, 200, 215))] + [
        (stroke(21 * k, y * k, 45 * k, y * k, 3 * k), KEY) for y in (28, 36, 44)] + [
        (stroke(21 * k, 20 * k, 33 * k, 20 * k, 3 * k), KEY_DARK)]


def person(s, col=KEY):
    k = s / 64
    body = cut(disc(32 * k, 62 * k, 24 * k), box(0, 60 * k, 64 * k, 64 * k))
    return [(disc(32 * k, 33 * k, 29 * k), shade(col, 0.6)), (disc(32 * k, 32 * k, 28 * k), col),
            (disc(32 * k, 24 * k, 10 * k), WHITE), (cut(disc(32 * k, 56 * k, 19 * k), box(0, 52 * k, 64 * k, 64 * k)), WHITE)]


def podium(s):
    k = s / 64
    return [(disc(32 * k, 33 * k, 29 * k), shade(PURPLE, 0.6)), (disc(32 * k, 32 * k, 28 * k), PURPLE),
            (box(12 * k, 36 * k, 24 * k, 50 * k, 1 * k), SILVER), (box(40 * k, 40 * k, 52 * k, 50 * k, 1 * k), BRONZE),
            (box(24 * k, 28 * k, 40 * k, 50 * k, 1 * k), GOLD), (star(32 * k, 18 * k, 8 * k), GOLD_LIGHT),
            (stroke(32 * k, 33 * k, 32 * k, 45 * k, 3 * k), GOLD_DARK)]


def megaphone(s):
    k = s / 64
    cone = poly((18 * k, 26 * k), (44 * k, 12 * k), (44 * k, 48 * k), (18 * k, 38 * k))
    return [(disc(32 * k, 33 * k, 29 * k), shade(ORANGE, 0.6)), (disc(32 * k, 32 * k, 28 * k), ORANGE),
            (box(12 * k, 25 * k, 20 * k, 39 * k, 2 * k), WHITE), (cone, WHITE),
            (stroke(22 * k, 38 * k, 26 * k, 50 * k, 5 * k), WHITE),
            (cut(ring(44 * k, 30 * k, 9 * k, 3 * k), box(0, 0, 49 * k, 64 * k)), WHITE)]


def lantern(s):
    k = s / 64
    body = union(disc(32 * k, 34 * k, 17 * k), box(17 * k, 26 * k, 47 * k, 42 * k, 8 * k))
    return [(disc(32 * k, 33 * k, 29 * k), shade(GOLD, 0.6)), (disc(32 * k, 32 * k, 28 * k), GOLD_LIGHT),
            (stroke(32 * k, 8 * k, 32 * k, 16 * k, 2 * k), INK), (box(26 * k, 14 * k, 38 * k, 19 * k, 1 * k), GOLD_DARK),
            (body, RED), (stroke(26 * k, 20 * k, 26 * k, 48 * k, 1.5 * k), RED_DARK),
            (stroke(38 * k, 20 * k, 38 * k, 48 * k, 1.5 * k), RED_DARK), (box(26 * k, 49 * k, 38 * k, 53 * k, 1 * k), GOLD_DARK),
            (stroke(32 * k, 53 * k, 32 * k, 60 * k, 2 * k), GOLD)]


def hourglass_object(s):
    k = s / 64
    glass = union(poly((20 * k, 14 * k), (44 * k, 14 * k), (33 * k, 32 * k), (31 * k, 32 * k)),
                  poly((31 * k, 32 * k), (33 * k, 32 * k), (44 * k, 50 * k), (20 * k, 50 * k)))
    return [(glass, (230, 236, 246)), (poly((25 * k, 18 * k), (39 * k, 18 * k), (32 * k, 28 * k)), GOLD),
            (poly((32 * k, 40 * k), (41 * k, 48 * k), (23 * k, 48 * k)), GOLD),
            (box(18 * k, 10 * k, 46 * k, 15 * k, 2 * k), BRONZE_DARK), (box(18 * k, 49 * k, 46 * k, 54 * k, 2 * k), BRONZE_DARK)]


def hourglass(s):
    k = s / 64
    return [(disc(32 * k, 33 * k, 29 * k), (96, 100, 112)), (disc(32 * k, 32 * k, 28 * k), (150, 156, 166))] + hourglass_object(s)


def flame(s, outer=ORANGE, inner=GOLD_LIGHT):
    k = s / 64
    def f(scale, dy):
        return union(disc(32 * k, (40 + dy) * k, 16 * scale * k),
                     poly((32 * k - 16 * scale * k, (40 + dy) * k), (32 * k + 16 * scale * k, (40 + dy) * k),
                          (36 * k, (40 + dy - 36 * scale) * k), (28 * k, (40 + dy - 22 * scale) * k)))
    return [(f(1.0, 0), RED), (f(0.8, 3), outer), (f(0.45, 8), inner)]


def ice_and_fire(s):
    k = s / 64
    fire = flame(s)
    ice = flame(s, (90, 170, 250), (220, 240, 255))
    return [(lambda x, y, sh=sh: sh(x + 8 * k, y) if x < 32 * k else 1.0, c) for sh, c in fire] + [
        (lambda x, y, sh=sh: sh(x - 8 * k, y) if x >= 32 * k else 1.0, c) for sh, c in ice]


def fireworks(s):
    k = s / 64
    out = []
    for cx, cy, r, col in ((24, 24, 16, RED), (44, 40, 14, GOLD), (20, 48, 9, KEY)):
        for i in range(10):
            a = i * math.pi / 5
            out.append((stroke((cx + 0.35 * r * math.cos(a)) * k, (cy + 0.35 * r * math.sin(a)) * k,
                               (cx + r * math.cos(a)) * k, (cy + r * math.sin(a)) * k, 2.6 * k), col))
        out.append((disc(cx * k, cy * k, 2.5 * k), WHITE))
    return out


def wings(s):
    k = s / 64
    out = []
    for side in (-1, 1):
        feathers = union(*[stroke((32 + side * 5) * k, 38 * k, (32 + side * (26 - 3 * i)) * k, (12 + 10 * i) * k,
                                  (11 - 2 * i) * k) for i in range(4)])
        out += [(lambda x, y, sh=feathers: sh(x, y - 2 * k), (150, 180, 220)), (feathers, WHITE)]
    return out + [(disc(32 * k, 38 * k, 5 * k), GOLD)]


def ghost(s):
    k = s / 64
    body = union(disc(32 * k, 26 * k, 18 * k), box(14 * k, 26 * k, 50 * k, 50 * k),
                 *[disc((17 + 10 * i) * k, 50 * k, 5 * k) for i in range(4)])
    return [(lambda x, y: body(x, y - 2 * k), (150, 160, 200)), (body, (240, 244, 255)),
            (disc(25 * k, 26 * k, 4 * k), INK), (disc(39 * k, 26 * k, 4 * k), INK), (disc(32 * k, 37 * k, 3.5 * k), INK)]


def sparkle(s, col=PURPLE):
    k = s / 64
    return [(disc(32 * k, 33 * k, 29 * k), shade(col, 0.6)), (disc(32 * k, 32 * k, 28 * k), col),
            (star(32 * k, 32 * k, 22 * k, 0.22, 4), WHITE), (star(46 * k, 18 * k, 7 * k, 0.25, 4), GOLD_LIGHT),
            (star(18 * k, 46 * k, 5 * k, 0.25, 4), GOLD_LIGHT)]


def smoke(s):
    k = s / 64
    return [(disc(22 * k, 42 * k, 13 * k), (150, 156, 170)), (disc(38 * k, 36 * k, 15 * k), (180, 186, 200)),
            (disc(28 * k, 24 * k, 12 * k), (210, 214, 224)), (disc(44 * k, 18 * k, 8 * k), (232, 236, 244))]


def feather(s):
    k = s / 64
    vane = poly((48 * k, 6 * k), (54 * k, 14 * k), (44 * k, 38 * k), (22 * k, 52 * k), (16 * k, 46 * k), (28 * k, 22 * k))
    return [(lambda x, y: vane(x, y - 2 * k), TEAL_DARK), (vane, TEAL), (stroke(50 * k, 10 * k, 10 * k, 58 * k, 2.5 * k), WHITE)] + [
        (stroke((46 - 6 * i) * k, (16 + 7 * i) * k, (40 - 6 * i) * k, (14 + 7 * i) * k, 1.5 * k), TEAL_DARK) for i in range(4)]


def pouch(s):
    k = s / 64
    bag = union(disc(32 * k, 42 * k, 18 * k), poly((20 * k, 22 * k), (44 * k, 22 * k), (48 * k, 40 * k), (16 * k, 40 * k)))
    return [(lambda x, y: bag(x, y - 2 * k), BRONZE_DARK), (bag, BRONZE), (box(22 * k, 16 * k, 42 * k, 24 * k, 3 * k), BRONZE_DARK),
            (poly((20 * k, 8 * k), (44 * k, 8 * k), (38 * k, 17 * k), (26 * k, 17 * k)), BRONZE)] + placed(
        coin(s), 20 * k, 28 * k, 0.38)


def egg(s):
    k = s / 64
    shell = union(disc(32 * k, 38 * k, 18 * k), poly((14 * k, 38 * k), (50 * k, 38 * k), (32 * k, 6 * k)),
                  disc(32 * k, 24 * k, 13 * k))
    return [(lambda x, y: shell(x, y - 2 * k), (200, 180, 140)), (shell, (255, 246, 226)),
            (disc(25 * k, 26 * k, 3.5 * k), WHITE), (disc(38 * k, 42 * k, 3 * k), (240, 200, 120)),
            (disc(28 * k, 46 * k, 2 * k), (240, 200, 120))]


def teddy(s):
    k = s / 64
    fur, dark = (196, 136, 80), (134, 86, 46)
    return [(disc(18 * k, 14 * k, 7 * k), dark), (disc(46 * k, 14 * k, 7 * k), dark),
            (disc(32 * k, 46 * k, 15 * k), fur), (disc(32 * k, 24 * k, 15 * k), fur),
            (disc(32 * k, 29 * k, 6 * k), (236, 200, 160)), (disc(26 * k, 21 * k, 2.5 * k), INK),
            (disc(38 * k, 21 * k, 2.5 * k), INK), (disc(32 * k, 27 * k, 2.5 * k), INK),
            (disc(18 * k, 44 * k, 6 * k), fur), (disc(46 * k, 44 * k, 6 * k), fur), (box(26 * k, 37 * k, 38 * k, 41 * k, 2 * k), RED)]


def phone_card(s):
    k = s / 64
    return [(box(10 * k, 12 * k, 56 * k, 56 * k, 5 * k), KEY_DARK), (box(8 * k, 8 * k, 54 * k, 52 * k, 5 * k), KEY),
            (box(14 * k, 16 * k, 28 * k, 28 * k, 2 * k), GOLD), (stroke(17 * k, 22 * k, 25 * k, 22 * k, 1 * k), GOLD_DARK),
            (box(22 * k, 30 * k, 44 * k, 48 * k, 3 * k), WHITE), (box(25 * k, 33 * k, 41 * k, 43 * k, 1 * k), (120, 180, 250)),
            (disc(33 * k, 46 * k, 1.2 * k), INK)]


def gift_card(s):
    k = s / 64
    return [(box(6 * k, 16 * k, 58 * k, 52 * k, 5 * k), RED_DARK), (box(6 * k, 14 * k, 58 * k, 50 * k, 5 * k), RED),
            (box(6 * k, 22 * k, 58 * k, 29 * k), INK), (box(12 * k, 36 * k, 30 * k, 40 * k, 1 * k), WHITE),
            (star(46 * k, 40 * k, 6 * k), GOLD)]


def puzzle_piece(s, col=GOLD, plus=False):
    k = s / 64
    piece = cut(union(box(12 * k, 18 * k, 48 * k, 54 * k, 4 * k), disc(30 * k, 15 * k, 7 * k), disc(51 * k, 36 * k, 7 * k)),
                disc(12 * k, 36 * k, 6 * k))
    out = [(lambda x, y: piece(x, y - 2 * k), shade(col, 0.6)), (piece, col), (disc(22 * k, 28 * k, 3 * k), shade(col, 1.3))]
    if plus:
        out += [(disc(48 * k, 50 * k, 11 * k), GREEN_DARK), (disc(48 * k, 49 * k, 10 * k), GREEN),
                (stroke(42 * k, 49 * k, 54 * k, 49 * k, 3.5 * k), WHITE), (stroke(48 * k, 43 * k, 48 * k, 55 * k, 3.5 * k), WHITE)]
    return out


def crown_icon(s, col=GOLD, dark=GOLD_DARK, gem=RED):
    k = s / 64
    shape = poly((10 * k, 20 * k), (22 * k, 32 * k), (32 * k, 12 * k), (42 * k, 32 * k), (54 * k, 20 * k), (50 * k, 50 * k),
                 (14 * k, 50 * k))
    return [(lambda x, y: shape(x, y - 2.5 * k), dark), (shape, col), (box(14 * k, 44 * k, 50 * k, 50 * k), dark),
            (disc(32 * k, 36 * k, 4 * k), gem), (disc(20 * k, 39 * k, 2.5 * k), gem), (disc(44 * k, 39 * k, 2.5 * k), gem),
            (disc(10 * k, 20 * k, 3 * k), col), (disc(32 * k, 12 * k, 3 * k), col), (disc(54 * k, 20 * k, 3 * k), col)]


def coconut(s):
    k = s / 64
    nut = disc(32 * k, 38 * k, 20 * k)
    return [(lambda x, y: nut(x, y - 2 * k), (90, 56, 30)), (nut, (140, 92, 52)),
            (cut(disc(32 * k, 38 * k, 17 * k), box(0, 30 * k, 64 * k, 64 * k)), WHITE),
            (stroke(38 * k, 24 * k, 48 * k, 6 * k, 3 * k), RED), (stroke(48 * k, 6 * k, 54 * k, 6 * k, 3 * k), RED),
            (disc(26 * k, 44 * k, 2.5 * k), (90, 56, 30)), (disc(36 * k, 46 * k, 2.5 * k), (90, 56, 30))]


def rice_dumpling(s):
    k = s / 64
    body = poly((32 * k, 8 * k), (56 * k, 52 * k), (8 * k, 52 * k))
    return [(lambda x, y: body(x, y - 2.5 * k), GREEN_DARK), (body, GREEN),
            (poly((32 * k, 8 * k), (40 * k, 52 * k), (26 * k, 52 * k)), shade(GREEN, 1.15)),
            (stroke(14 * k, 38 * k, 50 * k, 38 * k, 3 * k), (214, 180, 120))]


def bundle(s, col, ribbon=GOLD):
    k = s / 64
    return [(box(8 * k, 22 * k, 56 * k, 58 * k, 4 * k), shade(col, 0.65)), (box(8 * k, 20 * k, 56 * k, 55 * k, 4 * k), col),
            (poly((4 * k, 22 * k), (32 * k, 10 * k), (60 * k, 22 * k), (32 * k, 32 * k)), shade(col, 1.2)),
            (stroke(32 * k, 32 * k, 32 * k, 55 * k, 5 * k), ribbon), (stroke(18 * k, 16 * k, 46 * k, 27 * k, 5 * k), ribbon),
            (star(32 * k, 44 * k, 6 * k), WHITE)]


def magnifier(s):
    k = s / 64
    return [(stroke(38 * k, 38 * k, 54 * k, 54 * k, 9 * k), BRONZE_DARK), (disc(27 * k, 27 * k, 19 * k), SILVER_DARK),
            (disc(27 * k, 27 * k, 15 * k), (190, 228, 255)), (star(27 * k, 27 * k, 8 * k), GOLD),
            (cut(ring(27 * k, 27 * k, 11 * k, 2 * k), box(22 * k, 22 * k, 64 * k, 64 * k)), WHITE)]


def clover(s):
    k = s / 64
    leaf = union(*[disc((32 + 10 * dx) * k, (30 + 10 * dy) * k, 10 * k) for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1))])
    return [(disc(32 * k, 33 * k, 29 * k), GOLD_DARK), (disc(32 * k, 32 * k, 27 * k), GOLD),
            (stroke(34 * k, 38 * k, 42 * k, 54 * k, 3 * k), GREEN_DARK), (leaf, GREEN), (disc(32 * k, 30 * k, 3 * k), GOLD_LIGHT)]


def chat_bubble(s, col, second=False):
    k = s / 64
    out = [(disc(32 * k, 33 * k, 29 * k), shade(col, 0.6)), (disc(32 * k, 32 * k, 28 * k), col)]
    big = union(disc(28 * k, 28 * k, 14 * k), poly((18 * k, 36 * k), (16 * k, 46 * k), (28 * k, 40 * k)))
    out += [(big, WHITE), (disc(22 * k, 28 * k, 2 * k), col), (disc(28 * k, 28 * k, 2 * k), col), (disc(34 * k, 28 * k, 2 * k), col)]
    if second:
        small = union(disc(42 * k, 38 * k, 10 * k), poly((46 * k, 44 * k), (50 * k, 52 * k), (40 * k, 47 * k)))
        out += [(lambda x, y: small(x, y) - 1.5 * k, col), (small, (236, 250, 236))]
    return out


def rosette(s):
    k = s / 64
    return [(poly((22 * k, 36 * k), (14 * k, 60 * k), (24 * k, 55 * k), (30 * k, 62 * k), (32 * k, 40 * k)), RED_DARK),
            (poly((42 * k, 36 * k), (50 * k, 60 * k), (40 * k, 55 * k), (34 * k, 62 * k), (32 * k, 40 * k)), RED_DARK),
            (star(32 * k, 28 * k, 24 * k, 0.8, 12), RED), (disc(32 * k, 28 * k, 15 * k), GOLD), (star(32 * k, 28 * k, 9 * k), WHITE)]


def shirt(s, col=RED):
    (body, _), (seam, _) = outfit_shirt(s)
    return [(body, col), (seam, shade(col, 0.7))]


def globe(s):
    k = s / 64
    return [(disc(32 * k, 33 * k, 29 * k), KEY_DARK), (disc(32 * k, 32 * k, 27 * k), KEY),
            (union(disc(24 * k, 24 * k, 9 * k), disc(40 * k, 40 * k, 10 * k), disc(44 * k, 22 * k, 5 * k)), GREEN),
            (ring(32 * k, 32 * k, 27 * k, 2 * k), shade(KEY, 1.3)), (stroke(5 * k, 32 * k, 59 * k, 32 * k, 1.2 * k), shade(KEY, 1.3))]


def map_pin(s):
    k = s / 64
    pin = union(disc(32 * k, 24 * k, 16 * k), poly((18 * k, 30 * k), (46 * k, 30 * k), (32 * k, 58 * k)))
    return [(lambda x, y: pin(x, y - 2 * k), RED_DARK), (pin, RED), (disc(32 * k, 24 * k, 6.5 * k), WHITE)]


def dome(s):
    """The paperweight: a glass dome on a base with a gold skull inside."""
    k = s / 64
    return [(box(10 * k, 48 * k, 54 * k, 56 * k, 3 * k), BRONZE_DARK),
            (cut(disc(32 * k, 48 * k, 22 * k), box(0, 48 * k, 64 * k, 64 * k)), (200, 226, 246, 170))] + placed(
        trophy_skull(s), 20 * k, 25 * k, 0.37) + [
        (cut(ring(32 * k, 48 * k, 17 * k, 2 * k), union(box(0, 0, 38 * k, 64 * k), box(0, 40 * k, 64 * k, 64 * k))),
         (255, 255, 255, 180))]


def video(s):
    """The watch-a-video mark: a film camera, its two reels over the body and the lens at its side."""
    k = s / 64
    body = box(6 * k, 26 * k, 44 * k, 54 * k, 5 * k)
    return [(lambda x, y: body(x, y - 2 * k), INK), (body, KEY),
            (poly((44 * k, 40 * k), (58 * k, 30 * k), (58 * k, 50 * k)), KEY_DARK),
            (disc(16 * k, 18 * k, 9 * k), SILVER_DARK), (disc(16 * k, 18 * k, 3 * k), INK),
            (disc(34 * k, 18 * k, 9 * k), SILVER_DARK), (disc(34 * k, 18 * k, 3 * k), INK),
            (poly((20 * k, 33 * k), (20 * k, 47 * k), (31 * k, 40 * k)), WHITE)]


def plus_sign(s, col=GREEN):
    k = s / 64
    return [(disc(32 * k, 33 * k, 28 * k), shade(col, 0.6)), (disc(32 * k, 32 * k, 27 * k), col),
            (stroke(18 * k, 32 * k, 46 * k, 32 * k, 9 * k), WHITE), (stroke(32 * k, 18 * k, 32 * k, 46 * k, 9 * k), WHITE)]


def shield(s):
    """A gold shield with a star: the guard that keeps a revive streak."""
    k = s / 64
    outline = poly((32 * k, 4 * k), (56 * k, 12 * k), (54 * k, 34 * k), (32 * k, 60 * k), (10 * k, 34 * k), (8 * k, 12 * k))
    inner = poly((32 * k, 10 * k), (50 * k, 16 * k), (48 * k, 33 * k), (32 * k, 52 * k), (16 * k, 33 * k), (14 * k, 16 * k))
    return [(lambda x, y: outline(x, y - 2 * k), GOLD_DARK), (outline, GOLD), (inner, KEY),
            (poly((32 * k, 10 * k), (50 * k, 16 * k), (48 * k, 33 * k), (32 * k, 52 * k)), KEY_DARK),
            (star(32 * k, 30 * k, 11 * k), GOLD_LIGHT)]


def hammer(s):
    k = s / 64
    head = box(12 * k, 10 * k, 52 * k, 28 * k, 3 * k)
    return [(stroke(32 * k, 26 * k, 32 * k, 58 * k, 7 * k), BRONZE_DARK), (stroke(32 * k, 26 * k, 32 * k, 56 * k, 4 * k), BRONZE),
            (lambda x, y: head(x, y - 2 * k), SILVER_DARK), (head, SILVER),
            (poly((34 * k, 12 * k), (27 * k, 20 * k), (32 * k, 20 * k), (28 * k, 27 * k), (37 * k, 18 * k), (32 * k, 18 * k)), GOLD)]


def compass(s, col=GOLD, dark=GOLD_DARK):
    k = s / 64
    return [(disc(32 * k, 34 * k, 26 * k), dark), (disc(32 * k, 32 * k, 26 * k), col), (disc(32 * k, 32 * k, 20 * k), WHITE),
            (poly((32 * k, 14 * k), (37 * k, 32 * k), (27 * k, 32 * k)), RED),
            (poly((32 * k, 50 * k), (37 * k, 32 * k), (27 * k, 32 * k)), INK), (disc(32 * k, 32 * k, 3 * k), col),
            (box(28 * k, 2 * k, 36 * k, 8 * k, 2 * k), dark)]


def banner(s):
    k = s / 64
    cloth = poly((18 * k, 8 * k), (54 * k, 12 * k), (46 * k, 22 * k), (54 * k, 32 * k), (18 * k, 34 * k))
    return [(stroke(16 * k, 6 * k, 16 * k, 60 * k, 4 * k), BRONZE_DARK), (cloth, KEY), (star(32 * k, 21 * k, 7 * k), WHITE),
            (disc(16 * k, 6 * k, 3.5 * k), GOLD)]


def cloak(s):
    k = s / 64
    body = poly((24 * k, 10 * k), (40 * k, 10 * k), (54 * k, 56 * k), (42 * k, 52 * k), (32 * k, 58 * k), (22 * k, 52 * k),
                (10 * k, 56 * k))
    return [(lambda x, y: body(x, y - 2 * k), (70, 40, 110)), (body, PURPLE),
            (poly((28 * k, 12 * k), (36 * k, 12 * k), (32 * k, 46 * k)), PURPLE_DARK), (disc(32 * k, 12 * k, 5 * k), GOLD)]


def magnet_ring(s):
    k = s / 64
    band = ring(32 * k, 36 * k, 18 * k, 7 * k)
    return [(lambda x, y: band(x, y - 2 * k), GOLD_DARK), (band, GOLD), (poly((32 * k, 6 * k), (42 * k, 18 * k), (32 * k, 24 * k),
                                                                      (22 * k, 18 * k)), RED),
            (poly((32 * k, 8 * k), (38 * k, 16 * k), (32 * k, 20 * k)), shade(RED, 1.3))]


def bell(s, col=GOLD, dark=GOLD_DARK):
    k = s / 64
    body = union(cut(disc(32 * k, 30 * k, 18 * k), box(0, 30 * k, 64 * k, 64 * k)), poly((14 * k, 30 * k), (50 * k, 30 * k),
                                                                                    (56 * k, 48 * k), (8 * k, 48 * k)))
    return [(ring(32 * k, 10 * k, 4 * k, 2.5 * k), dark), (lambda x, y: body(x, y - 2 * k), dark), (body, col),
            (disc(32 * k, 52 * k, 5 * k), dark), (stroke(22 * k, 26 * k, 24 * k, 40 * k, 3 * k), shade(col, 1.2))]


def whistle(s):
    k = s / 64
    body = union(disc(24 * k, 38 * k, 14 * k), box(24 * k, 24 * k, 56 * k, 36 * k, 3 * k))
    return [(lambda x, y: body(x, y - 2 * k), SILVER_DARK), (body, SILVER), (disc(24 * k, 38 * k, 6 * k), SILVER_DARK),
            (box(42 * k, 24 * k, 48 * k, 30 * k), INK), (ring(12 * k, 22 * k, 6 * k, 2 * k), RED)]


def kite(s):
    k = s / 64
    face = poly((32 * k, 4 * k), (52 * k, 24 * k), (32 * k, 46 * k), (12 * k, 24 * k))
    tail = [(stroke(32 * k, 46 * k, 40 * k, 60 * k, 1.5 * k), INK)] + [
        (poly(((34 + 3 * i) * k, (50 + 4 * i) * k), ((40 + 3 * i) * k, (48 + 4 * i) * k), ((38 + 3 * i) * k, (54 + 4 * i) * k)), RED)
        for i in range(2)]
    return tail + [(face, RED), (poly((32 * k, 4 * k), (52 * k, 24 * k), (32 * k, 24 * k)), GOLD),
                   (poly((32 * k, 24 * k), (12 * k, 24 * k), (32 * k, 46 * k)), GOLD),
                   (stroke(32 * k, 4 * k, 32 * k, 46 * k, 1.5 * k), INK), (stroke(12 * k, 24 * k, 52 * k, 24 * k, 1.5 * k), INK)]


def amulet(s):
    k = s / 64
    scales = union(*[disc((22 + 10 * i) * k, (30 + 8 * j) * k, 7 * k) for i in range(3) for j in range(2)])
    return [(cut(ring(32 * k, 24 * k, 16 * k, 2 * k), box(0, 24 * k, 64 * k, 64 * k)), GOLD_DARK),
            (disc(32 * k, 38 * k, 19 * k), GOLD_DARK), (disc(32 * k, 37 * k, 17 * k), TEAL_DARK),
            (lambda x, y: max(scales(x, y), disc(32 * k, 37 * k, 15 * k)(x, y)), TEAL), (disc(32 * k, 37 * k, 4 * k), GOLD_LIGHT)]


def orb(s, col=PURPLE):
    k = s / 64
    return [(box(18 * k, 48 * k, 46 * k, 58 * k, 3 * k), GOLD_DARK), (disc(32 * k, 30 * k, 22 * k), shade(col, 0.6)),
            (disc(32 * k, 29 * k, 20 * k), col), (disc(25 * k, 22 * k, 6 * k), shade(col, 1.45))]


def recolour(layers, col):
    """The layers with every colour but white, black and the ink turned to the hue of col, its shading kept."""
    out = []
    for shape, c in layers:
        if callable(c) or c[:3] in (WHITE, INK, (24, 26, 34)):
            out.append((shape, c))
            continue
        light = max(c[:3]) / 255.0
        out.append((shape, tuple(int(v * light) for v in col) + tuple(c[3:])))
    return out


# The treasures' objects, by the number of their icon in the treasure table (content/Config/treasure.csv).
TREASURE_OBJECTS = {
    1: hammer, 2: feather, 3: hourglass_object, 4: amulet, 5: lambda s: compass(s, SILVER, SILVER_DARK),
    6: compass, 7: banner, 8: cloak, 9: sneaker, 10: magnet, 11: jetpack, 12: trophy_gem, 13: board, 14: shield,
    15: magnet, 16: rocket, 17: sneaker, 18: orb, 19: lambda s: board(s, PURPLE, PURPLE_DARK), 20: big_star,
    21: lambda s: recolour(magnet(s), BRONZE), 22: lambda s: recolour(sneaker(s), BRONZE), 23: lambda s: recolour(jetpack(s), BRONZE),
    24: coin, 25: lambda s: board(s, BRONZE, BRONZE_DARK), 26: magnet_ring, 27: gear, 28: pouch, 29: bell, 30: whistle,
    31: lambda s: recolour(shield(s), SILVER), 32: lambda s: bell(s, BRONZE, BRONZE_DARK), 33: kite,
    34: lambda s: medal(s, GOLD, GOLD_DARK),
}


def percent(s):
    """A white per-cent sign: the discount mark, drawn on its bubble."""
    k = s / 64
    return [(ring(20 * k, 20 * k, 8 * k, 6 * k), WHITE), (ring(44 * k, 44 * k, 8 * k, 6 * k), WHITE),
            (stroke(46 * k, 12 * k, 18 * k, 52 * k, 7 * k), WHITE)]


# Pictures of names no pattern above reads (their names say what they are only to the game).
PICTURES = {
    "icon_Medal_68": lambda s: medal(s, GOLD, GOLD_DARK), "Icon_Medal_68": lambda s: medal(s, GOLD, GOLD_DARK),
    "icon_key_prizelist": key_icon, "icon_key_cloud": key_cloud, "icon_star": big_star, "icon_arrow_down": arrow_down, "icon_arrow_right": arrow_right,
    "icon_clock": clock, "icon_cloud": cloud, "icon_data": document, "icon_characters": person,
    "ac_center_rank": podium, "ac_center_notice": megaphone, "ac_center_package": lambda s: bundle(s, KEY),
    "ac_center_holiday": lantern, "ac_center_no": hourglass, "Icon_Fire": flame, "Icon_Fireworks_003": fireworks,
    "icon_effect_yanhuo": fireworks, "Icon_Wings": wings, "Icon_Wings_68": wings, "icon_effect_wing": wings,
    "icon_effect_ghost": ghost, "icon_effect_iceandfire": ice_and_fire, "icon_effectskill1_popup": sparkle,
    "icon_smoke": smoke, "icon_feather": feather, "Icon_coin_pouch_larger": pouch,
    "IconCrystal1": trophy_gem, "IconCrystal2": lambda s: [(sh, shade(c, 0.8) if len(c) == 3 else c) for sh, c in trophy_gem(s)],
    "icon_gemstone": trophy_gem, "icon_headphones": trophy_headphones, "icon_cassettetape": trophy_cassette,
    "icon_paperweight": dome, "icon_egg": egg, "icon_doll_medium": teddy, "Toy_01": teddy, "Tel_Fare": phone_card,
    "Card_JD": gift_card, "TreasurePiece": puzzle_piece, "gather_m": lambda s: puzzle_piece(s, TEAL),
    "gather_add_m": lambda s: puzzle_piece(s, TEAL, plus=True), "cjhy_003": crown_icon,
    "cjhy_003_001": lambda s: crown_icon(s, SILVER, SILVER_DARK, KEY), "cjhy_004": lambda s: crown_icon(s, gem=GREEN),
    "coco": coconut, "Icon_Green": rice_dumpling, "icon_bundle_01": lambda s: bundle(s, KEY),
    "icon_bundle_02": lambda s: bundle(s, PURPLE), "icon_bundle_03": lambda s: bundle(s, GREEN, RED),
    "icon_hunt_item_big": magnifier, "icon_weekly_hunt": magnifier, "icon_lucky_badge": clover,
    "icon_qq_90": lambda s: chat_bubble(s, KEY), "icon_wechat": lambda s: chat_bubble(s, GREEN, True),
    "weixin_01": lambda s: chat_bubble(s, GREEN, True), "icon_recommended": rosette, "icon_skinselector_skin": shirt,
    "icon_upgrades_": arrow_up, "pvp_quanfulogo": globe, "pvp_quyulogo": map_pin, "icon_video": video,
    "icon_plus": plus_sign, "icon_shield": shield, "icon_percent": percent,
    # a plain white disc for round fills and countdown clocks, tinted by the layouts
    "disc_fill": lambda s: [(disc(s / 2, s / 2, s / 2 - 1), WHITE)],
    # the light behind a prize: a white glow fading to its rim, and a burst of eight rays
    "soft_glow": lambda s: [(disc(s / 2, s / 2, s / 2), lambda x, y: (
        255, 255, 255, int(255 * max(0.0, 1 - math.hypot(x - s / 2, y - s / 2) / (s / 2)) ** 1.6)))],
    "ray_burst": lambda s: [(star(s / 2, s / 2, s / 2 - 1, 0.18, 8), (255, 255, 255, 200))],
}


def generic(s, name):
    # A coloured disc with a star: a colour of its own per name, so icons stay told apart.
    h = sum(ord(c) * (i + 1) for i, c in enumerate(name)) % 360
    col = hsv(h / 360.0, 0.55, 0.9)
    k = s / 64
    return [(disc(32 * k, 33 * k, 28 * k), shade(col, 0.6)), (disc(32 * k, 32 * k, 27 * k), col),
            (star(32 * k, 32 * k, 15 * k), WHITE)]


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return int(r * 255), int(g * 255), int(b * 255)


# Sliced greys, tinted by the layouts: (width, height, border, corner radius, shading).
def button_face(w, h, r):
    face = box(1, 1, w - 1, h - 3, r)
    lip = box(1, 3, w - 1, h - 1, r)
    grad = lambda x, y: shade(WHITE, 1.0 - 0.14 * (y / h))
    return [(lip, (170, 170, 170)), (face, grad), (box(r * 0.7, 4, w - r * 0.7, 7, 1.5), (255, 255, 255, 150))]


def panel_face(w, h, r):
    return [(box(0.5, 0.5, w - 0.5, h - 0.5, r), (255, 255, 255)),
            (box(3, 3, w - 3, h - 3, r - 2), (232, 232, 232))]


def grey_square(w, h):
    return [(box(1, 1, w - 1, h - 1, 4), (150, 156, 166))] + tick(w, WHITE)


# The rules: a pattern on the name, the cell's size and border, and the picture. First match wins.
def rules():
    return [
        (r"white$", (4, 4), None, lambda s: [(box(-2, -2, 6, 6), WHITE)]),
        (r"^red_packet_video$", (64, 64), None, lambda s: red_packet(64, video=True)),
        (r"^red_(packet|envelope)", (64, 64), None, lambda s: red_packet(64, star_seal="open" in s)),
        # The upgrade rows' level bar: its dark groove, the empty slots and the lit marks, at their own size.
        (r"^progressbar_background$", (20, 16), (4, 4, 4, 4), lambda s: [(box(0.5, 0.5, 19.5, 15.5, 4), (52, 60, 78))]),
        (r"^progressbar_bar_off$", (16, 10), None, lambda s: [(box(0.5, 0.5, 15.5, 9.5, 2), (120, 128, 142))]),
        (r"^progressbar_bar_on$", (18, 9), None, lambda s: [(box(0.5, 0.5, 17.5, 8.5, 2), GOLD)]),
        (r"^(treasure_empty|Cell_[SABZ])$", (64, 64), (16, 16, 16, 16), lambda s: treasure_frame(64, TREASURE_FRAMES[s])),
        (r"^treasure_icon_", (64, 64), None, lambda s: treasure_icon(64, s)),
        (r"button_check_grey$", (24, 24), None, lambda s: grey_square(24, 24)),
        (r"^check_box$", (32, 32), None, lambda s: check_box(32)),
        (r"^splat_bubble$", (64, 64), None, lambda s: splat_bubble(64)),
        (r"^splat_star$", (64, 64), None, lambda s: splat_star(64)),
        (r"^outfit_tile$", (48, 48), (14, 14, 14, 14), lambda s: outfit_tile(48)),
        (r"^outfit_shirt$", (48, 48), None, lambda s: outfit_shirt(48)),
        (r"^outfit_marker$", (48, 48), (14, 14, 14, 14), lambda s: outfit_marker(48)),
        (r"^icon_lock$", (32, 32), None, lambda s: padlock(32)),
        (r"^trophy_(diamond|gold|goldChainClock|goldChainDollar|goldSkull|headphones|lpBlack|tapeBlack)$",
         (64, 64), None, lambda s: TROPHY_PICTURES[s](64)),
        (r"checkmark$", (24, 24), None, lambda s: tick(24)),
        (r"^icon_cross$", (24, 24), None, lambda s: cross(24)),
        (r"^button_close_bigX?$", (48, 48), None, lambda s: close_button(48)),
        (r"button_", (96, 48), (16, 16, 16, 16), lambda s: button_face(96, 48, 12)),
        (r"panel_bg$", (64, 64), (20, 20, 20, 20), lambda s: panel_face(64, 64, 14)),
        (r"background_", (64, 64), (20, 20, 20, 20), lambda s: panel_face(64, 64, 10)),
        # The notice dot on buttons: light, so the layout's tint gives its colour.
        (r"^badge_dot$", (24, 24), None, lambda s: dot(24, (250, 250, 250))),
        (r"mission_progress_dot_completed$", (32, 32), None, lambda s: dot(32, GREEN, True)),
        (r"mission_progress_dot$", (32, 32), None, lambda s: dot(32, (150, 158, 172))),
        (r"icon_new$|icon_badge$", (48, 48), None, lambda s: new_badge(48)),
        (r"attention_heart", (48, 48), None, lambda s: heart(48)),
        (r"award.*completed", (64, 64), None, lambda s: award_bg(64, (70, 130, 220), True)),
        (r"diamond_award", (64, 64), None, lambda s: award_bg(64, (120, 220, 240))),
        (r"award", (64, 64), None, lambda s: award_bg(64, (70, 130, 220))),
        (r"medal_gold|gold_can", (64, 64), None, lambda s: medal(64, GOLD, GOLD_DARK) if "medal" in s else can(64, GOLD, GOLD_DARK)),
        (r"medal_silver|silver_can", (64, 64), None, lambda s: medal(64, SILVER, SILVER_DARK) if "medal" in s else can(64, SILVER, SILVER_DARK)),
        (r"medal_bronze|bronze_can", (64, 64), None, lambda s: medal(64, BRONZE, BRONZE_DARK) if "medal" in s else can(64, BRONZE, BRONZE_DARK)),
        (r"diamond_can", (64, 64), None, lambda s: can(64, (130, 220, 250), (50, 130, 180))),
        (r"^trophy_[a-z]+_token$|^collect_m$", (64, 64), None, lambda s: token(64, s)),
        (r"icon_key$", (32, 32), None, lambda s: key_icon(32)),
        (r"(?i)treasureKey|keyPack", (64, 64), None, lambda s: key_icon(64)),
        (r"(?i)coin.?magnet", (64, 64), None, lambda s: magnet(64)),
        (r"^tenTimesScore_big$", (176, 176), None, lambda s: ten_times(176)),
        (r"(?i)doubleCoins", (64, 64), None, lambda s: multiplier(64, GOLD_DARK)),
        (r"icon_coin$|coin2d$", (32, 32), None, lambda s: coin(32)),
        (r"(?i)coinPack|goldbar|dollar", (64, 64), None, lambda s: coin(64)),
        (r"(?i)jetpack", (64, 64), None, lambda s: jetpack(64)),
        (r"(?i)sneaker|jump", (64, 64), None, lambda s: sneaker(64)),
        (r"(?i)doubleScore|scorebooster|plus_10|add5", (64, 64), None, lambda s: multiplier(64)),
        (r"(?i)hoverboard|random_board|board|drift|zap|stay_low", (64, 64), None, lambda s: board(64)),
        (r"(?i)headstart|speed_up", (64, 64), None, lambda s: rocket(64)),
        (r"(?i)skipMission|back_menu", (64, 64), None, lambda s: skip(64)),
        (r"(?i)goldenBox", (64, 64), None, lambda s: gold_box(64)),
        (r"(?i)mystery|question|random_character", (64, 64), None, lambda s: mystery(64)),
        (r"(?i)tokenBox|gift|pack5|treasureTick|treasureToken", (64, 64), None, lambda s: gift(64)),
        (r"(?i)missions|daily_challenge|record|score$|classyclock", (64, 64), None, lambda s: trophy(64)),
        (r"icon_settings$", (64, 64), None, lambda s: gear(64)),
        (r"icon_pause$", (48, 48), None, lambda s: pause_sign(48)),
        (r"(?i)trail|splash", (64, 64), None, lambda s: trail(64, hsv((sum(map(ord, s)) % 360) / 360, 0.6, 0.95))),
        (r"^(%s)$" % "|".join(PICTURES), (64, 64), None, lambda s: PICTURES[s](64)),
        (r"", (64, 64), None, lambda s: None),
    ]


def draw(name):
    for pattern, size, border, paint in rules():
        if re.search(pattern, name):
            layers = paint(name) or generic(size[0], name)
            return size, border, layers
    raise AssertionError("the last rule takes every name")


def over(dst, src, a):
    return tuple(int(round(dst[i] * (1 - a) + src[i] * a)) for i in range(3))


def render(size, layers):
    w, h = size
    cell = []
    for y in range(h):
        row = []
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            rgb, alpha = (255, 255, 255), 0.0
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(px, py)))
                if cover <= 0:
                    continue
                c = colour(px, py) if callable(colour) else colour
                a = cover * (c[3] / 255.0 if len(c) > 3 else 1.0)
                out = alpha + a * (1 - alpha)
                rgb = over(rgb, c[:3], a / out) if alpha > 0 else tuple(c[:3])
                alpha = out
            row.append((*rgb, int(round(alpha * 255))))
        cell.append(row)
    return cell


# The cells' shapes are closures, which do not pickle: forked workers take them from this list by index.
_PENDING = []


def _render_pending(i):
    render_cell, size, layers = _PENDING[i]
    return render_cell(size, layers)


def render_cells(jobs):
    """Draws each (render_cell, size, layers) of jobs, on every core where the system can fork; the
    cells are the same either way, in the same order."""
    global _PENDING
    _PENDING = list(jobs)
    try:
        if len(_PENDING) < 8 or "fork" not in multiprocessing.get_all_start_methods():
            return [_render_pending(i) for i in range(len(_PENDING))]
        with multiprocessing.get_context("fork").Pool(min(len(_PENDING), os.cpu_count() or 1)) as pool:
            return pool.map(_render_pending, range(len(_PENDING)), chunksize=1)
    finally:
        _PENDING = []


def write_shelf_atlas(tool, atlas, width, height, gap, cells, render_cell, check):
    """Writes (or checks) an atlas of named cells, {name: (size, layers)}, packed on shelves tallest
    first; a ring round each cell repeats its edge, so filtering at the edge reads the cell's own
    colour. The other atlas tools draw their cells with render_cell (this tool's render)."""
    order = sorted(cells.items(), key=lambda kv: (-kv[1][0][1], kv[0]))
    placed, x, y, shelf = [], gap, gap, 0
    for name, (size, layers) in order:
        w, h = size
        if x + w + gap > width:
            x, y, shelf = gap, y + shelf + gap, 0
        if y + h + gap > height:
            raise SystemExit("the atlas is full: make it larger")
        placed.append((name, x, y, size, layers))
        x += w + gap
        shelf = max(shelf, h)
    image = [[(0, 0, 0, 0)] * width for _ in range(height)]
    sprites = []
    placed.sort()
    rendered = render_cells((render_cell, size, layers) for _, _, _, size, layers in placed)
    for (name, x0, y0, size, layers), cell in zip(placed, rendered):
        w, h = size
        for dy in range(-1, h + 1):
            for dx in range(-1, w + 1):
                image[y0 + dy][x0 + dx] = cell[min(max(dy, 0), h - 1)][min(max(dx, 0), w - 1)]
        sprites.append({"name": name, "rect": [x0, y0, w, h]})
    table = {"texture": atlas, "width": width, "height": height, "pixelSize": 1, "sprites": sprites}
    files = {
        atlas + ".png": png(width, height, lambda px, py: image[py][px]),
        atlas + ".atlas.json": (json.dumps(table, indent=1, ensure_ascii=False) + "\n").encode("utf-8"),
    }
    return write_or_check(tool, files, check)


def main():
    names = sorted(layout_names() | code_names() | table_names() | {"white", "checkmark", "panel_bg", "button_blue", "button_green"})
    cells = [(n, *draw(n)) for n in names]
    # Shelves, tallest first, left to right.
    order = sorted(cells, key=lambda c: (-c[1][1], c[0]))
    placed, x, y, shelf = [], GAP, GAP, 0
    for name, size, border, layers in order:
        w, h = size
        if x + w + GAP > WIDTH:
            x, y, shelf = GAP, y + shelf + GAP, 0
        if y + h + GAP > HEIGHT:
            raise SystemExit("the atlas is full: make it larger")
        placed.append((name, x, y, size, border, layers))
        x += w + GAP
        shelf = max(shelf, h)
    image = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
    sprites = []
    placed.sort(key=lambda p: p[:4])
    rendered = render_cells((render, size, layers) for _, _, _, size, _, layers in placed)
    for (name, x0, y0, size, border, layers), cell in zip(placed, rendered):
        for dy, row in enumerate(cell):
            image[y0 + dy][x0:x0 + size[0]] = row
        # The ring round the cell repeats its edge, so filtering at the edge reads the cell's own colour.
        w, h = size
        for dy in range(-1, h + 1):
            for dx in range(-1, w + 1):
                if 0 <= dx < w and 0 <= dy < h:
                    continue
                image[y0 + dy][x0 + dx] = cell[min(max(dy, 0), h - 1)][min(max(dx, 0), w - 1)]
        entry = {"name": name, "rect": [x0, y0, w, h]}
        if border:
            entry["border"] = list(border)
        if name in PADDED:
            entry["padding"] = [2, 2, 2, 2]
        sprites.append(entry)
    table = {"texture": ATLAS, "width": WIDTH, "height": HEIGHT, "pixelSize": 1, "sprites": sprites}
    files = {
        ATLAS + ".png": png(WIDTH, HEIGHT, lambda px, py: image[py][px]),
        ATLAS + ".atlas.json": (json.dumps(table, indent=1, ensure_ascii=False) + "\n").encode("utf-8"),
    }
    return write_or_check("gen_ui_atlas.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
