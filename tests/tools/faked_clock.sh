#!/usr/bin/env bash
# The real clock path of lumsave: without a display it runs the saver on the
# headless screen from the host's clock, here faked (libfaketime) so that
# its first frame, six ticks after the start-up sign, falls a second before
# and a second after a change of zone in Europe and in the United States.
# Its first-frame picture must show lumsnap's text line and lit half for
# that instant (compared as the Wine tests compare their pictures).
#
#   LUMSAVE, LUMSNAP   the Linux build's programs
set -euo pipefail
support=$(cd "$(dirname "$0")/../support" && pwd)
source "$support/faked_instant.sh"
[ -f "$FAKED_CLOCK_LIBRARY" ] || skip "faketime is not installed (tools/install-deps.sh test installs it)"
needs test convert
# The cases run side by side, each in a shell of its own: one left running
# when the test ends early is ended and waited for before its folder goes.
pids=()
ending_order=(pids)
start_case lum-faked-clock
unset DISPLAY WAYLAND_DISPLAY
export LUMATERRA_WINDOWS_DIR=$work/windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"

# zone, the first frame's instant (UTC seconds), the clock its line shows
cases=(
  "Europe/Berlin 1711846799 1:59:59 AM CET"
  "Europe/Berlin 1711846801 3:00:01 AM CEST"
  "Europe/Berlin 1729990799 2:59:59 AM CEST"
  "Europe/Berlin 1729990801 2:00:01 AM CET"
  "America/New_York 1710053999 1:59:59 AM EST"
  "America/New_York 1710054001 3:00:01 AM EDT"
  "America/New_York 1730613599 1:59:59 AM EDT"
  "America/New_York 1730613601 1:00:01 AM EST"
)
# One case in a folder of its own, so that the cases run side by side; its
# shell ends with the first failure.
check_case() {
  local zone frame clock pictures at line here
  read -r zone frame clock <<<"$1"
  here=$work/$zone-$frame
  pictures=$here/pictures
  mkdir -p "$pictures"
  # The sign stands for five ticks; the frame comes on the sixth. The run
  # ends by itself a few seconds later.
  TZ=$zone LUMATERRA_PICTURES=$pictures LD_PRELOAD=$FAKED_CLOCK_LIBRARY FAKETIME_FMT=%s FAKETIME=$((frame - 6)) \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" timeout -k 5 120 "$LUMSAVE" /s >"$here/lumsave.log" 2>&1 ||
    fail "lumsave ($zone, $((frame - 6))) ended with $? (124: still running after 120 s): $(cat "$here/lumsave.log")"
  at=$(date -u -d "@$frame" +%Y-%m-%dT%H:%M:%SZ)
  TZ=$zone "$LUMSNAP" --at "$at" --json --out "$here/lumsnap.png" >"$here/lumsnap.json"
  line=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["text_line"])' "$here/lumsnap.json")
  [[ "$line" == *"$clock"* ]] || fail "$zone at $at: lumsnap's line is '$line', not '$clock'"
  echo "$zone, first frame at $at: $line"
  python3 "$support/compare_pictures.py" "$pictures/first-frame.png" "$here/lumsnap.png" "$here/lumsnap.json" 1.0 map \
    "text line band=1.0" >"$here/compare" || { cat "$here/compare"; fail "$zone at $at: lumsave's picture differs"; }
}

for entry in "${cases[@]}"; do
  check_case "$entry" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()
[ "$failed" -eq 0 ] || exit 1
echo "lumsave's first frames match lumsnap's on either side of each change"
