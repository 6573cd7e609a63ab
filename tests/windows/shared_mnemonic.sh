#!/usr/bin/env bash
# LUMSAVE.SCR /c under Wine: "&Set Password..." and "&Start-up screen" share
# their letter. After Alt+P (which ticks "Password Protected" and enables
# "Set Password..."), Alt+S is taken by the first control from the focus
# on: "Start-up screen" flips, and no change-password dialog comes up. The
# Linux build's dialog manager does the same (its SharedMnemonic tests).
source "$(dirname "$0")/wine_session.sh"
[ -n "${LUM_READ_SETTINGS:-}" ] && [ -x "$LUM_READ_SETTINGS" ] ||
  skip "LUM_READ_SETTINGS does not name the Linux build's lum_read_settings"

open_settings

xdotool key alt+p
sleep 0.5
xdotool key alt+s
sleep 1
[ -z "$(xdotool search --onlyvisible --name "^Change Password\$" 2>/dev/null)" ] ||
  fail "Alt+S opened the change-password dialog"
xdotool key Return
code=$(wait_for_exit 15) || fail "the settings dialog did not close on OK"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"

read_back=$(LUMATERRA_WINDOWS_DIR=$WINDOWS_DIR "$LUM_READ_SETTINGS")
expected=$'PWProtected=1\nShowMoon=1\nStartupScreen=0'
[ "$(echo "$read_back" | head -n3)" = "$expected" ] ||
  fail "after Alt+P, Alt+S and OK: $(echo "$read_back" | head -n3 | tr '\n' ' '), expected $(echo "$expected" | tr '\n' ' ')"
echo "PASSED: Alt+S after Alt+P flips Start-up screen"
