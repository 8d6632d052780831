#!/usr/bin/env python3
"""Draws the notebook background's page: content/Textures/NotebookPage.png, a sheet of ruled paper
(off-white, a pale blue rule every 40 pixels below a wider head space, a red margin line near the left
edge, a faint shadow along the top where the binding holds it), drawn at the size the background shows it
so the rules stay one crisp pixel pair wide.

Run from anywhere: python3 tools/gen_notebook_page.py [--check]. With --check nothing is written; the
exit code is 1 when the committed picture differs from what the drawing gives."""
import sys

from content_files import png, write_or_check

PAGE = "Textures/NotebookPage.png"
WIDTH, HEIGHT = 1200, 632
HEAD = 70  # the first rule's distance from the top edge
RULE_GAP = 40
MARGIN_X = 90
PAPER = (255, 253, 247)
RULE = (207, 224, 242)
MARGIN = (232, 163, 163)
SHADOW = (236, 230, 214)


def pixel(x, y):
    if y < 6:
        return SHADOW
    if MARGIN_X <= x < MARGIN_X + 2:
        return MARGIN
    if y >= HEAD and (y - HEAD) % RULE_GAP < 2:
        return RULE
    return PAPER


def main():
    files = {PAGE: png(WIDTH, HEIGHT, pixel, alpha=False)}
    return write_or_check("gen_notebook_page.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
