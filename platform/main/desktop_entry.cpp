#include "platform/main/desktop_entry.h"

#include <cstdlib>
#include <memory>

#include "host/command_line.h"
#include "platform/main/command_line.h"
#include "platform/main/headless_pictures.h"
#include "platform/main/program_front.h"
#include "platform/backend/desktop_settings.h"
#include "platform/backend/display_loss.h"
#include "platform/sdl/desktop_backend.h"

namespace lum::desktop {

namespace {

int run_headless(platform::WinMainProc win_main, const std::string& line, const platform::DesktopSettings& s,
                 const char* program_name, const EntryStreams& streams) {
  HeadlessPictureOptions options;
  options.depth = s.depth;
  if (const char* folder = std::getenv("LUMATERRA_PICTURES"); folder != nullptr && *folder != '\0')
    options.folder = folder;
  std::fprintf(streams.err, "%s: no display; running on the headless screen and writing pictures\n", program_name);
  const HeadlessPictures pictures = run_with_pictures(win_main, line, options);
  for (const std::string& path : pictures.written) std::fprintf(streams.out, "%s\n", path.c_str());
  std::fflush(streams.out);
  if (!pictures.error.empty()) {
    report_failure(streams.err, program_name, pictures.error);
    return kExitFailure;
  }
  return kExitDone;
}

}  // namespace

int run_on_desktop(platform::WinMainProc win_main, const std::vector<std::string>& arguments,
                   const char* program_name, const EntryStreams& streams) {
  const std::string line = command_line_of(arguments);
  const platform::ParsedSettings parsed = platform::read_desktop_settings();
  if (!parsed.settings) {
    report_failure(streams.err, program_name, parsed.error);
    return kExitFailure;
  }
  if (!desktop_display_named()) return run_headless(win_main, line, *parsed.settings, program_name, streams);

  platform::sdl::SdlOptions options;
  options.mode = SaverModeOf(line.c_str()) == RunSaver ? platform::sdl::WindowMode::FullScreen
                                                       : platform::sdl::WindowMode::Windowed;
  options.settings = *parsed.settings;
  platform::name_program_for_display_loss(program_name);
  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::sdl::open_desktop_backend(options, error);
  if (!backend) {
    report_failure(streams.err, program_name, error);
    return kExitFailure;
  }
  auto previous = platform::install_backend(std::move(backend));
  platform::run_win_main(win_main, line, SW_SHOWNORMAL, "LUMSAVE");
  platform::install_backend(std::move(previous));  // the desktop's windows close here
  return kExitDone;
}

}  // namespace lum::desktop
