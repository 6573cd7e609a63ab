#!/usr/bin/env bash
# What the running saver costs the machine, on X and on Wayland: lumsave /s
# at 1920 by 1080, measured from /proc over a steady state that starts once
# the first frame is up.
#
#   X:       under Xvfb; the display server's CPU is the X server's.
#   Wayland: under weston with its CPU renderer (pixman), drawing into an
#            Xvfb screen of the same size with its keyboard and mouse as
#            its seat; the compositor's CPU is weston's alone, which is
#            idle but for what the saver's surface asks it to repaint.
#            LUM_BENCH_WESTON=headless runs weston's headless backend
#            instead (no X server, and no seat: the saver runs until it is
#            ended).
#
# Reports for each the saver's CPU time per minute (and as a share of one
# core), how often it wakes a minute (the times any of its threads went to
# sleep and was woken: voluntary context switches), its peak resident
# memory (VmHWM), and the display server's CPU time for the same span,
# against the targets: 12 ms a minute, 65 wakeups a minute and 20 MB for
# the saver on either, and on Wayland the compositor's CPU within twice the
# X server's on X (when both ran).
#
# On X, LUM_BENCH_FLOOR names a reference client (one_put_a_second, built
# beside the benchmarks) that does nothing but wake at each second and put
# a small image: it runs on an X server of its own over the same span, and
# its figures are the floor under the saver's on this machine at that time
# (a shared machine's cost of a wakeup varies by half from run to run).
#
#   bench/desktop_cost.sh LUMSAVE [SECONDS] [x|wayland|both]   (make bench-desktop)
#
# LUMATERRA_DEPTH chooses the screen's kind as for lumsave itself.
set -uo pipefail

lumsave=${1:?usage: desktop_cost.sh LUMSAVE [SECONDS] [x|wayland|both]}
seconds=${2:-300}
which_servers=${3:-both}
case "$which_servers" in
  x | wayland | both) ;;
  *) echo "desktop_cost.sh: the third argument is x, wayland or both, not '$which_servers'" >&2; exit 2 ;;
esac

case_name=desktop_cost
source "$(dirname "$0")/../tests/support/x_server.sh"
needs test Xvfb xwininfo weston
# The saver, then the server it runs on; the floor's client and its server.
pid=
server_pid=
floor_pid=
floor_server_pid=
ending_order=(pid server_pid floor_pid floor_server_pid)
start_case lum-desktop-cost
export LUMATERRA_WINDOWS_DIR=$work
export TZ=${TZ-UTC0}

# CPU time in nanoseconds, summed over a process's threads: the scheduler's
# count, finer than the clock ticks a saver this idle uses. Printed with
# %.0f: mawk's %d stops at 2^31 - 1, 2.1 s of nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

# measure NAME SERVER_NAME ENV...: lumsave /s with ENV on the server of
# $server_pid, its figures in $work/NAME.figures (saver CPU ms a minute,
# wakeups a minute, peak kB, server CPU ms a minute), its report printed.
measure() {
  local name=$1 server_name=$2
  env "${@:3}" "$lumsave" /s >"$work/$name-out.txt" 2>&1 &
  pid=$!
  local warm_up=10  # the start-up sign's five ticks, the first frame, and a little more
  sleep "$warm_up"
  kill -0 "$pid" 2>/dev/null || fail "lumsave ended early on $name: $(cat "$work/$name-out.txt")"
  local start_cpu start_wakeups start_server start_rss end_cpu end_wakeups end_server end_rss peak_kb
  local floor_cpu=0 floor_wakeups=0
  if [ -n "$floor_pid" ]; then
    floor_cpu=$(cpu_ns "$floor_pid")
    floor_wakeups=$(wakeups "$floor_pid")
  fi
  start_cpu=$(cpu_ns "$pid")
  start_wakeups=$(wakeups "$pid")
  start_server=$(cpu_ns "$server_pid")
  start_rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
  sleep "$seconds"
  kill -0 "$pid" 2>/dev/null || fail "lumsave ended during the run on $name: $(cat "$work/$name-out.txt")"
  end_cpu=$(cpu_ns "$pid")
  end_wakeups=$(wakeups "$pid")
  end_server=$(cpu_ns "$server_pid")
  peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  end_rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
  if [ -n "$floor_pid" ]; then
    floor_cpu=$(($(cpu_ns "$floor_pid") - floor_cpu))
    floor_wakeups=$(($(wakeups "$floor_pid") - floor_wakeups))
  fi
  end_process "$pid"
  pid=
  awk -v c=$((end_cpu - start_cpu)) -v x=$((end_server - start_server)) -v s="$seconds" \
      -v w=$((end_wakeups - start_wakeups)) -v peak="$peak_kb" -v rss0="$start_rss" -v rss1="$end_rss" \
      -v depth="${LUMATERRA_DEPTH:-8}" -v name="$name" -v server_name="$server_name" \
      -v floor_cpu="$floor_cpu" -v floor_woken="$floor_wakeups" -v floor="${floor_pid:+1}" \
      -v figures="$work/$name.figures" 'BEGIN {
    cpu = c / 1e9; server = x / 1e9
    per_minute = 60000 * cpu / s
    woken = 60 * w / s
    printf "lumsave /s on %s at 1920x1080, %d bits, %d s of steady state after the first frame\n", name, depth, s
    printf "  saver CPU:     %.3f s in all, %.1f ms per minute, %.4f %% of one core (target < 12 ms a minute)\n", cpu, per_minute, 100 * cpu / s
    printf "  saver wakeups: %.0f in all, %.1f per minute (target < 65)\n", w, woken
    printf "  %s CPU: %.3f s in all, %.1f ms per minute\n", server_name, server, 60000 * server / s
    printf "  saver memory:  peak resident %.1f MB (target < 20 MB); resident %.1f MB at the start, %.1f MB at the end\n", peak / 1024, rss0 / 1024, rss1 / 1024
    if (floor)
      printf "  the floor:     %.1f ms per minute, %.1f wakeups per minute for a client that only puts a small image each second\n", 60000 * floor_cpu / 1e9 / s, 60 * floor_woken / s
    printf "%.3f %.3f %d %.3f\n", per_minute, woken, peak, 60000 * server / s > figures
  }'
}

