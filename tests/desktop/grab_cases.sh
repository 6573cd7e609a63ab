#!/usr/bin/env bash
# The saver's hold on its display, on an X server of the case's own (Xvfb,
# 1280 by 1024), with a window manager (openbox) or a Wayland compositor
# (weston) where the case says, and a second client (lum_x_probe) that
# tries to take what the saver holds.
#
#   grab_cases.sh CASE LUMSAVE PROBE PASSWORD_LAYOUT
#
# Exit 0: passed; 77: skipped (a tool is missing); anything else: failed.
case_name=$1 lumsave=$2 probe=$3 layout=$4
source "$(dirname "$0")/desktop_session.sh"
clients=()       # every program the case started on the display, ended first
window_manager=  # ended after them, as the compositor is
ending_order=(clients window_manager compositor server_pid)
open_session xprop
start_screen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

start_openbox() {
  needs test openbox
  openbox --sm-disable >"$work/openbox.txt" 2>&1 &
  window_manager=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$window_manager" 2>/dev/null || break
    sleep 0.1
  done
  fail "openbox did not start: $(tail -n 5 "$work/openbox.txt")"
}

weston_shows() {  # weston, started, is up once its own desktop shows (up to ten seconds)
  # Its shell's windows come after its socket, and would take the focus
  # from a saver started before them.
  local lit=0
  for _ in $(seq 100); do
    import -window root "$work/weston.png"
    lit=$(convert "$work/weston.png" -format "%[fx:maxima]" info:)
    [ "$lit" != 0 ] && return 0
    sleep 0.1
  done
  fail "weston did not show its desktop: $(tail -n 5 "$work/weston.txt")"
}

covers_weston() {  # the saver of $saver covers weston's screen (up to twenty seconds)
  local black=0
  for _ in $(seq 100); do
    import -window root "$work/wayland.png"
    black=$(share_of_colour "$work/wayland.png" "rgb(0,0,0)")
    at_least "$black" 0.5 && return 0
    kill -0 "$saver" 2>/dev/null || fail "the saver ended by itself: $(tr '\n' ' ' <"$saver_out")"
    sleep 0.2
  done
  fail "the saver did not cover weston's screen ($black of it is black)"
}

# A saver in the background: its process in $saver, its output in
# $work/saver-N.txt (N counting from 1), its exit code kept by ended_within.
savers=0
start_saver() {  # start_saver [ENV...]: lumsave /s with the environment changed so
  savers=$((savers + 1))
  saver_out=$work/saver-$savers.txt
  env "$@" "$lumsave" /s >"$saver_out" 2>&1 &
  saver=$!
  clients+=("$saver")
}

saver_window() {  # waits until the saver's window is shown (up to ten seconds); its id in $window
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Lumaterra Screen Saver$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
  done
  fail "no saver window appeared: $(tr '\n' ' ' <"$saver_out")"
}

ended_within() {  # ended_within PID SECONDS CODE WHAT: PID ends with CODE in time
  local code
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      code=$?
      [ "$code" -eq "$3" ] || fail "$4: exit code $code, wanted $3; it said: $(tr '\n' ' ' <"$saver_out" | cut -c 1-300)"
      return 0
    fi
    sleep 0.1
  done
  fail "$4: still running after $2 s"
}

holds_the_keyboard() {  # the saver holds it: another client's grab is refused (up to ten seconds)
  local said
  for _ in $(seq 100); do
    said=$("$probe" grab keyboard)
    [ "$said" = AlreadyGrabbed ] && return 0
    sleep 0.1
  done
  fail "another client's keyboard grab got $said while the saver runs"
}

start_logger() {  # a window of another client that logs each key it gets, in $work/keys.txt
  "$probe" log-keys "key logger" "$work/keys.txt" &
  clients+=($!)
  for _ in $(seq 100); do grep -q '^ready' "$work/keys.txt" 2>/dev/null && break; sleep 0.1; done
  logger=$(awk '/^ready/ { print $2; exit }' "$work/keys.txt")
  [ -n "$logger" ] || fail "the key logger did not start"
}

logged_keys() { grep '^key' "$work/keys.txt"; }

