#!/usr/bin/env bash
# The placements are seeded from the tick count, which counts from the
# system's start: a run a second after another puts its first map
# elsewhere. Without the sign the first frame comes on the second tick.
source "$(dirname "$0")/../desktop_session.sh"
open_session
start_screen
without_startup_screen
places=()
for run in 1 2; do
  start /s
  sleep 3.5
  map=$(shot "map-$run")
  # What is not black: the text line and the map under it.
  places+=("$(convert "$map" -format "%@" info:)")
  xdotool key space
  ended_with 0
  sleep 1
done
[ "${places[0]}" != "${places[1]}" ] || fail "both runs put the map at ${places[0]}"
passed
