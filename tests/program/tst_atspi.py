#!/usr/bin/python3
"""The built program as a screen reader meets it over a real AT-SPI bus.

Run inside a D-Bus session on a display of its own, as CTest does:
    dbus-run-session -- xvfb-run -a /usr/bin/python3 tst_atspi.py PROGRAM
It starts the accessibility bus and the program with Qt's accessibility on,
finds the program's tree through the registry, presses keys as a user does
(xdotool), and listens to the events a screen reader hears.
"""

import os
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import GLib

MAIN_TITLE = "Kelm War Tabellentool"
CODE_TITLE = "Tabellencode"
HINT = 'Bei 2on2 müssen beide Spielernamen mit einem "," getrennt werden'
RENDERER_END_NOTICE = "Die Vorschau kann nicht angezeigt werden."
TIMEOUT = 30

KEY_TAB = "Tab"
KEY_DOWN = "Down"
KEY_SPACE = "space"

events = []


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


def listen(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.any_data, "showing" in states(source)))
    except Exception:
        pass


def press(key):
    """Presses a key through the X server, as the keyboard does."""
    subprocess.run(["xdotool", "key", key], check=True)
    pump(0.1)


def application(pid):
    """The program's application object of the started process: a program
    started before may still be listed under the same name while the
    registry takes in its end."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == "kelm_ttool" and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def listed():
    """The applications the registry lists, with their processes and
    windows, or why it gives none."""
    start = time.monotonic()
    try:
        apps = [(app.name, app.get_process_id(), windows(app)) for app in pyatspi.Registry.getDesktop(0)
                if app is not None]
    except Exception as error:
        apps = repr(error)
    return f"{apps} after {time.monotonic() - start:.1f} s"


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


def states(node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def text_of(node):
    return node.queryText().getText(0, -1)


def selected_children(node):
    return [child.name for child in node if "selected" in states(child)]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_for(condition, message):
    check(pump(TIMEOUT, condition), message)


def heard(kind, role, name):
    return any(e[0].startswith(kind) and e[1] == role and e[2] == name for e in events)


# The cases, each taking the program's application object in the tree.

def windows_are_a_frame_and_a_dialog(app):
    """The main window is a frame; no hidden window is listed, such as the
    code window while it is closed or the browser's offscreen window. The
    code window, opened with "Tabellencode generieren", is a dialog."""
    check(windows(app) == [("frame", MAIN_TITLE)], f"windows at start: {windows(app)}")
    main = app[0]
    for name, text in (("Liga", "liga"), ("Clan 1", "wolf"), ("Clan 2", "falke")):
        find(main, "text", name).queryEditableText().setTextContents(text)
    find(main, "push button", "Tabellencode generieren").queryComponent().grabFocus()
    wait_for(lambda: "focused" in states(find(main, "push button", "Tabellencode generieren")),
             "the button did not get the focus")
    press(KEY_SPACE)
    wait_for(lambda: ("dialog", CODE_TITLE) in windows(app), f"no code window: {windows(app)}")
    check(windows(app) == [("frame", MAIN_TITLE), ("dialog", CODE_TITLE)], f"windows: {windows(app)}")
    dialog = app[1]
    wait_for(lambda: "focused" in states(find(dialog, "text", CODE_TITLE)),
             "the code window's text area did not get the focus")
    press(KEY_TAB)
    press(KEY_SPACE)
    wait_for(lambda: windows(app) == [("frame", MAIN_TITLE)], f"windows after closing: {windows(app)}")


def no_hidden_control_is_listed(app):
    """Every control in the tree is shown, apart from the entries of a closed
    drop-down list; the page in the browser view is the browser's own."""
    for node in walk(app[0]):
        role = node.getRoleName()
        if role == "list item" or role == "document web":
            continue
        missing = {"visible", "showing"} - states(node)
        check(not missing, f"{role} {node.name!r} is not {', '.join(sorted(missing))}")


def drop_down_lists_say_their_entry(app):
    """Each list offers its chosen entry as its text and as its selected
    child among its entries, and a Down key in it is heard as a change of
    its text and selection."""
    main = app[0]
    cases = [
        ("Editiere Match", ["1", "2", "3", "4", "5"], "1", "2"),
        ("Art des Matches", ["1on1", "2on2"], "1on1", "2on2"),
    ]
    for name, entries, before, after in cases:
        box = find(main, "combo box", name)
        check([child.name for child in box] == entries, f"{name}: entries {[c.name for c in box]}")
        check(text_of(box) == before, f"{name}: text {text_of(box)!r}")
        check(selected_children(box) == [before], f"{name}: selected {selected_children(box)}")
        box.queryComponent().grabFocus()
        wait_for(lambda: "focused" in states(box), f"{name} did not get the focus")
        events.clear()
        press(KEY_DOWN)
        wait_for(lambda: text_of(box) == after, f"{name}: text after Down {text_of(box)!r}")
        check(selected_children(box) == [after], f"{name}: selected after Down {selected_children(box)}")
        wait_for(lambda: any(e[0] == "object:text-changed:insert" and e[2] == name and e[3] == after
                             for e in events), f"{name}: no text change heard: {events}")
        wait_for(lambda: heard("object:selection-changed", "combo box", name),
                 f"{name}: no selection change heard: {events}")


