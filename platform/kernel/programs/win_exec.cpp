#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/kernel/programs/program_start.h"
#include "win16.h"

extern char** environ;

namespace lum::platform {

namespace {

bool start_program(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Its end is collected here, whenever it comes, so that the program runs
  // on beside this one as WinExec's do and leaves nothing behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

ProgramStarter& starter() {
  static ProgramStarter s;
  return s;
}

}  // namespace

std::vector<std::string> command_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

void set_program_starter(ProgramStarter s) { starter() = std::move(s); }

}  // namespace lum::platform

UINT WinExec(LPCSTR command_line, UINT /*show*/) {
  constexpr UINT kFileNotFound = 2;
  if (command_line == nullptr) return kFileNotFound;
  const std::vector<std::string> words = lum::platform::command_words(command_line);
  if (words.empty()) return kFileNotFound;
  const lum::platform::ProgramStarter& s = lum::platform::starter();
  const bool started = s ? s(words) : lum::platform::start_program(words);
  // Above 31 is a started program; the number stands for no instance here.
  return started ? 32 : kFileNotFound;
}
