#!/usr/bin/env python3
"""Draws the share card's pictures: content/Textures/Share/QRCode.png, the QR-code picture shipped for
when the server names no address (a square code pattern with the three corner finders, from a fixed
seed, so it is ours and the same on every machine), and content/Textures/Share/CardBackground.png, the
card's background (a night-blue gradient with gold rails along the bottom), and
content/Textures/Share/HolidayShare.png, the holiday share's picture until a campaign sends its own
(three lanterns on red), and content/Textures/Share/DragonBoatShare.png, the dragon-boat share's
(a dragon boat on the river under three rice dumplings).

Run from anywhere: python3 tools/gen_share_pictures.py [--check]. With --check nothing is written; the
exit code is 1 when the committed pictures differ from what the drawing gives."""
import random
import sys

from content_files import png, write_or_check

QR = "Textures/Share/QRCode.png"
BG = "Textures/Share/CardBackground.png"
# The holiday share's picture shown until the campaign's own arrives.
HOLIDAY = "Textures/Share/HolidayShare.png"
# The dragon-boat share's picture shown until the campaign's own arrives.
DRAGON = "Textures/Share/DragonBoatShare.png"
MODULES, SCALE, QUIET = 25, 8, 2
SIDE = (MODULES + 2 * QUIET) * SCALE


def qr_modules():
    rnd = random.Random(19115)
    grid = [[rnd.random() < 0.5 for _ in range(MODULES)] for _ in range(MODULES)]

    def finder(ox, oy):
        for y in range(-1, 8):
            for x in range(-1, 8):
                gx, gy = ox + x, oy + y
                if 0 <= gx < MODULES and 0 <= gy < MODULES:
                    ring = max(abs(x - 3), abs(y - 3))
                    grid[gy][gx] = ring != 2 and ring != 4 and 0 <= x < 7 and 0 <= y < 7
    for ox, oy in ((0, 0), (MODULES - 7, 0), (0, MODULES - 7)):
        finder(ox, oy)
    return grid


GRID = qr_modules()


def qr_pixel(x, y):
    mx, my = x // SCALE - QUIET, y // SCALE - QUIET
    dark = 0 <= mx < MODULES and 0 <= my < MODULES and GRID[my][mx]
    return (20, 20, 28) if dark else (255, 255, 255)


BW, BH = 256, 256


def bg_pixel(x, y):
    t = y / (BH - 1)
    colour = tuple(int(round(a + (b - a) * t)) for a, b in zip((22, 30, 58), (58, 74, 128)))
    if y > BH - 40 and (x // 16 + y // 8) % 2 == 0:
        colour = (242, 193, 78)
    return colour


HW, HH = 240, 135
# Three lanterns hung from the top edge: centre x, centre y, radius.
LANTERNS = [(50, 60, 26), (120, 48, 32), (190, 60, 26)]


def holiday_pixel(x, y):
    t = y / (HH - 1)
    colour = tuple(int(round(a + (b - a) * t)) for a, b in zip((186, 32, 28), (120, 16, 18)))
    if y > HH - 18 and (x // 10 + y // 6) % 2 == 0:
        colour = (242, 193, 78)
    for cx, cy, r in LANTERNS:
        if abs(x - cx) <= 1 and y < cy - r:
            colour = (242, 193, 78)  # the string
        dx, dy = (x - cx) / r, (y - cy) / (r * 0.85)
        if dx * dx + dy * dy <= 1:
            colour = (255, 214, 90) if abs(dy) > 0.82 or abs(dx) < 0.08 else (232, 60, 40)
        if abs(x - cx) <= 4 and cy + r * 0.85 <= y <= cy + r * 0.85 + 14:
            colour = (255, 214, 90)  # the tassel
    return colour


# Rice dumplings in the sky: centre x, centre y, half width.
DUMPLINGS = [(40, 28, 14), (120, 20, 12), (200, 30, 14)]


def dragon_pixel(x, y):
    water = y >= 88
    top, bottom = ((120, 196, 214), (236, 246, 226)) if not water else ((36, 120, 168), (20, 70, 120))
    t = y / 87 if not water else (y - 88) / (HH - 89)
    colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
    if water and (x + 3 * y) % 23 < 2:
        colour = (170, 214, 236)  # ripples
    for cx, cy, w in DUMPLINGS:
        # A green triangle, point up, with a brown band.
        if cy - w <= y <= cy + w // 2 and abs(x - cx) <= (y - (cy - w)) * 0.8:
            colour = (120, 84, 40) if abs(y - cy) <= 1 else (70, 150, 60)
    # The hull: a long curved band over the water line, gold rim, red body.
    if 30 <= x <= 206:
        u = (x - 118) / 88
        rim = 80 + int(6 * u * u)
        if rim <= y <= 98:
            colour = (242, 193, 78) if y <= rim + 2 else (200, 40, 32)
        # Paddles: short slanted strokes below the hull.
        if 98 < y <= 110 and (x - 36) % 16 in (0, 1) and x < 200:
            colour = (120, 70, 30)
        # The rowers' heads above the rim.
        if (x - 44) % 16 <= 4 and rim - 7 <= y < rim and x < 190:
            colour = (40, 40, 40)
    # The dragon's head and neck at the bow, its tail at the stern.
    dx, dy = (x - 214) / 13, (y - 70) / 11
    if dx * dx + dy * dy <= 1:
        colour = (242, 193, 78) if (x - 218) ** 2 + (y - 66) ** 2 <= 4 else (40, 150, 70)
    if 200 <= x <= 212 and 72 <= y <= 92 and x - 200 >= (92 - y) * 0.3:
        colour = (40, 150, 70)
    if 22 <= x <= 32 and 68 <= y <= 90 and (32 - x) <= (90 - y) * 0.5:
        colour = (40, 150, 70)
    return colour


def main():
    files = {QR: png(SIDE, SIDE, qr_pixel, alpha=False), BG: png(BW, BH, bg_pixel, alpha=False),
             HOLIDAY: png(HW, HH, holiday_pixel, alpha=False), DRAGON: png(HW, HH, dragon_pixel, alpha=False)}
    return write_or_check("gen_share_pictures.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
