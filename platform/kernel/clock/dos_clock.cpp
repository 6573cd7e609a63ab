// _dos_getdate and _dos_gettime: one clock reading each, so a caller that
// reads date, time and date again sees midnight pass between them exactly as
// it could on the real machine.
#include "platform/backend/backend.h"
#include "win16.h"

void _dos_getdate(struct _dosdate_t* date) {
  if (date == nullptr) return;
  const lum::platform::WallClockReading r = lum::platform::current_backend().read_wall_clock();
  date->year = static_cast<unsigned int>(r.year);
  date->month = static_cast<unsigned char>(r.month);
  date->day = static_cast<unsigned char>(r.day);
  date->dayofweek = static_cast<unsigned char>(r.weekday);
}

void _dos_gettime(struct _dostime_t* time) {
  if (time == nullptr) return;
  const lum::platform::WallClockReading r = lum::platform::current_backend().read_wall_clock();
  time->hour = static_cast<unsigned char>(r.hour);
  time->minute = static_cast<unsigned char>(r.minute);
  time->second = static_cast<unsigned char>(r.second);
  time->hsecond = static_cast<unsigned char>(r.hundredths);
}
