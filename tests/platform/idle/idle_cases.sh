#!/usr/bin/env bash
# The Wayland and GNOME idle sources, each case under a real compositor of
# its own, through the probe that waits as lumsave's watcher does:
#
#   idle_cases.sh CASE PROBE INHIBITOR
#
#   sway-kde-idle, kwin-ext-idle   waits one after another, each reported
#                                  after the delay and not before, by the protocol
#                                  each compositor offers (sway 1.7:
#                                  org_kde_kwin_idle; KWin: ext-idle-notify-v1)
#   sway-inhibitor                 a client's idle inhibitor keeps idle off;
#                                  after it lets go, idle comes a delay later
#   sway-ended, kwin-ended,        the compositor (GNOME Shell's Mutter) ends
#   mutter-ended                   during a wait: the wait ends
#   mutter-idle-monitor            the same through Mutter's idle monitor
#   mutter-session-inhibitor       an idle inhibitor of the session manager
#                                  (a stand-in) held before the wait, then one
#   mutter-inhibitor-during-wait   taken during it, keep idle off until it is
#                                  removed, and idle comes a delay after that
#   no-idle-protocol               weston and Mutter offer neither Wayland
#                                  protocol: no source, and the reason
#   no-idle-monitor                a session bus without Mutter, and no
#                                  WAYLAND_DISPLAY: no source, and the reason
#   idle-monitor-leaves            an idle monitor (a stand-in whose watches
#                                  never fire) leaves the bus, which stays,
#                                  during a wait: the wait ends
#   idle-monitor-matches-refused   an idle monitor (a stand-in) on a bus that
#                                  takes two match rules a client, fewer than
#                                  the source's waits need: no source, and
#                                  the reason, never a wait that nothing ends
#
# sway refuses to run as root: as root it runs as a system user made here
# the first time, as xscreensaver's case does. KWin's installed program
# carries file capabilities that cannot be granted in a container: it runs
# from a copy. Exit 77 (skipped) when a compositor is not installed.
set -uo pipefail
case_name=$1 probe=$2 inhibitor=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/case.sh"
source "$here/../../support/wayland_compositors.sh"

probe_pid=
inhibitor_pid=
manager_pid=
compositor=
session=
ending_order=(probe_pid inhibitor_pid manager_pid compositor session)
delay=1500
# What a loaded machine may add to the delay before the report comes; it
# may never take anything off.
slack=4000
# KWin's timers come early now and then (up to a twentieth of their time),
# so a wait that takes an early report shows in one of three.
waits=3
# The order of two clocks' readings in two processes: the compositor may
# start counting a little before the releasing client has its answer.
release_grace=50

start_case lum-idle
unset WAYLAND_DISPLAY WAYLAND_SOCKET DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

