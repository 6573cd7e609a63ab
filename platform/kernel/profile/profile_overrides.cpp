/*
 * Keeps one list of overriding values for the whole process and sets them in a document after it
 * is read. They are applied in the order they were added, so the latest for a key is set last.
 */
#include "platform/kernel/profile/profile_overrides.h"

#include <string>
#include <vector>

namespace lum::platform {

namespace {

struct Override {
  std::string file;  // folded to lower case, as bare profile names are
  std::string section;
  std::string key;
  std::string value;
};

std::vector<Override>& overrides() {
  static std::vector<Override> all;
  return all;
}

std::string folded(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return text;
}

}  // namespace

void override_profile_value(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value) {
  overrides().push_back(Override{folded(file), std::string(section), std::string(key), std::string(value)});
}

void forget_profile_overrides() { overrides().clear(); }

void apply_profile_overrides(std::string_view file, IniDocument& document) {
  // The whole name is compared, so "/tmp/control.ini" does not match an override for
  // "control.ini".
  const std::string name = folded(file);
  for (const Override& o : overrides())
    if (o.file == name) document.set(o.section, o.key, o.value);
}

}  // namespace lum::platform
