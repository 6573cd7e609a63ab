#!/usr/bin/env bash
# One case of the programs on a real X server (Xvfb, 1280 by 1024, 24 bits),
# driven with xdotool and looked at with ImageMagick's screenshots.
#
#   run_case.sh CASE LUMSAVE HACK DIALOG_LAYOUT
#
# Exit 0: passed; 77: skipped (a tool is missing); anything else: failed.
# Each case runs on an X server of its own, so cases run in parallel.
# Set LUM_DESKTOP_SHOTS to a folder to keep the screenshots.
set -uo pipefail

case_name=$1 lumsave=$2 hack=$3 layout=$4
# Under AddressSanitizer: what the desktop's libraries keep is not ours.
source "$(dirname "$0")/../support/x_server.sh"
source "$(dirname "$0")/../support/faked_instant.sh"
export LSAN_OPTIONS=$(desktop_leak_options)

# A display that cannot be opened: one message of the program's own, naming
# the display, and exit code 1, at once. (Without XDG_RUNTIME_DIR the
# desktop's libraries have complaints of their own to make, if asked.)
if [ "$case_name" = unreachable-display ]; then
  out=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4093 timeout 20 "$lumsave" /s 2>&1)
  code=$?
  [ "$code" -eq 1 ] || fail "lumsave ended with $code: $out"
  [ "$out" = "lumsave: cannot open the display :4093" ] || fail "lumsave said: $out"
  out=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4093 timeout 20 "$hack" --root 2>&1)
  code=$?
  [ "$code" -eq 1 ] || fail "the hack ended with $code: $out"
  [ "$out" = "lumaterra: cannot open the X display :4093" ] || fail "the hack said: $out"
  echo "passed: $case_name"
  exit 0
fi

for tool in Xvfb xdotool import convert xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/install-deps.sh test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)

