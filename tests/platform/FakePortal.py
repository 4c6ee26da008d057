#!/usr/bin/python3
"""The desktop portal's settings interface, as far as the appearance tests need it, on whatever
session bus DBUS_SESSION_BUS_ADDRESS names.

Options:
  --no-read-one   answers ReadOne as a portal of the older version does: no such method
  --fail          answers every read with an error
  --hang          never answers a read

Commands on standard input, one a line; each is answered with "ok" (or "error ...") on standard
output, and "ready" is printed once the portal's name is owned. The end of input ends the portal.
  store NAMESPACE KEY SIGNATURE JSON    keeps a value for the reads
  change NAMESPACE KEY SIGNATURE JSON   keeps it and tells it by SettingChanged
A value is written in JSON (NaN allowed) and sent with the D-Bus signature given: u, i, d, s, b,
or a structure of those such as (ddd).
"""

import json
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
OBJECT_PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"

BASIC = {
    "u": dbus.UInt32,
    "i": dbus.Int32,
    "d": dbus.Double,
    "s": dbus.String,
    "b": dbus.Boolean,
}


def make_value(signature, value, variant_level=0):
    if signature.startswith("(") and signature.endswith(")"):
        inner = signature[1:-1]
        if len(inner) != len(value):
            raise ValueError("the structure %s wants %d members" % (signature, len(inner)))
        return dbus.Struct([make_value(t, v) for t, v in zip(inner, value)], signature=inner,
                           variant_level=variant_level)
    return BASIC[signature](value, variant_level=variant_level)


class Settings(dbus.service.Object):
    def __init__(self, bus, mode):
        super().__init__(bus, OBJECT_PATH)
        self.mode = mode
        self.values = {}

    def _lookup(self, namespace, key, variant_level, reply, error):
        if self.mode == "hang":
            return
        if self.mode == "fail":
            error(dbus.exceptions.DBusException("the portal fails", name="org.freedesktop.portal.Error.Failed"))
            return
        if (namespace, key) not in self.values:
            error(dbus.exceptions.DBusException("no such setting", name="org.freedesktop.portal.Error.NotFound"))
            return
        signature, value = self.values[(namespace, key)]
        reply(make_value(signature, value, variant_level))

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v", async_callbacks=("reply", "error"))
    def ReadOne(self, namespace, key, reply, error):
        if self.mode == "no-read-one":
            error(dbus.exceptions.DBusException("no ReadOne here", name="org.freedesktop.DBus.Error.UnknownMethod"))
            return
        self._lookup(namespace, key, 1, reply, error)

    # The older method wraps the value in one more variant.
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v", async_callbacks=("reply", "error"))
    def Read(self, namespace, key, reply, error):
        self._lookup(namespace, key, 2, reply, error)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    def command(self, line):
        words = line.split(None, 4)
        if len(words) != 5 or words[0] not in ("store", "change"):
            raise ValueError("not a command: " + line)
        verb, namespace, key, signature, text = words
        value = json.loads(text)
        converted = make_value(signature, value, 1)
        self.values[(namespace, key)] = (signature, value)
        if verb == "change":
            self.SettingChanged(namespace, key, converted)


def main():
    modes = {"--no-read-one": "no-read-one", "--fail": "fail", "--hang": "hang"}
    mode = "normal"
    for arg in sys.argv[1:]:
        if arg not in modes:
            print("unknown option " + arg, file=sys.stderr)
            return 2
        mode = modes[arg]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    settings = Settings(bus, mode)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    pending = b""

    def on_input(fd, condition):
        nonlocal pending
        data = os.read(fd, 4096)
        if not data:
            loop.quit()
            return False
        pending += data
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            line = line.decode().strip()
            if not line:
                continue
            try:
                settings.command(line)
                print("ok", flush=True)
            except Exception as e:  # told to the test, which fails on it
                print("error %s" % e, flush=True)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
    print("ready", flush=True)
    loop.run()
    del name
    return 0


if __name__ == "__main__":
    sys.exit(main())
