#!/usr/bin/env bash
# The hack's --no-startup-screen alone, as xscreensaver's "Show the start-up
# screen" check box passes it, with no control.ini: the window never shows
# the sign's grey, the map comes on, and the option is not written down.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
rm -f "$LUMATERRA_WINDOWS_DIR/control.ini"
make_window 100 100 640 400
start_hack --window-id "$window_id" --no-startup-screen
colours=0
for _ in $(seq 60); do
  sleep 0.2
  running || fail "the hack ended: $(cat "$work/out.txt")"
  look=$(shot no-sign)
  grey=$(share_of_colour "$look" "rgb(192,192,192)" 640x400+100+100)
  at_least "$grey" 0.1 && fail "the start-up screen shows with --no-startup-screen ($grey of the window is its grey)"
  colours=$(convert "$look" -crop 640x400+100+100 +repage -format %k info:)
  at_least "$colours" 64 && break
done
at_least "$colours" 64 || fail "no map in the hack's window ($colours colours)"
[ -e "$LUMATERRA_WINDOWS_DIR/control.ini" ] &&
  fail "the option was written to control.ini: $(cat "$LUMATERRA_WINDOWS_DIR/control.ini")"
kill -TERM "$program_pid"
ended_with 143 2
end_window
passed
