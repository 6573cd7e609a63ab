#!/usr/bin/env bash
# lumsave --idle on the Wayland compositors, each started by the case (see
# tests/support/wayland_compositors.sh), with a delay of 3 s
# (ScreenSaveTimeOut=3 in the case's own win.ini) and the saver's map at
# once (no start-up screen). The saver is told by the watcher's child
# process, on sway by its full-screen window too; at every look there is
# at most one of each.
#
#   idle_wayland_cases.sh CASE LUMSAVE IDLE_INHIBITOR FAKE_INPUT INHIBIT_CLIENT
#
# sway-delay-then-map       sway 1.7 headless (org_kde_kwin_idle): the saver
#                           3 s after the watcher's start and not before, its map
#                           on the screen (grim), ended by a key (wtype), back
#                           3 s after the key, ended by a key again
# sway-inhibitor,           a client's idle inhibitor (zwp_idle_inhibit_manager_v1)
# kwin-inhibitor            keeps the saver off; 3 s after its release it comes. On
#                           sway a bare surface's; KWin honours only those of the
#                           windows it shows, so there a small window's
# sway-bus-inhibitor,       an application's inhibitor on org.freedesktop.ScreenSaver
# kwin-bus-inhibitor        (which the compositor's idle clock never sees; the watcher
#                           serves the name, nobody else owning it) keeps the saver
#                           off; 3 s after UnInhibit it comes. sway on a private
#                           session bus, KWin on its own
# sway-ends-under-saver,    the compositor ends while the saver shows its map: the
# kwin-ends-under-saver     saver and the watcher end, the watcher with 0
# sway-failing-saver        a saver that ends at once by itself, with one line
#                           (LUMATERRA_DEPTH=24), is started again only after
#                           another delay, never in a loop
# kwin-delay-then-map       KWin's virtual mode (ext-idle-notify-v1): the saver
#                           after the delay and not before, its map on the screen
#                           (KWin's screenshot service), ended by a movement
#                           (KDE's fake input), back after the next delay, ended
#                           by a key
# mutter-delay-then-saver   Mutter headless (GNOME's idle monitor): the saver after
#                           the delay and not before, ended by a key (Mutter's remote
#                           desktop session), back after the next delay, ended by a
#                           movement; Mutter alone offers no way to look at its
#                           screen, so the map is not looked at there
# mutter-session-inhibitor  an inhibitor of idle held at the session manager (a
#                           stand-in) keeps the saver off; 3 s after it is removed
#                           the saver comes
#
# Exit 0: passed; 77: skipped (a compositor or tool is missing); anything
# else: failed.
set -uo pipefail
case_name=$1 lumsave=$2 inhibitor=$3 fake_input=$4 inhibit_client=$5
desktop_folder=$(cd "$(dirname "$0")" && pwd)
source "$desktop_folder/../support/case.sh"
source "$desktop_folder/../support/wayland_compositors.sh"
source "$desktop_folder/../support/session_bus.sh"
source "$desktop_folder/../support/idle_watch.sh"

watcher=
input_client=
clients=()
manager_pid=
bus=
compositor=
session=
ending_order=(watcher input_client clients manager_pid bus compositor session)
delay=3

start_case lum-idle-wayland
unset WAYLAND_DISPLAY WAYLAND_SOCKET DISPLAY DBUS_SESSION_BUS_ADDRESS LUMATERRA_DEPTH LUMATERRA_SCALE
export XDG_RUNTIME_DIR=$work/runtime TZ=UTC0
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export LUMATERRA_WINDOWS_DIR=$work/windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"
printf '[windows]\r\nScreenSaveTimeOut=%s\r\n' "$delay" >"$LUMATERRA_WINDOWS_DIR/win.ini"
printf '[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
watching() { process_running "$watcher"; }
watcher_pid() { echo "$watcher"; }
watcher_alive() { watching; }
# Debian's own Python, which has Debian's D-Bus module.
needs_python_dbus() {
  /usr/bin/python3 -c "import dbus" 2>/dev/null || skip "python3-dbus is not installed (tools/install-deps.sh test)"
}

start_watcher() {  # the watcher with --verbose, once it names its source; $from, the moment before it started
  from=$(now)
  "$lumsave" --idle --verbose >"$work/out.txt" 2>&1 &
  watcher=$!
  for _ in $(seq 100); do
    grep -q "idle time from" "$work/out.txt" && break
    watching || fail "the watcher ended: $(cat "$work/out.txt")"
    sleep 0.1
  done
  grep -q "idle time from $1\$" "$work/out.txt" || fail "wanted the idle source \"$1\", the watcher said: $(cat "$work/out.txt")"
}

