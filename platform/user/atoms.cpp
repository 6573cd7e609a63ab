/*
 * Gives a name the number 0xC000 plus its index in one growing list, so entries keep their places
 * until reset_atoms clears them all.
 */
#include "platform/user/atoms.h"

#include <cctype>
#include <string>
#include <vector>

#include "win16.h"

namespace lum::platform::user {

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;

std::vector<std::string>& names() {
  static std::vector<std::string> n;
  return n;
}

std::string folded(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*s))));
  return out;
}

}  // namespace

void reset_atoms() { names().clear(); }

}  // namespace lum::platform::user

using namespace lum::platform::user;

UINT RegisterWindowMessage(LPCSTR name) {
  if (name == nullptr || name[0] == '\0') return 0;
  const std::string key = folded(name);
  auto& all = names();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == key) return kFirstRegisteredMessage + static_cast<UINT>(i);
  // The next index must still fit: 0xC000 + 16383 is 0xFFFF, so 16384 names have room and a
  // further new one gets 0.
  if (kFirstRegisteredMessage + all.size() > kLastRegisteredMessage) return 0;
  all.push_back(key);
  return kFirstRegisteredMessage + static_cast<UINT>(all.size() - 1);
}
