// Prints what ComputeSunDay finds for each line "latitude longitude
// dayStart dayEnd" (degrees north and east, Julian dates) read from
// standard input: the kind of day, the sunrise and the sunset (Julian
// dates, or - when there is none) and the daylight in days.
#include <cstdio>

#include "astro/sun_rise_set.h"

int main() {
  double latitude = 0;
  double longitude = 0;
  double start = 0;
  double end = 0;
  while (std::scanf("%lf %lf %lf %lf", &latitude, &longitude, &start, &end) == 4) {
    const SunDay day = ComputeSunDay(start, end, latitude, longitude);
    std::printf("%d ", static_cast<int>(day.kind));
    if (day.rises) {
      std::printf("%.8f ", day.sunrise);
    } else {
      std::printf("- ");
    }
    if (day.sets) {
      std::printf("%.8f ", day.sunset);
    } else {
      std::printf("- ");
    }
    std::printf("%.8f\n", day.daylight);
  }
  return 0;
}
