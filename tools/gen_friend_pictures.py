#!/usr/bin/env python3
"""Draws the friend lists' pictures under content/Textures/Friends: the placeholder head a row shows
for a friend (or player) without a picture, the bonus friend's coin pouch, and four sample heads the
`velmor --open` previews give their sample friends. 64 x 64, drawn from discs and boxes.
`--check` only compares them with the committed files."""
import sys

from content_files import png, write_or_check

SIZE = 64
OUT = "Textures/Friends/"


def head(skin, hair, shirt, back):
    """A round head with hair over shoulders, on a round backdrop."""
    def pixel(x, y):
        cx, cy = x - 31.5, y - 31.5
        if cx * cx + cy * cy > 31.5 * 31.5:
            return (0, 0, 0, 0)
        # shoulders
        if y > 46 and (cx * cx) / (26.0 * 26.0) + ((y - 66.0) ** 2) / (22.0 * 22.0) < 1.0:
            return shirt + (255,)
        hx, hy = cx, y - 27.0
        face = hx * hx + hy * hy < 15.0 * 15.0
        hair_cap = hx * hx + (hy + 4.0) ** 2 < 16.5 * 16.5 and hy < -3.0
        if hair_cap:
            return hair + (255,)
        if face:
            # eyes
            for ex in (-5.5, 5.5):
                if (hx - ex) ** 2 + (hy - 1.0) ** 2 < 2.2 * 2.2:
                    return (40, 40, 48, 255)
            return skin + (255,)
        return back + (255,)
    return pixel


def placeholder(x, y):
    """A grey silhouette: the head without a face."""
    cx, cy = x - 31.5, y - 31.5
    if cx * cx + cy * cy > 31.5 * 31.5:
        return (0, 0, 0, 0)
    body = y > 46 and (cx * cx) / (26.0 * 26.0) + ((y - 66.0) ** 2) / (22.0 * 22.0) < 1.0
    face = cx * cx + (y - 27.0) ** 2 < 15.0 * 15.0
    return (196, 202, 212, 255) if body or face else (120, 128, 142, 255)


def pouch(x, y):
    """The bonus friend: a gold coin pouch tied at the top, on a green backdrop."""
    cx, cy = x - 31.5, y - 31.5
    if cx * cx + cy * cy > 31.5 * 31.5:
        return (0, 0, 0, 0)
    bag = cx * cx + (y - 38.0) ** 2 < 19.0 * 19.0
    neck = abs(cx) < 7 and 14 <= y <= 22
    tie = abs(cx) < 10 and 20 <= y <= 23
    if tie:
        return (150, 40, 40, 255)
    if bag or neck:
        shade = 1.0 - max(0.0, cx) / 40.0
        r, g, b = 240, 190, 60
        mark = abs(cx) < 2.5 and 30 <= y <= 46 or (abs(y - 38) < 2.0 and abs(cx) < 7)
        if mark:
            return (170, 120, 20, 255)
        return (int(r * shade), int(g * shade), int(b * shade), 255)
    return (64, 160, 96, 255)


SAMPLES = [
    ((240, 200, 170), (60, 40, 30), (61, 123, 217), (180, 214, 240)),
    ((225, 180, 150), (20, 20, 26), (217, 83, 79), (244, 208, 180)),
    ((250, 214, 186), (200, 150, 60), (53, 176, 74), (200, 236, 200)),
    ((200, 150, 120), (90, 50, 120), (242, 193, 78), (226, 206, 244)),
]


def main():
    files = {OUT + "DefaultFriend.png": png(SIZE, SIZE, placeholder),
             OUT + "BonusFriend.png": png(SIZE, SIZE, pouch)}
    for i, colours in enumerate(SAMPLES, 1):
        files[OUT + "SampleFriend%d.png" % i] = png(SIZE, SIZE, head(*colours))
    return write_or_check("gen_friend_pictures.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
