# Taking and looking at screenshots, for the desktop cases (sourced by
# desktop_session.sh, whose $work holds them and whose `fail` ends a case).
# Regions are ImageMagick geometries, WIDTHxHEIGHT+LEFT+TOP.

shot() {  # shot NAME: a screenshot of the whole screen; prints its path
  local path=$work/$1.png
  import -window root "$path"
  [ -n "${LUM_DESKTOP_SHOTS:-}" ] && mkdir -p "$LUM_DESKTOP_SHOTS" && cp "$path" "$LUM_DESKTOP_SHOTS/$case_name-$1.png"
  echo "$path"
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# differing_pixels A B [REGION]: how many pixels of REGION differ; when the
# two cannot be compared (pictures of different sizes), ImageMagick's
# complaint instead, and status 1.
differing_pixels() {
  local region=${3:+[$3]} out
  out=$(compare -metric AE "$1$region" "$2$region" null: 2>&1)
  [[ "$out" =~ ^[0-9.e+]+$ ]] || { echo "$out"; return 1; }
  awk -v n="$out" 'BEGIN { print n + 0 }'
}

# share_of_colour PICTURE COLOUR [REGION]: the share of its pixels that are
# COLOUR. Told by their difference from COLOUR, which is black there alone:
# a picture recoloured twice, once for COLOUR and once for the rest, counts
# every pixel when COLOUR is the colour it recolours to first.
share_of_colour() {
  local region=${3:+[$3]}
  convert "$1$region" \( +clone -fill "$2" -colorize 100 \) -compose difference -composite \
    -fill white +opaque black -colorspace gray -format "%[fx:1 - mean]" info:
}

# only_seconds_differ A B LEAST WHAT: fails, saying "N pixels WHAT", unless
# LEAST to 9999 pixels differ between the pictures: the seconds of the text
# line and nothing more.
only_seconds_differ() {
  local differing
  differing=$(differing_pixels "$1" "$2") || fail "the pictures cannot be compared: $differing"
  awk -v n="$differing" -v least="$3" 'BEGIN { exit !(n + 0 >= least && n + 0 < 10000) }' || fail "$differing pixels $4"
}

region_of() {  # region_of LEFT TOP RIGHT BOTTOM: the rectangle as a region
  echo "$(($3 - $1))x$(($4 - $2))+$1+$2"
}

ink_pixels() {  # ink_pixels PICTURE REGION: how many pixels of REGION are not white
  convert "$1[$2]" -fill black +opaque white -fill white -opaque white -colorspace gray \
    -format "%[fx:round((1 - mean) * w * h)]" info:
}

# shows_the_sky PICTURE [OPTIONS]: fails unless the saver's picture holds
# against the sky of now (see tests/support/sky_check.py), its frame drawn at
# most a minute ago; skips the case (77) without PyEphem.
shows_the_sky() {
  local at out code
  at=$(date -u +%Y-%m-%dT%H:%M:%SZ)
  out=$(PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../support/sky_check.py" "$1" \
        --at "$at" --slack-seconds 62 "${@:2}")
  code=$?
  [ "$code" -eq 77 ] && { echo "skipped: $out"; exit 77; }
  [ "$code" -eq 0 ] || fail "the picture disagrees with the sky: $out"
}

# shows_what_lumsnap_draws PICTURE AT: fails unless the saver's screen (or
# window) taken at AT (UTC, 2026-06-21T12:00:00Z) is lumsnap's picture of an
# instant of the minute before, pixel for pixel but for the text line's
# seconds (see same_as_lumsnap.py). LUMSNAP names lumsnap.
shows_what_lumsnap_draws() {
  [ -n "${LUMSNAP:-}" ] || fail "LUMSNAP does not name lumsnap"
  local out
  out=$(PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/same_as_lumsnap.py" "$1" \
        "$LUMSNAP" --at "$2") || fail "the picture is not lumsnap's: $out"
}

# The first frame comes on the sixth tick after the start-up sign; on a
# loaded machine later. Waits until the screen (or the REGION of it, a crop
# geometry) shows colours and no longer the sign's light grey, up to half a
# minute more.
wait_for_map() {  # wait_for_map [REGION]
  local picture=$work/waiting-for-map.png colours grey
  sleep 6.5
  for _ in $(seq 60); do
    sleep 0.5
    import -window root "$picture"
    [ -n "${1:-}" ] && convert "$picture" -crop "$1" +repage "$picture"
    colours=$(identify -format %k "$picture")
    grey=$(share_of_colour "$picture" "rgb(192,192,192)")
    at_least "$colours" 64 && ! at_least "$grey" 0.3 && break
  done
  sleep 0.5  # the frame's last puts
}
