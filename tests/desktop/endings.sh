#!/usr/bin/env bash
# How the programs end when their display goes away under them, and when a
# stop signal comes: one case of the table below, on an X server of its own
# (Xvfb, with weston on it for the Wayland cases).
#
#   endings.sh CASE LUMSAVE HACK
#
# A lost display (the X server ended, the connection closed by xkill, the
# compositor ended): the program is gone within two seconds, with exit
# code 1 and one line naming the display. SIGTERM, SIGINT or SIGHUP: the
# program is gone within two seconds, killed by that signal.
#
# Exit 0: passed; 77: skipped (a tool is missing); anything else: failed.
case_name=$1 lumsave=$2 hack=$3
source "$(dirname "$0")/desktop_session.sh"

# CASE: the program and its command line, whether a password guards it,
# and what ends it.
password=no expected_line=
case "$case_name" in
  saver-x-server-ended)             program=(lumsave /s) ending=x-server ;;
  saver-xkill)                      program=(lumsave /s) ending=xkill ;;
  protected-saver-x-server-ended)   program=(lumsave /s) ending=x-server password=yes ;;
  protected-saver-xkill)            program=(lumsave /s) ending=xkill password=yes ;;
  settings-x-server-ended)          program=(lumsave /c) ending=x-server ;;
  settings-xkill)                   program=(lumsave /c) ending=xkill ;;
  hack-root-x-server-ended)         program=(hack --root) ending=x-server ;;
  hack-window-xkill)                program=(hack) ending=xkill ;;
  saver-wayland-compositor-ended)   program=(lumsave /s) ending=compositor ;;
  settings-wayland-compositor-ended) program=(lumsave /c) ending=compositor ;;
  protected-saver-sigterm)          program=(lumsave /s) ending=TERM password=yes ;;
  protected-saver-sigint)           program=(lumsave /s) ending=INT password=yes ;;
  protected-saver-sighup)           program=(lumsave /s) ending=HUP password=yes ;;
  *) fail "no such case" ;;
esac

# The launcher of the program (below), the compositor, the X server: each
# ended by its pid, the X server last.
launcher_pid=
ending_order=(launcher_pid compositor server_pid)
open_session xkill python3 md5sum
start_screen
[ "$password" = yes ] && protect_with_password

display_env=()
if [ "$ending" = compositor ]; then
  start_weston
  display_env=(-u DISPLAY WAYLAND_DISPLAY=lum-wayland "$wayland_asan")
fi

screen_sum() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum; }
settled_sum() {  # the screen's sum once two looks a moment apart agree (up to 10 s)
  local previous current
  previous=$(screen_sum)
  for _ in $(seq 50); do
    sleep 0.2
    current=$(screen_sum)
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  echo "$current"
}

before=$(settled_sum)

# The program runs under a launcher of the case's own, which gives it the
# stop signals' default actions (a shell without job control starts its
# background programs with SIGINT ignored), writes its pid into
# $work/pid and, once it ended, how: "exit CODE" or "signal NUMBER" into
# $work/ended.
case "${program[0]}" in
  lumsave) executable=$lumsave ;;
  hack) executable=$hack ;;
esac
env "${display_env[@]}" python3 - "$work" "$executable" "${program[@]:1}" <<'PYTHON' &
import os, signal, subprocess, sys
work, argv = sys.argv[1], sys.argv[2:]
for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(s, signal.SIG_DFL)
with open(os.path.join(work, "out.txt"), "wb") as out:
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
with open(os.path.join(work, "pid.tmp"), "w") as f:
    f.write(str(child.pid))
os.rename(os.path.join(work, "pid.tmp"), os.path.join(work, "pid"))
status = child.wait()
with open(os.path.join(work, "ended.tmp"), "w") as f:
    f.write(f"signal {-status}" if status < 0 else f"exit {status}")
os.rename(os.path.join(work, "ended.tmp"), os.path.join(work, "ended"))
PYTHON
launcher_pid=$!

still_running() { [ ! -e "$work/ended" ]; }
said() { tr '\n' '|' <"$work/out.txt"; }

# The program has shown itself once the screen changed and then held still
# for a moment (its window mapped and drawn).
previous=$before
shown=no
for _ in $(seq 100); do
  sleep 0.2
  still_running || fail "${program[*]} ended by itself with $(cat "$work/ended"): $(said)"
  current=$(screen_sum)
  [ "$current" != "$before" ] && [ "$current" = "$previous" ] && { shown=yes; break; }
  previous=$current
done
[ "$shown" = yes ] || fail "${program[*]} showed nothing within 20 s: $(said)"
pid=$(cat "$work/pid" 2>/dev/null)
[ -n "$pid" ] || fail "the launcher wrote no pid"
lines_before=$(wc -l <"$work/out.txt")

# The ending.
case "$ending" in
  x-server)
    kill "$server_pid"
    wait "$server_pid"
    server_pid=
    expected_line="lost the connection to the display $DISPLAY"
    ;;
  xkill)
    title="Lumaterra Screen Saver"
    [ "${program[0]}" = hack ] && title=Lumaterra
    window=$(xwininfo -root -tree | awk -v t="\"$title\"" 'index($0, t) { print $1; exit }')
    [ -n "$window" ] || fail "no window named $title"
    xkill -id "$window" >"$work/xkill.txt" 2>&1 || fail "xkill failed: $(cat "$work/xkill.txt")"
    expected_line="lost the connection to the display $DISPLAY"
    ;;
  compositor)
    kill "$compositor"
    wait "$compositor"
    compositor=
    expected_line="lost the connection to the Wayland display lum-wayland"
    ;;
  TERM | INT | HUP)
    kill -s "$ending" "$pid"
    ;;
esac
if [ -n "$expected_line" ]; then
  case "${program[0]}" in
    lumsave) expected_line="lumsave: $expected_line" ;;
    hack) expected_line="lumaterra: ${expected_line/the display/the X display}" ;;
  esac
fi

for _ in $(seq 20); do
  still_running || break
  sleep 0.1
done
if still_running; then
  state=$(ps -o stat=,pcpu= -p "$pid" 2>/dev/null)
  fail "${program[*]} still runs 2 s after the ending ($ending; state and CPU: $state): $(said)"
fi
wait "$launcher_pid"
launcher_pid=
ended=$(cat "$work/ended")
new_output=$(tail -n +"$((lines_before + 1))" "$work/out.txt")

case "$ending" in
  TERM | INT | HUP)
    number=$(kill -l "$ending")
    [ "$ended" = "signal $number" ] ||
      fail "${program[*]} under SIG$ending ended with $ended, wanted signal $number: $(said)"
    [ -z "$new_output" ] || fail "${program[*]} said something as SIG$ending ended it: $new_output"
    ;;
  *)
    [ "$ended" = "exit 1" ] || fail "${program[*]} ended with $ended, wanted exit 1 ($ending): $(said)"
    [ "$new_output" = "$expected_line" ] ||
      fail "${program[*]} said \"$new_output\" as its display went ($ending), wanted \"$expected_line\""
    ;;
esac
passed "${program[*]}, $ending: $ended"
