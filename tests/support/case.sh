# What every shell test shares: how it passes, fails or skips, and how what
# it started ends with it. Sourced by the tests (set -e or not); a test that
# sets case_name has its messages name the case.
#
#   fail MESSAGE         the test fails: exit 1
#   fail_later MESSAGE   a failure, after which the test goes on to its other
#                        checks; it ends with exit "$failed"
#   skip MESSAGE         the test cannot run here: exit 77, which ctest
#                        reports as skipped
#   needs GROUP TOOL...  skips unless every TOOL is installed (the packages
#                        of tools/install-deps.sh GROUP bring them)
#   start_case NAME      $work, a folder of the case's own named after NAME;
#                        when the test exits, what ending_order names ends
#                        and the folder goes
#   passed [DETAIL]      ends what ending_order names, fails unless each
#                        ended by itself on SIGTERM, and says the case
#                        passed
#
# ending_order holds the names of the variables that hold what the case
# started, each a process id or a list of them, in the order they end: what
# runs on a server before the server. end_process ends each by its id.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# A program that finds no session bus (SDL, Wine) has libdbus start one of
# its own where dbus-x11 is installed (mate-screensaver needs it), and that
# bus outlives the test: the tests' programs get an address that leads
# nowhere instead. A case that wants a bus starts its own (dbus-run-session
# gives its programs that bus).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/lumaterra-tests-have-no-session-bus

# Sourced again (by another helper), it keeps what the test has set.
failed=${failed:-0}
declare -p ending_order >/dev/null 2>&1 || ending_order=()

fail() {
  echo "FAILED${case_name:+ ($case_name)}: $*" >&2
  exit 1
}

fail_later() {
  echo "FAILED${case_name:+ ($case_name)}: $*" >&2
  failed=1
}

skip() {
  echo "SKIPPED${case_name:+ ($case_name)}: $*"
  exit 77
}

needs() {
  local group=$1 tool
  for tool in "${@:2}"; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/install-deps.sh $group installs it)"
  done
}

end_named() {  # end_named NAME: ends the processes the variable NAME holds, then empties it
  local -n started=$1
  local pid ended=0
  for pid in ${started[@]+"${started[@]}"}; do
    end_process "$pid" || ended=1
  done
  if [[ $(declare -p "$1") == "declare -a"* ]]; then started=(); else started=; fi
  return "$ended"
}

end_started() {  # ends what ending_order names, in its order; status 1 when one did not end by itself on SIGTERM
  local name ended=0
  for name in "${ending_order[@]}"; do
    end_named "$name" || ended=1
  done
  return "$ended"
}

end_case() {  # at the exit: what the case started ends, and its folder goes
  local status=$?
  if ! end_started && { [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; }; then
    echo "FAILED${case_name:+ ($case_name)}: a program it started did not end" >&2
    status=1
  fi
  rm -rf "$work"
  exit "$status"
}

start_case() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap end_case EXIT
}

passed() {
  end_started || fail "a program it started did not end"
  echo "passed${case_name:+: $case_name}${1:+ ($1)}"
}
