#!/usr/bin/env bash
# Checks a built lumaterra package: what it holds, what it depends on, what
# lintian says of it, and that its programs run from the unpacked package.
#
#   check_deb.sh lumaterra_<version>_<arch>.deb
set -uo pipefail
deb=$1
case_name=check-deb
source "$(dirname "$0")/../support/case.sh"
[ -f "$deb" ] || fail "no package $deb"
start_case lum-deb

version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Package)" = lumaterra ] || fail "the package is not called lumaterra"

# The runtime libraries only: no compiler, no -dev package, no test tool.
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
  case $dependency in
    libc6 | libgcc-s1 | libstdc++6 | lib*[0-9]* ) ;;
    *) fail "depends on $dependency, which is not a runtime library (Depends: $depends)" ;;
  esac
done
for library in libsdl2 libpng16 libx11 libxext libwayland-client; do
  grep -q "$library" <<<"$depends" || fail "does not depend on $library (Depends: $depends)"
done

expected="./usr/bin/lumsave
./usr/bin/lumsnap
./usr/lib/systemd/user/lumaterra-idle.service
./usr/libexec/xscreensaver/lumaterra
./usr/share/applications/lumsave.desktop
./usr/share/applications/screensavers/lumaterra.desktop
./usr/share/doc/lumaterra/README.Debian
./usr/share/doc/lumaterra/README.md.gz
./usr/share/doc/lumaterra/changelog.gz
./usr/share/doc/lumaterra/copyright
./usr/share/lumaterra/autostart/lumaterra-idle.desktop
./usr/share/man/man1/lumsave.1.gz
./usr/share/man/man1/lumsnap.1.gz
./usr/share/man/man6/lumaterra.6.gz
./usr/share/xscreensaver/config/lumaterra.xml"
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the package holds: $(tr '\n' ' ' <<<"$actual"); wanted: $(tr '\n' ' ' <<<"$expected")"

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
  code=$?
  cat "$work/lintian.txt"
  [ "$code" -eq 0 ] || fail "lintian reports errors"
else
  echo "check-deb: lintian is not installed (tools/install-deps.sh package); not run" >&2
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in "$root/usr/bin/lumsave" "$root/usr/bin/lumsnap" "$root/usr/libexec/xscreensaver/lumaterra"; do
  name=$(basename "$program")
  printed=$("$program" --version) || fail "$name --version failed"
  [ "$printed" = "$name $version" ] || fail "$name --version printed '$printed', wanted '$name $version'"
  "$program" --help >/dev/null || fail "$name --help failed"
done
LUMATERRA_WINDOWS_DIR=$work TZ=CET-1CEST "$root/usr/bin/lumsnap" --at 2026-12-21T12:00:00Z --size 320x240 \
  --out "$work/earth.png" >/dev/null || fail "the packaged lumsnap made no picture"
[ -s "$work/earth.png" ] || fail "the packaged lumsnap wrote no picture"
grep -qx "Exec=/usr/libexec/xscreensaver/lumaterra --root" "$root/usr/share/applications/screensavers/lumaterra.desktop" ||
  fail "the desktop entry does not run /usr/libexec/xscreensaver/lumaterra"
grep -qx "Exec=/usr/bin/lumsave --panel" "$root/usr/share/applications/lumsave.desktop" ||
  fail "the menu's entry does not open /usr/bin/lumsave --panel"
zcat "$root/usr/share/man/man6/lumaterra.6.gz" | groff -ww -man -z 2>"$work/groff.txt" || true
[ -s "$work/groff.txt" ] && fail "the packaged lumaterra(6) warns: $(cat "$work/groff.txt")"
echo "check-deb: $deb is well"
