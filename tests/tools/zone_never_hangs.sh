#!/usr/bin/env bash
# TZ naming what no program can read as a zone: a pipe (which the C library
# would wait on for ever), a folder, a device, and three damaged zone files
# (the header alone, a file cut in half, and one cut after its 32-bit
# part). Every program takes each as a value it does not understand, as
# TZ=Mars/Olympus: one line that says so, the clock in UTC labelled "UTC",
# and its work done within seconds: lumsnap at a given instant and at the
# host's own, lumsave without a display (and its settings), and the hack
# drawing on an X server of its own, where Xvfb and ImageMagick are there.
#
#   LUMSAVE, LUMSNAP, LUMATERRA   the Linux build's programs
set -uo pipefail
support=$(cd "$(dirname "$0")/../support" && pwd)
source "$support/x_server.sh"
# The hack that is drawing, then the X server it draws on.
hack=
server_pid=
ending_order=(hack server_pid)
start_case lum-zone-hang
unset DISPLAY WAYLAND_DISPLAY
export LUMATERRA_WINDOWS_DIR=$work/windows
mkdir -m 700 "$LUMATERRA_WINDOWS_DIR"
printf '[Screen Saver.Lumaterra]\nStartupScreen=0\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"

zone=/usr/share/zoneinfo/Europe/Berlin
[ -f "$zone" ] || skip "no zone database ($zone)"
mkfifo "$work/pipe"
mkdir "$work/folder"
head -c 44 "$zone" >"$work/header-only"
head -c $(($(stat -c %s "$zone") / 2)) "$zone" >"$work/cut-in-half"
python3 - "$zone" "$work/cut-after-32-bit-part" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
isut, isstd, leap, times, types, chars = struct.unpack(">6I", data[20:44])
open(sys.argv[2], "wb").write(data[:44 + times * 5 + types * 6 + chars + leap * 8 + isstd + isut])
PYTHON
values=("$work/pipe" "$work/folder" /dev/zero "$work/header-only" "$work/cut-in-half" "$work/cut-after-32-bit-part")

# check NAME TZ EXPECTED-CODE COMMAND...: within its limit, ended with the
# code, one line on standard error naming the value and UTC.
check() {
  local name=$1 tz=$2 want=$3 code
  shift 3
  TZ=$tz timeout 10 "$@" >"$work/out" 2>"$work/err" </dev/null
  code=$?
  if [ "$code" -eq 124 ]; then fail_later "$name, TZ=$tz: still running after 10 s"; return 1; fi
  [ "$code" -eq "$want" ] || fail_later "$name, TZ=$tz: exit code $code, not $want: $(head -c 300 "$work/err")"
  local lines
  lines=$(grep -c "is no time zone this computer knows; the clock shows UTC" "$work/err")
  [ "$lines" -eq 1 ] || fail_later "$name, TZ=$tz: $lines lines saying the zone is not understood: $(head -c 300 "$work/err")"
  grep -qF "TZ=\"$tz\"" "$work/err" || fail_later "$name, TZ=$tz: the line does not name the value: $(cat "$work/err")"
}

json_field() { python3 -c 'import json,sys; j=json.load(sys.stdin); print(j["zone"][sys.argv[1]] if sys.argv[1] in j["zone"] else j[sys.argv[1]])' "$1"; }

for value in "${values[@]}"; do
  for tz in ":$value" "$value"; do
    if check "lumsnap at a given instant" "$tz" 0 "$LUMSNAP" --at 2024-07-01T12:00:00Z --size 200x150 --json \
      --out "$work/at.png"; then
      [ "$(json_field source <"$work/out")" = utc-fallback ] || fail_later "lumsnap, TZ=$tz: $(cat "$work/out")"
      [ "$(json_field abbreviation <"$work/out")" = UTC ] || fail_later "lumsnap, TZ=$tz: not labelled UTC: $(cat "$work/out")"
      [[ "$(json_field text_line <"$work/out")" == *"12:00:00 PM UTC "* ]] ||
        fail_later "lumsnap, TZ=$tz: the line is not UTC's: $(cat "$work/out")"
    fi
    if check "lumsnap now" "$tz" 0 "$LUMSNAP" --size 200x150 --json --out "$work/now.png"; then
      [ "$(json_field abbreviation <"$work/out")" = UTC ] || fail_later "lumsnap now, TZ=$tz: not labelled UTC"
    fi
    mkdir -p "$work/pictures"
    if check "lumsave /s without a display" "$tz" 0 env LUMATERRA_PICTURES="$work/pictures" "$LUMSAVE" /s; then
      [ -s "$work/pictures/first-frame.png" ] || fail_later "lumsave /s, TZ=$tz: no first frame"
    fi
    rm -rf "$work/pictures"
  done
  echo "TZ=$value and TZ=:$value: lumsnap and lumsave took it as UTC"
done

# The hack on an X server: it says so once and draws the map.
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && command -v import >/dev/null; then
  start_server "$work" 640x480x24
  for value in "${values[@]}"; do
    TZ=":$value" "$LUMATERRA" --root >"$work/hack.out" 2>"$work/hack.err" &
    hack=$!
    shown=
    for _ in $(seq 50); do
      sleep 0.2
      import -window root "$work/shot.png" 2>/dev/null || continue
      if [ "$(convert "$work/shot.png" -format %k info:)" -ge 64 ]; then shown=yes; break; fi
    done
    end_process "$hack" 5 || fail_later "the hack, TZ=:$value: still running 5 s after SIGTERM"
    hack=
    [ -n "$shown" ] || fail_later "the hack, TZ=:$value: no map within 10 s: $(head -c 300 "$work/hack.err")"
    [ "$(grep -c "is no time zone this computer knows; the clock shows UTC" "$work/hack.err")" -eq 1 ] ||
      fail_later "the hack, TZ=:$value: not one line saying so: $(head -c 300 "$work/hack.err")"
    [ -n "$shown" ] && echo "TZ=:$value: the hack drew the map"
  done
elif [ "$failed" -eq 0 ]; then
  # Counted as skipped, not passed: the hack's part did not run.
  skip "the hack not tried: Xvfb, xwininfo or ImageMagick is missing (tools/install-deps.sh test installs them)"
fi
exit "$failed"
