// The program's own resources, compiled from lumsave.rc by the resource
// compiler and embedded in this test program, read back through the
// platform: every string, every dialog with its controls, the version block,
// the icon and the data resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/resources/dialog_template.h"
#include "platform/kernel/resources/icons.h"
#include "platform/kernel/resources/modules.h"
#include "platform/kernel/resources/version_info.h"
#include "resources/resource.h"
#include "win16.h"

namespace {

using lum::platform::DialogTemplate;
using lum::platform::program_instance;

// One entry of the string table: its number and the exact text, with format directives left
// unfilled.
struct StringCase {
  UINT id;
  const char* text;
};

// String resources are stored in blocks of sixteen numbers, so 16 to 22 sit in one block and 1000
// to 1007 in another, which 1008 to 1010 follow in the next. The gaps between the numbers are
// checked by the next test but one.
const StringCase kStrings[] = {
    {16, "Sun"},
    {17, "Mon"},
    {18, "Tue"},
    {19, "Wed"},
    {20, "Thu"},
    {21, "Fri"},
    {22, "Sat"},
    {200, "%02d%s%02d%s%02d"},
    {201, "%d%s%02d%s%02d %s"},
    {203, "%s %ld%s%02d%s%02ld"},
    {1000, "PWProtected"},
    {1001, "control.ini"},
    {1002, "ScreenSaver"},
    {1003, "Password"},
    {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {1005, "Change Password"},
    {1006, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
    {1007, "Screen Saver.Lumaterra"},
    {1008, "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then try again."},
    {1009, "control.hlp"},
    {1010, "The settings could not be saved to %s.\n\n%s."},
};

TEST(ProgramResources, EveryStringReadsBackExactly) {
  for (const StringCase& c : kStrings) {
    char buffer[256];
    // Filling the buffer with 'x' leaves no zero byte in it, so the terminator that ends the
    // compared text must have come from LoadString.
    std::memset(buffer, 'x', sizeof buffer);
    const int n = LoadString(program_instance(), c.id, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << "string " << c.id;
    // The count leaves out the terminator: "Sun" gives 3.
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text))) << "string " << c.id;
  }
}

// Numbers just beside the used ones. Most of them, such as 23 and 202, fall in a block that does
// exist and must read as an empty entry there, while 15 falls in the block below, which holds none
// of the strings above.
TEST(ProgramResources, NoOtherStringsNearTheDescribedOnes) {
  for (UINT id : {15u, 23u, 199u, 202u, 204u, 999u, 1011u}) {
    // The buffer starts with text in it, so finding it empty shows that a failed load still writes
    // a terminator.
    char buffer[16] = "unchanged";
    EXPECT_EQ(LoadString(program_instance(), id, buffer, sizeof buffer), 0) << "string " << id;
    EXPECT_STREQ(buffer, "") << "string " << id;
  }
}

// Each string is loaded twice, into a buffer of the size listed and into one of 256 bytes, and the
// two lengths must agree. String 1010 is measured as the bare format, before its two %s are filled
// in.
TEST(ProgramResources, SharedTextsFitTheirBuffers) {
  // The sizes the program loads them into, terminator included.
  const struct {
    UINT id;
    int buffer;
  } sizes[] = {{1000, 22}, {1001, 13}, {1002, 22}, {1003, 16}, {1004, 255}, {1005, 30},
               {1006, 255}, {1007, 40}, {1008, 255}, {1009, 13}, {1010, 80}};
  for (const auto& s : sizes) {
    std::vector<char> buffer(static_cast<std::size_t>(s.buffer));
    const int n = LoadString(program_instance(), s.id, buffer.data(), s.buffer);
    // This alone can't show a cut, since a text cut to fit also returns less than the buffer size:
    // at most 12 for a buffer of 13. The comparison with the larger buffer settles it:
    // "control.ini" must give 11 both times.
    EXPECT_LT(n, s.buffer - 0) << "string " << s.id;
    char whole[256];
    EXPECT_EQ(n, LoadString(program_instance(), s.id, whole, sizeof whole)) << "string " << s.id << " was cut";
  }
}

// Window and control styles by their documented values.
constexpr DWORD kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000,
                kCaption = 0x00C00000, kBorder = 0x00800000, kSysMenu = 0x00080000,
                kGroup = 0x00020000, kTabStop = 0x00010000, kSetFont = 0x40, kModalFrame = 0x80;
// The low bits of a style mean different things for different control classes: 3 is an icon for a
// Static and an automatic check box for a Button, and 0x80 is a modal frame on a dialog but
// automatic scrolling on an Edit. Each constant belongs with its own class only.
constexpr DWORD kEsPassword = 0x20, kSsLeft = 0, kSsIcon = 3, kBsPush = 0, kBsDefPush = 1,
                kBsAutoCheck = 3, kBsGroupBox = 7, kBsAutoRadio = 9, kEsAutoHScroll = 0x80;

// Comes to 0x50020000. The group bit is part of it, as the resource compiler gives it to plain
// text controls by default; the icon style below goes without.
constexpr DWORD kStatic = kChild | kVisible | kGroup | kSsLeft;
constexpr DWORD kIcon = kChild | kVisible | kSsIcon;
// Comes to 0x50810020.
constexpr DWORD kPasswordEdit = kChild | kVisible | kBorder | kTabStop | kEsPassword;
constexpr DWORD kDefButton = kChild | kVisible | kTabStop | kBsDefPush;
constexpr DWORD kButton = kChild | kVisible | kTabStop | kBsPush;
constexpr DWORD kCheckBox = kChild | kVisible | kTabStop | kBsAutoCheck;
constexpr DWORD kGroupBox = kChild | kVisible | kBsGroupBox;
// No tab stop here: in a set of option buttons the first one adds kGroup and kTabStop where it is
// listed, and the arrow keys move between the rest.
constexpr DWORD kOptionButton = kChild | kVisible | kBsAutoRadio;
constexpr DWORD kEdit = kChild | kVisible | kBorder | kTabStop | kEsAutoHScroll;

// Comes to 0x80C800C0. kSetFont says that the template carries a point size and a font name;
// dialogs that show themselves at once add kVisible, giving 0x90C800C0.
constexpr DWORD kModalPopup = kModalFrame | kPopup | kCaption | kSysMenu | kSetFont;

// A control as the template should hold it, with position and size in dialog units, which scale
// with the dialog's font, and not in pixels. An id of -1 may occur several times in one dialog, so
// controls are matched by their place in the list and not by id.
struct ControlCase {
  int id;
  const char* class_name;
  const char* text;
  int x, y, cx, cy;
  DWORD style;
};

// A dialog with its controls in template order. That order is also the tab order, and it lets a
// label's Alt key reach the field after it, so a reordered list is a real difference.
struct DialogCase {
  int id;
  const char* caption;
  int x, y, cx, cy;
  DWORD style;
  const char* font;
  int points;
  std::vector<ControlCase> controls;
};

const std::vector<DialogCase>& dialog_cases() {
  // Built on the first call and kept, so the tests that walk the list share one copy and the
  // reference stays good until the program ends.
  static const std::vector<DialogCase> cases = {
      {2000, "Change Password", 8, 16, 174, 79, kModalPopup, "MS Sans Serif", 8,
       {
           {100, "Static", "&Old Password:", 4, 3, 80, 14, kStatic},
           {104, "Edit", "", 84, 3, 80, 14, kPasswordEdit},
           {101, "Static", "&New Password:", 4, 21, 80, 14, kStatic},
           {105, "Edit", "", 84, 21, 80, 14, kPasswordEdit},
           {102, "Static", "&Retype New Password:", 4, 39, 80, 14, kStatic},
           {106, "Edit", "", 84, 39, 80, 14, kPasswordEdit},
           {1, "Button", "OK", 4, 59, 40, 14, kDefButton},
           {109, "Button", "&Help", 64, 59, 40, 14, kButton},
           {2, "Button", "Cancel", 124, 59, 40, 14, kButton},
       }},
      {2001, "Lumaterra Screen Saver", 120, 129, 170, 89, kModalPopup, "MS Sans Serif", 8,
       {
           {-1, "Static",
            "The screen saver you are using is password protected.  You must type in the screen "
            "saver password to turn off the screen saver.",
            31, 3, 140, 40, kStatic},
           {103, "Static", "Password:", 31, 45, 40, 14, kStatic},
           {107, "Edit", "", 71, 45, 80, 14, kPasswordEdit},
           {1, "Button", "OK", 37, 69, 40, 14, kDefButton},
           {2, "Button", "Cancel", 93, 69, 40, 14, kButton},
           {108, "Static", "", 3, 3, 32, 32, kIcon},
       }},
      {2002, "Lumaterra Screen Saver", 84, 28, 174, 70, kModalPopup, "MS Sans Serif", 8,
       {
           {108, "Static", "", 3, 3, 0, 0, kIcon},
           {-1, "Static", "Incorrect password. \n \nCheck your screen saver password and try again.",
            40, 3, 130, 40, kStatic},
           {1, "Button", "OK", 67, 50, 40, 14, kDefButton},
       }},
      {2003, "Lumaterra Screen Saver", 34, 32, 189, 89, kModalPopup | kVisible, "Helv", 8,
       {
           {1, "Button", "OK", 46, 69, 40, 14, kDefButton | kGroup},
           {2, "Button", "Cancel", 102, 69, 40, 14, kButton},
           {-1, "Button", "Password Options", 5, 5, 179, 30, kGroupBox},
           {109, "Button", "&Set Password...", 112, 14, 66, 16, kButton},
           {108, "Button", "&Password Protected", 9, 18, 78, 10, kCheckBox},
           {101, "Button", "Show &moon", 9, 45, 50, 10, kCheckBox},
           {102, "Button", "&Start-up screen", 121, 45, 63, 10, kCheckBox},
           {110, "Button", "S&ky...", 146, 69, 38, 14, kButton},
       }},
      {2004, "Sky Options", 40, 20, 189, 150, kModalPopup | kVisible, "Helv", 8,
       {
           {120, "Button", "&Twilight", 9, 7, 60, 10, kCheckBox | kGroup},
           {121, "Button", "Sun &mark", 100, 7, 60, 10, kCheckBox},
           {-1, "Button", "Moon Seen From", 5, 21, 179, 45, kGroupBox},
           {122, "Button", "&Northern hemisphere", 9, 32, 120, 10, kOptionButton | kGroup | kTabStop},
           {123, "Button", "So&uthern hemisphere", 9, 42, 120, 10, kOptionButton},
           {124, "Button", "The time &zone's hemisphere", 9, 52, 120, 10, kOptionButton},
           {-1, "Button", "My Place", 5, 70, 179, 58, kGroupBox | kGroup},
           {125, "Button", "Show my &place, its sunrise and sunset", 9, 81, 170, 10, kCheckBox},
           {128, "Static", "&Latitude:", 9, 97, 34, 8, kStatic},
           {126, "Edit", "", 44, 95, 40, 12, kEdit},
           {129, "Static", "Lon&gitude:", 94, 97, 38, 8, kStatic},
           {127, "Edit", "", 134, 95, 44, 12, kEdit},
           {-1, "Static", "Degrees, north and east positive; both empty: the place of the time zone.", 9, 109, 170,
            16, kStatic},
           {1, "Button", "OK", 46, 132, 40, 14, kDefButton | kGroup},
           {2, "Button", "Cancel", 102, 132, 40, 14, kButton},
       }},
      // The Linux build's notice names what sets a zone there; the Windows
      // build keeps AUTOEXEC.BAT's SET statement (tests/windows/identity.sh).
      {7200, "", 90, 31, 253, 134, kModalFrame | kPopup | kVisible | kSetFont, "MS Sans Serif", 8,
       {
           {-1, "Static",
            "No time zone was specified by /etc/localtime or by a TZ variable.  Lumaterra is "
            "assuming you're in the North American Pacific time zone.",
            13, 7, 236, 22, kStatic},
           {-1, "Static", "Specify the time zone with the variable:", 13, 32, 135, 8, kStatic},
           {-1, "Static", "TZ=tzn[+|-]hh[:mm[:ss]][dzn]", 41, 46, 109, 8, kStatic},
           {-1, "Static", "where:", 13, 60, 23, 8, kStatic},
           {-1, "Static", "tzn", 12, 71, 11, 8, kStatic},
           {-1, "Static", "Time zone name (EST, CST, PST,...)", 74, 71, 126, 8, kStatic},
           {-1, "Static", "[+|-]hh[:mm[:ss]]", 12, 79, 53, 8, kStatic},
           {-1, "Static", "Difference between local time and Universal Time", 74, 79, 170, 8, kStatic},
           {-1, "Static", "dzn", 12, 87, 13, 8, kStatic},
           {-1, "Static", "Daylight savings time zone name, if applicable", 74, 87, 158, 8, kStatic},
           {-1, "Static",
            "For example, in North America, the Eastern time zone is defined as EST5EDT, the "
            "Central time zone as CST6CDT, the Mountain zone as MST7MDT, and the Pacific zone as "
            "PST8PDT.",
            13, 100, 223, 28, kStatic},
       }},
  };
  return cases;
}

// Checks one control field by field without stopping at the first mismatch, so one run shows
// everything that differs. `where` names the dialog and the control's position, since the id may
// be -1.
void expect_control(const lum::platform::DialogItemTemplate& item, const ControlCase& c,
                    const std::string& where) {
  EXPECT_EQ(item.control_id(), c.id) << where;
  EXPECT_EQ(item.class_name, c.class_name) << where;
  // The text slot of a control can hold a resource number instead of a string. The icon controls
  // are expected to have an empty string there, which a look at the text alone might not tell from
  // a number.
  EXPECT_FALSE(item.text.is_number()) << where;
  EXPECT_EQ(item.text.text, c.text) << where;
  EXPECT_EQ(item.x, c.x) << where;
  EXPECT_EQ(item.y, c.y) << where;
  EXPECT_EQ(item.cx, c.cx) << where;
  EXPECT_EQ(item.cy, c.cy) << where;
  // The switch to hexadecimal comes after `where`, so it affects only the two style values in the
  // message.
  EXPECT_EQ(item.style, c.style) << where << std::hex << " style 0x" << item.style << ", expected 0x" << c.style;
  EXPECT_EQ(item.ex_style, 0u) << where;
}

// Walks the expected dialogs and compares the parsed template with each: header first, then font,
// then controls. The ASSERTs guard what later lines rely on, and a failure of one ends the whole
// test, so the dialogs after it are not looked at in that run.
TEST(ProgramResources, EveryDialogReadsBackAsDescribed) {
  for (const DialogCase& c : dialog_cases()) {
    const std::string name = "dialog " + std::to_string(c.id);
    const std::optional<DialogTemplate> t =
        lum::platform::load_dialog_template(program_instance(), MAKEINTRESOURCE(c.id));
    ASSERT_TRUE(t.has_value()) << name;
    // The older template form is expected, not the extended one, which lays out its fields
    // differently.
    EXPECT_FALSE(t->extended) << name;
    EXPECT_EQ(t->caption, c.caption) << name;
    EXPECT_EQ(t->x, c.x) << name;
    EXPECT_EQ(t->y, c.y) << name;
    EXPECT_EQ(t->cx, c.cx) << name;
    EXPECT_EQ(t->cy, c.cy) << name;
    EXPECT_EQ(t->style, c.style) << name << std::hex << " style 0x" << t->style;
    EXPECT_TRUE(t->has_font) << name;
    EXPECT_EQ(t->font_name, c.font) << name;
    EXPECT_EQ(t->point_size, c.points) << name;
    // Menu and window class may each be absent, a name or a number, so absence takes both tests:
    // no text and no number.
    EXPECT_TRUE(t->menu.text.empty() && !t->menu.is_number()) << name << " has a menu";
    EXPECT_TRUE(t->window_class.text.empty() && !t->window_class.is_number()) << name << " has a class";
    // The loop below indexes both lists with the same counter, so unequal lengths must stop the
    // test here or it would read past the end of the shorter one.
    ASSERT_EQ(t->items.size(), c.controls.size()) << name;
    for (std::size_t i = 0; i < c.controls.size(); ++i) {
      expect_control(t->items[i], c.controls[i], name + " control " + std::to_string(i));
    }
  }
}

// The same dialogs by the plain Windows calls, which find the raw resource without parsing it; the
// size shows that there is something in it.
TEST(ProgramResources, DialogsAreFoundThroughFindResource) {
  for (const DialogCase& c : dialog_cases()) {
    HRSRC found = FindResource(program_instance(), MAKEINTRESOURCE(c.id), RT_DIALOG);
    EXPECT_NE(found, nullptr) << "dialog " << c.id;
    EXPECT_GT(SizeofResource(program_instance(), found), 0u) << "dialog " << c.id;
  }
}

TEST(ProgramResources, VersionBlockHoldsTheSixValues) {
  const std::optional<lum::platform::VersionInfo> info = lum::platform::load_version_info(program_instance());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->signature, 0xFEEF04BDu);
  const struct {
    const char* key;
    const char* value;
  } values[] = {{"FileDescription", "Lumaterra Screen Saver for Windows"},
                {"FileVersion", "2.0"},
                {"InternalName", "LUMSAVE"},
                {"OriginalFilename", "LUMSAVE.SCR"},
                {"ProductName", "Lumaterra Screen Saver"},
                {"ProductVersion", "2.0.0.0"}};
  // Exactly one table is required before element 0 is used; the translations below are treated the
  // same way.
  ASSERT_EQ(info->string_tables.size(), 1u);
  // The block name is two hexadecimal numbers, the language and then the code page: 0809 is
  // English (United Kingdom) and 04E4 is 1252.
  EXPECT_EQ(info->string_tables[0].block, "080904E4");
  // The count together with the look-ups below makes the match exact: each of the listed keys is
  // there and no further one is.
  EXPECT_EQ(info->string_tables[0].values.size(), std::size(values));
  for (const auto& v : values) {
    // The look-up gives an optional, so a missing key fails as a mismatch, distinct from a key
    // whose value is an empty string.
    EXPECT_EQ(info->value("080904E4", v.key), std::optional<std::string>(v.value)) << v.key;
  }
  ASSERT_EQ(info->translations.size(), 1u);
  // As a number the halves are the other way round from the block name: the language is in the low
  // word and the code page in the high word.
  EXPECT_EQ(info->translations[0], 0x04E40809u) << "English (United Kingdom), code page 1252";
}

