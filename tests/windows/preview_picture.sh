#!/usr/bin/env bash
# The preview's picture under Wine: the saver's map scaled into a 200 by 150
# window (lum_preview_inprocess.exe runs LumRunPreview in a window of its
# own process, where Wine shows a child window's drawing), compared with
# lumsnap's 200 by 150 screen of the same instant. Without TZ the preview
# shows the computer's own zone, and no start-up sign.
#
#   LUMSNAP   lumsnap of the Linux build
source "$(dirname "$0")/wine_session.sh"
PREVIEW=$(dirname "$SCR")/lum_preview_inprocess.exe
[ -f "$PREVIEW" ] || skip "$PREVIEW has not been built (make windows)"
[ -n "${LUMSNAP:-}" ] && [ -x "$LUMSNAP" ] || skip "LUMSNAP does not name the Linux build's lumsnap"

unset TZ
start_session
# The window stays twelve seconds, or long enough to wait for the shot's
# second of the clock as well (of the next minute, when that second comes
# before the map can be there).
lifetime=12
if [ -n "${LUM_SHOT_SECOND:-}" ]; then
  wait=$(( (10#$LUM_SHOT_SECOND - $(date -u +%-S) + 60) % 60 ))
  [ $wait -lt 6 ] && wait=$((wait + 60))
  lifetime=$((wait + 10))
fi
start_program preview "$PREVIEW" 200 150 $lifetime

# One tick of start-up delay, then the first frame: wait for the window to
# show more than the black of its background, then a moment more.
shot=$WORK/screen.png
lit=0
for _ in $(seq 1 40); do
  sleep 0.5
  FIRST_FRAME_SEEN=$(date -u +%s)
  screenshot "$shot"
  lit=$(convert "$shot" -crop 200x150+0+0 +repage -fill white +opaque black \
          -format '%[fx:int(mean*30000)]' info:)
  [ "$lit" -gt 3000 ] && [ "$lit" -lt 29000 ] && break
done
[ "$lit" -gt 3000 ] && [ "$lit" -lt 29000 ] || fail "no map appeared in the preview window ($lit lit pixels)"
sleep 1.5
shot_second
screenshot "$shot"
# The saver takes its instant from the computer's UTC clock.
at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
# The preview's own window first: a count of others is worth something only
# where the search finds the program's windows at all.
windows=$(xdotool search --onlyvisible --class '^lum_preview_inprocess\.exe$' getwindowgeometry %@ 2>/dev/null |
          grep 'Geometry:' || true)
grep -q 'Geometry: 200x150$' <<<"$windows" || fail "no 200x150 window of lum_preview_inprocess.exe was found: ${windows:-none at all}"
others=$(grep -vc 'Geometry: 200x150$' <<<"$windows" || true)
[ "$others" = 0 ] || fail "another window (the time-zone notice?) opened beside the preview: $(tr '\n' ' ' <<<"$windows")"
convert "$shot" -crop 200x150+0+0 +repage "$WORK/wine.png"
[ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$WORK/wine.png" "$LUM_KEEP_PICTURES/wine-preview.png"

mkdir -p "$WORK/linux-windows"
printf '[Screen Saver.Lumaterra]\nStartupScreen=0\n' >"$WORK/linux-windows/control.ini"
echo "preview 200x150"
# Scaled so small, the two platforms' stretches pick neighbouring pixels in
# many places; but the day side must lie where lumsnap's does: one hour of
# the Earth's turn (15 degrees, 4 of the preview's map columns) brings the
# share of pixels on the same side of the terminator from 98 % down to 94 %.
LUMATERRA_WINDOWS_DIR=$WORK/linux-windows LUMSNAP_SIZE=200x150 LUM_MEASURE=${LUM_MEASURE:-day side} \
  compare_with_lumsnap "$WORK/wine.png" "$at" 0.96 "map (same or a neighbouring pixel)=0.8" ||
  fail "the preview's picture is not lumsnap's"
[ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$WORK/lumsnap.png" "$LUM_KEEP_PICTURES/lumsnap-preview.png"

for _ in $(seq 1 $((lifetime * 10 + 80))); do
  [ -f "$WORK/preview-exit" ] && break
  sleep 0.1
done
[ -f "$WORK/preview-exit" ] || fail "the preview did not end when its window went"
code=$(cat "$WORK/preview-exit")
[ "$code" = 0 ] || fail "the preview ended with exit code $code, expected 0"
echo "the preview ended with its window, exit code 0"
