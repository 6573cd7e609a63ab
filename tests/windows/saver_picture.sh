#!/usr/bin/env bash
# LUMSAVE.SCR /s under Wine: after the start-up delay the screen shows the
# map, the text line and the Moon; lumsnap draws the same instant on a
# screen of the same size, and the two pictures are compared: the map, the
# Moon's square and the text line's extent. The Wine picture alone is held
# against the sky as well (tests/support/sky_check.py), since lumsnap shares
# the saver's code.
#
#   LUMSNAP   lumsnap of the Linux build
#   LUM_MIN_SHARE, LUM_MEASURE   the least share of pixels that must match, and
#             which share (see compare_pictures.py)
#   LUM_MOON_MEASURE   which share the Moon's square is held to (the same
#             rule as the map's: "moon square" or its neighbouring-pixel form)
#   LUM_TZ    the TZ both see (UTC0)
#   LUM_SKY   sky options both read from control.ini, as KEY=VALUE words
#             ("SunMark=1 MoonView=1", "Twilight=1"); none by default. Their
#             marks and bands are held against the sky in lumsnap's pictures
#             (tests/sky), which the Wine picture must then match, rather than
#             by sky_check.py
source "$(dirname "$0")/wine_session.sh"

export TZ=${LUM_TZ:-UTC0}
start_session
# Settings as lumsnap reads them: none, so both use the defaults, or the
# one option given to both.
export LUMATERRA_WINDOWS_DIR=$WORK/linux-windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"
if [ -n "${LUM_SKY:-}" ]; then
  printf '[Screen Saver.Lumaterra]\r\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"
  for setting in $LUM_SKY; do printf '%s\r\n' "$setting" >>"$LUMATERRA_WINDOWS_DIR/control.ini"; done
  cp "$LUMATERRA_WINDOWS_DIR/control.ini" "$WINDOWS_DIR/control.ini"
fi

start_saver /s
shoot_first_frame "$SCREEN"

sky_measures=()
[[ "${LUM_SKY:-}" == *SunMark=1* ]] && sky_measures=("sun mark square=0.95")
compare_with_lumsnap "$shot" "$at" 0.9 "${LUM_MOON_MEASURE:-moon square}=0.85" "text line extent=0.8" \
  "${sky_measures[@]}"
# The frame was drawn a few seconds before the shot. The sky options' marks
# are held against the sky in lumsnap's pictures (tests/sky), which this one
# matches; the check here knows only the saver's own map and Moon.
if [ -z "${LUM_SKY:-}" ]; then
  PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$SOURCE_DIR/tests/support/sky_check.py" "$shot" --at "$at" --slack-seconds 62 ||
    fail "the Wine picture disagrees with the sky"
fi
