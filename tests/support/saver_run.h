// Running the real saver window (SCREENSAVERPROC and everything behind it)
// on the headless screen under the virtual clock, tick by tick, with its
// own TZ, control.ini and win.ini. Shared by the display, render and tools
// tests and the benchmarks.
#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <strings.h>

#include <optional>
#include <string>
#include <vector>

#include "display/saver_window.h"
#include "host/saver_process.h"
#include "host/saver_window_create.h"
#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/clock/host_zone.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "tests/support/scoped_env.h"
#include "win16.h"

namespace lum::test {

// Plays a computer whose own zone is the zone file at `path` (none when no
// zone file is there) for a scope.
class ScopedSystemZone {
 public:
  explicit ScopedSystemZone(const std::string& path) : saved_(platform::system_zone_file()) {
    platform::set_system_zone_file(path);
  }
  ~ScopedSystemZone() { platform::set_system_zone_file(saved_); }
  ScopedSystemZone(const ScopedSystemZone&) = delete;
  ScopedSystemZone& operator=(const ScopedSystemZone&) = delete;

 private:
  std::string saved_;
};

// A directory of its own, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lum-maptests-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

 private:
  std::string path_;
};

struct SaverSetup {
  int width = 640;
  int height = 480;
  int depth = 8;
  std::optional<std::string> tz = std::string("GMT0");  // none: TZ is not in the environment
  std::string options;   // lines of the saver's control.ini section, e.g. "StartupScreen=0\n"
  std::string win_ini;   // the whole of win.ini
  platform::WallClockReading start{2026, 12, 21, 11, 59, 50, 0, 1};  // the clock, UTC
  std::uint64_t start_tick_ms = 0;                                     // seeds the placements
  HINSTANCE instance = nullptr;                                         // the program's by default
};

// One saver window from creation to destruction. Tick n comes n seconds
// after creation.
class SaverRun {
 public:
  explicit SaverRun(const SaverSetup& setup)
      : tz_("TZ", setup.tz), dir_var_("LUMATERRA_WINDOWS_DIR", profiles_.path()), session_(options_of(setup)) {
    profiles_.write("control.ini", "[Screen Saver.Lumaterra]\n" + setup.options);
    profiles_.write("win.ini", setup.win_ini);
    ResetSaverProcess();
    StartSaverProcess(setup.instance != nullptr ? setup.instance : platform::program_instance());
    start_ms_ = session_->now_ms();
    created_ = CreateSaverWindow(SaverInstance, nullptr) != FALSE;
    // The window's first paint (its erase) comes before any tick.
    pump_until(start_ms_);
  }
  ~SaverRun() {
    if (SaverWindow != nullptr && IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
    ResetSaverProcess();
  }
  SaverRun(const SaverRun&) = delete;
  SaverRun& operator=(const SaverRun&) = delete;

  bool created() const { return created_; }
  HWND window() const { return SaverWindow; }
  platform::headless::HeadlessBackend& backend() { return session_.backend(); }
  const TempDir& profiles() const { return profiles_; }

  // Handles every message up to and including timer tick n.
  void run_to_tick(int n) { pump_until(start_ms_ + static_cast<std::uint64_t>(n) * 1000); }
  int ticks_done() const { return static_cast<int>((session_now() - start_ms_) / 1000); }

  // The first tick, from the next one on, after which the composer has made
  // a full frame (the remembered minute is set); 0 if none by `last`.
  template <class Check>
  int run_until(Check done, int last) {
    for (int n = ticks_done() + 1; n <= last; ++n) {
      run_to_tick(n);
      if (done()) return n;
    }
    return 0;
  }

  static std::vector<std::uint32_t> screen() { return platform::gdi::screen_rgb(); }
  static std::uint32_t pixel(const std::vector<std::uint32_t>& rgb, int x, int y) {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(platform::gdi::screen_width()) +
               static_cast<std::size_t>(x)] &
           0xFFFFFFu;
  }

