// An Xvfb of a test's own, on the first display number it finds free, for
// the tests of the saver's hold on the X display. A start that fails
// (another server taking the same number at the same moment, on a loaded
// machine) is tried again; what the last attempt said is kept for the skip
// message. Connections of its own for each client the test plays.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

namespace lum::test {

class XTestServer {
 public:
  XTestServer() {
    for (int attempt = 0; attempt < 4 && name_.empty(); ++attempt) {
      if (attempt > 0) usleep(200000);
      start();
    }
  }
  ~XTestServer() { stop(); }
  XTestServer(const XTestServer&) = delete;
  XTestServer& operator=(const XTestServer&) = delete;

  bool running() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"
  const std::string& complaint() const { return complaint_; }
  pid_t pid() const { return pid_; }  // for a case that ends the server itself
  // A new client's connection, or null; the caller closes it.
  Display* connect() const { return name_.empty() ? nullptr : XOpenDisplay(name_.c_str()); }

 private:
  void start() {
    stop();
    int fds[2];
    char log_name[] = "/tmp/lum-xvfb-XXXXXX";
    const int log = mkstemp(log_name);
    if (log < 0 || pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      dup2(log, 2);
      const std::string fd = std::to_string(fds[1]);
      // No reset when the last client leaves: the tests come and go with
      // connections of their own, and a server resetting turns them away.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      dprintf(2, "Xvfb cannot be run\n");
      _exit(127);
    }
    close(fds[1]);
    // The number and its newline may come in more than one write.
    std::string number;
    char c = 0;
    while (number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (!number.empty() && c == '\n') {
      const std::string name = ":" + number;
      if (Display* probe = XOpenDisplay(name.c_str())) {
        XCloseDisplay(probe);
        name_ = name;
      }
    }
    if (name_.empty()) {
      char said[512] = {};
      const ssize_t got = pread(log, said, sizeof said - 1, 0);
      complaint_ = got > 0 ? std::string(said, std::size_t(got)) : "Xvfb said nothing";
    }
    close(log);
    unlink(log_name);
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    name_.clear();
  }

  pid_t pid_ = -1;
  std::string name_;
  std::string complaint_;
};

// One client's connection to the test's server, closed with it.
struct Connection {
  explicit Connection(const XTestServer& server) : display(server.connect()) {}
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display;
};

}  // namespace lum::test
