// The line of time, zone and date in the user's national formats, from the
// program's own format texts.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "display/clock.h"
#include "display/text_line.h"
#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "tests/support/case_name.h"
#include "tests/support/saver_run.h"
#include "tests/support/res_image.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lum::test {
namespace {

// The order is iDate, iTime, sDate, sTime, s1159, s2359.
const IntlSettings kDefaults = {0, 0, "/", ":", "AM", "PM"};

// The formatting functions take their settings from the globals Intl and ZoneInfo and their format
// texts from the module in SaverInstance, so all three are set before each test. A test may then
// change single fields of Intl.
class TextLine : public ::testing::Test {
 protected:
  void SetUp() override {
    SaverInstance = platform::program_instance();
    Intl = kDefaults;
    // The offset is in seconds and positive west of Greenwich: 8 * 3600 is 28800.
    ZoneInfo = TimeZoneInfo{8 * 3600, 1, "PST", "PDT"};
  }
  void TearDown() override { Intl = kDefaults; }

  static std::string Time(SHORT h, SHORT m, SHORT s) {
    char buffer[kTextLineSize];
    FormatTimeText(buffer, sizeof buffer, h, m, s);
    return buffer;
  }
  static std::string Date(LONG year, SHORT month, SHORT day, SHORT weekday) {
    char buffer[kTextLineSize];
    FormatDateText(buffer, sizeof buffer, year, month, day, weekday);
    return buffer;
  }
};

TEST_F(TextLine, TimeFollowsTheClockKindAndMarkers) {
  struct Case {
    SHORT iTime;
    const char* s1159;
    const char* s2359;
    SHORT h, m, s;
    const char* expected;
  };
  // Only iTime 1 gives the 24-hour clock with a padded hour; 0 and 2 both give the 12-hour one,
  // where hours 0 and 12 read 12 and hour 15 reads 3. An empty marker still leaves the blank
  // before it, hence "9:30:00 ".
  const Case cases[] = {
      {1, "AM", "PM", 7, 5, 9, "07:05:09"},    {1, "AM", "PM", 23, 59, 59, "23:59:59"},
      {0, "AM", "PM", 15, 7, 9, "3:07:09 PM"}, {0, "AM", "PM", 0, 0, 0, "12:00:00 AM"},
      {0, "AM", "PM", 12, 0, 0, "12:00:00 PM"}, {0, "AM", "PM", 23, 0, 1, "11:00:01 PM"},
      {0, "AM", "PM", 11, 59, 59, "11:59:59 AM"}, {2, "AM", "PM", 13, 0, 0, "1:00:00 PM"},
      {0, "", "", 9, 30, 0, "9:30:00 "},         {0, "", "", 21, 30, 0, "9:30:00 "},
      {0, "vorm", "nachm", 10, 1, 2, "10:01:02 vorm"},
  };
  for (const Case& c : cases) {
    Intl.iTime = c.iTime;
    std::strcpy(Intl.s1159, c.s1159);
    // strncpy writes no terminator when the source fills the count. "nachm" is copied as "nach",
    // and the next line has to end it.
    std::strncpy(Intl.s2359, c.s2359, 4);
    Intl.s2359[4] = '\0';
    EXPECT_EQ(Time(c.h, c.m, c.s), c.expected) << "iTime " << c.iTime << ", " << c.h << ":" << c.m << ":" << c.s;
  }
}

TEST_F(TextLine, DateFieldsComeInTheOrderIDateGives) {
  struct Case {
    SHORT iDate;
    const char* sDate;
    LONG year;
    SHORT month, day, weekday;
    const char* expected;
  };
  // The first field is printed without padding and the other two with two digits, whichever field
  // comes first: year 5 gives "5-01-01" in front, and year 0 gives "00" at the end. Orders other
  // than 1 and 2 fall back to month, day, year. The month counts from 1 here and the weekday from
  // 0 for Sunday.
  const Case cases[] = {
      {0, "/", 97, 3, 5, 3, "Wed 3/05/97"},  {1, "/", 97, 3, 5, 3, "Wed 5/03/97"},
      {2, "/", 97, 3, 5, 3, "Wed 97/03/05"}, {3, "/", 97, 3, 5, 3, "Wed 3/05/97"},
      {-1, "/", 97, 3, 5, 3, "Wed 3/05/97"}, {0, "/", 0, 1, 1, 6, "Sat 1/01/00"},
      {2, "-", 5, 1, 1, 6, "Sat 5-01-01"},   {1, ".", 97, 3, 5, 3, "Wed 5.03.97"},
      {0, "/", 26, 12, 20, 0, "Sun 12/20/26"},
  };
  for (const Case& c : cases) {
    Intl.iDate = c.iDate;
    std::strcpy(Intl.sDate, c.sDate);
    EXPECT_EQ(Date(c.year, c.month, c.day, c.weekday), c.expected) << "iDate " << c.iDate;
  }
}

TEST_F(TextLine, LineIsTimeZoneAndDateBetweenThreeSpaces) {
  // The fields run second, minute, hour, day, month, year, weekday, day of the year, daylight
  // flag. Month and day of the year count from 0, so 2 is March and 63 is 31 + 28 + 5 - 1; the
  // line has to show month 3.
  TimeFields t{9, 7, 15, 5, 2, 97, 3, 63, 0};  // Wednesday 5 March 1997, 15:07:09
  char line[kTextLineSize];
  ComposeTextLine(line, sizeof line, t);
  EXPECT_STREQ(line, "   3:07:09 PM PST Wed 3/05/97   ");
  t.daylight = 1;
  ComposeTextLine(line, sizeof line, t);
  EXPECT_STREQ(line, "   3:07:09 PM PDT Wed 3/05/97   ") << "daylight-saving time takes the daylight name";
  t.daylight = 0;
  // The same instant is composed again, so only the changed settings can account for the new line.
  Intl.iTime = 1;
  Intl.iDate = 1;
  std::strcpy(Intl.sDate, ".");
  ComposeTextLine(line, sizeof line, t);
  EXPECT_STREQ(line, "   15:07:09 PST Wed 5.03.97   ");
}

TEST(IntlSettings, ReadFromWinIniAndCutToTheirSizes) {
  struct Case {
    const char* name;
    const char* winIni;
    IntlSettings expected;
  };
  // A separator keeps one character and a marker four, so ".-/" becomes "." and "morning" becomes
  // "morn". A key that is present but empty stays empty, while a missing key takes its default.
  const Case cases[] = {
      {"no intl section", "", {0, 0, "/", ":", "AM", "PM"}},
      {"all given", "[intl]\niDate=2\niTime=1\nsDate=-\nsTime=.\ns1159=am\ns2359=pm\n", {2, 1, "-", ".", "am", "pm"}},
      {"long values", "[intl]\nsDate=.-/\nsTime=::\ns1159=morning\ns2359=evening\n", {0, 0, ".", ":", "morn", "even"}},
      {"empty markers", "[intl]\ns1159=\ns2359=\n", {0, 0, "/", ":", "", ""}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // Declared after the folder, so it is destroyed first and the variable no longer names the
    // folder when that goes away.
    ScopedEnv windows("LUMATERRA_WINDOWS_DIR", dir.path());
    dir.write("win.ini", c.winIni);
    ReadIntlSettings();
    EXPECT_EQ(Intl.iDate, c.expected.iDate) << c.name;
    EXPECT_EQ(Intl.iTime, c.expected.iTime) << c.name;
    EXPECT_STREQ(Intl.sDate, c.expected.sDate) << c.name;
    EXPECT_STREQ(Intl.sTime, c.expected.sTime) << c.name;
    EXPECT_STREQ(Intl.s1159, c.expected.s1159) << c.name;
    EXPECT_STREQ(Intl.s2359, c.expected.s2359) << c.name;
  }
  Intl = kDefaults;
}

// A loaded text stays valid through nine further loads; the tenth overwrites it in place, so a
// caller that needs it longer must copy it. Since only pointers are compared, it doesn't matter
// which slot the first load happens to get.
TEST(ResourceTexts, ElevenLoadsReuseTheFirstSlot) {
  SaverInstance = platform::program_instance();
  LPSTR first = LoadResourceText(16);
  EXPECT_STREQ(first, "Sun");
  LPSTR slots[10] = {first};
  for (int i = 1; i < 10; ++i) {
    slots[i] = LoadResourceText(17);
    for (int j = 0; j < i; ++j) EXPECT_NE(slots[i], slots[j]) << "load " << i + 1 << " takes a slot of its own";
  }
  EXPECT_STREQ(first, "Sun") << "ten texts stay valid at once";
  LPSTR eleventh = LoadResourceText(22);
  // The pointer held since the first load now reads "Sat", though nothing was assigned to it.
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "Sat");
}

// A module whose day names are far longer than the program's, as a
// translation might make them.
class LongTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string day(78, 'D');
    // String resources come in blocks of 16, and block n starts at id (n - 1) * 16. Block 2
    // therefore starts at 16 and its index 8 is id 24; block 13 starts at 192 and its index 11 is
    // id 203.
    std::vector<std::string> block2(16);
    for (int i = 0; i < 7; ++i) block2[static_cast<std::size_t>(i)] = day;  // ids 16 to 22
    block2[8] = std::string(100, 'L');                                      // id 24
    std::vector<std::string> block13(16);  // ids 192 to 207
    // The line is composed from the texts of the module in SaverInstance, so this module needs
    // formats of its own: the 24-hour time, the 12-hour time with its marker, and the weekday with
    // the date.
    block13[8] = "%02d%s%02d%s%02d";
    block13[9] = "%d%s%02d%s%02d %s";
    block13[11] = "%s %ld%s%02d%s%02ld";
    ResImage texts;
    texts.strings(2, block2).strings(13, block13);
    SaverInstance = texts.register_as("maptests-long-texts");
    Intl = kDefaults;
    ZoneInfo = TimeZoneInfo{8 * 3600, 1, "PST", "PDT"};
  }
  // Later tests expect the program's own texts, such as "Sun" for id 16.
  void TearDown() override { SaverInstance = platform::program_instance(); }
};