missed=0
saver_targets() {  # saver_targets NAME: the saver's own targets on NAME
  read -r cpu woken peak _ <"$work/$1.figures"
  awk -v c="$cpu" -v w="$woken" -v p="$peak" 'BEGIN { exit !(c < 12 && w < 65 && p < 20 * 1024) }'
}

# start_floor: the floor's client on an X server of its own (set
# $floor_pid and $floor_server_pid), when LUM_BENCH_FLOOR names it.
start_floor() {
  [ -n "${LUM_BENCH_FLOOR:-}" ] || return 0
  [ -x "$LUM_BENCH_FLOOR" ] || fail "LUM_BENCH_FLOOR names no program: '$LUM_BENCH_FLOOR'"
  mkdir -p "$work/floor"
  start_server "$work/floor" 1920x1080x24
  floor_server_pid=$server_pid
  "$LUM_BENCH_FLOOR" >"$work/floor/out.txt" 2>&1 &
  floor_pid=$!
}

if [ "$which_servers" != wayland ]; then
  start_floor
  start_server "$work" 1920x1080x24
  measure X "X server" -u WAYLAND_DISPLAY
  saver_targets X || missed=1
  end_process "$server_pid"
  server_pid=
  if [ -n "$floor_pid" ]; then
    end_process "$floor_pid"
    end_process "$floor_server_pid"
    floor_pid= floor_server_pid=
  fi
fi

if [ "$which_servers" != x ]; then
  backend=${LUM_BENCH_WESTON:-x11}
  case "$backend" in
    x11) start_server "$work" 1920x1080x24; nested=$server_pid ;;
    headless) nested= ;;
    *) fail "LUM_BENCH_WESTON is x11 or headless, not '$backend'" ;;
  esac
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  # No idle time: weston would blank its output, and the saver with it.
  weston --backend="$backend-backend.so" --use-pixman --width=1920 --height=1080 --idle-time=0 \
         --socket=lum-cost >"$work/weston.txt" 2>&1 &
  server_pid=$!
  ending_order=(pid server_pid nested)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/lum-cost" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/lum-cost" ] || fail "weston did not start: $(tail -n 5 "$work/weston.txt")"
  sleep 1  # its desktop drawn, before the saver covers it
  measure Wayland "compositor (weston, $backend)" -u DISPLAY WAYLAND_DISPLAY=lum-cost
  saver_targets Wayland || missed=1
  if [ -f "$work/X.figures" ]; then
    read -r _ _ _ x_server <"$work/X.figures"
    read -r _ _ _ compositor <"$work/Wayland.figures"
    awk -v w="$compositor" -v x="$x_server" 'BEGIN {
      printf "  the compositor CPU for the saver: %.1f ms a minute against %.1f ms for the X server on X (target: at most twice)\n", w, x
      exit !(w <= 2 * x) }' || missed=1
  fi
fi

if [ "$missed" = 0 ]; then echo "every target met"; else echo "a target was missed"; fi
passed >/dev/null
