#!/usr/bin/env bash
# SAVESIGN: the start-up sign, drawn by the savesign tool from the world
# picture and the Moon picture made before it (earthmap and moonicon come
# first in name order) and lettered in Adobe Helvetica Bold from
# xfonts-100dpi (whose licence allows copying and modifying): the name at
# 24 points, the words "screen saver" at 10 points, the face and size of the
# platform's system font (tools/fontconv).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/savesign
mkdir -p "$work"

fonts=/usr/share/fonts/X11/100dpi
pcf2bdf -o "$work/title.bdf" "$fonts/helvB24.pcf.gz"
pcf2bdf -o "$work/subtitle.bdf" "$fonts/helvB10.pcf.gz"
"$tools/savesign/savesign" resources/earth.bmp resources/moonicon.bmp "$work/title.bdf" "$work/subtitle.bdf" \
  resources/savesign.bmp "$work/look.ppm"

png() { convert "$1" -define png:exclude-chunks=date,time "${@:3}" "$2"; }
png "$work/look.ppm" "$out/savesign.png"
# As it stands on the light grey screen.
convert -size 447x278 xc:'rgb(192,192,192)' "$work/look.ppm" -geometry +40+40 -composite \
  -define png:exclude-chunks=date,time "$out/savesign-on-screen.png"
mkdir -p docs
png "$work/look.ppm" docs/savesign.png -strip
