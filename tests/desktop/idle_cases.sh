#!/usr/bin/env bash
# lumsave --idle on an X server of the case's own (Xvfb, 1280 by 1024),
# with a delay of 3 s (ScreenSaveTimeOut=3 in win.ini) and the saver's map
# at once (no start-up screen). The saver is told by its window, "Lumaterra
# Screen Saver", and by the watcher's child process; at every look there is
# at most one of each.
#
#   idle_cases.sh CASE LUMSAVE PROBE INHIBIT_CLIENT
#
# delay-then-map         the map 3 s after the last input and not before,
#                        ended by a movement, back 3 s after it, ended by a key
# second-watcher         a second lumsave --idle says that another watches and ends
# xscreensaver-owns      with xscreensaver's mark on the root window, it says so and ends
# locker-holds-keyboard  another client holds the keyboard when the saver is due:
#                        it says so and ends, no saver started
# switched-off           ScreenSaveActive=0 keeps it off; switched on, it comes
# inhibited              an inhibitor on /org/freedesktop/ScreenSaver of a private
#                        session bus keeps it off; 3 s after UnInhibit it comes
# inhibitor-leaves       an inhibitor on /ScreenSaver keeps it off until its
#                        client leaves the bus; 3 s after that it comes
# bus-ends               the session bus ends while an inhibitor is held: the
#                        watcher goes on without it, says nothing, and the saver
#                        comes 3 s after the end
# desktop-service        the desktop owns org.freedesktop.ScreenSaver (a service of
#                        the test's own): its inhibitors are watched, and keep the
#                        saver off until UnInhibit, and until their client leaves
# no-idle-source         no display, an unreachable one, a Wayland one without
#                        its protocol: exit 1 and one line
# unknown-option         --idle with an argument other than --verbose: exit 2 and
#                        one line; --verbose before --idle is taken
# display-ends           the X server ends: the watcher ends with 0
# stop-ends-saver        SIGTERM to the watcher while the saver runs ends both, the
#                        watcher with 0
# failing-saver          a saver that fails at once (LUMATERRA_DEPTH=24) is
#                        started again only after another delay, never in a loop
# delay-lengthened       a delay made longer while the wait runs holds the saver
#                        back for the longer one
#
# Exit 0: passed; 77: skipped (a tool is missing); anything else: failed.
case_name=$1 lumsave=$2 probe=$3 inhibit_client=$4
source "$(dirname "$0")/desktop_session.sh"
source "$(dirname "$0")/../support/session_bus.sh"
source "$(dirname "$0")/../support/idle_watch.sh"
clients=()  # the other clients of the display and the bus, ended after the watcher
bus=        # the private session bus (dbus-run-session), ended before the server
ending_order=(program_pid clients bus server_pid)
delay=3
open_session xprop
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
printf '[windows]\r\nScreenSaveTimeOut=%s\r\n' "$delay" >"$LUMATERRA_WINDOWS_DIR/win.ini"
without_startup_screen

watcher_pid() { echo "$program_pid"; }
watcher_alive() { running; }

start_watcher() {  # the watcher in the background, with --verbose; its lines in $work/out.txt
  "$lumsave" --idle --verbose >"$work/out.txt" 2>&1 &
  program_pid=$!
  for _ in $(seq 100); do
    grep -q "idle time from" "$work/out.txt" && return 0
    running || fail "the watcher ended: $(cat "$work/out.txt")"
    sleep 0.1
  done
  fail "the watcher named no idle source: $(cat "$work/out.txt")"
}

saver_windows() { xwininfo -root -tree 2>/dev/null | grep -c '"Lumaterra Screen Saver"'; }

input() {  # input movement|key: input as a person gives it; $last_input when it was given
  if [ "$1" = movement ]; then
    xdotool mousemove 400 300
    xdotool mousemove 430 320
  else
    xdotool key a
  fi
  last_input=$(now)
}

map_shown() {  # the saver's map on the screen (many colours), within five seconds
  local colours=0
  for _ in $(seq 10); do
    colours=$(convert "$(shot "$1")" -format %k info:)
    at_least "$colours" 64 && return 0
    sleep 0.5
  done
  fail "the saver shows no map ($colours colours)"
}

