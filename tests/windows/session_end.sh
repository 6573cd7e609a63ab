#!/usr/bin/env bash
# LUMSAVE.SCR ends with its desktop: the session ending (Wine's wineboot
# --end-session asks every window, as Windows does at logoff) ends a
# protected saver with its password prompt open, and the X server ending
# under Wine ends the saver. Each within five seconds.
source "$(dirname "$0")/wine_session.sh"

export TZ=UTC0
start_session
# Protection on, and the shared password "LUNA7" in its scrambled form.
printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=.b7y8\r\n' >"$WINDOWS_DIR/control.ini"

start_saver /s
wait_for_saver_window 30 || fail "no saver window appeared: $(cat "$WORK/saver.log")"
saver=$(xdotool search --onlyvisible --class '^lumsave\.scr$' | head -n1)
sleep 2
focus_window "$saver"
xdotool key shift
wait_for_window "Lumaterra Screen Saver" 15 >/dev/null || fail "a key press did not bring up the password prompt"
# A window that refuses the session's end makes wineboot fail.
ending=0
"$WINE" wineboot --end-session >"$WORK/end-session.log" 2>&1 || ending=$?
code=$(wait_for_exit 5) ||
  fail "the protected saver with its prompt still runs after the session's end (wineboot --end-session: exit code $ending)"
[ "$ending" = 0 ] || fail "the session's end was refused (wineboot --end-session: exit code $ending)"
echo "session ended: the protected saver ended with exit code $code"

start_saver /s
wait_for_saver_window 30 || fail "no saver window appeared after the session's end: $(cat "$WORK/saver.log")"
sleep 2
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=""
code=$(wait_for_exit 5) || fail "the X server ended and the saver still runs"
echo "X server ended: the saver ended with exit code $code"
