#!/usr/bin/env bash
# Installs the Debian packages that a part of the build needs, when any is
# missing. Idempotent: with everything present it only checks and returns.
#
#   tools/install-deps.sh build       compiler, CMake, Ninja, the resource compiler, and the
#                                     libraries the programs link (libpng, SDL2, Xlib, RandR,
#                                     Wayland, xkbcommon, sd-bus) with the Wayland protocols' XML the
#                                     idle sources are made from
#   tools/install-deps.sh test        test and benchmark libraries, the reference ephemeris (with
#                                     numpy for the tests that read every pixel of a picture), the
#                                     zone database and faketime for the clock's tests, the
#                                     X server, Wayland compositor, window manager (openbox),
#                                     xscreensaver, mate-screensaver and tools of the desktop tests,
#                                     sway, KWin and Mutter with a session bus (dbus-run-session) and
#                                     gsettings for the idle and saver-service tests (with wtype and
#                                     grim for the saver's input and screen on sway), and groff and
#                                     man for the manual pages
#   tools/install-deps.sh package     Debian's packaging tools and lintian, for make deb
#   tools/install-deps.sh fuzz        clang with libFuzzer
#   tools/install-deps.sh resources   the public data sets and converters behind resources/
#   tools/install-deps.sh windows     MinGW-w64 for LUMSAVE.SCR (and CLDR's Windows zones with
#                                     the zone database for its table of zone names), and Wine
#                                     with a virtual X screen for its tests
#
# Several groups may be named at once.
set -euo pipefail

packages_for() {
  case "$1" in
    build)
      echo cmake ninja-build g++ make pkg-config binutils-mingw-w64-x86-64 cpp \
           libpng-dev libsdl2-dev libx11-dev libxext-dev libwayland-dev libxss-dev libxrandr-dev \
           wayland-protocols plasma-wayland-protocols libsystemd-dev libxkbcommon-dev ;;
    test)
      echo libgtest-dev libgmock-dev libbenchmark-dev python3 python3-ephem python3-numpy tzdata faketime desktop-file-utils \
           xvfb xauth xdotool x11-utils imagemagick weston openbox xscreensaver xscreensaver-data groff man-db dpkg-dev \
           xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils \
           sway kwin-wayland mutter mate-screensaver dbus-daemon libglib2.0-bin python3-dbus python3-gi wtype grim ;;
    package)
      echo debhelper dpkg-dev fakeroot lintian ;;
    fuzz)
      echo clang libclang-rt-dev ;;
    resources)
      echo xplanet-images gmt gmt-gshhg-low stellarium-data libimagequant-dev imagemagick \
           xfonts-100dpi pcf2bdf ;;
    windows)
      echo cmake ninja-build make g++-mingw-w64-x86-64 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 \
           python3 tzdata unicode-cldr-core wine64 xvfb xauth xdotool x11-utils imagemagick ;;
    *)
      echo "install-deps: unknown group '$1' (build, test, package, fuzz, resources, windows)" >&2
      return 1 ;;
  esac
}

wanted=()
for group in "${@:-build}"; do
  read -r -a list <<<"$(packages_for "$group")"
  wanted+=("${list[@]}")
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
command=(apt-get install -y --no-install-recommends "${missing[@]}")
explain() {
  echo "install-deps: these Debian packages are missing and could not be installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Run this as root (or with sudo), then try again:" >&2
  echo "  apt-get update && ${command[*]}" >&2
  exit 1
}
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  { apt-get update -qq && "${command[@]}"; } || explain
elif command -v sudo >/dev/null 2>&1; then
  { sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    sudo env DEBIAN_FRONTEND=noninteractive "${command[@]}"; } || explain
else
  explain
fi
