#!/usr/bin/env python3
"""Draws the race HUD atlas, content/UI/Atlases/Race.png, and writes its sprite table,
content/UI/Atlases/Race.atlas.json: the prop icons of the slot buttons, buff bars and warning
("pic_boom" .. "pic_lighting", "pvp_tb"), the start countdown ("pvp_djs_004" .. "pvp_djs_002", its ring
"pvp_djs_bg" and "pvp_start"), the place badges ("num_1" .. "num_6"), the result ribbons, the progress
markers, the energy gauge, the round HUD buttons, the name tag's line and range marks and the chat
emojis, and the season ladder's rank frames, stars, badges, list-row rank icons and season numbers. Drawn from the shapes of gen_ui_atlas.py, so the pictures are ours and the same on every machine.

Run from anywhere: python3 tools/gen_race_atlas.py [--check]. With --check nothing is written; the exit
code is 1 when the committed files differ from what the drawing gives."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_atlas import (write_shelf_atlas, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, KEY,  # noqa: E402
                          KEY_DARK, ORANGE, PURPLE, PURPLE_DARK, RED, RED_DARK, SILVER, SILVER_DARK, BRONZE,
                          BRONZE_DARK, TEAL, WHITE, box, disc, poly, render, ring, shade, star, stroke, union)

ATLAS = "UI/Atlases/Race"
WIDTH, HEIGHT = 1024, 512
GAP = 2

# Seven-segment digits: which of the segments a..g each digit lights.
SEGMENTS = {0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg",
            9: "abcdfg"}


def digit_shapes(n, x0, y0, w, h, t):
    """The lit segments of digit n in the box (x0, y0, w, h) with stroke width t."""
    xa, xb, ym, yb = x0 + t / 2, x0 + w - t / 2, y0 + h / 2, y0 + h - t / 2
    ya = y0 + t / 2
    seg = {"a": (xa, ya, xb, ya), "b": (xb, ya, xb, ym), "c": (xb, ym, xb, yb), "d": (xa, yb, xb, yb),
           "e": (xa, ym, xa, yb), "f": (xa, ya, xa, ym), "g": (xa, ym, xb, ym)}
    return [stroke(*seg[s], t) for s in SEGMENTS[n]]


def digit_cell(n, w, h, col, dark):
    shapes = digit_shapes(n, 8, 6, w - 16, h - 12, 10)
    return (w, h), [(union(*[stroke_out(s) for s in shapes]), dark), (union(*shapes), col)]


def stroke_out(shape, grow=3):
    return lambda x, y: shape(x, y) - grow


def icon_back(s, col, dark):
    return [(disc(s / 2, s / 2, s / 2 - 1), dark), (disc(s / 2, s / 2, s / 2 - 4), col)]


def prop_icons():
    s = 64
    c = s / 2
    out = {}
    # Missile: a red rocket with fins.
    out["pic_boom"] = icon_back(s, (255, 230, 200), RED_DARK) + [
        (poly((c - 8, 46), (c - 8, 22), (c, 10), (c + 8, 22), (c + 8, 46)), RED),
        (poly((c - 8, 38), (c - 16, 50), (c - 8, 46)), INK), (poly((c + 8, 38), (c + 16, 50), (c + 8, 46)), INK),
        (disc(c, 26, 4), WHITE), (poly((c - 5, 47), (c + 5, 47), (c, 56)), ORANGE)]
    # Fly: a water drop that lifts its target.
    out["pic_water"] = icon_back(s, (210, 236, 255), KEY_DARK) + [
        (union(disc(c, 38, 13), poly((c - 12, 33), (c, 10), (c + 12, 33))), KEY), (disc(c - 5, 38, 4), WHITE)]
    out["pic_shield"] = icon_back(s, (220, 255, 230), GREEN_DARK) + [
        (poly((14, 16), (50, 16), (50, 34), (32, 54), (14, 34)), GREEN),
        (poly((20, 21), (44, 21), (44, 33), (32, 47), (20, 33)), shade(GREEN, 1.25)), (star(c, 31, 7), WHITE)]
    out["pic_banana"] = icon_back(s, (255, 248, 210), GOLD_DARK) + [
        (union(ring(24, 24, 22, 9)), GOLD), (box(40, 8, 50, 20, 3), (120, 90, 40)), (disc(12, 40, 3), GOLD_DARK)]
    out["pic_zhangyu"] = icon_back(s, (255, 220, 240), PURPLE_DARK) + [
        (disc(c, 26, 14), PURPLE)] + [(stroke(c - 12 + 8 * k, 34, c - 16 + 10 * k, 52, 5), PURPLE) for k in range(4)] + [
        (disc(c - 5, 24, 3), WHITE), (disc(c + 5, 24, 3), WHITE)]
    out["pic_emo"] = icon_back(s, (255, 214, 214), RED_DARK) + [
        (disc(c, 36, 15), RED), (poly((c - 14, 28), (c - 18, 10), (c - 6, 24)), RED),
        (poly((c + 14, 28), (c + 18, 10), (c + 6, 24)), RED), (stroke(c - 8, 32, c - 2, 35, 3), INK),
        (stroke(c + 8, 32, c + 2, 35, 3), INK), (stroke(c - 6, 43, c + 6, 43, 3), INK)]
    out["pic_bubble"] = icon_back(s, (225, 250, 255), TEAL) + [
        (ring(c, c, 17, 4), (120, 210, 240)), (disc(c - 6, c - 7, 4), WHITE), (disc(c + 10, c + 10, 2), WHITE)]
    out["pic_lighting"] = icon_back(s, (255, 250, 200), GOLD_DARK) + [
        (poly((36, 8), (18, 36), (30, 36), (24, 56), (46, 26), (34, 26), (42, 8)), GOLD_LIGHT),
        (poly((36, 12), (22, 34), (32, 34), (28, 48), (42, 28), (31, 28), (38, 12)), GOLD)]
    out["pvp_tb"] = icon_back(s, (255, 236, 180), ORANGE) + [
        (poly((38, 6), (16, 36), (30, 36), (26, 58), (48, 26), (34, 26)), WHITE)]
    return {name: ((s, s), layers) for name, layers in out.items()}


def countdown():
    out = {}
    for name, n in (("pvp_djs_004", 3), ("pvp_djs_003", 2), ("pvp_djs_002", 1)):
        out[name] = digit_cell(n, 48, 60, GOLD_LIGHT, RED_DARK)
    out["pvp_djs_bg"] = ((120, 120), [(ring(60, 60, 52, 10), (255, 255, 255, 120)), (ring(60, 60, 44, 4), GOLD)])
    # "GO": a G and an O from strokes on a burst.
    g = [stroke(40, 20, 20, 20, 10), stroke(20, 20, 20, 60, 10), stroke(20, 60, 40, 60, 10),
         stroke(40, 60, 40, 42, 10), stroke(40, 42, 32, 42, 10)]
    o = [ring(76, 40, 18, 10)]
    letters = union(*(g + o))
    out["pvp_start"] = ((104, 80), [(star(52, 40, 40, 0.7, 12), RED), (stroke_out(letters), RED_DARK),
                                    (letters, GOLD_LIGHT)])
    return out


def places():
    out = {}
    cols = [(GOLD, GOLD_DARK), (SILVER, SILVER_DARK), (BRONZE, BRONZE_DARK)] + [((120, 150, 190), INK)] * 3
    for n in range(1, 7):
        col, dark = cols[n - 1]
        layers = [(disc(32, 32, 30), dark), (disc(32, 32, 26), col)]
        layers += [(union(*digit_shapes(n, 20, 14, 24, 36, 7)), WHITE)]
        out["num_%d" % n] = ((64, 64), layers)
    return out


def ribbons():
    out = {}
    for name, col in (("pvp_rank_one", GOLD), ("pvp_rank_two", SILVER), ("pvp_rank_finish", GREEN),
                      ("pvp_rank_unfinished", (150, 150, 160)), ("pvp_new_record", ORANGE)):
        w, h = 240, 72
        layers = [(poly((0, 14), (36, 14), (36, 62), (18, 50), (0, 62)), shade(col, 0.55)),
                  (poly((w, 14), (w - 36, 14), (w - 36, 62), (w - 18, 50), (w, 62)), shade(col, 0.55)),
                  (box(24, 4, w - 24, h - 12, 10), shade(col, 0.75)), (box(30, 9, w - 30, h - 17, 8), col)]
        out[name] = ((w, h), layers)
    return out


def track_and_gauge():
    out = {}
    out["pvp_marker_self"] = ((32, 32), [(disc(16, 16, 15), WHITE), (disc(16, 16, 11), GREEN), (star(16, 16, 7), WHITE)])
    out["pvp_marker_other"] = ((24, 24), [(disc(12, 12, 11), WHITE), (disc(12, 12, 8), RED)])
    out["pvp_energy_bg"] = ((88, 88), [(disc(44, 44, 43), INK), (disc(44, 44, 38), shade(INK, 1.6))])
    out["pvp_energy_bar"] = ((40, 52), [(box(0, 0, 40, 52, 6), ORANGE), (box(4, 4, 36, 48, 4), GOLD)])
    out["pvp_energy_light"] = ((96, 96), [(disc(48, 48, 47), (255, 220, 90, 90)), (ring(48, 48, 42, 6), GOLD_LIGHT)])
    out["pvp_energy_fx"] = ((96, 96), [(star(48, 48, 46, 0.5, 8), (255, 255, 255, 150))])
    out["pvp_btn_round"] = ((96, 96), [(disc(48, 48, 47), shade(INK, 0.8)), (disc(48, 48, 42), (70, 90, 130)),
                                       (disc(48, 40, 34), (90, 115, 160))])
    out["pvp_btn_quit"] = ((56, 56), [(disc(28, 28, 27), RED_DARK), (disc(28, 28, 23), RED),
                                      (stroke(18, 18, 38, 38, 7), WHITE), (stroke(38, 18, 18, 38, 7), WHITE)])
    out["pvp_btn_chat"] = ((56, 56), [(disc(28, 28, 27), KEY_DARK), (disc(28, 28, 23), KEY),
                                      (box(14, 16, 42, 36, 6), WHITE), (poly((20, 34), (28, 34), (18, 44)), WHITE)])
    out["pvp_warning"] = ((72, 64), [(poly((36, 2), (70, 62), (2, 62)), RED_DARK), (poly((36, 10), (63, 58), (9, 58)), GOLD),
                                     (box(33, 24, 39, 44, 2), INK), (disc(36, 51, 3.5), INK)])
    out["pvp_tag_line"] = ((40, 24), [(stroke(2, 22, 20, 4, 3), WHITE), (stroke(20, 4, 38, 4, 3), WHITE)])
    out["pvp_tag_range"] = ((24, 24), [(disc(12, 12, 11), INK), (ring(12, 12, 7, 3), GOLD), (disc(12, 12, 2), GOLD)])
    return out


def emojis():
    out = {}
    face = (255, 214, 80)

    def head(*extra):
        return ((48, 48), [(disc(24, 24, 23), GOLD_DARK), (disc(24, 24, 20), face)] + list(extra))

    eyes = [(disc(17, 19, 3), INK), (disc(31, 19, 3), INK)]
    out["chat_smile"] = head(*eyes, (ring(24, 24, 11, 3), INK), (box(10, 12, 38, 27), face))
    out["chat_laugh"] = head(*eyes, (poly((12, 27), (36, 27), (24, 39)), RED_DARK))
    out["chat_cry"] = head(*eyes, (stroke(16, 35, 32, 35, 3), INK), (box(14, 22, 19, 34, 2), KEY), (box(29, 22, 34, 34, 2), KEY))
    out["chat_angry"] = head((stroke(12, 13, 21, 17, 3), INK), (stroke(36, 13, 27, 17, 3), INK), *eyes, (stroke(16, 35, 32, 32, 3), INK))
    out["chat_cool"] = head((box(9, 15, 22, 24, 3), INK), (box(26, 15, 39, 24, 3), INK), (stroke(20, 18, 28, 18, 2), INK),
                            (stroke(17, 32, 31, 30, 3), INK))
    out["chat_thumb"] = ((48, 48), [(disc(24, 24, 23), KEY_DARK), (box(12, 22, 20, 38, 2), WHITE),
                                    (box(20, 20, 36, 38, 5), WHITE), (box(22, 8, 29, 24, 3), WHITE)])
    return out


# The season ladder's big ranks: copper, silver, gold, platinum, purple, red (and the seventh, white gold).
RANK_COLOURS = [(BRONZE, BRONZE_DARK), (SILVER, SILVER_DARK), (GOLD, GOLD_DARK), ((150, 220, 230), (60, 130, 150)),
                (PURPLE, PURPLE_DARK), (RED, RED_DARK), (GOLD_LIGHT, GOLD)]
FRAME_NAMES = ["copper", "siver", "gold", "platinum", "puple", "red"]


def rank_art():
    """The rank frames' four corner pieces per big rank ("Frame_copper_01" top left .. "_04" bottom right),
    the gained and missing stars, the rank badges ("PVP_dwxtb_001".."007"), the small rank icons of list
    rows ("PVP_Icon_001".."007": a round medal in the rank's colour with its chevrons) and the season
    numbers ("shuzi_0".."shuzi_20")."""
    out = {}
    for level, name in enumerate(FRAME_NAMES, start=1):
        col, dark = RANK_COLOURS[level - 1]
        for k in range(4):
            right, bottom = k in (1, 3), k in (2, 3)
            hx = 2 if not right else 14
            vy = 2 if not bottom else 14
            piece = union(box(hx, 25 if bottom else 2, hx + 16, 30 if bottom else 7, 2),
                          box(25 if right else 2, vy, 30 if right else 7, vy + 16, 2))
            gem = disc(27.5 if right else 4.5, 27.5 if bottom else 4.5, 4)
            out["Frame_%s_%02d" % (name, k + 1)] = ((32, 32), [(piece, dark), (gem, col)])
    out["PVP_TuSu_001"] = ((36, 36), [(star(18, 18, 17), GOLD_DARK), (star(18, 18, 13), GOLD)])
    out["PVP_TuSu_002"] = ((36, 36), [(star(18, 18, 17), (70, 80, 100)), (star(18, 18, 13), (120, 130, 150))])
    for level in range(1, 8):
        col, dark = RANK_COLOURS[level - 1]
        shield = poly((8, 6), (80, 6), (80, 50), (44, 86), (8, 50))
        inner = poly((15, 13), (73, 13), (73, 47), (44, 78), (15, 47))
        layers = [(shield, dark), (inner, col), (poly((15, 13), (73, 13), (73, 28), (15, 28)), shade(col, 1.2))]
        layers += [(star(44 + (j - (min(level, 3) - 1) / 2) * 16, 48, 8), WHITE) for j in range(min(level, 3))]
        out["PVP_dwxtb_%03d" % level] = ((88, 92), layers)
        medal = [(disc(24, 24, 22), dark), (disc(24, 24, 18), col), (disc(24, 20, 12), shade(col, 1.2))]
        chevrons = min(level, 4)
        for j in range(chevrons):
            y = 15 + j * 6 + (4 - chevrons) * 3
            medal.append((poly((13, y), (24, y + 6), (35, y), (35, y + 3), (24, y + 9), (13, y + 3)), WHITE))
        out["PVP_Icon_%03d" % level] = ((48, 48), medal)
    for n in range(0, 21):
        digits = [int(c) for c in str(n)]
        w = 20 + 30 * len(digits)
        layers = [(box(0, 0, w, 56, 12), PURPLE_DARK)]
        for i, d in enumerate(digits):
            layers.append((union(*digit_shapes(d, 10 + 30 * i, 8, 26, 40, 6)), GOLD_LIGHT))
        out["shuzi_%d" % n] = ((w, 56), layers)
    return out


def rules():
    sprites = {}
    for part in (prop_icons(), countdown(), places(), ribbons(), track_and_gauge(), emojis(), rank_art()):
        sprites.update(part)
    return sprites


def main():
    return write_shelf_atlas("gen_race_atlas.py", ATLAS, WIDTH, HEIGHT, GAP, rules(), render, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
