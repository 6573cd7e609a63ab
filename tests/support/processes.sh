# Ending what a shell test started: each program by its own process id,
# with a limit, and waited for before what it runs on (its X server, its
# Wine prefix) goes; a program whose display vanishes under it is not
# bound to end by itself. Sourced by the shell tests (set -e or not).
#
#   end_process PID [SECONDS]   SIGTERM to PID and every process below it,
#                               up to SECONDS (10) for them to end, then
#                               SIGKILL; waits for PID when it is a child of
#                               the shell. Status 1, and a line naming what
#                               had to be killed, when SIGTERM did not end it.

process_running() {  # process_running PID: the process is there and not a zombie
  local state
  state=$(awk '/^State:/ { print $2 }' "/proc/$1/status" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

process_tree() {  # process_tree PID: PID and the processes below it, children first
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    process_tree "$child"
  done
  echo "$1"
}

process_command() {  # process_command PID: its command line, shortened
  tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | cut -c 1-120
}

end_process() {
  local pid=$1 limit=${2:-10} p pids=() left=() described=""
  [ -n "$pid" ] || return 0
  for p in $(process_tree "$pid"); do process_running "$p" && pids+=("$p"); done
  [ ${#pids[@]} -eq 0 ] || kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in $(seq $((limit * 10))); do
    left=()
    for p in "${pids[@]}"; do process_running "$p" && left+=("$p"); done
    [ ${#left[@]} -eq 0 ] && break
    sleep 0.1
  done
  for p in "${left[@]}"; do described+=" [$p: $(process_command "$p")]"; done
  [ ${#left[@]} -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -z "$described" ] && return 0
  echo "still running $limit s after SIGTERM, so killed:$described"
  return 1
}
