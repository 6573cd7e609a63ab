#!/usr/bin/env bash
# lumsnap at a scale, its picture reduced to the saver's own pixels: the
# arguments are lumsnap's, with --scale LUM_SCALE added; the picture --out
# names is then checked to be whole squares of the scale and reduced in
# place (scaled_picture.sh). The JSON lumsnap prints is of the saver's own
# pixels already.
#
#   LUMSNAP_AT_SCALE   lumsnap of the Linux build
#   LUM_SCALE          the scale
set -euo pipefail
source "$(dirname "$0")/scaled_picture.sh"
out=lumaterra.png
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [ "${args[i]}" = --out ] && out=${args[i + 1]}
done
"${LUMSNAP_AT_SCALE:?LUMSNAP_AT_SCALE names lumsnap}" "$@" --scale "${LUM_SCALE:?LUM_SCALE names the scale}"
reduced=$(mktemp "${TMPDIR:-/tmp}/lum-reduced.XXXXXX.png")
reduce_picture "$out" "$reduced" "$LUM_SCALE" >/dev/null || { rm -f "$reduced"; exit 1; }
mv "$reduced" "$out"
