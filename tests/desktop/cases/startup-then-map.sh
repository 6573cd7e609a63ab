#!/usr/bin/env bash
# The start-up sign on light grey, then the map on a black screen, the sky
# of its instant and lumsnap's picture of it (the shot at LUM_SHOT_SECOND
# when the clock is faked); a key ends the saver with 0.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
export TZ=JST-9   # the map follows UTC, not the local time
start /s
# The sign stands for five ticks: looked for until it is up, for four
# seconds at most.
for _ in $(seq 16); do
  sign=$(shot sign)
  grey=$(share_of_colour "$sign" "rgb(192,192,192)")
  colours=$(identify -format %k "$sign")
  at_least "$grey" 0.8 && at_least "$colours" 8 && break
  sleep 0.25
done
at_least "$grey" 0.8 || fail "the start-up screen is not light grey ($grey of it is)"
at_least "$colours" 8 || fail "no start-up sign on the grey ($colours colours)"
wait_for_map
# A shot meant for a minute's last second that a slow screenshot carried
# into the next minute may hold that minute's frame half drawn: taken again
# at the next minute's last second.
for _ in 1 2; do
  shot_second
  map=$(shot map)
  map_at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
  [ -z "${LUM_SHOT_SECOND:-}" ] || [ "$(date -u -d "$map_at" +%-S)" = "$((10#$LUM_SHOT_SECOND))" ] && break
done
black=$(share_of_colour "$map" "rgb(0,0,0)")
at_least "$black" 0.5 || fail "the map's screen is not mostly black ($black)"
shows_the_sky "$map"
shows_what_lumsnap_draws "$map" "$map_at"
running || fail "the saver ended by itself"
xdotool key space
ended_with 0
passed
