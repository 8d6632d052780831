#!/usr/bin/env python3
"""Draws the advert pictures under content/Textures/Ads: the home image ad's picture, which the popup
shows off the phone in place of the platform's promotion; the app-download offer's poster, shown until
the offer's own picture has arrived; and the more-games poster, shown until the configured picture
has loaded; and the quick video button's prize mask, whose alpha cuts the prize icon to a rounded
badge. Drawn from gradients, discs and boxes. `--check` only compares them with the committed files."""
import sys

from content_files import png, write_or_check

OUT = "Textures/Ads/"


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def poster(width, height, top, bottom, shapes):
    """A vertical gradient with shapes over it: ("disc", cx, cy, r, colour) and ("box", x0, y0, x1, y1, colour)."""
    def pixel(x, y):
        colour = mix(top, bottom, y / float(height - 1))
        for s in shapes:
            if s[0] == "disc":
                _, cx, cy, r, c = s
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    colour = c
            elif s[0] == "box":
                _, x0, y0, x1, y1, c = s
                if x0 <= x < x1 and y0 <= y < y1:
                    colour = c
        return colour + (255,)
    return pixel


def rounded_mask(size, radius, edge=1.5):
    """White, opaque inside a square with rounded corners, clear outside, with a soft edge of `edge`
    pixels; the outermost ring stays clear so that a stretched edge never shows."""
    inner = size / 2.0 - 1 - radius

    def pixel(x, y):
        dx = max(0.0, abs(x + 0.5 - size / 2.0) - inner)
        dy = max(0.0, abs(y + 0.5 - size / 2.0) - inner)
        outside = (dx * dx + dy * dy) ** 0.5 - radius
        alpha = min(1.0, max(0.0, 0.5 - outside / edge))
        return (255, 255, 255, int(round(alpha * 255)))
    return pixel


def main():
    home = poster(256, 384, (255, 150, 60), (200, 40, 90), [
        ("disc", 128, 140, 80, (255, 220, 80)), ("disc", 128, 140, 56, (255, 170, 40)),
        ("box", 40, 270, 216, 320, (60, 30, 90)), ("box", 56, 284, 200, 306, (255, 255, 255))])
    app = poster(256, 160, (40, 120, 220), (20, 50, 120), [
        ("box", 24, 24, 112, 136, (250, 250, 250)), ("box", 32, 36, 104, 112, (80, 200, 120)),
        ("disc", 68, 124, 6, (60, 60, 60)), ("box", 132, 48, 232, 64, (255, 255, 255)),
        ("box", 132, 80, 212, 92, (200, 220, 255)), ("disc", 200, 122, 22, (255, 200, 40))])
    games = poster(320, 180, (90, 40, 160), (30, 160, 200), [
        ("disc", 80, 90, 50, (255, 90, 90)), ("disc", 160, 90, 50, (255, 210, 70)),
        ("disc", 240, 90, 50, (90, 220, 120)), ("box", 60, 150, 260, 162, (255, 255, 255))])
    files = {OUT + "HomeAdPicture.png": png(256, 384, home),
             OUT + "AppDownloadPoster.png": png(256, 160, app),
             OUT + "MoreGamesPoster.png": png(320, 180, games),
             OUT + "VideoPrizeMask.png": png(64, 64, rounded_mask(64, 18))}
    return write_or_check("gen_ad_pictures.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
