// The day and night boundary on the map: for every row of the shading grid,
// how many columns around the noon column are lit.
#ifndef LUMATERRA_RENDER_TERMINATOR_H
#define LUMATERRA_RENDER_TERMINATOR_H

#include "win16.h"

// One signed 16-bit entry per grid row, row 0 the northernmost:
//   -1 (or any negative value)  the row has no daylight (polar night)
//   cols                        the whole row is lit (polar day)
//   v >= 0                      one lit span v columns wide, centred on the noon column
typedef SHORT* TerminatorTable;

// Fills `table` (rows entries) for a grid of cols by rows and the Sun's
// declination in degrees (north positive). The terminator, the great circle
// 90 degrees from the sub-solar point, is traced in 101 points from one
// extreme latitude to the other; rows between points are interpolated
// linearly, and rows past the extreme on the summer side are polar day.
void ComputeTerminator(TerminatorTable table, SHORT cols, SHORT rows, double declination);

#endif
