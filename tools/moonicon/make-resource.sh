#!/usr/bin/env bash
# MOONICON: the near side of the Moon from the USGS/Clementine map that
# stellarium-data ships (public domain), projected and reduced by the
# moonicon tool.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/moonicon
mkdir -p "$work"

# A quarter of the map's resolution still gives some 40 map pixels to each
# icon pixel; the box filter averages them evenly.
convert /usr/share/stellarium/textures/moon.png -colorspace Gray -filter Box -resize '512x256!' -depth 8 \
  "pgm:$work/moon-512x256.pgm"
"$tools/moonicon/moonicon" "$work/moon-512x256.pgm" resources/moonicon.bmp "$work/look.ppm"
convert "$work/look.ppm" -scale 800% -define png:exclude-chunks=date,time "$out/moonicon.png"
