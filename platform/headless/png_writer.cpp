/*
 * Connects the PNG encoders, which write to an open stream, with replace_file, which supplies a
 * descriptor for the new file. The public functions differ only in their checks and the encoder
 * they pass to write_picture, which does the rest.
 */
#include "platform/headless/png_writer.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/gdi/screen.h"
#include "platform/headless/png_encoder.h"
#include "platform/kernel/files/file_replace.h"

namespace lum::platform::headless {

namespace {

using platform::LinkAtTarget;
using platform::ReplaceResult;
using platform::replace_file;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Puts what `encode` writes into the stream at `path` (see file_replace.h).
bool write_picture(const std::string& path, const std::function<bool(std::FILE*)>& encode, std::string* reason) {
  const auto write = [&](int fd) {
    // fclose closes the descriptor under its stream, so the stream gets a duplicate and fd stays
    // open for replace_file.
    const int own = ::dup(fd);
    if (own < 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(own, "wb"));
    // A failed fdopen does not take over the descriptor, so it has to be closed by hand.
    if (!file) {
      ::close(own);
      return false;
    }
    // The encoders flush before they report success, so a full disk shows here and not only in
    // fclose, whose result is dropped.
    return encode(file.get());
  };
  const ReplaceResult result =
      replace_file(path, write, {LinkAtTarget::kReplace, platform::Leftovers::kOncePerFolder, 0666});
  if (!result && reason != nullptr) *reason = result.reason();
  return static_cast<bool>(result);
}

}  // namespace

bool write_png(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb,
               std::string* reason) {
  // Multiplied as size_t because 65536 by 65536 would overflow an int. Refusing here leaves
  // whatever is at the path untouched.
  if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height)) {
    if (reason != nullptr) *reason = "no picture to write";
    return false;
  }
  return write_picture(path, [&](std::FILE* out) { return encode_rgb_png(out, width, height, rgb); }, reason);
}

bool write_screen_png(const std::string& path, std::string* reason) {
  return write_picture(path, [](std::FILE* out) { return encode_screen_png(out, gdi::screen()); }, reason);
}

bool write_scaled_screen_png(const std::string& path, int width, int height, int scale, std::string* reason) {
  if (width <= 0 || height <= 0 || scale < 1) {
    if (reason != nullptr) *reason = "no picture to write";
    return false;
  }
  return write_picture(
      path, [&](std::FILE* out) { return encode_scaled_screen_png(out, gdi::screen(), {width, height, scale}); },
      reason);
}

}  // namespace lum::platform::headless
