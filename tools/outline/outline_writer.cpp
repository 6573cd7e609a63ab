/*
 * Turns strokes into code bytes and frames them as a padded resource. EncodeOutline feeds each
 * stroke to a Writer, which remembers the current position and chooses the shortest code that
 * holds the delta to the next point. Unit steps are held back in a run so that they can be paired,
 * and the run must be flushed before another kind of code is written and once more at the end.
 * FrameOutlineResource is a separate step that takes the finished code bytes.
 */
#include "tools/outline/outline_writer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "render/outline_stream.h"

namespace outline {
namespace {

constexpr int kResourceParagraph = 16;

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

// A zero step is excluded because no direction stands for it; Draw passes it on to DrawLong, which
// writes 0x64.
bool IsUnitStep(int dx, int dy) {
  return Within(dx, -1, 1) && Within(dy, -1, 1) && (dx != 0 || dy != 0);
}

// The result is an index into the decoder's step tables, 0 to 7, and so fits the three bits a
// packed step has.
std::uint8_t DirectionOf(int dx, int dy) {
  for (std::uint8_t d = 0; d < 8; ++d) {
    if (OutlineStepDx[d] == dx && OutlineStepDy[d] == dy) return d;
  }
  throw std::logic_error("not a unit step");
}

void PutShort(Bytes& out, int value) {
  const auto v = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Callers check the range first: -128 is stored as 0, 0 as 128 and 127 as 255.
void PutExcess128(Bytes& out, int dx, int dy) {
  out.push_back(static_cast<std::uint8_t>(dx + 128));
  out.push_back(static_cast<std::uint8_t>(dy + 128));
}

// Gathers unit steps and writes them two to a byte once a run ends.
class Writer {
 public:
  explicit Writer(Bytes& out) : out_(out) {}

  void Move(MapPoint to) {
    // Pending steps belong before the move, so they go out first.
    EndRun();
    const int dx = to.x - at_.x, dy = to.y - at_.y;
    if (Within(dx, -128, 127) && Within(dy, -128, 127)) {
      out_.push_back(OUTLINE_CODE_MOVE_BY);
      PutExcess128(out_, dx, dy);
    } else {
      out_.push_back(OUTLINE_CODE_MOVE_TO);
      PutShort(out_, to.x);
      PutShort(out_, to.y);
    }
    at_ = to;
  }

  void Draw(MapPoint to) {
    const int dx = to.x - at_.x, dy = to.y - at_.y;
    if (IsUnitStep(dx, dy)) {
      run_.push_back(DirectionOf(dx, dy));
    } else {
      EndRun();
      DrawLong(to, dx, dy);
    }
    at_ = to;
  }

  void EndRun() {
    std::size_t i = 0;
    // The earlier step takes the higher three bits: directions 2 and 5 give 2 << 3 | 5, or 0x15. A
    // direction 2 left over on its own becomes 0x90.
    for (; i + 1 < run_.size(); i += 2) out_.push_back(static_cast<std::uint8_t>(run_[i] << 3 | run_[i + 1]));
    if (i < run_.size()) out_.push_back(static_cast<std::uint8_t>(0x80 | run_[i] << 3));
    run_.clear();
  }

 private:
  void DrawLong(MapPoint to, int dx, int dy) {
    if (Within(dx, -4, 3) && Within(dy, -4, 3)) {
      // With dx 3 and dy -2 this is 0x40 | 7 << 3 | 2, or 0x7A.
      out_.push_back(static_cast<std::uint8_t>(0x40 | (dx + 4) << 3 | (dy + 4)));
    } else if (Within(dx, -128, 127) && Within(dy, -128, 127)) {
      out_.push_back(OUTLINE_CODE_LINE_BY);
      PutExcess128(out_, dx, dy);
    } else {
      out_.push_back(OUTLINE_CODE_LINE_TO);
      PutShort(out_, to.x);
      PutShort(out_, to.y);
    }
  }

  Bytes& out_;
  MapPoint at_{OUTLINE_START_POSITION, OUTLINE_START_POSITION};
  std::vector<std::uint8_t> run_;
};

void CheckStroke(const Stroke& stroke) {
  if (stroke.size() < 2) throw std::invalid_argument("a stroke needs at least two points");
  for (const MapPoint& p : stroke) {
    if (!Within(p.x, -32768, 32767) || !Within(p.y, -32768, 32767)) {
      throw std::invalid_argument("stroke point outside the 16-bit range");
    }
  }
}

}  // namespace

Bytes EncodeOutline(const std::vector<Stroke>& strokes) {
  Bytes out;
  Writer writer(out);
  for (const Stroke& stroke : strokes) {
    // Must come before front(), which an empty stroke does not have.
    CheckStroke(stroke);
    writer.Move(stroke.front());
    for (std::size_t i = 1; i < stroke.size(); ++i) writer.Draw(stroke[i]);
  }
  writer.EndRun();
  return out;
}

Bytes FrameOutlineResource(const Bytes& codes) {
  if (codes.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("outline stream longer than 65,535 code bytes");
  }
  const std::size_t used = OUTLINE_CODES_OFFSET + codes.size();
  // Rounds up to whole paragraphs: 16 bytes used stay 16, while 17 become 32.
  Bytes out((used + kResourceParagraph - 1) / kResourceParagraph * kResourceParagraph, 0);
  out[0] = static_cast<std::uint8_t>(codes.size() >> 8);
  out[1] = static_cast<std::uint8_t>(codes.size() & 0xFF);
  std::copy(codes.begin(), codes.end(), out.begin() + OUTLINE_CODES_OFFSET);
  return out;
}

}  // namespace outline
