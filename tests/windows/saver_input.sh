#!/usr/bin/env bash
# LUMSAVE.SCR /s under Wine ends on input: a key press ends it with exit
# code 0; a cursor movement of 3 pixels (across plus down) does not, one of
# 4 pixels does, also with exit code 0. A second copy started while one runs
# ends at once with exit code 0.
source "$(dirname "$0")/wine_session.sh"

export TZ=UTC0
start_session

# The cursor rests at (100, 100) before the saver starts: the saver takes
# that as the first position.
xdotool mousemove 100 100

start_saver /s
wait_for_saver_window 30 || fail "no saver window appeared: $(cat "$WORK/saver.log")"
sleep 2
xdotool key shift
code=$(wait_for_exit 10) || fail "a key press did not end the saver"
[ "$code" = 0 ] || fail "a key press ended the saver with exit code $code, expected 0"
echo "key press: ended, exit code 0"

start_saver /s
wait_for_saver_window 30 || fail "no saver window appeared: $(cat "$WORK/saver.log")"
second=0
timeout 60 "$WINE" "$SCR" /s >"$WORK/second.log" 2>&1 || second=$?
[ "$second" = 0 ] || fail "a second copy ended with exit code $second, expected 0"
saver_running || fail "the second copy ended the first"
echo "second copy: refused, exit code 0"
sleep 1
xdotool mousemove 102 101
sleep 2
saver_running || fail "a movement of 3 pixels ended the saver (exit code $(cat "$WORK/exit"))"
echo "movement of 3 pixels: still running"
xdotool mousemove 104 100
code=$(wait_for_exit 10) || fail "a movement of 4 pixels did not end the saver"
[ "$code" = 0 ] || fail "a movement of 4 pixels ended the saver with exit code $code, expected 0"
echo "movement of 4 pixels: ended, exit code 0"
