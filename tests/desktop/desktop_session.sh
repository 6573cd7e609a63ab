# What the desktop cases share: the programs on a real X server (Xvfb,
# 1280 by 1024, 24 bits, or weston on it), each case on a server of its
# own so that cases run side by side, driven with xdotool and looked at
# with ImageMagick's screenshots (pictures.sh).
#
# Sourced by the cases of cases/, each named by its file and run as
#   cases/CASE.sh LUMSAVE HACK DIALOG_LAYOUT
# and by endings.sh and grab_cases.sh, which set case_name and their
# programs before. Exit 0: passed; 77: skipped (a tool is missing);
# anything else: failed. Set LUM_DESKTOP_SHOTS to a folder to keep the
# screenshots.
#
#   open_session [TOOL...]   skips unless Xvfb, xdotool, xwininfo,
#                            ImageMagick and each TOOL are there; $work, the
#                            case's folder; the faked clock (before any
#                            server starts); the programs' settings in
#                            $work/windows, TZ=UTC0, no depth or scale
#   start_screen             the X server: $DISPLAY, $server_pid
#   start_weston [OPTION...] weston drawing into the X server's screen, its
#                            seat the server's keyboard and mouse, on the
#                            socket lum-wayland: $compositor; the options
#                            give its outputs (one of the screen's size)
#
# When the case ends, what it started ends by its pid in the order of
# ending_order: the program, the window of the test's own, the compositor,
# and only then the X server that they run on.
set -uo pipefail
if [ -z "${case_name:-}" ]; then
  case_name=$(basename "$0" .sh) lumsave=$1 hack=$2 layout=$3
fi
desktop_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$desktop_folder/../support/x_server.sh"
source "$desktop_folder/../support/faked_instant.sh"
source "$desktop_folder/pictures.sh"
export LSAN_OPTIONS=$(desktop_leak_options)

program_pid=
maker=
compositor=
server_pid=
ending_order=(program_pid maker compositor server_pid)

open_session() {
  needs test Xvfb xdotool xwininfo import convert "$@"
  start_case lum-desktop
  use_faked_clock
  unset WAYLAND_DISPLAY
  export LUMATERRA_WINDOWS_DIR=$work/windows
  mkdir -p "$LUMATERRA_WINDOWS_DIR"
  export TZ=UTC0
  unset LUMATERRA_DEPTH LUMATERRA_SCALE
  # Under AddressSanitizer the allocations of the OpenGL libraries SDL
  # loads and unloads for Wayland are traced through them (slowly), back
  # to SDL, where the suppressions find them.
  wayland_asan="ASAN_OPTIONS=fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
}

start_screen() { start_server "$work" 1280x1024x24; }

start_weston() {
  local outputs=("$@")
  [ $# -gt 0 ] || outputs=(--width=1280 --height=1024)
  needs test weston
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so "${outputs[@]}" --use-pixman --socket=lum-wayland >"$work/weston.txt" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] && return 0; sleep 0.1; done
  fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
}

protect_with_password() {  # the shared password "LUNA7" in its scrambled form
  printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=.b7y8\r\n' \
    >"$LUMATERRA_WINDOWS_DIR/control.ini"
}

