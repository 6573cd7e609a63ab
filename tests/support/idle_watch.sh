# Looking at lumsave --idle from outside, for the idle cases on X and on
# Wayland: whether its saver runs (its child process and its window
# agreeing, never two), when it came, and that it stays away. The sourcing
# script defines watcher_pid (the watcher's process id), watcher_alive
# (whether it still runs), saver_windows (how many saver windows the
# display shows) and at_least, and sets $delay and $from (when the last
# input was given); the watcher's lines are in $work/out.txt.

now() { date +%s.%N; }

# watcher_said PATTERN WHAT: the watcher's lines hold one that matches
# PATTERN within ten seconds (it says its idle source first, then what it
# does with the inhibitors), or the case fails saying WHAT.
watcher_said() {
  for _ in $(seq 100); do
    grep -q "$1" "$work/out.txt" && return 0
    watcher_alive || break
    sleep 0.1
  done
  fail "$2: $(cat "$work/out.txt")"
}
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

# failing_saver_starts FROM: for two and a half delays from FROM the
# watcher runs, and a saver that fails at once was started once or twice
# in them (the first after the delay, the second a delay after it).
failing_saver_starts() {
  local until starts
  until=$(awk -v n="$1" -v d="$delay" 'BEGIN { printf "%.3f", n + 2.5 * d }')
  while at_least "$until" "$(now)"; do
    watcher_alive || fail "the watcher ended: $(cat "$work/out.txt")"
    sleep 0.2
  done
  starts=$(grep -c "LUMATERRA_DEPTH" "$work/out.txt")
  [ "$starts" -ge 1 ] && [ "$starts" -le 2 ] ||
    fail "the failing saver was started $starts times in $(awk -v d="$delay" 'BEGIN { print 2.5 * d }') s, wanted 1 or 2: $(cat "$work/out.txt")"
}

savers() { cat /proc/"$(watcher_pid)"/task/*/children 2>/dev/null | wc -w; }

look() {  # one look: 1 when the saver runs (its child and its window agreeing), failing when two do
  local children windows
  children=$(savers) windows=$(saver_windows)
  [ "$children" -le 1 ] || fail "$children savers run at once"
  [ "${windows:-0}" -le 1 ] || fail "$windows saver windows at once"
  if [ "$children" -eq 1 ] && [ "${windows:-0}" -eq 1 ]; then echo 1; else echo 0; fi
}

saver_comes() {  # saver_comes WHAT: the saver within ten seconds, not before the delay after WHAT ($from)
  local after
  for _ in $(seq 100); do
    watcher_alive || fail "the watcher ended: $(cat "$work/out.txt")"
    if [ "$(look)" = 1 ]; then
      after=$(since "$from")
      at_least "$after" "$(awk -v d="$delay" 'BEGIN { printf "%.1f", d - 0.1 }')" ||
        fail "the saver came $after s after $1, before the delay of $delay s"
      return 0
    fi
    sleep 0.1
  done
  fail "no saver 10 s after $1: $(cat "$work/out.txt")"
}

saver_ends() {  # saver_ends WHAT: the saver and its window gone within five seconds of WHAT
  for _ in $(seq 50); do
    [ "$(savers)" -eq 0 ] && [ "$(saver_windows)" -eq 0 ] && return 0
    sleep 0.1
  done
  fail "the saver still runs 5 s after $1: $(cat "$work/out.txt")"
}

stays_off() {  # stays_off SECONDS WHY: no saver for that long (looking ten times a second)
  local until
  until=$(awk -v s="$1" -v n="$(now)" 'BEGIN { printf "%.3f", n + s }')
  while at_least "$until" "$(now)"; do
    watcher_alive || fail "the watcher ended: $(cat "$work/out.txt")"
    [ "$(look)" = 0 ] || fail "a saver came $2"
    sleep 0.1
  done
}
