#!/usr/bin/env python3
"""Draws the activity centre's tab pictures, content/Textures/ActCenterRank.png (the ranked race) and
content/Textures/ActCenterNotice.png (the notice board): the big picture the front screen's activity
centre shows for a tab. The local services name them in the centre's configuration and serve them
from content/Textures. Drawn with the interface atlas's shapes and icons, without words, so one
picture serves every language.

Run from anywhere: /usr/bin/python3 tools/gen_act_center_pictures.py [--check]. With --check nothing is
written; the exit code is 1 when the committed files differ from what the drawing gives."""
import math
import sys

import gen_ui_atlas as ui
from content_files import png, write_or_check

WIDTH, HEIGHT = 440, 320


def gradient(top, bottom):
    return lambda x, y: tuple(int(top[i] + (bottom[i] - top[i]) * y / HEIGHT) for i in range(3))


def rays(cx, cy, count, colour):
    """Soft beams from (cx, cy) across the picture."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        out.append((ui.stroke(cx, cy, cx + 600 * math.cos(a), cy + 600 * math.sin(a), 34), colour))
    return out


def rank_picture():
    """The ranked race: a podium with its star under beams, stars and the three places' medals."""
    layers = [(ui.box(-2, -2, WIDTH + 2, HEIGHT + 2), gradient((92, 52, 170), (34, 78, 180)))]
    layers += rays(220, 150, 14, (255, 255, 255, 26))
    layers += [(ui.box(0, 262, WIDTH, HEIGHT + 2), (26, 36, 86)),
               (ui.stroke(-10, 292, WIDTH + 10, 292, 3), (255, 255, 255, 90))]
    layers += ui.placed(ui.podium(64), 220 - 112, 150 - 112, 3.5)
    for cx, cy, r in ((60, 70, 22), (380, 60, 18), (350, 200, 12), (92, 210, 14)):
        layers += ui.placed(ui.big_star(64), cx - r, cy - r, r / 32)
    for i, (col, dark) in enumerate(((ui.SILVER, ui.SILVER_DARK), (ui.GOLD, ui.GOLD_DARK), (ui.BRONZE, ui.BRONZE_DARK))):
        layers += ui.placed(ui.medal(64, col, dark), 150 + 50 * i, 262, 0.7)
    return layers


def notice_picture():
    """The notice board: a megaphone calling over a pinned note, with sparks round it."""
    layers = [(ui.box(-2, -2, WIDTH + 2, HEIGHT + 2), gradient((255, 160, 60), (214, 52, 96)))]
    layers += rays(150, 160, 12, (255, 255, 255, 28))
    layers += [(ui.box(236, 58, 396, 270, 10), (120, 40, 50, 90)), (ui.box(230, 50, 390, 262, 10), (255, 250, 236))]
    for y in (110, 140, 170, 200):
        layers.append((ui.stroke(254, y, 366, y, 8), (238, 180, 120)))
    layers += [(ui.stroke(254, 80, 330, 80, 12), ui.RED), (ui.disc(310, 52, 10), ui.RED_DARK)]
    layers += ui.placed(ui.megaphone(64), 30, 60, 3.2)
    for cx, cy, r in ((40, 40, 14), (200, 270, 16), (410, 290, 12)):
        layers += ui.placed(ui.sparkle(64, ui.GOLD), cx - r, cy - r, r / 32)
    return layers


PICTURES = {"Textures/ActCenterRank.png": rank_picture, "Textures/ActCenterNotice.png": notice_picture}


def main():
    files = {}
    for path, picture in PICTURES.items():
        cell = ui.render((WIDTH, HEIGHT), picture())
        files[path] = png(WIDTH, HEIGHT, lambda x, y, c=cell: c[y][x][:3], alpha=False)
    return write_or_check("gen_act_center_pictures.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
