// The Moon picture's geometry: which of its 32 by 32 pixels the icon's mask
// shows. The disc is centred at column 16, row 14 with a radius of 14; the
// mask's opaque runs are these, rows from the top, and the picture must be
// a non-black grey exactly on them.
#pragma once

#include <array>

struct OpaqueRun {
  int first_row, last_row, first_column, last_column;
};

inline constexpr std::array<OpaqueRun, 17> kMoonOpaqueRuns = {{
    {1, 1, 11, 20},
    {2, 2, 9, 22},
    {3, 3, 8, 23},
    {4, 5, 6, 25},
    {6, 6, 5, 26},
    {7, 7, 4, 27},
    {8, 8, 3, 27},
    {9, 10, 3, 28},
    {11, 16, 2, 29},
    {17, 19, 3, 28},
    {20, 21, 4, 27},
    {22, 22, 5, 26},
    {23, 23, 6, 25},
    {24, 24, 7, 24},
    {25, 25, 8, 23},
    {26, 26, 10, 21},
    {27, 27, 12, 18},
}};

inline bool moon_pixel_opaque(int column, int row) {
  for (const OpaqueRun& run : kMoonOpaqueRuns)
    if (row >= run.first_row && row <= run.last_row) return column >= run.first_column && column <= run.last_column;
  return false;
}
