"""PNG pictures as numpy arrays, for the tests that look at every pixel of
large pictures: png_reader.py's decoding (every colour type and depth),
with the samples unpacked by numpy rather than one by one. Gives an array
of height by width by 3 bytes (red, green, blue).
"""

import struct
import zlib

import numpy

from png_reader import CHANNELS, PngError, _chunks, _unfilter


def _header_and_data(data):
    header, palette, idat = None, None, bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = numpy.frombuffer(body[:len(body) // 3 * 3], dtype=numpy.uint8).reshape(-1, 3)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no IHDR chunk")
    return header, palette, bytes(idat)


def read_png_array(path):
    with open(path, "rb") as f:
        header, palette, idat = _header_and_data(f.read())
    width, height, depth, colour, _, _, interlace = header
    if colour not in CHANNELS or depth not in (1, 2, 4, 8, 16) or interlace != 0:
        raise PngError("colour type %d at depth %d, interlace %d" % (colour, depth, interlace))
    channels = CHANNELS[colour]
    stride = (width * channels * depth + 7) // 8
    lines = _unfilter(zlib.decompress(idat), height, stride, max(1, channels * depth // 8))
    raw = numpy.frombuffer(b"".join(bytes(line) for line in lines), dtype=numpy.uint8).reshape(height, stride)
    if depth == 16:
        samples = raw[:, 0::2]
    elif depth == 8:
        samples = raw
    else:
        bits = numpy.unpackbits(raw, axis=1).reshape(height, stride * 8 // depth, depth)
        weights = (1 << numpy.arange(depth - 1, -1, -1)).astype(numpy.uint8)
        samples = (bits * weights).sum(axis=2).astype(numpy.uint8)
    samples = samples[:, :width * channels].reshape(height, width, channels)
    if colour == 3:
        if palette is None:
            raise PngError("a palette picture without PLTE")
        if int(samples.max()) >= len(palette):
            raise PngError("a palette index past the palette")
        return palette[samples[:, :, 0]]
    if colour in (0, 4):
        grey = samples[:, :, 0].astype(numpy.uint16) * (255 // ((1 << depth) - 1) if depth < 8 else 1)
        return numpy.repeat(grey.astype(numpy.uint8)[:, :, None], 3, axis=2)
    return samples[:, :, :3].copy()
