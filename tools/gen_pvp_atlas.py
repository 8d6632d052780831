#!/usr/bin/env python3
"""Draws the duel atlas, content/UI/Atlases/Pvp.png, and writes its sprite table,
content/UI/Atlases/Pvp.atlas.json: the trophy duel's tier badges ("Awards_001".."Awards_007"), the
level frames ("Frame_001".."Frame_007"), the level banners ("A_003".."E_001", "F", "G"), the season
reward frames ("Award_Frame_Diamond" and the others), and the empty and won cup slots of the entry
screen ("Icon_TrophyCup_272", "cup"), the season reward tiers' icon frames ("frame_s".."frame_c"), with the
screens' own row, panel, lock, versus, light flash, searching and matched marks, and the multiplayer
hub's friend-match picture ("pvp_friends"). Drawn from the shapes of gen_ui_atlas.py, so the pictures are ours
and the same on every machine.

Run from anywhere: python3 tools/gen_pvp_atlas.py [--check]. With --check nothing is written; the exit
code is 1 when the committed files differ from what the drawing gives."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_atlas import (write_shelf_atlas, BRONZE, BRONZE_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, INK, RED, SILVER, SILVER_DARK,  # noqa: E402
                          KEY_DARK, WHITE, box, disc, poly, render, ring, shade, star, trophy)

ATLAS = "UI/Atlases/Pvp"
WIDTH, HEIGHT = 1024, 512
GAP = 2

# One colour per tier: 新手, 精英, 高手, 大师, 宗师, 王者, 疾行王者.
TIERS = [(150, 190, 120), (90, 170, 230), (170, 110, 232), (64, 210, 190), (232, 90, 70), GOLD, (255, 120, 200)]


def badge(tier):
    """A shield with the tier's colour and as many stars as its rank (a crown for the two king tiers)."""
    s = 96
    col = TIERS[tier - 1]
    outer = poly((10, 8), (86, 8), (86, 52), (48, 90), (10, 52))
    inner = poly((16, 14), (80, 14), (80, 50), (48, 82), (16, 50))
    layers = [(outer, shade(col, 0.55)), (inner, col), (poly((16, 14), (80, 14), (80, 30), (16, 30)), shade(col, 1.2))]
    if tier <= 5:
        for k in range(tier):
            layers.append((star(48 + (k - (tier - 1) / 2) * 14, 46, 7), WHITE))
    else:
        crown = poly((26, 58), (26, 34), (37, 44), (48, 28), (59, 44), (70, 34), (70, 58))
        layers += [(crown, GOLD_DARK), (poly((29, 55), (29, 40), (37, 48), (48, 34), (59, 48), (67, 40), (67, 55)),
                                        GOLD_LIGHT if tier == 6 else WHITE)]
        if tier == 7:
            layers.append((star(48, 70, 6), GOLD))
    return (s, s), layers


def level_frame(tier):
    s = 120
    col = TIERS[tier - 1]
    layers = [(ring(60, 60, 52, 14), shade(col, 0.5)), (ring(60, 60, 52, 8), col)]
    for k in range(min(tier, 7)):
        layers.append((disc(60 + (k - (tier - 1) / 2) * 12, 110, 4), GOLD_LIGHT))
    layers.append((star(60, 10, 8), GOLD if tier < 6 else WHITE))
    return (s, s), layers


def banner(tier, level):
    """A ribbon in the tier's colour with the level's numeral as bars (III three, II two, I one)."""
    w, h = 160, 48
    col = TIERS[tier - 1]
    ribbon = poly((0, 8), (24, 8), (24, 40), (12, 32), (0, 40))
    ribbon2 = poly((160, 8), (136, 8), (136, 40), (148, 32), (160, 40))
    layers = [(ribbon, shade(col, 0.5)), (ribbon2, shade(col, 0.5)), (box(16, 4, 144, 44, 6), shade(col, 0.8)),
              (box(20, 8, 140, 40, 4), col)]
    if level:
        bars = level
        for k in range(bars):
            x = 80 + (k - (bars - 1) / 2) * 16
            layers.append((box(x - 4, 14, x + 4, 34, 2), WHITE))
    else:
        layers.append((star(80, 24, 12), WHITE))
    return (w, h), layers


def reward_frame(col, dark):
    s = 80
    return (s, s), [(ring(40, 40, 34, 10), dark), (ring(40, 40, 34, 5), col), (star(40, 8, 7), col)]


