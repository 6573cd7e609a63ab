// Prints the Sun's right ascension and declination, the Moon's ecliptic
// longitude and latitude and the lunar phase for each Julian date read from
// standard input, one line each, for comparison with a reference ephemeris.
// With --terms it prints the Moon's periodic terms instead, one row a line:
// the table (A for longitude, B for latitude), D, M, M', F, coefficient.
#include <cstdio>
#include <cstring>

#include "astro/julian_date.h"
#include "astro/lunar_phase.h"
#include "astro/moon_position.h"
#include "astro/moon_terms.h"
#include "astro/sun_position.h"

namespace {

void PrintTerms(char table, const MoonTerm* terms) {
  for (int i = 0; i < kMoonTermCount; ++i) {
    const MoonTerm& t = terms[i];
    std::printf("%c %d %d %d %d %d\n", table, t.d, t.m, t.mPrime, t.f,
                static_cast<int>(t.coefficient));
  }
}

void PrintPositions() {
  double jd = 0;
  while (std::scanf("%lf", &jd) == 1) {
    double sunRa = 0;
    double sunDec = 0;
    ComputeSunPosition(jd, sunRa, sunDec);
    double moonLongitude = 0;
    double moonLatitude = 0;
    ComputeMoonPosition(jd, moonLongitude, moonLatitude);
    std::printf("%.6f %.9f %.9f %.9f %.9f %.12f\n", jd, sunRa, sunDec, moonLongitude,
                moonLatitude, ComputeLunarPhase(jd));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--terms") == 0) {
    PrintTerms('A', kMoonLongitudeTerms);
    PrintTerms('B', kMoonLatitudeTerms);
  } else {
    PrintPositions();
  }
  return 0;
}
