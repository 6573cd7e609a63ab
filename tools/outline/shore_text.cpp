/*
 * Parses a shoreline dump line by line, where a header opens a new piece and each point line is
 * added to the piece opened last.
 */
#include "tools/outline/shore_text.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace outline {
namespace {

int LevelOfHeader(const std::string& line) {
  const auto at = line.find("Level");
  if (at == std::string::npos) return 0;
  std::istringstream rest(line.substr(at + 5));
  int level = 0;
  // A header without "Level", or with no number after it, gives 0 and is not an error.
  return rest >> level ? level : 0;
}

GeoPoint PointOfLine(const std::string& line, long number) {
  std::istringstream fields(line);
  GeoPoint p{};
  // Only latitude is range-checked; text after the two numbers is ignored.
  if (!(fields >> p.lon >> p.lat) || p.lat < -90 || p.lat > 90) {
    throw std::runtime_error("shore dump line " + std::to_string(number) + ": not a point: " + line);
  }
  return p;
}

}  // namespace

std::vector<ShorePiece> ReadShorePieces(std::istream& in) {
  std::vector<ShorePiece> pieces;
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Counting \r as blank lets empty lines with CRLF endings be skipped too.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    if (line[0] == '>') {
      pieces.push_back({LevelOfHeader(line), {}});
      continue;
    }
    if (pieces.empty()) {
      throw std::runtime_error("shore dump line " + std::to_string(number) + ": point before any header");
    }
    pieces.back().points.push_back(PointOfLine(line, number));
  }
  return pieces;
}

}  // namespace outline
