// The command line decides the mode: the whole line, ignoring case.
#include <gtest/gtest.h>

#include "host/command_line.h"

namespace {

struct CommandLineCase {
  const char* line;
  SaverMode expected;
};

// An s or c may stand bare or after one slash or dash. A second slash, a blank on either side or a
// suffix such as ":1234" makes the line unknown, and unknown lines expect the same mode as an
// empty one.
const CommandLineCase kCases[] = {
    {"/s", RunSaver},
    {"-s", RunSaver},
    {"s", RunSaver},
    {"/S", RunSaver},
    {"-S", RunSaver},
    {"S", RunSaver},
    {"/c", SettingsOwnedActive},
    {"-c", SettingsOwnedActive},
    {"c", SettingsOwnedActive},
    {"/C", SettingsOwnedActive},
    {"C", SettingsOwnedActive},
    {"", SettingsUnowned},
    {"/s ", SettingsUnowned},
    {" /s", SettingsUnowned},
    {"/s:1234", SettingsUnowned},
    {"/c:1234", SettingsUnowned},
    {"/p", SettingsUnowned},
    {"/a", SettingsUnowned},
    {"//s", SettingsUnowned},
};

TEST(SaverModeOf, EveryLineOfTheTable) {
  for (const CommandLineCase& c : kCases) {
    EXPECT_EQ(SaverModeOf(c.line), c.expected) << "command line \"" << c.line << "\"";
  }
}

// Null is a legal argument and gives the same mode as the empty string in the table.
TEST(SaverModeOf, NoLineAtAllShowsTheSettingsWithoutOwner) { EXPECT_EQ(SaverModeOf(nullptr), SettingsUnowned); }

}  // namespace
