"""A white window of the test's own on the X server of $DISPLAY, as
xscreensaver makes one for its hack or another program lays one over the
saver.

    white_window.py LEFT TOP WIDTH HEIGHT SECONDS [ID_FILE]

Maps the window on top, writes its X id (in hex) into ID_FILE once the
server has it, and closes it after SECONDS.
"""

import ctypes
import sys
import time


def main(argv):
    if len(argv) not in (6, 7):
        raise SystemExit(__doc__)
    left, top, width, height = (int(v) for v in argv[1:5])
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint]
                                      + [ctypes.c_ulong] * 2)
    x.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        raise SystemExit("white_window.py: cannot open the display")
    window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), left, top, width, height, 0,
                                   0xFFFFFF, 0xFFFFFF)
    x.XMapRaised(display, window)
    x.XSync(display, 0)
    if len(argv) == 7:
        with open(argv[6], "w") as out:
            out.write(hex(window))
    time.sleep(float(argv[5]))
    x.XCloseDisplay(display)


if __name__ == "__main__":
    main(sys.argv)
