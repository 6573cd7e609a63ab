#!/usr/bin/env bash
# The sky options through the keyboard, as a user reaches them: Alt+K in
# the settings dialog opens them, a longitude beyond the date line is
# refused with a message, and what is chosen reaches control.ini with the
# settings' OK (the sky dialog's OK alone writes nothing).
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start /c

# Waits up to 5 s for the screen to change from picture $1.
changed_from() {
  local now
  for i in $(seq 25); do
    now=$(shot "after-$2-$i")
    [ "$(differing_pixels "$1" "$now")" != 0 ] && return 0
    sleep 0.2
  done
  fail "the screen did not change after $2"
}

settle() { sleep 0.3; shot "$1"; }  # a shot once the window has drawn what it was sent

before=$(settle settings)
xdotool key alt+k
changed_from "$before" "Alt+K"
before=$(settle sky)
xdotool key alt+t alt+z alt+p alt+l
xdotool type --delay 30 "52.52"
xdotool key alt+g
xdotool type --delay 30 "190"
xdotool key Return
changed_from "$before" "a longitude of 190"
settle refused >/dev/null
ini=$LUMATERRA_WINDOWS_DIR/control.ini
[ -f "$ini" ] && fail "control.ini was written before any OK: $(cat "$ini")"
before=$(settle message)
xdotool key Return  # the message
changed_from "$before" "the message's OK"
xdotool type --delay 30 "13.405"  # the longitude's text, selected again
before=$(settle mended)
xdotool key Return  # the sky options' OK
changed_from "$before" "the sky options' OK"
[ -f "$ini" ] && fail "the sky options' OK wrote control.ini before the settings' OK: $(cat "$ini")"
xdotool key Return  # the settings' OK
ended_with 0
[ -f "$ini" ] || fail "OK wrote no control.ini"
for line in Twilight=1 MoonView=2 SunMark=0 MyPlace=1 PlaceLatitude=52.5200 PlaceLongitude=13.4050 ShowMoon=1; do
  grep -q "^$line" "$ini" || fail "control.ini lacks $line: $(tr '\r\n' '  ' <"$ini")"
done
passed
