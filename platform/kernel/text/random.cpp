// The sample generator of the C standard (ISO C, 7.22.2): a linear
// congruence on an unsigned long, of which only the low 32 bits ever reach a
// result, so 32-bit arithmetic gives the same numbers as any wider type.
#include <cstdint>

#include "win16.h"

namespace {
std::uint32_t next_state = 1;
}

int lum_rand(void) {
  next_state = next_state * 1103515245u + 12345u;
  return static_cast<int>((next_state / 65536u) % 32768u);
}

void lum_srand(unsigned int seed) { next_state = seed; }
