/*
 * Holds the small answers the programs share: recognising a lone help or version request and
 * printing version and failure lines.
 */
#include "platform/main/program_front.h"

#include "platform/main/program_version.h"

namespace lum::desktop {

FrontRequest front_request(const std::vector<std::string>& arguments) {
  // With a second argument, as in "--help /s", nothing is recognised and the caller treats the
  // whole as a Windows command line.
  if (arguments.size() != 1) return FrontRequest::None;
  const std::string& a = arguments[0];
  if (a == "--help" || a == "-h") return FrontRequest::Help;
  if (a == "--version" || a == "-V") return FrontRequest::Version;
  return FrontRequest::None;
}

void print_version(std::FILE* out, const char* program_name) {
  std::fprintf(out, "%s %s\n", program_name, LUM_PROGRAM_VERSION);
}

void report_failure(std::FILE* err, const char* program_name, const std::string& message) {
  std::fprintf(err, "%s: %s\n", program_name, message.c_str());
}

}  // namespace lum::desktop
