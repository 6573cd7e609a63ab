#!/usr/bin/env bash
# Remakes every data file under resources/ from the public data sets that
# Debian packages: each maker in tools/*/ has a make-resource.sh, run here in
# name order with the release build's tools at hand. Every maker writes the
# same bytes for the same inputs, and a PNG of what it made under
# build/resources/ to look at.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build test resources
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p build/resources
for maker in tools/*/make-resource.sh; do
  [ -f "$maker" ] || continue
  echo "== $maker"
  bash "$maker"
done
