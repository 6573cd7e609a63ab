#!/usr/bin/env bash
# The zones the Windows build reads, under Wine, through lum_zone_table.exe
# (the saver's own clock code), at a January and a July instant of 2027:
#
#  - every name of CLDR's windowsZones.xml, as TZ, is a database zone kept by
#    the Windows zone CLDR maps it to;
#  - fifty of them give the offset and zone name of the Linux build's
#    reading of the database (lumsnap) at the same instants, each named by
#    its own zone's abbreviations (Dublin's and Lisbon's summer is not BST);
#  - TZ ending in blanks and tabs, as a batch file's "set TZ=... && ..."
#    writes it, is read without them, as TZ with none;
#  - a TZ nobody understands gives UTC, named so;
#  - a zone of the Windows settings without a key name (given through the
#    build's zone calls, and Wine's own for Lord Howe) is kept by
#    GetTimeZoneInformation's bias and dates;
#  - with "Adjust for daylight saving time automatically" switched off
#    (through the zone calls) the zone keeps standard time all year.
#
#   LUMSNAP   lumsnap of the Linux build
source "$(dirname "$0")/wine_session.sh"
PROBE=$(dirname "$SCR")/lum_zone_table.exe
ZONE_PROBE=$(dirname "$SCR")/lum_zone_probe.exe
CLDR=/usr/share/unicode/cldr/common/supplemental/windowsZones.xml
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
[ -f "$ZONE_PROBE" ] || skip "$ZONE_PROBE has not been built (make windows)"
[ -f "$CLDR" ] || skip "$CLDR is missing (unicode-cldr-core, tools/install-deps.sh windows)"
[ -n "${LUMSNAP:-}" ] && [ -x "$LUMSNAP" ] || skip "LUMSNAP does not name the Linux build's lumsnap"
CHECK=$SOURCE_DIR/tests/windows/zone_table.py

WINTER=$(date -u -d 2027-01-15T12:00:00Z +%s)
SUMMER=$(date -u -d 2027-07-15T12:00:00Z +%s)

