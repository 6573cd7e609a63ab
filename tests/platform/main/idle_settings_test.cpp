// The idle delay and the saver's switch, read from win.ini's [windows] as
// Windows reads them, with the defaults for what is missing and a defined
// outcome for what is bad.
#include "platform/main/idle_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lum::test {
namespace {

struct Case {
  const char* name;
  std::optional<std::string> win_ini;  // none: no win.ini at all
  long delay;
  bool active;
};

const Case kCases[] = {
    {"no win.ini", std::nullopt, 600, true},
    {"no [windows] keys", "[windows]\r\nBeep=yes\r\n", 600, true},
    {"three seconds", "[windows]\r\nScreenSaveTimeOut=3\r\n", 3, true},
    {"an hour, switched off", "[windows]\r\nScreenSaveTimeOut=3600\r\nScreenSaveActive=0\r\n", 3600, false},
    {"zero is the default", "[windows]\r\nScreenSaveTimeOut=0\r\n", 600, true},
    {"a negative delay is the default", "[windows]\r\nScreenSaveTimeOut=-30\r\n", 600, true},
    {"text is the default", "[windows]\r\nScreenSaveTimeOut=ten\r\n", 600, true},
    {"leading digits count", "[windows]\r\nScreenSaveTimeOut=90s\r\n", 90, true},
    {"an empty delay is the default", "[windows]\r\nScreenSaveTimeOut=\r\n", 600, true},
    {"switched on", "[windows]\r\nScreenSaveActive=1\r\n", 600, true},
    {"text switches off", "[windows]\r\nScreenSaveActive=no\r\n", 600, false},
    {"another section's keys", "[desktop]\r\nScreenSaveTimeOut=3\r\nScreenSaveActive=0\r\n", 600, true},
};

TEST(IdleSettings, ReadAsWindowsReadsThem) {
  for (const Case& c : kCases) {
    const TempDir windows;
    const ScopedEnv dir("LUMATERRA_WINDOWS_DIR", windows.path());
    if (c.win_ini) windows.write("win.ini", *c.win_ini);
    const desktop::IdleSettings read = desktop::read_idle_settings();
    EXPECT_EQ(read.delay.count(), c.delay) << c.name << ": delay of " << c.win_ini.value_or("(none)");
    EXPECT_EQ(read.active, c.active) << c.name << ": switch of " << c.win_ini.value_or("(none)");
  }
}

}  // namespace
}  // namespace lum::test
