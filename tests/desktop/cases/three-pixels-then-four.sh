#!/usr/bin/env bash
# A movement of the pointer by 3 pixels leaves the saver running; one of 4
# pixels from where it was first seen ends it with 0.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start /s
wait_for_map
xdotool mousemove 100 100   # the first movement only records where the pointer is
sleep 1
xdotool mousemove 102 101   # 3 pixels from there
sleep 1.5
running || fail "a movement of 3 pixels ended the saver"
xdotool mousemove 104 100   # 4 pixels from the first position
ended_with 0
passed
