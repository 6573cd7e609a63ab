#!/usr/bin/env bash
# Monitors of one X screen as RandR 1.5 lays them out (xrandr
# --setmonitor, as on a wide display split in two): the saver shows a map
# on each, wholly on it, at a place of its own; a monitor laid out while it
# runs gets its map at once; input on any of them ends it; and the
# password prompt opens on the monitor under the pointer.
source "$(dirname "$0")/../desktop_session.sh"
open_session xrandr
start_screen
xrandr --setmonitor left 640/160x1024/270+0+0 screen >/dev/null &&
  xrandr --setmonitor right 640/160x1024/270+640+0 none >/dev/null ||
  fail "the monitors cannot be laid out: $(xrandr --listmonitors 2>&1 | head -n 3)"
[ "$(xrandr --listmonitors 2>/dev/null | head -n 1)" = "Monitors: 2" ] ||
  fail "RandR shows $(xrandr --listmonitors 2>&1 | head -n 1)"
without_startup_screen

# Two monitors of 640 by 1024: maps of 320. The right one becomes two of
# 640 by 512 while the saver runs: three maps, the new ones 320 wide too.
start /s
sleep 2.5  # without the sign the first frame comes on the second tick
maps_on_each two-monitors 20 320 640x1024+0+0 640x1024+640+0
xrandr --delmonitor right >/dev/null &&
  xrandr --setmonitor upper 640/160x512/135+640+0 none >/dev/null &&
  xrandr --setmonitor lower 640/160x512/135+640+512 none >/dev/null ||
  fail "the monitors cannot be laid out anew"
maps_on_each three-monitors 10 320 640x1024+0+0 640x512+640+0 640x512+640+512
xdotool mousemove 900 800
sleep 1
xdotool mousemove 930 820
ended_with 0 5

start_without_sign() {
  start /s
  sleep 2.5
}
ends_from 200 300 320 20 5 start_without_sign -- 640x1024+0+0 640x512+640+0 640x512+640+512
ends_from 1000 200 320 20 5 start_without_sign -- 640x1024+0+0 640x512+640+0 640x512+640+512

# Protected: a key while the pointer rests on the upper right monitor opens
# the prompt in the middle of that monitor (960, 256), not of the screen.
protect_with_password
xdotool mousemove 1000 200
start /s
wait_for_map
middle=$(region_of 880 226 1040 286)
before=$(share_of_colour "$(shot protected)" white "$middle")
xdotool key space
sleep 1.5
running || fail "a key ended a protected saver without the password"
white=$(share_of_colour "$(shot prompt-on-upper-right)" white "$middle")
at_least "$white" 0.5 && ! at_least "$before" 0.5 ||
  fail "no prompt in the middle of the monitor under the pointer ($white of $middle white, $before before)"
xdotool type --delay 50 "luna7"
xdotool key Return
ended_with 0
passed
