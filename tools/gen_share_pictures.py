#!/usr/bin/env python3
"""Draws the share card's pictures: content/Textures/Share/QRCode.png, the QR-code picture shipped for
when the server names no address (a square code pattern with the three corner finders, from a fixed
seed, so it is ours and the same on every machine), and content/Textures/Share/CardBackground.png, the
card's background (a night-blue gradient with gold rails along the bottom), and
content/Textures/Share/HolidayShare.png, the holiday share's picture until a campaign sends its own
(three lanterns on red), and content/Textures/Share/DragonBoatShare.png, the dragon-boat share's
(a dragon boat on the river under three rice dumplings), and content/Textures/Share/ScratchShare.png, the
scratch card's share picture (a silver card half scratched off a gold coin), and
content/Textures/Share/LuckyHolidayShare.png, the lucky-holiday page's share picture (the nine award
cells of the draw on festive red, the won one lit in gold around a gold coin). Also the fragment
collection's three pictures under content/Textures/Activity/: CollectAssetPic.png (the whole picture
the four fragments make: a gold medal on four coloured quarters), CollectPopupIcon.png (its small
icon, a star) and CollectTipPic.png (the tip's banner). tools/bundles.json packs these into the
bundles the local services serve to the activities.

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
# The scratch card's share picture.
SCRATCH = "Textures/Share/ScratchShare.png"
# The lucky-holiday page's share picture.
LUCKY = "Textures/Share/LuckyHolidayShare.png"
COLLECT_FULL = "Textures/Activity/CollectAssetPic.png"
COLLECT_ICON = "Textures/Activity/CollectPopupIcon.png"
COLLECT_TIP = "Textures/Activity/CollectTipPic.png"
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


def scratch_pixel(x, y):
    colour = (214, 62, 48) if (x + y) % 40 < 36 else (190, 44, 36)
    if 30 <= x < 210 and 24 <= y < 112:
        colour = (196, 200, 208)  # the silver card
        if (x - 30) % 9 == 0 or (y - 24) % 9 == 0:
            colour = (176, 180, 190)
        # The scratched-off left half shows the gold coin.
        dx, dy = (x - 90) / 34, (y - 68) / 34
        if x < 120 and dx * dx + dy * dy <= 1:
            colour = (150, 104, 20) if dx * dx + dy * dy > 0.78 else (242, 193, 78)
    return colour


# The draw's grid: three by three cells of LUCKY_CELL with LUCKY_GAP between them, the fifth one won.
LUCKY_CELL, LUCKY_GAP = 33, 5
LUCKY_LEFT, LUCKY_TOP = 14, (HH - 3 * LUCKY_CELL - 2 * LUCKY_GAP) // 2
LUCKY_WON = 4


def lucky_pixel(x, y):
    t = y / (HH - 1)
    colour = tuple(int(round(a + (b - a) * t)) for a, b in zip((200, 36, 30), (136, 18, 20)))
    if (x * 7 + y * 13) % 97 == 0:
        colour = (255, 214, 90)  # the confetti
    side = 3 * LUCKY_CELL + 2 * LUCKY_GAP
    gx, gy = x - LUCKY_LEFT, y - LUCKY_TOP
    if -4 <= gx < side + 4 and -4 <= gy < side + 4:
        colour = (122, 62, 18)  # the grid's board
    pitch = LUCKY_CELL + LUCKY_GAP
    if 0 <= gx < side and 0 <= gy < side and gx % pitch < LUCKY_CELL and gy % pitch < LUCKY_CELL:
        cell = (gy // pitch) * 3 + gx // pitch
        cx, cy = gx % pitch, gy % pitch
        won = cell == LUCKY_WON
        edge = min(cx, cy, LUCKY_CELL - 1 - cx, LUCKY_CELL - 1 - cy)
        colour = (255, 225, 77) if won and edge < 3 else (246, 231, 200)
        dx, dy = (cx - 16) / 9, (cy - 16) / 9
        if won and dx * dx + dy * dy <= 1:
            colour = (150, 104, 20) if dx * dx + dy * dy > 0.7 else (242, 193, 78)
        elif not won and abs(cx - 16) <= 6 and abs(cy - 16) <= 6:
            colour = (214, 172, 120)  # a prize still in the draw
    # Beside the grid the festival's item, a gold lucky badge, and three rising stars.
    dx, dy = (x - 176) / 30, (y - 70) / 30
    if dx * dx + dy * dy <= 1:
        colour = (150, 104, 20) if dx * dx + dy * dy > 0.8 else (232, 60, 40)
    if star_inside(x, y, 176, 71, 20, 8):
        colour = (255, 214, 90)
    for cx, cy, r in ((140, 22, 7), (214, 26, 9), (222, 112, 6)):
        if star_inside(x, y, cx, cy, r, r * 0.4):
            colour = (255, 236, 150)
    return colour


CW = 128
QUARTERS = [(58, 120, 200), (70, 160, 90), (200, 80, 70), (220, 170, 50)]


def collect_full_pixel(x, y):
    q = (1 if x >= CW // 2 else 0) + (2 if y >= CW // 2 else 0)
    colour = QUARTERS[q]
    if abs(x - CW // 2) <= 1 or abs(y - CW // 2) <= 1:
        colour = (250, 250, 250)  # the seams of the four fragments
    dx, dy = (x - 63.5) / 36, (y - 63.5) / 36
    r = dx * dx + dy * dy
    if r <= 1:
        colour = (150, 104, 20) if r > 0.8 else (242, 193, 78)
    return colour


def star_inside(x, y, cx, cy, outer, inner):
    import math
    a = math.atan2(y - cy, x - cx)
    d = math.hypot(x - cx, y - cy)
    t = (a + math.pi / 2) % (2 * math.pi / 5) / (2 * math.pi / 5)
    edge = inner + (outer - inner) * abs(1 - 2 * t)
    return d <= edge


def collect_icon_pixel(x, y):
    if star_inside(x, y, 31.5, 33, 30, 12):
        return (242, 193, 78, 255)
    return (0, 0, 0, 0)


TW, TH = 128, 48


def collect_tip_pixel(x, y):
    colour = (58, 74, 128)
    if y < 3 or y >= TH - 3 or x < 3 or x >= TW - 3:
        colour = (242, 193, 78)
    # An arrow pointing right towards the fragments.
    if 90 <= x <= 116 and abs(y - TH // 2) <= (116 - x) * 0.8:
        colour = (242, 193, 78)
    if 20 <= x < 90 and abs(y - TH // 2) <= 4:
        colour = (242, 193, 78)
    return colour


def main():
    files = {QR: png(SIDE, SIDE, qr_pixel, alpha=False), BG: png(BW, BH, bg_pixel, alpha=False),
             HOLIDAY: png(HW, HH, holiday_pixel, alpha=False), DRAGON: png(HW, HH, dragon_pixel, alpha=False),
             SCRATCH: png(HW, HH, scratch_pixel, alpha=False), LUCKY: png(HW, HH, lucky_pixel, alpha=False),
             COLLECT_FULL: png(CW, CW, collect_full_pixel, alpha=False),
             COLLECT_ICON: png(64, 64, collect_icon_pixel),
             COLLECT_TIP: png(TW, TH, collect_tip_pixel, alpha=False)}
    return write_or_check("gen_share_pictures.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
