# LUMSAVE.SCR under Wine on a virtual X screen: what every test of this
# folder shares. Sourced by the tests; each gets a Wine prefix of its own in
# a temporary folder and an X screen of its own, both gone when it ends.
#
# A test that cannot run here (no Wine, Xvfb or xdotool, no LUMSAVE.SCR)
# ends with exit code 77, which ctest reports as skipped.
#
#   LUM_WINDOWS_SCR   the executable (default: build/windows/LUMSAVE.SCR)
#   LUM_SCREEN        the virtual screen, WxH (default 1024x768)

set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$SOURCE_DIR/tests/support/x_server.sh"
source "$SOURCE_DIR/tests/support/faked_instant.sh"

find_wine() {
  local candidate
  for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
      command -v "$candidate"
      return 0
    fi
  done
  return 1
}

WINE=$(find_wine) || skip "wine64 is not installed (tools/install-deps.sh windows)"
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=wineserver
needs windows Xvfb xwininfo xdotool import
SCR=${LUM_WINDOWS_SCR:-$SOURCE_DIR/build/windows/LUMSAVE.SCR}
[ -f "$SCR" ] || skip "$SCR has not been built (make windows)"
SCREEN=${LUM_SCREEN:-1024x768}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumsave-wine.XXXXXX")
export WINEPREFIX=$WORK/prefix
export WINEDEBUG=-all
# No Mono or Gecko installer: the saver needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
server_pid=""
SAVER_PID=""
PROGRAM_PIDS=()

# The processes that Wine runs for this test's prefix, the X server aside:
# their environment names the prefix.
prefix_processes() {
  local dir entry
  for dir in /proc/[0-9]*; do
    [ "${dir#/proc/}" = "$server_pid" ] && continue
    while IFS= read -r -d '' entry; do
      [ "$entry" = "WINEPREFIX=$WINEPREFIX" ] && { echo "${dir#/proc/}"; break; }
    done 2>/dev/null <"$dir/environ"
  done
}

