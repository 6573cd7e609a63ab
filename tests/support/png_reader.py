"""A small reader of PNG pictures for the tests: every colour type (grey,
RGB, palette, grey with alpha, RGBA) at every bit depth the format allows
(1, 2, 4, 8 and 16), without interlacing. It gives the picture as rows of
(red, green, blue) tuples of 8 bits, which is all the tests look at.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


class Picture:
    """width, height and rows: rows[y][x] is an (r, g, b) tuple."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        return self.rows[y][x]


def _chunks(data):
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file")
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise PngError("chunk %r cut short" % kind)
        yield kind, body
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, height, stride, bpp):
    """The scanlines with their filters undone, each stride bytes."""
    lines = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if len(line) != stride:
            raise PngError("picture data cut short")
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up_left = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise PngError("unknown filter %d" % kind)
        lines.append(line)
        previous = line
    return lines


def _samples(line, width, channels, depth):
    """The samples of one scanline, scaled to 8 bits (palette indexes kept)."""
    count = width * channels
    if depth == 8:
        return line[:count]
    if depth == 16:
        return line[0:2 * count:2]
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    out = bytearray(count)
    for i in range(count):
        byte = line[i // per_byte]
        shift = 8 - depth * (i % per_byte + 1)
        out[i] = (byte >> shift) & mask
    return out


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    header = None
    palette = None
    idat = bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if colour not in CHANNELS or depth not in (1, 2, 4, 8, 16):
        raise PngError("colour type %d at depth %d" % (colour, depth))
    if interlace != 0:
        raise PngError("interlaced pictures are not read")
    if colour == 3 and palette is None:
        raise PngError("a palette picture without PLTE")
    channels = CHANNELS[colour]
    bits = channels * depth
    stride = (width * bits + 7) // 8
    bpp = max(1, bits // 8)
    lines = _unfilter(zlib.decompress(bytes(idat)), height, stride, bpp)
    grey_scale = 255 // ((1 << depth) - 1) if depth < 8 else 1
    rows = []
    for line in lines:
        s = _samples(line, width, channels, depth)
        if colour == 3:
            try:
                row = [palette[i] for i in s]
            except IndexError:
                raise PngError("a palette index past the palette")
        elif colour in (0, 4):
            row = [(v * grey_scale,) * 3 for v in s[0::channels]]
        else:
            row = list(zip(s[0::channels], s[1::channels], s[2::channels]))
        rows.append(row)
    return Picture(width, height, rows)
