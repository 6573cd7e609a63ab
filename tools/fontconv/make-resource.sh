#!/usr/bin/env bash
# The platform's two raster fonts, from the Adobe Helvetica bitmaps of the
# X11 100-dpi font package: the system font from Helvetica Bold 10 point
# (16 pixels a line, as the system font of a VGA screen) and the dialog font
# from Helvetica 8 point with one blank row on top (13 pixels a line, as
# the 8-point dialog font). The fonts' licence travels with them in
# platform/resources/fonts/NOTICE.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
work=build/resources/fontconv
out=platform/resources/fonts
mkdir -p "$work" "$out"
x11=/usr/share/fonts/X11/100dpi

pcf2bdf "$x11/helvB10.pcf.gz" >"$work/helvB10.bdf"
pcf2bdf "$x11/helvR08.pcf.gz" >"$work/helvR08.bdf"
"$tools/fontconv/fontconv" "$work/helvB10.bdf" "$out/system.fnt" --face System --weight 700
"$tools/fontconv/fontconv" "$work/helvR08.bdf" "$out/dialog.fnt" --face Helv --weight 400 --top-pad 1
