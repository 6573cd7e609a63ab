#!/usr/bin/env bash
# LUMSAVE.SCR /c under Wine: "&Set Password..." and "&Start-up screen" share
# their letter. After Alt+P (which ticks "Password Protected" and enables
# "Set Password..."), Alt+S is taken by the first control from the focus
# on: "Start-up screen" flips, and no change-password dialog comes up. The
# Linux build's dialog manager does the same (its SharedMnemonic tests).
source "$(dirname "$0")/wine_session.sh"
[ -n "${LUM_READ_SETTINGS:-}" ] && [ -x "$LUM_READ_SETTINGS" ] ||
  skip "LUM_READ_SETTINGS does not name the Linux build's lum_read_settings"
PROBE=$(dirname "$SCR")/lum_dialog_probe.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"

SETTINGS="Lumaterra Screen Saver"
# The probe's answer, or nothing (what it said is kept in probe.log).
probe() { { "$WINE" "$PROBE" "$@" 2>>"$WORK/probe.log" || true; } | tr -d '\r'; }

# Waits up to $3 seconds for the settings dialog's box $1 to be $2
# ("checked" or "unchecked"). A change-password dialog that comes up
# meanwhile ends the test: the box has been given the key that opened it.
wait_for_box() {
  local deadline=$((SECONDS + $3)) state=""
  while [ $SECONDS -lt $deadline ]; do
    state=$(probe "$SETTINGS" "$1")
    [ "$(probe "Change Password")" = none ] || fail "the change-password dialog came up (the $1 box is ${state:-unread})"
    [ "$state" = "$2" ] && return 0
    sleep 0.2
  done
  local said
  said=$(tail -n 3 "$WORK/probe.log" | tr -d '\r' | tr '\n' ' ')
  fail "the $1 box is ${state:-unread} after $3 s, expected $2${said:+ (the probe said: $said)}"
}

open_settings
wait_for_box "&Start-up screen" checked 20

xdotool key alt+p
wait_for_box "&Password Protected" checked 20
xdotool key alt+s
wait_for_box "&Start-up screen" unchecked 20
# The box changed its mark within the handling of Alt+S, and a dialog that
# the key opened would have been made within it too: it would be there now.
[ "$(probe "Change Password")" = none ] || fail "Alt+S flipped Start-up screen and opened the change-password dialog"
xdotool key Return
code=$(wait_for_exit 15) || fail "the settings dialog did not close on OK"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"

read_back=$(LUMATERRA_WINDOWS_DIR=$WINDOWS_DIR "$LUM_READ_SETTINGS")
expected=$'PWProtected=1\nShowMoon=1\nStartupScreen=0'
[ "$(echo "$read_back" | head -n3)" = "$expected" ] ||
  fail "after Alt+P, Alt+S and OK: $(echo "$read_back" | head -n3 | tr '\n' ' '), expected $(echo "$expected" | tr '\n' ' ')"
echo "PASSED: Alt+S after Alt+P flips Start-up screen"
