#!/usr/bin/env python3
"""Draws the picture remote pictures show while they are fetched, content/placeholder.png: a small
grey square with a lighter frame. `--check` only compares it with the committed file."""
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "placeholder.png")
SIZE = 16


def pixel(x, y):
    edge = x in (0, SIZE - 1) or y in (0, SIZE - 1)
    return (150, 156, 168, 255) if edge else (96, 102, 114, 255)


def png():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows.extend(pixel(x, y))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    data = png()
    if "--check" in sys.argv[1:]:
        try:
            with open(OUT, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print("gen_placeholder: " + os.path.relpath(OUT) + " differs; run tools/gen_placeholder.py",
                  file=sys.stderr)
        return 0 if same else 1
    with open(OUT, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
