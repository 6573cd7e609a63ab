// GSHHG keeps its shorelines in bins and cuts every polygon at the bin
// edges; the dump gives the cut pieces. Pieces of one polygon follow each
// other in the same sense, the end of one being the start of the next.
#ifndef LUMATERRA_TOOLS_OUTLINE_SHORE_JOIN_H
#define LUMATERRA_TOOLS_OUTLINE_SHORE_JOIN_H

#include <vector>

#include "tools/outline/shore_text.h"

namespace outline {

// Joins pieces of one level whose ends meet (to 1e-7 degree, longitudes
// taken modulo 360, so that 180 E meets 180 W) into outlines, each in the
// order of its first piece in the dump. The shared point is kept once, from
// the earlier piece. A polygon whose pieces all join ends on its first point.
std::vector<ShorePiece> JoinShorePieces(const std::vector<ShorePiece>& pieces);

// True when the outline ends where it begins (same test as the joining).
bool IsClosed(const ShorePiece& outline);

}  // namespace outline

#endif
