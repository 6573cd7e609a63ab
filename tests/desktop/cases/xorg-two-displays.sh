#!/usr/bin/env bash
# Two displays of 1024 by 768 side by side on X: the saver's window covers
# both and each shows a map of its own, wholly on it, at a place of its
# own; a movement on either ends the saver, and so does a key while the
# pointer rests on either. The hack draws into the window it is given,
# wherever that stands, and nowhere else. Mirrored, the two outputs are
# one monitor with one map.
source "$(dirname "$0")/../desktop_session.sh"
open_session Xorg xrandr

# Two displays of one X server: Xorg's dummy driver with a second output
# switched on through RandR. Skipped where Xorg cannot run (it wants root or
# a console) or has no dummy driver. The root shows the old grey weave
# (-retro), so that a display the saver left uncovered shows.
start_xorg_with_two_outputs() {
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
  server_announced "$work" ||
    skip "Xorg with the dummy driver does not start here: $(grep -E '\(EE\)' "$work/xorg.log" 2>/dev/null | head -n 3)"
  local first second
  first=$(xrandr | awk '/ connected/ {print $1; exit}')
  second=$(xrandr | awk '/ disconnected/ {print $1; exit}')
  [ -n "$first" ] && [ -n "$second" ] || skip "the dummy driver offers one output"
  xrandr --output "$first" --mode 1024x768 &&
    xrandr --addmode "$second" 1024x768 &&
    xrandr --output "$second" --mode 1024x768 --right-of "$first" ||
    fail "the second output cannot be switched on: $(xrandr 2>&1 | head -n 3)"
  [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "RandR shows $(xrandr --listmonitors | head -n 1)"
}
start_xorg_with_two_outputs

desktop=$(shot desktop)
lit=$(convert "$desktop" -crop 1024x768+1024+0 +repage -format "%[fx:maxima]" info:)
[ "$lit" != 0 ] || fail "the second display shows nothing of the server's background"
without_startup_screen
start_without_sign() {
  start /s
  sleep 2.5  # without the sign the first frame comes on the second tick
}
# The map is 512 wide on a display of 1024 by 768.
ends_from 1500 300 512 20 5 start_without_sign -- 1024x768+0+0 1024x768+1024+0
ends_from 300 600 512 20 5 start_without_sign -- 1024x768+0+0 1024x768+1024+0
# The hack in a window on the second display.
make_window 1124 100 640 400
before=$(shot hack-before)
start_hack --window-id "$window_id" --no-startup-screen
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
end_window

# The second output mirroring the first: one monitor, one map.
second_output=$(xrandr | awk '/ connected/ {n++} / connected/ && n == 2 {print $1; exit}')
first_output=$(xrandr | awk '/ connected/ {print $1; exit}')
xrandr --output "$second_output" --same-as "$first_output" ||
  fail "the second output cannot mirror the first: $(xrandr 2>&1 | head -n 3)"
start_without_sign
picture=
for _ in $(seq 20); do
  sleep 1
  picture=$(shot mirrored)
  at_least "$(convert "$picture" -crop 1024x768+0+0 +repage -format %k info:)" 64 && break
done
box=$(convert "$picture" -crop 1024x768+0+0 +repage -trim -format "%w %h" info:)
read -r lit_width lit_height <<<"$box"
at_least "$lit_width" 512 && ! at_least "$lit_width" 514 && ! at_least "$lit_height" 300 ||
  fail "the mirrored pair does not show one map: what is lit is $lit_width by $lit_height"
kill -TERM "$program_pid"
ended_with 143 2
passed
