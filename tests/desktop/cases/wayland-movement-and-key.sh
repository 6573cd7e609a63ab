#!/usr/bin/env bash
# The saver on a Wayland compositor (weston, drawing into the X server's
# screen, with the X server's keyboard and mouse as its seat): the map on a
# black screen, its text line redrawn each second, and a movement of 4
# pixels (not of 3) ends it with 0.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start_weston
sleep 1
start_on_wayland /s
wait_for_map
# A loaded machine (and the sanitizers' slow unwinding) may take longer to
# the first frame: look for the map for up to half a minute more.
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
map_and_later() {  # the screen, and a second later
  map=$(shot wayland-map)
  sleep 1.2
  later=$(shot wayland-later)
}
# A second later only the seconds of the text line have changed, in
# whichever of its buffers the saver drew; both shots within one minute.
within_one_minute 10 map_and_later
shows_the_sky "$map"
only_seconds_differ "$map" "$later" 1 "changed in a second on Wayland (the text line alone should)"
xdotool mousemove 300 300   # the pointer's first position on the saver
sleep 1
xdotool mousemove 302 301   # 3 pixels
sleep 1.5
running || fail "a movement of 3 pixels ended the saver on Wayland"
xdotool mousemove 304 300   # 4 pixels
ended_with 0
passed
