// The raster font resources: the platform's two faces read from its own
// resources, and font bytes that are not a raster font refused whole.
#include <vector>

#include "platform/gdi/fonts.h"
#include "platform/kernel/resources/modules.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using lum::platform::gdi::FontFace;

// Pulls the system face's raw bytes out of the platform's resources by integer ids 1 and 8, so the
// tests can parse them afresh and compare or damage them. system_font_face() has to run first,
// because the lookup only finds what that call registers. A lookup that fails gives an empty
// vector, which the callers rule out before they use the bytes. The tests then check the loaded
// faces' metrics, a second parse of the same bytes, and the refusal of damaged copies.
std::vector<std::uint8_t> system_font_bytes() {
  lum::platform::gdi::system_font_face();  // registers the platform's resources
  auto bytes = lum::platform::resource_bytes(lum::platform::system_instance(),
                                             reinterpret_cast<LPCSTR>(std::uintptr_t{1}),
                                             reinterpret_cast<LPCSTR>(std::uintptr_t{8}));
  if (!bytes) return {};
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes->data());
  return std::vector<std::uint8_t>(p, p + bytes->size());
}

TEST(FontResources, TheSystemModuleCarriesBothFaces) {
  const FontFace& system = lum::platform::gdi::system_font_face();
  const FontFace& dialog = lum::platform::gdi::dialog_font_face();
  EXPECT_EQ(system.face_name(), "System");
  EXPECT_EQ(system.height(), 16);
  EXPECT_EQ(system.first_char(), 0x20);
  EXPECT_EQ(system.last_char(), 0xFF);
  EXPECT_EQ(dialog.face_name(), "Helv");
  EXPECT_EQ(dialog.height(), 13);
  EXPECT_EQ(dialog.ascent(), 11);
  // Proportional: an i is narrower than an M.
  EXPECT_LT(dialog.advance('i'), dialog.advance('M'));
  // Codes below the font's first character take the default character.
  EXPECT_EQ(system.advance('\x01'), system.advance('?'));
}

TEST(FontResources, ReadBackAsTheyWereRead) {
  const std::vector<std::uint8_t> bytes = system_font_bytes();
  ASSERT_FALSE(bytes.empty());
  auto face = FontFace::parse(bytes);
  ASSERT_TRUE(face.has_value());
  const FontFace& loaded = lum::platform::gdi::system_font_face();
  // An int counter is needed here: an unsigned char would wrap from 0xFF to 0 and the loop would
  // not end.
  for (int c = 0x20; c <= 0xFF; ++c) {
    ASSERT_EQ(face->advance(static_cast<unsigned char>(c)), loaded.advance(static_cast<unsigned char>(c))) << c;
  }
}

TEST(FontResources, BytesThatAreNoRasterFontAreRefused) {
  std::vector<std::uint8_t> good = system_font_bytes();
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100)});
  cases.push_back({"character table cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 130)});
  cases.push_back({"glyphs cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 1200)});
  // This case and those below each start from a full copy of the good bytes and spoil one field,
  // so a refusal can be put down to that field.
  Case version{"unknown version", good};
  version.bytes[1] = 0x01;
  cases.push_back(version);
  Case vector{"vector font", good};
  vector.bytes[66] = 1;
  cases.push_back(vector);
  Case order{"last character before the first", good};
  // The font starts at 0x20, so a last character of 0x10 leaves an empty range.
  order.bytes[96] = 0x10;
  cases.push_back(order);
  Case offset{"glyph offset past the end", good};
  // With both bytes 0xFF the 16-bit offset reads 65535.
  offset.bytes[118 + 2] = 0xFF;
  offset.bytes[118 + 3] = 0xFF;
  cases.push_back(offset);
  for (const Case& c : cases) EXPECT_FALSE(FontFace::parse(c.bytes).has_value()) << c.name;
}

}  // namespace
