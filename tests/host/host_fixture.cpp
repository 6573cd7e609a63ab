/*
 * Runs the saver program inside a test and feeds it scripted steps from a timer while its own
 * message loop is running. SetUp gives each test a fresh directory and program state; a run then
 * sets the time limit, arms the first step, calls the entry and drops what is left over. Each step
 * arms the next only after it has returned, so one timer at most is pending. The timer callback
 * has no context argument and finds the running test through a static pointer, which is valid
 * between SetUp and TearDown.
 */
#include "tests/host/host_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "display/settings.h"
#include "host/password_scramble.h"
#include "host/saver_main.h"
#include "host/saver_process.h"
#include "platform/headless/png_writer.h"
#include "platform/kernel/resources/modules.h"
#include "platform/user/win_main.h"
#include "platform/user/window.h"

namespace lum::test {

namespace {

platform::headless::HeadlessOptions small_screen(int depth) {
  platform::headless::HeadlessOptions o;
  o.screen = {640, 480, depth};
  return o;
}

}  // namespace

HostTest* HostTest::current_ = nullptr;

HostTest::HostTest(int depth) : session_(small_screen(depth)) {}

void HostTest::SetUp() {
  // A writable array, because mkdtemp puts the chosen name in place of the X characters.
  char pattern[] = "/tmp/lum-host-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  // Both variables are set before the start-up calls below, so those run under the test's
  // directory and zone.
  setenv("LUMATERRA_WINDOWS_DIR", dir_.c_str(), 1);
  setenv("TZ", "PST8PDT", 1);
  current_ = this;
  // The program's state as a fresh process has it, with the texts the tests
  // read before the program loads them.
  ResetSaverProcess();
  StartSaverProcess(platform::program_instance());
  LoadSharedTexts();
}

// Clearing the pointer first makes a late timer call return without touching this test. The error
// code keeps a failed removal from throwing.
void HostTest::TearDown() {
  current_ = nullptr;
  unsetenv("LUMATERRA_WINDOWS_DIR");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void HostTest::write_control_ini(const std::string& text) {
  std::ofstream out(dir_ / "control.ini", std::ios::binary);
  out << text;
}

std::string HostTest::read_control_ini() const {
  std::ifstream in(dir_ / "control.ini", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string HostTest::profile_value(const char* section, const char* key) const {
  char buffer[256];
  GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, "control.ini");
  return buffer;
}

// The copy is scrambled in place, so the caller's text stays as it was. strncpy adds no terminator
// when the text fills its 63 bytes, hence the explicit one.
void HostTest::store_password(const char* plain) {
  char scrambled[64];
  std::strncpy(scrambled, plain, sizeof scrambled - 1);
  scrambled[sizeof scrambled - 1] = '\0';
  FoldAndScramble(scrambled);
  WritePrivateProfileString("ScreenSaver", "Password", scrambled, "control.ini");
}

void HostTest::step(std::function<void()> f) { steps_.push_back(std::move(f)); }

// The id is zeroed first, so that after the last step end_of_run has no timer to kill.
void HostTest::schedule_next() {
  step_timer_ = 0;
  if (next_ < steps_.size()) step_timer_ = SetTimer(nullptr, 0, static_cast<UINT>(step_ms), next_step);
}

// A run may end with steps still waiting; without this they would run in the next one. The count
// of steps run is kept across runs.
void HostTest::end_of_run() {
  if (step_timer_ != 0) KillTimer(nullptr, step_timer_);
  step_timer_ = 0;
  steps_.clear();
  next_ = 0;
}

// Windows timers repeat, so this one is killed at once to fire a single time. The index moves on
// before the step is called, and a step that runs a message loop of its own holds back the
// following ones until it returns.
void CALLBACK HostTest::next_step(HWND, UINT, UINT id, DWORD) {
  KillTimer(nullptr, id);
  HostTest* t = current_;
  if (t == nullptr || t->next_ >= t->steps_.size()) return;
  const std::size_t index = t->next_++;
  ++t->steps_run_;
  t->steps_[index]();
  t->schedule_next();
}

// The first timer is set before the program starts and fires once some loop fetches messages. The
// command line is copied because the entry takes a writable string.
int HostTest::run_program(const char* command_line, HINSTANCE previous, std::uint64_t limit_ms) {
  session_->run_for(limit_ms);
  schedule_next();
  std::string line(command_line);
  const int code = WinMain(platform::program_instance(), previous, line.data(), SW_SHOWNORMAL);
  end_of_run();
  return code;
}

int HostTest::run_entry(Entry entry, const char* command_line) {
  session_->run_for(120000);
  schedule_next();
  std::string line(command_line);
  const int code = entry(platform::program_instance(), nullptr, line.data(), SW_SHOWNORMAL);
  end_of_run();
  return code;
}

int HostTest::run_through_platform_entry(const char* command_line, const char* program_name) {
  session_->run_for(120000);
  schedule_next();
  const int code = platform::run_win_main(WinMain, command_line, SW_SHOWNORMAL, program_name);
  end_of_run();
  return code;
}

std::string HostTest::text_of(HWND hwnd) {
  char buffer[512] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

// The low four bits of a button's style hold its kind: 0x50010001 & 0x0F gives 1, which is
// BS_DEFPUSHBUTTON.
bool HostTest::shows_as_default(HWND dialog, int id) {
  return (GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
}

HWND HostTest::top_level_titled(const std::string& title) {
  for (HWND h : platform::user::top_levels())
    if (IsWindowVisible(h) && text_of(h) == title) return h;
  return nullptr;
}

POINT HostTest::centre_of(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Only WM_PAINT is taken from the queue, so pending timers and input stay there and no step runs
// early.
void HostTest::save_png(const std::string& name) {
  const char* out_dir = std::getenv("LUM_TEST_OUTPUT_DIR");
  const std::filesystem::path dir = out_dir != nullptr ? out_dir : std::filesystem::temp_directory_path();
  // What the program drew is on the screen once the queue has painted it.
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_TRUE(platform::headless::write_screen_png((dir / name).string())) << name;
}

// The modifier is released last, so that it is held for the whole of the other key's press.
void HostTest::press_with(int modifier, int vk) {
  screen().key_down(modifier, 0, 10);
  screen().key_down(vk, 0, 10);
  screen().key_up(vk, 10);
  screen().key_up(modifier, 10);
}

void HostTest::click_on(HWND hwnd) {
  const POINT p = centre_of(hwnd);
  screen().click(platform::InputEvent::Button::Left, static_cast<int>(p.x), static_cast<int>(p.y), 10);
}

}  // namespace lum::test