# The six names a user saw give UTC first, then zones of every continent,
# half- and quarter-hour offsets, both hemispheres and zones without
# daylight time. Left out: zones whose rules changed after Wine's own table
# of Windows zones was made (Cairo's daylight time since 2023, Almaty's
# offset since 2024, Asuncion's since 2024), where Wine and the database
# differ, not the saver.
TABLE=(
  Europe/Madrid Europe/Dublin America/Toronto Asia/Hong_Kong Australia/Melbourne Europe/Lisbon
  Europe/London Europe/Berlin Europe/Paris Europe/Rome Europe/Amsterdam Europe/Vienna Europe/Stockholm
  Europe/Warsaw Europe/Athens Europe/Helsinki Europe/Istanbul Europe/Moscow Europe/Kiev
  Africa/Johannesburg Africa/Lagos Africa/Nairobi Africa/Casablanca
  America/New_York America/Chicago America/Denver America/Phoenix America/Los_Angeles America/Anchorage
  America/Halifax America/St_Johns America/Mexico_City America/Bogota America/Sao_Paulo
  America/Buenos_Aires America/Santiago America/Havana
  Pacific/Honolulu Pacific/Auckland Pacific/Chatham
  Asia/Tokyo Asia/Shanghai Asia/Calcutta Asia/Karachi Asia/Jerusalem Asia/Katmandu Asia/Tehran
  Australia/Perth Australia/Adelaide Australia/Lord_Howe
)
[ ${#TABLE[@]} -eq 50 ] || fail "the table holds ${#TABLE[@]} names, not 50"

start_session

# probe OUT ARGS...: lum_zone_table.exe run straight, TZ set by itself.
probe() {
  local out=$1
  shift
  (cd "$(dirname "$SCR")" && "$WINE" "$(basename "$PROBE")" "$@") >"$WORK/$out" 2>"$WORK/$out.err" ||
    fail "lum_zone_table.exe $1 failed: $(cat "$WORK/$out.err")"
  tr -d '\r' <"$WORK/$out" >"$WORK/$out.txt"
}

# ---- Every name CLDR maps ------------------------------------------------
mapfile -t cldr_names < <(python3 -c '
import sys, xml.etree.ElementTree as E
names = {n for e in E.parse(sys.argv[1]).iter("mapZone") for n in e.get("type").split()}
print("\n".join(sorted(names)))' "$CLDR")
# A set to look the table's names up in: a pipe into grep -q would end its
# writer early by SIGPIPE, which pipefail takes for a failure.
declare -A is_cldr_name
for name in "${cldr_names[@]}"; do is_cldr_name[$name]=1; done
for name in "${TABLE[@]}"; do
  [ -n "${is_cldr_name[$name]:-}" ] || fail "$name of the table is no name of $CLDR"
done
probe all.out names "$WINTER" "${cldr_names[@]}"
python3 "$CHECK" mapped "$CLDR" "$WORK/all.out.txt" || fail "not every name CLDR maps is the saver's"

# ---- Fifty of them against Linux ------------------------------------------
probe table.out names "$WINTER,$SUMMER" "${TABLE[@]}"
python3 "$CHECK" linux "$LUMSNAP" "$WORK/table.out.txt" || fail "the table's zones differ from Linux's"

# ---- Blanks at the end of TZ, and a TZ nobody understands ----------------
probe blanks.out names "$WINTER,$SUMMER" "Europe/Madrid $(printf '\t') " "Australia/Melbourne  "
python3 "$CHECK" linux "$LUMSNAP" "$WORK/blanks.out.txt" || fail "a database name with blanks at its end"
probe unknown.out names "$WINTER,$SUMMER" Mars/Olympus
python3 "$CHECK" linux "$LUMSNAP" "$WORK/unknown.out.txt" utc-fallback || fail "a TZ not understood"
# The batch file's own way: cmd's "set TZ=EST5EDT && ..." keeps the blank.
run_in_windows_zone "$WORK/batch.out" "set TZ=EST5EDT && $(basename "$ZONE_PROBE")" ||
  fail "lum_zone_probe.exe failed: $(cat "$WORK/batch.out.err")"
batch=$(tr -d '\r' <"$WORK/batch.out")
echo "set TZ=EST5EDT && lum_zone_probe.exe: $batch"
[[ "$batch" == *"source=0 name=EST5EDT "* ]] ||
  fail "set TZ=EST5EDT && ... is not read as TZ=EST5EDT (source 0, name EST5EDT): $batch"
case "$batch" in *" zone=EST "* | *" zone=EDT "*) ;; *) fail "set TZ=EST5EDT && ... shows no EST or EDT: $batch" ;; esac

# ---- Zones of the Windows settings -----------------------------------------
# Without a key name: the zone calls give Sydney's Windows zone so.
probe nokey.out no-key-name "AUS Eastern Standard Time" "$WINTER,$SUMMER"
python3 "$CHECK" as-linux "$LUMSNAP" Australia/Sydney "$WORK/nokey.out.txt" offset ||
  fail "a zone without a key name is not kept by its bias and dates"
# Wine's own: its rules for Lord Howe match no Windows zone. Only the July
# instant: Wine shifts that zone's daylight time by an hour, not by half.
export TZ=Australia/Lord_Howe
run_in_windows_zone "$WORK/lordhowe.out" "$(basename "$PROBE")" system "$SUMMER" ||
  fail "lum_zone_table.exe system failed: $(cat "$WORK/lordhowe.out.err")"
tr -d '\r' <"$WORK/lordhowe.out" >"$WORK/lordhowe.out.txt"
grep -q '|system||' "$WORK/lordhowe.out.txt" ||
  echo "note: Wine gave Lord Howe a key name this time: $(cat "$WORK/lordhowe.out.txt")"
python3 "$CHECK" as-linux "$LUMSNAP" Australia/Lord_Howe "$WORK/lordhowe.out.txt" linux ||
  fail "Wine's zone without a key name (Lord Howe) is not kept by its bias"
# Daylight time switched off: standard time all year, named so.
probe off.out daylight-off "W. Europe Standard Time" "$WINTER,$SUMMER"
python3 "$CHECK" standard-all-year "$LUMSNAP" Europe/Berlin "$WINTER" "$WORK/off.out.txt" ||
  fail "with daylight saving time switched off the saver does not keep standard time"
