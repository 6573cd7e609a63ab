#!/usr/bin/env bash
# The programs as a user gets them: installed by cmake --install into a
# folder of the case's own, then looked at and run from there.
#
#   installed_case.sh CASE BUILD_DIR VERSION
#
# layout                what is installed where, and each program's --help,
#                       --version and exit codes
# manual-pages          each page renders with man and groff without a
#                       warning and names every option, variable and file
# zone-papers           the pages and lumaterra.xml say where the zone comes
#                       from, and Pacific time only when none is known
# xscreensaver-session  Debian's xscreensaver under Xvfb runs the installed
#                       hack: -activate shows the map, -deactivate ends it
# mate-screensaver-session
#                       mate-screensaver under Xvfb and a private session
#                       bus runs the hack that the package's desktop entry
#                       names: --activate shows the map
# versions              debian/changelog and the Windows version resource
#                       give the project's version
#
# A case that lacks a tool is skipped (exit 77) and says which.
set -uo pipefail
case_name=$1 build=$2 version=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/support/x_server.sh"
# What the case started and has not seen end, ended in this order (the X
# server after what runs on it), each waited for.
hack_pid=
xscreensaver_pid=
server_pid=
ending_order=(hack_pid xscreensaver_pid server_pid)
start_case lum-installed
chmod 755 "$work"

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || fail "cmake --install: $(cat "$work/install.txt")"
hack=$prefix/libexec/xscreensaver/lumaterra

# run EXPECTED_CODE COMMAND...: runs it with its output in $work/out and
# $work/err, and fails unless it ends with EXPECTED_CODE.
run() {
  local want=$1
  shift
  "$@" >"$work/out" 2>"$work/err" </dev/null
  local code=$?
  [ "$code" -eq "$want" ] || fail "$* ended with $code, wanted $want; stderr: $(cat "$work/err")"
}
one_line_on_stderr() {
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1: wanted one line on stderr, got: $(cat "$work/err")"
  grep -q "^$2: " "$work/err" || fail "$1: the line does not name $2: $(cat "$work/err")"
}

case $case_name in
layout)
  expected="bin/lumsave
