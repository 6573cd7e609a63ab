"""What every stand-in service of the idle cases does around its object:
take the name on the session bus (refused if another holds it), say
"ready", and serve until SIGTERM."""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib


def serve(name, make_object):
    """Serves make_object(bus) under name; 0 once SIGTERM ended it."""
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    served = make_object(bus)
    owned = dbus.service.BusName(name, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del owned, served
    return 0
