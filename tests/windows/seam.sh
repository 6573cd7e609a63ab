#!/usr/bin/env bash
# The Windows build's win16.h over the real API, under Wine:
# lum_seam_tests.exe (built beside LUMSAVE.SCR) checks the command line of
# today's control panel, window words, dialog procedures, the thread hook,
# the writable resource copies, the MS-DOS clock and the generator.
source "$(dirname "$0")/wine_session.sh"
TESTS=$(dirname "$SCR")/lum_seam_tests.exe
[ -f "$TESTS" ] || skip "$TESTS has not been built (make windows)"
start_session
code=0
timeout -k 5 120 "$WINE" "$TESTS" || code=$?
[ "$code" -ne 124 ] && [ "$code" -ne 137 ] || fail "$(basename "$TESTS") still ran after 120 s"
exit "$code"