# The saver's full-screen windows as sway lists them; elsewhere the child
# alone tells.
saver_windows() {
  [ -n "${sway_socket:-}" ] || { savers; return; }
  swaymsg -s "$sway_socket" -t get_tree -r 2>/dev/null | /usr/bin/python3 -c '
import json, sys
def windows(node):
    here = [node] if node.get("name") == "Lumaterra Screen Saver" and node.get("fullscreen_mode") == 1 else []
    return here + [w for child in node.get("nodes", []) + node.get("floating_nodes", []) for w in windows(child)]
print(len(windows(json.load(sys.stdin))))'
}

# --- what the saver shows ----------------------------------------------------

screen_shot() {  # screen_shot NAME: the compositor's screen as a PNG; prints its path
  local png=$work/$1.png size
  case "$case_name" in
  sway-*) grim "$png" 2>>"$work/shots.txt" ;;
  kwin-*)
    size=$(/usr/bin/python3 "$desktop_folder/kwin_screenshot.py" "$work/$1.raw" 2>>"$work/shots.txt") &&
      read -r width height stride _ <<<"$size" &&
      convert -size "$((stride / 4))x$height" -depth 8 "bgra:$work/$1.raw" -crop "${width}x$height+0+0" +repage \
        -alpha off "$png" 2>>"$work/shots.txt"
    ;;
  esac
  echo "$png"
}

map_shown() {  # the saver's map on the screen (many colours), within five seconds
  local colours=0 png
  for _ in $(seq 10); do
    png=$(screen_shot "$1")
    colours=$(convert "$png" -format %k info: 2>/dev/null || echo 0)
    at_least "$colours" 64 && return 0
    sleep 0.5
  done
  fail "the saver shows no map ($colours colours): $(tail -n 3 "$work/shots.txt" 2>/dev/null)"
}

# --- input as a person gives it ------------------------------------------------

start_input_client() {  # start_input_client PROGRAM...: the compositor's input device, told through a pipe
  mkfifo "$work/input.in"
  "$@" <"$work/input.in" >"$work/input.txt" 2>&1 &
  input_client=$!
  exec 4>"$work/input.in"
  for _ in $(seq 100); do
    grep -q "^ready" "$work/input.txt" && return 0
    process_running "$input_client" || break
    sleep 0.1
  done
  fail "the input client did not start: $(cat "$work/input.txt")"
}

tell_input_client() {  # tell_input_client COMMAND: once the compositor has taken it
  local count
  count=$(($(grep -c "^done" "$work/input.txt") + 1))
  echo "$1" >&4
  for _ in $(seq 100); do
    grep -q "^done $count\$" "$work/input.txt" && return 0
    sleep 0.1
  done
  fail "the input client did not give \"$1\": $(cat "$work/input.txt")"
}

input() {  # input movement|key: input as a person gives it; $from when it was given
  if [ -z "$input_client" ]; then
    # sway: a virtual keyboard of wtype's own, which lives only while it
    # types; the pause lets the saver bind the keyboard it brings.
    wtype -s 300 a || fail "wtype could not type"
  elif [ "$1" = movement ]; then
    tell_input_client "move 10 5"   # the first movement only tells where the pointer is
    tell_input_client "move 30 20"
  else
    tell_input_client "key 30"      # evdev's A
  fi
  from=$(now)
}

# --- the compositors' own starters, with what each case needs -----------------

start_idle_inhibitor() {  # start_idle_inhibitor [--window]: a client holding an idle inhibitor, told through a pipe
  mkfifo "$work/inhibitor.in"
  "$inhibitor" "$@" <"$work/inhibitor.in" >"$work/inhibitor.txt" 2>&1 &
  clients+=($!)
  exec 3>"$work/inhibitor.in"
  for _ in $(seq 100); do grep -q "^inhibiting at" "$work/inhibitor.txt" && return 0; sleep 0.1; done
  fail "the inhibitor client did not take its inhibitor: $(cat "$work/inhibitor.txt")"
}

start_session_manager() {  # the session manager's stand-in of the idle tests
  /usr/bin/python3 -c "import dbus, gi" 2>/dev/null ||
    skip "python3-dbus or python3-gi is not installed (tools/install-deps.sh test)"
  /usr/bin/python3 "$desktop_folder/../platform/idle/session_manager.py" >"$work/manager.txt" 2>&1 &
  manager_pid=$!
  for _ in $(seq 100); do grep -q "^ready" "$work/manager.txt" && return 0; sleep 0.1; done
  fail "the session manager stand-in did not start: $(cat "$work/manager.txt")"
}

session_call() {  # session_call METHOD ARGS...: a method of the session manager, as an application calls it
  gdbus call --session --dest org.gnome.SessionManager --object-path /org/gnome/SessionManager \
    --method "org.gnome.SessionManager.$1" "${@:2}"
}

# --- the cases -------------------------------------------------------------------

# Mutter shows nothing of its windows to a client: the input that ends
# the saver comes again each half second, for five seconds, since the
# first may come before the saver's window is there. (Mutter also drops
# the first key of a new virtual keyboard, which the case's warm-up key
# takes.)
input_until_ended() {  # input_until_ended movement|key
  local given
  for given in $(seq 10); do
    input "$1"
    for _ in 1 2 3 4 5; do
      [ "$(savers)" -eq 0 ] && return 0
      sleep 0.1
    done
  done
  fail "the saver still runs after $given times the $1 in 5 s: $(cat "$work/out.txt")"
}

