// The periodic terms of the Moon's longitude and latitude: the lunar theory
// ELP-2000/82 as truncated by Meeus, Astronomical Algorithms, second edition,
// Table 47.A (longitude column) and Table 47.B (numbered 45.A and 45.B in the
// first edition), row for row.
#ifndef LUMATERRA_ASTRO_MOON_TERMS_H
#define LUMATERRA_ASTRO_MOON_TERMS_H

#include <cstdint>

// One row: the multiples of the mean elongation D, the Sun's mean anomaly M,
// the Moon's mean anomaly M' and the argument of latitude F, in that order,
// and the sine coefficient in units of 0.000001 degree.
struct MoonTerm {
  std::int8_t d;
  std::int8_t m;
  std::int8_t mPrime;
  std::int8_t f;
  std::int32_t coefficient;
};

inline constexpr int kMoonTermCount = 60;

// Table 47.A, the coefficients of the longitude (sum l).
extern const MoonTerm kMoonLongitudeTerms[kMoonTermCount];

// Table 47.B, the coefficients of the latitude (sum b).
extern const MoonTerm kMoonLatitudeTerms[kMoonTermCount];

#endif
