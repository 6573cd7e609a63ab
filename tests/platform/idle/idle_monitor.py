#!/usr/bin/env python3
"""A stand-in for Mutter's idle monitor on the session bus, for the cases
that look at what the GNOME idle source does around it: GetIdletime is
always 0 ms, and the watches it hands out (AddIdleWatch,
AddUserActiveWatch) never fire, as in a session where someone types on.

Prints "ready" once it owns org.gnome.Mutter.IdleMonitor.
"""
import sys

import dbus
import dbus.service

import bus_stand_in

NAME = "org.gnome.Mutter.IdleMonitor"
PATH = "/org/gnome/Mutter/IdleMonitor/Core"


class IdleMonitor(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.last_watch = 0

    @dbus.service.method(NAME, out_signature="t")
    def GetIdletime(self):
        return dbus.UInt64(0)

    @dbus.service.method(NAME, in_signature="t", out_signature="u")
    def AddIdleWatch(self, interval):
        return self.new_watch()

    @dbus.service.method(NAME, out_signature="u")
    def AddUserActiveWatch(self):
        return self.new_watch()

    @dbus.service.method(NAME, in_signature="u")
    def RemoveWatch(self, watch):
        pass

    def new_watch(self):
        self.last_watch += 1
        return dbus.UInt32(self.last_watch)


if __name__ == "__main__":
    sys.exit(bus_stand_in.serve(NAME, IdleMonitor))
