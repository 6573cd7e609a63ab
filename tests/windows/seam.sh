#!/usr/bin/env bash
# The Windows build's win16.h over the real API, under Wine:
# lum_seam_tests.exe (built beside LUMSAVE.SCR) checks the command line of
# today's control panel, window words, dialog procedures, the thread hook,
# the writable resource copies, the MS-DOS clock and the generator.
source "$(dirname "$0")/wine_session.sh"
TESTS=$(dirname "$SCR")/lum_seam_tests.exe
[ -f "$TESTS" ] || skip "$TESTS has not been built (make windows)"
start_session
"$WINE" "$TESTS"
