/*
 * Turns a start from the desktop into one run of a WinMain. Both public entry points fill a
 * DesktopStart and hand it to run, which reads the environment's settings, then either goes to the
 * headless screen or opens a desktop backend, installs it, runs the program and puts the previous
 * backend back. A failure is reported on the error stream and becomes kExitFailure, while what
 * run_win_main returns is dropped.
 */
#include "platform/main/desktop_entry.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "host/command_line.h"
#include "platform/main/command_line.h"
#include "platform/main/headless_pictures.h"
#include "platform/main/program_front.h"
#include "platform/main/settings_window.h"
#include "platform/backend/desktop_settings.h"
#include "platform/backend/display_loss.h"
#include "platform/sdl/desktop_backend.h"
#include "resources/resource.h"

namespace lum::desktop {

namespace {

// Of the settings only the depth is used here; the picture's width and height keep the defaults of
// HeadlessPictureOptions.
int run_headless(platform::WinMainProc win_main, const std::string& line, const platform::DesktopSettings& s,
                 const char* program_name, const EntryStreams& streams) {
  HeadlessPictureOptions options;
  options.depth = s.depth;
  // A variable set to nothing counts as unset, so the default folder stays.
  if (const char* folder = std::getenv("LUMATERRA_PICTURES"); folder != nullptr && *folder != '\0')
    options.folder = folder;
  std::fprintf(streams.err, "%s: no display; running on the headless screen and writing pictures\n", program_name);
  const HeadlessPictures pictures = run_with_pictures(win_main, line, options);
  // The error is looked at only after this loop, so pictures written before a failure are still
  // listed.
  for (const std::string& path : pictures.written) std::fprintf(streams.out, "%s\n", path.c_str());
  std::fflush(streams.out);
  if (!pictures.error.empty()) {
    report_failure(streams.err, program_name, pictures.error);
    return kExitFailure;
  }
  return kExitDone;
}

// What one start shows: the command line WinMain gets, the name its copy
// claims the display under, and for a window of settings the dialog it is
// sized to.
struct DesktopStart {
  std::string line;
  std::string_view claim = "LUMSAVE";
  // A dialog's resource number; 0 asks for the full screen.
  int fitted_dialog = 0;
  // Null keeps the title that SdlOptions starts with.
  const char* title = nullptr;
};

int run(platform::WinMainProc win_main, const DesktopStart& start, const char* program_name,
        const EntryStreams& streams) {
  // Read before the display is looked for, so wrong settings end a headless start as well.
  const platform::ParsedSettings parsed = platform::read_desktop_settings();
  if (!parsed.settings) {
    report_failure(streams.err, program_name, parsed.error);
    return kExitFailure;
  }
  // The claim, dialog and title of the start are not passed on: without a display they have no
  // effect.
  if (!desktop_display_named()) return run_headless(win_main, start.line, *parsed.settings, program_name, streams);

  platform::sdl::SdlOptions options;
  options.mode = start.fitted_dialog == 0 ? platform::sdl::WindowMode::FullScreen
                                          : platform::sdl::WindowMode::Windowed;
  options.settings = *parsed.settings;
  if (start.title != nullptr) options.title = start.title;
  if (start.fitted_dialog != 0) {
    // When the dialog's size cannot be found, the window opens all the same, in the default size
    // of SdlOptions.
    if (const std::optional<SIZE> size = dialog_window_size(start.fitted_dialog, options.settings.depth)) {
      options.windowed_width = static_cast<int>(size->cx);
      options.windowed_height = static_cast<int>(size->cy);
    }
  }
  platform::name_program_for_display_loss(program_name);
  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::sdl::open_desktop_backend(options, error);
  if (!backend) {
    report_failure(streams.err, program_name, error);
    return kExitFailure;
  }
  // WinMain must find the new backend in place; the one it displaces is held here until the run is
  // over.
  auto previous = platform::install_backend(std::move(backend));
  platform::run_win_main(win_main, start.line, SW_SHOWNORMAL, start.claim);
  platform::install_backend(std::move(previous));  // the desktop's windows close here
  return kExitDone;
}

}  // namespace

int run_on_desktop(platform::WinMainProc win_main, const std::vector<std::string>& arguments,
                   const char* program_name, const EntryStreams& streams) {
  DesktopStart start;
  start.line = command_line_of(arguments);
  // Any command line but the run command shows the settings dialog alone.
  if (SaverModeOf(start.line.c_str()) != RunSaver) start.fitted_dialog = DLG_SCRNSAVECONFIGURE;
  return run(win_main, start, program_name, streams);
}

int run_panel_on_desktop(platform::WinMainProc panel_main, const char* program_name, const EntryStreams& streams) {
  DesktopStart start;
  start.claim = "LUMPANEL";
  start.fitted_dialog = DLG_SAVERPANEL;
  start.title = "Screen Saver";
  return run(panel_main, start, program_name, streams);
}

}  // namespace lum::desktop
