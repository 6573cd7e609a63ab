#!/usr/bin/env bash
# LUMSAVE.SCR /p <window> under Wine: the preview is a child window covering
# another program's window, no settings dialog or notice opens, and the saver
# ends with exit code 0 when that window goes. lum_preview_host.exe (built
# beside LUMSAVE.SCR) stands in for the control panel's preview page.
source "$(dirname "$0")/wine_session.sh"
HOST=$(dirname "$SCR")/lum_preview_host.exe
[ -f "$HOST" ] || skip "$HOST has not been built (make windows)"

# No TZ: the preview assumes Pacific time without raising the notice.
unset TZ
start_session
windows_path="Z:${SCR//\//\\}"
start_program host "$HOST" "$windows_path" 200 150 8

# Wine draws a child window only from the process that owns its top-level
# window, so the preview's picture cannot be seen here; what can be seen is
# that the saver opens no dialog, the host finds the preview child, and the
# saver ends with the window.
for _ in $(seq 1 12); do
  sleep 0.5
  [ -f "$WORK/host-exit" ] && break
  xdotool search --onlyvisible --name '^Lumaterra Screen Saver$' >/dev/null 2>&1 &&
    fail "a dialog of the saver opened instead of the preview"
done
for _ in $(seq 1 200); do
  [ -f "$WORK/host-exit" ] && break
  sleep 0.1
done
[ -f "$WORK/host-exit" ] || fail "the preview host did not end"
code=$(cat "$WORK/host-exit")
cat "$WORK/host.log"
case "$code" in
  0) echo "the preview ended with its window, exit code 0" ;;
  103) fail "no preview child covered the window: $(cat "$WORK/host.log")" ;;
  101) fail "the saver ended before the preview window went" ;;
  102) fail "the saver did not end when the preview window went" ;;
  *) fail "the preview ended with exit code $code" ;;
esac
