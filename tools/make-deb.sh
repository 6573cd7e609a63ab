#!/usr/bin/env bash
# lumaterra_<version>_amd64.deb in build/deb: dpkg-buildpackage builds the
# binary package from a copy of the sources (it writes its results beside
# the source folder, so the copy keeps them inside build/), then the
# package is checked (tests/install/check_deb.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Lumaterra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$packaged" != "$version" ]; then
  echo "make-deb: debian/changelog is at $packaged, the project at $version: add a changelog entry" >&2
  exit 1
fi
out=build/deb
source_copy=$out/lumaterra-$version
rm -rf "$out"
mkdir -p "$source_copy"
tar --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -xf - -C "$source_copy"
(cd "$source_copy" &&
  DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc 2>/dev/null || echo 2)}" dpkg-buildpackage -us -uc -b) \
  >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; echo "make-deb: see $out/build.log" >&2; exit 1; }
deb=$out/lumaterra_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "make-deb: dpkg-buildpackage made no $deb" >&2; exit 1; }
tests/install/check_deb.sh "$deb"
echo "$deb"
