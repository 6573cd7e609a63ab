// lumsnap: its command line, the names of a sequence's pictures, the facts
// it prints, and that its first picture is the frame of the --at instant
// whatever start-up delay the saver runs first.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/text/code_page.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_field.h"
#include "tests/tools/lumsnap_run.h"
#include "tests/tools/png_file.h"
#include "tools/lumsnap/json_text.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

using snapshot::Options;
using snapshot::parse_options;

// lumsnap as its own program in TZ=GMT0, its standard output and error
// together, its settings files from `windowsDir` when one is given.
Ran RunProgram(const std::string& args, const std::string& windowsDir = "") {
  // The assignment ends in a space so that it stands in front of the shell command, and its value
  // sits in single quotes, so a directory with spaces works but windowsDir must hold no single
  // quote. When windowsDir is empty nothing is set at all, which is not the same as setting the
  // variable to an empty text.
  const std::string env = windowsDir.empty() ? "" : "LUMATERRA_WINDOWS_DIR='" + windowsDir + "' ";
  return RunLumsnap(args, std::string("GMT0"), ErrorOutput::WithStandardOutput, env);
}

// The table calls parse_options inside the test, which is quick and shows the error text itself.
// One row then goes through the program, to show that a refusal also reaches its output and its
// exit code.
TEST(LumsnapOptions, ABadOptionOrValueNamesItself) {
  struct Case {
    std::vector<std::string> args;
    // A part that the error must contain, not the whole message, so the wording around it may
    // change freely.
    std::string named;
  };
  // Some values are well formed and wrong only in the calendar, as month 13 and 30 February.
  // 31622400 seconds are 366 days of 86400, so 31622401 is the first interval refused. The wide
  // pattern comes with --frames 2 because a single picture takes the pattern as its name and its
  // width would not count.
  const Case cases[] = {
      {{"--depth", "7"}, "--depth: '7'"},
      {{"--depth"}, "--depth"},
      {{"--size", "640x"}, "--size: '640x'"},
      {{"--size", "10x10"}, "--size: '10x10'"},
      {{"--at", "2026-13-01T00:00:00Z"}, "--at: '2026-13-01T00:00:00Z'"},
      {{"--at", "2026-02-30T00:00:00Z"}, "--at: '2026-02-30T00:00:00Z'"},
      {{"--at", "2026-12-21T12:00:00+01:00"}, "--at"},
      {{"--seed", "x"}, "--seed: 'x'"},
      {{"--frames", "0"}, "--frames: '0'"},
      {{"--every", "-5"}, "--every: '-5' is not a number of seconds from 1 to 31622400"},
      {{"--every", "31622401"}, "--every: '31622401' is not a number of seconds from 1 to 31622400"},
      {{"--frames", "2", "--out", "f-%999d.png"}, "--out: 'f-%999d.png'"},
      {{"--out"}, "--out"},
      {{"--bogus"}, "'--bogus'"},
      {{"--moon-view", "east"}, "--moon-view must be north, south or zone, not \"east\""},
      {{"--moon-view"}, "--moon-view needs"},
      {{"--place", "10,200"}, "--place must be LATITUDE,LONGITUDE"},
      {{"--place"}, "--place needs"},
  };
  for (const Case& c : cases) {
    const snapshot::Parsed p = parse_options(c.args);
    EXPECT_FALSE(p.options.has_value()) << c.args[0];
    EXPECT_NE(p.error.find(c.named), std::string::npos) << "error: " << p.error << ", expected to name " << c.named;
  }
  const Ran ran = RunProgram("--depth 7");
  EXPECT_NE(ran.code, 0);
  EXPECT_NE(ran.out.find("--depth: '7'"), std::string::npos) << ran.out;
}

