#!/usr/bin/env python3
"""Input as a person gives it, for a Mutter that has no input devices (its
headless mode), through the remote desktop session Mutter offers on the
session bus (org.gnome.Mutter.RemoteDesktop), as a remote desktop server
would give it.

    mutter_input.py     (DBUS_SESSION_BUS_ADDRESS: Mutter's bus)

Reads commands on standard input, one a line, and prints "done N" once
Mutter has taken the Nth:
    move DX DY   the pointer moves by DX, DY pixels
    key CODE     the key of evdev code CODE goes down and up
The session lives as long as this client (Mutter ends it when its caller
leaves the bus), so the seat keeps its pointer and keyboard between
commands. Prints "ready" once the session has started; exit 2 on a
command it does not know.
"""
import sys

import dbus

SERVICE = "org.gnome.Mutter.RemoteDesktop"


def main():
    bus = dbus.SessionBus()
    desktop = dbus.Interface(bus.get_object(SERVICE, "/org/gnome/Mutter/RemoteDesktop"), SERVICE)
    session = dbus.Interface(bus.get_object(SERVICE, desktop.CreateSession()), SERVICE + ".Session")
    session.Start()
    print("ready", flush=True)
    for handled, line in enumerate(sys.stdin, start=1):
        words = line.split()
        if len(words) == 3 and words[0] == "move":
            session.NotifyPointerMotionRelative(dbus.Double(float(words[1])), dbus.Double(float(words[2])))
        elif len(words) == 2 and words[0] == "key":
            for pressed in (True, False):
                session.NotifyKeyboardKeycode(dbus.UInt32(int(words[1])), pressed)
        else:
            print(f"mutter_input: unknown command: {line.strip()}", file=sys.stderr)
            return 2
        print(f"done {handled}", flush=True)
    session.Stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
