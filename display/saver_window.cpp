/*
 * Sorts screens into 1, 16 or 256 colours by bits times planes.
 */
#include "display/saver_window.h"

SHORT DisplayClass = 0;
SHORT TextLineHeight = 0;

SHORT DisplayClassOf(int bitsPerPixel, int planes) {
  const int product = bitsPerPixel * planes;
  if (product == 1) return 1;
  if (product < 8) return 16;
  return 256;
}
