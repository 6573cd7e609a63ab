// The seam between the Win16 layer and what actually runs it.
//
// Everything the Windows 3.1 calls promise is implemented above this line,
// once; a backend only supplies the raw services of one host (a memory
// screen and a virtual clock, or a desktop window). A backend overrides what
// it can do and leaves the rest to the defaults here, which answer as a
// machine without that service would.
#pragma once

#include <memory>

namespace lum::platform {

// Local wall-clock time as the computer's clock holds it.
struct WallClockReading {
  int year = 1980;   // full year
  int month = 1;     // 1-12
  int day = 1;       // 1-31
  int hour = 0;      // 0-23
  int minute = 0;    // 0-59
  int second = 0;    // 0-59
  int hundredths = 0;
  int weekday = 2;   // 0 = Sunday; 1980-01-01 was a Tuesday
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Each call is one reading of the clock; the date and time services read
  // it once per call, as the MS-DOS services did.
  virtual WallClockReading read_wall_clock();
};

// The backend in use; the host's own clock until another is installed.
Backend& current_backend();

// Makes `next` the backend for the rest of the run and returns the one it
// replaces (so tests can put it back).
std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next);

}  // namespace lum::platform