TEST_F(LongTexts, ALoadedTextIsCutTo78Characters) {
  // One text is over the limit and one exactly at it: 100 characters come back as 78, and the 78
  // of a day name come back whole.
  EXPECT_EQ(std::string(LoadResourceText(24)), std::string(78, 'L'));
  EXPECT_EQ(std::string(LoadResourceText(16)), std::string(78, 'D'));
}

TEST_F(LongTexts, ALineTooLongForItsBufferIsCut) {
  const TimeFields t{9, 7, 15, 5, 2, 97, 3, 63, 0};
  // Eight extra bytes past the size passed on are filled with '#', so that a write beyond the end
  // shows.
  char guarded[kTextLineSize + 8];
  std::memset(guarded, '#', sizeof guarded);
  ComposeTextLine(guarded, kTextLineSize, t);
  const std::string line(guarded);
  // One byte of the buffer is left for the terminator.
  EXPECT_EQ(line.size(), static_cast<std::size_t>(kTextLineSize - 1));
  EXPECT_EQ(line.rfind("   3:07:09 PM PST DDDD", 0), 0u) << line;
  for (std::size_t i = kTextLineSize; i < sizeof guarded; ++i) EXPECT_EQ(guarded[i], '#') << "byte " << i;

  platform::headless::HeadlessSession session;
  HDC dc = GetDC(nullptr);
  // DrawTextLine composes the line for itself and leaves it in DrawnTextLine, where it must be cut
  // at the same place.
  DrawTextLine(dc, t, MapPlacement{10, 40, 330, 200});
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(std::string(DrawnTextLine), line);
}

