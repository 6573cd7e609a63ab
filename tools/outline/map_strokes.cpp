/*
 * Turns shore outlines in degrees into strokes on the map's whole-number grid. An outline first
 * gets consistent signs for its points on the 180 meridian, is then cut where it crosses that
 * meridian, and only then is rounded, so that no stroke runs across the whole map.
 */
#include "tools/outline/map_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/outline_stream.h"
#include "tools/outline/shore_join.h"

namespace outline {
namespace {

double NormalizedLon(double lon) {
  while (lon > 180) lon -= 360;
  while (lon < -180) lon += 360;
  return lon;
}

bool OnMeridian(double lon) {
  return std::fabs(lon) == 180;
}

// Longitudes in -180..180 where every point on the 180 meridian takes the
// sign of the point it is reached from (in a closed outline, cyclically).
std::vector<GeoPoint> SidedPoints(const ShorePiece& outline) {
  std::vector<GeoPoint> points = outline.points;
  for (auto& p : points) p.lon = NormalizedLon(p.lon);
  const std::size_t n = points.size();
  const bool closed = IsClosed(outline);
  for (std::size_t i = 0; i < n; ++i) {
    if (!OnMeridian(points[i].lon)) continue;
    double side = 0;
    for (std::size_t k = 1; k < n && side == 0; ++k) {
      // An open outline has nothing before its first point, so the search back must not wrap round
      // to its end.
      if (i < k && !closed) break;
      const double lon = points[(i + n - k) % n].lon;
      if (!OnMeridian(lon)) side = lon;
    }
    // Looks ahead when nothing was found behind, as for an open outline that starts on the
    // meridian.
    for (std::size_t k = i + 1; k < n && side == 0; ++k) {
      if (!OnMeridian(points[k].lon)) side = points[k].lon;
    }
    points[i].lon = side < 0 ? -180 : 180;
  }
  return points;
}

bool Crosses(const GeoPoint& a, const GeoPoint& b) {
  // Two points at 179 and -179 differ by 358, so the short way between them leads over the
  // meridian.
  return std::fabs(b.lon - a.lon) > 180;
}

// Latitude where the line from a to b, continued across the meridian,
// meets it.
double CrossingLat(const GeoPoint& a, const GeoPoint& b) {
  if (OnMeridian(a.lon)) return a.lat;
  const double edge = a.lon > 0 ? 180 : -180;
  const double bLon = a.lon > 0 ? b.lon + 360 : b.lon - 360;
  // From longitude 170, latitude 10 to -170, 20: bLon is 190, t is 10 / 20 and the crossing lies
  // at latitude 15.
  const double t = (edge - a.lon) / (bLon - a.lon);
  return a.lat + t * (b.lat - a.lat);
}

using GeoRun = std::vector<GeoPoint>;

std::vector<GeoRun> BreakAtMeridian(const std::vector<GeoPoint>& points, bool closed) {
  std::vector<GeoRun> runs(1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && Crosses(points[i - 1], points[i])) {
      const GeoPoint& a = points[i - 1];
      const double lat = CrossingLat(a, points[i]);
      runs.back().push_back({a.lon > 0 ? 180.0 : -180.0, lat});
      runs.push_back({{a.lon > 0 ? -180.0 : 180.0, lat}});
    }
    runs.back().push_back(points[i]);
  }
  // A closed outline's last run leads on into its first, so the two are joined; begin() + 1 skips
  // the start point, which the last run already ends with.
  if (closed && runs.size() > 1) {
    GeoRun& last = runs.back();
    last.insert(last.end(), runs.front().begin() + 1, runs.front().end());
    runs.front() = std::move(last);
    runs.pop_back();
  }
  return runs;
}

Stroke OnGrid(const GeoRun& run) {
  Stroke stroke;
  for (const GeoPoint& p : run) {
    const MapPoint m = ToMapUnits(p);
    if (stroke.empty() || !(stroke.back() == m)) stroke.push_back(m);
  }
  return stroke;
}

}  // namespace

MapPoint ToMapUnits(const GeoPoint& p) {
  constexpr double kUnitsX = OUTLINE_UNITS_X, kUnitsY = OUTLINE_UNITS_Y;
  const double x = std::floor((NormalizedLon(p.lon) + 180) * kUnitsX / 360 + 0.5);
  const double y = std::floor((90 - p.lat) * kUnitsY / 180 + 0.5);
  // Longitude 180 comes out one past the last column and latitude -90 one past the last row; the
  // clamp brings both back.
  return {std::clamp(static_cast<int>(x), 0, OUTLINE_UNITS_X - 1),
          std::clamp(static_cast<int>(y), 0, OUTLINE_UNITS_Y - 1)};
}

std::vector<Stroke> StrokesOf(const ShorePiece& outline) {
  std::vector<Stroke> strokes;
  for (const GeoRun& run : BreakAtMeridian(SidedPoints(outline), IsClosed(outline))) {
    Stroke stroke = OnGrid(run);
    // An outline that shrinks to a single grid point has no segment to draw and is dropped.
    if (stroke.size() > 1) strokes.push_back(std::move(stroke));
  }
  return strokes;
}

}  // namespace outline
