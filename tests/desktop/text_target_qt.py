#!/usr/bin/env python3
"""text-target, in Qt: a window with a button, a line edit and a password
line edit, for the test of the desktop keyboard's auto-show and suggestions.
Qt reports its focus to the accessibility bus only when the session's
accessibility is on, as the keyboard turns it on. It reads the same commands
as the GTK text-target on standard input: "entry", "button" and "password"
move the focus there, "text" prints the entry's text, "secret" the password
edit's, "quit" ends; it answers each with a line."""
import sys

from PyQt5.QtCore import QSocketNotifier
from PyQt5.QtWidgets import QApplication, QLineEdit, QPushButton, QVBoxLayout, QWidget

# --probe: whether Qt is there, and nothing more.
if "--probe" in sys.argv:
    sys.exit(0)

app = QApplication(sys.argv)
window = QWidget()
window.setWindowTitle("text-target")
box = QVBoxLayout(window)
button = QPushButton("button")
entry = QLineEdit()
password = QLineEdit()
password.setEchoMode(QLineEdit.Password)
box.addWidget(button)
box.addWidget(entry)
box.addWidget(password)
window.show()
button.setFocus()


def command(*_):
    line = sys.stdin.readline().strip()
    if line in ("entry", "button", "password"):
        {"entry": entry, "button": button, "password": password}[line].setFocus()
        print("focus", line, flush=True)
    elif line == "text":
        print("text", entry.text(), flush=True)
    elif line == "secret":
        print("text secret", password.text(), flush=True)
    elif line in ("quit", ""):
        app.quit()


notifier = QSocketNotifier(sys.stdin.fileno(), QSocketNotifier.Read)
notifier.activated.connect(command)
print("ready", flush=True)
sys.exit(app.exec_())
