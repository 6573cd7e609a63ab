// The profile calls against the documented behaviour: lookups, integer and
// string reads, writes that keep every other byte, file placement, and the
// odd files a user's editor can leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

using namespace std::string_literals;
using ProfileRead = lum::platform::testing::ProfileTest;
using ProfileWrite = lum::platform::testing::ProfileTest;
using ProfilePlace = lum::platform::testing::ProfileTest;
using lum::platform::testing::run_as_ordinary_user;

// Each test lays down a file byte for byte through the fixture, makes a profile call, and compares
// the result, the caller's buffer or the file's bytes afterwards. The three fixture names are
// aliases of one class and only group the tests by reading, writing and placement. Most checks are
// table-driven, and the first two tables share this sample. Its order matters: the second ShowMoon
// and the second [INTL] must stay below the first ones, because the tables expect the first match
// to win.
const std::string kSample =
    "; saver settings\r\n"
    "outside=before any section\r\n"
    "[Screen Saver.Lumaterra]\r\n"
    "  ShowMoon = 0  \r\n"
    "PWProtected=102abc\r\n"
    "Empty=\r\n"
    "Word=yes\r\n"
    "Negative=-5\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Huge=4294967297\r\n"
    "Padded=   12\r\n"
    "ShowMoon=1\r\n"
    "\r\n"
    "[intl]\r\n"
    "sDate=.\r\n"
    "[INTL]\r\n"
    "sDate=-\r\n"
    "sTime=:\r\n";

TEST_F(ProfileRead, IntegersTakeTheLeadingDigits) {
  write("control.ini", kSample);
  // The defaults differ from what a found key yields, so a 0 proves the key was found and had no
  // leading digits, while the default proves it was not found. Huge is 4294967296 + 1, which
  // leaves 1 in 32 bits. A default of -1 comes back as the largest UINT, since the return type is
  // unsigned.
  const struct {
    const char* section;
    const char* key;
    int default_value;
    UINT expected;
  } cases[] = {
      {"Screen Saver.Lumaterra", "ShowMoon", 7, 0},       // blanks around key and value
      {"screen saver.lumaterra", "showmoon", 7, 0},       // case ignored
      {"Screen Saver.Lumaterra", "PWProtected", 7, 102},  // "102abc"
      {"Screen Saver.Lumaterra", "Word", 7, 0},           // not a number
      {"Screen Saver.Lumaterra", "Empty", 7, 0},          // present but empty
      {"Screen Saver.Lumaterra", "Negative", 7, 0},       // a sign is not a digit
      {"Screen Saver.Lumaterra", "Padded", 7, 12},
      {"Screen Saver.Lumaterra", "Huge", 7, 1},           // wraps at 32 bits
      {"Screen Saver.Lumaterra", "Missing", 7, 7},        // default
      {"Screen Saver.Lumaterra", "Missing", -1, static_cast<UINT>(-1)},
      {"No Such Section", "ShowMoon", 1, 1},
      {"Screen Saver.Lumaterra", "outside", 3, 3},        // lines before any section
      {"intl", "sDate", 9, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, c.default_value, "control.ini"), c.expected)
        << "[" << c.section << "] " << c.key << " default " << c.default_value;
  }
}

TEST_F(ProfileRead, StringsAreTrimmedUnquotedAndCut) {
  write("control.ini", kSample);
  // The size counts the terminating NUL: "102abc" into 4 bytes gives "102" and a NUL, and into 1
  // byte just the NUL. One pair of surrounding quotes, double or single, is removed after
  // trimming, so the blanks inside Quoted survive.
  const struct {
    const char* section;
    const char* key;
    const char* default_value;
    DWORD size;
    const char* expected;
  } cases[] = {
      {"Screen Saver.Lumaterra", "ShowMoon", "d", 40, "0"},  // the first of duplicates
      {"Screen Saver.Lumaterra", "PWProtected", "d", 40, "102abc"},
      {"Screen Saver.Lumaterra", "PWProtected", "d", 4, "102"},  // size less one
      {"Screen Saver.Lumaterra", "PWProtected", "d", 1, ""},
      {"Screen Saver.Lumaterra", "Empty", "d", 40, ""},
      {"Screen Saver.Lumaterra", "Quoted", "d", 40, "  spaced  "},
      {"Screen Saver.Lumaterra", "Single", "d", 40, "x"},
      {"Screen Saver.Lumaterra", "Missing", "fallback", 40, "fallback"},
      {"Screen Saver.Lumaterra", "Missing", "fallback  ", 40, "fallback"},  // trailing blanks of the default
      {"Screen Saver.Lumaterra", "Missing", "fallback", 5, "fall"},
      {"Screen Saver.Lumaterra", "Missing", nullptr, 40, ""},
      {"intl", "sDate", "/", 40, "."},  // the first of duplicate sections
      {"intl", "sTime", "?", 40, "?"},  // keys of a later duplicate section do not count
  };
  for (const auto& c : cases) {
    char buffer[64];
    // The filler makes a stray write visible: buffer[c.size] is the first byte beyond what the
    // call was told it may use. Sizes in the table must stay below 64 for that index to be inside
    // the array.
    std::memset(buffer, '#', sizeof buffer);
    const DWORD n = GetPrivateProfileString(c.section, c.key, c.default_value, buffer, c.size, "control.ini");
    EXPECT_STREQ(buffer, c.expected) << "[" << c.section << "] " << c.key << " into " << c.size;
    EXPECT_EQ(n, std::strlen(c.expected)) << "[" << c.section << "] " << c.key << " into " << c.size;
    EXPECT_EQ(buffer[c.size], '#') << "[" << c.section << "] " << c.key << " wrote past " << c.size;
  }
}

