# A private session bus for a test, and an application holding an inhibitor
# of the screen saver on it (the test's inhibit_client, in $inhibit_client),
# for the cases of lumsave --idle (sourced after case.sh; $work holds their
# files, and the clients' ids go to the array clients, ended with the test).

start_bus() {  # a private session bus, from dbus-run-session, for the watcher and the clients
  needs test dbus-run-session
  dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1"; exec sleep 120' sh "$work/bus.txt" \
    >"$work/bus-out.txt" 2>&1 &
  bus=$!
  for _ in $(seq 100); do [ -s "$work/bus.txt" ] && break; sleep 0.1; done
  [ -s "$work/bus.txt" ] || fail "dbus-run-session gave no bus: $(cat "$work/bus-out.txt")"
  export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.txt")
}

inhibit() {  # inhibit PATH: a client holding an inhibitor on object PATH, once it has its cookie
  rm -rf "$work/client"
  mkdir -p "$work/client"
  "$inhibit_client" "$work/client" "$1" >"$work/client.txt" 2>&1 &
  clients+=($!)
  for _ in $(seq 100); do [ -s "$work/client/cookie" ] && return 0; sleep 0.1; done
  fail "the client got no cookie from $1: $(cat "$work/client.txt")"
}

uninhibit() {  # the client lets its inhibitor go (UnInhibit), and is done once it says so
  touch "$work/client/release"
  for _ in $(seq 50); do [ -s "$work/client/released" ] && return 0; sleep 0.1; done
  fail "UnInhibit failed: $(cat "$work/client.txt")"
}
