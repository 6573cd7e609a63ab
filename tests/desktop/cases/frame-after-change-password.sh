#!/usr/bin/env bash
# The settings dialog's frame where the change-password dialog lay over it
# is drawn again when that dialog closes, by OK at scale 1 and by Escape at
# scale 2: the frame's pixels are those of before it opened. The password
# that OK took, twenty characters long, is stored whole.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen

settled_shot() {  # settled_shot NAME: a screenshot once two in a row agree (up to 10 s)
  local previous current
  previous=$(shot "$1")
  for _ in $(seq 40); do
    sleep 0.25
    current=$(shot "$1-next")
    cmp -s "$previous" "$current" && { echo "$previous"; return 0; }
    cp "$current" "$previous"
  done
  echo "$previous"
}

# changed_shot NAME REFERENCE: a settled screenshot that differs from
# REFERENCE (up to 10 s); status 1, after saying so, when none does.
changed_shot() {
  local current
  for _ in $(seq 40); do
    current=$(settled_shot "$1")
    cmp -s "$current" "$2" || { echo "$current"; return 0; }
    sleep 0.25
  done
  fail "the screen did not change ($1)"
}

dialog_layout=$("$layout" settings)
read -r dl dt dr db < <(awk '$1 == "window" {print $2, $3, $4, $5}' <<<"$dialog_layout")
read -r cl ct cr cb < <(awk '$1 == "client" {print $2, $3, $4, $5}' <<<"$dialog_layout")
[ -n "$dl" ] && [ -n "$cl" ] || fail "the dialog's layout is unknown"
# frame SHOT OUT: the dialog's window with its client area blacked out, at $scale.
frame() {
  convert "$1" -crop $(((dr - dl) * scale))x$(((db - dt) * scale))+$((wx + dl * scale))+$((wy + dt * scale)) \
    +repage -fill black -draw "rectangle $(((cl - dl) * scale)),$(((ct - dt) * scale)) $(((cr - dl) * scale - 1)),$(((cb - dt) * scale - 1))" "$2"
}
for run in 1:ok 2:escape; do
  scale=${run%%:*} closing=${run#*:}
  rm -f "$LUMATERRA_WINDOWS_DIR/control.ini"
  LUMATERRA_SCALE=$scale start /c
  opened=$(settled_shot "frame-opened-$scale")
  read -r wx wy < <(settings_dialog_origin)
  xdotool mousemove $((wx + 5)) $((wy + 5))   # the keyboard follows the pointer without a window manager
  xdotool key alt+p        # protection on: "Set Password..." is enabled
  ticked=$(changed_shot "frame-ticked-$scale" "$opened") || exit 1
  xdotool key shift+Tab    # onto "Set Password..."
  before=$(changed_shot "frame-before-$scale-$closing" "$ticked") || exit 1
  xdotool key space        # the change-password dialog
  changed_shot "frame-over-$scale-$closing" "$before" >/dev/null
  if [ "$closing" = ok ]; then
    # A password of twenty characters, as long as the fields take.
    xdotool type --delay 50 luna7selene8phoebe9x
    xdotool key Tab
    xdotool type --delay 50 luna7selene8phoebe9x
    xdotool key Return
  else
    xdotool key Escape
  fi
  sleep 0.5
  after=$(settled_shot "frame-after-$scale-$closing")
  frame "$before" "$work/frame-before.png"
  frame "$after" "$work/frame-after.png"
  differing=$(differing_pixels "$work/frame-before.png" "$work/frame-after.png") ||
    fail "the pictures cannot be compared: $differing"
  [ "$differing" = 0 ] || fail "scale $scale, closed by $closing: $differing pixels of the settings dialog's frame changed"
  if [ "$closing" = ok ]; then
    stored=$(tr -d '\r' <"$LUMATERRA_WINDOWS_DIR/control.ini" 2>/dev/null | grep '^Password=')
    [ "$stored" = 'Password=LUNAa|^(,R~n6f.{>|98' ] ||
      fail "scale $scale: the twenty-character password was stored as \"$stored\", expected \"Password=LUNAa|^(,R~n6f.{>|98\""
  fi
  xdotool key Escape       # the settings dialog's Cancel
  ended_with 0   # done: the dialog was shown and closed
done
passed
