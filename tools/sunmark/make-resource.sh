#!/usr/bin/env bash
# SUNMARK: the Sun mark over the point under the Sun, drawn by the sunmark
# tool from its own definition; the mask table it writes beside the picture
# is the one render/sun_mark.cpp holds.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/sunmark
mkdir -p "$work"
"$tools/sunmark/sunmark" resources/sunmark.bmp "$work/sunmark-mask.inc" "$work/look.ppm"
convert "$work/look.ppm" -scale 800% -define png:exclude-chunks=date,time "$out/sunmark.png"