# The programs the test started, each by its own process (the shell that
# started it and Wine's process below), then the rest of the prefix
# (wineserver -k ends every process of it, -w waits until the server has
# gone), and only then the X screen they ran on; each waited for, so that
# nothing of the test outlives it.
cleanup() {
  local status=$? ended=0 pid
  set +e
  for pid in "$SAVER_PID" "${PROGRAM_PIDS[@]}"; do
    end_process "$pid" || ended=1
  done
  "$WINESERVER" -k 2>/dev/null
  timeout -k 5 20 "$WINESERVER" -w 2>/dev/null
  [ $? -lt 124 ] || { echo "wineserver still ran 20 s after -k"; ended=1; }
  for _ in $(seq 50); do [ -z "$(prefix_processes)" ] && break; sleep 0.1; done
  for pid in $(prefix_processes); do
    echo "still running after wineserver -k: $pid $(process_command "$pid")"
    end_process "$pid" 5
    ended=1
  done
  end_process "$server_pid" || ended=1
  rm -rf "$WORK"
  if [ "$ended" -ne 0 ] && { [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; }; then
    echo "FAILED: a program the test started did not end" >&2
    status=1
  fi
  exit "$status"
}
trap cleanup EXIT

# The X screen, on the first free display number, and the Wine prefix.
start_session() {
  use_faked_clock
  start_server "$WORK" "${SCREEN}x24"
  # The first start of a new prefix has been seen to fail at once on a
  # loaded two-core machine; it is tried once more before the test gives up.
  timeout -k 5 120 "$WINE" wineboot -i >"$WORK/wineboot.log" 2>&1 ||
    { sleep 1; timeout -k 5 120 "$WINE" wineboot -i >>"$WORK/wineboot.log" 2>&1; } ||
    fail "wineboot failed: $(tail -n 5 "$WORK/wineboot.log")"
  WINDOWS_DIR=$WINEPREFIX/drive_c/windows
}

# Starts LUMSAVE.SCR with the given command line in the background; its
# exit code is left in $WORK/exit when it ends.
start_saver() {
  rm -f "$WORK/exit"
  ( set +e; "$WINE" "$SCR" "$@" >"$WORK/saver.log" 2>&1; echo $? >"$WORK/exit" ) &
  SAVER_PID=$!
}

# Starts a program under Wine in the background, as NAME: what it says in
# $WORK/NAME.log, its exit code in $WORK/NAME-exit when it ends.
start_program() {  # start_program NAME PROGRAM [ARGS...]
  local name=$1
  shift
  ( set +e; "$WINE" "$@" >"$WORK/$name.log" 2>&1; echo $? >"$WORK/$name-exit" ) &
  PROGRAM_PIDS+=($!)
}

# Runs a program of the saver's folder with TZ cleared in the Windows
# environment, so that it reads the zone of the Windows settings (Wine takes
# that zone from the host's TZ); its output in OUT, what it and cmd said on
# standard error in OUT.err. On a loaded machine Wine's cmd has been seen to
# fail to start a program that is there ("Can't recognize ...", or
# "Application could not be started ..." and "ShellExecuteEx failed"); it is
# then tried twice more.
run_in_windows_zone() {  # run_in_windows_zone OUT PROGRAM [ARGS...]: the program's exit code
  local out=$1 status=0
  shift
  for _ in 1 2 3; do
    status=0
    (cd "$(dirname "$SCR")" && "$WINE" cmd /c "set TZ=&& $*") >"$out" 2>"$out.err" || status=$?
    grep -Eq "Can't recognize|could not be started|ShellExecuteEx failed" "$out.err" || break
    sleep 1
  done
  return "$status"
}

# start_saver with TZ cleared in the Windows environment; what it said is
# in $WORK/saver.log and $WORK/saver.log.err.
start_saver_in_windows_zone() {
  rm -f "$WORK/exit"
  ( set +e; run_in_windows_zone "$WORK/saver.log" "$(basename "$SCR")" "$@"; echo $? >"$WORK/exit" ) &
  SAVER_PID=$!
}

# Starts the session and LUMSAVE.SCR /c and waits for the settings dialog,
# focused; its X id in $dialog.
open_settings() {
  start_session
  start_saver /c
  dialog=$(wait_for_window "Lumaterra Screen Saver" 30) || fail "the settings dialog did not appear"
  focus_window "$dialog"
}

saver_running() { [ ! -f "$WORK/exit" ]; }

# Waits up to $1 seconds for the saver to end; its exit code on stdout.
wait_for_exit() {
  local tenths=$(($1 * 10))
  while saver_running && [ $tenths -gt 0 ]; do
    sleep 0.1
    tenths=$((tenths - 1))
  done
  saver_running && return 1
  SAVER_PID=""
  cat "$WORK/exit"
}

# Waits up to $2 seconds for a visible window named $1; its X id on stdout.
wait_for_window() {
  local tenths=$(($2 * 10)) id=""
  while [ $tenths -gt 0 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    tenths=$((tenths - 1))
  done
  return 1
}

# Waits up to $1 seconds for the saver's full-screen window.
wait_for_saver_window() {
  local tenths=$(($1 * 10))
  while [ $tenths -gt 0 ]; do
    if xdotool search --onlyvisible --class '^lumsave\.scr$' getwindowgeometry 2>/dev/null |
       grep -q "Geometry: $SCREEN"; then
      return 0
    fi
    saver_running || return 1
    sleep 0.1
    tenths=$((tenths - 1))
  done
  return 1
}

screenshot() { import -window root "$1"; }

# The screen in $1 against lumsnap's picture of the frame it shows, on a
# screen of the same size (or of LUMSNAP_SIZE); $2 is when the shot was
# taken (LUM_MIN_SHARE and LUM_MEASURE as compare_pictures.py takes them,
# $3 the least share by default; further arguments go on to
# compare_pictures.py). The Moon is placed for the frame's own instant and
# may stand a pixel from where it stands a few seconds later, so the frame's
# second is looked for among those it can be: each of the five before the
# shot, those just before the first frame was seen (FIRST_FRAME_SEEN, when
# the frame is still the first), and the first seconds of the shot's minute
# and of the one before (when a minute's first tick has drawn it again). The first that passes
# every gate is taken.
compare_with_lumsnap() {
  [ -n "${LUMSNAP:-}" ] && [ -x "$LUMSNAP" ] || skip "LUMSNAP does not name the Linux build's lumsnap"
  local shot_at instant candidate size=${LUMSNAP_SIZE:-$SCREEN}
  shot_at=$(date -u -d "$2" +%s) || fail "not an instant: $2"
  local candidates=()
  for back in 0 1 2 3 4 5; do candidates+=($((shot_at - back))); done
  if [ -n "${FIRST_FRAME_SEEN:-}" ]; then
    for back in 0 1 2 3; do candidates+=($((FIRST_FRAME_SEEN - back))); done
  fi
  local minute
  for minute in $((shot_at - shot_at % 60)) $((shot_at - 6 - (shot_at - 6) % 60)); do
    for second in 0 1 2 3; do candidates+=($((minute + second))); done
  done
  local tried=" "
  for candidate in "${candidates[@]}"; do
    [ "$candidate" -le "$shot_at" ] || continue
    case "$tried" in *" $candidate "*) continue ;; esac
    tried+="$candidate "
    instant=$(date -u -d "@$candidate" +%Y-%m-%dT%H:%M:%SZ)
    "$LUMSNAP" --at "$instant" --size "$size" --depth 32 --out "$WORK/lumsnap.png" --json >"$WORK/lumsnap.json" ||
      fail "lumsnap failed"
    [ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$WORK/lumsnap.png" "$LUM_KEEP_PICTURES/lumsnap-$size.png"
    echo "instant: $instant, screen $size"
    python3 "$SOURCE_DIR/tests/support/compare_pictures.py" "$1" "$WORK/lumsnap.png" "$WORK/lumsnap.json" \
      "${LUM_MIN_SHARE:-$3}" "${LUM_MEASURE:-map}" "${@:4}" && return 0
  done
  return 1
}

# The start-up sign shows for five ticks, then the first frame is drawn:
# waits for a screen that is black at its corner and no longer grey behind
# the sign (the second of that shot in FIRST_FRAME_SEEN), then a moment
# more, so that the frame is whole and its text line redrawn (and, with
# LUM_SHOT_SECOND, until that second of the clock), and leaves that screen
# in $1.
wait_for_first_frame() {
  local corner=""
  for _ in $(seq 1 40); do
    sleep 0.5
    FIRST_FRAME_SEEN=$(date -u +%s)
    screenshot "$1"
    corner=$(convert "$1" -crop 1x1+0+0 -depth 8 txt:- | tail -n1)
    case "$corner" in *"#000000"*) break ;; esac
  done
  case "$corner" in *"#000000"*) ;; *) fail "the start-up screen never gave way to the map" ;; esac
  sleep 1.5
  shot_second
  screenshot "$1"
}

