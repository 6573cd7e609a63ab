#!/usr/bin/env bash
# EARTH: the NASA Blue Marble picture that xplanet-images ships (2048 by
# 1024, equirectangular, 180 deg W at the left edge, north up), resampled to
# 620 by 310 and laid out by the earthmap tool.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/earthmap
mkdir -p "$work"

# Lanczos on the 3.3:1 reduction keeps the coasts sharp without ringing
# worth seeing; the exact size is forced, the source being exactly 2:1.
convert /usr/share/xplanet/images/earth.jpg -filter Lanczos -resize '620x310!' -depth 8 \
  "ppm:$work/earth-620x310.ppm"
# One thread: the quantizer's parallel sums would otherwise vary the bytes.
OMP_NUM_THREADS=1 "$tools/earthmap/earthmap" "$work/earth-620x310.ppm" resources/earth.bmp \
  "$work/day.ppm" "$work/day-and-night.ppm"

png() { convert "$1" -define png:exclude-chunks=date,time "${@:3}" "$2"; }
png "$work/day.ppm" "$out/earth.png"
png "$work/day-and-night.ppm" "$out/earth-day-and-night.png"
mkdir -p docs
png "$work/day-and-night.ppm" docs/earth.png -resize 310x155 -colors 128 -strip
