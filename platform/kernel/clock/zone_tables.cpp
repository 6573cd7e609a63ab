#include "platform/kernel/clock/zone_tables.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace lum::platform {

namespace {

// A link can lead to another link; a database never chains more than a
// few, and a loop must not hang the saver.
const int kLongestLinkChain = 8;

// Degrees from the digits of one coordinate (DDMM[SS] or DDDMM[SS]) and its
// sign; nothing when the digits are not a place.
std::optional<double> degrees_of(std::string_view digits, std::size_t degree_digits, double limit, bool negative) {
  if (digits.size() != degree_digits + 2 && digits.size() != degree_digits + 4) return std::nullopt;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t n) {
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) value = value * 10 + (digits[i] - '0');
    return value;
  };
  const int minutes = number(degree_digits, 2);
  const int seconds = digits.size() == degree_digits + 4 ? number(degree_digits + 2, 2) : 0;
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  const double value = number(0, degree_digits) + minutes / 60.0 + seconds / 3600.0;
  if (value > limit) return std::nullopt;
  return negative ? -value : value;
}

bool is_sign(char c) { return c == '+' || c == '-'; }

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// The zone's place in a table of lines "codes coordinates zone [comment]",
// tab-separated, '#' starting a comment line.
std::optional<ZonePlace> place_in_table(const std::string& path, const std::string& zone) {
  std::ifstream table(path);
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = fields_of(line);
    if (fields.size() < 3 || fields[2] != zone) continue;
    if (const std::optional<ZonePlace> place = parse_zone_coordinates(fields[1])) return place;
  }
  return std::nullopt;
}

// The zone a link name leads to, from tzdata.zi ("L target name") or the
// backward file ("Link target name"); empty when neither lists it.
std::string link_target(const std::string& folder, const std::string& name) {
  for (const char* file : {"tzdata.zi", "backward"}) {
    std::ifstream data(folder + "/" + file);
    for (std::string line; std::getline(data, line);) {
      if (line.empty() || (line[0] != 'L')) continue;
      const std::vector<std::string> fields = fields_of(line);
      if (fields.size() >= 3 && (fields[0] == "L" || fields[0] == "Link") && fields[2] == name) return fields[1];
    }
  }
  return {};
}

}  // namespace

std::optional<ZonePlace> parse_zone_coordinates(std::string_view text) {
  if (text.empty() || !is_sign(text[0])) return std::nullopt;
  const std::size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return std::nullopt;
  const std::optional<double> latitude = degrees_of(text.substr(1, split - 1), 2, 90.0, text[0] == '-');
  const std::optional<double> longitude = degrees_of(text.substr(split + 1), 3, 180.0, text[split] == '-');
  if (!latitude || !longitude) return std::nullopt;
  // Both halves are written to the same precision.
  if (text.substr(1, split - 1).size() - 2 != text.substr(split + 1).size() - 3) return std::nullopt;
  return ZonePlace{*latitude, *longitude};
}

std::optional<ZonePlace> find_zone_place(const std::string& folder, const std::string& zone) {
  std::string name = zone;
  for (int hop = 0; hop <= kLongestLinkChain && !name.empty(); ++hop) {
    for (const char* table : {"zone1970.tab", "zone.tab"}) {
      if (const std::optional<ZonePlace> place = place_in_table(folder + "/" + table, name)) return place;
    }
    name = link_target(folder, name);
  }
  return std::nullopt;
}

}  // namespace lum::platform
