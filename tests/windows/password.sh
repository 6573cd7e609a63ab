#!/usr/bin/env bash
# Password protection of LUMSAVE.SCR under Wine: protection ticked and a
# password of twenty characters, as long as the fields take, set through the
# change-password dialog of the settings; then the running saver asks for it
# on a key press, shows the notice for a wrong one (the same but for its last
# character) and goes on, and ends with exit code 0 on the right one.
#
#   LUM_READ_SETTINGS   lum_read_settings of the Linux build
source "$(dirname "$0")/wine_session.sh"
[ -n "${LUM_READ_SETTINGS:-}" ] && [ -x "$LUM_READ_SETTINGS" ] ||
  skip "LUM_READ_SETTINGS does not name the Linux build's lum_read_settings"

export TZ=UTC0
PASSWORD=luna7selene8phoebe9x
# Its scrambled form in control.ini, worked out from the scrambling's rules.
SCRAMBLED='LUNAa|^(,R~n6f.{>|98'

# ---- Settings: tick protection, set the password -------------------------
open_settings
# Alt+P ticks "Password Protected", which enables "Set Password..." just
# before it in the tab order: Shift+Tab reaches it and Space presses it.
xdotool key alt+p
xdotool key shift+Tab space
change=$(wait_for_window "Change Password" 15) || fail "the change-password dialog did not appear"
focus_window "$change"
# No password yet: the old one is disabled and the new one has the focus.
xdotool type --delay 50 "$PASSWORD"
xdotool key Tab
xdotool type --delay 50 "$PASSWORD"
xdotool key Return
wait_for_no_window "Change Password" 10 || fail "the change-password dialog did not close on OK"
focus_window "$dialog"
xdotool key Return
code=$(wait_for_exit 15) || fail "the settings dialog did not close on OK"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"
settings=$(LUMATERRA_WINDOWS_DIR=$WINDOWS_DIR "$LUM_READ_SETTINGS")
echo "$settings" | grep -qx 'PWProtected=1' || fail "protection was not saved: $settings"
echo "$settings" | grep -qxF "Password=$SCRAMBLED" ||
  fail "the password was not saved as Password=$SCRAMBLED: $settings"
echo "saved: $(echo "$settings" | tr '\n' ' ')"

# ---- The saver: a wrong password, then the right one --------------------
start_saver /s
wait_for_saver_window 30 || fail "no saver window appeared: $(cat "$WORK/saver.log")"
saver=$(xdotool search --onlyvisible --class '^lumsave\.scr$' | head -n1)
sleep 2
focus_window "$saver"
xdotool key shift
prompt=$(wait_for_window "Lumaterra Screen Saver" 15) || fail "a key press did not bring up the password prompt"
focus_window "$prompt"
xdotool type --delay 50 "${PASSWORD%?}"
xdotool key Return
notice=$(wait_for_other_window "Lumaterra Screen Saver" "$prompt" 15) ||
  fail "a wrong password did not bring up the incorrect-password notice"
saver_running || fail "a wrong password ended the saver"
echo "wrong password: the notice appeared"
focus_window "$notice"
xdotool key Return
# The prompt closes with the notice, at the latest on the saver's next tick.
wait_for_no_window "Lumaterra Screen Saver" 10 || fail "the notice or the prompt is still open after the notice's OK"
saver_running || fail "closing the notice ended the saver"

# On a loaded machine a key that xdotool sends while Wine is still giving
# the prompt its focus has been seen to get lost on the way, so that the
# prompt holds less than was typed: the saver then rightly says the
# password is wrong. That notice (and only that) is answered and the
# password typed once more.
code=""
for attempt in 1 2 3; do
  focus_window "$saver"
  xdotool key shift
  prompt=$(wait_for_window "Lumaterra Screen Saver" 15) || fail "key press $attempt did not bring up the prompt"
  focus_window "$prompt"
  xdotool type --delay 50 "$PASSWORD"
  xdotool key Return
  code=$(wait_for_exit 15) && break
  notice=$(other_window "Lumaterra Screen Saver" "$prompt") ||
    fail "the right password did not end the saver, and no notice said it was wrong"
  echo "typing $attempt: the prompt did not get the whole password (the notice came); typed again"
  focus_window "$notice"
  xdotool key Return
  wait_for_no_window "Lumaterra Screen Saver" 10 || fail "the notice or the prompt is still open after the notice's OK"
done
[ -n "$code" ] || fail "the right password did not end the saver"
[ "$code" = 0 ] || fail "the right password ended the saver with exit code $code, expected 0"
echo "right password: ended, exit code 0"
