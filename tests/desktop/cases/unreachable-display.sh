#!/usr/bin/env bash
# A display that cannot be opened: one message of the program's own, naming
# the display, and exit code 1, at once. (Without XDG_RUNTIME_DIR the
# desktop's libraries have complaints of their own to make, if asked.) No
# X server of the case's own: none answers at :4093.
source "$(dirname "$0")/../desktop_session.sh"
out=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4093 timeout 20 "$lumsave" /s 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "lumsave ended with $code: $out"
[ "$out" = "lumsave: cannot open the display :4093" ] || fail "lumsave said: $out"
out=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4093 timeout 20 "$hack" --root 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "the hack ended with $code: $out"
[ "$out" = "lumaterra: cannot open the X display :4093" ] || fail "the hack said: $out"
passed
