#!/usr/bin/env bash
# A protected saver: a key opens the password prompt, a password wrong by
# its last character shows the notice where the platform lays it out (and
# its OK takes it away), and the whole password ends the saver with 0.
#   LUM_PASSWORD_LAYOUT   lum_password_layout, where the notice stands
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
# Protection on, and the shared password "LUNA7SELENE8PHOEBE9X", as long as
# a password can be, in its scrambled form.
printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=LUNAa|^(,R~n6f.{>|98\r\n' \
  >"$LUMATERRA_WINDOWS_DIR/control.ini"
start /s
wait_for_map
before=$(shot before-key)
xdotool key space
sleep 1.5
running || fail "a key ended a protected saver without the password"
prompt=$(shot prompt)

# Wrong by its last character only: the whole password is compared.
xdotool type --delay 50 "luna7selene8phoebe9"
xdotool key Return
sleep 1.5
running || fail "a wrong password ended the saver"
notice=$(shot notice)
# Where the notice must stand: most of its pixels have changed, to the
# dialog's white face; after its OK they change again.
[ -n "${LUM_PASSWORD_LAYOUT:-}" ] || fail "LUM_PASSWORD_LAYOUT does not name lum_password_layout"
region=$(region_of $("$LUM_PASSWORD_LAYOUT" 1280 1024 | awk '$1 == "notice" { print $2, $3, $4, $5 }'))
area=$(awk -F'[x+]' '{ print $1 * $2 }' <<<"$region")
changed=$(differing_pixels "$prompt" "$notice" "$region") ||
  fail "the pictures cannot be compared: $changed"
at_least "$changed" $((area / 2)) || fail "no notice after the wrong password ($changed of $area pixels changed at $region)"
white=$(share_of_colour "$notice" white "$region")
at_least "$white" 0.5 || fail "no dialog at the notice's place $region ($white of it is white)"
xdotool key Return          # the notice's OK; the saver goes on
sleep 1.5
running || fail "the saver ended after the notice"
gone=$(differing_pixels "$notice" "$(shot after-notice)" "$region") ||
  fail "the pictures cannot be compared: $gone"
at_least "$gone" $((area / 2)) || fail "the notice stayed after its OK ($gone of $area pixels changed)"
xdotool key space           # a new attempt
sleep 1.5
xdotool type --delay 50 "luna7selene8phoebe9x"
xdotool key Return
ended_with 0
passed
