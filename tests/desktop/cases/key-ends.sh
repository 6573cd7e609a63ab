#!/usr/bin/env bash
# A key ends the saver with 0.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start /s
sleep 3
xdotool key a
ended_with 0
passed
