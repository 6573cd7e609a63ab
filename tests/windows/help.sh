#!/usr/bin/env bash
# Help under Wine, as a Windows user asks for it, and never a help file
# Windows no longer has:
#
#  - F1 in the settings dialog shows the about box;
#  - F1 and the Help button in the change-password dialog show the Linux
#    build's page on the screen-saver password in a window of its own,
#    beside the dialog, which keeps the keyboard; no other window comes up
#    (no request for control.hlp); Escape closes the page, and Cancel
#    closes it with the dialog;
#  - "/a <window>", Windows 95's change of password, opens the
#    change-password dialog owned by that window, with the same help.
source "$(dirname "$0")/wine_session.sh"
PROBE=$(dirname "$SCR")/lum_dialog_probe.exe
HOST=$(dirname "$SCR")/lum_preview_host.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
[ -f "$HOST" ] || skip "$HOST has not been built (make windows)"

SETTINGS="Lumaterra Screen Saver"
CHANGE="Change Password"
HELP="Control Panel Help"
# The page's heading and the last words of its text, as the Linux build's.
PAGE_HEADING="Screen-Saver Password"
PAGE_END="Passwords may be up to 20 characters long; capital and small letters count the same."

probe() { { "$WINE" "$PROBE" "$@" 2>>"$WORK/probe.log" || true; } | tr -d '\r'; }

# The visible windows now, sorted, one a line.
windows_now() { probe --windows | grep -v '^$' | sort; }

# expect_windows WHAT TITLE...: waits up to 15 s until the visible windows
# are exactly these titles (one window each, unless a title is given twice).
expect_windows() {
  local what=$1 wanted found=""
  shift
  wanted=$(printf '%s\n' "$@" | sort)
  for _ in $(seq 1 75); do
    found=$(windows_now)
    [ "$found" = "$wanted" ] && { echo "$what: $(echo "$found" | paste -sd, -)"; return 0; }
    sleep 0.2
  done
  fail "$what: the visible windows are [$(echo "$found" | paste -sd, -)], expected [$(echo "$wanted" | paste -sd, -)]"
}

# The help page shows its text.
expect_page() {
  local texts
  texts=$(probe --texts "$HELP")
  grep -qF "$PAGE_HEADING" <<<"$texts" || fail "$1: the help window does not show \"$PAGE_HEADING\": $texts"
  grep -qF "$PAGE_END" <<<"$texts" || fail "$1: the help window does not end with \"$PAGE_END\": $texts"
  echo "$1: the page \"$PAGE_HEADING\" is shown"
}

# The change-password dialog still has the activation, so the keyboard.
expect_active() {
  local active
  active=$(probe --active)
  [ "$active" = "$1" ] || fail "$2: the active window is \"$active\", not \"$1\""
}

# check_change_password_help X_WINDOW WHERE TITLE...: F1, Escape in the
# page, and Help in the change-password dialog (the X window X_WINDOW),
# with the windows TITLE... beside the page; the page is left open.
check_change_password_help() {
  local change=$1 where=$2
  shift 2
  focus_window "$change"
  xdotool key F1
  expect_windows "$where, F1" "$@" "$HELP"
  expect_page "$where, F1"
  expect_active "$CHANGE" "$where, F1"
  # A click in the page takes the activation; Escape there closes it.
  page=$(wait_for_window "$HELP" 5) || fail "$where: no help window to click"
  xdotool mousemove --window "$page" 60 60 click 1
  for _ in $(seq 1 50); do [ "$(probe --active)" = "$HELP" ] && break; sleep 0.1; done
  expect_active "$HELP" "$where, a click in the page"
  xdotool key Escape
  expect_windows "$where, Escape in the page" "$@"
  focus_window "$change"
  xdotool key alt+h
  expect_windows "$where, Help" "$@" "$HELP"
  expect_page "$where, Help"
  expect_active "$CHANGE" "$where, Help"
}

export TZ=UTC0
# ---- The settings dialog: F1 ---------------------------------------------
open_settings
expect_windows "the settings dialog" "$SETTINGS"
xdotool key F1
about=$(wait_for_other_window "$SETTINGS" "$dialog" 15) || fail "F1 in the settings dialog showed no about box"
texts=$(probe --texts "$SETTINGS")
grep -qF "Lumaterra: screen saver edition." <<<"$texts" || fail "F1 in the settings dialog: no about text: $texts"
expect_windows "F1 in the settings dialog" "$SETTINGS" "$SETTINGS"
echo "F1 in the settings dialog: the about box"
focus_window "$about"
xdotool key Return
expect_windows "the about box closed" "$SETTINGS"

# ---- The change-password dialog from the settings --------------------------
focus_window "$dialog"
# Alt+P ticks "Password Protected", which enables "Set Password..." just
# before it in the tab order: Shift+Tab reaches it and Space presses it.
# Alt+P only once Windows has given the dialog the activation back.
for _ in $(seq 1 50); do [ "$(probe --active)" = "$SETTINGS" ] && break; sleep 0.1; done
xdotool key alt+p
# "Set Password..." is enabled once the box is ticked.
for _ in $(seq 1 100); do
  [ "$(probe "$SETTINGS" "&Password Protected")" = checked ] && break
  sleep 0.1
done
[ "$(probe "$SETTINGS" "&Password Protected")" = checked ] || fail "Alt+P did not tick Password Protected"
xdotool key shift+Tab space
change=$(wait_for_window "$CHANGE" 15) || fail "the change-password dialog did not appear"
check_change_password_help "$change" "from the settings" "$SETTINGS" "$CHANGE"
# Cancel closes the dialog and the page with it.
xdotool key Escape
expect_windows "Cancel in the change-password dialog" "$SETTINGS"
focus_window "$dialog"
xdotool key Escape
code=$(wait_for_exit 15) || fail "the settings dialog did not close on Escape"

# ---- /a <window> -------------------------------------------------------------
windows_path="Z:${SCR//\//\\}"
start_program host "$HOST" "$windows_path" 200 150 5 password
change=$(wait_for_window "$CHANGE" 30) || fail "/a <window> opened no change-password dialog"
check_change_password_help "$change" "/a <window>" "Lumaterra preview host" "$CHANGE"
# The host looks at what its window owns once, after five seconds.
for _ in $(seq 1 150); do
  grep -q "owned by the window" "$WORK/host.log" 2>/dev/null && break
  sleep 0.1
done
focus_window "$change"
xdotool key Escape
expect_windows "/a <window>, Cancel" "Lumaterra preview host"
for _ in $(seq 1 300); do
  [ -f "$WORK/host-exit" ] && break
  sleep 0.1
done
[ -f "$WORK/host-exit" ] || fail "/a <window>: the saver did not end after Cancel"
cat "$WORK/host.log"
code=$(cat "$WORK/host-exit")
case "$code" in
  0) echo "/a <window>: the change-password dialog, owned by the window; Cancel ended it with exit code 0" ;;
  103) fail "/a <window>: the change-password dialog was not owned by the window" ;;
  *) fail "/a <window>: ended with exit code $code, expected 0 (Cancel)" ;;
esac
