# The Wayland compositors of the idle tests, each started by the test on a
# runtime folder (and session bus) of its own. Sourced after case.sh, with
# $work the case's folder; each sets $compositor to the process that ends
# it (and start_in_session $session to its bus), WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR for its clients.
#
#   start_sway      sway headless, as a system user made here the first time
#                   when the test runs as root (sway refuses to run as root);
#                   $sway_socket, its IPC socket, for swaymsg
#   start_kwin      KWin's virtual mode, from a copy of its program (the
#                   installed one carries file capabilities that cannot be
#                   granted in a container), on a session bus of its own;
#                   its fake input and screenshot service open to any client
#   start_mutter    Mutter headless, on a session bus of its own, once its
#                   idle monitor answers there; its socket lum-idle
#   start_in_session NAME PROGRAM ARGS...
#                   PROGRAM on a session bus of its own; the bus's
#                   configuration from $session_config where it is set
#   wayland_socket_in FOLDER NAME SECONDS
#                   the name of the socket NAME (a glob) once made there

wayland_socket_in() {  # wayland_socket_in FOLDER NAME SECONDS: the name of the socket NAME (a glob) made there
  local socket
  for _ in $(seq $(($3 * 10))); do
    socket=$(find "$1" -maxdepth 1 -type s -name "$2" -printf '%f\n' 2>/dev/null | head -n 1)
    [ -n "$socket" ] && { echo "$socket"; return 0; }
    sleep 0.1
  done
  return 1
}

start_sway() {
  needs test sway
  local as_user=() user=lumaterra-test runtime=$work/sway-runtime
  if [ "$(id -u)" -eq 0 ]; then
    if ! id "$user" >/dev/null 2>&1; then
      command -v useradd >/dev/null 2>&1 || skip "running as root without useradd to make a user for sway"
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null
      id "$user" >/dev/null 2>&1 || skip "could not make the user $user for sway"
    fi
    as_user=(runuser -u "$user" --)
    chmod 711 "$work"
  fi
  mkdir -m 700 -p "$runtime"
  [ ${#as_user[@]} -gt 0 ] && chown "$user" "$runtime"
  : >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.txt" 2>&1 &
  compositor=$!
  local socket
  socket=$(wayland_socket_in "$runtime" "wayland-*" 20) || fail "sway did not start: $(tail -n 5 "$work/sway.txt")"
  # Root reaches the user's runtime folder as it is.
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
  for _ in $(seq 100); do
    sway_socket=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n 1)
    [ -n "$sway_socket" ] && return 0
    sleep 0.1
  done
  fail "sway made no IPC socket: $(tail -n 5 "$work/sway.txt")"
}

start_in_session() {  # start_in_session NAME PROGRAM ARGS...: PROGRAM on a session bus of its own
  needs test dbus-run-session
  # The program's own pid, to end it before its session: dbus-run-session
  # ends its bus when its program ends, but not its program when it ends.
  dbus-run-session ${session_config:+--config-file="$session_config"} -- \
    sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0.bus"; echo $$ >"$0.pid"; exec "$@"' \
    "$work/$1" "${@:2}" >"$work/$1.txt" 2>&1 &
  session=$!
  for _ in $(seq 100); do [ -s "$work/$1.pid" ] && [ -s "$work/$1.bus" ] && break; sleep 0.1; done
  compositor=$(cat "$work/$1.pid" 2>/dev/null)
  [ -n "$compositor" ] || fail "$1 did not start on a session bus: $(tail -n 5 "$work/$1.txt")"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(cat "$work/$1.bus")
}

start_kwin() {
  needs test kwin_wayland
  mkdir -p "$work/bin"
  cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
  # Restricted interfaces (fake input) and the screenshot service are
  # otherwise KWin's own desktop's, granted by their programs' .desktop files.
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    start_in_session kwin "$work/bin/kwin_wayland" --virtual --no-lockscreen --socket lum-idle
  wayland_socket_in "$XDG_RUNTIME_DIR" lum-idle 30 >/dev/null || fail "KWin did not start: $(tail -n 5 "$work/kwin.txt")"
  export WAYLAND_DISPLAY=lum-idle
}

idle_monitor_answers() {
  gdbus call --session --dest org.gnome.Mutter.IdleMonitor --object-path /org/gnome/Mutter/IdleMonitor/Core \
    --method org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1
}

start_mutter() {
  needs test mutter gdbus
  start_in_session mutter mutter --headless --wayland --no-x11 --virtual-monitor 1280x720 --wayland-display lum-idle
  for _ in $(seq 300); do
    idle_monitor_answers && break
    process_running "$compositor" || break
    sleep 0.1
  done
  idle_monitor_answers || fail "Mutter's idle monitor did not answer: $(tail -n 5 "$work/mutter.txt")"
  export WAYLAND_DISPLAY=lum-idle
}

