#!/usr/bin/python3
"""The built program as a screen reader meets it over a real AT-SPI bus.

Run inside a D-Bus session on a display of its own:
    dbus-run-session -- xvfb-run -a /usr/bin/python3 tst_atspi.py PROGRAM CASE...
Without cases named, as CTest runs it, it runs each case so, in a session
and on a display of its own, a few at a time.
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

from accessibletree import check, find, pump, start_accessibility_bus, walk, windows

MAIN_TITLE = "Kelm War Tabellentool"
CODE_TITLE = "Tabellencode"
HINT = 'Bei 2on2 müssen beide Spielernamen mit einem "," getrennt werden'
RENDERER_END_NOTICE = "Die Vorschau kann nicht angezeigt werden."
TIMEOUT = 30

KEY_TAB = "Tab"
KEY_DOWN = "Down"
KEY_SPACE = "space"

events = []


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


def states(node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def text_of(node):
    return node.queryText().getText(0, -1)


def selected_children(node):
    return [child.name for child in node if "selected" in states(child)]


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


def fill_header(window, league="Liga Ost"):
    for name, text in (("Liga", league), ("Clan 1", "wolf"), ("Clan 2", "falke")):
        find(window, "text", name).queryEditableText().setTextContents(text)


def page(window):
    return next(node for node in walk(window) if node.getRoleName() == "document web")


def table_texts(document):
    """The texts of the cells of the page's table, row by row, as a screen
    reader walks the table."""
    tables = [node for node in walk(document) if node.getRoleName() == "table"]
    if len(tables) != 1:
        return None
    return [[cell.name for cell in row if cell.getRoleName() == "table cell"]
            for row in tables[0] if row.getRoleName() == "table row"]


def preview_is_read_as_a_table(app):
    """After a preview the page under "Vorschau" is a table of rows and cells
    holding every text of the war; the next preview replaces it."""
    main = app[0]
    fill_header(main)
    press_button(main, "Vorschau generieren")
    header = ["Liga Ost", "wolf", "vs", "falke", "Maps", "Details"]
    match = ["1on1", "", "", "", "", ""]
    expected = [header] + [match] * 5
    wait_for(lambda: table_texts(page(main)) == expected, f"the page reads {table_texts(page(main))}")
    fill_header(main, "Liga West")
    kind = find(main, "combo box", "Art des Matches")
    kind.queryComponent().grabFocus()
    wait_for(lambda: "focused" in states(kind), "Art des Matches did not get the focus")
    press(KEY_DOWN)
    press_button(main, "Vorschau generieren")
    expected = [["Liga West"] + header[1:], ["2on2"] + match[1:]] + [match] * 4
    wait_for(lambda: table_texts(page(main)) == expected, f"the next page reads {table_texts(page(main))}")
    names = {node.name for node in walk(page(main))}
    check("Liga Ost" not in names, "the page still holds the first preview")


focus_sources = []
activations = []


def note_focus(event):
    focus_sources.append(event.source)


def note_activation(event):
    activations.append(event.source.name)


def focused_objects(app):
    """Every focused object of the program: in its windows, and in the pop-up
    the last focus event came from, which the windows do not list. The page's
    document is left out: Qt WebEngine calls it focused whenever nothing
    inside the page is, wherever the keyboard focus is."""
    roots = [window for window in app if window is not None]
    if focus_sources:
        window = focus_sources[-1]
        while window.parent is not None and window.parent.getRoleName() != "application":
            window = window.parent
        if window not in roots:
            roots.append(window)
    return [(node.getRoleName(), node.name) for root in roots for node in walk(root)
            if "focused" in states(node) and node.getRoleName() != "document web"]


def one_focused(app, role, name):
    """Waits until the object the keyboard is on is focused, then finds it the
    only focused object."""
    wait_for(lambda: (role, name) in focused_objects(app), f"{role} {name!r} is not focused: {focused_objects(app)}")
    check(focused_objects(app) == [(role, name)], f"focused besides {role} {name!r}: {focused_objects(app)}")


def one_object_has_the_focus(app):
    """Exactly one object is focused, the one with the keyboard focus: along
    the Tab order of the main window, through the changes of a list, open and
    closed, in the code window and in a message box."""
    main = app[0]
    press_button(main, "Tabellencode generieren")
    wait_for(lambda: any(role == "alert" for role, _ in windows(app)), f"no message box: {windows(app)}")
    one_focused(app, "push button", "OK")
    press(KEY_SPACE)
    wait_for(lambda: windows(app) == [("frame", MAIN_TITLE)], f"windows after the box: {windows(app)}")
    one_focused(app, "text", "Liga")
    order = [("text", "Clan 1"), ("text", "Clan 2"), ("text", "Anzahl der Matches"),
             ("combo box", "Editiere Match"), ("combo box", "Art des Matches"), ("text", "Spieler (Clan 1)"),
             ("text", "Spieler (Clan 2)"), ("text", "Maps"), ("text", "Score"),
             ("push button", "Tabellencode generieren"), ("filler", ""), ("push button", "Vorschau generieren")]
    for role, name in order:
        press(KEY_TAB)
        one_focused(app, role, name)
    box = find(main, "combo box", "Art des Matches")
    box.queryComponent().grabFocus()
    one_focused(app, "combo box", "Art des Matches")
    for key, role, name in (("2", "combo box", "Art des Matches"), ("1", "combo box", "Art des Matches"),
                            (KEY_DOWN, "combo box", "Art des Matches"), ("alt+Down", "list item", "2on2"),
                            ("Up", "list item", "1on1"), ("Return", "combo box", "Art des Matches")):
        press(key)
        one_focused(app, role, name)
    fill_header(main)
    press_button(main, "Tabellencode generieren")
    wait_for(lambda: ("dialog", CODE_TITLE) in windows(app), f"no code window: {windows(app)}")
    one_focused(app, "text", CODE_TITLE)
    press(KEY_TAB)
    one_focused(app, "push button", "Fenster Schließen")


def lists_keep_the_focus_where_it_is_shown(app):
    """A closed list keeps the focus while a typed letter chooses its entry,
    and tells the new entry; opened, it hands the focus to its chosen entry,
    named and shown in a list named like the list itself, and takes it back
    when it closes. The window stays as active as it was: it is not heard
    as activated again."""
    main = app[0]
    name = "Art des Matches"
    box = find(main, "combo box", name)
    box.queryComponent().grabFocus()
    wait_for(lambda: "focused" in states(box), f"{name} did not get the focus")
    for key, entry in (("2", "2on2"), ("1", "1on1")):
        pump(0.5)
        events.clear()
        press(key)
        wait_for(lambda: any(e[0] == "object:text-changed:insert" and e[2] == name and e[3] == entry
                             for e in events), f"{key}: no change to {entry} heard: {events}")
        pump(0.5)
        focus = [e[:3] for e in events if e[0] == "focus:"]
        check(not focus, f"{key}: the focus moved: {focus}")
    focus_sources.clear()
    activations.clear()
    press("alt+Down")
    wait_for(lambda: focus_sources and focus_sources[-1].getRoleName() == "list item",
             f"the open list gave no entry the focus: {[(s.getRoleName(), s.name) for s in focus_sources]}")
    entry = focus_sources[-1]
    check(entry.name == "1on1" and {"showing", "focused"} <= states(entry),
          f"the focus is on {entry.name!r}, {sorted(states(entry))}")
    check(entry.parent.getRoleName() == "list" and entry.parent.name == name,
          f"the entry is in {entry.parent.getRoleName()} {entry.parent.name!r}")
    check([child.name for child in entry.parent] == ["1on1", "2on2"], "the open list's entries")
    press("Escape")
    wait_for(lambda: focus_sources[-1].getRoleName() == "combo box" and focus_sources[-1].name == name,
             f"the focus did not come back to the list: {focus_sources[-1].getRoleName()}")
    pump(0.5)
    check(not activations, f"windows activated by the list: {activations}")


def code_window_is_a_modal_dialog(app):
    main = app[0]
    fill_header(main)
    press_button(main, "Tabellencode generieren")
    wait_for(lambda: ("dialog", CODE_TITLE) in windows(app), f"no code window: {windows(app)}")
    check("modal" in states(app[1]), f"the code window is {sorted(states(app[1]))}")


def bevel_is_a_separator(app):
    """The line between the match count and the match editor is an unnamed
    separator, and "Matches" is the group box alone."""
    matches = find(app[0], "panel", "Matches")
    check([(child.getRoleName(), child.name) for child in matches if child.getRoleName() == "separator"]
          == [("separator", "")], "no separator in Matches")
    frames = [node.name for node in walk(app[0]) if node.getRoleName() == "frame"]
    check(frames == [MAIN_TITLE], f"frames in the main window: {frames}")


CASES = [
    windows_are_a_frame_and_a_dialog,
    no_hidden_control_is_listed,
    drop_down_lists_say_their_entry,
    players_edits_are_described_by_the_hint,
    preview_view_is_named_when_it_has_the_focus,
    nothing_hidden_tells_of_its_text,
    preview_is_read_as_a_table,
    one_object_has_the_focus,
    lists_keep_the_focus_where_it_is_shown,
    code_window_is_a_modal_dialog,
    bevel_is_a_separator,
]


# The cases run side by side, as many at a time as CTest gives the test
# processors.
CASES_AT_ONCE = 4
# The cases that press "Vorschau generieren".
PREVIEW_CASES = {nothing_hidden_tells_of_its_text, preview_is_read_as_a_table}


def start_display():
    """Starts an Xvfb that picks a free display itself and says which, so
    that servers started at the same moment never race for one number, as
    xvfb-run's do. Its screen is xvfb-run's."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as said:
        number = said.readline().strip()
    if not number:
        server.wait()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def run_each_alone(program_path):
    """Runs every case in a D-Bus session, accessibility bus and display of
    its own. In one session the registry now and then stops listing the
    programs started after a few others have come and gone, whatever they
    are, and every later case would fail to find its program."""
    waiting = list(CASES)
    running = []
    outputs = {}
    while waiting or running:
        while len(running) < CASES_AT_ONCE:
            # The programs write their previews into one file beside the
            # built program, so the cases that make one take turns.
            previewing = any(entry[0] in PREVIEW_CASES for entry in running)
            startable = [case for case in waiting if not (previewing and case in PREVIEW_CASES)]
            if not startable:
                break
            case = startable[0]
            waiting.remove(case)
            server, display = start_display()
            output = tempfile.TemporaryFile(mode="w+")
            run = subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program_path,
                                    case.__name__],
                                   env=dict(os.environ, DISPLAY=display), stdout=output, stderr=subprocess.STDOUT,
                                   text=True)
            running.append((case, run, server, output))
        time.sleep(0.05)
        for entry in [entry for entry in running if entry[1].poll() is not None]:
            case, run, server, output = entry
            server.terminate()
            server.wait()
            output.seek(0)
            outputs[case] = (run.returncode, output.read().splitlines())
            output.close()
            running.remove(entry)
    passed = failed = 0
    for case in CASES:
        returncode, lines = outputs[case]
        lines = [line for line in lines if not line.endswith(" failed")]
        print("\n".join(lines), flush=True)
        if returncode == 0 and f"PASS   : {case.__name__}" in lines:
            passed += 1
        else:
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    program_path = sys.argv[1]
    chosen = sys.argv[2:]
    if not chosen:
        return run_each_alone(program_path)
    # The events a screen reader listens to; Qt sends a list's change of
    # selection only to a listener of value changes too.
    for kind in ("focus:", "object:text-changed", "object:selection-changed", "object:value-changed",
                 "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(listen, kind)
    pyatspi.Registry.registerEventListener(note_focus, "focus:")
    pyatspi.Registry.registerEventListener(note_activation, "window:activate")
    runtime = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime.name)
    environment.pop("QT_QPA_PLATFORM", None)
    bus = start_accessibility_bus(runtime.name)
    passed = failed = 0
    try:
        for case in [case for case in CASES if case.__name__ in chosen]:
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


if __name__ == "__main__":
    sys.exit(main())
