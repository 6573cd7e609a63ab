#!/usr/bin/env python3
"""A stand-in for GNOME's session manager on the session bus, with its
inhibitors alone: Inhibit, Uninhibit, IsInhibited and the InhibitorAdded
and InhibitorRemoved signals, as applications and GNOME Shell's idle
watchers use them. It offers no InhibitedActions property, so that Mutter's
own idle monitor does not see its inhibitors: what keeps idle off is then
the idle source's own asking.

Prints "ready" once it owns org.gnome.SessionManager, and "added at T" and
"removed at T" (T: the monotonic clock, in ms) as inhibitors come and go.
"""
import sys
import time

import dbus
import dbus.service

import bus_stand_in

NAME = "org.gnome.SessionManager"
PATH = "/org/gnome/SessionManager"


def say(what):
    print(f"{what} at {time.monotonic_ns() // 1_000_000}", flush=True)


class SessionManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.inhibitors = {}  # cookie: flags
        self.next_cookie = 1

    @dbus.service.method(NAME, in_signature="susu", out_signature="u")
    def Inhibit(self, app_id, toplevel_xid, reason, flags):
        cookie = self.next_cookie
        self.next_cookie += 1
        self.inhibitors[cookie] = int(flags)
        self.InhibitorAdded(dbus.ObjectPath(f"{PATH}/Inhibitor{cookie}"))
        say("added")
        return cookie

    @dbus.service.method(NAME, in_signature="u")
    def Uninhibit(self, cookie):
        if self.inhibitors.pop(int(cookie), None) is None:
            raise dbus.exceptions.DBusException("no such inhibitor", name=f"{NAME}.GeneralError")
        self.InhibitorRemoved(dbus.ObjectPath(f"{PATH}/Inhibitor{cookie}"))
        say("removed")

    @dbus.service.method(NAME, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return any(held & int(flags) for held in self.inhibitors.values())

    @dbus.service.signal(NAME, signature="o")
    def InhibitorAdded(self, path):
        pass

    @dbus.service.signal(NAME, signature="o")
    def InhibitorRemoved(self, path):
        pass


if __name__ == "__main__":
    sys.exit(bus_stand_in.serve(NAME, SessionManager))