TEST_F(ProfileRead, NullKeyListsTheSectionsKeys) {
  write("control.ini", "[a]\nOne=1\ntwo=2\nONE=3\n[b]\nx=1\n");
  char buffer[32];
  // The list is each name with its NUL, then one more NUL. "One" and "two" take 4 bytes each, so 8
  // is returned and the closing NUL is not counted. ONE is left out as a repeat of One, compared
  // ignoring case.
  DWORD n = GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, "control.ini");
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(std::string(buffer, 9), std::string("One\0two\0\0", 9));
  // In 6 bytes "One" and its NUL take 4, and the last 2 are kept for the NULs that end the list,
  // so nothing of "two" fits. The buffer still holds the earlier list, so the expected zeros show
  // that the old 't' and 'w' were overwritten.
  n = GetPrivateProfileString("a", nullptr, "", buffer, 6, "control.ini");
  EXPECT_EQ(n, 4u) << "cut lists return the size less two";
  EXPECT_EQ(std::string(buffer, 6), "One\0\0\0"s) << "the last name is cut to what fits";
  n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini");
  EXPECT_EQ(std::string(buffer, n + 1), "a\0b\0\0"s);
}

TEST_F(ProfileRead, AByteOrderMarkIsNotPartOfTheFirstSection) {
  write("control.ini", "\xEF\xBB\xBF[Screen Saver.Lumaterra]\r\nShowMoon=0\r\n");
  EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Lumaterra", "ShowMoon", 1, "control.ini"), 0u);
  // Here the mark is followed by a key line rather than a section. That sTime stands before any
  // section and must not be taken for the one in [intl].
  write("win.ini", "\xEF\xBB\xBFsTime=x\n[intl]\nsTime=.\n");
  char buffer[8];
  GetProfileString("intl", "sTime", ":", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, ".");
  // With two of the three bytes the first line does not begin with '[', so no section s is opened
  // and the default comes back.
  write("mark.ini", "\xEF\xBB[s]\na=1\n");
  EXPECT_EQ(GetPrivateProfileInt("s", "a", 7, "mark.ini"), 7u) << "only the whole mark is skipped";
}

TEST_F(ProfileRead, NameListsThatFillTheBufferStayInsideIt) {
  // "aaa\0bb\0" takes 7 bytes: with one more name to follow, every buffer
  // size around that is cut without a byte written past its end.
  write("control.ini", "[aaa]\n[bb]\n[c]\n");
  // A list that is cut returns the size less two and ends in two NULs; a whole list returns its
  // length without the closing NUL. Size 9 is the tight case: "aaa" and "bb" with their NULs take
  // 7, c has no room, and 7 is returned. At size 10 all three names fit and 9 is returned. The s
  // suffix keeps the embedded NULs in the expected strings.
  const struct {
    DWORD size;
    DWORD returned;
    std::string expected;
  } cases[] = {
      {2, 0, "\0\0"s},          {3, 1, "a\0\0"s},          {6, 4, "aaa\0\0\0"s},
      {7, 5, "aaa\0b\0\0"s},     {8, 6, "aaa\0bb\0\0"s},     {9, 7, "aaa\0bb\0\0\0"s},
      {10, 9, "aaa\0bb\0c\0\0"s}, {64, 9, "aaa\0bb\0c\0\0"s},
  };
  for (const auto& c : cases) {
    // The four bytes past the stated size are a guard that must still read "####" after the call.
    std::vector<char> buffer(c.size + 4, '#');
    const DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), c.size, "control.ini");
    EXPECT_EQ(n, c.returned) << "size " << c.size;
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected) << "size " << c.size;
    EXPECT_EQ(std::string(buffer.data() + c.size, 4), "####") << "size " << c.size << " wrote past the end";
  }
}

