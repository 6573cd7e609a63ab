# A test's own X server, on the first display number free: the server
# picks it itself (and holds it by its lock file), so tests may run side
# by side. Sourced by every test that starts an X server (the desktop,
# install, tools' and Wine tests, and the desktop benchmark).
#
#   start_server FOLDER GEOMETRY [XVFB OPTIONS...]
#       Xvfb with one screen of GEOMETRY (WxHxDEPTH), its files in FOLDER;
#       once it answers a client it is $DISPLAY, its process $server_pid
#       (for the test to end with end_process, once what runs on it has
#       ended). Tried three times; the test fails when none answers.
#   server_announced FOLDER
#       the server of $server_pid, started with -displayfd 3 3>FOLDER/display,
#       wrote its number within ten seconds; it is then $DISPLAY
#   desktop_leak_options
#       LSAN_OPTIONS for the programs on the server: what the desktop's own
#       libraries keep until their process ends (lsan.supp) is not ours
#
# The server does not reset when its last client leaves (-noreset): a reset
# drops a client that is connecting at that moment, and the tests' clients
# come and go one after another (on a loaded machine one connection in
# twenty was refused so, and xscreensaver, refused, ends without a word).
source "$(dirname "${BASH_SOURCE[0]}")/case.sh"

server_announced() {
  for _ in $(seq 200); do
    [ -s "$1/display" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$1/display")"
}

start_server() {
  local folder=$1 attempt
  # With no session bus named, D-Bus's clients (SDL's, Wine's, GLib's) start
  # a bus of their own for the display (dbus-launch --autolaunch), which
  # outlives the test. A test that wants a bus runs under dbus-run-session,
  # which names one.
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-session-bus"
  for attempt in 1 2 3; do
    : >"$folder/display"
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset "${@:3}" 3>"$folder/display" >"$folder/xvfb.txt" 2>&1 &
    server_pid=$!
    if server_announced "$folder"; then
      # It answers a client before the test goes on (on a loaded machine a
      # server has been seen to announce itself and then not be reached).
      for _ in $(seq 50); do
        xwininfo -root >/dev/null 2>&1 && return 0
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    end_process "$server_pid" || fail "the X server that did not answer did not end"
    server_pid=
    sleep "0.$attempt"
  done
  fail "Xvfb did not start: $(tail -n 5 "$folder/xvfb.txt")"
}

desktop_leak_options() {
  echo "suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
