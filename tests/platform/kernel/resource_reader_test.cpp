// The resource calls over a fixture module: lookups by number, by text and
// by "#number", string tables, loading and freeing, the extended dialog
// form, and .res images that are cut short or corrupt.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/memory/global_memory.h"
#include "platform/kernel/resources/dialog_template.h"
#include "platform/kernel/resources/modules.h"
#include "platform/kernel/resources/res_file.h"
#include "platform/kernel/text/code_page.h"
#include "win16.h"

namespace {

using lum::platform::module_instance;

HINSTANCE fixture() { return module_instance("kernel_fixture"); }

// Reads the file in binary mode, as the tests cut and patch it at exact byte offsets. A file that
// cannot be opened gives an empty vector and no error, so the tests that cut or patch the image
// check its size first.
std::vector<std::byte> fixture_res_bytes() {
  std::ifstream in(LUM_KERNEL_FIXTURE_RES, std::ios::binary);
  // The parentheses round the first iterator keep this from being read as the declaration of a
  // function.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// MAKEINTRESOURCE(42) puts the number into the pointer itself, while "42" points at text. So "#42"
// finds the resource numbered 42, and plain "42" looks for that text as a name and finds none.
// "#300" with "#5" is the dialog 300 that the template tests load, 5 being RT_DIALOG.
TEST(FindResource, NamesAndTypesMatchByNumberTextOrHashNumber) {
  const struct {
    const char* what;
    LPCSTR name;
    LPCSTR type;
    bool found;
  } cases[] = {
      {"text name and type", "Thing", "MyType", true},
      {"other case", "tHING", "mytype", true},
      {"number name, text type", MAKEINTRESOURCE(42), "MYTYPE", true},
      {"number given as #text", "#42", "MyType", true},
      {"type given as #number", "#300", "#5", true},
      {"name with a blank", "spaced name", RT_RCDATA, true},
      {"number is not the text", "42", "MyType", false},
      {"wrong type", "Thing", RT_RCDATA, false},
      {"missing name", "Nothing", "MyType", false},
      {"malformed #number", "#4x2", "MyType", false},
      {"null name", nullptr, "MyType", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindResource(fixture(), c.name, c.type) != nullptr, c.found) << c.what;
  }
}

// The handle is an invented number with nothing behind it, so the call must look it up among the
// known modules and may not read through it as a pointer.
TEST(FindResource, UnknownInstanceFindsNothing) {
  EXPECT_EQ(FindResource(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x12345}), "Thing", "MyType"), nullptr);
}

// Two loads of one resource share a block with two uses. The first FreeResource leaves one use,
// the second ends the block, and a third has nothing to free. FreeResource answers FALSE for
// success, so the TRUE is a refusal.
TEST(LoadResource, GivesAWritableCopyCountedByUse) {
  HRSRC found = FindResource(fixture(), MAKEINTRESOURCE(42), "MyType");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(fixture(), found), 4u);
  HGLOBAL first = LoadResource(fixture(), found);
  HGLOBAL second = LoadResource(fixture(), found);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second) << "a loaded resource is loaded once";
  auto* bytes = static_cast<unsigned char*>(LockResource(first));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[3], 0x04);
  bytes[0] = 0xEE;  // the colour map writes its marks like this
  EXPECT_FALSE(GlobalUnlock(first));
  EXPECT_FALSE(FreeResource(first));
  EXPECT_TRUE(lum::platform::global_block_exists(first)) << "one use remains";
  EXPECT_FALSE(FreeResource(second));
  EXPECT_FALSE(lum::platform::global_block_exists(first));
  EXPECT_TRUE(FreeResource(first)) << "no longer a loaded resource";

  // No use is left, so this load must make a new copy. Had the 0xEE reached the stored bytes, the
  // first one would not read 0x01 again.
  HGLOBAL again = LoadResource(fixture(), found);
  auto* fresh = static_cast<unsigned char*>(LockResource(again));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh[0], 0x01) << "the stored bytes are never changed";
  GlobalUnlock(again);
  FreeResource(again);
}