# What a case started, ended in this order: the program, the window of the
# test's own, the compositor, and only then the X server that they run on.
program_pid=
maker=
compositor=
server_pid=
end_started() {  # ends them; status 1 when one did not end by itself on SIGTERM
  local ended=0 pid
  for pid in "$program_pid" "$maker" "$compositor" "$server_pid"; do
    end_process "$pid" || ended=1
  done
  program_pid='' maker='' compositor='' server_pid=''
  return "$ended"
}
cleanup() {
  local status=$?
  if ! end_started && { [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; }; then
    echo "FAIL ($case_name): a program it started did not end"
    status=1
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

use_faked_clock

# Two displays of one X server: Xorg's dummy driver with a second output
# switched on through RandR. Skipped where Xorg cannot run (it wants root
# or a console) or has no dummy driver. The root shows the old grey weave
# (-retro), so that a display the saver left uncovered shows.
start_xorg_with_two_outputs() {
  command -v Xorg >/dev/null 2>&1 && command -v xrandr >/dev/null 2>&1 ||
    { echo "skipped: Xorg or xrandr is not installed"; exit 77; }
  cat >"$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
  EndSubSection
EndSection
CONF
  : >"$work/display"
  Xorg -noreset -retro -nolisten tcp -config "$work/xorg.conf" -logfile "$work/xorg.log" -displayfd 3 \
    3>"$work/display" >"$work/xorg.txt" 2>&1 &
  server_pid=$!
  if ! server_announced "$work"; then
    echo "skipped: Xorg with the dummy driver does not start here: $(grep -E '\(EE\)' "$work/xorg.log" 2>/dev/null | head -n 3)"
    exit 77
  fi
  local first second
  first=$(xrandr | awk '/ connected/ {print $1; exit}')
  second=$(xrandr | awk '/ disconnected/ {print $1; exit}')
  [ -n "$first" ] && [ -n "$second" ] || { echo "skipped: the dummy driver offers one output"; exit 77; }
  xrandr --output "$first" --mode 1024x768 &&
    xrandr --addmode "$second" 1024x768 &&
    xrandr --output "$second" --mode 1024x768 --right-of "$first" ||
    fail "the second output cannot be switched on: $(xrandr 2>&1 | head -n 3)"
  [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "RandR shows $(xrandr --listmonitors | head -n 1)"
}

unset WAYLAND_DISPLAY
if [ "$case_name" = xorg-two-displays ]; then
  start_xorg_with_two_outputs
else
  start_server "$work" 1280x1024x24
fi
export LUMATERRA_WINDOWS_DIR=$work/windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"
export TZ=UTC0
unset LUMATERRA_DEPTH LUMATERRA_SCALE

shot() {  # shot NAME: a screenshot of the whole screen; prints its path
  local path=$work/$1.png
  import -window root "$path"
  [ -n "${LUM_DESKTOP_SHOTS:-}" ] && mkdir -p "$LUM_DESKTOP_SHOTS" && cp "$path" "$LUM_DESKTOP_SHOTS/$case_name-$1.png"
  echo "$path"
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

settings_dialog_origin() {  # the settings dialog's upper-left corner on the screen: X Y
  xwininfo -name "Lumaterra Screen Saver" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

source "$(dirname "$0")/pictures.sh"

start() {  # start ARGS...: lumsave in the background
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

running() { kill -0 "$program_pid" 2>/dev/null; }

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
  python3 - "$work/window.txt" "$@" <<'PYTHON' &
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint] + [ctypes.c_ulong] * 2
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
left, top, width, height = (int(v) for v in sys.argv[2:6])
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), left, top, width, height, 0, 0xFFFFFF, 0xFFFFFF)
x.XMapWindow(d, w)
x.XFlush(d)
open(sys.argv[1], "w").write(hex(w))
time.sleep(60)
PYTHON
  maker=$!
  for _ in $(seq 50); do [ -s "$work/window.txt" ] && break; sleep 0.1; done
  window_id=$(cat "$work/window.txt" 2>/dev/null)
}

settled_shot() {  # settled_shot NAME: a screenshot once two in a row agree (up to 10 s)
  local previous current
  previous=$(shot "$1")
  for _ in $(seq 40); do
    sleep 0.25
    current=$(shot "$1-next")
    cmp -s "$previous" "$current" && { echo "$previous"; return 0; }
    cp "$current" "$previous"
  done
  echo "$previous"
}

changed_shot() {  # changed_shot NAME REFERENCE: a settled screenshot that differs from REFERENCE (up to 10 s)
  local current
  for _ in $(seq 40); do
    current=$(settled_shot "$1")
    cmp -s "$current" "$2" || { echo "$current"; return 0; }
    sleep 0.25
  done
  fail "the screen did not change ($1)"
}

# The first frame comes on the sixth tick after the start-up sign; on a
# loaded machine later. Waits until the screen (or the REGION of it, a crop
# geometry) shows colours and no longer the sign's light grey, up to half a
# minute more.
wait_for_map() {  # wait_for_map [REGION]
  local picture=$work/waiting-for-map.png colours grey
  sleep 6.5
  for _ in $(seq 60); do
    sleep 0.5
    import -window root "$picture"
    [ -n "${1:-}" ] && convert "$picture" -crop "$1" +repage "$picture"
    colours=$(identify -format %k "$picture")
    grey=$(share_of_colour "$picture" "rgb(192,192,192)")
    at_least "$colours" 64 && ! at_least "$grey" 0.3 && break
  done
  sleep 0.5  # the frame's last puts
}

# Looks once a second, up to TRIES times, for the saver's map in the FIRST
# crop of the screen and black in the SECOND: on a loaded machine the two
# settle a moment apart. Fails otherwise, naming WHAT ("output", "display").
map_beside_black() {  # map_beside_black SHOT WHAT FIRST SECOND TRIES
  local both colours=0 lit=
  for _ in $(seq "$5"); do
    running || fail "the saver ended by itself on two ${2}s: $(cat "$work/out.txt")"
    sleep 1
    both=$(shot "$1")
    colours=$(convert "$both" -crop "$3" +repage -format %k info:)
    lit=$(convert "$both" -crop "$4" +repage -format "%[fx:maxima]" info:)
    at_least "$colours" 64 && [ "$lit" = 0 ] && return 0
  done
  at_least "$colours" 64 || fail "no colour map on the first $2 ($colours colours)"
  fail "the second $2 is not black (brightest $lit)"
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

case "$case_name" in
  startup-then-map)
    export TZ=JST-9   # the map follows UTC, not the local time
    start /s
    sleep 1.5
    sign=$(shot sign)
    grey=$(share_of_colour "$sign" "rgb(192,192,192)")
    at_least "$grey" 0.8 || fail "the start-up screen is not light grey ($grey of it is)"
    colours=$(identify -format %k "$sign")
    at_least "$colours" 8 || fail "no start-up sign on the grey ($colours colours)"
    wait_for_map
    shot_second
    map=$(shot map)
    map_at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
    black=$(share_of_colour "$map" "rgb(0,0,0)")
    at_least "$black" 0.5 || fail "the map's screen is not mostly black ($black)"
    shows_the_sky "$map"
    shows_what_lumsnap_draws "$map" "$map_at"
    running || fail "the saver ended by itself"
    xdotool key space
    ended_with 0
    ;;

  three-pixels-then-four)
    start /s
    wait_for_map
    xdotool mousemove 100 100   # the first movement only records where the pointer is
    sleep 1
    xdotool mousemove 102 101   # 3 pixels from there
    sleep 1.5
    running || fail "a movement of 3 pixels ended the saver"
    xdotool mousemove 104 100   # 4 pixels from the first position
    ended_with 0
    ;;

  key-ends)
    start /s
    sleep 3
    xdotool key a
    ended_with 0
    ;;

  password-prompt)
    # Protection on, and the shared password "LUNA7SELENE8PHOEBE9X", as
    # long as a password can be, in its scrambled form.
    printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=LUNAa|^(,R~n6f.{>|98\r\n' \
      >"$LUMATERRA_WINDOWS_DIR/control.ini"
    start /s
    wait_for_map
    before=$(shot before-key)
    xdotool key space
    sleep 1.5
    running || fail "a key ended a protected saver without the password"
    prompt=$(shot prompt)

    # Wrong by its last character only: the whole password is compared.
    xdotool type --delay 50 "luna7selene8phoebe9"
    xdotool key Return
    sleep 1.5
    running || fail "a wrong password ended the saver"
    notice=$(shot notice)
    # Where the notice must stand: most of its pixels have changed, to the
    # dialog's white face; after its OK they change again.
    [ -n "${LUM_PASSWORD_LAYOUT:-}" ] || fail "LUM_PASSWORD_LAYOUT does not name lum_password_layout"
    region=$(region_of $("$LUM_PASSWORD_LAYOUT" 1280 1024 | awk '$1 == "notice" { print $2, $3, $4, $5 }'))
    area=$(awk -F'[x+]' '{ print $1 * $2 }' <<<"$region")
    changed=$(differing_pixels "$prompt" "$notice" "$region") ||
      fail "the pictures cannot be compared: $changed"
    at_least "$changed" $((area / 2)) || fail "no notice after the wrong password ($changed of $area pixels changed at $region)"
    white=$(share_of_colour "$notice" white "$region")
    at_least "$white" 0.5 || fail "no dialog at the notice's place $region ($white of it is white)"
    xdotool key Return          # the notice's OK; the saver goes on
    sleep 1.5
    running || fail "the saver ended after the notice"
    gone=$(differing_pixels "$notice" "$(shot after-notice)" "$region") ||
      fail "the pictures cannot be compared: $gone"
    at_least "$gone" $((area / 2)) || fail "the notice stayed after its OK ($gone of $area pixels changed)"
    xdotool key space           # a new attempt
    sleep 1.5
    xdotool type --delay 50 "luna7selene8phoebe9x"
    xdotool key Return
    ended_with 0
    ;;

  settings-show-moon)
    start /c
    sleep 1.5
    settings=$(shot settings)
    read -r wx wy < <(settings_dialog_origin)
    dialog_layout=$("$layout" 640 480)
    moon=$(awk '$1 == 101 {print $2, $3}' <<<"$dialog_layout")
    ok=$(awk '$1 == 1 {print $2, $3}' <<<"$dialog_layout")
    [ -n "$moon" ] && [ -n "$ok" ] || fail "the dialog's layout is unknown"
    read -r mx my <<<"$moon"
    read -r ox oy <<<"$ok"
    xdotool mousemove $((wx + mx)) $((wy + my)) click 1
    sleep 0.5
    unticked=$(shot unticked)
    # The check boxes stand left of their controls' middles: the Moon's
    # cross is there in the first shot and gone in the second, its box
    # still drawn; the start-up screen's box keeps its cross.
    read -r sx sy < <(awk '$1 == 102 {print $2, $3}' <<<"$dialog_layout")
    box_at() { echo "18x17+$(($1 + wx - 40))+$(($2 + wy - 8))"; }
    moon_ticked=$(ink_pixels "$settings" "$(box_at "$mx" "$my")")
    moon_unticked=$(ink_pixels "$unticked" "$(box_at "$mx" "$my")")
    [ $((moon_ticked - moon_unticked)) -ge 10 ] && [ "$moon_unticked" -ge 30 ] ||
      fail "the Show moon box does not go from ticked to unticked ($moon_ticked, then $moon_unticked pixels of ink)"
    startup_before=$(ink_pixels "$settings" "$(box_at "$sx" "$sy")")
    startup_after=$(ink_pixels "$unticked" "$(box_at "$sx" "$sy")")
    [ "$startup_before" -eq "$startup_after" ] && [ "$startup_before" -ge $((moon_unticked + 10)) ] ||
      fail "the Start-up screen box changed or is not ticked ($startup_before, then $startup_after pixels of ink)"
    xdotool mousemove $((wx + ox)) $((wy + oy)) click 1
    ended_with 0  # done: the dialog was shown and closed
    ini=$LUMATERRA_WINDOWS_DIR/control.ini
    [ -f "$ini" ] || fail "OK wrote no control.ini"
    grep -q '^ShowMoon=0' "$ini" || fail "ShowMoon is not 0 after unticking it: $(cat "$ini")"
    grep -q '^StartupScreen=1' "$ini" || fail "StartupScreen was not written as 1: $(cat "$ini")"
    grep -q '^PWProtected=0' "$ini" || fail "PWProtected was not written as 0: $(cat "$ini")"
    ;;

  covered-then-shown)
    # A window of another program over the saver, then gone: the saver
    # shows again what it covered (the server keeps no copy of it).
    start /s
    wait_for_map
    # Within one minute, so that the map does not move meanwhile: taken
    # again when a loaded machine let the minute change between the shots.
    for _ in 1 2 3; do
      mid_minute 15
      minute=$(date +%H%M)
      before=$(shot before)
      python3 - <<'PYTHON'