bin/lumsnap
lib/systemd/user/lumaterra-idle.service
libexec/xscreensaver/lumaterra
share/applications/lumsave.desktop
share/applications/screensavers/lumaterra.desktop
share/doc/lumaterra/LICENSE
share/doc/lumaterra/README.md
share/lumaterra/autostart/lumaterra-idle.desktop
share/man/man1/lumsave.1
share/man/man1/lumsnap.1
share/man/man6/lumaterra.6
share/xscreensaver/config/lumaterra.xml"
  actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  [ "$actual" = "$expected" ] || fail "installed: $(echo "$actual" | tr '\n' ' '), wanted: $(echo "$expected" | tr '\n' ' ')"
  for p in bin/lumsave bin/lumsnap libexec/xscreensaver/lumaterra; do
    [ -x "$prefix/$p" ] || fail "$p is not executable"
  done
  grep -qx "Exec=$hack --root" "$prefix/share/applications/screensavers/lumaterra.desktop" ||
    fail "the desktop entry does not run the installed hack: $(cat "$prefix/share/applications/screensavers/lumaterra.desktop")"
  # The watcher's unit and autostart entry run the installed lumsave; the
  # entry stays where no session reads it until a user copies it.
  grep -qx "ExecStart=$prefix/bin/lumsave --idle" "$prefix/lib/systemd/user/lumaterra-idle.service" ||
    fail "the user unit does not run the installed lumsave --idle: $(cat "$prefix/lib/systemd/user/lumaterra-idle.service")"
  grep -qx "Exec=$prefix/bin/lumsave --idle" "$prefix/share/lumaterra/autostart/lumaterra-idle.desktop" ||
    fail "the autostart entry does not run the installed lumsave --idle"
  # The applications menu opens the screen-saver panel.
  grep -qx "Exec=$prefix/bin/lumsave --panel" "$prefix/share/applications/lumsave.desktop" ||
    fail "the menu's entry does not open the installed panel: $(cat "$prefix/share/applications/lumsave.desktop")"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    # The screen savers' own category is no main one of the menus, which
    # the validator hints at; anything else is wrong.
    for entry in lumsave.desktop screensavers/lumaterra.desktop; do
      out=$(desktop-file-validate "$prefix/share/applications/$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
      out=$(grep -v 'hint: value "Screensaver;" for key "Categories"' <<<"$out")
      [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
    done
  fi

  for program in "$prefix/bin/lumsave" "$prefix/bin/lumsnap" "$hack"; do
    name=$(basename "$program")
    for flag in --version -V; do
      run 0 "$program" "$flag"
      [ "$(cat "$work/out")" = "$name $version" ] || fail "$name $flag printed '$(cat "$work/out")', wanted '$name $version'"
      [ -s "$work/err" ] && fail "$name $flag wrote to stderr: $(cat "$work/err")"
    done
    for flag in --help -h; do
      run 0 "$program" "$flag"
      grep -q "^usage: $name" "$work/out" || fail "$name $flag printed no usage: $(cat "$work/out")"
      grep -q "$name(" "$work/out" || fail "$name $flag does not name its manual page"
    done
  done
  # Usage errors: 2 and one line. lumsave takes every command line, as the
  # Windows one does, so it has none.
  run 2 "$prefix/bin/lumsnap" --bogus
  one_line_on_stderr "lumsnap --bogus" lumsnap
  run 2 "$prefix/bin/lumsnap" --depth 5
  one_line_on_stderr "lumsnap --depth 5" lumsnap
  run 2 "$hack" --bogus
  one_line_on_stderr "lumaterra --bogus" lumaterra
  run 2 "$hack" --depth
  one_line_on_stderr "lumaterra --depth" lumaterra
  # Runtime failures: 1 and one line.
  run 1 env LUMATERRA_DEPTH=24 "$prefix/bin/lumsave" /s
  one_line_on_stderr "lumsave with LUMATERRA_DEPTH=24" lumsave
  run 1 env -u WAYLAND_DISPLAY DISPLAY=:4093 "$hack" --root
  one_line_on_stderr "lumaterra without a display" lumaterra
  run 1 env LUMATERRA_WINDOWS_DIR="$work" "$prefix/bin/lumsnap" --at 2026-12-21T12:00:00Z --out "$work/no/such/folder/x.png"
  one_line_on_stderr "lumsnap into a missing folder" lumsnap
  # Done: 0, the settings mode included (the dialog runs on the headless
  # screen and its picture is written).
  mkdir -p "$work/pictures"
  run 0 env -u DISPLAY -u WAYLAND_DISPLAY LUMATERRA_PICTURES="$work/pictures" LUMATERRA_WINDOWS_DIR="$work" \
    timeout 60 "$prefix/bin/lumsave" /c
  run 0 env LUMATERRA_WINDOWS_DIR="$work" TZ=CET-1CEST "$prefix/bin/lumsnap" --at 2026-12-21T12:00:00Z \
    --size 320x240 --out "$work/snap.png"
  [ -s "$work/snap.png" ] || fail "lumsnap wrote no picture"
  ;;

manual-pages)
  command -v man >/dev/null 2>&1 || skip "man is not installed (tools/install-deps.sh test installs man-db)"
  needs test groff
  for page in man1/lumsave.1 man1/lumsnap.1 man6/lumaterra.6; do
    file=$prefix/share/man/$page
    name=$(basename "$page" | sed 's/\.[0-9]$//')
    grep -q "^\.TH .* \"Lumaterra $version\"" "$file" || fail "$page does not give the version $version: $(head -n 1 "$file")"
    warnings=$(groff -ww -man -z "$file" 2>&1)
    [ -z "$warnings" ] || fail "groff -ww $page: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings=w -l "$file" >"$work/page.txt" 2>"$work/err" ||
      fail "man -l $page failed: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "man -l $page warned: $(cat "$work/err")"
    page_text=$(col -b <"$work/page.txt")
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
      grep -q "^$section" <<<"$page_text" || fail "$page has no $section section"
    done
    # Every option that the program's --help lists is in its page.
    program=$prefix/bin/$name
    [ "$name" = lumaterra ] && program=$hack
    for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      grep -q -- "$option" <<<"$page_text" || fail "$page does not describe $option"
    done
    for word in TZ LUMATERRA_WINDOWS_DIR XDG_CONFIG_HOME control.ini win.ini; do
      grep -q "$word" <<<"$page_text" || fail "$page does not name $word"
    done
    if [ "$name" != lumsnap ]; then
      for word in LUMATERRA_DEPTH LUMATERRA_SCALE; do
        grep -q "$word" <<<"$page_text" || fail "$page does not name $word"
      done
    fi
  done
  ;;

zone-papers)
  # What the pages and the settings file say of the time zone is what the
  # programs do: the computer's zone, TZ in every form, and Pacific time
  # with its notice only when no zone is known at all.
  command -v groff >/dev/null 2>&1 || skip "groff is not installed (tools/install-deps.sh test installs it)"
  xml=$prefix/share/xscreensaver/config/lumaterra.xml
  description=$(sed -n '/<_description>/,/<\/_description>/p' "$xml" | tr -s '[:space:]' ' ')
  [ -n "$description" ] || fail "lumaterra.xml has no description"
  for paper in man1/lumsave.1 man1/lumsnap.1 man6/lumaterra.6 lumaterra.xml; do
    if [ "$paper" = lumaterra.xml ]; then
      text=$description
    else
      # One long line without hyphenation, so that a sentence is one string.
      text=$(groff -man -Tascii -rHY=0 -rLL=1000n "$prefix/share/man/$paper" 2>/dev/null | col -b | tr -s '[:space:]' ' ')
    fi
    old=$(grep -Eo "([Ww]ithout (it|TZ)[,;]? (North American )?Pacific time|Pacific time (is assumed )?without it)[^.]*" <<<"$text")
    [ -z "$old" ] || fail "$paper still says that without TZ Pacific time is assumed: \"$old\""
    for words in /etc/localtime "no zone is known"; do
      grep -qF -- "$words" <<<"$text" || fail "$paper does not say \"$words\""
    done
    # lumsnap(1) sends the reader to lumsave(1) for the forms.
    if [ "$paper" != man1/lumsnap.1 ]; then
      grep -qF Europe/Berlin <<<"$text" || fail "$paper names no zone of the database"
    else
      grep -qF "forms that lumsave(1) takes" <<<"$text" || fail "$paper does not send the reader to lumsave(1)"
    fi
  done
  lumsave_page=$(groff -man -Tascii -rHY=0 -rLL=1000n "$prefix/share/man/man1/lumsave.1" 2>/dev/null | col -b | tr -s '[:space:]' ' ')
  # Each form of TZ: the short one, a database name, a zone file, the POSIX rules.
  for form in EST5EDT Europe/Berlin ":path" "CET-1CEST,M3.5.0,M10.5.0/3" "gives UTC"; do
    grep -qF -- "$form" <<<"$lumsave_page" || fail "lumsave(1) does not name the TZ form $form"
  done
  ;;