TEST(LumsnapOptions, GoodValuesAndTheDefaults) {
  const Options defaults = *parse_options({}).options;
  EXPECT_EQ(defaults.width, 1024);
  EXPECT_EQ(defaults.height, 768);
  EXPECT_EQ(defaults.depth, 8);
  EXPECT_EQ(defaults.frames, 1);
  EXPECT_FALSE(defaults.at_given);
  const Options o = *parse_options({"--at", "2000-01-01T12:00:00Z", "--size", "1240x700", "--depth", "4", "--seed",
                                    "77", "--frames", "3", "--every", "5", "--out", "x.png", "--json"})
                         .options;
  // 2000 began at 946684800 seconds after the epoch, and noon is 43200 later: 946728000.
  EXPECT_EQ(o.at, 946728000);
  EXPECT_EQ(o.width, 1240);
  EXPECT_EQ(o.height, 700);
  EXPECT_EQ(o.depth, 4);
  EXPECT_EQ(o.seed, 77u);
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.every, 5);
  EXPECT_EQ(o.out, "x.png");
  EXPECT_TRUE(o.json);
  const Ran help = RunProgram("--help");
  EXPECT_EQ(help.code, 0);
  // The help names each option's limits, as the refusals do.
  for (const char* said : {"--at", "from 1980 to 2099", "2099-12-31T23:59:59Z", "each from 64 to 8192",
                           "low 16 bits", "1 to 100000", "1 to 31622400"}) {
    EXPECT_NE(help.out.find(said), std::string::npos) << "--help does not say " << said << ":\n" << help.out;
  }
}

// Each sky option given on the command line shows what its key in
// control.ini shows, and neither is written to the file.
TEST(Lumsnap, EachSkyOptionShowsWhatItsKeyShows) {
  struct Case {
    std::vector<std::string> flags;
    // Whole lines of control.ini, each with its own line end, since they are appended to the
    // StartupScreen line as they stand.
    const char* keys;
  };
  const Case cases[] = {
      {{"--twilight"}, "Twilight=1\n"},
      {{"--sun-mark"}, "SunMark=1\n"},
      {{"--moon-view", "south"}, "MoonView=1\n"},
      {{"--moon-view", "zone"}, "MoonView=2\n"},
      {{"--my-place", "--place", "-33.87,151.21"}, "MyPlace=1\nPlaceLatitude=-33.87\nPlaceLongitude=151.21\n"},
  };
  TempDir out;
  for (const Case& c : cases) {
    for (const char* depth : {"8", "32"}) {
      // Runs lumsnap once and reads its picture back. The flags and the keys are its only inputs
      // that differ between the two calls below, so a difference in pixels can come only from
      // them.
      const auto picture = [&](const std::vector<std::string>& flags, const std::string& keys, const char* name) {
        std::vector<std::string> args{"--at", "2026-12-21T21:30:00Z", "--size", "640x480", "--depth", depth, "--out",
                                      out.file(name)};
        args.insert(args.end(), flags.begin(), flags.end());
        // The zone is ten hours east of UTC with an hour of daylight time from October to April,
        // so 21:30 UTC on 21 December is 8:30 AM on the 22nd there.
        Snap(args, "StartupScreen=0\n" + keys, std::string("AEST-10AEDT,M10.1.0,M4.1.0/3"));
        return read_png(out.file(name));
      };
      const auto flagged = picture(c.flags, "", "flag.png");
      const auto keyed = picture({}, c.keys, "key.png");
      // Must be an ASSERT: both results are dereferenced on the next line, and an empty one has no
      // pixels to compare.
      ASSERT_TRUE(flagged && keyed) << c.keys;
      // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole arrays
      // of pixels.
      EXPECT_TRUE(flagged->rgb == keyed->rgb) << c.flags[0] << " at depth " << depth << " against " << c.keys;
    }
  }
}

