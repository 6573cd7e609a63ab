// The POSIX form of TZ, checked in full before the C library is given it:
// the library reads any text somehow (a bad value silently becomes UTC under
// the value's first letters), and the saver must say when it does not
// understand a value.
#include "platform/kernel/clock/host_zone.h"

namespace lum::platform {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One to `digits` digits, their value at most `most`.
bool number(const char*& p, int digits, int most, int least = 0) {
  int value = 0, n = 0;
  while (n < digits && is_digit(*p)) {
    value = value * 10 + (*p++ - '0');
    ++n;
  }
  return n > 0 && !is_digit(*p) && value >= least && value <= most;
}

// Three or more letters, or <...> of letters, digits and signs.
bool zone_name(const char*& p) {
  int n = 0;
  if (*p == '<') {
    ++p;
    while (is_alpha(*p) || is_digit(*p) || *p == '+' || *p == '-') ++p, ++n;
    if (*p != '>') return false;
    ++p;
  } else {
    while (is_alpha(*p)) ++p, ++n;
  }
  return n >= 3;
}

// [+|-]hh[:mm[:ss]], the hours at most `hours`.
bool clock_time(const char*& p, int hours) {
  if (*p == '+' || *p == '-') ++p;
  if (!number(p, 3, hours)) return false;
  for (int part = 0; part < 2 && *p == ':'; ++part) {
    ++p;
    if (!number(p, 2, 59)) return false;
  }
  return true;
}

// Jn (1-365), n (0-365) or Mm.w.d, then an optional /time.
bool change_date(const char*& p) {
  if (*p == 'J') {
    ++p;
    if (!number(p, 3, 365, 1)) return false;
  } else if (*p == 'M') {
    ++p;
    if (!number(p, 2, 12, 1) || *p++ != '.' || !number(p, 1, 5, 1) || *p++ != '.' || !number(p, 1, 6)) return false;
  } else if (!number(p, 3, 365)) {
    return false;
  }
  if (*p != '/') return true;
  ++p;
  return clock_time(p, 167);
}

}  // namespace

bool is_posix_zone_rule(const char* value) {
  const char* p = value;
  if (!zone_name(p) || !clock_time(p, 24)) return false;
  if (*p == '\0') return true;
  if (!zone_name(p)) return false;
  if (*p != ',' && *p != '\0' && !clock_time(p, 24)) return false;
  if (*p == '\0') return true;
  if (*p++ != ',' || !change_date(p) || *p++ != ',' || !change_date(p)) return false;
  return *p == '\0';
}

}  // namespace lum::platform