watcher_ends_with() {  # watcher_ends_with CODE LINE: it ends with CODE in ten seconds, one line matching LINE
  ended_with "$1" 10
  local lines
  lines=$(grep -v "idle time from\|inhibitors" "$work/out.txt")
  [ "$(wc -l <<<"$lines")" -eq 1 ] && grep -q "^lumsave: .*$2" <<<"$lines" ||
    fail "wanted one line saying '$2', got: $(cat "$work/out.txt")"
}

case $case_name in
delay-then-map)
  start_screen
  input movement
  from=$last_input
  start_watcher
  watcher_said "X11 MIT-SCREEN-SAVER" "not the X source"
  watcher_said "no session bus.*going on without" "no word of the missing bus"
  for ending in movement key; do
    saver_comes "the last input"
    map_shown "map-before-$ending"
    input "$ending"
    saver_ends "the $ending"
    from=$last_input
  done
  saver_comes "the key"
  ;;
second-watcher)
  start_screen
  start_watcher
  "$lumsave" --idle >"$work/second.txt" 2>&1
  code=$?
  [ "$code" -eq 1 ] || fail "the second watcher ended with $code, wanted 1: $(cat "$work/second.txt")"
  [ "$(wc -l <"$work/second.txt")" -eq 1 ] && grep -q "^lumsave: another lumsave --idle watches" "$work/second.txt" ||
    fail "the second watcher said: $(cat "$work/second.txt")"
  running || fail "the first watcher ended: $(cat "$work/out.txt")"
  ;;
xscreensaver-owns)
  start_screen
  xprop -root -f _SCREENSAVER_VERSION 8s -set _SCREENSAVER_VERSION 6.06
  "$lumsave" --idle --verbose >"$work/out.txt" 2>&1 &
  program_pid=$!
  watcher_ends_with 1 "xscreensaver is the screen saver"
  ;;
locker-holds-keyboard)
  start_screen
  input movement
  start_watcher
  "$probe" hold keyboard "$work/held.txt" >"$work/probe.txt" 2>&1 &
  clients+=($!)
  for _ in $(seq 100); do [ -s "$work/held.txt" ] && break; sleep 0.1; done
  [ -s "$work/held.txt" ] || fail "the probe did not take the keyboard: $(cat "$work/probe.txt")"
  watcher_ends_with 1 "another client holds the keyboard"
  ;;
switched-off)
  printf '[windows]\r\nScreenSaveTimeOut=%s\r\nScreenSaveActive=0\r\n' "$delay" >"$LUMATERRA_WINDOWS_DIR/win.ini"
  start_screen
  input movement
  start_watcher
  stays_off $((delay * 2)) "with ScreenSaveActive=0"
  printf '[windows]\r\nScreenSaveTimeOut=%s\r\nScreenSaveActive=1\r\n' "$delay" >"$LUMATERRA_WINDOWS_DIR/win.ini"
  from=$last_input
  saver_comes "the last input, switched on"
  ;;
inhibited | inhibitor-leaves)
  start_bus
  start_screen
  input movement
  start_watcher
  watcher_said "serving org.freedesktop.ScreenSaver" "it serves no inhibitors"
  path=/org/freedesktop/ScreenSaver
  [ "$case_name" = inhibitor-leaves ] && path=/ScreenSaver
  inhibit "$path"
  stays_off $((delay * 2)) "while an inhibitor on $path was held"
  if [ "$case_name" = inhibited ]; then
    uninhibit
    from=$(now)
    saver_comes "UnInhibit"
  else
    end_named clients || fail "the client did not end"
    from=$(now)
    saver_comes "the client left the bus"
  fi
  ;;
bus-ends)
  start_bus
  start_screen
  input movement
  start_watcher
  watcher_said "serving org.freedesktop.ScreenSaver" "it serves no inhibitors"
  inhibit /org/freedesktop/ScreenSaver
  stays_off $((delay + 1)) "while an inhibitor was held"
  from=$(now)
  end_named bus || fail "the session bus did not end"
  saver_comes "the session bus ended"
  said=$(grep -v "idle time from\|serving org.freedesktop.ScreenSaver" "$work/out.txt")
  [ -z "$said" ] || fail "the bus's end was not taken quietly; the watcher said: $said"
  ;;
