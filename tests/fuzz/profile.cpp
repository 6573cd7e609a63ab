// Any bytes as a profile file: every section and key reads without fault;
// a write of a value that can be written reads back as written and leaves
// every other key's value as it was; the file text survives a parse
// unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/profile/ini_document.h"
#include "platform/kernel/text/code_page.h"
#include "win16.h"

namespace {

using lum::platform::IniDocument;

std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A folder for one input's file, memory-backed when the system has one
// (every write is flushed to disk), removed when the input is done. The file
// is named by its path, so the environment is left alone.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/lum-fuzz-profile-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Pair {
  std::string section, key, value;
};

std::vector<Pair> every_value(const IniDocument& doc) {
  std::vector<Pair> pairs;
  for (const std::string& s : doc.sections()) {
    for (const std::string& k : doc.keys(s)) pairs.push_back({s, k, doc.value(s, k).value_or("?missing")});
  }
  return pairs;
}

// Splits the input: file text, then section, key and value after the last
// three 0x01 bytes (so the fuzzer can steer the write).
struct Input {
  std::string file, section, key, value;
};

Input split(std::string_view data) {
  Input in;
  std::vector<std::string_view> parts;
  while (parts.size() < 3) {
    const std::size_t at = data.rfind('\x01');
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(at + 1));
    data = data.substr(0, at);
  }
  in.file = std::string(data);
  in.value = parts.size() > 0 ? std::string(parts[0]) : "v";
  in.key = parts.size() > 1 ? std::string(parts[1]) : "k";
  in.section = parts.size() > 2 ? std::string(parts[2]) : "s";
  return in;
}

void check_document(const Input& in) {
  IniDocument doc = IniDocument::parse(in.file);
  if (doc.text() != in.file) std::abort();
  const std::vector<Pair> before = every_value(doc);
  if (!doc.set(in.section, in.key, in.value)) {
    if (doc.text() != in.file) std::abort();
    return;
  }
  if (doc.value(in.section, in.key) != std::string(trimmed(in.value))) std::abort();
  for (const Pair& p : before) {
    if (lum::platform::equal_ignoring_case(p.section, trimmed(in.section)) &&
        lum::platform::equal_ignoring_case(p.key, trimmed(in.key))) {
      continue;
    }
    if (doc.value(p.section, p.key) != p.value) std::abort();
  }
  if (IniDocument::parse(doc.text()).text() != doc.text()) std::abort();
}

void check_calls(const Input& in) {
  const ScratchDir dir;
  const std::filesystem::path file = dir.path() / "fuzz.ini";
  const std::string name = file.string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << in.file;
  }
  char buffer[64];
  const DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, name.c_str());
  if (n > sizeof buffer - 1) std::abort();
  for (const std::string& s : IniDocument::parse(in.file).sections()) {
    GetPrivateProfileString(s.c_str(), nullptr, "", buffer, sizeof buffer, name.c_str());
    GetPrivateProfileInt(s.c_str(), "k", 0, name.c_str());
  }
  if (in.section.find('\0') != std::string::npos || in.key.find('\0') != std::string::npos ||
      in.value.find('\0') != std::string::npos) {
    return;
  }
  if (!WritePrivateProfileString(in.section.c_str(), in.key.c_str(), in.value.c_str(), name.c_str())) return;
  std::vector<char> back(in.value.size() + 2);
  GetPrivateProfileString(in.section.c_str(), in.key.c_str(), "", back.data(), static_cast<DWORD>(back.size()),
                          name.c_str());
  std::string expected(trimmed(in.value));
  if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
      expected.back() == expected.front()) {
    expected = expected.substr(1, expected.size() - 2);
  }
  if (std::string(back.data()) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input in = split(std::string_view(reinterpret_cast<const char*>(data), size));
  check_document(in);
  check_calls(in);
  return 0;
}
