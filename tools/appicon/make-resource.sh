#!/usr/bin/env bash
# Icon group 100: a small globe half in daylight, painted by the appicon tool
# from the NASA Blue Marble picture that xplanet-images ships.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/appicon
mkdir -p "$work"

convert /usr/share/xplanet/images/earth.jpg -filter Box -resize '512x256!' -depth 8 "ppm:$work/world-512x256.ppm"
"$tools/appicon/appicon" "$work/world-512x256.ppm" resources/lumsave.ico "$work/look.ppm"
convert "$work/look.ppm" -scale 800% -define png:exclude-chunks=date,time "$out/lumsave-icon.png"
