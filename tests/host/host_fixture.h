// The program on the headless screen for the host's tests: a Windows
// directory of its own (control.ini), the time zone set, the program's
// process-wide state as at start, and steps that run one after another on
// the virtual clock inside whatever message loop is running (the program's
// own or a dialog's), so that a step can look at the screen, then script
// the next input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_session.h"
#include "win16.h"

namespace lum::test {

class HostTest : public ::testing::Test {
 protected:
  // A screen of 640 by 480 pixels of `depth` bits.
  explicit HostTest(int depth = 8);
  void SetUp() override;
  void TearDown() override;

  platform::headless::HeadlessBackend& screen() { return session_.backend(); }

  // ---- control.ini ----
  void write_control_ini(const std::string& text);
  std::string read_control_ini() const;
  // A key of control.ini as the platform reads it; "<none>" when missing.
  std::string profile_value(const char* section, const char* key) const;
  // Stores `plain` as the shared password, scrambled as the savers store it.
  void store_password(const char* plain);

  // ---- Steps ----
  // Each step runs `step_ms` after the previous one (the first after the
  // program starts waiting), inside the running message loop.
  void step(std::function<void()> f);
  int steps_run() const { return steps_run_; }

  // ---- The program ----
  // Runs WinMain with `command_line` until it returns (or the virtual run
  // of `limit_ms` is over).
  int run_program(const char* command_line, HINSTANCE previous = nullptr, std::uint64_t limit_ms = 120000);
  // The same through the platform's Linux entry, as the lumsave program
  // starts (the program name keeps its single-copy lock apart from others).
  int run_through_platform_entry(const char* command_line, const char* program_name);
  // Another entry of the program (the screen-saver panel's), as run_program
  // runs WinMain.
  using Entry = int(PASCAL*)(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);
  int run_entry(Entry entry, const char* command_line);

  // ---- Looking at windows ----
  static std::string text_of(HWND hwnd);
  static HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
  static bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool shows_as_default(HWND dialog, int id);
  // The shown top-level window with this title, or none.
  static HWND top_level_titled(const std::string& title);
  // The centre of a control on the screen.
  static POINT centre_of(HWND hwnd);
  // Writes the screen as PNG into the test output folder.
  void save_png(const std::string& name);

  // ---- Input ----
  void press(int vk) { screen().press_key(vk, 10); }
  void press_with(int modifier, int vk);
  void type(const std::string& text) { screen().type_text(text, 10); }
  void click_on(HWND hwnd);

  static constexpr std::uint64_t step_ms = 300;

 private:
  static void CALLBACK next_step(HWND, UINT, UINT id, DWORD);
  void schedule_next();
  // Steps a run did not reach are dropped when it ends.
  void end_of_run();
  UINT step_timer_ = 0;

  platform::headless::HeadlessSession session_;
  std::filesystem::path dir_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  int steps_run_ = 0;
  static HostTest* current_;
};

}  // namespace lum::test
