#!/usr/bin/env python3
"""Draws the system's two message icons, 32 by 32 in the sixteen standard
colours, and writes them as icon files for the platform's resource script:

  hand.ico         the stop sign: a red octagon, outlined in dark red, with
                   a white bar across it
  exclamation.ico  the warning: a yellow triangle, outlined in black, with a
                   black exclamation mark

Run from anywhere; writes beside itself. The same bytes every time.
"""
import math
import os
import struct

BLACK, DARK_RED, DARK_GREY, RED, YELLOW, WHITE = 0, 1, 8, 9, 11, 15
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
SIZE = 32


def octagon_distance(x, y):
    """The octagon's 'radius' of the pixel centre, about the icon's centre."""
    dx, dy = abs(x + 0.5 - 16), abs(y + 0.5 - 16)
    return max(dx, dy, (dx + dy) / math.sqrt(2))


def hand(x, y):
    d = octagon_distance(x, y)
    if d > 14.5:
        return None
    if d > 13.0:
        return DARK_RED
    if 5 <= x <= 26 and 13 <= y <= 18:
        return WHITE
    return RED


def exclamation(x, y):
    # Triangle with its apex at (16, 2) and its base on row 29.
    cx, top, bottom = 15.5, 2.0, 29.5
    py = y + 0.5
    if py < top or py > bottom:
        return None
    half = (py - top) * 14.5 / (bottom - top)
    dx = abs(x + 0.5 - cx - 0.5)
    if dx > half + 0.5:
        return None
    if dx > half - 1.2 or py > bottom - 1.5:
        return BLACK
    if 14 <= x <= 17 and 9 <= y <= 21:
        return BLACK if (y < 20 or 15 <= x <= 16) and not (y == 21) else YELLOW
    if 14 <= x <= 17 and 24 <= y <= 26:
        return BLACK
    return YELLOW


def icon_file(paint):
    pixels = [[paint(x, y) for x in range(SIZE)] for y in range(SIZE)]
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up
        row = pixels[y]
        xor = bytearray()
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append(hi << 4 | lo)
        xor_rows.append(bytes(xor))
        mask = 0
        for x in range(SIZE):
            mask = mask << 1 | (1 if row[x] is None else 0)
        and_rows.append(struct.pack('>I', mask))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    image = header + colours + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, paint in (('hand.ico', hand), ('exclamation.ico', exclamation)):
        with open(os.path.join(here, name), 'wb') as f:
            f.write(icon_file(paint))


if __name__ == '__main__':
    main()