desktop-service)
  start_bus
  mkdir -p "$work/service"
  "$inhibit_client" --serve "$work/service" >"$work/service.txt" 2>&1 &
  service=$!
  ending_order=(program_pid clients service bus server_pid)
  for _ in $(seq 100); do [ -s "$work/service/serving" ] && break; sleep 0.1; done
  [ -s "$work/service/serving" ] || fail "the desktop's service did not start: $(cat "$work/service.txt")"
  start_screen
  input movement
  start_watcher
  watcher_said "is the desktop's.*calls are watched" "the desktop's service is not watched"
  for ending in release leave; do
    inhibit /org/freedesktop/ScreenSaver
    stays_off $((delay * 2)) "while an inhibitor of the desktop's service was held (before its $ending)"
    if [ "$ending" = release ]; then
      uninhibit
    else
      end_named clients || fail "the client did not end"
    fi
    from=$(now)
    saver_comes "the inhibitor's $ending"
    input key
    saver_ends "the key"
  done
  ;;
no-idle-source)
  for run in "no display|env -u DISPLAY -u WAYLAND_DISPLAY" "an unreachable display|env -u WAYLAND_DISPLAY DISPLAY=:4093" \
             "a Wayland display without its protocol|env -u DISPLAY WAYLAND_DISPLAY=lum-none"; do
    what=${run%%|*}
    ${run#*|} "$lumsave" --idle --verbose >"$work/none.txt" 2>&1
    code=$?
    [ "$code" -eq 1 ] || fail "$what: exit code $code, wanted 1: $(cat "$work/none.txt")"
    [ "$(wc -l <"$work/none.txt")" -eq 1 ] && grep -q "^lumsave: no idle source: " "$work/none.txt" ||
      fail "$what: wanted one line naming what was missing, got: $(cat "$work/none.txt")"
  done
  ;;
unknown-option)
  env -u DISPLAY -u WAYLAND_DISPLAY "$lumsave" --idle --often >"$work/bad.txt" 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "--idle --often: exit code $code, wanted 2: $(cat "$work/bad.txt")"
  [ "$(wc -l <"$work/bad.txt")" -eq 1 ] && grep -q "^lumsave: --idle takes only --verbose, not --often" "$work/bad.txt" ||
    fail "--idle --often: wanted one line naming --often, got: $(cat "$work/bad.txt")"
  env -u DISPLAY -u WAYLAND_DISPLAY "$lumsave" --verbose --idle >"$work/bad.txt" 2>&1
  code=$?
  [ "$code" -eq 1 ] && grep -q "^lumsave: no idle source" "$work/bad.txt" ||
    fail "--verbose --idle was not the watcher: exit code $code, $(cat "$work/bad.txt")"
  ;;
display-ends)
  start_screen
  input movement
  start_watcher
  end_named server_pid || fail "the X server did not end"
  ended_with 0 10
  ;;
stop-ends-saver)
  start_screen
  input movement
  from=$last_input
  start_watcher
  saver_comes "the last input"
  saver=$(cat /proc/"$program_pid"/task/*/children)
  kill -TERM "$program_pid"
  ended_with 0 10
  for _ in $(seq 50); do process_running "$saver" || break; sleep 0.1; done
  process_running "$saver" && fail "the saver $saver still runs after its watcher ended"
  ;;
failing-saver)
  start_screen
  input movement
  LUMATERRA_DEPTH=24 start_watcher
  failing_saver_starts "$(now)"
  ;;
delay-lengthened)
  start_screen
  input movement
  start_watcher
  delay=$((delay * 2))
  printf '[windows]\r\nScreenSaveTimeOut=%s\r\n' "$delay" >"$LUMATERRA_WINDOWS_DIR/win.ini"
  from=$last_input
  saver_comes "the last input, the delay made $delay s"
  ;;
*) fail "no such case" ;;
esac
passed
