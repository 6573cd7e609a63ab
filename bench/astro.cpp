// The astronomy's cost per call. A full frame, once a minute, computes the
// Sun, the sidereal time and the Moon; the phase every five minutes.
#include <benchmark/benchmark.h>

#include "astro/julian_date.h"
#include "astro/lunar_phase.h"
#include "astro/moon_position.h"
#include "astro/sun_position.h"

namespace {

// Successive minutes from 2000 January 1, 12h, so that no two calls see the
// same argument.
constexpr double kMinute = 1.0 / 1440.0;

void BM_ComputeSunPosition(benchmark::State& state) {
  JulianDate jd = 2451545.0;
  for (auto _ : state) {
    double ra = 0;
    double dec = 0;
    ComputeSunPosition(jd, ra, dec);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    jd += kMinute;
  }
}
BENCHMARK(BM_ComputeSunPosition);

void BM_ComputeMoonPosition(benchmark::State& state) {
  JulianDate jd = 2451545.0;
  for (auto _ : state) {
    double longitude = 0;
    double latitude = 0;
    ComputeMoonPosition(jd, longitude, latitude);
    benchmark::DoNotOptimize(longitude);
    benchmark::DoNotOptimize(latitude);
    jd += kMinute;
  }
}
BENCHMARK(BM_ComputeMoonPosition);

void BM_ComputeMoonPositionAndEquatorial(benchmark::State& state) {
  JulianDate jd = 2451545.0;
  for (auto _ : state) {
    double longitude = 0;
    double latitude = 0;
    ComputeMoonPosition(jd, longitude, latitude);
    double ra = 0;
    double dec = 0;
    EclipticToEquatorial(jd, longitude, latitude, ra, dec);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    jd += kMinute;
  }
}
BENCHMARK(BM_ComputeMoonPositionAndEquatorial);

void BM_ComputeLunarPhase(benchmark::State& state) {
  JulianDate jd = 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeLunarPhase(jd));
    jd += kMinute;
  }
}
BENCHMARK(BM_ComputeLunarPhase);

void BM_GreenwichSiderealTime(benchmark::State& state) {
  JulianDate jd = 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GreenwichSiderealTime(jd));
    jd += kMinute;
  }
}
BENCHMARK(BM_GreenwichSiderealTime);

}  // namespace
