// Laying the terminator table over the base map: on the colour picture by
// switching each pixel between its day colour and its night twin, on the
// outline map by inverting the lit spans on the screen.
#ifndef LUMATERRA_RENDER_SHADING_H
#define LUMATERRA_RENDER_SHADING_H

#include "render/map_placement.h"
#include "render/terminator.h"
#include "win16.h"

// Draws the shading of a filled table whose lit spans are centred on
// `noonColumn`. w1 and h1 are the placement's width and height plus one. On
// 256-colour screens with the colour picture loaded this marks and draws the
// whole picture; otherwise it inverts spans of the map already on the screen.
// Without a table (none could be had this minute) the whole map shows night:
// the colour picture is drawn in its night colours, the outline map is left
// as the base map drew it.
void RenderShading(HDC dc, const MapPlacement& placement, TerminatorTable table, SHORT noonColumn, SHORT w1, SHORT h1);

// The pixels RenderShading covers, right and bottom exclusive: the
// placement itself for the outline map and the unscaled picture, one pixel
// more each way for the stretched picture, which spans w1 by h1.
RECT ShadedMapExtent(const MapPlacement& placement);

// Marks the rows of the locked colour picture: night everywhere, day on the
// lit spans (v + 1 pixels from noonColumn - v / 2, wrapping at the right edge).
// A null table marks every row night.
void MarkDayAndNight(LPBYTE pixels, SHORT width, SHORT height, TerminatorTable table, SHORT noonColumn);

// Inverts `length` pixels of grid row `row` from column `start` of the
// outline map at (left, top), on the ring of ShadingColumns columns.
void InvertSpan(HDC dc, SHORT left, SHORT top, SHORT row, SHORT start, SHORT length);

// W1 of the frame being shaded, read by InvertSpan.
extern SHORT ShadingColumns;

#endif