# The saver after the delay, its map where the compositor shows it (which
# tells too that its window is there to take input), ended by the first
# input, back after the next delay, ended by the second.
comes_ends_comes_ends() {  # comes_ends_comes_ends FIRST SECOND
  saver_comes "the watcher's start"
  ended_by "$1"
  saver_comes "the $1"
  ended_by "$2"
}

ended_by() {  # ended_by movement|key: the saver ends on that input
  if [ "$case_name" = mutter-delay-then-saver ]; then
    input_until_ended "$1"
  else
    map_shown "map-before-$1"
    input "$1"
    saver_ends "the $1"
  fi
}

case "$case_name" in
sway-delay-then-map)
  needs test wtype grim
  start_sway
  start_watcher "Wayland org_kde_kwin_idle"
  comes_ends_comes_ends key key
  ;;
sway-inhibitor | kwin-inhibitor)
  if [ "$case_name" = sway-inhibitor ]; then
    start_sway
    start_idle_inhibitor
    start_watcher "Wayland org_kde_kwin_idle"
  else
    start_kwin
    start_idle_inhibitor --window
    start_watcher "Wayland ext-idle-notify-v1"
  fi
  stays_off $((delay * 2)) "while a client held an idle inhibitor"
  echo release >&3
  for _ in $(seq 100); do grep -q "^released at" "$work/inhibitor.txt" && break; sleep 0.1; done
  grep -q "^released at" "$work/inhibitor.txt" || fail "the inhibitor client did not let go"
  from=$(now)
  saver_comes "the inhibitor's release"
  ;;
sway-bus-inhibitor | kwin-bus-inhibitor)
  if [ "$case_name" = sway-bus-inhibitor ]; then
    start_sway
    start_bus
    start_watcher "Wayland org_kde_kwin_idle"
  else
    start_kwin
    start_watcher "Wayland ext-idle-notify-v1"
  fi
  watcher_said "serving org.freedesktop.ScreenSaver" "it serves no inhibitors"
  inhibit /org/freedesktop/ScreenSaver
  stays_off $((delay * 2)) "while an application held an inhibitor of org.freedesktop.ScreenSaver"
  uninhibit
  from=$(now)
  saver_comes "UnInhibit"
  ;;
*-ends-under-saver)
  needs test convert
  case "$case_name" in
  sway-*) needs test grim; start_sway; start_watcher "Wayland org_kde_kwin_idle" ;;
  kwin-*) needs_python_dbus; start_kwin; start_watcher "Wayland ext-idle-notify-v1" ;;
  esac
  saver_comes "the watcher's start"
  # Once its window is on the screen: a compositor that goes before its
  # first configure event leaves SDL's window start-up looping for ever.
  map_shown "map"
  saver=$(cat /proc/"$watcher"/task/*/children)
  end_named compositor || fail "the compositor did not end on SIGTERM"
  for _ in $(seq 100); do watching || process_running "$saver" || break; sleep 0.1; done
  process_running "$saver" && fail "the saver still runs 10 s after its compositor ended: $(cat "$work/out.txt")"
  watching && fail "the watcher still runs 10 s after its compositor ended: $(cat "$work/out.txt")"
  wait "$watcher"
  code=$?
  watcher=
  [ "$code" -eq 0 ] || fail "the watcher ended with $code after its compositor, wanted 0: $(cat "$work/out.txt")"
  ;;
sway-failing-saver)
  start_sway
  LUMATERRA_DEPTH=24 start_watcher "Wayland org_kde_kwin_idle"
  failing_saver_starts "$from"
  ;;
kwin-delay-then-map)
  needs test convert
  needs_python_dbus
  start_kwin
  start_input_client "$fake_input"
  start_watcher "Wayland ext-idle-notify-v1"
  comes_ends_comes_ends movement key
  ;;
mutter-delay-then-saver)
  needs_python_dbus
  start_mutter
  start_input_client /usr/bin/python3 "$desktop_folder/mutter_input.py"
  tell_input_client "key 30"
  start_watcher "GNOME Mutter IdleMonitor"
  comes_ends_comes_ends key movement
  ;;
mutter-session-inhibitor)
  start_mutter
  start_session_manager
  cookie=$(session_call Inhibit lum-idle-test 0 "a video plays" 8 | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
  [ -n "$cookie" ] || fail "the session manager gave no inhibitor"
  start_watcher "GNOME Mutter IdleMonitor"
  stays_off $((delay * 2)) "while the session manager held an inhibitor of idle"
  session_call Uninhibit "$cookie" >/dev/null || fail "Uninhibit($cookie) was refused"
  from=$(now)
  saver_comes "the inhibitor's removal"
  ;;
*) fail "no such case" ;;
esac
passed