TEST(LoadResource, RefusesHandlesItDidNotGive) {
  EXPECT_EQ(LoadResource(fixture(), nullptr), nullptr);
  EXPECT_EQ(LoadResource(fixture(), reinterpret_cast<HRSRC>(std::uintptr_t{0x7FFFFFFF})), nullptr);
  EXPECT_EQ(SizeofResource(fixture(), nullptr), 0u);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

// The size counts the terminator and the result does not: "Four thousand" has 13 characters and
// just fits 14, while size 1 holds the terminator alone and gives 0. Strings are stored in blocks
// of 16, so ids 15 and 16 sit on two sides of an edge. Id 70000 is beyond 16 bits and must not be
// cut to 4464.
TEST(LoadString, TruncatesTerminatesAndCounts) {
  const struct {
    UINT id;
    int size;
    const char* expected;
  } cases[] = {
      {1, 16, "One"},
      {15, 16, "Fifteen"},  // last of the first block
      {16, 16, "Sixteen"},  // first of the second
      {4000, 14, "Four thousand"},
      {4000, 1, ""},
      {17, 16, ""},  // an empty string reads as missing
      {2, 16, "Gr\xF6\xDF" "e \x80 \x9A"},  // code page 1252 bytes, as in the script
      {3, 16, ""},
      {65535, 16, ""},
      {70000, 16, ""},
  };
  for (const auto& c : cases) {
    char buffer[32];
    // The fill shows how far the call wrote: the byte at index size must still be '#'. The largest
    // size here is 16, so that index stays inside the 32 bytes.
    std::memset(buffer, '#', sizeof buffer);
    const int n = LoadString(fixture(), c.id, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected) << "string " << c.id << " into " << c.size;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected))) << "string " << c.id << " into " << c.size;
    EXPECT_EQ(buffer[c.size], '#') << "string " << c.id << " wrote past " << c.size;
  }
}