import ctypes, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint] + [ctypes.c_ulong] * 2
x.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 200, 150, 800, 600, 0, 0xFFFFFF, 0xFFFFFF)
x.XMapRaised(d, w)
x.XSync(d, 0)
time.sleep(1.5)
x.XCloseDisplay(d)
PYTHON
      sleep 1.5
      after=$(shot after)
      [ "$(date +%H%M)" = "$minute" ] && break
    done
    shows_the_sky "$before"
    # Only the seconds of the text line may differ.
    differing=$(differing_pixels "$before" "$after") ||
      fail "the pictures cannot be compared: $differing"
    awk -v n="$differing" 'BEGIN { exit !(n + 0 < 10000) }' ||
      fail "$differing pixels differ from before the window came; the covered part was not shown again"
    running || fail "the saver ended when another window came and went"
    ;;

  wayland-movement-and-key)
    # The saver on a Wayland compositor (weston, drawing into the X
    # server's screen, with the X server's keyboard and mouse as its seat).
    command -v weston >/dev/null 2>&1 || { echo "skipped: weston is not installed"; exit 77; }
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --width=1280 --height=1024 --use-pixman --socket=lum-wayland >"$work/weston.txt" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] || fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
    sleep 1
    # Under AddressSanitizer the allocations of the OpenGL libraries SDL
    # loads and unloads are traced through them (slowly), back to SDL.
    ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
      env -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$lumsave" /s >"$work/out.txt" 2>&1 &
    program_pid=$!
    wait_for_map
    # A loaded machine (and the sanitizers' slow unwinding) may take longer
    # to the first frame: look for the map for up to half a minute more.
    for _ in $(seq 30); do
      running || fail "the saver ended by itself on Wayland: $(cat "$work/out.txt")"
      mid_minute 10
      map=$(shot wayland-map)
      colours=$(identify -format %k "$map")
      # Weston's own desktop has colours enough: the saver's screen is black.
      black=$(share_of_colour "$map" "rgb(0,0,0)")
      at_least "$colours" 64 && at_least "$black" 0.5 && break
      sleep 1
    done
    at_least "$colours" 64 && at_least "$black" 0.5 ||
      fail "no colour map on a black Wayland screen ($colours colours, $black of it black)"
    # A second later only the seconds of the text line have changed, in
    # whichever of its buffers the saver drew; both shots within one minute,
    # taken again when a loaded machine let the minute change between them.
    for _ in 1 2 3; do
      mid_minute 10
      minute=$(date +%H%M)
      map=$(shot wayland-map)
      sleep 1.2
      later=$(shot wayland-later)
      [ "$(date +%H%M)" = "$minute" ] && break
    done
    shows_the_sky "$map"
    differing=$(differing_pixels "$map" "$later") ||
      fail "the pictures cannot be compared: $differing"
    awk -v n="$differing" 'BEGIN { exit !(n + 0 > 0 && n + 0 < 10000) }' ||
      fail "$differing pixels changed in a second on Wayland (the text line alone should)"
    xdotool mousemove 300 300   # the pointer's first position on the saver
    sleep 1
    xdotool mousemove 302 301   # 3 pixels
    sleep 1.5
    running || fail "a movement of 3 pixels ended the saver on Wayland"
    xdotool mousemove 304 300   # 4 pixels
    ended_with 0
    ;;

  xscreensaver-window-id)
    # A window of the test's own, as xscreensaver makes one for its hack.
    make_window 100 100 640 400
    id=$window_id
    [ -n "$id" ] || fail "the test's window was not made"
    "$hack" --window-id "$id" >"$work/out.txt" 2>&1 &
    program_pid=$!
    sleep 1.5
    sign=$(shot hack-sign)
    grey=$(share_of_colour "$sign" "rgb(192,192,192)" 640x400+100+100)
    at_least "$grey" 0.6 || fail "the hack drew no start-up screen into the window ($grey grey)"
    outside=$(convert "$sign" -crop 100x100+0+0 +repage -format "%[fx:mean]" info:)
    at_least 0.001 "$outside" || fail "the hack drew outside its window"
    wait_for_map 640x400+100+100
    map=$(shot hack-map)
    map_at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
    convert "$map" -crop 640x400+100+100 +repage "$work/hack-window.png"
    shows_the_sky "$work/hack-window.png"
    shows_what_lumsnap_draws "$work/hack-window.png" "$map_at"
    # A smaller window, as the preview of xscreensaver's dialog: the saver
    # starts again at the new size.
    xdotool windowsize "$id" 320 200
    sleep 1.5
    small=$(shot hack-small)
    grey=$(share_of_colour "$small" "rgb(192,192,192)" 320x200+100+100)
    at_least "$grey" 0.3 || fail "the hack did not start again in the smaller window ($grey grey)"
    running || fail "the hack ended when its window changed size"
    # Ended by the signal, as xscreensaver's own hacks end (128 + 15 to the
    # shell): xscreensaver reports anything else as an abnormal end.
    kill -TERM "$program_pid"
    ended_with 143 2
    end_process "$maker" || fail "the test's window did not go"
    maker=
    ;;

  two-runs-two-places)
    # The placements are seeded from the tick count, which counts from the
    # system's start: a run a second after another puts its first map
    # elsewhere. Without the sign the first frame comes on the second tick.
    printf '[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"
    places=()
    for run in 1 2; do
      start /s
      sleep 3.5
      map=$(shot "map-$run")
      # What is not black: the text line and the map under it.
      places+=("$(convert "$map" -format "%@" info:)")
      xdotool key space
      ended_with 0
      sleep 1
    done
    [ "${places[0]}" != "${places[1]}" ] || fail "both runs put the map at ${places[0]}"
    ;;

  wayland-two-outputs)
    # Two displays: weston with two outputs, each a window on the X server
    # (the second moved beside the first). The map on the first only, the
    # second black; a movement on the second ends the saver, and so does a
    # key while the pointer rests there.
    command -v weston >/dev/null 2>&1 || { echo "skipped: weston is not installed"; exit 77; }
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --output-count=2 --width=560 --height=420 --use-pixman \
      --socket=lum-wayland >"$work/weston.txt" 2>&1 &
    compositor=$!
    second=
    for _ in $(seq 100); do
      second=$(xwininfo -root -tree | awk '/"Weston Compositor - screen1"/ {print $1}')
      [ -n "$second" ] && [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] && break
      sleep 0.1
    done
    [ -n "$second" ] || fail "weston did not show two outputs: $(tail -n 5 "$work/weston.txt")"
    xdotool windowmove "$second" 640 0
    sleep 1
    # Weston's own desktop on the second output: what the saver must cover.
    desktop=$(shot two-outputs-desktop)
    lit=$(convert "$desktop" -crop 560x420+640+0 +repage -format "%[fx:maxima]" info:)
    [ "$lit" != 0 ] || fail "the second output shows nothing of weston's desktop where it should stand"
    printf '[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"
    for ending in movement key; do
      xdotool mousemove 900 200   # over the second output
      ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        env -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$lumsave" /s >"$work/out.txt" 2>&1 &
      program_pid=$!
      map_beside_black "two-outputs-$ending" output 560x420+0+0 560x420+640+0 40
      if [ "$ending" = movement ]; then
        xdotool mousemove 910 205   # the pointer's first movement over the saver's windows
        sleep 1
        xdotool mousemove 930 220
      else
        xdotool key a
      fi
      ended_with 0 10
    done
    ;;

  xorg-two-displays)
    # Two displays of 1024 by 768 side by side on X: the saver's map on the
    # first only, the second black; a movement on the second ends it, and
    # so does a key while the pointer rests there. The hack draws into the
    # window it is given, wherever that stands, and nowhere else.
    desktop=$(shot desktop)
    lit=$(convert "$desktop" -crop 1024x768+1024+0 +repage -format "%[fx:maxima]" info:)
    [ "$lit" != 0 ] || fail "the second display shows nothing of the server's background"
    printf '[Screen Saver.Lumaterra]\r\nStartupScreen=0\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"
    for ending in movement key; do
      xdotool mousemove 1500 300   # over the second display
      start /s
      sleep 2.5  # without the sign the first frame comes on the second tick
      map_beside_black "two-displays-$ending" display 1024x768+0+0 1024x768+1024+0 20
      if [ "$ending" = movement ]; then
        xdotool mousemove 1510 305   # the first movement only records
        sleep 1
        xdotool mousemove 1530 320
      else
        xdotool key a
      fi
      ended_with 0
    done
    # The hack in a window on the second display.
    make_window 1124 100 640 400
    [ -n "$window_id" ] || fail "the test's window was not made"
    before=$(shot hack-before)
    "$hack" --window-id "$window_id" --no-startup-screen >"$work/out.txt" 2>&1 &
    program_pid=$!
    sleep 2.5   # without the sign the first frame comes on the second tick
    colours=0
    for _ in $(seq 20); do
      sleep 1
      after=$(shot hack-map)
      colours=$(convert "$after" -crop 640x400+1124+100 +repage -format %k info:)
      at_least "$colours" 64 && break
    done
    at_least "$colours" 64 || fail "no map in the hack's window on the second display ($colours colours)"
    outside=$(convert "$before" "$after" -crop 1024x768+0+0 +repage -compose difference -composite \
              -format "%[fx:maxima]" info:)
    [ "$outside" = 0 ] || fail "the hack drew on the first display"
    kill -TERM "$program_pid"
    ended_with 143 2
    end_process "$maker" || fail "the test's window did not go"
    maker=
    ;;

  frame-after-change-password)
    # The settings dialog's frame where the change-password dialog lay over
    # it is drawn again when that dialog closes, by OK at scale 1 and by
    # Escape at scale 2: the frame's pixels are those of before it opened.
    dialog_layout=$("$layout" 640 480)
    read -r dl dt dr db < <(awk '$1 == "window" {print $2, $3, $4, $5}' <<<"$dialog_layout")
    read -r cl ct cr cb < <(awk '$1 == "client" {print $2, $3, $4, $5}' <<<"$dialog_layout")
    [ -n "$dl" ] && [ -n "$cl" ] || fail "the dialog's layout is unknown"
    # frame SHOT OUT: the dialog's window with its client area blacked out, at $scale.
    frame() {
      convert "$1" -crop $(((dr - dl) * scale))x$(((db - dt) * scale))+$((wx + dl * scale))+$((wy + dt * scale)) \
        +repage -fill black -draw "rectangle $(((cl - dl) * scale)),$(((ct - dt) * scale)) $(((cr - dl) * scale - 1)),$(((cb - dt) * scale - 1))" "$2"
    }
    for run in 1:ok 2:escape; do
      scale=${run%%:*} closing=${run#*:}
      rm -f "$LUMATERRA_WINDOWS_DIR/control.ini"
      LUMATERRA_SCALE=$scale start /c
      opened=$(settled_shot "frame-opened-$scale")
      read -r wx wy < <(settings_dialog_origin)
      xdotool mousemove $((wx + 5)) $((wy + 5))   # the keyboard follows the pointer without a window manager
      xdotool key alt+p        # protection on: "Set Password..." is enabled
      ticked=$(changed_shot "frame-ticked-$scale" "$opened")
      xdotool key shift+Tab    # onto "Set Password..."
      before=$(changed_shot "frame-before-$scale-$closing" "$ticked")
      xdotool key space        # the change-password dialog
      changed_shot "frame-over-$scale-$closing" "$before" >/dev/null
      if [ "$closing" = ok ]; then
        # A password of twenty characters, as long as the fields take.
        xdotool type --delay 50 luna7selene8phoebe9x
        xdotool key Tab
        xdotool type --delay 50 luna7selene8phoebe9x
        xdotool key Return
      else
        xdotool key Escape
      fi
      sleep 0.5
      after=$(settled_shot "frame-after-$scale-$closing")
      frame "$before" "$work/frame-before.png"
      frame "$after" "$work/frame-after.png"
      differing=$(differing_pixels "$work/frame-before.png" "$work/frame-after.png") ||
        fail "the pictures cannot be compared: $differing"
      [ "$differing" = 0 ] || fail "scale $scale, closed by $closing: $differing pixels of the settings dialog's frame changed"
      if [ "$closing" = ok ]; then
        stored=$(tr -d '\r' <"$LUMATERRA_WINDOWS_DIR/control.ini" 2>/dev/null | grep '^Password=')
        [ "$stored" = 'Password=LUNAa|^(,R~n6f.{>|98' ] ||
          fail "scale $scale: the twenty-character password was stored as \"$stored\", expected \"Password=LUNAa|^(,R~n6f.{>|98\""
      fi
      xdotool key Escape       # the settings dialog's Cancel
      ended_with 0   # done: the dialog was shown and closed
    done
    ;;

  *)
    fail "no such case"
    ;;
esac
end_started || fail "a program it started did not end"
echo "passed: $case_name"
