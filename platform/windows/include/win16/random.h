// The pseudo-random generator as Windows 3.1 programs had it: the sample
// generator printed in the C standard (ISO C, 7.22.2), results 0 to
// LUM_RAND_MAX, the sequence of seed 1 when unseeded. Win32's run-time rand
// has the same range but another generator, so one seed would place the map
// elsewhere than on our own platform.
#ifndef LUMATERRA_WINDOWS_RANDOM_H
#define LUMATERRA_WINDOWS_RANDOM_H

#include <cstdint>

#define LUM_RAND_MAX 32767

// Only the low 32 bits of the standard's unsigned long ever reach a result.
inline std::uint32_t LumRandomState = 1;

inline int lum_rand(void) {
  LumRandomState = LumRandomState * 1103515245u + 12345u;
  return static_cast<int>((LumRandomState / 65536u) % 32768u);
}

inline void lum_srand(unsigned int seed) { LumRandomState = seed; }

#endif
