// LumScaledDialogTemplate: a dialog template of the program with its font
// enlarged by the dialogs' scale (see win16/screen_scale.h). The dialog
// manager measures a template's dialog units by its font, so the dialog,
// its controls and their text all grow with it, drawn at the screen's own
// resolution.
#include <cstring>
#include <string>
#include <vector>

#include "win16.h"

#undef LoadResource
#undef LockResource

namespace {

struct ScaledTemplate {
  HINSTANCE instance;
  std::string name;  // "#<number>" for a numbered template
  int points;        // the point size it was made for
  std::vector<DWORD> words;
};

std::vector<ScaledTemplate>& made() {
  static std::vector<ScaledTemplate> all;
  return all;
}

std::string KeyOf(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

// Steps over a menu or class field: none, an ordinal, or a string.
bool SkipNameOrOrdinal(const WORD*& p, const WORD* end) {
  if (p >= end) return false;
  if (*p == 0x0000) {
    ++p;
  } else if (*p == 0xFFFF) {
    p += 2;
  } else {
    while (p < end && *p != 0) ++p;
    ++p;
  }
  return p <= end;
}

bool SkipString(const WORD*& p, const WORD* end) {
  while (p < end && *p != 0) ++p;
  ++p;
  return p <= end;
}

// The offset in WORDs of the template's point size, and its typeface in
// `face`; -1 when it sets no font.
long PointSizeOffset(const WORD* words, std::size_t count, std::string& face) {
  const WORD* end = words + count;
  const bool extended = count >= 2 && words[0] == 1 && words[1] == 0xFFFF;
  DWORD style = 0;
  const WORD* p = words;
  if (extended) {
    if (count < 13) return -1;
    std::memcpy(&style, words + 6, sizeof style);
    p = words + 13;  // version, signature, help id, extended style, style, item count, x, y, cx, cy
  } else {
    if (count < 9) return -1;
    std::memcpy(&style, words, sizeof style);
    p = words + 9;  // style, extended style, item count, x, y, cx, cy
  }
  if ((style & DS_SETFONT) == 0) return -1;
  if (!SkipNameOrOrdinal(p, end) || !SkipNameOrOrdinal(p, end) || !SkipString(p, end) || p >= end) return -1;
  const long at = static_cast<long>(p - words);
  // After the size: an extended template's weight, italic flag and
  // character set, then the typeface.
  const WORD* name = p + (extended ? 3 : 1);
  face.clear();
  for (; name < end && *name != 0; ++name) face += *name < 0x80 ? static_cast<char>(*name) : '?';
  return at;
}

}  // namespace

const DLGTEMPLATE* LumScaledDialogTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  const DWORD size = found != nullptr ? SizeofResource(instance, found) : 0;
  if (bytes == nullptr || size < sizeof(DLGTEMPLATE)) return nullptr;

  std::vector<DWORD> words((size + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
  std::memcpy(words.data(), bytes, size);
  WORD* asWords = reinterpret_cast<WORD*>(words.data());
  std::string face;
  const long at = PointSizeOffset(asWords, size / sizeof(WORD), face);
  if (at < 0) return nullptr;
  const int points = LumScaledPointSize(asWords[at], face.c_str());
  if (points == asWords[at]) return nullptr;

  const std::string key = KeyOf(name);
  for (const ScaledTemplate& t : made()) {
    if (t.instance == instance && t.name == key && t.points == points) {
      return reinterpret_cast<const DLGTEMPLATE*>(t.words.data());
    }
  }
  asWords[at] = static_cast<WORD>(points);
  made().push_back({instance, key, points, std::move(words)});
  return reinterpret_cast<const DLGTEMPLATE*>(made().back().words.data());
}
