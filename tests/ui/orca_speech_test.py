"""What a user of Orca meets in the first minute: keys typed 10 ms apart, as
a fast typist or a typing tool sends them, act in the order typed, and what
Orca says (captured from Speech Dispatcher, one line per text) is what the
window shows, once. Run by orca_speech_test.sh, which starts Orca."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SPEECH = os.environ["SPEECH_FILE"]
WAKEFIN = os.environ["WAKEFIN"]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def said():
    with open(SPEECH, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


# Announcements as the bus carries them to Orca, which may say two alike
# that come close together as one.
announcements = []


def heard_on_bus(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announcements.append(event.source.name)
    except Exception:  # an object already gone
        pass


def pause(seconds):
    """Sleeps, taking in the bus's events meanwhile."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def settle(quiet=0.8, longest=8):
    """Waits until Orca has said nothing new for `quiet` seconds."""
    end = time.time() + longest
    count, since = len(said()), time.time()
    while time.time() < end:
        pause(0.1)
        now = len(said())
        if now != count:
            count, since = now, time.time()
        elif time.time() - since >= quiet:
            break


def wait_said(text, start=0, longest=20):
    end = time.time() + longest
    while time.time() < end:
        if any(text in line for line in said()[start:]):
            return True
        pause(0.1)
    return False


def keys(*names):
    """Each key pressed and released 10 ms after the one before."""
    subprocess.run(["xdotool", "key", "--delay", "10", *names], check=True)


def typed(text):
    """xdotool key names for digits and letters, Alt+letter written 'alt+b'."""
    return text.split()


def viewer_started(before):
    with open(os.environ["VIEWER_LOG"], encoding="utf-8") as f:
        return len(f.readlines()) > before


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "wakefin":
            return app
    return None


def field_texts(app):
    values = {}
    for node in walk(app):
        if node.getRoleName() == "text":
            values[node.name] = node.queryText().getText(0, -1)
    return values


def start(language, first_field, spoken):
    """The program on the display, its window focused; `spoken`: Orca has
    read its first field."""
    mark = len(said())
    env = dict(os.environ, LANG=language, LANGUAGE="")
    env.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen([WAKEFIN], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = None
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Wakefin"],
                               capture_output=True, text=True).stdout.split()
        if found:
            window = found[0]
            break
        time.sleep(0.1)
    if window is not None:
        subprocess.run(["xdotool", "windowfocus", "--sync", window])
    # On the bus with its first field focused, and Orca has read that field.
    ready = False
    end = time.time() + 20
    while not ready and time.time() < end:
        app = find_app()
        focused = next((n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)),
                       None) if app is not None else None
        ready = focused is not None and focused.name == first_field
        time.sleep(0.2)
    ready = ready and (not spoken or wait_said(first_field, mark, 10))
    settle()
    return program, ready


def outcome_after(mark, echoes):
    """What Orca said since `mark`, without the key echoes named."""
    return [line for line in said()[mark:] if line not in echoes]


