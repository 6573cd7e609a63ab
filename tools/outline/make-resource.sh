#!/usr/bin/env bash
# MAPDATA: the shorelines of continents, islands and large lakes (GSHHG
# levels 1 and 2, from gmt-gshhg-low) as GMT's coast module dumps them,
# written as the outline stream by the outline tool.
#
# The low resolution with polygons of at least 140 km2 gives about 2,300
# strokes and 46,000 vertices on the 2048 by 1024 grid. Antarctica is taken
# along its grounding line (+ag) rather than the ice-shelf front, which
# brings the outline down to 85.6 S as the saver's map expects.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools="${LUM_TOOLS_BUILD:-build/release}/tools"
out=build/resources
work=$out/outline
mkdir -p "$work"

# GMT keeps a history file in the directory it runs in; the float format is
# named so that no user setting changes the dump.
(cd "$work" && gmt coast -M -W -Dl -A140/1/2+ag -R-180/180/-90/90 --FORMAT_FLOAT_OUT=%.12lg > shore.txt)
"$tools/outline/outline" "$work/shore.txt" resources/mapdata.bin "$work" | tee "$work/report.txt"

png() { convert "$1" -define png:exclude-chunks=date,time "$2"; }
png "$work/mapdata.ppm" "$out/mapdata.png"
png "$work/mapdata-640.ppm" "$out/mapdata-640.png"
