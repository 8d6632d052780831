#!/usr/bin/env python3
"""Draws the profile atlas, content/UI/Atlases/Profile.png, and writes its sprite table,
content/UI/Atlases/Profile.atlas.json: the built-in avatars of the classic characters, the avatar
frames, the medal shop's characters and boards, the real-time PVP rank frames and icons, the top-run medals, the super-VIP crowns and the item
badges of the profile popups. Drawn from the shapes of gen_ui_atlas.py, so the pictures are ours and the
same on every machine. The interface atlas leaves every name of this table to it.

Run from anywhere: python3 tools/gen_profile_atlas.py [--check]. With --check nothing is written; the
exit code is 1 when the committed files differ from what the drawing gives."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_atlas import (write_shelf_atlas, board, BRONZE, BRONZE_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, INK, PURPLE, RED, SILVER,  # noqa: E402
                          SILVER_DARK, WHITE, box, coin, disc, gift, heart, hsv, key_icon, medal, multiplier, poly,
                          render, ring, shade, star, stroke)

ATLAS = "UI/Atlases/Profile"
GRAY_ATLAS = "UI/Atlases/ProfileGray"
WIDTH, HEIGHT = 1024, 1024
GAP = 2

# The characters with an avatar picture; the others are not offered in the avatar grid.
AVATARS = ["slick", "nimble", "fresh", "spike", "kestrel", "frank", "tousle", "king", "lucy", "ninja", "tag",
           "zoz", "tony", "carmen", "roberto", "kim", "miyoko", "nick", "coco", "zombieboy"]
# The medal shop's characters and boards: their icons under their type names.
MEDAL_CHARACTERS = ["wuchang", "summerHolidayCharacter01", "lionMan"]
MEDAL_BOARDS = [("lionBoard", (235, 160, 40)), ("DragonBoard", (200, 50, 50)), ("charmBoard", (220, 90, 170))]
SKIN = [(247, 206, 170), (222, 170, 128), (176, 122, 84), (240, 190, 150), (120, 84, 60)]


def avatar(i, name):
    s = 96
    h = (i * 0.137) % 1.0
    back, hair = hsv(h, 0.45, 0.85), hsv((h + 0.5) % 1.0, 0.6, 0.45 + 0.1 * (i % 3))
    skin = SKIN[i % len(SKIN)]
    layers = [(disc(48, 48, 46), shade(back, 0.7)), (disc(48, 48, 44), back),
              (box(24, 64, 72, 96, 14), shade(hsv((h + 0.25) % 1.0, 0.6, 0.8), 1.0)),  # the shirt
              (disc(48, 44, 22), skin)]
    # the hair: a cap on top, its shape by the character
    cap = [lambda x, y: max(disc(48, 40, 24)(x, y), y - 34),
           lambda x, y: max(disc(48, 36, 26)(x, y), y - 38 + 6 * math.sin(x / 4)),
           lambda x, y: min(max(disc(48, 40, 24)(x, y), y - 30), stroke(30, 26, 66, 26, 8)(x, y))][i % 3]
    layers.append((cap, hair))
    if name == "ninja":
        layers.append((box(26, 40, 70, 50, 4), INK))
    layers += [(disc(40, 46, 3), INK), (disc(56, 46, 3), INK),
               (stroke(42, 56, 54, 56, 2.5), shade(skin, 0.6))]
    return (s, s), layers


def frame(n):
    s = 120
    col = [GOLD, RED, PURPLE, GREEN][(n - 1) % 4]
    layers = [(ring(60, 60, 54, 10), shade(col, 0.7)), (ring(60, 60, 54, 6), col)]
    for k in range(6):
        a = k * math.pi / 3 + n * 0.3
        layers.append((star(60 + 54 * math.cos(a), 60 + 54 * math.sin(a), 8), GOLD_LIGHT if col != GOLD else WHITE))
    return (s, s), layers


def pvp_frame(n):
    s = 120
    col = hsv(0.58 - 0.07 * n, 0.6, 0.95)
    layers = [(ring(60, 60, 54, 12), shade(col, 0.6)), (ring(60, 60, 54, 7), col),
              (star(60, 8, 9), GOLD_LIGHT)]
    for k in range(min(n, 7)):
        layers.append((disc(60 + (k - (n - 1) / 2) * 12, 112, 4), GOLD))
    return (s, s), layers


def pvp_icon(n):
    s = 64
    col = hsv(0.58 - 0.06 * n, 0.65, 0.95)
    shield = poly((8, 8), (56, 8), (56, 34), (32, 60), (8, 34))
    layers = [(shield, shade(col, 0.6)), (poly((12, 12), (52, 12), (52, 33), (32, 54), (12, 33)), col)]
    for k in range(min(n, 5)):
        layers.append((star(32 + (k - (min(n, 5) - 1) / 2) * 9, 28, 5), WHITE))
    if n > 5:
        layers.append((star(32, 44, 6), GOLD))
    return (s, s), layers


def crown(col, dark):
    pts = poly((6, 40), (6, 12), (22, 26), (32, 6), (42, 26), (58, 12), (58, 40))
    return (64, 48), [(pts, dark), (poly((9, 37), (9, 18), (22, 30), (32, 12), (42, 30), (55, 18), (55, 37)), col),
                      (disc(32, 30, 4), WHITE)]


def rules():
    sprites = {}
    for i, name in enumerate(AVATARS):
        sprites[name] = avatar(i, name)
    for i, name in enumerate(MEDAL_CHARACTERS):
        sprites[name] = avatar(len(AVATARS) + i, name)
    for name, col in MEDAL_BOARDS:
        sprites[name] = ((64, 64), board(64, col, shade(col, 0.6)))
    for n in range(1, 5):
        sprites["AvatarFrame_%d" % n] = frame(n)
    for n in range(1, 8):
        sprites["PVP_dwk_%d" % n] = pvp_frame(n)
    for n in range(1, 10):
        sprites["PVP_dwxtb_2_00%d" % n] = pvp_icon(n)
    sprites["icon_diamond_medal"] = ((64, 64), medal(64, (150, 230, 250), (50, 130, 180)))
    # The challenge rows show last week's diamond medal under its own, larger name.
    sprites["icon_diamond_medal_big"] = ((64, 64), medal(64, (150, 230, 250), (50, 130, 180)))
    sprites["icon_gold_medal"] = ((64, 64), medal(64, GOLD, GOLD_DARK))
    sprites["icon_silver_medal"] = ((64, 64), medal(64, SILVER, SILVER_DARK))
    sprites["icon_bronze_medal"] = ((64, 64), medal(64, BRONZE, BRONZE_DARK))
    sprites["cjhy_003"] = crown(GOLD, GOLD_DARK)
    sprites["cjhy_003_001"] = crown((180, 184, 196), (110, 116, 130))
    sprites["badge_revive"] = ((48, 48), heart(48))
    sprites["badge_double_coins"] = ((48, 48), coin(48))
    sprites["badge_ten_times"] = ((48, 48), multiplier(48))
    sprites["treasure_slot"] = ((48, 48), gift(48))
    sprites["icon_key_small"] = ((32, 32), key_icon(32))
    sprites["avatar_select"] = ((104, 104), [(ring(52, 52, 48, 6), GREEN),
                                             (disc(88, 16, 13), GREEN),
                                             (stroke(82, 16, 87, 21, 3), WHITE), (stroke(87, 21, 95, 11, 3), WHITE)])
    return sprites


def grey_render(size, layers):
    """The cell drawn in grey: each pixel's luminance, darkened a little, its alpha kept."""
    cell = render(size, layers)
    return [[(int(g * 0.8),) * 3 + (px[3],) for px in row for g in [round(0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2])]]
            for row in cell]


def main():
    check = "--check" in sys.argv[1:]
    rc = write_shelf_atlas("gen_profile_atlas.py", ATLAS, WIDTH, HEIGHT, GAP, rules(), render, check)
    # The avatars once more in grey, under the same names: the duel's opponent panel switches to this
    # atlas once the opponent has ended the run.
    avatars = {name: avatar(i, name) for i, name in enumerate(AVATARS)}
    return write_shelf_atlas("gen_profile_atlas.py", GRAY_ATLAS, 1024, 256, GAP, avatars, grey_render, check) or rc

if __name__ == "__main__":
    sys.exit(main())
