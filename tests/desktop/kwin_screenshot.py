#!/usr/bin/env python3
"""The screen of a KWin on the session bus as a picture, through KWin's own
screenshot service (org.kde.KWin.ScreenShot2), which answers a client like
this one only when KWin was started with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1.

    kwin_screenshot.py RAW     (DBUS_SESSION_BUS_ADDRESS: KWin's bus)

Writes the pixels of the active screen into RAW as KWin gives them (32
bits a pixel, blue first) and prints "WIDTH HEIGHT STRIDE FORMAT" (FORMAT:
Qt's image format number), for ImageMagick to read.
"""
import os
import sys

import dbus


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    bus = dbus.SessionBus()
    shots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2")
    reading, writing = os.pipe()
    try:
        results = shots.CaptureActiveScreen({}, dbus.types.UnixFd(writing))
    finally:
        os.close(writing)
    with open(argv[1], "wb") as out, os.fdopen(reading, "rb") as pixels:
        out.write(pixels.read())
    print(results["width"], results["height"], results["stride"], results["format"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
