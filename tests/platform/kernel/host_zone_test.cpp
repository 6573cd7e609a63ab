// The host's zone service over the C library: which TZ values it takes as
// rules, which files as zone files, and the computer's own zone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/clock/host_zone.h"
#include "platform/kernel/clock/zone_file.h"
#include "tests/support/scoped_env.h"
#include "win16.h"

namespace {

using lum::platform::is_posix_zone_rule;

// Checks how TZ values are sorted into rules, database zones, the system zone and values not
// understood. The first test looks only at the text of a rule; the HostZone tests open zones
// through LumOpenTimeZone and ask LumGetTimeZoneOffset about the zone opened last. That zone and
// the system zone's path outlive a test, so the fixture resets them. The files come from
// /usr/share/zoneinfo, which must be installed.
TEST(PosixZoneRule, TakesTheWholeFormAndNothingElse) {
  struct Case {
    const char* value;
    bool rule;
  };
  // The refused values each break one part of the form: a name of two letters, an hour above 24, a
  // start date without an end date, month 13, week 6, day J0 where J counts from 1, minute 60. A
  // changeover time may be negative or pass 24 hours, as /-2 and /26 show.
  const Case cases[] = {
      {"EST5", true},
      {"EST5EDT", true},
      {"EST5EDT4", true},
      {"CET-1CEST,M3.5.0,M10.5.0/3", true},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", true},
      {"<+0530>-5:30", true},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true},
      {"IST-2IDT,M3.4.4/26,M10.5.0", true},
      {"XXX3YYY,J60,300/2", true},
      {"NZST-12:00:00NZDT-13:00:00,M9.5.0,M4.1.0/3", true},
      {"", false},
      {"EST", false},
      {"ES5", false},
      {"EST25", false},
      {"EST5EDT,M3.5.0", false},
      {"EST5EDT,M13.1.0,M10.5.0", false},
      {"EST5EDT,M3.6.0,M10.5.0", false},
      {"EST5EDT,J0,J365", false},
      {"EST5 EDT", false},
      {"<+05", false},
      {"EST5:60", false},
      {"Mars/Olympus", false},
      {"Europe/Berlin", false},
      {"CET-1CEST,M3.5.0,M10.5.0/3x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_posix_zone_rule(c.value), c.rule) << "TZ=" << c.value;
}

class HostZone : public ::testing::Test {
 protected:
  void TearDown() override {
    // The path goes back first, so that the call after it already runs with the saved one.
    lum::platform::set_system_zone_file(saved_);
    LumOpenTimeZone(nullptr, nullptr, 0);
  }
  static UINT Open(const std::string& tz, std::string* name = nullptr) {
    char buffer[LUM_ZONE_NAME_SIZE];
    const UINT kind = LumOpenTimeZone(tz.c_str(), buffer, sizeof buffer);
    if (name != nullptr) *name = buffer;
    return kind;
  }
  std::string saved_ = lum::platform::system_zone_file();
};

TEST_F(HostZone, ReadsOnlyRegularZoneFilesAndNeverWaits) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lum-zone-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  // Opening a FIFO for reading blocks until a writer comes, and none ever does here; a service
  // that opened it plainly would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", dir / "tokyo");
  struct Case {
    std::string tz;
    UINT kind;
  };
  // A leading colon marks the rest as a file, by database name or by full path. The 5000 letters
  // and a digit have the shape of a rule, so only their length speaks against them.
  const Case cases[] = {
      {"Asia/Tokyo", LUM_ZONE_DATABASE},
      {":Asia/Tokyo", LUM_ZONE_DATABASE},
      {":" + (dir / "tokyo").string(), LUM_ZONE_DATABASE},
      {"Europe", LUM_ZONE_UNKNOWN},                 // a folder of the database
      {":" + fifo, LUM_ZONE_UNKNOWN},               // would block a reader
      {":/dev/zero", LUM_ZONE_UNKNOWN},
      {":", LUM_ZONE_UNKNOWN},
      {"../../../etc/passwd", LUM_ZONE_UNKNOWN},
      {std::string(5000, 'A') + "5", LUM_ZONE_UNKNOWN},  // longer than any zone
      {"JST-9", LUM_ZONE_RULES},
  };
  for (const Case& c : cases) EXPECT_EQ(Open(c.tz), c.kind) << "TZ=" << c.tz.substr(0, 80);
  std::filesystem::remove_all(dir);
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  // The cast matters where char is signed: a byte of 0x80 or more would otherwise extend its sign
  // over the bytes already gathered. Bytes 0, 0, 1, 2 give 258.
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The size of a zone file's header and its 32-bit part.
std::size_t FirstPart(const std::string& b) {
  const std::uint32_t isut = BigEndian(b, 20), isstd = BigEndian(b, 24), leap = BigEndian(b, 28),
                      times = BigEndian(b, 32), types = BigEndian(b, 36), chars = BigEndian(b, 40);
  // A transition takes a 4-byte time and a 1-byte type index, a type 6 bytes, a leap second 8. Two
  // transitions, three types and 8 characters make 44 + 10 + 18 + 8 = 80.
  return 44 + times * 5 + types * 6 + chars + leap * 8 + isstd + isut;
}

TEST_F(HostZone, ADamagedZoneFileIsAValueNotUnderstoodAndGivesUtc) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lum-zone-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string whole = Bytes("/usr/share/zoneinfo/Europe/Berlin");
  // Guards the reads and writes at offsets from the second header below, which do no bounds checks
  // of their own.
  ASSERT_GT(whole.size(), FirstPart(whole) + 44) << "a zone file of version 2 or later";
  const std::size_t second = FirstPart(whole);
  // The 64-bit part's counts and where its transitions' types begin.
  const std::uint32_t times = BigEndian(whole, second + 32);
  std::string bad_type = whole;
  // Times in this part are 8 bytes each, so the type indexes start after times * 8. Index 200 is
  // far beyond the types Berlin has.
  bad_type[second + 44 + times * 8] = static_cast<char>(200);
  std::string no_types = whole;
  for (std::size_t i = 36; i < 40; ++i) no_types[second + i] = '\0';
  // For the cut before the last byte, the search starts at size - 2 to pass over the final newline
  // and finds the one that opens the footer; one less drops the last data byte too.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"the header alone", whole.substr(0, 44)},
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"cut after its 32-bit part", whole.substr(0, second)},
      {"cut before its last byte of data", whole.substr(0, whole.rfind('\n', whole.size() - 2) - 1)},
      {"a transition to a type it has not", bad_type},
      {"no types at all", no_types},
      {"an unknown version", whole.substr(0, 4) + "1" + whole.substr(5)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = dir / "damaged";
    // The unnamed stream closes at the end of the statement, so the bytes are on file before Open
    // reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string name;
    EXPECT_EQ(Open(":" + file.string(), &name), static_cast<UINT>(LUM_ZONE_UNKNOWN)) << c.name;
    EXPECT_EQ(name, "UTC") << c.name;
    LUMZONEOFFSET offset;
    // Noon UTC on 1 July 2024, when Berlin is two hours ahead: a zone taken over in part would
    // show in the bias. The offset is filled in even though the call returns false.
    EXPECT_FALSE(LumGetTimeZoneOffset(1719835200, &offset)) << c.name;
    EXPECT_EQ(offset.bias, 0) << c.name;
    EXPECT_STREQ(offset.abbreviation, "UTC") << c.name;
  }
  std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Berlin", dir / "whole");
  // The control: the undamaged file opens by the same kind of path, so the refusals above come
  // from the damage.
  EXPECT_EQ(Open(":" + (dir / "whole").string()), static_cast<UINT>(LUM_ZONE_DATABASE)) << "the same file whole";
  std::filesystem::remove_all(dir);
}

