#!/usr/bin/env bash
# The screen-saver panel (lumsave --panel) in a window exactly its size,
# with nothing black around it; Test covers the screen with the saver in a
# process of its own, which a key ends, and the panel is there again; a
# delay typed and OK reach win.ini in seconds, with the saver on.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
without_startup_screen
"$lumsave" --panel >"$work/out.txt" 2>&1 &
program_pid=$!
for _ in $(seq 50); do
  xwininfo -name "Screen Saver" >/dev/null 2>&1 && break
  sleep 0.1
done
info=$(xwininfo -name "Screen Saver" 2>/dev/null) || fail "no panel appeared; $(cat "$work/out.txt")"
read -r wx wy ww wh < <(awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info")
panel_layout=$("$layout" panel)
read -r sw sh < <(awk '$1 == "screen" {print $2, $3}' <<<"$panel_layout")
[ "$ww" = "$sw" ] && [ "$wh" = "$sh" ] || fail "the panel's window is ${ww}x$wh, the panel ${sw}x$sh"
at() { awk -v id="$1" '$1 == id {print $2, $3}' <<<"$panel_layout"; }
sleep 1
panel=$(shot panel)
# Black is the frames' lines and the letters only, never an area around it.
black=$(share_of_colour "$panel" black "${ww}x$wh+$wx+$wy")
at_least 0.25 "$black" || fail "the panel's window is $black black"
# The saver's name, chosen, in the field that has the focus.
read -r nx ny < <(at 120)
chosen=$(share_of_colour "$panel" "rgb(0,0,128)" "60x8+$((wx + nx - 40))+$((wy + ny - 4))")
at_least "$chosen" 0.5 || fail "the name box shows no chosen name ($chosen of its field marked)"

read -r tx ty < <(at 121)
xdotool mousemove $((wx + tx)) $((wy + ty)) click 1
saver=
for _ in $(seq 50); do
  saver=$(pgrep -P "$program_pid" -f ' /s$') && break
  sleep 0.1
done
[ -n "$saver" ] || fail "Test started no saver"
wait_for_map
covered=$(shot test)
colours=$(identify -format %k "$covered")
at_least "$colours" 64 || fail "Test did not show the map ($colours colours on the screen)"
xdotool key a
for _ in $(seq 50); do
  process_running "$saver" || break
  sleep 0.1
done
! process_running "$saver" || fail "a key did not end the saver that Test started"
running || fail "the panel ended with the saver it tested"
sleep 0.5
again=$(shot again)
# Its client area as before, but for the focus, which Test's button took
# (the field's mark, the default button's border): a few thousand of its
# forty thousand pixels.
read -r cl ct cr cb < <(awk '$1 == "client" {print $2, $3, $4, $5}' <<<"$panel_layout")
client=$(region_of $((wx + cl)) $((wy + ct)) $((wx + cr)) $((wy + cb)))
back=$(differing_pixels "$panel" "$again" "$client") || fail "the pictures cannot be compared: $back"
[ "$back" -lt 4000 ] || fail "the panel is not there again after the test ($back pixels of its client area differ)"

read -r dx dy < <(at 122)
xdotool mousemove $((wx + dx)) $((wy + dy)) click 1
xdotool key alt+d 3 Return
ended_with 0
ini=$LUMATERRA_WINDOWS_DIR/win.ini
[ -f "$ini" ] || fail "OK wrote no win.ini"
grep -q '^ScreenSaveTimeOut=180' "$ini" || fail "ScreenSaveTimeOut is not 180 after 3 minutes: $(cat "$ini")"
grep -q '^ScreenSaveActive=1' "$ini" || fail "ScreenSaveActive is not 1: $(cat "$ini")"
passed
