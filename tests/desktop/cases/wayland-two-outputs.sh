#!/usr/bin/env bash
# Two outputs: weston with two, each a window on the X server (the second
# moved beside the first). The saver's screen spans both as weston places
# them: each output covered, mostly black, weston's desktop gone from
# either, and a map of its own on each; a movement on the second ends the saver, and so
# does a key while the pointer rests there.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start_weston --output-count=2 --width=560 --height=420
second=
for _ in $(seq 100); do
  second=$(xwininfo -root -tree | awk '/"Weston Compositor - screen1"/ {print $1}')
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "weston did not show two outputs: $(tail -n 5 "$work/weston.txt")"
xdotool windowmove "$second" 640 0
sleep 1
first_output=560x420+0+0 second_output=560x420+640+0
# Weston's own desktop on the second output: what the saver must cover.
desktop=$(shot two-outputs-desktop)
lit=$(convert "$desktop" -crop "$second_output" +repage -format "%[fx:maxima]" info:)
[ "$lit" != 0 ] || fail "the second output shows nothing of weston's desktop where it should stand"
without_startup_screen

# Looks once a second, up to 40 times, for both outputs mostly black (the
# saver over weston's desktop) with a map on each: on a loaded machine the
# outputs settle a moment apart.
covers_both_outputs() {  # covers_both_outputs SHOT
  local both black_first=0 black_second=0 colours=0 colours_first=0 colours_second=0
  for _ in $(seq 40); do
    running || fail "the saver ended by itself on two outputs: $(cat "$work/out.txt")"
    sleep 1
    both=$(shot "$1")
    black_first=$(share_of_colour "$both" "rgb(0,0,0)" "$first_output")
    black_second=$(share_of_colour "$both" "rgb(0,0,0)" "$second_output")
    colours_first=$(convert "$both[$first_output]" -format %k info:)
    colours_second=$(convert "$both[$second_output]" -format %k info:)
    at_least "$black_first" 0.5 && at_least "$black_second" 0.5 && at_least "$colours_first" 64 &&
      at_least "$colours_second" 64 && return 0
  done
  fail "the saver does not cover both outputs, each with a map (black: $black_first of the first," \
       "$black_second of the second; $colours_first and $colours_second colours on them)"
}

for ending in movement key; do
  xdotool mousemove 900 200   # on the second output
  start_on_wayland /s
  covers_both_outputs "two-outputs-$ending"
  if [ "$ending" = movement ]; then
    xdotool mousemove 910 205   # the first movement only records where the pointer is
    sleep 1
    xdotool mousemove 930 220
  else
    xdotool key a
  fi
  ended_with 0 10
done
passed
