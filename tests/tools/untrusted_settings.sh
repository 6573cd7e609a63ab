#!/usr/bin/env bash
# Every Linux program with LUMATERRA_WINDOWS_DIR naming a settings folder
# that is not to be trusted: another user's (made as root and given to
# "nobody"), one that others may write to, and a link in control.ini's
# place. Each program ends with exit code 1 and one line that names the
# folder, writes nothing (no picture either) and leaves the folder as it
# was, planted password and all.
#
#   LUMSAVE, LUMSNAP, LUMATERRA   the Linux build's programs
set -uo pipefail
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lum-untrusted.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

planted='[ScreenSaver]\nPassword=PLANTED\n[Screen Saver.Lumaterra]\nPWProtected=1\n'
# name, how the folder is made
make_folder() {
  local dir=$WORK/$1
  mkdir -p "$dir"
  printf "$planted" >"$dir/control.ini"
  case $1 in
    others-user)
      [ "$(id -u)" -eq 0 ] || return 1
      chown -R nobody "$dir" || return 1 ;;
    world-writable) chmod 0777 "$dir" ;;
    group-writable) chmod 0770 "$dir" ;;
    control-ini-link)
      chmod 0700 "$dir"
      printf "$planted" >"$WORK/elsewhere.ini"
      rm "$dir/control.ini" && ln -s "$WORK/elsewhere.ini" "$dir/control.ini" ;;
  esac
}
expected_words() {
  case $1 in
    others-user) echo "belongs to another user" ;;
    world-writable) echo "may be written by others (mode 0777)" ;;
    group-writable) echo "may be written by others (mode 0770)" ;;
    control-ini-link) echo "control.ini is a symbolic link" ;;
  esac
}
# The folder's entries, modes, owners, link targets and contents.
snapshot() { (cd "$1" && ls -lA --time-style=+ . && find . -type f -exec md5sum {} + | sort) 2>&1; }

for folder in others-user world-writable group-writable control-ini-link; do
  if ! make_folder "$folder"; then
    echo "$folder: cannot be made here (needs root), not tried"
    continue
  fi
  dir=$WORK/$folder
  failed_before=$failed
  failed=0
  before=$(snapshot "$dir"; md5sum "$WORK/elsewhere.ini" 2>/dev/null)
  words=$(expected_words "$folder")
  while IFS='|' read -r name command; do
    pictures=$WORK/pictures-$folder-${name//[ \/]/-}
    mkdir -p "$pictures"
    # shellcheck disable=SC2086
    LUMATERRA_WINDOWS_DIR=$dir LUMATERRA_PICTURES=$pictures timeout 10 $command \
      >"$WORK/out" 2>"$WORK/err" </dev/null
    code=$?
    what="$name with the $folder folder"
    [ "$code" -eq 1 ] || fail "$what: exit code $code, not 1 ($(head -c 300 "$WORK/err"))"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$what: not one line on standard error: $(head -c 300 "$WORK/err")"
    grep -qF "$dir" "$WORK/err" || fail "$what: the line does not name $dir: $(cat "$WORK/err")"
    grep -qF "$words" "$WORK/err" || fail "$what: the line does not say '$words': $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$what: wrote on standard output: $(head -c 300 "$WORK/out")"
    [ -z "$(ls -A "$pictures")" ] || fail "$what: wrote pictures: $(ls -A "$pictures")"
    [ ! -e "$WORK/snap.png" ] || fail "$what: wrote a picture"
    rm -rf "$pictures"
    after=$(snapshot "$dir"; md5sum "$WORK/elsewhere.ini" 2>/dev/null)
    [ "$after" = "$before" ] || fail "$what: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
  done <<EOF
lumsave /s|$LUMSAVE /s
lumsave /c|$LUMSAVE /c
lumsnap|$LUMSNAP --out $WORK/snap.png
lumaterra|$LUMATERRA --root
EOF
  [ "$failed" -eq 0 ] && echo "$folder: every program refused it, with one line, and wrote nothing"
  [ "$failed_before" -eq 0 ] || failed=1
done
exit "$failed"