TEST(TextLineDrawing, GreenOnBlackInTheBandAboveTheMap) {
  platform::headless::HeadlessOptions options;
  options.screen = {640, 480, 32};
  platform::headless::HeadlessSession session(options);
  SaverInstance = platform::program_instance();
  Intl = kDefaults;
  HDC dc = GetDC(nullptr);
  RECT all{0, 0, 640, 480};
  // On a white screen every pixel of another colour was put there by DrawTextLine.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  // DrawTextLine relies on this height being set beforehand. The band it may touch runs from
  // map.top - TextLineHeight up to, but not including, row 200.
  TextLineHeight = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
  const MapPlacement map{100, 200, 420, 360};
  DrawTextLine(dc, TimeFields{9, 7, 15, 5, 2, 97, 3, 63, 0}, map);
  ReleaseDC(nullptr, dc);

  const auto rgb = platform::gdi::screen_rgb();
  int green = 0, black = 0, outside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t p = rgb[static_cast<std::size_t>(y * 640 + x)] & 0xFFFFFF;
      if (p == 0xFFFFFFu) continue;
      const bool inBand = y >= map.top - TextLineHeight && y < map.top;
      if (!inBand) ++outside;
      green += p == 0x00FF00u;
      black += p == 0u;
    }
  }
  EXPECT_EQ(outside, 0) << "nothing is drawn outside the band of TextLineHeight above the map";
  EXPECT_GT(green, 50);
  EXPECT_GT(black, green) << "the line's background is opaque black";
}