// The saver seeds its random numbers from the low 16 bits of the tick
// count, and so lumsnap's --seed counts only those.
TEST(Lumsnap, OnlyTheLowSixteenBitsOfTheSeedCount) {
  TempDir out;
  // Gives the map's position as one text, "left,top", which stands for what the seed chose. A run
  // without exactly one picture gives "none"; were all runs to fail so, the first two comparisons
  // would still hold, and it is the last one, seeds 9 and 10, that would fail.
  const auto placement = [&](const char* seed) {
    const auto pictures = Snap({"--at", "2026-06-21T06:30:00Z", "--size", "640x480", "--seed", seed, "--json", "--out",
                                out.file("seed.png")},
                               "StartupScreen=0\n", std::string("GMT0"));
    return pictures.size() == 1 ? Field(pictures[0].json, "left") + "," + Field(pictures[0].json, "top") : "none";
  };
  EXPECT_EQ(placement("9"), placement("65545")) << "seeds 9 and 65536 + 9";
  // 4294901769 is 0xFFFF0009: every high bit is set, the low half is 9, and the number still fits
  // in 32 bits.
  EXPECT_EQ(placement("9"), placement("4294901769")) << "seeds 9 and 65535 * 65536 + 9";
  EXPECT_NE(placement("9"), placement("10")) << "seeds 9 and 10";
}

