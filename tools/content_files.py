"""What the content generators share: PNG encoding and writing (or checking) their files."""
import os
import struct
import zlib

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def png(width, height, pixel, alpha=True):
    """PNG bytes of pixel(x, y) -> (r, g, b[, a]), top row first; 8-bit RGBA, or RGB without alpha."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write_or_check(tool, files, check):
    """Writes the files (paths relative to content/) that differ; with check, only names them.
    Returns the exit status: 1 when checking found stale files."""
    stale = []
    for path, data in sorted(files.items()):
        full = os.path.join(CONTENT, path)
        old = open(full, "rb").read() if os.path.exists(full) else None
        if old == data:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    if check and stale:
        print(f"stale content (run tools/{tool}):", *stale, sep="\n  ")
        return 1
    print(f"{len(files)} files, {len(stale)} {'stale' if check else 'written'}")
    return 0