# The saver just started: waits for its window and its first frame, which
# it leaves in $shot ($WORK/wine.png), the moment after the shot in $at,
# and a copy as wine-$1.png in LUM_KEEP_PICTURES when that is set.
shoot_first_frame() {  # shoot_first_frame NAME
  wait_for_saver_window 30 || fail "no saver window appeared: $(cat "$WORK"/saver.log*)"
  shot=$WORK/wine.png
  wait_for_first_frame "$shot"
  at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
  saver_running || fail "the saver ended by itself"
  [ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$shot" "$LUM_KEEP_PICTURES/wine-$1.png"
  return 0
}

# With no window manager on the virtual screen, Wine activates a window
# when X gives it the input focus: keys then reach it.
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.3; }

# A visible window named $1 other than the X window $2, now: its X id on
# stdout.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    [ "$id" != "$2" ] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits up to $3 seconds for other_window $1 $2.
wait_for_other_window() {
  local tenths=$(($3 * 10))
  while [ $tenths -gt 0 ]; do
    other_window "$1" "$2" && return 0
    sleep 0.1
    tenths=$((tenths - 1))
  done
  return 1
}

# Waits up to $2 seconds until no visible window is named $1.
wait_for_no_window() {
  local tenths=$(($2 * 10))
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    tenths=$((tenths - 1))
    [ $tenths -le 0 ] && return 1
    sleep 0.1
  done
  return 0
}
