// An application that keeps the saver off, as a video player does: it asks
// org.freedesktop.ScreenSaver on the session bus to inhibit the saver and
// holds its cookie.
//
//   inhibit_client FOLDER [PATH]   Inhibit("lum-test", "a video") on PATH
//                                  (/org/freedesktop/ScreenSaver, or
//                                  /ScreenSaver as some apps call); writes
//                                  the cookie into FOLDER/cookie. When
//                                  FOLDER/release appears it calls
//                                  UnInhibit(cookie) and writes
//                                  FOLDER/released. It stays on the bus
//                                  until killed (two minutes at most).
//   inhibit_client --serve FOLDER  the desktop's own service instead: owns
//                                  org.freedesktop.ScreenSaver, answers
//                                  Inhibit with cookies 1, 2, ... and
//                                  UnInhibit, writes FOLDER/serving once it
//                                  owns the name; until killed (two minutes
//                                  at most).
//
// Exit 1: the call failed (its error on stderr); 2: bad arguments.
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool call(sd_bus* bus, const char* path, const char* method, std::uint32_t& cookie) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const bool inhibit = std::string(method) == "Inhibit";
  const int r = inhibit ? sd_bus_call_method(bus, "org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver",
                                             method, &error, &reply, "ss", "lum-test", "a video")
                        : sd_bus_call_method(bus, "org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver",
                                             method, &error, &reply, "u", cookie);
  if (r < 0) std::fprintf(stderr, "inhibit_client: %s: %s\n", method, error.message ? error.message : "failed");
  const bool read = r >= 0 && (!inhibit || sd_bus_message_read(reply, "u", &cookie) >= 0);
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  return read;
}

std::uint32_t served = 0;

int on_inhibit(sd_bus_message* call, void*, sd_bus_error*) { return sd_bus_reply_method_return(call, "u", ++served); }
int on_uninhibit(sd_bus_message* call, void*, sd_bus_error*) { return sd_bus_reply_method_return(call, ""); }

int serve(sd_bus* bus, const std::filesystem::path& folder) {
  static const sd_bus_vtable vtable[] = {
      SD_BUS_VTABLE_START(0), SD_BUS_METHOD("Inhibit", "ss", "u", on_inhibit, 0),
      SD_BUS_METHOD("UnInhibit", "u", "", on_uninhibit, 0), SD_BUS_VTABLE_END};
  for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"})
    if (sd_bus_add_object_vtable(bus, nullptr, path, "org.freedesktop.ScreenSaver", vtable, nullptr) < 0) return 1;
  if (sd_bus_request_name(bus, "org.freedesktop.ScreenSaver", 0) < 0) return 1;
  std::ofstream(folder / "serving") << "serving\n";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < until) {
    if (sd_bus_process(bus, nullptr) < 0) return 1;
    sd_bus_wait(bus, 100000);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--serve") {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 1;
    return serve(bus, argv[2]);
  }
  if (argc < 2 || argc > 3) return 2;
  const std::filesystem::path folder = argv[1];
  const char* path = argc == 3 ? argv[2] : "/org/freedesktop/ScreenSaver";
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return 1;
  std::uint32_t cookie = 0;
  if (!call(bus, path, "Inhibit", cookie)) return 1;
  std::ofstream(folder / "cookie") << cookie << "\n";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  bool released = false;
  while (std::chrono::steady_clock::now() < until) {
    if (!released && std::filesystem::exists(folder / "release")) {
      if (!call(bus, path, "UnInhibit", cookie)) return 1;
      std::ofstream(folder / "released") << "released\n";
      released = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  sd_bus_flush_close_unref(bus);
  return 0;
}
