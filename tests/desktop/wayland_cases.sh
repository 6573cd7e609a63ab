#!/usr/bin/env bash
# The saver on a Wayland compositor of the case's own, looked at through
# the requests it sends (WAYLAND_DEBUG=client, which libwayland writes to
# standard error, each line stamped with its milliseconds):
#
#   headless-saver-runs         weston's headless backend, which has no
#                               seat: the saver runs, commits its frames,
#                               and ends by SIGTERM like any other process
#   headless-settings-one-line  the same compositor: the settings window,
#                               which nothing could reach, ends with one
#                               line and exit code 1
#   changed-rectangles-damaged  weston on the X server: once the map is up,
#                               a frame damages only what changed (the
#                               seconds of the text line), never the whole
#                               output, and the saver asks for no frame
#                               callback
#
#   wayland_cases.sh CASE LUMSAVE
#
# Exit 0: passed; 77: skipped (a tool is missing); anything else: failed.
case_name=$1 lumsave=$2
source "$(dirname "$0")/desktop_session.sh"
open_session

start_headless_weston() {
  needs test weston
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --idle-time=0 \
         --socket=lum-wayland >"$work/weston.txt" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/lum-wayland" ] && return 0; sleep 0.1; done
  fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
}

start_logged() {  # start_logged ARGS...: lumsave on lum-wayland, its requests in $work/out.txt
  env -u DISPLAY WAYLAND_DISPLAY=lum-wayland WAYLAND_DEBUG=client "$wayland_asan" "$lumsave" "$@" \
    >"$work/out.txt" 2>&1 &
  program_pid=$!
}

# The saver's surface requests after line FROM of the log, one a line:
# "COMMIT", or "DAMAGE X Y WIDTH HEIGHT" (libwayland pads the stamp, so
# the request is found by its name, not by its field).
surface_requests() {  # surface_requests FROM
  tail -n +"$1" "$work/out.txt" | awk '
    /-> wl_surface@[0-9]+\.commit\(\)/ { print "COMMIT" }
    /-> wl_surface@[0-9]+\.damage(_buffer)?\(/ {
      args = $0; sub(/.*\(/, "", args); sub(/\).*/, "", args); gsub(/,/, "", args)
      print "DAMAGE", args
    }'
}

commits_after() {  # commits_after FROM: how many commits came after line FROM
  surface_requests "$1" | grep -c COMMIT
}

case "$case_name" in
  headless-saver-runs)
    start_headless_weston
    start_logged /s
    # The start-up sign, the map, then a frame a second: five commits with
    # damage after the first twelve seconds show the saver running.
    sleep 12
    running || fail "the saver ended on a compositor without a seat: $(grep -v '^\[' "$work/out.txt" | tail -n 5)"
    from=$(($(wc -l <"$work/out.txt") + 1))
    for _ in $(seq 100); do
      [ "$(commits_after "$from")" -ge 5 ] && break
      running || fail "the saver ended while drawing: $(grep -v '^\[' "$work/out.txt" | tail -n 5)"
      sleep 0.2
    done
    [ "$(commits_after "$from")" -ge 5 ] || fail "the saver drew no frame a second (commits: $(commits_after "$from"))"
    kill -TERM "$program_pid"
    wait "$program_pid"
    code=$?
    program_pid=
    [ "$code" -eq $((128 + 15)) ] || fail "SIGTERM ended the saver with $code, wanted $((128 + 15)) (by the signal)"
    ;;
  headless-settings-one-line)
    start_headless_weston
    env -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$lumsave" /c >"$work/out.txt" 2>"$work/err.txt" &
    program_pid=$!
    ended_with 1 10
    lines=$(wc -l <"$work/err.txt")
    [ "$lines" -eq 1 ] && grep -q "lum-wayland has no seat" "$work/err.txt" ||
      fail "wanted one line saying lum-wayland has no seat, got $lines: $(tr '\n' '|' <"$work/err.txt")"
    ;;
  changed-rectangles-damaged)
    start_screen
    start_weston
    sleep 1
    start_logged /s
    wait_for_map
    output_pixels=$((1280 * 1024))
    frames_of_one_minute() {
      from=$(($(wc -l <"$work/out.txt") + 1))
      sleep 4.5
      surface_requests "$from" >"$work/frames.txt"
    }
    within_one_minute 10 frames_of_one_minute
    running || fail "the saver ended by itself: $(grep -v '^\[' "$work/out.txt" | tail -n 5)"
    # Each commit's damaged pixels, and the largest of them.
    read -r commits largest < <(awk '
      $1 == "DAMAGE" { area += $4 * $5 }
      $1 == "COMMIT" { n++; if (area > most) most = area; area = 0 }
      END { print n + 0, most + 0 }' "$work/frames.txt")
    [ "$commits" -ge 3 ] || fail "$commits commits in 4.5 s of the map, wanted a frame a second"
    # The seconds of the text line are a few hundred pixels; a twentieth of
    # the output is far more than any second's change.
    [ "$largest" -le $((output_pixels / 20)) ] ||
      fail "a frame damaged $largest pixels of the $output_pixels of the output (a second's change is the text line's seconds)"
    ! grep -q -- "-> wl_surface@[0-9]*\.frame(" "$work/out.txt" ||
      fail "the saver asked for frame callbacks, each of which wakes it"
    detail="$commits commits, the largest damage $largest pixels"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
passed ${detail:+"$detail"}