// Where a cut line would be worse than none, a line wider than the saver
// window is left out, and one that fits is drawn whole.
struct MustFitCase {
  const char* name;
  int windowWidth;
  bool drawn;
};

const MustFitCase kMustFitCases[] = {
    {"narrower than the line", 120, false},
    {"wide enough", 640, true},
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the case type. It makes a failure show the case's name and not the bytes of the struct.
void PrintTo(const MustFitCase& c, std::ostream* os) { *os << c.name; }

class TextLineMustFitTable : public ::testing::TestWithParam<MustFitCase> {};

TEST_P(TextLineMustFitTable, LeavesOutALineWiderThanTheWindow) {
  const MustFitCase& c = GetParam();
  platform::headless::HeadlessOptions options;
  options.screen = {640, 480, 32};
  platform::headless::HeadlessSession session(options);
  SaverInstance = platform::program_instance();
  Intl = kDefaults;
  WNDCLASS plain{};
  plain.lpfnWndProc = DefWindowProc;
  plain.hInstance = SaverInstance;
  plain.lpszClassName = "LumMustFitTest";
  RegisterClass(&plain);
  SaverWindow = CreateWindowEx(0, "LumMustFitTest", "", WS_POPUP, 0, 0, c.windowWidth, 480, nullptr,
                               nullptr, SaverInstance, nullptr);
  ASSERT_NE(SaverWindow, nullptr) << c.name;
  // Drawn on the screen; the saver window, not shown, gives the width that
  // counts.
  HDC dc = GetDC(nullptr);
  RECT all{0, 0, c.windowWidth, 480};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  TextLineHeight = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
  // The flag is global, so it is set for this one call and cleared again before other tests draw.
  TextLineMustFit = TRUE;
  // The map takes half the window, 60 pixels of 120 or 320 of 640, so the window's width and the
  // map's can be told apart.
  const SHORT mapWidth = static_cast<SHORT>(c.windowWidth / 2);
  const MapPlacement map{0, 100, mapWidth, static_cast<SHORT>(100 + mapWidth / 2)};
  DrawTextLine(dc, TimeFields{9, 7, 15, 5, 2, 97, 3, 63, 0}, map);
  TextLineMustFit = FALSE;
  ReleaseDC(nullptr, dc);
  DestroyWindow(SaverWindow);
  // Cleared so that no later drawing measures a destroyed window.
  SaverWindow = nullptr;

  const auto rgb = platform::gdi::screen_rgb();
  int green = 0, greenAtEdges = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < c.windowWidth; ++x) {
      if ((rgb[static_cast<std::size_t>(y * 640 + x)] & 0xFFFFFF) != 0x00FF00u) continue;
      ++green;
      // A line cut by the window would leave green in the first or last column.
      if (x == 0 || x == c.windowWidth - 1) ++greenAtEdges;
    }
  }
  EXPECT_EQ(green > 0, c.drawn) << c.name << ": window " << c.windowWidth << " wide, " << green << " green pixels";
  EXPECT_EQ(greenAtEdges, 0) << c.name << ": the line reaches the window's edge";
  EXPECT_NE(std::string(DrawnTextLine).find("3:07:09 PM"), std::string::npos) << "the line is composed either way";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLineMustFitTable, ::testing::ValuesIn(kMustFitCases), ByCaseName{});

}  // namespace
}  // namespace lum::test
