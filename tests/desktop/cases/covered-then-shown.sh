#!/usr/bin/env bash
# A window of another program over the saver, then gone: the saver shows
# again what it covered (the server keeps no copy of it).
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start /s
wait_for_map
covered_and_shown() {  # the screen before the window came, and after it went
  before=$(shot before)
  python3 "$desktop_folder/white_window.py" 200 150 800 600 1.5
  sleep 1.5
  after=$(shot after)
}
# Within one minute, so that the map does not move meanwhile.
within_one_minute 15 covered_and_shown
shows_the_sky "$before"
only_seconds_differ "$before" "$after" 0 "differ from before the window came; the covered part was not shown again"
running || fail "the saver ended when another window came and went"
passed
