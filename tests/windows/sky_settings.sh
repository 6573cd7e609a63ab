#!/usr/bin/env bash
# LUMSAVE.SCR /c under Wine: the settings dialog's S&ky... opens the sky
# options on Win32's own controls; a latitude beyond the pole is refused
# with a message and its field keeps the focus; what is chosen reaches
# control.ini with the settings' OK, and the Linux build reads it back.
#
#   LUM_READ_SETTINGS   lum_read_settings of the Linux build
source "$(dirname "$0")/wine_session.sh"
[ -n "${LUM_READ_SETTINGS:-}" ] && [ -x "$LUM_READ_SETTINGS" ] ||
  skip "LUM_READ_SETTINGS does not name the Linux build's lum_read_settings"

open_settings
xdotool key alt+k
sky=$(wait_for_window "Sky Options" 15) || fail "S&ky... did not open the sky options"
focus_window "$sky"
echo "the sky options appeared"

# Twilight, the southern view, my place at 95 degrees north: refused.
xdotool key alt+t alt+u alt+p alt+l
xdotool type --delay 50 "95"
xdotool key Tab
xdotool type --delay 50 "151.21"
xdotool key Return
box=$(wait_for_other_window "Sky Options" "$sky" 15) || fail "a latitude of 95 was not refused"
echo "95 degrees north: refused"
focus_window "$box"
xdotool key Return
wait_for_no_window_id() {
  for _ in $(seq 1 100); do
    other_window "Sky Options" "$sky" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}
wait_for_no_window_id || fail "the message did not close"
focus_window "$sky"

# The latitude's text is selected again: typing replaces it.
xdotool type --delay 50 -- "-33.87"
xdotool key Return
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name "^Sky Options\$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^Sky Options\$" >/dev/null 2>&1 && fail "the sky options did not close on OK"
focus_window "$dialog"
xdotool key Return
code=$(wait_for_exit 15) || fail "the settings dialog did not close on OK"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"

ini=$WINDOWS_DIR/control.ini
[ -f "$ini" ] || fail "no control.ini was written in the Windows folder"
echo "control.ini as Wine wrote it:"
sed 's/^/  /' "$ini"
read_back=$(LUMATERRA_WINDOWS_DIR=$WINDOWS_DIR "$LUM_READ_SETTINGS" | tail -n +5)
expected=$'Twilight=1\nMoonView=1\nSunMark=0\nMyPlace=1\nPlace=-33.8700,151.2100'
[ "$read_back" = "$expected" ] ||
  fail "the Linux build read other sky options than were chosen: expected $(echo "$expected" | tr '\n' ' '), read $(echo "$read_back" | tr '\n' ' ')"
echo "read by the Linux build: $(echo "$read_back" | tr '\n' ' ')"