wait_for_line() {  # wait_for_line FILE PATTERN SECONDS: the line appears in time
  local tries=$(($3 * 10))
  for _ in $(seq "$tries"); do
    grep -qE -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

number_after() {  # number_after FILE WORDS [NTH]: the number after WORDS on its NTH line
  sed -n "s/.*$2 \([0-9]*\).*/\1/p" "$1" | sed -n "${3:-1}p"
}

start_probe() {  # start_probe SOURCE DELAY COUNT: the probe, once it waits
  "$probe" "$@" >"$work/probe.txt" 2>&1 &
  probe_pid=$!
  wait_for_line "$work/probe.txt" "^(waiting|no source)" 20 ||
    fail "the probe ($*) did not start waiting: $(cat "$work/probe.txt")"
  grep -q "^no source" "$work/probe.txt" && fail "the probe ($*) found no source: $(cat "$work/probe.txt")"
}

expect_description() {
  grep -qx "source: $1" "$work/probe.txt" ||
    fail "expected the source \"$1\", the probe said: $(head -n 1 "$work/probe.txt")"
}

expect_idle_waits() {  # expect_idle_waits COUNT DELAY: each wait reported idle after DELAY, and not before
  local count=$1 wait_delay=$2 i elapsed
  for i in $(seq "$count"); do
    for _ in $(seq $(((wait_delay + slack) / 100))); do
      [ "$(grep -c "^idle after" "$work/probe.txt")" -ge "$i" ] && break
      sleep 0.1
    done
    elapsed=$(number_after "$work/probe.txt" "idle after" "$i")
    [ -n "$elapsed" ] ||
      fail "wait $i of $count with a delay of $wait_delay ms: no idle within $((wait_delay + slack)) ms: $(cat "$work/probe.txt")"
    [ "$elapsed" -ge "$wait_delay" ] ||
      fail "wait $i of $count: idle reported after $elapsed ms, before the delay of $wait_delay ms"
    [ "$elapsed" -le $((wait_delay + slack)) ] ||
      fail "wait $i of $count: idle reported after $elapsed ms, expected $wait_delay to $((wait_delay + slack))"
  done
}

expect_no_idle_for() {  # expect_no_idle_for MS WHY: no idle reported for that long
  sleep "$(awk "BEGIN { print $1 / 1000 }")"
  ! grep -q "^idle" "$work/probe.txt" || fail "idle reported while $2: $(cat "$work/probe.txt")"
  grep -q "^ended" "$work/probe.txt" && fail "the wait ended while $2: $(cat "$work/probe.txt")"
  return 0
}

expect_idle_after_release() {  # expect_idle_after_release RELEASED_AT DELAY: idle a delay after the release
  local released=$1 wait_delay=$2 idle_at late
  wait_for_line "$work/probe.txt" "^idle after" $(((wait_delay + slack) / 1000 + 1)) ||
    fail "no idle within $((wait_delay + slack)) ms of the inhibitor's release: $(cat "$work/probe.txt")"
  idle_at=$(number_after "$work/probe.txt" "ms at")
  late=$((idle_at - released))
  [ "$late" -ge $((wait_delay - release_grace)) ] ||
    fail "idle reported $late ms after the inhibitor went, before the delay of $wait_delay ms"
  [ "$late" -le $((wait_delay + slack)) ] ||
    fail "idle reported $late ms after the inhibitor went, expected $wait_delay to $((wait_delay + slack))"
}

expect_ended_with() {  # expect_ended_with SECONDS: the probe reports the end and exits 0 in time
  local status
  for _ in $(seq $(($1 * 10))); do process_running "$probe_pid" || break; sleep 0.1; done
  process_running "$probe_pid" && fail "the probe still waits $1 s after its session ended: $(cat "$work/probe.txt")"
  wait "$probe_pid"
  status=$?
  probe_pid=
  grep -q "^ended after" "$work/probe.txt" || fail "the wait did not report the end: $(cat "$work/probe.txt")"
  [ "$status" -eq 0 ] || fail "the probe exited with $status after the end, expected 0"
}

expect_no_source() {  # expect_no_source WHY SOURCE...: the probe finds no source, and says why
  local status
  "$probe" "${@:2}" 1000 1 >"$work/probe.txt" 2>&1 &
  probe_pid=$!
  for _ in $(seq 100); do process_running "$probe_pid" || break; sleep 0.1; done
  process_running "$probe_pid" && fail "${*:2}: the probe still runs 10 s on, expected it to find no source: $(cat "$work/probe.txt")"
  wait "$probe_pid"
  status=$?
  probe_pid=
  [ "$status" -eq 1 ] || fail "${*:2}: exit $status, expected 1 ($(cat "$work/probe.txt"))"
  grep -qxF "no source: $1" "$work/probe.txt" ||
    fail "${*:2}: expected \"no source: $1\", got: $(cat "$work/probe.txt")"
}

end_compositor() {  # the compositor ends now, the session bus with it
  end_named compositor || fail "the compositor did not end on SIGTERM"
}

# --- the compositors: tests/support/wayland_compositors.sh -------------------

# --- the inhibitors ------------------------------------------------------------

start_inhibitor() {  # the client holding an idle inhibitor, told through a pipe
  mkfifo "$work/inhibitor.in"
  "$inhibitor" <"$work/inhibitor.in" >"$work/inhibitor.txt" 2>&1 &
  inhibitor_pid=$!
  exec 3>"$work/inhibitor.in"
  wait_for_line "$work/inhibitor.txt" "^inhibiting at" 20 ||
    fail "the inhibitor client did not take its inhibitor: $(cat "$work/inhibitor.txt")"
}

release_inhibitor() {  # the client lets go; the moment, in the monotonic clock's ms
  echo release >&3
  wait_for_line "$work/inhibitor.txt" "^released at" 10 || fail "the inhibitor client did not let go"
  number_after "$work/inhibitor.txt" "released at"
}

needs_python_dbus() {
  # Debian's own Python, which has Debian's D-Bus and GLib modules.
  /usr/bin/python3 -c "import dbus, gi" 2>/dev/null ||
    skip "python3-dbus or python3-gi is not installed (tools/install-deps.sh test)"
}

start_session_manager() {
  needs_python_dbus
  /usr/bin/python3 "$here/session_manager.py" >"$work/manager.txt" 2>&1 &
  manager_pid=$!
  wait_for_line "$work/manager.txt" "^ready" 20 || fail "the session manager stand-in did not start: $(cat "$work/manager.txt")"
}

session_call() {  # session_call METHOD ARGS...: a method of the session manager, as an application calls it
  gdbus call --session --dest org.gnome.SessionManager --object-path /org/gnome/SessionManager \
    --method "org.gnome.SessionManager.$1" "${@:2}"
}

inhibit_idle() {  # the inhibitor's cookie
  session_call Inhibit lum-idle-test 0 "a video plays" 8 | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

uninhibit() {  # uninhibit COOKIE: the moment the session manager removed it
  session_call Uninhibit "$1" >/dev/null || fail "Uninhibit($1) was refused"
  wait_for_line "$work/manager.txt" "^removed at" 10 || fail "the session manager did not remove the inhibitor"
  number_after "$work/manager.txt" "removed at"
}

# --- the cases -------------------------------------------------------------------

case "$case_name" in
sway-kde-idle | kwin-ext-idle)
  if [ "$case_name" = sway-kde-idle ]; then
    start_sway
    description="Wayland org_kde_kwin_idle"
  else
    start_kwin
    description="Wayland ext-idle-notify-v1"
  fi
  start_probe wayland "$delay" "$waits"
  expect_description "$description"
  expect_idle_waits "$waits" "$delay"
  ;;
sway-inhibitor)
  start_sway
  start_inhibitor
  start_probe wayland "$delay" 1
  expect_no_idle_for $((delay * 2)) "a client held an idle inhibitor"
  released=$(release_inhibitor) || exit 1
  expect_idle_after_release "$released" "$delay"
  ;;
