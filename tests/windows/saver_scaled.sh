#!/usr/bin/env bash
# LUMSAVE.SCR under Wine on a screen of many lines, which takes the Linux
# build's scale (2 on 2160 lines): every pixel the saver draws is a square
# of scale by scale pixels of the screen, never blurred, and the picture so
# reduced is lumsnap's of the same instant, for the full-screen saver
# (against lumsnap --scale, reduced the same way) and for the control
# panel's preview (lum_preview_inprocess.exe in a window of the preview's
# size times the scale, against lumsnap's preview of the reduced size).
#
#   LUM_SCREEN   the virtual screen (3840x2160)
#   LUM_SCALE    the scale the saver must take there (2)
#   LUM_SCALED   saver or preview
#   LUM_MIN_SHARE, LUM_MEASURE, LUM_MOON_MEASURE   as for saver_picture.sh
#   LUMSNAP      lumsnap of the Linux build
source "$(dirname "$0")/wine_session.sh"
SCALE=${LUM_SCALE:?LUM_SCALE names the scale}
WHAT=${LUM_SCALED:?LUM_SCALED is saver or preview}
[ -n "${LUMSNAP:-}" ] && [ -x "$LUMSNAP" ] || skip "LUMSNAP does not name the Linux build's lumsnap"
PREVIEW=$(dirname "$SCR")/lum_preview_inprocess.exe
[ "$WHAT" = saver ] || [ -f "$PREVIEW" ] || skip "$PREVIEW has not been built (make windows)"

source "$SOURCE_DIR/tests/windows/scaled_picture.sh"
reduce() { reduce_picture "$1" "$2" "$SCALE" || fail "the picture is not drawn at scale $SCALE"; }

export TZ=UTC0
start_session
# Settings as lumsnap reads them: none, so both use the defaults.
export LUMATERRA_WINDOWS_DIR=$WORK/linux-windows
mkdir -p "$LUMATERRA_WINDOWS_DIR"

if [ "$WHAT" = saver ]; then
  start_saver /s
  shoot_first_frame "$SCREEN"
  reduce "$shot" "$WORK/wine-reduced.png"

  # lumsnap at the scale, on a screen of the same size, reduced the same way.
  export LUMSNAP_AT_SCALE=$LUMSNAP LUM_SCALE=$SCALE
  echo "the screen reduced by $SCALE against lumsnap --scale $SCALE reduced by $SCALE"
  LUMSNAP=$SOURCE_DIR/tests/windows/lumsnap_reduced.sh compare_with_lumsnap "$WORK/wine-reduced.png" "$at" 0.9 \
    "${LUM_MOON_MEASURE:-moon square}=0.85" "text line extent=0.8" ||
    fail "the saver at scale $SCALE is not lumsnap's"

  # The password prompt over it, then Cancel: what the prompt covered is
  # the frame's again, at the scale (the saver reads PWProtected afresh at
  # each key; no password is set, so only Cancel leaves the prompt).
  printf '[Screen Saver.Lumaterra]\r\nPWProtected=1\r\n' >"$WINDOWS_DIR/control.ini"
  # The minute of the first shot: a later one draws a new frame elsewhere.
  minute=$(date -u -d "$at" +%H%M)
  saver=$(xdotool search --onlyvisible --class '^lumsave\.scr$' | head -n1)
  focus_window "$saver"
  xdotool key shift
  prompt=$(wait_for_window "Lumaterra Screen Saver" 15) || fail "a key press did not bring up the password prompt"
  focus_window "$prompt"
  xdotool key Escape
  wait_for_no_window "Lumaterra Screen Saver" 10 || fail "Cancel did not close the password prompt"
  saver_running || fail "Cancel in the password prompt ended the saver"
  sleep 1
  screenshot "$WORK/uncovered.png"
  reduce "$WORK/uncovered.png" "$WORK/uncovered-reduced.png"
  if [ "$(date -u +%H%M)" = "$minute" ]; then
    # The same frame but for the seconds of its text line.
    differing=$(compare -metric AE "$WORK/wine-reduced.png" "$WORK/uncovered-reduced.png" null: 2>&1 || true)
    [ "$differing" -lt 2000 ] ||
      fail "after the prompt, $differing of the saver's pixels differ from the frame before it"
    echo "after the prompt: the frame again, $differing of the saver's pixels changed (the text line)"
  fi
  exit 0
fi

# ---- The preview ----------------------------------------------------------
width=$((200 * SCALE))
height=$((150 * SCALE))
start_program preview "$PREVIEW" "$width" "$height" 12
shot=$WORK/screen.png
lit=0
for _ in $(seq 1 40); do
  sleep 0.5
  FIRST_FRAME_SEEN=$(date -u +%s)
  screenshot "$shot"
  lit=$(convert "$shot" -crop "${width}x${height}+0+0" +repage -fill white +opaque black \
          -format '%[fx:int(mean*30000)]' info:)
  [ "$lit" -gt 3000 ] && [ "$lit" -lt 29000 ] && break
done
[ "$lit" -gt 3000 ] && [ "$lit" -lt 29000 ] || fail "no map appeared in the preview window ($lit lit pixels)"
sleep 1.5
screenshot "$shot"
at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
convert "$shot" -crop "${width}x${height}+0+0" +repage "$WORK/wine.png"
[ -n "${LUM_KEEP_PICTURES:-}" ] && cp "$WORK/wine.png" "$LUM_KEEP_PICTURES/wine-preview-$SCREEN.png"
reduce "$WORK/wine.png" "$WORK/wine-reduced.png"
printf '[Screen Saver.Lumaterra]\nStartupScreen=0\n' >"$LUMATERRA_WINDOWS_DIR/control.ini"
echo "the preview reduced by $SCALE against lumsnap's 200x150"
LUMSNAP_SIZE=200x150 LUM_MEASURE=${LUM_MEASURE:-day side} \
  compare_with_lumsnap "$WORK/wine-reduced.png" "$at" 0.96 "map (same or a neighbouring pixel)=0.8" ||
  fail "the preview at scale $SCALE is not lumsnap's"
for _ in $(seq 1 200); do
  [ -f "$WORK/preview-exit" ] && break
  sleep 0.1
done
[ -f "$WORK/preview-exit" ] || fail "the preview did not end when its window went"
