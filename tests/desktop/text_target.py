#!/usr/bin/env python3
"""text-target: a GTK window with a button, a text entry and a password
entry, for the test of the desktop keyboard's auto-show and suggestions. GTK
reports its focus to the accessibility bus as any GTK application does. It
reads commands on standard input, one a line: "entry", "button" and
"password" move the focus there, "text" prints the entry's text, "secret"
the password entry's, "quit" ends; it answers each with a line.
text_target_qt.py is the same window in Qt."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

# --probe: whether GTK is there, and nothing more.
if "--probe" in sys.argv:
    sys.exit(0)

window = Gtk.Window(title="text-target")
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
button = Gtk.Button(label="button")
entry = Gtk.Entry()
password = Gtk.Entry()
password.set_visibility(False)
box.add(button)
box.add(entry)
box.add(password)
window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
button.grab_focus()


def command(*_):
    line = sys.stdin.readline().strip()
    if line in ("entry", "button", "password"):
        {"entry": entry, "button": button, "password": password}[line].grab_focus()
        print("focus", line, flush=True)
    elif line == "text":
        print("text", entry.get_text(), flush=True)
    elif line == "secret":
        print("text secret", password.get_text(), flush=True)
    elif line in ("quit", ""):
        Gtk.main_quit()
        return False
    return True


GLib.io_add_watch(sys.stdin, GLib.IO_IN, command)
print("ready", flush=True)
Gtk.main()