TEST_F(ProfileRead, MissingUnreadableAndEmptyNamesGiveDefaults) {
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, "absent.ini"), 5u);
  EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "absent.ini"), 1u);
  EXPECT_STREQ(buffer, "d");
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, ""), 5u);
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, nullptr), 5u);
  // A directory can stand where a file is expected; reading it must fall back to the default like
  // an absent file.
  std::filesystem::create_directory(file("folder.ini"));
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 6, "folder.ini"), 6u);
  // With no room even for a NUL, the call returns 0 and not the length of the default.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, 0, "control.ini"), 0u);
}

TEST_F(ProfileRead, OddBytesHaveDefinedMeanings) {
  // The long value stands before the last key, so finding "last" also shows that the file is read
  // past 100000 bytes and not just up to a fixed limit.
  const std::string long_value(100000, 'v');
  // The section is written with the byte C9 and asked for as E9, the capital and small e-acute of
  // the Windows Latin code page, so folding only A to Z would miss it. The s suffix is needed so
  // that the NUL inside "nul" does not end the literal.
  write("odd.ini", "[\xC9T\xC9]\nk=\xFF\n[s]\nlf=1\r\ncrlf=2\r\nnul=ab\0cd\nhigh=\xE9t\xE9\n"s +
                        "long=" + long_value + "\nlast=end");
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"s", "lf", "1"},
      {"s", "crlf", "2"},
      {"s", "nul", "ab"},          // a NUL ends the value
      {"s", "high", "\xE9t\xE9"},  // bytes above 127 pass through
      {"\xE9t\xE9", "k", "\xFF"},  // accented section names ignore case too
      {"s", "last", "end"},        // no final newline
  };
  for (const auto& c : cases) {
    char buffer[16];
    GetPrivateProfileString(c.section, c.key, "?", buffer, sizeof buffer, "odd.ini");
    EXPECT_STREQ(buffer, c.expected) << "[" << c.section << "] " << c.key;
  }
  // The buffer is larger than the value, so the returned length is that of the whole value and not
  // of a cut one.
  std::vector<char> big(200000);
  EXPECT_EQ(GetPrivateProfileString("s", "long", "", big.data(), static_cast<DWORD>(big.size()), "odd.ini"),
            long_value.size());
}

// GetProfileInt and GetProfileString take no file name; the last check reads the same file by name
// through the private call to show both reach one place.
TEST_F(ProfileRead, WinIniIsTheWindowsDirectorysWinIni) {
  write("win.ini", "[intl]\niTime=1\nsTime=.\n");
  char buffer[8];
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
  GetProfileString("intl", "sTime", ":", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, ".");
  EXPECT_EQ(GetPrivateProfileInt("intl", "iTime", 0, "WIN.INI"), 1u) << "bare names ignore case";
}

