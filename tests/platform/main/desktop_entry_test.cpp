// lumsave's Linux entry: the command line made from the arguments, the
// environment's settings refused with a message, and the run on the
// headless screen that writes pictures when no display is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/main/command_line.h"
#include "platform/main/desktop_entry.h"
#include "platform/main/headless_pictures.h"
#include "platform/user/instance_lock.h"
#include "tests/support/scoped_env.h"

namespace lum::test {
namespace {

using desktop::command_line_of;

TEST(CommandLine, JoinsTheArgumentsAsAShellPassesThemOn) {
  EXPECT_EQ(command_line_of({}), "");
  EXPECT_EQ(command_line_of({"/s"}), "/s");
  EXPECT_EQ(command_line_of({"/S"}), "/S");
  EXPECT_EQ(command_line_of({"/c", "extra"}), "/c extra");
  EXPECT_EQ(command_line_of({"/s", ""}), "/s \"\"") << "an empty argument stays one, so this is no run command";
  EXPECT_EQ(command_line_of({"a file.scr"}), "\"a file.scr\"");
}

// A program that records what it was given and ends at once.
std::string given_line;
HINSTANCE given_instance = nullptr;
HINSTANCE given_previous = nullptr;
int PASCAL recording_win_main(HINSTANCE instance, HINSTANCE previous, LPSTR line, int) {
  given_line = line;
  given_instance = instance;
  given_previous = previous;
  return 7;
}

std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string s;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f) != nullptr) s += buffer;
  return s;
}

TEST(DesktopEntry, ABadSettingIsRefusedWithAMessageAndCode1) {
  const ScopedEnv depth("LUMATERRA_DEPTH", "24");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  given_line = "not run";
  const int code = desktop::run_on_desktop(recording_win_main, {"/s"}, "lumsave", {out, err});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(given_line, "not run");
  EXPECT_EQ(read_all(err), "lumsave: LUMATERRA_DEPTH must be 1, 4, 8 or 32, not \"24\"\n");
  std::fclose(out);
  std::fclose(err);
}

TEST(DesktopEntry, WithoutADisplayTheProgramRunsOnTheHeadlessScreen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lum_entry_test";
  const ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt),
      pictures("LUMATERRA_PICTURES", folder.string());
  std::filesystem::create_directories(folder);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int code = desktop::run_on_desktop(recording_win_main, {"/c", "x y"}, "lumsave", {out, err});
  EXPECT_EQ(code, 0) << "done, whatever WinMain returned";
  EXPECT_EQ(given_line, "/c \"x y\"");
  EXPECT_NE(given_instance, nullptr);
  EXPECT_NE(read_all(err).find("no display"), std::string::npos);

  std::fclose(out);
  std::fclose(err);
  std::filesystem::remove_all(folder);
}

// Each run without a display has a screen of its own: a copy already
// running without one (it holds the lock of the display neither has) does
// not make this one a second copy. The test runs in a process of its own,
// so the other copy's lock is taken before this process ever asked for it.
TEST(DesktopEntry, TwoRunsWithoutADisplayAreBothFirstCopies) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lum_entry_alone_test";
  const ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt),
      pictures("LUMATERRA_PICTURES", folder.string()),
      // Locks of this test's own, apart from any other program running now.
      runtime("XDG_RUNTIME_DIR", (folder / "runtime").string());
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  platform::InstanceLock other("LUMSAVE");
  ASSERT_FALSE(other.another_copy_runs()) << "no other test holds the lock";
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  given_previous = reinterpret_cast<HINSTANCE>(1);
  EXPECT_EQ(desktop::run_on_desktop(recording_win_main, {"/s"}, "lumsave", {out, err}), 0);
  EXPECT_EQ(given_previous, nullptr) << "a run on the headless screen is never a second copy";
  std::fclose(out);
  std::fclose(err);
  std::filesystem::remove_all(folder);
}

TEST(HeadlessPictures, AnUnwritableFolderIsReported) {
  desktop::HeadlessPictureOptions options;
  options.folder = "/nonexistent/folder/for/pictures";
  options.width = 320;
  options.height = 200;
  // A program that shows something and waits.
  auto win_main = [](HINSTANCE, HINSTANCE, LPSTR, int) PASCAL -> int {
    MSG msg;
    HDC dc = GetDC(nullptr);
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(nullptr, dc);
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    return 0;
  };
  const desktop::HeadlessPictures result = desktop::run_with_pictures(win_main, "/c", options);
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(result.error, "cannot write /nonexistent/folder/for/pictures/settings.png: No such file or directory");
}

}  // namespace
}  // namespace lum::test
