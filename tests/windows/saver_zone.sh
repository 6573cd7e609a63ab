#!/usr/bin/env bash
# LUMSAVE.SCR /s under Wine with the computer set to a zone of the world:
# Wine takes its Windows zone from the host's TZ, and TZ is then cleared in
# the Windows environment, so that the saver reads the zone of the Windows
# settings as on a real Windows machine. The zone name and local time the
# saver's text line shows (read by lum_zone_probe.exe, the saver's own clock
# code) and the lit half of its map must be lumsnap's for the database zone
# at the same instant.
#
#   LUM_ZONE  the database zone (Europe/Berlin)
#   LUMSNAP   lumsnap of the Linux build
source "$(dirname "$0")/wine_session.sh"
ZONE=${LUM_ZONE:?LUM_ZONE names the zone}
PROBE=$(dirname "$SCR")/lum_zone_probe.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
[ -n "${LUMSNAP:-}" ] && [ -x "$LUMSNAP" ] || skip "LUMSNAP does not name the Linux build's lumsnap"

export TZ=$ZONE
start_session
export LUMATERRA_WINDOWS_DIR=$WORK/linux-windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"

# "utc=... source=3 name=... local=HH:MM:SS zone=... offset=... daylight=..."
run_in_windows_zone "$WORK/probe.txt" "$(basename "$PROBE")" || fail "lum_zone_probe.exe failed: $(cat "$WORK/probe.txt.err")"
probe=$(tr -d '\r' <"$WORK/probe.txt")
echo "Windows: $probe"
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$probe"; }
[ "$(field source)" = 3 ] || fail "the saver did not read the zone of the Windows settings: $probe"
utc=$(field utc)
at=$(date -u -d "@$utc" +%Y-%m-%dT%H:%M:%SZ)
"$LUMSNAP" --at "$at" --size 320x240 --depth 1 --out "$WORK/probe.png" --json >"$WORK/probe.json" ||
  fail "lumsnap failed"
line=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["text_line"])' "$WORK/probe.json")
IFS=: read -r hour minute second <<<"$(field local)"
hour=$((10#$hour))
marker=AM
[ $hour -ge 12 ] && marker=PM
twelve=$((hour % 12 == 0 ? 12 : hour % 12))
want="$twelve:$minute:$second $marker $(field zone) "
echo "lumsnap, TZ=$ZONE: $line"
[[ "$line" == *"$want"* ]] || fail "the saver's line would show '$want'; lumsnap's is '$line'"

# The saver itself: the lit half of its first frame against lumsnap's.
start_saver_in_windows_zone /s
shoot_first_frame zone
echo "zone $ZONE"
compare_with_lumsnap "$shot" "$at" 0.99