def players_edits_are_described_by_the_hint(app):
    main = app[0]
    for name in ("Spieler (Clan 1)", "Spieler (Clan 2)"):
        check(find(main, "text", name).description == HINT, f"{name}: {find(main, 'text', name).description!r}")
    check(find(main, "text", "Maps").description == "", "Maps has a description")


def preview_view_is_named_when_it_has_the_focus(app):
    """Tab from "Tabellencode generieren" reaches the browser view, which is
    heard as "Vorschau"."""
    main = app[0]
    button = find(main, "push button", "Tabellencode generieren")
    button.queryComponent().grabFocus()
    wait_for(lambda: "focused" in states(button), "the button did not get the focus")
    events.clear()
    press(KEY_TAB)
    wait_for(lambda: any(e[0] == "focus:" and e[1] != "push button" for e in events),
             f"no focus heard after Tab: {events}")
    focused = [e for e in events if e[0] == "focus:"]
    check(focused[-1][2] == "Vorschau", f"the focus went to {focused[-1][1]} {focused[-1][2]!r}")


def press_button(window, name):
    button = find(window, "push button", name)
    button.queryComponent().grabFocus()
    wait_for(lambda: "focused" in states(button), f"{name} did not get the focus")
    press(KEY_SPACE)


def nothing_hidden_tells_of_its_text(app):
    """No control that is not shown is heard of, while the preview and the
    table code are made: the preview's lines are held by no control, and the
    code window's text area says nothing of the table code put into it before
    the window opens; the code is there when the area gets the focus."""
    main = app[0]
    for name, text in (("Liga", "liga"), ("Clan 1", "wolf"), ("Clan 2", "falke")):
        find(main, "text", name).queryEditableText().setTextContents(text)
    # The program tells of each text in order; the last told, no event of
    # the texts set comes later.
    wait_for(lambda: any(e[0] == "object:text-changed:insert" and e[2] == "Clan 2" and e[3] == "falke"
                         for e in events), f"no text change heard: {events}")
    events.clear()
    press_button(main, "Vorschau generieren")
    press_button(main, "Tabellencode generieren")
    wait_for(lambda: ("dialog", CODE_TITLE) in windows(app), f"no code window: {windows(app)}")
    area = find(app[1], "text", CODE_TITLE)
    wait_for(lambda: "focused" in states(area), "the code window's text area did not get the focus")
    check(text_of(area).startswith("[table="), f"the code window shows {text_of(area)[:40]!r}")
    # The program tells its events in order: once the Tab to "Fenster
    # Schließen" is heard, all it told of before has been heard too.
    press(KEY_TAB)
    wait_for(lambda: heard("focus:", "push button", "Fenster Schließen"), f"no focus heard after Tab: {events}")
    hidden = [e[:4] for e in events if not e[4]]
    check(not hidden, f"events of controls not shown: {hidden}")
    focused_at = next(i for i, e in enumerate(events) if e[0] == "focus:" and e[2] == CODE_TITLE)
    early = [e[:4] for e in events[:focused_at] if e[0].startswith("object:text-changed") and e[2] == CODE_TITLE]
    check(not early, f"the code window's text area told of its text before it was shown: {early[:3]}")
    press(KEY_SPACE)
    wait_for(lambda: windows(app) == [("frame", MAIN_TITLE)], f"windows after closing: {windows(app)}")


CASES = [
    windows_are_a_frame_and_a_dialog,
    no_hidden_control_is_listed,
    drop_down_lists_say_their_entry,
    players_edits_are_described_by_the_hint,
    preview_view_is_named_when_it_has_the_focus,
    nothing_hidden_tells_of_its_text,
]


def main():
    program_path = sys.argv[1]
    runtime = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime.name)
    environment.pop("QT_QPA_PLATFORM", None)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    passed = failed = 0
    try:
        for case in CASES:
            # Each case meets the program as it starts.
            events.clear()
            program = subprocess.Popen([program_path], env=environment)
            try:
                app = None
                if pump(TIMEOUT, lambda: application(program.pid) is not None
                        and len(windows(application(program.pid))) > 0):
                    app = application(program.pid)
                if app is None:
                    ended = program.poll()
                    raise AssertionError("the program did not appear on the accessibility bus"
                                         + (f" (it ended with {ended})" if ended is not None else " (it runs)")
                                         + f"; listed: {listed()}")
                # The start is over once "Liga" is heard to have the focus,
                # as the window comes up, and the browser view is made, as
                # its notice for a renderer's end is named: no event of the
                # start comes after.
                wait_for(lambda: heard("focus:", "text", "Liga")
                         and heard("object:property-change:accessible-name", "filler", RENDERER_END_NOTICE),
                         f"the start was not heard: {events}")
                case(app)
                print(f"PASS   : {case.__name__}")
                passed += 1
            except Exception:
                print(f"FAIL!  : {case.__name__}")
                traceback.print_exc(file=sys.stdout)
                failed += 1
            finally:
                program.terminate()
                program.wait()
    finally:
        bus.terminate()
        bus.wait()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


# The events a screen reader listens to; Qt sends a list's change of
# selection only to a listener of value changes too.
for kind in ("focus:", "object:text-changed", "object:selection-changed", "object:value-changed",
             "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(listen, kind)

if __name__ == "__main__":
    sys.exit(main())
