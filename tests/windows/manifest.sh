#!/usr/bin/env bash
# LUMSAVE.SCR's application manifest, read back from the file with the
# MinGW-w64 resource lister: resource 1 of type 24 (RT_MANIFEST), an
# assembly that declares the program aware of each monitor's DPI (Windows
# 10's PerMonitorV2, and "true/pm" for Windows 8.1), so that Windows at
# 125 to 200 % does not stretch it blurred, and asks for no more than the
# user's own rights.
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
SCR=${LUM_WINDOWS_SCR:-$SOURCE_DIR/build/windows/LUMSAVE.SCR}
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -f "$SCR" ] || skip "$SCR has not been built (make windows)"
WINDRES=$(command -v x86_64-w64-mingw32-windres) || skip "x86_64-w64-mingw32-windres is not installed"

# The manifest's block of the listing: "1 24 ...", BEGIN, its text, END.
listing=$("$WINDRES" -i "$SCR" -O rc 2>&1) || fail "the resources of $SCR cannot be listed: $(tail -n 1 <<<"$listing")"
block=$(sed -n '/^1 24\b/,/^END/p' <<<"$listing")
python3 - <<'PYTHON' "$block" || fail "the manifest is missing or does not say so"
import re
import sys
import xml.etree.ElementTree as ElementTree

listing = sys.argv[1]
block = re.search(r"^1 24\b[^\n]*\nBEGIN\n(.*?)^END", listing, re.S | re.M)
if block is None:
    print("no resource 1 of type 24 (RT_MANIFEST)")
    sys.exit(1)
# The lister writes the text as C strings, quotes doubled.
text = "".join(re.findall(r'^\s*"(.*)"\s*$', block.group(1), re.M))
text = text.replace('""', '"').replace("\\n", "\n").replace("\\t", "\t").replace("\\r", "")
manifest = ElementTree.fromstring(text)

def values(tag):
    return [e.text.strip() for e in manifest.iter() if e.tag.endswith("}" + tag) and e.text]

checks = [
    ("dpiAwareness", lambda v: v and v[0].split(",")[0].strip() == "PerMonitorV2", "PerMonitorV2 first"),
    ("dpiAware", lambda v: v and v[0].lower() in ("true/pm", "per monitor"), "true/pm"),
]
failed = False
for tag, good, wanted in checks:
    found = values(tag)
    print(f"{tag}: {found[0] if found else 'missing'}")
    if not good(found):
        print(f"{tag} should be {wanted}")
        failed = True
levels = [e.get("level") for e in manifest.iter() if e.tag.endswith("}requestedExecutionLevel")]
print(f"requestedExecutionLevel: {levels[0] if levels else 'missing'}")
if levels != ["asInvoker"]:
    print("requestedExecutionLevel should be asInvoker")
    failed = True
sys.exit(1 if failed else 0)
PYTHON
echo "the manifest: aware of each monitor's DPI, as invoker"
