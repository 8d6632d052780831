#!/usr/bin/env python3
"""Draws the logo splash's picture, content/Textures/Halvex_logo.png: three rails running into the
distance under a night sky, with a gold chevron over the middle lane. Drawn from shapes alone, so the
picture is ours and the same on every machine.

Run from anywhere: python3 tools/gen_logo.py [--check]. With --check nothing is written; the exit code
is 1 when the committed picture differs from what the drawing gives."""
import sys

from content_files import png, write_or_check

OUT = "Textures/Halvex_logo.png"
W, H = 640, 360
HORIZON = 150
SKY_TOP, SKY_LOW = (16, 19, 28), (44, 52, 86)
GROUND_FAR, GROUND_NEAR = (30, 26, 30), (58, 46, 44)
RAIL = (190, 196, 210)
SLEEPER = (96, 70, 52)
GOLD = (242, 193, 78)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def pixel(x, y):
    colour = mix(SKY_TOP, SKY_LOW, y / HORIZON) if y < HORIZON else ground(x, y)
    # The chevron: a gold roof over the middle lane.
    u, v = abs(x - W / 2), y - 66
    if u < 58 and abs(v - u * 1.2) < 12:
        colour = GOLD
    return colour


def ground(x, y):
    depth = (y - HORIZON) / (H - HORIZON)  # 0 at the horizon, 1 at the bottom edge
    colour = mix(GROUND_FAR, GROUND_NEAR, depth)
    # Perspective: lane x spreads from the vanishing point with the depth.
    spread = (x - W / 2) / max(depth, 1e-3)
    # Sleepers: bands evenly spaced in 1/depth.
    if abs(spread) < 330 and int(8.0 / max(depth, 0.05)) % 2 == 0:
        colour = SLEEPER
    for lane in (-220, 0, 220):
        for rail in (-70, 70):
            if abs(spread - (lane + rail)) < 9:
                colour = RAIL
    return colour


def main():
    return write_or_check("gen_logo.py", {OUT: png(W, H, pixel, alpha=False)}, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
