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
source "$(dirname "$0")/../support/case.sh"
start_case lum-untrusted
unset DISPLAY WAYLAND_DISPLAY

planted='[ScreenSaver]\nPassword=PLANTED\n[Screen Saver.Lumaterra]\nPWProtected=1\n'
# name, how the folder is made
make_folder() {
  local dir=$work/$1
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
      printf "$planted" >"$work/elsewhere.ini"
      rm "$dir/control.ini" && ln -s "$work/elsewhere.ini" "$dir/control.ini" ;;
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
  dir=$work/$folder
  failed_before=$failed
  failed=0
  before=$(snapshot "$dir"; md5sum "$work/elsewhere.ini" 2>/dev/null)
  words=$(expected_words "$folder")
  while IFS='|' read -r name command; do
    pictures=$work/pictures-$folder-${name//[ \/]/-}
    mkdir -p "$pictures"
    # shellcheck disable=SC2086
    LUMATERRA_WINDOWS_DIR=$dir LUMATERRA_PICTURES=$pictures timeout 10 $command \
      >"$work/out" 2>"$work/err" </dev/null
    code=$?
    what="$name with the $folder folder"
    [ "$code" -eq 1 ] || fail_later "$what: exit code $code, not 1 ($(head -c 300 "$work/err"))"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail_later "$what: not one line on standard error: $(head -c 300 "$work/err")"
    grep -qF "$dir" "$work/err" || fail_later "$what: the line does not name $dir: $(cat "$work/err")"
    grep -qF "$words" "$work/err" || fail_later "$what: the line does not say '$words': $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail_later "$what: wrote on standard output: $(head -c 300 "$work/out")"
    [ -z "$(ls -A "$pictures")" ] || fail_later "$what: wrote pictures: $(ls -A "$pictures")"
    [ ! -e "$work/snap.png" ] || fail_later "$what: wrote a picture"
    rm -rf "$pictures"
    after=$(snapshot "$dir"; md5sum "$work/elsewhere.ini" 2>/dev/null)
    [ "$after" = "$before" ] || fail_later "$what: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
  done <<EOF
lumsave /s|$LUMSAVE /s
lumsave /c|$LUMSAVE /c
lumsnap|$LUMSNAP --out $work/snap.png
lumaterra|$LUMATERRA --root
EOF
  [ "$failed" -eq 0 ] && echo "$folder: every program refused it, with one line, and wrote nothing"
  [ "$failed_before" -eq 0 ] || failed=1
done
exit "$failed"