def cup_slot(won):
    s = 48
    layers = trophy(s)
    if not won:
        layers = [(d, shade((120, 128, 144), 0.8 + 0.1 * i)) for i, (d, _) in enumerate(layers)]
    return (s, s), layers


def rules():
    sprites = {}
    for t in range(1, 8):
        sprites["Awards_%03d" % t] = badge(t)
        sprites["Frame_%03d" % t] = level_frame(t)
    for i, letter in enumerate("ABCDE"):
        for level in (3, 2, 1):
            sprites["%s_%03d" % (letter, level)] = banner(i + 1, level)
    sprites["F"] = banner(6, 0)
    sprites["G"] = banner(7, 0)
    sprites["Award_Frame_Diamond"] = reward_frame((150, 230, 250), (50, 130, 180))
    sprites["Award_Frame_Golden"] = reward_frame(GOLD, GOLD_DARK)
    sprites["Award_Frame_Silver"] = reward_frame(SILVER, SILVER_DARK)
    sprites["Award_Frame_Bronze"] = reward_frame(BRONZE, BRONZE_DARK)
    sprites["Icon_TrophyCup_272"] = cup_slot(False)
    sprites["cup"] = cup_slot(True)
    sprites["pvp_lock"] = ((40, 40), [(ring(20, 16, 10, 5), SILVER_DARK), (box(6, 16, 34, 38, 4), GOLD_DARK),
                                      (box(9, 19, 31, 35, 3), GOLD), (disc(20, 26, 3), INK)])
    sprites["pvp_row"] = ((32, 32), [(box(0, 0, 32, 32, 6), WHITE)])
    sprites["pvp_panel"] = ((64, 64), [(box(0, 0, 64, 64, 12), shade(INK, 1.6)), (box(3, 3, 61, 61, 10), INK)])
    # The season reward tiers' icon frames: 传说 S, 史诗 A, 稀有 B, 普通 C, as many stars as the tier is high.
    for letter, col, dark, stars in (("s", (190, 150, 255), (111, 87, 149), 4), ("a", GOLD, GOLD_DARK, 3),
                                     ("b", (150, 200, 245), (85, 169, 233), 2), ("c", (250, 180, 140), (248, 141, 85), 1)):
        layers = [(box(4, 4, 60, 60, 10), dark), (box(8, 8, 56, 56, 8), col)]
        for k in range(stars):
            layers.append((star(32 + (k - (stars - 1) / 2) * 12, 32, 6), WHITE))
        sprites["frame_" + letter] = ((64, 64), layers)
    # The light flash over a newly won cup, the searching ring and the matched burst of the match popup.
    sprites["pvp_light"] = ((64, 64), [(disc(32, 32, 30), (255, 255, 255, 70)), (disc(32, 32, 18), (255, 255, 255, 150)),
                                       (star(32, 32, 16), WHITE)])
    sprites["pvp_search"] = ((96, 96), [(ring(48, 48, 40, 8), (90, 170, 230, 90)),
                                        (poly((48, 48), (48, 0), (96, 0), (96, 48)), (0, 0, 0, 0)),
                                        (ring(48, 48, 40, 8), shade((90, 170, 230), 1.2))][::2] +
                          [(disc(48, 8, 7), WHITE)])
    sprites["pvp_success"] = ((96, 96), [(star(48, 48, 44), GOLD), (star(48, 48, 30), GOLD_LIGHT), (disc(48, 48, 12), WHITE)])
    sprites["pvp_vs"] = ((64, 48), [(poly((4, 4), (30, 4), (22, 44)), RED), (poly((34, 4), (60, 4), (42, 44)), GOLD),
                                    (disc(32, 24, 4), WHITE)])
    sprites.update(friend_match())
    return sprites


def friend_match():
    """The multiplayer hub's friend-match card: two friends side by side on a round blue badge, drawn at
    the card's size."""
    s = 128
    back, front = (178, 214, 255), WHITE
    return {"pvp_friends": ((s, s), [
        (disc(64, 64, 63), KEY_DARK), (disc(64, 64, 59), (70, 130, 220)),
        (box(22, 66, 70, 108, 20), back), (disc(46, 46, 16), back),
        (box(54, 72, 106, 116, 22), KEY_DARK), (disc(80, 50, 20), KEY_DARK),
        (box(58, 76, 102, 114, 20), front), (disc(80, 50, 16), front)])}


def main():
    return write_shelf_atlas("gen_pvp_atlas.py", ATLAS, WIDTH, HEIGHT, GAP, rules(), render, "--check" in sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