 private:
  static platform::headless::HeadlessOptions options_of(const SaverSetup& setup) {
    platform::headless::HeadlessOptions o;
    o.screen = {setup.width, setup.height, setup.depth};
    o.start_tick_ms = setup.start_tick_ms;
    o.start_wall_clock = setup.start;
    return o;
  }
  std::uint64_t session_now() const { return const_cast<SaverRun*>(this)->session_->now_ms(); }
  void pump_until(std::uint64_t tick_ms) {
    session_->run_until(tick_ms);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  TempDir profiles_;
  ScopedEnv tz_;
  ScopedEnv dir_var_;
  platform::headless::HeadlessSession session_;
  std::uint64_t start_ms_ = 0;
  bool created_ = false;
};

// A COLORREF as the screen's 0xRRGGBB.
inline std::uint32_t ScreenRgb(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

// .res images made in the test, for modules that lack or replace some of the
// program's resources.
class ResImage {
 public:
  ResImage() { entry(platform::ResourceId{0, ""}, platform::ResourceId{0, ""}, 0, 0, {}); }

  ResImage& entry(const platform::ResourceId& type, const platform::ResourceId& name, std::uint16_t flags,
                  std::uint16_t language, const std::vector<std::byte>& data) {
    std::vector<std::uint8_t> header;
    id(header, type);
    id(header, name);
    while (header.size() % 4) header.push_back(0);
    u32(bytes_, static_cast<std::uint32_t>(data.size()));
    u32(bytes_, static_cast<std::uint32_t>(8 + header.size() + 16));
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    u32(bytes_, 0);         // data version
    u16(bytes_, flags);     // memory flags
    u16(bytes_, language);  // language
    u32(bytes_, 0);         // version
    u32(bytes_, 0);         // characteristics
    for (std::byte b : data) bytes_.push_back(static_cast<std::uint8_t>(b));
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  ResImage& entry(const platform::ResEntry& e) {
    return entry(e.type, e.name, e.memory_flags, e.language, std::vector<std::byte>(e.data.begin(), e.data.end()));
  }
  // A resource of a numbered type (RT_xxx) named by text.
  ResImage& entry(int type, const std::string& name, const std::vector<std::byte>& data) {
    return entry(platform::ResourceId{static_cast<std::uint16_t>(type), ""}, text_id(name), 0x30, 0x409, data);
  }
  // A resource of a type named by text.
  ResImage& entry(const std::string& type, const std::string& name, const std::vector<std::byte>& data) {
    return entry(text_id(type), text_id(name), 0x30, 0x409, data);
  }
  // A block of sixteen strings (block n holds strings 16 (n - 1) to 16 n - 1).
  ResImage& strings(int block, const std::vector<std::string>& texts) {
    std::vector<std::uint8_t> raw;
    for (int i = 0; i < 16; ++i) {
      const std::string text = i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)] : "";
      u16(raw, static_cast<std::uint16_t>(text.size()));
      for (unsigned char c : text) u16(raw, c);
    }
    std::vector<std::byte> data(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) data[i] = static_cast<std::byte>(raw[i]);
    return entry(platform::ResourceId{6, ""}, platform::ResourceId{static_cast<std::uint16_t>(block), ""}, 0x1030,
                 0x409, data);
  }

  // Registers the image as module `name` and returns its instance.
  HINSTANCE register_as(const std::string& name) const {
    std::vector<std::byte> out(bytes_.size());
    for (std::size_t i = 0; i < bytes_.size(); ++i) out[i] = static_cast<std::byte>(bytes_[i]);
    return platform::register_module_resources(name, out);
  }

 private:
  static platform::ResourceId text_id(const std::string& text) {
    platform::ResourceId r;
    for (char c : text) r.text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
  }
  static void u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    u16(out, static_cast<std::uint16_t>(v));
    u16(out, static_cast<std::uint16_t>(v >> 16));
  }
  static void id(std::vector<std::uint8_t>& out, const platform::ResourceId& r) {
    if (r.is_number()) {
      u16(out, 0xFFFF);
      u16(out, *r.number);
    } else {
      for (char c : r.text) u16(out, static_cast<unsigned char>(c));
      u16(out, 0);
    }
  }

  std::vector<std::uint8_t> bytes_;
};

// The program's resources but those of `type` named `name` (a text name,
// compared ignoring case), as module `module`.
inline HINSTANCE ProgramWithout(const std::string& module, std::uint16_t type, const std::string& name) {
  ResImage image;
  for (const platform::ResEntry& e : platform::module_entries(platform::program_instance())) {
    const bool dropped = e.type.is_number() && *e.type.number == type && !e.name.is_number() &&
                         strcasecmp(e.name.text.c_str(), name.c_str()) == 0;
    if (!dropped) image.entry(e);
  }
  return image.register_as(module);
}

}  // namespace lum::test
