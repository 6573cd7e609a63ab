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
set -uo pipefail

case_name=$1 lumsave=$2 hack=$3

fail() {
  echo "FAIL ($case_name): $*"
  exit 1
}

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

tools=(Xvfb xdotool import xwininfo xkill python3 md5sum)
[ "$ending" = compositor ] && tools+=(weston)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/install-deps.sh test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
launcher_pid=
compositor_pid=
server_pid=
program_pid() { cat "$work/pid" 2>/dev/null; }
# Everything the case started ends, each waited for by its pid, the X
# server last.
cleanup() {
  if [ -n "$launcher_pid" ]; then
    # The launcher waits for the program; without one it has not started it.
    local pid
    pid=$(program_pid)
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; else kill "$launcher_pid" 2>/dev/null; fi
    wait "$launcher_pid" 2>/dev/null
  fi
  [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null && wait "$compositor_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/x_server.sh"

unset WAYLAND_DISPLAY
start_server "$work" 1280x1024x24
export LUMATERRA_WINDOWS_DIR=$work/windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"
export TZ=UTC0
unset LUMATERRA_DEPTH LUMATERRA_SCALE
if [ "$password" = yes ]; then
  # Protection on, and the shared password "LUNA7" in its scrambled form.
  printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=.b7y8\r\n' \
    >"$LUMATERRA_WINDOWS_DIR/control.ini"
fi

display_env=()
if [ "$ending" = compositor ]; then
  # Weston drawing into the X server's screen, as the Wayland cases of
  # run_case.sh start it.
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --width=1280 --height=1024 --use-pixman --socket=lum-wayland \
    >"$work/weston.txt" 2>&1 &
  compositor_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] || fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
  display_env=(-u DISPLAY WAYLAND_DISPLAY=lum-wayland)
  # Under AddressSanitizer the allocations of the OpenGL libraries SDL
  # loads are traced slowly through them.
  export ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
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

running() { [ ! -e "$work/ended" ]; }
said() { tr '\n' '|' <"$work/out.txt"; }

# The program has shown itself once the screen changed and then held still
# for a moment (its window mapped and drawn).
previous=$before
shown=no
for _ in $(seq 100); do
  sleep 0.2
  running || fail "${program[*]} ended by itself with $(cat "$work/ended"): $(said)"
  current=$(screen_sum)
  [ "$current" != "$before" ] && [ "$current" = "$previous" ] && { shown=yes; break; }
  previous=$current
done
[ "$shown" = yes ] || fail "${program[*]} showed nothing within 20 s: $(said)"
pid=$(program_pid)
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
    kill "$compositor_pid"
    wait "$compositor_pid"
    compositor_pid=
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
  running || break
  sleep 0.1
done
if running; then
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
echo "passed: $case_name (${program[*]}, $ending: $ended)"