xscreensaver-session)
  needs test xscreensaver xscreensaver-command Xvfb xwininfo import convert
  # xscreensaver runs no hack for root: as root the session runs as a
  # system user of its own, made here the first time.
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    user=lumaterra-test
    if ! id "$user" >/dev/null 2>&1; then
      command -v useradd >/dev/null 2>&1 || skip "running as root without useradd to make a user for xscreensaver"
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null
      id "$user" >/dev/null 2>&1 || skip "could not make the user $user for xscreensaver"
    fi
    as_user=(runuser -u "$user" --)
  fi
  home=$work/home
  mkdir -p "$home"
  cat >"$home/.xscreensaver" <<XSCREENSAVER
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
splash:		False
fade:		False
unfade:		False
dpmsEnabled:	False
programs:	"Lumaterra"  $hack --root \\n\\

XSCREENSAVER
  [ ${#as_user[@]} -gt 0 ] && chown -R "$user" "$home"

  start_server "$work" 1024x768x24 -ac
  display=$DISPLAY
  session=(env -i HOME="$home" DISPLAY="$display" PATH=/usr/bin:/bin TZ=CET-1CEST
           ASAN_OPTIONS="${ASAN_OPTIONS:-}"
           LSAN_OPTIONS="$(desktop_leak_options)")
  command_() { timeout -k 5 30 "${as_user[@]}" "${session[@]}" xscreensaver-command "$@" >>"$work/command.txt" 2>&1; }

  "${as_user[@]}" "${session[@]}" xscreensaver -no-splash -verbose >"$work/xscreensaver.txt" 2>&1 &
  xscreensaver_pid=$!
  # On a loaded machine xscreensaver may take many seconds to answer; one
  # that ended (it ends without a word when it cannot open the display) no
  # longer will.
  for _ in $(seq 300); do
    command_ -version && break
    kill -0 "$xscreensaver_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! command_ -version; then
    how="it does not answer"
    kill -0 "$xscreensaver_pid" 2>/dev/null || { wait "$xscreensaver_pid"; how="it ended with $?"; xscreensaver_pid=; }
    fail "xscreensaver did not start ($how): $(tail -n 5 "$work/xscreensaver.txt"); $(tail -n 1 "$work/command.txt")"
  fi

  command_ -activate || fail "xscreensaver-command -activate: $(cat "$work/command.txt")"
  # The hack that xscreensaver forked: the installed program on its window.
  for _ in $(seq 100); do
    hack_pid=$(sed -n "s|.*forked \"$hack --root\" in pid \([0-9]*\) on window.*|\1|p" "$work/xscreensaver.txt" | tail -n 1)
    [ -n "$hack_pid" ] && break
    sleep 0.1
  done
  [ -n "$hack_pid" ] || fail "xscreensaver did not run the hack: $(tail -n 8 "$work/xscreensaver.txt")"
  # The map: the colours of the world picture on a black screen, where the
  # start-up screen is light grey.
  shown=
  for _ in $(seq 30); do
    sleep 1
    DISPLAY=$display import -window root "$work/shot.png" 2>/dev/null || continue
    colours=$(convert "$work/shot.png" -format %k info:)
    grey=$(convert "$work/shot.png" -fill black +opaque "rgb(192,192,192)" -fill white -opaque "rgb(192,192,192)" \
           -colorspace gray -format "%[fx:mean]" info:)
    if [ "${colours:-0}" -ge 64 ] && awk -v g="${grey:-1}" 'BEGIN { exit !(g < 0.1) }'; then
      shown=yes
      break
    fi
  done
  [ -n "$shown" ] ||
    fail "no map on the screen after 30 s (${colours:-no} colours, ${grey:-no} grey); $(tail -n 8 "$work/xscreensaver.txt")"
  kill -0 "$hack_pid" 2>/dev/null || fail "the hack is not running while the map is shown"

  command_ -deactivate || fail "xscreensaver-command -deactivate: $(cat "$work/command.txt")"
  for _ in $(seq 50); do kill -0 "$hack_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$hack_pid" 2>/dev/null && fail "the hack still runs 5 s after -deactivate"
  ended_hack=$hack_pid
  hack_pid=
  command_ -exit || fail "xscreensaver-command -exit: $(tail -n 1 "$work/command.txt")"
  for _ in $(seq 100); do kill -0 "$xscreensaver_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$xscreensaver_pid" 2>/dev/null && fail "xscreensaver still runs 10 s after -exit"
  wait "$xscreensaver_pid"
  xscreensaver_pid=
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error|core dumped|pid $ended_hack .*(crashed|exited with)" \
       "$work/xscreensaver.txt"; then
    fail "the hack did not end cleanly"
  fi
  ;;

mate-screensaver-session)
  needs test mate-screensaver mate-screensaver-command gsettings dbus-run-session unshare python3 Xvfb import
  # mate-screensaver runs a hack only from the folders it knows (its own and
  # xscreensaver's, /usr/libexec/xscreensaver), so the entry is tried as the
  # package installs it: the build staged for /usr, its hack folder laid
  # over the system's in a mount namespace of the case's own.
  hacks=/usr/libexec/xscreensaver
  [ -d "$hacks" ] || skip "$hacks is missing (tools/install-deps.sh test installs xscreensaver)"
  stage=$work/stage
  DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/stage.txt" 2>&1 ||
    fail "cmake --install into the stage: $(cat "$work/stage.txt")"
  entry=$stage/usr/share/applications/screensavers/lumaterra.desktop
  grep -qx "Exec=$hacks/lumaterra --root" "$entry" || fail "the package's entry does not run $hacks/lumaterra: $(cat "$entry")"
  namespace=(unshare --mount --propagation private)
  [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
  "${namespace[@]}" true 2>/dev/null || skip "no mount namespace can be made here (${namespace[*]})"
  read -r map_w map_h < <(LUMATERRA_WINDOWS_DIR=$work "$stage/usr/bin/lumsnap" --size 1024x768 --json --out "$work/snap.png" |
                          python3 -c 'import json, sys; m = json.loads(sys.stdin.readline())["map"]; print(m["right"] - m["left"], m["bottom"] - m["top"])')
  [ -n "$map_h" ] || fail "lumsnap did not give the map's size"

  start_server "$work" 1024x768x24
  mkdir -p "$work/config" "$work/home"
  # The session: its settings in a key file of its own (a private
  # XDG_CONFIG_HOME; the memory backend would not reach mate-screensaver),
  # the one theme Lumaterra, no lock; mate-screensaver activated once it
  # answers, the screen looked at until the map is there, then ended by its
  # pid. The map is found as map_place.py finds it on a screenshot.
  cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
mount --bind "$stage$hacks" "$hacks" || exit 3
export HOME=$work/home XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=MATE
export XDG_DATA_DIRS=$stage/usr/share:/usr/share TZ=CET-1CEST LSAN_OPTIONS="$(desktop_leak_options)"
gsettings set org.mate.screensaver mode single &&
  gsettings set org.mate.screensaver themes "['screensavers-lumaterra']" &&
  gsettings set org.mate.screensaver lock-enabled false || exit 4
mate-screensaver --no-daemon --debug >"$work/mate-screensaver.txt" 2>&1 &
saver=\$!
code=5
for _ in \$(seq 100); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.1; done
if mate-screensaver-command --activate >"$work/command.txt" 2>&1; then
  code=6
  for _ in \$(seq 30); do
    sleep 1
    import -window root "$work/shot.png" 2>/dev/null || continue
    if python3 - "$work/shot.png" <<'FIND'
import sys
sys.path.insert(0, "$source_dir/tests/support")
from png_reader import read_png
import map_place
shot = read_png(sys.argv[1])
box = map_place.find_map(shot.rows, [($map_w, $map_h)])
sys.exit(0 if box is not None and map_place.is_whole_map(shot.rows, box) else 1)
FIND
    then
      code=0
      break
    fi
  done
  mate-screensaver-command --deactivate >>"$work/command.txt" 2>&1
fi
kill -TERM "\$saver"
wait "\$saver"
exit "\$code"
SESSION
  chmod +x "$work/session.sh"
  timeout -k 5 90 "${namespace[@]}" dbus-run-session -- "$work/session.sh" >"$work/session.txt" 2>&1
  code=$?
  case $code in
  0) ;;
  3) skip "the hack folder cannot be laid over $hacks here: $(tail -n 2 "$work/session.txt")" ;;
  4) fail "gsettings could not set mate-screensaver's theme: $(tail -n 3 "$work/session.txt")" ;;
  5) fail "mate-screensaver-command --activate: $(cat "$work/command.txt"); $(tail -n 5 "$work/mate-screensaver.txt")" ;;
  6) fail "no map of ${map_w}x$map_h on the screen within 30 s; $(grep -m 3 'command for job\|Could not' "$work/mate-screensaver.txt")" ;;
  *) fail "the session ended with $code: $(tail -n 5 "$work/session.txt")" ;;
  esac
  grep -q "Setting command for job: '$hacks/lumaterra --root'" "$work/mate-screensaver.txt" ||
    fail "mate-screensaver did not run the package's hack: $(grep -m 3 'command for job' "$work/mate-screensaver.txt")"
  ;;

versions)
  command -v dpkg-parsechangelog >/dev/null 2>&1 || skip "dpkg-parsechangelog is not installed (dpkg-dev)"
  packaged=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version) || fail "debian/changelog does not parse"
  [ "$packaged" = "$version" ] || fail "debian/changelog is at $packaged, the project at $version"
  rc=$source_dir/resources/lumsave.rc
  grep -q "VALUE \"FileVersion\", \"$version\"" "$rc" || fail "the FileVersion of $rc is not $version"
  grep -q "VALUE \"ProductVersion\", \"$version\(\.0\)*\"" "$rc" || fail "the ProductVersion of $rc is not $version"
  ;;

*)
  fail "unknown case"
  ;;
esac
passed