TEST_F(HostZone, EveryZoneFileOfTheDatabaseIsWhole) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/zoneinfo")) {
    // The folder also holds plain text tables; the first four bytes tell zone files from them.
    if (!entry.is_regular_file() || Bytes(entry.path()).substr(0, 4) != "TZif") continue;
    ++files;
    EXPECT_TRUE(lum::platform::is_whole_zone_file(entry.path().string())) << entry.path();
  }
  // Keeps the test from passing on an empty or sparse database, where the loop would check little
  // or nothing.
  EXPECT_GT(files, 300) << "the database's zone files";
}

TEST_F(HostZone, TheComputersZoneAndItsOffsets) {
  lum::platform::set_system_zone_file("/usr/share/zoneinfo/Australia/Sydney");
  std::string name;
  {
    const lum::test::ScopedEnv empty("TZ", std::string());
    EXPECT_EQ(Open("", &name), static_cast<UINT>(LUM_ZONE_SYSTEM));
    // The environment stays as the program found it: TZ empty, not the file.
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "");
  }
  LUMZONEOFFSET offset;
  ASSERT_TRUE(LumGetTimeZoneOffset(1704067200, &offset));  // 2024-01-01T00:00:00Z: summer there
  // The bias is in seconds and negative east of Greenwich: ten hours plus one of summer time is
  // 39600. The zone opened inside the block is still the one asked.
  EXPECT_EQ(offset.bias, -39600);
  EXPECT_TRUE(offset.daylight);
  EXPECT_STREQ(offset.abbreviation, "AEDT");

  // Sydney is still open at this point, so the same instant must now give UTC rather than the
  // earlier answer.
  lum::platform::set_system_zone_file("/nonexistent/localtime");
  EXPECT_EQ(Open("", &name), static_cast<UINT>(LUM_ZONE_UNKNOWN));
  EXPECT_EQ(name, "UTC");
  EXPECT_FALSE(LumGetTimeZoneOffset(1704067200, &offset));
  EXPECT_EQ(offset.bias, 0);
  EXPECT_STREQ(offset.abbreviation, "UTC");
}

}  // namespace
