// A case that must run in a process of its own (its end is the whole
// process's: an exit, a handler set for the process): the child runs the
// body with its standard error sent back to the test.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace lum::test {

struct ChildEnd {
  int status = -1;  // waitpid's
  std::string said;  // the child's standard error
};

// Runs `body` in a child, which ends with exit code 0 if the body returns;
// meanwhile `parent` runs in the test's process. Then reads what the child
// says until it closes its standard error, and waits for it: a child that
// stays silent for `silence_ms` without ending is killed.
template <class Body, class Parent>
ChildEnd run_in_child(Body body, Parent parent, int silence_ms = 10000) {
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(err[0]);
    close(err[1]);
    return {};
  }
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(err[1]);
    body();
    _exit(0);
  }
  close(err[1]);
  parent();
  ChildEnd end;
  pollfd out{err[0], POLLIN, 0};
  char buffer[256];
  bool silent = false;
  for (;;) {
    if (poll(&out, 1, silence_ms) <= 0) {
      silent = true;
      break;
    }
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    end.said.append(buffer, std::size_t(n));
  }
  close(err[0]);
  if (silent) kill(pid, SIGKILL);
  waitpid(pid, &end.status, 0);
  return end;
}

template <class Body>
ChildEnd run_in_child(Body body) {
  return run_in_child(body, [] {});
}

}  // namespace lum::test
