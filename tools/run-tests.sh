#!/usr/bin/env bash
# Runs the tests of a ctest preset (make test, make asan-test) and says in
# one line which tests were skipped and why: a test skips (exit code 77)
# where a tool or LUMSAVE.SCR is missing, and ctest counts a skip as passed.
# In CI (CI=true) a skipped test fails the run, so that a missing install
# step cannot pass as "100% tests passed".
#
#   tools/run-tests.sh PRESET [CTEST OPTIONS...]
#
# The results of the run are kept in build/tests-PRESET.xml (JUnit).
set -uo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: tools/run-tests.sh PRESET [CTEST OPTIONS...]" >&2; exit 2; }
preset=$1
shift
results=$PWD/build/tests-$preset.xml
mkdir -p build
rm -f "$results"

ctest --preset "$preset" --output-junit "$results" "$@"
status=$?
[ -f "$results" ] || exit $(( status ? status : 1 ))

python3 tools/skipped_tests.py "$results" "$PWD"
case $? in
  0) ;;
  1)
    if [ "${CI:-}" = true ]; then
      echo "CI=true: a skipped test counts as failed here; install what it lacks (tools/install-deps.sh, make windows)"
      [ $status -ne 0 ] || status=1
    fi ;;
  *) [ $status -ne 0 ] || status=1 ;;
esac
exit $status
