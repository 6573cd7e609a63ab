# A picture drawn at a whole-number scale, reduced to the pixels it was
# drawn with: sourced by saver_scaled.sh and lumsnap_reduced.sh.

# reduce_picture PICTURE OUT SCALE: OUT is PICTURE with each square of SCALE
# by SCALE pixels taken as one pixel. Returns 1, saying why on standard
# error, unless every square is of one colour (a picture drawn at that
# scale and enlarged without blurring).
reduce_picture() {
  local picture=$1 out=$2 scale=$3 size width height differing enlarged
  size=$(identify -format '%wx%h' "$picture") || return 1
  width=${size%x*}
  height=${size#*x}
  if [ $((width % scale)) -ne 0 ] || [ $((height % scale)) -ne 0 ]; then
    echo "$picture is $size, not a whole number of $scale by $scale squares" >&2
    return 1
  fi
  enlarged=$(mktemp "${TMPDIR:-/tmp}/lum-enlarged.XXXXXX.png")
  convert "$picture" -sample "$((width / scale))x$((height / scale))!" "$out" &&
    convert "$out" -sample "${width}x${height}!" "$enlarged" || { rm -f "$enlarged"; return 1; }
  differing=$(compare -metric AE "$picture" "$enlarged" null: 2>&1 || true)
  rm -f "$enlarged"
  if [ "$differing" != 0 ]; then
    echo "$(basename "$picture") ($size): $differing pixels differ from the colour of their $scale by $scale" \
         "square: not drawn at scale $scale, or blurred" >&2
    return 1
  fi
  echo "$(basename "$picture") ($size): every $scale by $scale square is of one colour"
}
