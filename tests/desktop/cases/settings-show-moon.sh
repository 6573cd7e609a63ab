#!/usr/bin/env bash
# The settings dialog: a click unticks Show moon (the Start-up screen box
# keeps its cross), and OK writes the settings to control.ini.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
start /c
sleep 1.5
settings=$(shot settings)
read -r wx wy < <(settings_dialog_origin)
dialog_layout=$("$layout" settings)
moon=$(awk '$1 == 101 {print $2, $3}' <<<"$dialog_layout")
ok=$(awk '$1 == 1 {print $2, $3}' <<<"$dialog_layout")
[ -n "$moon" ] && [ -n "$ok" ] || fail "the dialog's layout is unknown"
read -r mx my <<<"$moon"
read -r ox oy <<<"$ok"
xdotool mousemove $((wx + mx)) $((wy + my)) click 1
sleep 0.5
unticked=$(shot unticked)
# The check boxes stand left of their controls' middles: the Moon's cross
# is there in the first shot and gone in the second, its box still drawn;
# the start-up screen's box keeps its cross.
read -r sx sy < <(awk '$1 == 102 {print $2, $3}' <<<"$dialog_layout")
box_at() { echo "18x17+$(($1 + wx - 40))+$(($2 + wy - 8))"; }
moon_ticked=$(ink_pixels "$settings" "$(box_at "$mx" "$my")")
moon_unticked=$(ink_pixels "$unticked" "$(box_at "$mx" "$my")")
[ $((moon_ticked - moon_unticked)) -ge 10 ] && [ "$moon_unticked" -ge 30 ] ||
  fail "the Show moon box does not go from ticked to unticked ($moon_ticked, then $moon_unticked pixels of ink)"
startup_before=$(ink_pixels "$settings" "$(box_at "$sx" "$sy")")
startup_after=$(ink_pixels "$unticked" "$(box_at "$sx" "$sy")")
[ "$startup_before" -eq "$startup_after" ] && [ "$startup_before" -ge $((moon_unticked + 10)) ] ||
  fail "the Start-up screen box changed or is not ticked ($startup_before, then $startup_after pixels of ink)"
xdotool mousemove $((wx + ox)) $((wy + oy)) click 1
ended_with 0  # done: the dialog was shown and closed
ini=$LUMATERRA_WINDOWS_DIR/control.ini
[ -f "$ini" ] || fail "OK wrote no control.ini"
grep -q '^ShowMoon=0' "$ini" || fail "ShowMoon is not 0 after unticking it: $(cat "$ini")"
grep -q '^StartupScreen=1' "$ini" || fail "StartupScreen was not written as 1: $(cat "$ini")"
grep -q '^PWProtected=0' "$ini" || fail "PWProtected was not written as 0: $(cat "$ini")"
passed
