#!/usr/bin/env bash
# The text line in the control panel's preview under Wine (the preview in a
# window of LUM_PREVIEW of lum_preview_inprocess.exe): never cut at the
# preview's edges. In Windows' own 152 by 112 preview the line does not fit
# and is left out; in a larger one it is whole, inside the preview.
#
#   LUM_PREVIEW   the preview's size, WxH
#   LUM_LINE      "left out" or "whole"
source "$(dirname "$0")/wine_session.sh"
PREVIEW=$(dirname "$SCR")/lum_preview_inprocess.exe
[ -f "$PREVIEW" ] || skip "$PREVIEW has not been built (make windows)"
SIZE=${LUM_PREVIEW:?LUM_PREVIEW gives the preview size}
WANT=${LUM_LINE:?LUM_LINE is "left out" or "whole"}
width=${SIZE%x*}
height=${SIZE#*x}

export TZ=UTC0
start_session
start_program preview "$PREVIEW" "$width" "$height" 12

# The map first (the line comes with it), then a moment more.
shot=$WORK/screen.png
lit=0
for _ in $(seq 1 40); do
  sleep 0.5
  screenshot "$shot"
  lit=$(convert "$shot" -crop "${SIZE}+0+0" +repage -fill white +opaque black -format '%[fx:int(mean*30000)]' info:)
  [ "$lit" -gt 2000 ] && [ "$lit" -lt 29000 ] && break
done
[ "$lit" -gt 2000 ] || fail "no map appeared in the $SIZE preview ($lit lit pixels)"
sleep 1.5
screenshot "$shot"
convert "$shot" -crop "${SIZE}+0+0" +repage "$WORK/preview.png"
[ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$WORK/preview.png" "$LUM_KEEP_PICTURES/preview-line-$SIZE.png"
# The columns of the line's green ink: "none", or "FIRST LAST".
convert "$WORK/preview.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' "$WORK/ink.png"
count=$(convert "$WORK/ink.png" -format '%[fx:int(mean*w*h+0.5)]' info:)
shown=none
if [ "$count" -gt 0 ]; then
  # The ink's bounding box, WxH+X+Y.
  box=$(convert "$WORK/ink.png" -format '%@' info:)
  ink_width=${box%%x*}
  ink_x=${box#*+}
  ink_x=${ink_x%%+*}
  shown="$ink_x $((ink_x + ink_width - 1))"
fi
echo "$SIZE preview: the line's ink spans columns ${shown}"
case "$WANT" in
  "left out")
    [ "$shown" = none ] || fail "$SIZE preview: the line is shown (columns $shown), expected it left out" ;;
  whole)
    [ "$shown" != none ] || fail "$SIZE preview: no line, expected it whole" ;;
  *) fail "LUM_LINE is \"$WANT\"" ;;
esac
if [ "$shown" != none ]; then
  read -r first last <<<"$shown"
  [ "$first" -gt 0 ] && [ "$last" -lt $((width - 1)) ] ||
    fail "$SIZE preview: the line reaches the preview's edge (columns $first to $last of 0 to $((width - 1))): cut"
fi
