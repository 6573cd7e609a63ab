#!/usr/bin/env bash
# The place of the saver's zone as the Windows build finds it, under Wine,
# through lum_zone_table.exe: a zone TZ names and the zone of the Windows
# settings (Wine's, from the Linux zone it runs in) each go through CLDR's
# table to a zone of the database, whose place is that of the database's
# zone1970.tab; a name the database has since renamed takes the new zone's
# place, and a POSIX rule, UTC and a zone nobody knows have none.
source "$(dirname "$0")/wine_session.sh"
PROBE=$(dirname "$SCR")/lum_zone_table.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
[ -f /usr/share/zoneinfo/zone1970.tab ] || skip "zone1970.tab is missing (tzdata)"

start_session

# NAME|LATITUDE|LONGITUDE as zone1970.tab gives the zone's place, or NAME|none.
expected() {
  local name=$1 zone=$2
  [ -n "$zone" ] || { echo "$name|none"; return; }
  awk -v zone="$zone" -v name="$name" -F'\t' '$3 == zone {
      c = $2; split("", p)
      n = match(substr(c, 2), /[+-]/) + 1
      lat = substr(c, 1, n - 1); lon = substr(c, n)
      printf "%s|%.4f|%.4f\n", name, dms(lat, 2), dms(lon, 3); exit }
    function dms(t, d,   s, v) {
      s = substr(t, 1, 1) == "-" ? -1 : 1
      v = substr(t, 2, d) + substr(t, 2 + d, 2) / 60 + (length(t) > 3 + d ? substr(t, 4 + d, 2) / 3600 : 0)
      return s * v }' /usr/share/zoneinfo/zone1970.tab
}

cases=(
  "Europe/Berlin|Europe/Berlin"
  ":Australia/Sydney|Australia/Sydney"
  "America/Santiago|America/Santiago"
  "Asia/Calcutta|Asia/Kolkata"
  "JST-9|"
  "UTC|"
  "Mars/Olympus|"
)
names=()
want=""
for c in "${cases[@]}"; do
  names+=("${c%%|*}")
  want+="$(expected "${c%%|*}" "${c#*|}")"$'\n'
done
(cd "$(dirname "$SCR")" && "$WINE" "$(basename "$PROBE")" places "${names[@]}") >"$WORK/places.out" 2>"$WORK/places.err" ||
  fail "lum_zone_table.exe places failed: $(cat "$WORK/places.err")"
got=$(tr -d '\r' <"$WORK/places.out")
[ "$got"$'\n' = "$want" ] || fail "the zones' places differ from zone1970.tab's:
$(diff <(printf '%s' "$want") <(printf '%s\n' "$got"))"
echo "$got"

# The zone of the Windows settings: Wine's for the Linux zone it runs in.
export TZ=Australia/Sydney
run_in_windows_zone "$WORK/system.out" "$(basename "$PROBE")" places system ||
  fail "lum_zone_table.exe places system failed: $(cat "$WORK/system.out.err")"
got=$(tr -d '\r' <"$WORK/system.out")
want=$(expected system Australia/Sydney)
[ "$got" = "$want" ] || fail "the Windows settings' zone in Sydney has the place '$got', not '$want'"
echo "$got"
passed "the zones' places"
