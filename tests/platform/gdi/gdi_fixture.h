// What the GDI tests share: a screen of a chosen kind with a device context
// over all of it, raw pixel reads, small DIB and resource builders, and the
// folder where pictures for people go.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/gdi/screen.h"
#include "win16.h"

namespace gdi_test {

using lum::platform::gdi::ScreenDepth;

inline const char* depth_name(ScreenDepth d) {
  switch (d) {
    case ScreenDepth::Mono: return "1-bit";
    case ScreenDepth::Sixteen: return "4-bit";
    case ScreenDepth::Palette: return "8-bit";
    default: return "32-bit";
  }
}

// A screen of width by height with a device context over the whole of it.
class Screen {
 public:
  Screen(int width, int height, ScreenDepth depth) {
    lum::platform::gdi::create_screen(width, height, depth);
    dc = lum::platform::gdi::open_dc(POINT{0, 0}, {RECT{0, 0, width, height}});
  }
  ~Screen() { lum::platform::gdi::close_dc(dc); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  std::uint32_t value(int x, int y) const { return lum::platform::gdi::screen().get(x, y); }
  void set_value(int x, int y, std::uint32_t v) { lum::platform::gdi::screen().set(x, y, v); }
  // The colour the screen shows at a point, 0x00RRGGBB.
  std::uint32_t rgb(int x, int y) const {
    const auto& s = lum::platform::gdi::screen();
    return s.color_of(s.get(x, y));
  }
  // Every point whose value differs from `background`, as "x,y" texts.
  std::vector<std::string> changed(std::uint32_t background) const;

  HDC dc = nullptr;
};

inline std::vector<std::string> Screen::changed(std::uint32_t background) const {
  std::vector<std::string> out;
  const auto& s = lum::platform::gdi::screen();
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.get(x, y) != background) out.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return out;
}

// A packed DIB: header, colour table (RGB or palette words) and pixels.
struct Dib {
  std::vector<std::uint8_t> bytes;
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  const void* bits() const { return bytes.data() + bits_offset; }
  std::size_t bits_offset = 0;
};

inline Dib make_dib(int width, int height, int bits, DWORD compression, const std::vector<std::uint32_t>& colors,
                    const std::vector<std::uint8_t>& pixels, bool palette_words = false) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = WORD(bits);
  h.biCompression = compression;
  h.biSizeImage = DWORD(pixels.size());
  h.biClrUsed = DWORD(colors.size());
  Dib dib;
  dib.bytes.resize(sizeof h);
  std::memcpy(dib.bytes.data(), &h, sizeof h);
  for (std::uint32_t c : colors) {
    if (palette_words) {
      dib.bytes.push_back(std::uint8_t(c));
      dib.bytes.push_back(std::uint8_t(c >> 8));
    } else {
      dib.bytes.push_back(std::uint8_t(c));        // blue
      dib.bytes.push_back(std::uint8_t(c >> 8));   // green
      dib.bytes.push_back(std::uint8_t(c >> 16));  // red
      dib.bytes.push_back(0);
    }
  }
  dib.bits_offset = dib.bytes.size();
  dib.bytes.insert(dib.bytes.end(), pixels.begin(), pixels.end());
  return dib;
}

// A .res image of numbered resources, as the resource compiler writes it.
class ResBuilder {
 public:
  ResBuilder() { entry(0, 0, {}); }
  ResBuilder& entry(int type, int name, const std::vector<std::uint8_t>& data) { return entry(type, name, "", data); }
  // A resource named by text (stored upper-case, as the compiler does).
  ResBuilder& entry(int type, const std::string& name, const std::vector<std::uint8_t>& data) {
    return entry(type, 0, name, data);
  }

 private:
  ResBuilder& entry(int type, int number, const std::string& text, const std::vector<std::uint8_t>& data) {
    auto u16 = [&](int v) {
      bytes_.push_back(std::uint8_t(v));
      bytes_.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
      u16(int(v & 0xFFFF));
      u16(int(v >> 16));
    };
    const std::size_t name_size = text.empty() ? 4 : (text.size() + 1) * 2;
    const std::size_t header_size = (8 + 4 + name_size + 3) / 4 * 4 + 16;
    u32(std::uint32_t(data.size()));
    u32(std::uint32_t(header_size));
    u16(0xFFFF);
    u16(type);
    if (text.empty()) {
      u16(0xFFFF);
      u16(number);
    } else {
      for (char c : text) u16(std::toupper(static_cast<unsigned char>(c)));
      u16(0);
    }
    while (bytes_.size() % 4) bytes_.push_back(0);
    u32(0);
    u16(0x30);
    u16(0x409);
    u32(0);
    u32(0);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }

 public:
  std::vector<std::byte> bytes() const {
    std::vector<std::byte> out(bytes_.size());
    std::memcpy(out.data(), bytes_.data(), bytes_.size());
    return out;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Where the pictures of the tests go: a folder beside the test program (in
// the build tree).
std::string picture_path(const std::string& name);

}  // namespace gdi_test
