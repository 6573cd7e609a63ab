#!/usr/bin/env bash
# LUMSAVE.SCR /c under Wine with a TZ: one the saver does not understand is
# said where a Windows user sees it, in a message box over the settings
# dialog (the line the Linux build writes on standard error), once; one it
# understands says nothing.
#
#   LUM_TZ          the value of TZ
#   LUM_ZONE_BOX    1 when the box is to come, 0 when not
source "$(dirname "$0")/wine_session.sh"
PROBE=$(dirname "$SCR")/lum_dialog_probe.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
VALUE=${LUM_TZ:?LUM_TZ gives the value of TZ}
BOX=${LUM_ZONE_BOX:?LUM_ZONE_BOX is 1 or 0}
SETTINGS="Lumaterra Screen Saver"
LINE="LUMSAVE: TZ=\"$VALUE\" is no time zone this computer knows; the clock shows UTC"

probe() { { "$WINE" "$PROBE" "$@" 2>>"$WORK/probe.log" || true; } | tr -d '\r'; }
count_settings_windows() { probe --windows | grep -cxF "$SETTINGS" || true; }

export TZ=$VALUE
open_settings
if [ "$BOX" = 1 ]; then
  # The box bears the dialog's title, and either may be seen first on a
  # loaded machine: with both shown, the dialog is the window made first
  # (Wine numbers a program's X windows in the order it makes them).
  shown=""
  for _ in $(seq 1 150); do
    shown=$(xdotool search --onlyvisible --name "^$SETTINGS\$" 2>/dev/null | sort -n || true)
    [ "$(wc -l <<<"$shown")" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(wc -l <<<"$shown")" -ge 2 ] || fail "TZ=$VALUE: no message box over the settings dialog"
  dialog=$(head -n1 <<<"$shown")
  box=$(tail -n1 <<<"$shown")
  texts=$(probe --texts "$SETTINGS")
  grep -qxF "$LINE" <<<"$texts" || fail "TZ=$VALUE: the box does not say \"$LINE\": $texts"
  echo "TZ=$VALUE: the box says: $LINE"
  focus_window "$box"
  xdotool key Return
  for _ in $(seq 1 50); do [ "$(count_settings_windows)" = 1 ] && break; sleep 0.1; done
  [ "$(count_settings_windows)" = 1 ] || fail "TZ=$VALUE: the box did not close on Return"
fi
# Once: nothing more comes, not even after the change-password dialog.
focus_window "$dialog"
# Alt+P only once Windows has given the dialog the activation back.
for _ in $(seq 1 50); do [ "$(probe --active)" = "$SETTINGS" ] && break; sleep 0.1; done
# "Set Password..." is enabled once the box is ticked. On a loaded machine
# a key sent while Wine moves the focus has been seen to get lost: the key
# goes again while the box is still not ticked (it toggles, so never once
# it is).
for _ in 1 2 3; do
  [ "$(probe "$SETTINGS" "&Password Protected")" = checked ] && break
  focus_window "$dialog"
  xdotool key alt+p
  for _ in $(seq 1 30); do
    [ "$(probe "$SETTINGS" "&Password Protected")" = checked ] && break
    sleep 0.1
  done
done
[ "$(probe "$SETTINGS" "&Password Protected")" = checked ] || fail "Alt+P did not tick Password Protected"
xdotool key shift+Tab space
change=$(wait_for_window "Change Password" 15) || fail "the change-password dialog did not appear"
focus_window "$change"
xdotool key Escape
wait_for_no_window "Change Password" 10 || fail "the change-password dialog did not close on Escape"
sleep 1
[ "$(count_settings_windows)" = 1 ] ||
  fail "TZ=$VALUE: $(count_settings_windows) windows titled \"$SETTINGS\" after the change-password dialog, expected the dialog alone"
[ "$BOX" = 1 ] || echo "TZ=$VALUE: no box"
focus_window "$dialog"
xdotool key Escape
code=$(wait_for_exit 15) || fail "the settings dialog did not close on Escape"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"
