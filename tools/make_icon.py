#!/usr/bin/env python3
"""Draws kravo.exe's icon, a cross-hair on a dark tile, and writes it as a Windows .ico.

    python3 tools/make_icon.py res/kravo.ico

The icon is drawn here from a few shapes rather than kept only as an opaque binary, so that
anyone can see what it is made of and make it again; CI checks that res/kravo.ico is what this
script writes. Each size is drawn on its own (not scaled from the largest), with several
samples a pixel for smooth edges, as 32-bit images with an alpha channel: the small ones as
bitmaps, the 256-pixel one, which Explorer's large views show, as PNG, the form Windows Vista
and later read there and a fraction of a bitmap's size.
"""

import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)  # the taskbar at 100% to 200% scale, and Explorer's large views
PNG_SIZE = 256  # stored as PNG; an .ico entry writes this size as 0
# Samples along each side of a pixel: a small image's edges need many, the large one's pixels
# are fine enough with fewer, which keeps the script quick.
SAMPLES = {16: 8, 24: 8, 32: 8, 48: 8, 256: 4}

TILE = (26, 28, 38)  # the tile's near-black, as the console's background
RING = (85, 255, 255)  # the console's bright cyan, the colour of the summary's numbers
DOT = (255, 85, 85)  # the console's bright red


def colour_at(x, y):
    """The colour at a point of the unit square (0 to 1 across and down), or None outside."""
    # A tile with rounded corners.
    margin, corner = 0.03, 0.2
    dx = max(margin + corner - x, 0.0, x - (1 - margin - corner))
    dy = max(margin + corner - y, 0.0, y - (1 - margin - corner))
    if x < margin or x > 1 - margin or y < margin or y > 1 - margin or math.hypot(dx, dy) > corner:
        return None
    r = math.hypot(x - 0.5, y - 0.5)
    if r < 0.075:
        return DOT
    if abs(r - 0.27) < 0.045:
        return RING
    # Four arms of the cross-hair, each from inside the ring to near the tile's edge.
    along, across = max(abs(x - 0.5), abs(y - 0.5)), min(abs(x - 0.5), abs(y - 0.5))
    if across < 0.035 and 0.14 < along < 0.44:
        return RING
    return TILE


def pixels(size):
    """One size as rows of (red, green, blue, alpha), top row first."""
    samples = SAMPLES[size]
    rows = []
    for row in range(size):
        line = []
        for column in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_at((column + (sx + 0.5) / samples) / size,
                                       (row + (sy + 0.5) / samples) / size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            alpha = round(255 * covered / samples**2)
            red, green, blue = (round(t / covered) if covered else 0 for t in total)
            line.append((red, green, blue, alpha))
        rows.append(line)
    return rows


def bitmap_image(size):
    """One size as a bottom-up BGRA bitmap with its transparency mask, as an .ico stores it."""
    rows = []
    mask_rows = []
    for line in pixels(size):
        data = bytearray()
        mask = 0
        for red, green, blue, alpha in line:
            data += bytes((blue, green, red, alpha))
            mask = mask << 1 | (alpha == 0)
        rows.append(bytes(data))
        mask_bytes = ((size + 31) // 32) * 4  # mask rows are padded to 32 bits
        mask <<= mask_bytes * 8 - size
        mask_rows.append(mask.to_bytes(mask_bytes, "big"))
    rows.reverse()
    mask_rows.reverse()
    bits = b"".join(rows) + b"".join(mask_rows)
    # BITMAPINFOHEADER: the height counts the colour image and the mask.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(bits), 0, 0, 0, 0)
    return header + bits


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(size):
    """One size as a PNG file: 8-bit RGBA, each row unfiltered, no time or other metadata, so
    that the bytes depend on the drawing alone."""
    raw = b"".join(b"\0" + bytes(v for pixel in line for v in pixel) for line in pixels(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def image(size):
    return png_image(size) if size == PNG_SIZE else bitmap_image(size)


def icon():
    images = [image(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in zip(SIZES, images):
        side = 0 if size == 256 else size  # a byte: 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as output:
        output.write(icon())


if __name__ == "__main__":
    main()
