"""What a screen reader hears from Wakefin, through the desktop's real
accessibility bus: keys are typed as a user types them, and the checks read
the events and objects the bus delivers. Run by screen_reader_test.sh."""
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
events = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def record(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name, event.detail1))
    except Exception as error:  # an object already gone
        events.append((event.type, "", str(error), event.detail1))


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        result = condition()
        if result:
            return result
    return None


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "wakefin":
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
    return None


def focused(app):
    for child in descendants(app):
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
    return None


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.05)


def type_text(text):
    for character in text:
        press(ord(character))


RETURN, TAB, F10 = 0xFF0D, 0xFF09, 0xFFC7
SHIFT_KEYCODE = 50  # Shift_L in the virtual display's keymap


def press_shifted(keysym):
    pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_PRESS)
    press(keysym)
    pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_RELEASE)
    pump(0.05)


EVENT_KINDS = ("object:state-changed:showing", "object:property-change:accessible-name",
               "object:state-changed:focused", "focus:")


def listen():
    """Tells the bus's registry what we listen to; the program asks it, or
    hears from it, before it sends any event."""
    for kind in EVENT_KINDS:
        pyatspi.Registry.deregisterEventListener(record, kind)
        pyatspi.Registry.registerEventListener(record, kind)


def main():
    # The program on the bus first: then the registry that keeps the
    # listeners is surely up when we tell it ours.
    app = wait_for(find_app, 30)
    if app is None:
        print("FAIL the program never appeared on the accessibility bus")
        return 1
    listen()
    window = wait_for(lambda: find(app, "dialog"), 30)

    def point_at_window():
        # With no window manager, X sends keys to the window under the
        # pointer unless the program took the focus itself: rest the pointer
        # on the dialog's own background, over no control.
        if window is not None:
            extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            pyatspi.Registry.generateMouseEvent(extents.x + 4, extents.y + 4, pyatspi.MOUSE_ABS)
            pump(0.05)

    # The program sends events only once it has learnt that someone listens:
    # a focus move heard both ways shows that it has.
    def focus_moves_heard(attempt):
        if attempt > 0:
            point_at_window()
        if attempt % 10 == 9:
            listen()  # in case the registry lost what we told it
        events.clear()
        press(TAB)
        press_shifted(TAB)
        return wait_for(lambda: len([e for e in events if e[0] == "object:state-changed:focused"
                                     and e[3] == 1]) >= 2, 1)
    if not any(focus_moves_heard(attempt) for attempt in range(30)):
        holder = focused(app)
        print("FAIL the program's events never reached the accessibility bus "
              "(dialog found: %s; focused: %s; events heard: %r)"
              % (window is not None, holder.name if holder else None, events[-5:]))
        return 1
    # The program's main window is a window, not a dialog box: a screen
    # reader reads a dialog's title and loose labels again before each
    # announcement made in it.
    check(window is None and find(app, "frame") is not None,
          "the calculator is a main window (frame), not a dialog box")
    window = window or find(app, "frame")

    # A field with its whole text selected, as Tab leaves it: the selection
    # and the one run of (no) attributes reach its end, as do the words.
    press(TAB)
    field = focused(app)
    text = field.queryText() if field is not None else None
    check(text is not None and text.getText(0, -1) == "1000" and text.getSelection(0) == (0, 4),
          "Tab selects all of 'Target distance': (0, 4) (got %r)"
          % ((text.getText(0, -1), text.getSelection(0)) if text else None,))
    runs = [tuple(text.getAttributeRun(offset)[1:]) for offset in range(4)] if text else []
    check(runs == [(0, 4)] * 4, "its text is one run of attributes, 0 to 4 (got %r)" % runs)
    check(text is not None and text.getTextAtOffset(4, pyatspi.TEXT_BOUNDARY_WORD_START)[0] == ""
          and text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_WORD_START)[0] == "1000",
          "the word at each offset, the end included, is answered")
    # Read by its name, which has the unit: it names no label to be read by
    # instead, and its label and unit say what they label.
    labelled_by = [r for r in field.getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABELLED_BY] if field else []
    check(field is not None and field.name == "Target distance, yards" and not labelled_by,
          "the field is read by its name with its unit, and names no label")
    for label in ("Target distance:", "yards"):
        node = find(window, "label", label)
        targets = [r.getTarget(i).name for r in (node.getRelationSet() if node else [])
                   if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
                   for i in range(r.getNTargets())]
        check(targets == ["Target distance, yards"], "%r labels the field (got %r)" % (label, targets))
    press_shifted(TAB)

    plot = find(window, "image", "Tactical plot")
    check(plot is not None, "the plot frame is a graphic named 'Tactical plot'")
    check(plot is not None and plot.description.startswith("Type in parameters,"),
          "the plot's description is the prompt")

    def enter_and_listen(values, expected, shown):
        field = focused(app)
        events.clear()
        press(RETURN)
        heard = wait_for(lambda: [e for e in events
                                  if e[0] == "object:state-changed:showing" and e[3] == 1
                                  and e[1] == "notification"])
        pump(0.3)
        check(heard is not None and heard[-1][2] == expected,
              "Enter on %s announces %r (heard %r)" % (values, expected,
                                                      heard[-1][2] if heard else None))
        renamed = [e for e in events
                   if e[0] == "object:property-change:accessible-name" and e[1] != "notification"]
        check(not renamed, "no name changes beside the announcement: %r" % renamed)
        moved = [e for e in events if e[0].startswith("focus") or
                 (e[0] == "object:state-changed:focused" and e[3] == 1)]
        check(not moved and focused(app) == field, "the focus stays in its field")
        check(plot is not None and plot.description == shown,
              "the plot describes what it shows: %r" % (plot.description if plot else None))

    # The form's first field has the focus, its text selected; Tab selects
    # the next field's text, so typing replaces it.
    example = ["45", "10000", "270", "20", "40", "1000", "50"]
    for i, value in enumerate(example):
        if i:
            press(TAB)
        type_text(value)
    outcome = ("Intercept angle 18 degrees, Time to intercept 5 minutes 31 seconds, "
               "Run to enable 3725 yards")
    tracks = ("The weapon's track runs on 18 degrees from your own position to its aim point, "
              "1000 %s ahead of the target; the target's track runs on 270 degrees to where "
              "the target is when the weapon arrives")
    enter_and_listen("the example", outcome, tracks % "yards")
    enter_and_listen("the same inputs again", outcome, tracks % "yards")
    # A weapon slower than a target running straight away.
    for _ in range(6):
        press_shifted(TAB)
    for i, value in enumerate(["0", "1000", "0", "30", "10", "0", "50"]):
        if i:
            press(TAB)
        type_text(value)
    enter_and_listen("a target out of reach", "Intercept not possible", "Intercept not possible")

    # Toggle on Meters, as voice control and switch access do it, is a
    # click: the units change as the window shows them, and Enter computes
    # in meters.
    meters = find(window, "radio button", "Meters")
    action = meters.queryAction() if meters is not None else None
    names = [action.getName(i) for i in range(action.nActions)] if action else []
    if "Toggle" in names:
        action.doAction(names.index("Toggle"))
    check(wait_for(lambda: meters.getState().contains(pyatspi.STATE_CHECKED), 3) is not None,
          "the Toggle action checks Meters")
    check(wait_for(lambda: find(window, "text", "Target distance, meters"), 3) is not None,
          "and the fields' units say meters")
    for _ in range(6):
        press_shifted(TAB)
    for i, value in enumerate(example):
        if i:
            press(TAB)
        type_text(value)
    enter_and_listen("the example in meters", "Intercept angle 18 degrees, Time to intercept "
                     "6 minutes 2 seconds, Run to enable 3725 meters", tracks % "meters")
    # Press on Yards does the same.
    yards = find(window, "radio button", "Yards")
    action = yards.queryAction() if yards is not None else None
    names = [action.getName(i) for i in range(action.nActions)] if action else []
    if "Press" in names:
        action.doAction(names.index("Press"))
    check(wait_for(lambda: find(window, "text", "Target distance, yards"), 3) is not None,
          "the Press action on Yards switches back to yards (actions: %r)" % names)

    # The about window, opened from the window menu with the keyboard, says
    # what its picture shows.
    events.clear()
    press_shifted(F10)
    check(wait_for(lambda: [e for e in events if e[0] == "object:state-changed:focused"
                            and e[3] == 1 and e[1] == "menu item"], 3) is not None,
          "Shift+F10 opens the window menu on its first item, heard at once (%r)" % events[-3:])
    press(ord("a"))
    about = wait_for(lambda: next((child for child in app if child is not None
                                   and child.name == "Wakefin"), None))
    description = about.description if about is not None else ""
    check("Version" in description and "Brisemont" in description,
          "the about window's text alternative: %r" % description)
    return 1 if failures else 0


if __name__ == "__main__":
    status = main()
    sys.exit(status)