without_startup_screen() { printf '[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"; }

start() {  # start ARGS...: lumsave in the background, once its window is there
  "$lumsave" "$@" >"$work/out.txt" 2>&1 &
  program_pid=$!
  for _ in $(seq 50); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Lumaterra Screen Saver"' && return 0
    sleep 0.1
  done
  local server=gone
  kill -0 "$server_pid" 2>/dev/null && server=running
  xwininfo -root >/dev/null 2>&1 && server="$server and answering"
  fail "no window appeared; $(cat "$work/out.txt") (the X server $DISPLAY: $server)"
}

start_on_wayland() {  # start_on_wayland ARGS...: lumsave on weston, in the background
  env -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$wayland_asan" "$lumsave" "$@" >"$work/out.txt" 2>&1 &
  program_pid=$!
}

start_hack() {  # start_hack ARGS...: the hack in the background
  "$hack" "$@" >"$work/out.txt" 2>&1 &
  program_pid=$!
}

running() { kill -0 "$program_pid" 2>/dev/null; }

# Fails with MESSAGE and how the program that is no longer running ended.
fail_as_ended() {  # fail_as_ended MESSAGE
  wait "$program_pid"
  local code=$?
  program_pid=
  fail "$1 (exit code $code): $(tr '\n' ' ' <"$work/out.txt")"
}

ended_with() {  # ended_with CODE [SECONDS]: the program ends with CODE in time
  local want=$1 limit=${2:-5}
  for _ in $(seq $((limit * 10))); do
    if ! running; then
      wait "$program_pid"
      local code=$?
      program_pid=
      [ "$code" -eq "$want" ] || fail "exit code $code, wanted $want; $(tr "\n" " " <"$work/out.txt")"
      return 0
    fi
    sleep 0.1
  done
  fail "still running after $limit s"
}

make_window() {  # make_window X Y WIDTH HEIGHT: a white window of the test's own, as
  # xscreensaver makes one for its hack; its id in $window_id, its maker's
  # process in $maker (it lives a minute).
  rm -f "$work/window.txt"
  python3 "$desktop_folder/white_window.py" "$@" 60 "$work/window.txt" &
  maker=$!
  for _ in $(seq 50); do [ -s "$work/window.txt" ] && break; sleep 0.1; done
  window_id=$(cat "$work/window.txt" 2>/dev/null)
  [ -n "$window_id" ] || fail "the test's window was not made"
}

end_window() {  # the window of make_window goes
  end_process "$maker" || fail "the test's window did not go"
  maker=
}

settings_dialog_origin() {  # the settings dialog's upper-left corner on the screen: X Y
  xwininfo -name "Lumaterra Screen Saver" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Looks once a second, up to TRIES times, for the saver's map in the FIRST
# crop of the screen and black in the SECOND: on a loaded machine the two
# settle a moment apart. Fails otherwise, naming WHAT ("output", "display").
map_beside_black() {  # map_beside_black SHOT WHAT FIRST SECOND TRIES
  local both colours=0 lit=
  for _ in $(seq "$5"); do
    running || fail_as_ended "the saver ended by itself on two ${2}s"
    sleep 1
    both=$(shot "$1")
    colours=$(convert "$both" -crop "$3" +repage -format %k info:)
    lit=$(convert "$both" -crop "$4" +repage -format "%[fx:maxima]" info:)
    at_least "$colours" 64 && [ "$lit" = 0 ] && return 0
  done
  at_least "$colours" 64 || fail "no colour map on the first $2 ($colours colours)"
  fail "the second $2 is not black (brightest $lit)"
}

# Two displays, the pointer resting at X Y on the second: for each ending,
# a movement and a key, START... starts the saver, its map stands in the
# FIRST crop of the screen beside black in the SECOND (map_beside_black,
# naming WHAT), and a movement from there, or a key, ends it with 0 within
# LIMIT seconds.
ends_on_the_second() {  # ends_on_the_second WHAT X Y FIRST SECOND TRIES LIMIT START...
  local ending
  for ending in movement key; do
    xdotool mousemove "$2" "$3"
    "${@:8}"
    map_beside_black "two-${1}s-$ending" "$1" "$4" "$5" "$6"
    if [ "$ending" = movement ]; then
      xdotool mousemove $(($2 + 10)) $(($3 + 5))   # the first movement only records where the pointer is
      sleep 1
      xdotool mousemove $(($2 + 30)) $(($3 + 20))
    else
      xdotool key a
    fi
    ended_with 0 "$7"
  done
}

# Waits until ROOM seconds of the wall-clock minute are left and the saver
# has drawn this minute's frame: its first tick of a minute (once a second,
# later on a loaded machine) moves the map, so a shot taken in the minute's
# first seconds may show the last minute's place.
mid_minute() {  # mid_minute ROOM
  local second
  second=$(date +%S)
  second=${second#0}
  if [ "$second" -ge $((60 - $1)) ]; then
    sleep $((65 - second))
  elif [ "$second" -lt 5 ]; then
    sleep $((5 - second))
  fi
}

# Runs COMMAND (shots that must show one minute's frame) mid_minute ROOM,
# and again, up to three times, when a loaded machine let the minute change
# meanwhile; the last shots stand.
within_one_minute() {  # within_one_minute ROOM COMMAND...
  local minute
  for _ in 1 2 3; do
    mid_minute "$1"
    minute=$(date +%H%M)
    "${@:2}"
    [ "$(date +%H%M)" = "$minute" ] && break
  done
}

# Looks once a second, up to TRIES times, for a whole map in each CROP of
# the screen (WxH+X+Y, one for each monitor): what is lit in the crop is at
# least WIDTH wide (the map, uncut by the monitor's edges, with its line and
# Moon), and no two stand at the same place within their crops, as each
# monitor's map is placed by a draw of its own. Fails naming the first crop
# without its map, or the two at one place.
maps_on_each() {  # maps_on_each SHOT TRIES WIDTH CROP...
  local picture crop box width colours places missing
  for _ in $(seq "$2"); do
    running || fail_as_ended "the saver ended by itself"
    sleep 1
    picture=$(shot "$1")
    missing= places=
    for crop in "${@:4}"; do
      colours=$(convert "$picture" -crop "$crop" +repage -format %k info:)
      box=$(convert "$picture" -crop "$crop" +repage -trim -format "%w %X%Y" info:)
      width=${box%% *}
      if ! at_least "$colours" 64 || ! at_least "$width" "$3"; then
        missing="$crop ($colours colours, $width wide)"
        break
      fi
      places="$places${box#* }"$'\n'
    done
    [ -z "$missing" ] && [ "$(sort <<<"$places" | uniq -d | grep -c .)" = 0 ] && return 0
  done
  [ -n "$missing" ] && fail "no whole map on the monitor $missing"
  fail "two monitors show their maps at one place: $(tr '\n' ' ' <<<"$places")"
}

# The pointer resting at X Y: for each ending, a movement and a key, START...
# starts the saver, every CROP shows its own map (maps_on_each, each at least
# WIDTH wide, within TRIES looks), and a movement from there, or a key,
# ends it with 0 within LIMIT seconds.
ends_from() {  # ends_from X Y WIDTH TRIES LIMIT START -- CROP...
  local x=$1 y=$2 width=$3 tries=$4 limit=$5 ending start=() crops=()
  shift 5
  while [ "$1" != -- ]; do start+=("$1"); shift; done
  shift
  crops=("$@")
  for ending in movement key; do
    xdotool mousemove "$x" "$y"
    "${start[@]}"
    maps_on_each "maps-$ending-at-$x-$y" "$tries" "$width" "${crops[@]}"
    if [ "$ending" = movement ]; then
      xdotool mousemove $((x + 10)) $((y + 5))   # the first movement only records where the pointer is
      sleep 1
      xdotool mousemove $((x + 30)) $((y + 20))
    else
      xdotool key a
    fi
    ended_with 0 "$limit"
  done
}