// before and after are std::string so that they can hold NULs, while the arguments are plain
// pointers because null has a meaning: a null value deletes the key, and a null key deletes the
// whole section. An empty before means that no file exists when the write is made.
struct WriteCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(ProfileWrite, KeepsEveryOtherByte) {
  // A replacement keeps the blanks before the key and around '=', but drops those after the old
  // value. A new key goes below the section's last line that is not blank, so the blank line
  // before [t] stays a separator. A new section gets a blank line before it unless one is already
  // there. Deleting a section takes its comments too, and deleting a missing key succeeds without
  // changing anything.
  const std::vector<WriteCase> cases = {
      {"replace in place", "; c\r\n[s]\r\n  a = 1  \r\nb=2\r\n", "s", "a", "9",
       "; c\r\n[s]\r\n  a = 9\r\nb=2\r\n"},
      {"replace matches case-blind", "[S]\nKey=1\n", "s", "key", "2", "[S]\nKey=2\n"},
      {"replace the first of duplicates", "[s]\na=1\na=2\n", "s", "a", "3", "[s]\na=3\na=2\n"},
      {"new key after the section's last line", "[s]\na=1\n\n[t]\nb=2\n", "s", "c", "3",
       "[s]\na=1\nc=3\n\n[t]\nb=2\n"},
      {"new key in an empty section", "[s]\n[t]\n", "s", "k", "v", "[s]\nk=v\n[t]\n"},
      {"new key uses the file's line ends", "[s]\r\na=1\r\n", "s", "b", "2", "[s]\r\na=1\r\nb=2\r\n"},
      {"new key after a last line without newline", "[s]\na=1", "s", "b", "2", "[s]\na=1\nb=2\n"},
      {"new section at the end", "[s]\na=1\n", "t", "k", "v", "[s]\na=1\n\n[t]\nk=v\n"},
      {"new section after a blank line", "[s]\na=1\n\n", "t", "k", "v", "[s]\na=1\n\n[t]\nk=v\n"},
      {"new file", "", "s", "k", "v", "[s]\nk=v\n"},
      {"delete a key", "[s]\na=1\nb=2\n", "s", "a", nullptr, "[s]\nb=2\n"},
      {"delete a missing key", "[s]\na=1\n", "s", "x", nullptr, "[s]\na=1\n"},
      {"delete a section", "[s]\na=1\n; note\n[t]\nb=2\n", "s", nullptr, nullptr, "[t]\nb=2\n"},
      {"empty value", "[s]\na=1\n", "s", "a", "", "[s]\na=\n"},
      {"a byte-order mark kept", "\xEF\xBB\xBF[s]\r\na=1\r\n", "s", "a", "2", "\xEF\xBB\xBF[s]\r\na=2\r\n"},
      {"odd lines kept", "junk\n[s]\n\x01\xFF\0z\nnot a key\n"s, "s", "k", "v",
       "junk\n[s]\n\x01\xFF\0z\nnot a key\nk=v\n"s},
      {"a value before a NUL replaced, the NUL and what follows kept", "[s]\na=1\0junk\nb=2\n"s, "s", "a", "9",
       "[s]\na=9\0junk\nb=2\n"s},
      {"blanks before a NUL go with the value", "[s]\na = 1 \0 x\n"s, "s", "a", "22", "[s]\na = 22\0 x\n"s},
  };
  for (const WriteCase& c : cases) {
    // All cases share one file name, so the previous result must go first; otherwise the "new
    // file" case would start from its predecessor's text.
    std::filesystem::remove(file("case.ini"));
    if (!c.before.empty()) write("case.ini", c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "case.ini")) << c.what;
    EXPECT_EQ(read("case.ini"), c.after) << c.what;
  }
}

TEST_F(ProfileWrite, RefusesWhatCouldNotBeReadBack) {
  write("case.ini", "[s]\na=1\n");
  // Each of these would be parsed as something else on the next read. For example, "1\n[t]" would
  // open a section t, and key "a=b" with value 1 would come back as key a with value "b=1". The
  // key of two blanks is empty once trimmed.
  const struct {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"line break in value", "s", "a", "1\n[t]"},
      {"carriage return in value", "s", "a", "1\r"},
      {"= in key", "s", "a=b", "1"},
      {"key opening a section", "s", "[a", "1"},
      {"key opening a comment", "s", ";a", "1"},
      {"empty key", "s", "  ", "1"},
      {"] in section", "s]", "a", "1"},
      {"empty section", "", "a", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "case.ini")) << c.what;
    EXPECT_EQ(read("case.ini"), "[s]\na=1\n") << c.what;
  }
  // Three nulls ask for a flush and succeed, but a null section together with a key names no place
  // to write and is refused.
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "case.ini")) << "flush";
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "a", "1", "case.ini"));
}

TEST_F(ProfileWrite, ReadsBackWhatItWrote) {
  // Only the blanks are lost on the way back. "a=b=c" survives because the line is split at its
  // first '=', and '[' or ';' has its special meaning only at the start of a line, not after
  // "Value=".
  const char* values[] = {"0", "1", "  padded  ", "\xE9\xFF", "a=b=c", "[not a section]", ";not a comment"};
  for (const char* v : values) {
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Lumaterra", "Value", v, "control.ini")) << v;
    char buffer[64];
    GetPrivateProfileString("Screen Saver.Lumaterra", "Value", "?", buffer, sizeof buffer, "control.ini");
    std::string expected(v);
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    while (!expected.empty() && expected.front() == ' ') expected.erase(0, 1);
    EXPECT_EQ(std::string(buffer), expected) << v;
  }
}

