// lumsnap run by a test: in the test's own process, with saver settings and
// a TZ of the test's choosing, or as its own program.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {

// Runs lumsnap in this process with the given saver options and TZ.
inline std::vector<snapshot::Picture> Snap(const std::vector<std::string>& args, const std::string& saverOptions,
                                           const std::optional<std::string>& tz, int* code = nullptr) {
  TempDir profiles;
  profiles.write("control.ini", "[Screen Saver.Lumaterra]\n" + saverOptions);
  ScopedEnv windows("LUMATERRA_WINDOWS_DIR", profiles.path());
  ScopedEnv zone("TZ", tz);
  std::vector<snapshot::Picture> pictures;
  std::string error;
  const int result = snapshot::run_snapshot(*snapshot::parse_options(args).options,
                                            [&](const snapshot::Picture& p) { pictures.push_back(p); }, error);
  if (code != nullptr) *code = result;
  EXPECT_TRUE(code != nullptr || result == 0) << error;
  return pictures;
}

// Where lumsnap's standard error goes when it runs as its own program.
enum class ErrorOutput { WithStandardOutput, Apart };

struct Ran {
  int code = -1;  // -1: it did not end by itself
  std::string out;
  std::string err;  // empty unless asked for apart
};

// lumsnap as its own program with TZ set to any bytes (or unset) for it;
// `prefix` starts the command line, with more of the environment or a
// command that runs the program.
inline Ran RunLumsnap(const std::string& args, const std::optional<std::string>& tz,
                      ErrorOutput errors = ErrorOutput::WithStandardOutput, const std::string& prefix = "") {
  TempDir files;
  ScopedEnv zone("TZ", tz);
  const std::string redirect =
      errors == ErrorOutput::Apart ? " 2>'" + files.file("err") + "'" : std::string(" 2>&1");
  const std::string command = prefix + "'" + LUMSNAP_PROGRAM + "' " + args + redirect;
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[8192];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) ran.out += buffer;
  const int status = pclose(pipe);
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (errors == ErrorOutput::Apart) {
    std::ifstream err(files.file("err"));
    ran.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  }
  return ran;
}

}  // namespace lum::test
