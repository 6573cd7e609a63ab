#!/usr/bin/env bash
# The settings dialog under Wine on a screen of LUM_SCREEN takes the Linux
# build's scale of that screen (1 up to 2159 lines, 2 on 2160): it stands
# that many times as large as its template lays it out at 96 dpi (Wine's),
# measured by lum_dialog_probe.exe against the dialog base units of the
# template's font ("Helv", 8 points) and its size, 189 by 89 units.
#
#   LUM_SCREEN   the virtual screen
#   LUM_SCALE    the scale the dialog must take there
source "$(dirname "$0")/wine_session.sh"
PROBE=$(dirname "$SCR")/lum_dialog_probe.exe
[ -f "$PROBE" ] || skip "$PROBE has not been built (make windows)"
SCALE=${LUM_SCALE:?LUM_SCALE names the scale}

export TZ=UTC0
open_settings
measured=$({ "$WINE" "$PROBE" --size "Lumaterra Screen Saver" Helv 8 || true; } | tr -d '\r')
# "client WxH units X Y"
read -r _ size _ unit_x unit_y <<<"$measured"
[ -n "${unit_y:-}" ] || fail "the probe did not measure the settings dialog: $measured"
width=${size%x*}
height=${size#*x}
python3 - "$width" "$height" "$unit_x" "$unit_y" "$SCALE" "$SCREEN" <<'PYTHON' || fail "the settings dialog is not at scale $SCALE"
import sys
width, height, unit_x, unit_y, scale = (int(v) for v in sys.argv[1:6])
plain_width, plain_height = 189 * unit_x // 4, 89 * unit_y // 8
across, down = width / plain_width, height / plain_height
print(f"on {sys.argv[6]}: the settings dialog is {width}x{height}, {across:.2f} and {down:.2f} times "
      f"its {plain_width}x{plain_height} at 96 dpi")
for name, ratio in (("across", across), ("down", down)):
    if abs(ratio - scale) > 0.08 * scale:
        print(f"FAILED: {name} it is {ratio:.2f} times as large, expected {scale}")
        sys.exit(1)
PYTHON
xdotool key Escape
code=$(wait_for_exit 15) || fail "the settings dialog did not close on Escape"
[ "$code" = 1 ] || fail "the settings mode ended with exit code $code, expected 1"
