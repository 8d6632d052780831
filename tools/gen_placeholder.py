#!/usr/bin/env python3
"""Draws the picture remote pictures show while they are fetched, content/placeholder.png: a small
grey square with a lighter frame. `--check` only compares it with the committed file."""
import sys

from content_files import png, write_or_check

OUT = "placeholder.png"
SIZE = 16


def pixel(x, y):
    edge = x in (0, SIZE - 1) or y in (0, SIZE - 1)
    return (150, 156, 168, 255) if edge else (96, 102, 114, 255)


def main():
    return write_or_check("gen_placeholder.py", {OUT: png(SIZE, SIZE, pixel)}, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
