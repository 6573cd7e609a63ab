// Writes strokes as an outline stream by the format's three writing rules:
//
//  1. A step of at most one unit along each axis, and not zero, is a unit
//     step. Runs of unit steps are packed two to a byte (class 00); a run of
//     odd length ends with one class-10 byte, so a class-10 byte is never
//     followed by a class-00 byte.
//  2. Any other drawn step whose two deltas both lie in -4..+3 is a class-01
//     byte; otherwise it is 0xC2.
//  3. A move is 0xC3 when both deltas lie in -128..+127, otherwise 0xC0.
//
// The first move starts from the decoder's start position (-32700, -32700),
// so the stream always begins with an absolute move.
#ifndef LUMATERRA_TOOLS_OUTLINE_OUTLINE_WRITER_H
#define LUMATERRA_TOOLS_OUTLINE_OUTLINE_WRITER_H

#include <cstdint>
#include <vector>

#include "tools/outline/map_strokes.h"

namespace outline {

using Bytes = std::vector<std::uint8_t>;

// The code bytes of the strokes, in order: each stroke a move to its first
// point and a drawn step to each further one. A drawn step that 0xC2 cannot
// hold (a delta beyond -128..+127) is written as the absolute line 0xC1.
// Throws std::invalid_argument for a stroke of fewer than two points or a
// point outside the signed 16-bit range.
Bytes EncodeOutline(const std::vector<Stroke>& strokes);

// The resource as stored: N, the count of code bytes, big-endian, then the
// codes, then zero bytes up to a whole number of 16-byte paragraphs (the
// unit in which resources are laid out). Throws std::length_error above
// 65,535 code bytes.
Bytes FrameOutlineResource(const Bytes& codes);

}  // namespace outline

#endif