TEST_F(ProfileWrite, UnreadableFileIsLeftAndTheWriteFails) {
  write("locked.ini", "[s]\na=1\n");
  // Mode 0 does not stop root, so the write is made as another user in a child process.
  chmod(file("locked.ini").c_str(), 0);
  // The child's exit code is the write's result: 0 when it failed.
  EXPECT_EQ(run_as_ordinary_user({dir_, file("locked.ini")},
                                 [] { return WritePrivateProfileString("s", "a", "2", "locked.ini") ? 1 : 0; }),
            0);
  // The permission is given back first, or the comparison below could not open the file when the
  // tests do not run as root.
  chmod(file("locked.ini").c_str(), 0600);
  EXPECT_EQ(read("locked.ini"), "[s]\na=1\n");
}

// Opening a FIFO normally blocks until the other end is opened, and nobody opens it here, so a
// call that waited would hang the test. The final stat shows that the name still leads to the pipe
// and that no regular file was moved over it.
TEST_F(ProfileWrite, APipeInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
  ASSERT_EQ(mkfifo(file("pipe.ini").c_str(), 0600), 0);
  EXPECT_EQ(GetPrivateProfileInt("s", "a", 3, "pipe.ini"), 3u);
  EXPECT_FALSE(WritePrivateProfileString("s", "a", "2", "pipe.ini"));
  struct stat info {};
  ASSERT_EQ(stat(file("pipe.ini").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The folder is empty, so even a plain removal could have taken it away; the write must fail and
// leave it standing.
TEST_F(ProfileWrite, AFolderInTheFilesPlaceIsNotReplaced) {
  std::filesystem::create_directory(file("folder.ini"));
  EXPECT_FALSE(WritePrivateProfileString("s", "a", "2", "folder.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(file("folder.ini")));
}

TEST_F(ProfileWrite, LeavesNoTemporaryFilesBehind) {
  // The first write creates the file and the other four change an existing one, so both ways are
  // checked for leftovers.
  for (int i = 0; i < 5; ++i) WritePrivateProfileString("s", "a", std::to_string(i).c_str(), "control.ini");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "control.ini");
  }
  // The loop above would pass on an empty folder; the count makes sure that control.ini itself is
  // there.
  EXPECT_EQ(files, 1u);
}

TEST_F(ProfilePlace, WindowsDirectoryIsMadeOnTheFirstWrite) {
  // Two levels are missing, so the write has to create the parents as well as the last folder.
  const std::filesystem::path nested = dir_ / "not" / "yet";
  setenv("LUMATERRA_WINDOWS_DIR", nested.c_str(), 1);
  char buffer[4];
  GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini");
  EXPECT_FALSE(std::filesystem::exists(nested)) << "reading makes nothing";
  // The name is given in capitals but looked for in small letters: a bare name is lowered before
  // the file is created, which shows on a case-sensitive file system.
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "CONTROL.INI"));
  EXPECT_TRUE(std::filesystem::exists(nested / "control.ini"));
}

// Walks down the choices for the folder: an absolute XDG_CONFIG_HOME, then .config under HOME,
// then none. Each change to the environment must take effect on the very next call, so a folder
// remembered from an earlier call would break this test.
TEST_F(ProfilePlace, DefaultsFollowTheConfigurationFolders) {
  unsetenv("LUMATERRA_WINDOWS_DIR");
  const char* old_home = std::getenv("HOME");
  // The text is copied because later setenv and unsetenv calls may invalidate what getenv
  // returned; afterwards the old pointers are only tested for null.
  const std::string saved_home = old_home ? old_home : "";
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_config = old_config ? old_config : "";

  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "1", "control.ini"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "config" / "lumaterra" / "control.ini"));

  // A relative XDG_CONFIG_HOME counts as unset, so the write goes to the folder under HOME
  // instead.
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  setenv("HOME", (dir_ / "home").c_str(), 1);
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "2", "control.ini"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "home" / ".config" / "lumaterra" / "control.ini"));

  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  // With neither variable there is nowhere to write, so the write fails, while the read that
  // follows still gives its default.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "3", "control.ini")) << "no folder can be named";
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 4, "control.ini"), 4u);

  // A variable that was not set at the start needs nothing here, since both have just been unset.
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
  if (old_config) setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
}

// A name with a folder in it keeps its case and bypasses the Windows directory. The value "v" has
// no digits, so reading 0 and not the default 1 shows that the key was found.
TEST_F(ProfilePlace, PathsWithAFolderAreUsedAsGiven) {
  const std::filesystem::path elsewhere = dir_ / "Elsewhere.INI";
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", elsewhere.c_str()));
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 1, elsewhere.c_str()), 0u);
}

}  // namespace
