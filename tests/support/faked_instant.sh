# The clock of a test that looks at pictures of "now", sourced by the Wine
# and desktop cases (the tools' faked clock takes FAKED_CLOCK_LIBRARY from
# here). With LUM_FAKE_AT set (an instant in UTC, such as
# 2027-01-22T12:05:00Z), the test and every program it starts from here on
# read the clock as that instant at this moment, running on from there: one
# offset (libfaketime's relative form) for every process, so that Wine's
# server and its programs, the X server and `date` all agree. The monotonic
# clock stays the machine's, for the timers that count ticks.
#
# With LUM_SHOT_SECOND set (0 to 59), shot_second waits until the clock
# reads that second of a minute: the case then takes its picture at the
# edge of a minute on purpose.
source "$(dirname "${BASH_SOURCE[0]}")/case.sh"

FAKED_CLOCK_LIBRARY=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

use_faked_clock() {
  [ -n "${LUM_FAKE_AT:-}" ] || return 0
  [ -f "$FAKED_CLOCK_LIBRARY" ] || skip "faketime is not installed (tools/install-deps.sh test installs it)"
  local target now
  target=$(date -u -d "$LUM_FAKE_AT" +%s 2>/dev/null) || fail "LUM_FAKE_AT is not an instant: $LUM_FAKE_AT"
  now=$(date -u +%s)
  export LD_PRELOAD=$FAKED_CLOCK_LIBRARY${LD_PRELOAD:+:$LD_PRELOAD}
  export FAKETIME=$(printf '%+d' $((target - now)))
  export FAKETIME_DONT_FAKE_MONOTONIC=1
  # The sanitizers' runtime wants to come first; the faked clock comes
  # before it here, which is harmless.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  echo "the clock reads $(date -u +%Y-%m-%dT%H:%M:%SZ) (LUM_FAKE_AT=$LUM_FAKE_AT)"
}

# Waits, up to 65 seconds, until the clock reads second LUM_SHOT_SECOND of
# a minute; at once when it is not set.
shot_second() {
  [ -n "${LUM_SHOT_SECOND:-}" ] || return 0
  local tenths=650
  while [ "$(date -u +%-S)" != "$((10#$LUM_SHOT_SECOND))" ]; do
    tenths=$((tenths - 1))
    [ $tenths -gt 0 ] || fail "the clock never read second $LUM_SHOT_SECOND"
    sleep 0.1
  done
}