sway-ended | kwin-ended | mutter-ended)
  case "$case_name" in
  sway-*) start_sway; start_probe wayland 60000 1 ;;
  kwin-*) start_kwin; start_probe wayland 60000 1 ;;
  mutter-*) start_mutter; start_probe gnome 60000 1 ;;
  esac
  end_compositor
  expect_ended_with 10
  ;;
mutter-idle-monitor)
  start_mutter
  start_probe gnome "$delay" "$waits"
  expect_description "GNOME Mutter IdleMonitor"
  expect_idle_waits "$waits" "$delay"
  ;;
mutter-session-inhibitor)
  start_mutter
  start_session_manager
  cookie=$(inhibit_idle)
  [ -n "$cookie" ] || fail "the session manager gave no inhibitor"
  start_probe gnome "$delay" 1
  expect_no_idle_for $((delay * 2)) "the session manager held an inhibitor of idle"
  released=$(uninhibit "$cookie") || exit 1
  expect_idle_after_release "$released" "$delay"
  ;;
mutter-inhibitor-during-wait)
  start_mutter
  start_session_manager
  start_probe gnome "$((delay * 2))" 1
  cookie=$(inhibit_idle)
  [ -n "$cookie" ] || fail "the session manager gave no inhibitor"
  added=$(number_after "$work/manager.txt" "added at")
  started=$(number_after "$work/probe.txt" "waiting at")
  [ $((added - started)) -lt $((delay * 2)) ] ||
    skip "the inhibitor came only $((added - started)) ms into the wait, after its delay (a loaded machine)"
  expect_no_idle_for $((delay * 3)) "the session manager held an inhibitor of idle, taken during the wait"
  released=$(uninhibit "$cookie") || exit 1
  expect_idle_after_release "$released" "$((delay * 2))"
  ;;
no-idle-protocol)
  needs test weston
  weston --backend=headless-backend.so --socket=lum-idle-weston >"$work/weston.txt" 2>&1 &
  compositor=$!
  wayland_socket_in "$XDG_RUNTIME_DIR" lum-idle-weston 20 >/dev/null || fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
  WAYLAND_DISPLAY=lum-idle-weston expect_no_source \
    "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle" wayland
  end_compositor
  start_mutter
  WAYLAND_DISPLAY=lum-idle expect_no_source \
    "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle" wayland
  ;;
no-idle-monitor)
  expect_no_source "WAYLAND_DISPLAY is not set" wayland
  WAYLAND_DISPLAY=lum-idle-nobody expect_no_source "cannot connect to the Wayland compositor" wayland
  needs test dbus-run-session
  start_in_session bus sleep 60
  expect_no_source "no GNOME idle monitor (org.gnome.Mutter.IdleMonitor) on the session bus" gnome
  ;;
idle-monitor-leaves)
  needs_python_dbus
  start_in_session bus sleep 60
  /usr/bin/python3 "$here/idle_monitor.py" >"$work/monitor.txt" 2>&1 &
  manager_pid=$!
  wait_for_line "$work/monitor.txt" "^ready" 20 || fail "the idle monitor stand-in did not start: $(cat "$work/monitor.txt")"
  start_probe gnome 60000 1
  end_named manager_pid || fail "the idle monitor stand-in did not end on SIGTERM"
  expect_ended_with 10
  ;;
idle-monitor-matches-refused)
  needs_python_dbus
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="max_match_rules_per_connection">2</limit>
</busconfig>
EOF
  session_config=$work/bus.conf start_in_session monitor /usr/bin/python3 "$here/idle_monitor.py"
  wait_for_line "$work/monitor.txt" "^ready" 20 || fail "the idle monitor stand-in did not start: $(cat "$work/monitor.txt")"
  expect_no_source "the session bus refuses to match the GNOME idle monitor's signals" gnome
  ;;
*)
  fail "unknown case"
  ;;
esac
passed
