#!/usr/bin/env python3
"""A stand-in for Mutter's idle monitor on the session bus, with
GetIdletime alone (always 0 ms): enough for the GNOME idle source to find
it, for the cases that look at what the source does next.

Prints "ready" once it owns org.gnome.Mutter.IdleMonitor.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.gnome.Mutter.IdleMonitor"
PATH = "/org/gnome/Mutter/IdleMonitor/Core"


class IdleMonitor(dbus.service.Object):
    @dbus.service.method(NAME, out_signature="t")
    def GetIdletime(self):
        return dbus.UInt64(0)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    monitor = IdleMonitor(bus, PATH)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del name, monitor
    return 0


if __name__ == "__main__":
    sys.exit(main())
