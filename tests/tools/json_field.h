// One value of lumsnap's JSON line, as its text: a number, true or false,
// or a quoted string with its quotes; "" when the key is not there.
#pragma once

#include <string>

namespace lum::test {

inline std::string Field(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\":";
  const auto at = json.find(k);
  if (at == std::string::npos) return "";
  const auto start = at + k.size();
  const auto end = json.find_first_of(",}", json[start] == '"' ? json.find('"', start + 1) : start);
  return json.substr(start, end - start);
}

}  // namespace lum::test
