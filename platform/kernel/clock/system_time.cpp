// GetSystemTime: one reading of the backend's UTC clock.
#include "platform/backend/backend.h"
#include "win16.h"

void GetSystemTime(LPSYSTEMTIME time) {
  if (time == nullptr) return;
  // Every field comes from this one reading, so they agree even when a second or a day ends
  // meanwhile.
  const lum::platform::WallClockReading r = lum::platform::current_backend().read_utc_clock();
  time->wYear = static_cast<WORD>(r.year);
  time->wMonth = static_cast<WORD>(r.month);
  time->wDayOfWeek = static_cast<WORD>(r.weekday);
  time->wDay = static_cast<WORD>(r.day);
  time->wHour = static_cast<WORD>(r.hour);
  time->wMinute = static_cast<WORD>(r.minute);
  time->wSecond = static_cast<WORD>(r.second);
  // The backend counts hundredths, so milliseconds move in steps of ten: 47 becomes 470, 99
  // becomes 990.
  time->wMilliseconds = static_cast<WORD>(r.hundredths * 10);
}
