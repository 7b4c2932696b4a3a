"""What both screen reader probes do alike: start the accessibility bus,
run the event loop that brings the program's accessibility events, and walk
the program's tree of objects over AT-SPI."""

import os
import subprocess
import time

from gi.repository import GLib


def start_accessibility_bus(runtime_directory):
    """Starts the AT-SPI bus of the D-Bus session, with its socket in the
    runtime directory given. By default it goes into one path in the home
    folder for every session of the user: another session's bus started
    meanwhile, as by a test beside this one, would take the programs started
    after it."""
    return subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                            env=dict(os.environ, XDG_RUNTIME_DIR=runtime_directory), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def pump(seconds, until=lambda: False):
    """Runs the event loop for the given time or until the condition holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def windows(app):
    return [(child.getRoleName(), child.name) for child in app if child is not None]


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(node, role, name):
    for found in walk(node):
        if found.getRoleName() == role and found.name == name:
            return found
    raise AssertionError(f"no {role} named {name!r}")
