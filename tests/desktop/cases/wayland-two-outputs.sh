#!/usr/bin/env bash
# Two displays: weston with two outputs, each a window on the X server (the
# second moved beside the first). The map on the first only, the second
# black; a movement on the second ends the saver, and so does a key while
# the pointer rests there.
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
# Weston's own desktop on the second output: what the saver must cover.
desktop=$(shot two-outputs-desktop)
lit=$(convert "$desktop" -crop 560x420+640+0 +repage -format "%[fx:maxima]" info:)
[ "$lit" != 0 ] || fail "the second output shows nothing of weston's desktop where it should stand"
without_startup_screen
ends_on_the_second output 900 200 560x420+0+0 560x420+640+0 40 10 start_on_wayland /s
passed
