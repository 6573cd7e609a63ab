/*
 * Chains shoreline pieces into outlines by matching end points through two maps, one keyed by
 * first point and one by last. Each unused piece in dump order seeds an outline, which grows
 * forwards until it closes or finds no successor, and then, if still open, backwards. A shared
 * table of used flags keeps a piece from entering two outlines.
 */
#include "tools/outline/shore_join.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>

namespace outline {
namespace {

using EndKey = std::tuple<int, long long, long long>;

EndKey KeyOf(int level, const GeoPoint& p) {
  long long lon = std::llround(p.lon * 1e7);
  const long long turn = 3600000000LL;
  // The added turn makes negative remainders positive: -180 and 180 degrees both give 1800000000.
  lon = ((lon % turn) + turn) % turn;
  return {level, lon, std::llround(p.lat * 1e7)};
}

using Index = std::map<EndKey, std::vector<std::size_t>>;

// The first piece, in dump order, listed under `key` and not yet used.
long TakeFrom(const Index& index, const EndKey& key, std::vector<bool>& used) {
  const auto it = index.find(key);
  if (it == index.end()) return -1;
  for (std::size_t i : it->second) {
    if (!used[i]) {
      used[i] = true;
      return static_cast<long>(i);
    }
  }
  return -1;
}

}  // namespace

bool IsClosed(const ShorePiece& outline) {
  return outline.points.size() > 1 &&
         KeyOf(outline.level, outline.points.front()) == KeyOf(outline.level, outline.points.back());
}

std::vector<ShorePiece> JoinShorePieces(const std::vector<ShorePiece>& pieces) {
  Index starts, ends;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Empty pieces are never indexed, so a piece found below has at least the one point that is
    // dropped from it.
    if (pieces[i].points.empty()) continue;
    starts[KeyOf(pieces[i].level, pieces[i].points.front())].push_back(i);
    ends[KeyOf(pieces[i].level, pieces[i].points.back())].push_back(i);
  }
  std::vector<bool> used(pieces.size(), false);
  std::vector<ShorePiece> outlines;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (used[i] || pieces[i].points.empty()) continue;
    used[i] = true;
    ShorePiece joined = pieces[i];
    const int level = joined.level;
    while (!IsClosed(joined)) {
      const long next = TakeFrom(starts, KeyOf(level, joined.points.back()), used);
      if (next < 0) break;
      const auto& more = pieces[static_cast<std::size_t>(next)].points;
      joined.points.insert(joined.points.end(), more.begin() + 1, more.end());
    }
    // The seed may lie in the middle of an open chain, so pieces that lead up to it are put in
    // front.
    while (!IsClosed(joined)) {
      const long before = TakeFrom(ends, KeyOf(level, joined.points.front()), used);
      if (before < 0) break;
      const auto& more = pieces[static_cast<std::size_t>(before)].points;
      joined.points.insert(joined.points.begin(), more.begin(), more.end() - 1);
    }
    outlines.push_back(std::move(joined));
  }
  return outlines;
}

}  // namespace outline
