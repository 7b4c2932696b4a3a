#!/usr/bin/python3
"""The built program's windows under a headless Wayland compositor: every
window it shows modally is a child of the main window.

Run inside a D-Bus session of its own, as CTest does:
    dbus-run-session -- /usr/bin/python3 tst_waylandparents.py PROGRAM
A headless weston activates no window, as it has no keyboard, so the main
window never becomes the active one. No keyboard can type there either: the
test fills the edits and presses the buttons over the AT-SPI bus, as a screen
reader does, and reads from the client's protocol log (WAYLAND_DEBUG) which
toplevel the program names as each window's parent.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import Gio, GLib

from accessibletree import check, find, pump, start_accessibility_bus, walk, windows

MAIN_TITLE = "Kelm War Tabellentool"
CODE_TITLE = "Tabellencode"
BOX_TITLE = "kelm_ttool"
SOCKET = "kelm-test-wayland-parents"
TIMEOUT = 30

HEADER = (("Liga", "liga"), ("Clan 1", "wolf"), ("Clan 2", "falke"))
GENERATE = "Tabellencode generieren"

# What is typed and pressed, and the window that must then come up as the
# main window's child: its role and name over AT-SPI, a text it shows, and
# the title of its toplevel.
CASES = [
    ("code window", HEADER, GENERATE, ("dialog", CODE_TITLE), "[table=", CODE_TITLE),
    ("header check's box", (), GENERATE, ("alert", BOX_TITLE), "Unvollständige Daten.", BOX_TITLE),
    ("error box", (("Anzahl der Matches", "x"),), None, ("alert", BOX_TITLE),
     "'x' ist kein gültiger Integerwert.", BOX_TITLE),
]

TOPLEVEL = re.compile(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
PARENT = re.compile(r"-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)")
TITLE = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)')
# The states of a configure event; "activated" is state 4, and an empty
# array holds none.
CONFIGURE = re.compile(r"xdg_toplevel@(\d+)\.configure\(\d+, \d+, array\[(\d+)\]\)")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kelm_ttool":
            return app
    return None


def type_into(edit, text, bus):
    """Sets the edit's text over the AT-SPI bus without waiting for the
    answer: the program answers once the handler it runs is done, which is
    when a box it opens is closed."""
    bus.call(edit.app.bus_name, edit.path, "org.a11y.atspi.EditableText", "SetTextContents",
             GLib.Variant("(s)", (text,)), None, Gio.DBusCallFlags.NONE, -1, None, None)


def accessibility_bus():
    address = Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, GLib.VariantType("(s)"),
        Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def shows(node, text):
    """Whether some object below node holds the text as its name or text."""
    for found in walk(node):
        if text in found.name:
            return True
        try:
            if text in found.queryText().getText(0, -1):
                return True
        except NotImplementedError:
            pass
    return False


class Toplevel:
    def __init__(self, number):
        self.number = number
        self.title = None
        self.parent = None
        self.states = []


def toplevels(log):
    """The toplevels the program made, in the order it made them, each with
    its title, parent and the state counts of its configure events. An
    object's number is taken again once the object is gone, so each request
    is for the toplevel made last under its number."""
    made = []
    current = {}
    for line in log.splitlines():
        if match := TOPLEVEL.search(line):
            current[match[1]] = Toplevel(match[1])
            made.append(current[match[1]])
        elif match := PARENT.search(line):
            current[match[1]].parent = current.get(match[2]) if match[2] else None
        elif match := TITLE.search(line):
            current[match[1]].title = match[2]
        elif (match := CONFIGURE.search(line)) and match[1] in current:
            current[match[1]].states.append(int(match[2]))
    return made


def start_compositor(runtime):
    compositor = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0"],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + TIMEOUT
    while not os.path.exists(os.path.join(runtime, SOCKET)):
        check(time.monotonic() < end and compositor.poll() is None, "weston did not come up")
        time.sleep(0.05)
    return compositor


def run_case(program_path, environment, log_path, case):
    _, typed, button, window, text, title = case
    with open(log_path, "w") as log:
        program = subprocess.Popen([program_path], env=environment, stderr=log)
    try:
        check(pump(TIMEOUT, lambda: application() is not None and len(windows(application())) > 0),
              "the program did not appear on the accessibility bus")
        app = application()
        pump(1)
        main = app[0]
        check(windows(app) == [("frame", MAIN_TITLE)], f"windows at start: {windows(app)}")
        bus = accessibility_bus()
        for name, value in typed:
            edit = find(main, "text", name)
            type_into(edit, value, bus)
            check(pump(TIMEOUT, lambda: edit.queryText().getText(0, -1) == value), f"{name} did not take {value!r}")
        if button:
            find(main, "push button", button).queryAction().doAction(0)
        check(pump(TIMEOUT, lambda: window in windows(app)), f"no {window}: {windows(app)}")
        shown = app[windows(app).index(window)]
        check(shows(shown, text), f"the {window} does not show {text!r}")
        pump(1)
    finally:
        program.terminate()
        program.wait()

    with open(log_path) as log:
        made = toplevels(log.read())
    check(made and made[0].title == MAIN_TITLE, f"the first toplevel is not the main window: {made[:1]}")
    main_window = made[0]
    check(main_window.parent is None, "the main window has a parent")
    check(main_window.states and all(count == 0 for count in main_window.states),
          f"the compositor gave the main window states {main_window.states}, so it may have activated it")
    children = [toplevel for toplevel in made[1:] if toplevel.title == title]
    check(len(children) == 1, f"toplevels titled {title!r}: {len(children)}")
    check(children[0].parent is main_window,
          f"the {window} has the parent {children[0].parent.number if children[0].parent else None}, "
          f"not the main window's toplevel {main_window.number}")


def main():
    program_path = sys.argv[1]
    runtime = tempfile.TemporaryDirectory()
    compositor = start_compositor(runtime.name)
    bus = start_accessibility_bus(runtime.name)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="wayland",
                       XDG_RUNTIME_DIR=runtime.name, WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client")
    environment.pop("DISPLAY", None)
    log_path = os.path.join(runtime.name, "protocol.log")
    passed = failed = 0
    try:
        for case in CASES:
            try:
                run_case(program_path, environment, log_path, case)
                print(f"PASS   : {case[0]}")
                passed += 1
            except Exception:
                print(f"FAIL!  : {case[0]}")
                traceback.print_exc(file=sys.stdout)
                failed += 1
    finally:
        bus.terminate()
        bus.wait()
        compositor.terminate()
        compositor.wait()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
