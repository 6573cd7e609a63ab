// wsprintf and wvsprintf: the window manager's own small formatter, with no
// floating point and an output limit of 1,024 bytes.
//
// Argument widths follow the Win32 form of the header: a plain conversion
// reads an int, "l" a LONG (32 bits), "h" an int cut to 16 bits.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "win16.h"

namespace {

constexpr std::size_t kLimit = 1024;  // bytes, the terminator included

// One parsed conversion, such as "%-8.3lx"; a precision of -1 means none was given, which differs
// from 0.
struct Conversion {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;
  char size = 0;  // 'l', 'h' or 0
  char type = 0;
};

// Counts what it stores and drops the rest, so finish has a place for the terminator, at index
// 1023 at most. The caller's buffer must have room for the whole result, up to kLimit bytes.
class Output {
 public:
  explicit Output(char* buffer) : buffer_(buffer) {}
  void put(char c) {
    if (count_ < kLimit - 1) buffer_[count_++] = c;
  }
  void put(const std::string& s) {
    for (char c : s) put(c);
  }
  int finish() {
    buffer_[count_] = '\0';
    return static_cast<int>(count_);
  }

 private:
  char* buffer_;
  std::size_t count_ = 0;
};

int read_number(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    // Once n reaches the limit, further digits are consumed but ignored, so n is at most 1023 * 10
    // + 9 = 10239 and cannot overflow.
    if (n < static_cast<int>(kLimit)) n = n * 10 + (*p - '0');
    ++p;
  }
  return n;
}

Conversion read_conversion(const char*& p) {
  Conversion s;
  // Flags may come in any order and repeat; a 0 after another digit is part of the width, as in
  // "%10d".
  for (;; ++p) {
    if (*p == '-') s.left = true;
    else if (*p == '0') s.zero = true;
    else if (*p == '#') s.alternate = true;
    else break;
  }
  s.width = read_number(p);
  if (*p == '.') {
    ++p;
    s.precision = read_number(p);
  }
  if (*p == 'l' || *p == 'L' || *p == 'h' || *p == 'H') {
    s.size = static_cast<char>(*p | 0x20);
    ++p;
  }
  s.type = *p;
  // After a lone %, p stays on the terminator, so the loop in wvsprintf ends there instead of
  // reading on.
  if (*p != '\0') ++p;
  return s;
}

std::string digits_of(std::uint32_t value, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), set[value % base]);
    value /= base;
  } while (value != 0);
  return out;
}

// For -42 in width 6 this gives "-42   " with left, "-00042" with zero and "   -42" otherwise.
// Left wins over zero, and a body wider than the width is not cut.
void pad(Output& out, const Conversion& s, const std::string& prefix, const std::string& body) {
  const std::size_t length = prefix.size() + body.size();
  const std::size_t fill = s.width > 0 && static_cast<std::size_t>(s.width) > length
                               ? static_cast<std::size_t>(s.width) - length
                               : 0;
  if (s.left) {
    out.put(prefix);
    out.put(body);
    out.put(std::string(fill, ' '));
  } else if (s.zero) {
    out.put(prefix);
    out.put(std::string(fill, '0'));
    out.put(body);
  } else {
    out.put(std::string(fill, ' '));
    out.put(prefix);
    out.put(body);
  }
}

void format_integer(Output& out, const Conversion& s, va_list& args) {
  const bool is_signed = s.type == 'd' || s.type == 'i';
  std::int32_t raw = static_cast<std::int32_t>(va_arg(args, int));
  // 0xFFFF prints as -1 with "%hd" and as 65535 with "%hu".
  if (s.size == 'h') raw = is_signed ? static_cast<std::int16_t>(raw) : static_cast<std::uint16_t>(raw);
  const bool negative = is_signed && raw < 0;
  // Negating as unsigned also works for -2147483648, whose magnitude does not fit an int32_t.
  const auto magnitude = negative ? 0u - static_cast<std::uint32_t>(raw) : static_cast<std::uint32_t>(raw);
  const unsigned base = (s.type == 'x' || s.type == 'X') ? 16 : 10;
  std::string body = digits_of(magnitude, base, s.type == 'X');
  // Precision counts digits alone, without the sign, so -5 with "%.3d" prints "-005".
  if (s.precision >= 0 && body.size() < static_cast<std::size_t>(s.precision)) {
    body.insert(0, static_cast<std::size_t>(s.precision) - body.size(), '0');
  }
  std::string prefix = negative ? "-" : "";
  if (s.alternate && base == 16 && magnitude != 0) prefix += s.type == 'X' ? "0X" : "0x";
  pad(out, s, prefix, body);
}

void format_text(Output& out, const Conversion& s, va_list& args) {
  const char* text = va_arg(args, const char*);
  if (text == nullptr) text = "(null)";
  std::size_t length = 0;
  while (text[length] != '\0' && (s.precision < 0 || length < static_cast<std::size_t>(s.precision))) ++length;
  // Zero padding is for numbers, so a text is filled with spaces even when the 0 flag is given.
  Conversion plain = s;
  plain.zero = false;
  pad(out, plain, "", std::string(text, length));
}

}  // namespace

// Returns the number of bytes written, without the terminator; a null format leaves an empty text.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
  if (buffer == nullptr) return 0;
  Output out(buffer);
  if (format == nullptr) return out.finish();
  // The helpers take the list by reference so that each va_arg moves on to the next argument. That
  // needs a real va_list object, and where va_list is an array type the parameter is only a
  // pointer, hence the copy.
  va_list args;
  va_copy(args, arguments);
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      out.put(*p++);
      continue;
    }
    ++p;
    const Conversion s = read_conversion(p);
    switch (s.type) {
      case 'd': case 'i': case 'u': case 'x': case 'X':
        format_integer(out, s, args);
        break;
      case 's':
        format_text(out, s, args);
        break;
      case 'c': {
        Conversion plain = s;
        plain.zero = false;
        pad(out, plain, "", std::string(1, static_cast<char>(va_arg(args, int))));
        break;
      }
      case '\0':
        break;  // a lone % at the end prints nothing
      default:
        out.put(s.type);  // "%%" and unknown conversions print the character
        break;
    }
  }
  va_end(args);
  return out.finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int n = wvsprintf(buffer, format, args);
  va_end(args);
  return n;
}
