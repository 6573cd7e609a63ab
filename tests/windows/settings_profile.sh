#!/usr/bin/env bash
# LUMSAVE.SCR /c under Wine: F1 on a control of the settings dialog brings
# up its about box (the F1 hook on Win32's hooks); ticking the boxes and
# pressing OK writes control.ini in the Windows folder through Wine's own
# profile functions, and the Linux build reads the same settings from that
# file.
#
#   LUM_READ_SETTINGS   lum_read_settings of the Linux build
source "$(dirname "$0")/wine_session.sh"
[ -n "${LUM_READ_SETTINGS:-}" ] && [ -x "$LUM_READ_SETTINGS" ] ||
  skip "LUM_READ_SETTINGS does not name the Linux build's lum_read_settings"

open_settings

# The focus is on OK, a child of the dialog: the hook must climb to the
# dialog itself, which answers with the about box.
xdotool key F1
about=$(wait_for_other_window "Lumaterra Screen Saver" "$dialog" 15) || fail "F1 did not bring up the about box"
echo "F1: the about box appeared"
focus_window "$about"
xdotool key Return
for _ in $(seq 1 100); do
  other_window "Lumaterra Screen Saver" "$dialog" >/dev/null || break
  sleep 0.1
done
other_window "Lumaterra Screen Saver" "$dialog" >/dev/null && fail "the about box did not close"
focus_window "$dialog"

# From the defaults (protection off, Moon on, start-up screen on): Alt+M
# clears "Show moon" and leaves the focus there, Tab moves on to "Start-up
# screen" and Space clears it, Alt+P ticks "Password Protected", and Enter
# presses the default button, OK.
xdotool key alt+m
xdotool key Tab space
xdotool key alt+p
xdotool key Return
code=$(wait_for_exit 15) || fail "the settings dialog did not close on OK"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"

ini=$WINDOWS_DIR/control.ini
[ -f "$ini" ] || fail "no control.ini was written in the Windows folder"
echo "control.ini as Wine wrote it:"
sed 's/^/  /' "$ini"

read_back=$(LUMATERRA_WINDOWS_DIR=$WINDOWS_DIR "$LUM_READ_SETTINGS")
echo "read by the Linux build:"
echo "$read_back" | sed 's/^/  /'
expected=$'PWProtected=1\nShowMoon=0\nStartupScreen=0'
[ "$(echo "$read_back" | head -n3)" = "$expected" ] ||
  fail "the Linux build read other settings than were ticked: expected $(echo "$expected" | tr '\n' ' ')"