TEST(ProgramResources, IconGroup100HasImages) {
  const std::vector<lum::platform::IconImage> images =
      lum::platform::icon_group_images(program_instance(), MAKEINTRESOURCE(IDI_LUMSAVE));
  ASSERT_FALSE(images.empty());
  // Each image's data must be as long as its directory entry claims, and long enough for a 40-byte
  // header before its first byte is read.
  for (const auto& image : images) {
    ASSERT_GE(image.dib.size(), 40u);
    EXPECT_EQ(image.dib.size(), image.entry.bytes_in_resource);
    // The header begins with its own size, stored low byte first, so the first byte is 40.
    EXPECT_EQ(static_cast<int>(image.dib[0]), 40) << "a BITMAPINFOHEADER leads the image";
  }
  // Listing the images doesn't show that one can be picked, so the choice is tried as well.
  EXPECT_TRUE(lum::platform::choose_icon_image(program_instance(), MAKEINTRESOURCE(IDI_LUMSAVE), 32, 32, 8)
                  .has_value());
}

// These are looked up by name rather than by number. The type field takes both kinds: RT_BITMAP is
// a number in the form of a pointer, while "MAPVECTORS" is a type named by a string.
TEST(ProgramResources, DataResourcesAreFoundByTheirNames) {
  // Names as the program gives them: lower case for the bitmaps, mixed case
  // for the outline stream, all compared ignoring case.
  const struct {
    const char* name;
    LPCSTR type;
    DWORD size;  // 0: any
  } data[] = {{"earth", RT_BITMAP, 193264},
              {"moonicon", RT_BITMAP, 616},
              {"savesign", RT_BITMAP, 0},
              {"MapData", "MAPVECTORS", 0}};
  for (const auto& d : data) {
    HRSRC found = FindResource(program_instance(), d.name, d.type);
    // Stops here when nothing is found, because the handle is passed on to SizeofResource below.
    ASSERT_NE(found, nullptr) << d.name;
    // A size of 0 in the table leaves the length open and checks only that the resource is found.
    // A bitmap resource is stored without the 14-byte file header of a .bmp, so the sizes given
    // are those of the data after it.
    if (d.size != 0) {
      EXPECT_EQ(SizeofResource(program_instance(), found), d.size) << d.name;
    }
  }
}

}  // namespace