def english():
    program, ready = start("C.UTF-8", "Target bearing, degrees", True)
    check(ready, "Orca reads the window as it opens: the first field and its unit")
    app = find_app()

    # A mnemonic and the digits typed before it: each digit lands in the
    # field that had the focus when it was typed.
    keys(*typed("alt+b 1 2 3 alt+d 4 5 6 7"))
    values = {}
    for _ in range(30):  # until the keys have landed, or long after
        values = field_texts(app) if app is not None else {}
        if values.get("Target distance, yards") == "4567":
            break
        pause(0.2)
    settle()
    check(values.get("Target bearing, degrees") == "123"
          and values.get("Target distance, yards") == "4567",
          "Alt+B 1 2 3 Alt+D 4 5 6 7, 10 ms apart: bearing 123, distance 4567 (got %r, %r)"
          % (values.get("Target bearing, degrees"), values.get("Target distance, yards")))

    # The worked example typed ahead through the mnemonics, then Enter in
    # the field just typed: Orca says the outcome alone, as the window shows
    # it, once.
    keys(*typed("alt+b 4 5 alt+d 1 0 0 0 0 alt+h 2 7 0 alt+s 2 0 alt+w 4 0 "
                "alt+l 1 0 0 0 alt+e 5 0"))
    example = {"Target bearing, degrees": "45", "Target distance, yards": "10000",
               "Target heading, degrees": "270", "Target speed, kts": "20",
               "Weapon speed, kts": "40", "Lead distance, yards": "1000",
               "Enable range, pct": "50"}
    for _ in range(30):
        values = field_texts(app) if app is not None else {}
        if all(values.get(name) == value for name, value in example.items()):
            break
        pause(0.2)
    check(all(values.get(name) == value for name, value in example.items()),
          "the worked example typed through the mnemonics, 10 ms a key, is in its fields: %r"
          % {name: values.get(name) for name in example})
    settle()
    mark = len(said())
    keys("Return")
    wait_said("notification", mark, 10)
    settle()
    outcome = ("notification Intercept angle 18 degrees, Time to intercept 5 minutes "
               "31 seconds, Run to enable 3725 yards.")
    heard = outcome_after(mark, {"return"})
    check(heard == [outcome], "Enter says the outcome alone, by the window's labels: %r" % heard)

    # Alt+C is one calculation: one announcement.
    mark = len(said())
    announcements.clear()
    keys("alt+c")
    wait_said("notification", mark, 10)
    settle()
    heard = outcome_after(mark, {"left alt", "c", "Calculate push button."})
    check(heard == [outcome] and len(announcements) == 1,
          "Alt+C says the outcome once: %r (announced %d times)" % (heard, len(announcements)))

    # The window menu from the keyboard: its first item, and nothing of the
    # window behind it until it closes.
    mark = len(said())
    keys("shift+F10")
    wait_said("Move.", mark, 10)
    settle()
    heard = outcome_after(mark, {"left shift", "F10"})
    check(heard == ["Move."], "Shift+F10 says the menu's first item only: %r" % heard)
    mark = len(said())
    keys("Escape")
    wait_said("Wakefin 1.1 by Brisemont", mark, 10)
    settle()
    check(any("Wakefin 1.1 by Brisemont" in line for line in said()[mark:]),
          "Escape closes the menu, and the window is read again")

    # F1: one help request, whatever it opens (the stand-in viewer's launches
    # are counted; "Failed to launch help." is said where nothing opens).
    mark = len(said())
    with open(os.environ["VIEWER_LOG"], encoding="utf-8") as f:
        launched_before = len(f.readlines())
    keys("F1")
    end = time.time() + 10
    while time.time() < end and not viewer_started(launched_before) and not any(
            "Failed to launch help." in line for line in said()[mark:]):
        pause(0.1)
    settle(quiet=1.5)
    # A second request would wait for the first message box to close.
    closed = 0
    while closed < 3 and closed < sum("Failed to launch help." in line
                                      for line in said()[mark:]):
        keys("Return")
        closed += 1
        settle(quiet=1.5)
    with open(os.environ["VIEWER_LOG"], encoding="utf-8") as f:
        launched = len(f.readlines()) - launched_before
    failed = [line for line in said()[mark:] if "Failed to launch help." in line]
    check(launched + len(failed) == 1,
          "F1 acts once (viewer started %d times, failure said %d times)"
          % (launched, len(failed)))

    # Toggle on Meters, as a screen reader's or voice control's action does
    # it, with a bearing the form refuses: the action's call returns at once,
    # with the message box still open to be read.
    keys(*typed("alt+b 4 0 0"))
    settle()
    meters = next((n for n in walk(app) if n.getRoleName() == "radio button"
                   and n.name == "Meters"), None) if app is not None else None
    action = meters.queryAction() if meters is not None else None
    names = [action.getName(i) for i in range(action.nActions)] if action else []
    mark = len(said())
    error = None
    try:
        if "Toggle" in names:
            action.doAction(names.index("Toggle"))
    except Exception as failure:  # the bus's time-out
        error = failure
    box_open = wait_said("Please enter an integer between 0 and 359.", mark, 10)
    check("Toggle" in names and error is None and box_open,
          "Toggle returns with the refused bearing's message box open (error: %s)" % error)
    keys("Return")
    settle()

    program.kill()
    program.wait()
    settle()


def german():
    program, ready = start("de_DE.UTF-8", "Zielpeilung, Grad", False)
    check(ready, "the German window is up, its first field focused")
    # The distance typed, then Alt+K: its last digit still goes to the
    # distance. 1300 yards gives 1:01, one minute and one second.
    keys(*typed("alt+p 5 alt+e 1 3 0 0 alt+k 9 0 alt+f 1 0 alt+w 4 0 alt+v 0 alt+s 5 0"))
    app = find_app()
    distance = None
    for _ in range(30):  # until the keys have landed, or long after
        distance = field_texts(app).get("Zielentfernung, Yards") if app is not None else None
        if distance == "1300":
            break
        pause(0.2)
    settle()
    check(distance == "1300", "1300 then Alt+K: the distance is 1300 (got %r)" % distance)
    mark = len(said())
    keys("Return")
    wait_said("notification", mark, 10)
    settle()
    heard = outcome_after(mark, {"return"})
    check(heard == ["notification Abfangkurs 19 Grad, Abfangzeit 1 Minute 1 Sekunde, "
                    "Lauf bis Suchkopf 686 Yards."],
          "in German, the outcome by the window's labels, one minute in the singular: %r"
          % heard)
    program.kill()
    program.wait()


def main():
    pyatspi.Registry.registerEventListener(heard_on_bus, "object:state-changed:showing")
    if not wait_said("Screen reader on.", 0, 30):
        print("FAIL Orca never spoke: no speech reached the file")
        return 1
    english()
    german()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