prompt_shows() {  # the password prompt stands on the screen (up to ten seconds)
  local region white=0
  region=$(region_of $("$layout" 1280 1024 | awk '$1 == "prompt" { print $2, $3, $4, $5 }'))
  for _ in $(seq 20); do
    import -window root "$work/prompt.png"
    white=$(share_of_colour "$work/prompt.png" white "$region")
    at_least "$white" 0.5 && return 0
    sleep 0.5
  done
  fail "no password prompt at $region ($white of it is white)"
}

focus_is() {  # focus_is WINDOW: the keyboard's focus is on it (up to ten seconds)
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the focus is on $(xdotool getwindowfocus 2>/dev/null), not on $1"
}

case "$case_name" in
  grabs-refused-to-others)
    # With a window manager and a password: the keyboard and the pointer
    # are the saver's, and stay so.
    start_openbox
    protect_with_password
    start_saver
    saver_window
    holds_the_keyboard
    said=$("$probe" grab pointer)
    [ "$said" = AlreadyGrabbed ] || fail "another client's pointer grab got $said while the saver runs"
    xdotool key space   # the prompt opens: the grabs stay
    prompt_shows
    for what in keyboard pointer; do
      said=$("$probe" grab "$what")
      [ "$said" = AlreadyGrabbed ] || fail "with the prompt open another client's $what grab got $said"
    done
    kill -0 "$saver" || fail "the saver ended: $(tr '\n' ' ' <"$saver_out")"
    ;;

  keys-reach-no-other-window)
    # Alt+Tab, a window of another client given the focus, and the password
    # typed: every key is the saver's, and the password opens it. Then a key
    # typed into that window once the saver is gone is the first it gets.
    start_openbox
    protect_with_password
    start_logger
    # Openbox gives a new window the focus, but under load it was seen to
    # leave it on its own window: given it here, as later in the case.
    xdotool windowfocus "$logger"
    focus_is "$logger"
    start_saver
    saver_window
    holds_the_keyboard
    xdotool key alt+Tab
    xdotool windowfocus "$logger"
    # The first key opens the prompt; on a loaded machine keys typed while
    # it is being made would be lost to it, so the password waits for it,
    # and the other window is given the focus once more meanwhile.
    xdotool key shift
    prompt_shows
    xdotool windowfocus "$logger"
    xdotool type --delay 50 luna7
    xdotool key Return
    ended_within "$saver" 10 0 "the saver given the password after Alt+Tab"
    xdotool windowfocus "$logger"
    xdotool type z
    for _ in $(seq 100); do logged_keys | grep -q '^key z' && break; sleep 0.1; done
    logged_keys | grep -q '^key z' || fail "the logging window got no key after the saver ended: $(logged_keys | tr '\n' ' ')"
    before=$(logged_keys | sed '/^key z/,$d' | tr '\n' ' ')
    [ -z "$before" ] || fail "keys reached another window under the saver: $before"
    ;;

  mapped-above-is-covered)
    # A window mapped over the whole screen later, placed by the window
    # manager or by its own program (override-redirect): below the saver
    # within a second.
    start_openbox
    protect_with_password
    start_saver
    saver_window
    holds_the_keyboard
    for how in managed override-redirect; do
      placing=()
      [ "$how" = override-redirect ] && placing=(override)
      said=$("$probe" covered "Lumaterra Screen Saver" 1000 "${placing[@]}") ||
        fail "a $how window mapped over the saver: $said"
    done
    kill -0 "$saver" || fail "the saver ended: $(tr '\n' ' ' <"$saver_out")"
    ;;

  refused-grab-focus-lost)
    # Another client holds the keyboard, so the saver cannot: a window that
    # takes the focus then counts as input. Without a password the saver
    # ends; with one the prompt opens; once the other lets go the saver
    # takes the keyboard.
    start_openbox
    for protection in none password; do
      if [ "$protection" = password ]; then protect_with_password; else without_startup_screen; fi
      "$probe" hold keyboard "$work/held-$protection.txt" &
      holder=$!
      clients+=("$holder")
      for _ in $(seq 100); do grep -q held "$work/held-$protection.txt" 2>/dev/null && break; sleep 0.1; done
      grep -q held "$work/held-$protection.txt" || fail "the other client could not take the keyboard"
      start_saver
      saver_window
      focus_is "$window"
      "$probe" log-keys "taker of the focus" "$work/taker-$protection.txt" &
      taker=$!
      clients+=("$taker")
      if [ "$protection" = none ]; then
        ended_within "$saver" 10 0 "the saver without a password that lost the focus"
      else
        prompt_shows
        kill -0 "$saver" || fail "the protected saver ended: $(tr '\n' ' ' <"$saver_out")"
        end_process "$holder"
        holds_the_keyboard
      fi
      end_process "$taker"
      end_process "$holder"
    done
    ;;

  wayland-focus-lost)
    # No grab on Wayland: another client's window taking the focus is input.
    start_weston
    weston_shows
    without_startup_screen
    start_saver -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$wayland_asan"
    covers_weston
    needs test weston-simple-shm
    kill -0 "$saver" || fail "the saver ended before another client came: $(tr '\n' ' ' <"$saver_out")"
    WAYLAND_DISPLAY=lum-wayland weston-simple-shm >"$work/client.txt" 2>&1 &
    clients+=($!)
    ended_within "$saver" 10 0 "the saver whose focus another Wayland client took"
    ;;

  second-copy-on-x)
    # The display holds the claim: a second saver that reaches the same
    # display another way, or keeps its locks elsewhere, is the second
    # copy (it ends at once, with 0), while the first runs on. A first that
    # was killed blocks nobody. With a password, so that a saver that is
    # not the second copy runs on whatever input it gets.
    protect_with_password
    number=${DISPLAY#:}
    mkdir -m 700 -p "$work/runtime-2" "$work/tmp-2"
    mkdir -p "$work/shared-tmp"
    start_saver
    first=$saver
    saver_window
    holds_the_keyboard
    seconds=(
      "DISPLAY=:$number.0"
      "DISPLAY=:0$number"
      "DISPLAY=:00$number"
      "DISPLAY=unix:$number"
      "XDG_RUNTIME_DIR=$work/runtime-2"
      "-u XDG_RUNTIME_DIR TMPDIR=$work/tmp-2"
    )
    # Another user's folder where the locks would go.
    if [ "$(id -u)" -eq 0 ]; then
      mkdir -m 700 "$work/shared-tmp/lumaterra-0" && chown 65534:65534 "$work/shared-tmp/lumaterra-0" &&
        seconds+=("-u XDG_RUNTIME_DIR TMPDIR=$work/shared-tmp")
    fi
    for second in "${seconds[@]}"; do
      read -r -a changes <<<"$second"
      start_saver "${changes[@]}"
      ended_within "$saver" 10 0 "a second saver with $second"
      kill -0 "$first" || fail "the first saver ended when a second came with $second: $(tr '\n' ' ' <"$work/saver-1.txt")"
    done
    kill -KILL "$first"
    wait "$first"
    start_saver
    saver_window
    holds_the_keyboard
    kill -0 "$saver" || fail "the saver after the first was killed ended: $(tr '\n' ' ' <"$saver_out")"
    ;;

  second-copy-on-wayland)
    # Without an X display the copies meet at a lock named for the
    # compositor's socket where it really is: another runtime folder, a link
    # to the socket or to its folder, or another temporary folder, and the
    # second saver is the second copy. With a password, as on X.
    start_weston
    weston_shows
    protect_with_password
    start_saver -u DISPLAY WAYLAND_DISPLAY=lum-wayland "$wayland_asan"
    first=$saver
    covers_weston
    mkdir -m 700 -p "$work/runtime-2" "$work/tmp-2" "$work/links"
    ln -s "$XDG_RUNTIME_DIR/lum-wayland" "$work/links/socket"
    ln -s "$XDG_RUNTIME_DIR" "$work/links/runtime"
    seconds=(
      "XDG_RUNTIME_DIR=$work/runtime-2 WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/lum-wayland"
      "-u XDG_RUNTIME_DIR TMPDIR=$work/tmp-2 WAYLAND_DISPLAY=$work/links/socket"
      "XDG_RUNTIME_DIR=$work/links/runtime WAYLAND_DISPLAY=lum-wayland"
    )
    for second in "${seconds[@]}"; do
      read -r -a changes <<<"$second"
      start_saver -u DISPLAY "${changes[@]}" "$wayland_asan"
      ended_within "$saver" 10 0 "a second saver with $second"
      kill -0 "$first" || fail "the first saver ended when a second came with $second: $(tr '\n' ' ' <"$work/saver-1.txt")"
    done
    ;;

  *)
    fail "no such case"
    ;;
esac
echo "passed: $case_name"
