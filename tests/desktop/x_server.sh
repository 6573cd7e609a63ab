# A case's own X server, on the first display number free: the server
# picks it itself (and holds it by its lock file), so cases may run side by
# side. It writes the number once it accepts connections. Sourced by the
# desktop and install cases, which give it $work (a folder of the case's)
# and `fail`; the server's process is left in $server_pid for the case to
# end (end_process, once what runs on it has ended).
#
# The server does not reset when its last client leaves (-noreset): a reset
# drops a client that is connecting at that moment, and the cases' clients
# come and go one after another (on a loaded machine one connection in
# twenty was refused so, and xscreensaver, refused, ends without a word).
source "$(dirname "${BASH_SOURCE[0]}")/../processes.sh"

server_announced() {  # the server of $server_pid wrote its display number into
  # $work/display (-displayfd) within ten seconds; it is then $DISPLAY
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
}

start_server() {  # start_server GEOMETRY [XVFB OPTIONS...]
  for attempt in 1 2 3; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset "${@:2}" 3>"$work/display" >"$work/xvfb.txt" 2>&1 &
    server_pid=$!
    if server_announced; then
      # It answers a client before the case starts (on a loaded machine a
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
  fail "Xvfb did not start: $(tail -n 5 "$work/xvfb.txt")"
}
