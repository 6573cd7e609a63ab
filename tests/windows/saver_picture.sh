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
#   LUM_SAVER_OPTION   a line of the saver's section that both read, such as
#             Twilight=1 (none: both use the defaults); the twilight's bands
#             are held to the sky on lumsnap's pictures (tests/sky), which
#             the Wine picture must then match, rather than by sky_check.py
source "$(dirname "$0")/wine_session.sh"

export TZ=${LUM_TZ:-UTC0}
start_session
# Settings as lumsnap reads them: none, so both use the defaults, or the
# one option given to both.
export LUMATERRA_WINDOWS_DIR=$WORK/linux-windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"
if [ -n "${LUM_SAVER_OPTION:-}" ]; then
  printf '[Screen Saver.Lumaterra]\r\n%s\r\n' "$LUM_SAVER_OPTION" >"$WINDOWS_DIR/control.ini"
  cp "$WINDOWS_DIR/control.ini" "$LUMATERRA_WINDOWS_DIR/control.ini"
fi

start_saver /s
shoot_first_frame "$SCREEN"

compare_with_lumsnap "$shot" "$at" 0.9 "${LUM_MOON_MEASURE:-moon square}=0.85" "text line extent=0.8"
[ -z "${LUM_SAVER_OPTION:-}" ] || exit 0
# The frame was drawn a few seconds before the shot.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$SOURCE_DIR/tests/support/sky_check.py" "$shot" --at "$at" --slack-seconds 62 ||
  fail "the Wine picture disagrees with the sky"
