#!/usr/bin/env bash
# LUMSAVE.SCR /c:<window> under Wine: the settings dialog is owned by the
# window named on the command line; Escape closes it and the settings mode
# ends with exit code 1. lum_preview_host.exe stands in for the control
# panel.
source "$(dirname "$0")/wine_session.sh"
HOST=$(dirname "$SCR")/lum_preview_host.exe
[ -f "$HOST" ] || skip "$HOST has not been built (make windows)"

start_session
windows_path="Z:${SCR//\//\\}"
start_program host "$HOST" "$windows_path" 200 150 4 settings
dialog=$(wait_for_window "Lumaterra Screen Saver" 30) || fail "the settings dialog did not appear"
sleep 4
focus_window "$dialog"
xdotool key Escape
for _ in $(seq 1 300); do
  [ -f "$WORK/host-exit" ] && break
  sleep 0.1
done
[ -f "$WORK/host-exit" ] || fail "the host did not end"
cat "$WORK/host.log"
code=$(cat "$WORK/host-exit")
case "$code" in
  1) echo "settings owned by the window; ended with exit code 1" ;;
  103) fail "the settings dialog was not owned by the window" ;;
  *) fail "the settings mode ended with exit code $code, expected 1" ;;
esac
