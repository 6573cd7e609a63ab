#!/usr/bin/env bash
# What the running saver costs the machine: lumsave /s under Xvfb at 1920
# by 1080, measured from /proc over a steady state that starts once the
# first frame is up. Reports the saver's CPU time per minute (and as a
# share of one core), how often it wakes a minute (the times any of its
# threads went to sleep and was woken: voluntary context switches), its
# peak resident memory, and the X server's CPU time for the same span,
# against the targets of 12 ms a minute, 65 wakeups a minute and 20 MB.
#
#   bench/desktop_cost.sh LUMSAVE [SECONDS]    (make bench-desktop)
#
# LUMATERRA_DEPTH chooses the screen's kind as for lumsave itself.
set -uo pipefail

lumsave=${1:?usage: desktop_cost.sh LUMSAVE [SECONDS]}
seconds=${2:-300}

case_name=desktop_cost
source "$(dirname "$0")/../tests/support/x_server.sh"
needs test Xvfb xwininfo
# The saver, then the X server it runs on.
pid=
server_pid=
ending_order=(pid server_pid)
start_case lum-desktop-cost
start_server "$work" 1920x1080x24
export LUMATERRA_WINDOWS_DIR=$work
export TZ=${TZ-UTC0}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, in clock ticks
# The saver's own CPU time in nanoseconds, summed over its threads: the
# scheduler's count, finer than the clock ticks a saver this idle uses.
# Printed with %.0f: mawk's %d stops at 2^31 - 1, 2.1 s of nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

"$lumsave" /s >"$work/out.txt" 2>&1 &
pid=$!
warm_up=10  # the start-up sign's five ticks, the first frame, and a little more
sleep "$warm_up"
kill -0 "$pid" 2>/dev/null || fail "lumsave ended early: $(cat "$work/out.txt")"

start_cpu=$(cpu_ns "$pid")
start_wakeups=$(wakeups "$pid")
start_server=$(cpu_ticks "$server_pid")
start_rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
sleep "$seconds"
kill -0 "$pid" 2>/dev/null || fail "lumsave ended during the run: $(cat "$work/out.txt")"
end_cpu=$(cpu_ns "$pid")
end_wakeups=$(wakeups "$pid")
end_server=$(cpu_ticks "$server_pid")
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
end_rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")

awk -v c=$((end_cpu - start_cpu)) -v x=$((end_server - start_server)) -v t="$ticks" -v s="$seconds" \
    -v w=$((end_wakeups - start_wakeups)) \
    -v peak="$peak_kb" -v rss0="$start_rss" -v rss1="$end_rss" -v depth="${LUMATERRA_DEPTH:-8}" 'BEGIN {
  cpu = c / 1e9; server = x / t
  share = 100 * cpu / s
  per_minute = 60000 * cpu / s
  woken = 60 * w / s
  printf "lumsave /s at 1920x1080, %d bits, %d s of steady state after the first frame\n", depth, s
  printf "  saver CPU:     %.3f s in all, %.1f ms per minute, %.4f %% of one core (target < 12 ms a minute)\n", cpu, per_minute, share
  printf "  saver wakeups: %.0f in all, %.1f per minute (target < 65)\n", w, woken
  printf "  X server CPU:  %.3f s in all, %.1f ms per minute\n", server, 60000 * server / s
  printf "  saver memory:  peak resident %.1f MB (target < 20 MB); resident %.1f MB at the start, %.1f MB at the end\n", peak / 1024, rss0 / 1024, rss1 / 1024
  printf "  %s\n", (per_minute < 12 && woken < 65 && peak < 20 * 1024) ? "every target met" : "a target was missed"
}'
