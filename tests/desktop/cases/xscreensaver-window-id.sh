#!/usr/bin/env bash
# The hack in a window of the test's own, as xscreensaver makes one for it:
# the start-up sign and then lumsnap's map in the window and nothing
# outside it; in a smaller window, as the preview of xscreensaver's dialog,
# it starts again at the new size; SIGTERM ends it.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
make_window 100 100 640 400
start_hack --window-id "$window_id"
sleep 1.5
sign=$(shot hack-sign)
grey=$(share_of_colour "$sign" "rgb(192,192,192)" 640x400+100+100)
at_least "$grey" 0.6 || fail "the hack drew no start-up screen into the window ($grey grey)"
outside=$(convert "$sign" -crop 100x100+0+0 +repage -format "%[fx:mean]" info:)
at_least 0.001 "$outside" || fail "the hack drew outside its window"
wait_for_map 640x400+100+100
map=$(shot hack-map)
map_at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
convert "$map" -crop 640x400+100+100 +repage "$work/hack-window.png"
shows_the_sky "$work/hack-window.png"
shows_what_lumsnap_draws "$work/hack-window.png" "$map_at"
xdotool windowsize "$window_id" 320 200
sleep 1.5
small=$(shot hack-small)
grey=$(share_of_colour "$small" "rgb(192,192,192)" 320x200+100+100)
at_least "$grey" 0.3 || fail "the hack did not start again in the smaller window ($grey grey)"
running || fail "the hack ended when its window changed size"
# Ended by the signal, as xscreensaver's own hacks end (128 + 15 to the
# shell): xscreensaver reports anything else as an abnormal end.
kill -TERM "$program_pid"
ended_with 143 2
end_window
passed