TEST(LoadString, ZeroSizedOrMissingBufferIsLeftAlone) {
  char buffer[4] = "abc";
  EXPECT_EQ(LoadString(fixture(), 1, buffer, 0), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(LoadString(fixture(), 1, nullptr, 10), 0);
}

TEST(DialogTemplate, ExtendedFormIsDecoded) {
  const auto t = lum::platform::load_dialog_template(fixture(), MAKEINTRESOURCE(300));
  ASSERT_TRUE(t.has_value());
  EXPECT_TRUE(t->extended);
  EXPECT_EQ(t->caption, "Extended");
  EXPECT_EQ(t->ex_style, 0x8u);
  EXPECT_EQ(t->x, 1);
  EXPECT_EQ(t->cy, 40);
  EXPECT_TRUE(t->has_font);
  EXPECT_EQ(t->font_name, "Courier");
  EXPECT_EQ(t->point_size, 9);
  EXPECT_EQ(t->weight, 700);
  EXPECT_TRUE(t->italic);
  ASSERT_EQ(t->items.size(), 2u);
  EXPECT_EQ(t->items[0].class_name, "Button");
  // A predefined class comes with both its number and its name, 0x80 and Button; a class of the
  // program's own has a name only, so the second item's class_number is empty.
  EXPECT_EQ(t->items[0].class_number, std::optional<std::uint16_t>(0x80));
  EXPECT_EQ(t->items[0].text.text, "Push");
  EXPECT_EQ(t->items[0].id, 7u);
  EXPECT_EQ(t->items[0].ex_style, 0x20u);
  EXPECT_EQ(t->items[0].help_id, 99u);
  // The resource compiler stores class names upper-cased; windows classes
  // are found ignoring case, so either spelling serves.
  EXPECT_TRUE(lum::platform::equal_ignoring_case(t->items[1].class_name, "MyClass")) << t->items[1].class_name;
  EXPECT_FALSE(t->items[1].class_number.has_value());
}

TEST(DialogTemplate, WithoutFontOrControls) {
  const auto t = lum::platform::load_dialog_template(fixture(), MAKEINTRESOURCE(301));
  ASSERT_TRUE(t.has_value());
  EXPECT_FALSE(t->has_font);
  EXPECT_TRUE(t->items.empty());
}

// The dialog manager makes controls from these: an icon control's text is
// the icon's resource number, predefined classes come with their numbers
// however the template names them, and a short id of -1 stays a 16-bit one.
TEST(DialogTemplate, ShortFormKeepsNumbersAndClasses) {
  const auto t = lum::platform::load_dialog_template(fixture(), MAKEINTRESOURCE(302));
  ASSERT_TRUE(t.has_value());
  EXPECT_FALSE(t->extended);
  EXPECT_FALSE(t->window_class.is_number());
  EXPECT_TRUE(lum::platform::equal_ignoring_case(t->window_class.text, "MyDialog")) << t->window_class.text;
  ASSERT_EQ(t->items.size(), 2u);

  const lum::platform::DialogItemTemplate& icon = t->items[0];
  EXPECT_EQ(icon.class_number, std::optional<std::uint16_t>(0x82));
  EXPECT_EQ(icon.class_name, "Static");
  ASSERT_TRUE(icon.text.is_number());
  EXPECT_EQ(*icon.text.number, 5);
  EXPECT_EQ(icon.control_id(), 9);
  EXPECT_EQ(icon.style & 0xFu, static_cast<unsigned>(SS_ICON));

  const lum::platform::DialogItemTemplate& button = t->items[1];
  EXPECT_EQ(button.class_number, std::optional<std::uint16_t>(0x80));
  EXPECT_EQ(button.class_name, "Button");
  EXPECT_EQ(button.text.text, "Go");
  // The raw field holds 65535, and control_id() reads the same 16 bits as a signed number, which
  // gives -1.
  EXPECT_EQ(button.id, 0xFFFFu);
  EXPECT_EQ(button.control_id(), -1);
}

TEST(DialogTemplate, EveryTruncationIsRefused) {
  HRSRC found = FindResource(fixture(), MAKEINTRESOURCE(300), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  const auto whole = lum::platform::resource_bytes(fixture(), MAKEINTRESOURCE(300), RT_DIALOG);
  ASSERT_TRUE(whole.has_value());
  // Only the last two bytes, a 16-bit count, may be lacking: of 200 bytes, 198 and 199 may decode,
  // and 197 must be refused.
  for (std::size_t n = 0; n < whole->size(); ++n) {
    // A copy of exactly n bytes, so that the sanitizer sees any overrun.
    std::vector<std::byte> cut(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(n));
    const auto t = lum::platform::decode_dialog_template(cut);
    // The last item's creation data count is optional at the very end.
    if (t) {
      EXPECT_GE(n, whole->size() - 2) << "decoded from " << n << " bytes";
    }
  }
}

TEST(ResFile, TruncatedImageKeepsTheEntriesBeforeTheCut) {
  const std::vector<std::byte> image = fixture_res_bytes();
  ASSERT_FALSE(image.empty());
  const std::size_t all = lum::platform::parse_res(image).size();
  ASSERT_GE(all, 5u);
  std::size_t previous = 0;
  // The cut grows one byte at a time and takes in the whole image at the end, hence the <=. A
  // longer cut may only add entries, so each count is held against the one before.
  for (std::size_t n = 0; n <= image.size(); ++n) {
    std::vector<std::byte> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
    const std::size_t count = lum::platform::parse_res(cut).size();
    EXPECT_GE(count, previous) << n << " bytes";
    EXPECT_LE(count, all) << n << " bytes";
    previous = count;
  }
  EXPECT_EQ(previous, all);
}

TEST(ResFile, CorruptSizesReportTheResourceMissing) {
  std::vector<std::byte> image = fixture_res_bytes();
  // The first real entry follows the 32-byte marker; make its data size huge.
  ASSERT_GT(image.size(), 40u);
  // The data size is the entry's first field, 32 bits with the low byte first, so byte 3 is its
  // top byte. With 0x7F there the size is at least 0x7F000000, far past the end of the image. As
  // this entry comes first, none before it is left to keep.
  image[32 + 3] = std::byte{0x7F};
  const HINSTANCE corrupt = lum::platform::register_module_resources("kernel_corrupt", image);
  EXPECT_TRUE(lum::platform::module_entries(corrupt).empty());
  EXPECT_EQ(FindResource(corrupt, "Thing", "MyType"), nullptr);
  char buffer[8];
  EXPECT_EQ(LoadString(corrupt, 1, buffer, sizeof buffer), 0);
}

TEST(Modules, InstanceHandlesAreStableAndSurviveAnIntRoundTrip) {
  // This must come before the registration: the handle is given out for a name without resources
  // and has to stay the same when they arrive.
  const HINSTANCE before = module_instance("kernel_late");
  const std::vector<std::byte> image = fixture_res_bytes();
  const HINSTANCE registered = lum::platform::register_module_resources("kernel_late", image);
  EXPECT_EQ(before, registered);
  // The way back widens a signed int, so on a 64-bit build a handle such as 0x80000000 would
  // return with its upper bits set. One that fits in 31 bits comes through unchanged.
  const int as_int = static_cast<int>(reinterpret_cast<std::uintptr_t>(registered));
  const auto back = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(as_int));
  EXPECT_NE(FindResource(back, "Thing", "MyType"), nullptr);
  EXPECT_NE(lum::platform::program_instance(), lum::platform::system_instance());
}

// The same image comes twice, yet the first registration's HRSRC is void afterwards. The first
// block is freed only at the end, so the second load cannot get its handle by reuse, and a
// differing handle proves a new load.
TEST(Modules, RegisteringAgainRefusesTheOldHandles) {
  const std::vector<std::byte> image = fixture_res_bytes();
  const HINSTANCE module = lum::platform::register_module_resources("kernel_again", image);
  HRSRC old = FindResource(module, "Thing", "MyType");
  ASSERT_NE(old, nullptr);
  HGLOBAL loaded = LoadResource(module, old);
  lum::platform::register_module_resources("kernel_again", image);
  EXPECT_EQ(LoadResource(module, old), nullptr);
  EXPECT_EQ(SizeofResource(module, old), 0u);
  HRSRC fresh = FindResource(module, "Thing", "MyType");
  EXPECT_NE(fresh, old);
  HGLOBAL reloaded = LoadResource(module, fresh);
  EXPECT_NE(reloaded, loaded) << "a new load, not the block of the old registration";
  FreeResource(reloaded);
  FreeResource(loaded);
}

}  // namespace