TEST(LumsnapOptions, SequencePicturesAreNamedByIndex) {
  struct Case {
    const char* pattern;
    int index, count;
    std::string name;
  };
  // With a count of 1 the pattern is the name, even when it holds a %d. In a sequence the index
  // replaces the %d; without one, "-2" goes before the extension, or at the end where there is
  // none. A width without a zero pads with spaces, so %40d of 3 is 39 spaces and the digit.
  const Case cases[] = {
      {"frame-%03d.png", 7, 10, "frame-007.png"}, {"frame-%d.png", 12, 20, "frame-12.png"},
      {"shot.png", 2, 3, "shot-2.png"},           {"shot.png", 0, 1, "shot.png"},
      {"frame-%03d.png", 0, 1, "frame-%03d.png"}, {"noext", 1, 2, "noext-1"},
      {"w-%40d.png", 3, 5, "w-" + std::string(39, ' ') + "3.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(snapshot::picture_name(c.pattern, c.index, c.count), c.name) << c.pattern;
  // Wide fields give each picture a name of its own; one too long for a file
  // system is refused.
  for (const char* wide : {"w-%32d.png", "w-%40d.png", "w-%200d.png"}) {
    EXPECT_TRUE(snapshot::names_are_distinct(wide, 100)) << wide;
    EXPECT_TRUE(parse_options({"--frames", "100", "--out", wide}).options.has_value()) << wide;
  }
  // This name would have 306 characters: "w-", 300 for the number and ".png". Common file systems
  // stop at 255 bytes, while the %200d above makes only 206.
  EXPECT_FALSE(snapshot::names_are_distinct("w-%300d.png", 2));
  EXPECT_TRUE(snapshot::names_are_distinct("w-%300d.png", 1)) << "a single picture takes the pattern as its name";
}

TEST(Lumsnap, TheFirstPictureIsTheFrameOfTheAtInstantAfterAnyStartUpDelay) {
  struct Case {
    const char* name;
    const char* options;
    // No value leaves TZ unset, and an empty text sets it to nothing. The table keeps them apart
    // because they are two different environments.
    std::optional<std::string> tz;
  };
  const Case cases[] = {
      {"sign off, TZ present", "StartupScreen=0\n", std::string("GMT0")},
      {"sign on, TZ present", "StartupScreen=1\n", std::string("EST5EDT")},
      {"sign off, TZ empty", "StartupScreen=0\n", std::string("")},
      {"sign on, TZ absent", "StartupScreen=1\n", std::nullopt},
      {"sign off, TZ absent", "StartupScreen=0\n", std::nullopt},
  };
  TempDir out;
  for (const Case& c : cases) {
    const auto pictures =
        Snap({"--at", "2026-12-21T12:00:00Z", "--size", "640x480", "--json", "--out", out.file("a.png")}, c.options, c.tz);
    // An ASSERT, because pictures[0] is read below and an empty list has no such element.
    ASSERT_EQ(pictures.size(), 1u) << c.name;
    // Field hands back the value as it stands in the JSON, so a text keeps its quotes and the
    // expected value must carry them too.
    EXPECT_EQ(Field(pictures[0].json, "utc"), "\"2026-12-21T12:00:00Z\"") << c.name;
    EXPECT_TRUE(std::filesystem::exists(out.file("a.png"))) << c.name;
  }
}

TEST(Lumsnap, ALongIntervalJumpsTheClockToEachPicture) {
  TempDir out;
  // The interval is the largest that --every takes, 366 days. From 21 June 2026 it passes a year
  // of 365 days and lands on 22 June 2027; the next step takes in 29 February 2028 and so lands on
  // 22 June again.
  const auto pictures = Snap({"--at", "2026-06-21T06:30:00Z", "--size", "320x240", "--frames", "3", "--every",
                              "31622400", "--json", "--out", out.file("y-%d.png")},
                             "StartupScreen=0\n", std::string("GMT0"));
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(Field(pictures[0].json, "utc"), "\"2026-06-21T06:30:00Z\"");
  EXPECT_EQ(Field(pictures[1].json, "utc"), "\"2027-06-22T06:30:00Z\"") << "366 days on";
  EXPECT_EQ(Field(pictures[2].json, "utc"), "\"2028-06-22T06:30:00Z\"");
}

TEST(Lumsnap, PrintsTheFactsOfEachPicture) {
  TempDir out;
  const auto pictures = Snap({"--at", "2026-06-21T06:30:00Z", "--size", "640x480", "--depth", "4", "--frames", "3",
                              "--every", "60", "--json", "--out", out.file("f-%02d.png")},
                             "StartupScreen=0\nShowMoon=1\n", std::string("GMT0"));
  ASSERT_EQ(pictures.size(), 3u);
  const char* utcs[] = {"\"2026-06-21T06:30:00Z\"", "\"2026-06-21T06:31:00Z\"", "\"2026-06-21T06:32:00Z\""};
  for (int i = 0; i < 3; ++i) {
    const std::string& j = pictures[static_cast<std::size_t>(i)].json;
    // "f-0" and the index match %02d only for indexes below 10, which three pictures keep to.
    EXPECT_EQ(pictures[static_cast<std::size_t>(i)].path, out.file("f-0" + std::to_string(i) + ".png"));
    EXPECT_TRUE(std::filesystem::exists(pictures[static_cast<std::size_t>(i)].path));
    EXPECT_EQ(Field(j, "utc"), utcs[i]) << "picture " << i;
    // Looks only for the key's name with its quotes and colon, at whatever depth of the JSON it
    // stands. The values are checked separately, where a test needs them.
    for (const char* key : {"jd", "sun", "ra", "dec", "gmst", "grid", "cols", "rows", "noon_column", "placement", "map",
                            "left", "top", "right", "bottom", "terminator", "moon", "longitude", "latitude", "phase",
                            "x", "y", "text_line", "display_class"}) {
      EXPECT_NE(j.find(std::string("\"") + key + "\":"), std::string::npos) << key << " in " << j.substr(0, 200);
    }
    // Depth 4 gives 2 to the 4th, 16 colors.
    EXPECT_EQ(Field(j, "display_class"), "16");
    // The terminator lists one entry per grid row.
    const auto open = j.find("\"terminator\":[");
    // The first closing bracket after the opening one ends the list, which holds as long as its
    // entries are not lists themselves.
    const auto close = j.find(']', open);
    const std::string list = j.substr(open, close - open);
    // A list of n entries has n - 1 commas, so 3 entries show 2 commas and count as 3.
    EXPECT_EQ(std::count(list.begin(), list.end(), ',') + 1, std::stoi(Field(j, "rows")));
  }
  EXPECT_NE(Field(pictures[0].json, "text_line").find("6:30:00 AM GMT Sun 6/21/26"), std::string::npos)
      << Field(pictures[0].json, "text_line");
  // Without the Moon there are no Moon facts.
  const auto moonless = Snap({"--at", "2026-06-21T06:30:00Z", "--size", "640x480", "--json", "--out", out.file("m.png")},
                             "StartupScreen=0\nShowMoon=0\n", std::string("GMT0"));
  ASSERT_EQ(moonless.size(), 1u);
  EXPECT_EQ(moonless[0].json.find("\"moon\""), std::string::npos);
}

TEST(Lumsnap, EachPictureTellsTheMomentItShowsAndTheMomentOfItsMap) {
  // Half a minute past: the text line of each picture reads :30, its map
  // was made when its minute first ticked, which is no later.
  TempDir out;
  const auto pictures = Snap({"--at", "2026-06-21T12:00:30Z", "--size", "640x480", "--frames", "3", "--every", "60",
                              "--json", "--out", out.file("h-%d.png")},
                             "StartupScreen=0\n", std::string("GMT0"));
  ASSERT_EQ(pictures.size(), 3u);
  const struct {
    const char* utc;
    // Stops after the minute and its colon, so the second at which the map was made is left open.
    const char* minute;  // of the map's moment
    const char* text;
  } want[] = {{"\"2026-06-21T12:00:30Z\"", "\"2026-06-21T12:00:", "12:00:30 PM"},
              {"\"2026-06-21T12:01:30Z\"", "\"2026-06-21T12:01:", "12:01:30 PM"},
              {"\"2026-06-21T12:02:30Z\"", "\"2026-06-21T12:02:", "12:02:30 PM"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& j = pictures[i].json;
    const std::string map_utc = Field(j, "map_utc");
    EXPECT_EQ(Field(j, "utc"), want[i].utc) << "picture " << i;
    // rfind with position 0 can match only at the start, so this asks whether map_utc begins with
    // the minute.
    EXPECT_EQ(map_utc.rfind(want[i].minute, 0), 0u) << "picture " << i << ": map of " << map_utc;
    // Comparing the texts compares the times, because both have the same fixed width and run from
    // year down to second.
    EXPECT_LE(map_utc, Field(j, "utc")) << "picture " << i << ": the map is of a later moment than the picture";
    EXPECT_NE(Field(j, "text_line").find(want[i].text), std::string::npos)
        << "picture " << i << ": " << Field(j, "text_line") << ", wanted " << want[i].text;
  }
  EXPECT_EQ(Field(pictures[0].json, "map_utc"), Field(pictures[0].json, "utc")) << "the first picture is a full frame";
}

TEST(Lumsnap, AnOutputThatCannotBeWrittenSaysSoAndLeavesNothing) {
  TempDir out;
  const std::string path = out.file("missing-dir/x.png");
  // Snap puts the program's exit code here. It starts at 0, so the check below fails unless a
  // failure is really reported.
  int code = 0;
  const auto pictures =
      Snap({"--at", "2026-06-21T06:30:00Z", "--size", "320x240", "--out", path}, "StartupScreen=0\n",
           std::string("GMT0"), &code);
  EXPECT_NE(code, 0);
  EXPECT_TRUE(pictures.empty());
  // Shows that neither a partial picture nor the absent folder was made on the way to the failure.
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  // Its settings files, too, come from a directory of the test's own.
  const Ran ran = RunProgram("--size 320x240 --out '" + path + "'", out.path());
  EXPECT_NE(ran.code, 0);
  EXPECT_NE(ran.out.find("cannot write " + path), std::string::npos) << ran.out;
}

TEST(Lumsnap, APipeOrFolderAtTheOutputIsRefusedInOneLineAndALinkIsReplacedNotFollowed) {
  TempDir out;
  // Opening a pipe for writing waits until somebody reads it, and nobody does here. The program
  // must therefore refuse it before opening it; otherwise this test would hang instead of failing.
  ASSERT_EQ(mkfifo(out.file("pipe.png").c_str(), 0600), 0);
  std::filesystem::create_directory(out.file("folder.png"));
  for (const char* name : {"pipe.png", "folder.png"}) {
    const Ran ran = RunProgram("--size 320x240 --out '" + out.file(name) + "'", out.path());
    EXPECT_EQ(ran.code, 1) << name;
    // Compares the whole output, both streams together, so a second line or a stray warning fails
    // too.
    EXPECT_EQ(ran.out, "lumsnap: cannot write " + out.file(name) + ": Something other than a file is in its place\n")
        << name;
  }
  // The word struct is needed because stat is also the name of a function.
  struct stat info {};
  ASSERT_EQ(lstat(out.file("pipe.png").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is left as it was";

  out.write("victim", "not a picture");
  ASSERT_EQ(symlink(out.file("victim").c_str(), out.file("link.png").c_str()), 0);
  const Ran ran = RunProgram("--size 320x240 --out '" + out.file("link.png") + "'", out.path());
  EXPECT_EQ(ran.code, 0) << ran.out;
  EXPECT_FALSE(std::filesystem::is_symlink(out.file("link.png"))) << "the link is replaced by the picture";
  std::ifstream victim(out.file("victim"));
  // Had the program written through the link, the picture's bytes would stand here in place of the
  // text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), std::istreambuf_iterator<char>()), "not a picture");
}

TEST(LumsnapJson, EveryByteOfATextIsValidUtf8) {
  // An int, because an unsigned char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const std::string text = "<" + std::string(1, static_cast<char>(b)) + ">";
    const std::string json = snapshot::json_string(text);
    const std::u32string read = platform::characters_of_utf8(json);
    // Read back: the quotes, the brackets and the byte's one character (or
    // its escape, which is plain ASCII).
    const char32_t c = platform::unicode_of(static_cast<unsigned char>(b));
    // JSON demands an escape for control characters, the quote and the backslash; other bytes must
    // come back as one character each.
    const bool escaped = b < 0x20 || b == '"' || b == '\\';
    if (!escaped) {
      EXPECT_EQ(read, std::u32string(U"\"<") + c + U">\"") << "byte " << b;
    } else {
      EXPECT_EQ(json.find_first_of("\x80\xC0\xE0"), std::string::npos) << "byte " << b;
      // Positions 0 and 1 are the opening quote and "<", so the escape of the byte starts at 2.
      EXPECT_EQ(json[2], '\\') << "byte " << b;
    }
  }
  // Byte 0x80 is the euro sign in the Windows code page, U+20AC, which UTF-8 writes as the three
  // bytes E2 82 AC.
  EXPECT_EQ(snapshot::json_string("\x80PM"), "\"\xE2\x82\xAC" "PM\"");
  EXPECT_EQ(snapshot::json_file_name("caf\xC3\xA9.png"), "\"caf\xC3\xA9.png\"") << "a UTF-8 name is kept";
  // E9 followed by a dot is not valid UTF-8, so the name is read as the code page, where E9 is the
  // same letter that C3 A9 spells in UTF-8.
  EXPECT_EQ(snapshot::json_file_name("caf\xE9.png"), "\"caf\xC3\xA9.png\"") << "any other is read as the code page";
}

TEST(Lumsnap, TheTextLineOfAWinIniMarkerIsPrintedAsItsCharacter) {
  TempDir dir;
  // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
  // and the A of AM is one. The time below is before noon in a 12-hour clock, so s1159 is the
  // marker that shows.
  dir.write("win.ini", "[intl]\niTime=0\ns1159=\x80" "AM\n");
  dir.write("control.ini", "[Screen Saver.Lumaterra]\nStartupScreen=0\n");
  const Ran ran = RunProgram("--at 2026-06-21T06:30:00Z --size 320x240 --json --out '" + dir.file("a.png") + "'",
                             dir.path());
  ASSERT_EQ(ran.code, 0) << ran.out;
  // RunProgram sets TZ=GMT0, so 06:30 UTC is also the local time in the line.
  EXPECT_NE(ran.out.find("6:30:00 \xE2\x82\xAC" "AM GMT"), std::string::npos) << ran.out.substr(0, 400);
}

}  // namespace
}  // namespace lum::test
