#!/usr/bin/env bash
# LUMSAVE.SCR's identity, read from the file with the MinGW-w64 binutils:
# a 64-bit Windows program exporting the platform's procedures by name and
# ordinal under the module name LUMSAVE.SCR, importing only the system's own
# libraries, with string 1 "Lumaterra", the version block and the Windows
# text of the time-zone notice.
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
source "$SOURCE_DIR/tests/support/case.sh"
SCR=${LUM_WINDOWS_SCR:-$SOURCE_DIR/build/windows/LUMSAVE.SCR}
[ -f "$SCR" ] || skip "$SCR has not been built (make windows)"
OBJDUMP=$(command -v x86_64-w64-mingw32-objdump) || skip "x86_64-w64-mingw32-objdump is not installed"
WINDRES=$(command -v x86_64-w64-mingw32-windres) || skip "x86_64-w64-mingw32-windres is not installed"

headers=$("$OBJDUMP" -p "$SCR")
grep -q "file format pei-x86-64" <<<"$headers" || fail "not a 64-bit Windows program"
grep -Eq "^Subsystem[[:space:]]+00000002" <<<"$headers" || fail "not a program of the Windows subsystem"
grep -Eq "^Name[[:space:]]+[0-9a-f]+ LUMSAVE\.SCR$" <<<"$headers" || fail "the export table does not name LUMSAVE.SCR"

# name and ordinal of every export, as "ORDINAL NAME"
exports=$(echo "$headers" | awk '
  /^Export Address Table -- Ordinal Base/ { base = $NF }
  /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
  names && /^\t\[/ { gsub(/[\[\]]/, ""); print $1 + base, $2; next }
  names && !/^\t/ { names = 0 }')
expected="1 SCREENSAVERPROC
2 SCREENSAVERCONFIGUREDIALOG
4 DLGCHANGEPASSWORD
5 DLGGETPASSWORD
6 DLGINVALIDPASSWORD
7 HELPMESSAGEFILTERHOOKFUNCTION
8 NOTZDLG"
[ "$(echo "$exports" | sort -n)" = "$expected" ] ||
  fail "exports differ; expected: $(echo "$expected" | tr '\n' ' ') got: $(echo "$exports" | sort -n | tr '\n' ' ')"
echo "exports: $(echo "$exports" | sort -n | tr '\n' ' ')"

imports=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
[ "$imports" = "GDI32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL " ] ||
  fail "imports other libraries than the system's: $imports"
echo "imports: $imports"

resources=$("$WINDRES" -i "$SCR" -O rc)
grep -Eq '^  1, "Lumaterra"$' <<<"$resources" || fail "string 1 is not \"Lumaterra\""
for value in '"FileDescription", "Lumaterra Screen Saver for Windows"' '"OriginalFilename", "LUMSAVE.SCR"' \
             '"InternalName", "LUMSAVE"' 'BLOCK "080904E4"'; do
  grep -qF "$value" <<<"$resources" || fail "the version block lacks $value"
done
echo "string 1 and the version block: present"

# The time-zone notice keeps the Windows text: AUTOEXEC.BAT's SET statement,
# not what sets a zone on Linux.
notice=$(sed -n '/^7200 DIALOG/,/^END/p' <<<"$resources")
for text in '"No time zone was specified by a SET TZ statement in AUTOEXEC.BAT.  Lumaterra is assuming' \
            '"Specify the time zone with the statement:"' '"SET TZ=tzn[+|-]hh[:mm[:ss]][dzn]"'; do
  grep -qF "$text" <<<"$notice" || fail "the time-zone notice lacks $text"
done
grep -qF /etc/localtime <<<"$notice" && fail "the time-zone notice names /etc/localtime"
echo "the time-zone notice: the Windows text"
