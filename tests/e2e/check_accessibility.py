#!/usr/bin/python3
"""What a screen reader finds in each of the program's windows, read through
the accessibility tree while the program is driven with real key events.

    check_accessibility.py PID

The program must have just started, with an empty journal and the focus in
its first count. Each check prints "ok" or "MISMATCH" with what it found;
the script exits 0 when every check passed, 1 otherwise.

For each window: the text of every box is where a screen reader reads it
(an alert described by its text); every text that changes without the
focus moving reaches the tree as a notification that appears (the totals
after a pause in typing, the status bar's messages, a field's error, the
closing's number); the Tab key walks every control; a filter of the
journal keeps the focus, and no other object claims it.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NNBSP = "\u202f"
COUNTS = [
    "Nombre de pièces de 1 cent", "Nombre de pièces de 2 cents", "Nombre de pièces de 5 cents",
    "Nombre de pièces de 10 cents", "Nombre de pièces de 20 cents", "Nombre de pièces de 50 cents",
    "Nombre de pièces de 1 euro", "Nombre de pièces de 2 euros", "Nombre de billets de 5 Euros",
    "Nombre de billets de 10 Euros", "Nombre de billets de 20 Euros", "Nombre de billets de 50 Euros",
    "Nombre de billets de 100 Euros", "Nombre de billets de 200 Euros", "Nombre de billets de 500 Euros",
]

failures = []
notifications = []  # the name of each notification as it appeared
focus_events = []   # (role, name) of each object that said it took the focus


def check(what, got, expected):
    ok = got == expected
    print(f"  {what}: {got!r}{'' if ok else f' (expected {expected!r})'} {'ok' if ok else 'MISMATCH'}")
    if not ok:
        failures.append(what)


def on_event(event):
    try:
        if event.type.startswith("object:state-changed:showing"):
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                notifications.append(event.source.name)
        elif event.type.startswith("object:state-changed:focused") and event.detail1:
            focus_events.append((event.source.getRoleName(), event.source.name))
    except Exception:  # an object gone by the time its event is read
        pass


def pump(seconds):
    """Lets the events of the next `seconds` in."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def until(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if condition():
                return True
        except Exception:  # the tree changes while it is read
            pass
        pump(0.1)
    return False


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)
    pump(0.3)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)
    pump(0.3)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    if node is None:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i))


def window(name):
    for i in range(APP.childCount):
        w = APP.getChildAtIndex(i)
        if w is not None and w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def active_window():
    for i in range(APP.childCount):
        w = APP.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
            return w
    return None


def focused():
    """The first object of the active window, the window aside, that has
    the focus (a field's own parts come after it)."""
    w = active_window()
    for node in walk(w) if w is not None else []:
        if node == w or not node.getState().contains(pyatspi.STATE_FOCUSED):
            continue
        # Qt says a table's current cell has the focus even once the table
        # has lost it.
        if node.getRole() == pyatspi.ROLE_TABLE_CELL and not node.parent.getState().contains(
                pyatspi.STATE_FOCUSED):
            continue
        return node
    return None


def focused_name():
    node = focused()
    return node.name if node is not None else None


def heard(text, seconds=5):
    """Waits for a notification that says text; True once it appeared."""
    return until(lambda: text in notifications, seconds)


def stops_until_back(start, most=60):
    """Every stop Tab reaches until it comes back to start; a cell stands
    for its table, and a part of a field (a date's day) for its field."""
    seen = []
    for _ in range(most):
        keys("Tab")
        until(lambda: focused() is not None, 3)
        node = focused()
        if node is None:
            seen.append(None)
            continue
        if node.getRole() == pyatspi.ROLE_TABLE_CELL:
            node = node.parent
        if node.name == start:
            return seen
        if not seen or seen[-1] != node.name:
            seen.append(node.name)
    return seen + ["(never back)"]


def tab_walk(presses, key="Tab"):
    seen = []
    for _ in range(presses):
        keys(key)
        until(lambda: focused() is not None, 3)
        node = focused()
        seen.append(node.name if node is not None else None)
    return seen


def box(caption):
    """The active box captioned so: its role, description, focus."""
    until(lambda: active_window() is not None and active_window().name == caption
          and active_window().getRole() != pyatspi.ROLE_FRAME)
    w = active_window()
    if w is None or w.name != caption:
        return None
    until(lambda: focused() is not None, 3)
    return (w.getRoleName(), w.description, focused_name())


# ---- The counting window ---------------------------------------------------------


def counting_window():
    print("The counting window")
    until(lambda: focused_name() == COUNTS[0])
    check("the focus at the start", focused_name(), COUNTS[0])
    check("the Tab walk", tab_walk(17), COUNTS[1:] + ["Effacer", "Quitter", COUNTS[0]])

    # A count typed: after the pause, its line value and the grand total.
    typed("12")
    check("the line and the total after a pause",
          heard(f"Valeur des pièces de 1 cent{NNBSP}: 0.12{NNBSP}; Total d'Euros{NNBSP}: 0.12"), True)
    keys("ctrl+t")
    check("Ctrl+T says the total", heard(f"Total d'Euros{NNBSP}: 0.12", 3), True)
    notifications.clear()

    typed("a")
    check("the error box", box("Kassando v1.1"), ("alert", "'12a' n'est pas une valeur entière correcte.", "OK"))
    keys("Return")
    until(lambda: focused_name() == COUNTS[0])
    keys("BackSpace")
    pump(1.5)
    check("no total announced for a count that did not change", notifications, [])

    keys("ctrl+f")
    check("the francs by Ctrl+F", box("Kassando v1.1"), ("alert", "Valeur en Francs : 0.78 FF", "OK"))
    keys("Return")
    until(lambda: focused_name() == COUNTS[0])

    keys("ctrl+shift+c")
    check("the status bar's message", heard("Le comptage a été copié dans le presse-papiers."), True)

    keys("alt+a")
    pump(0.5)
    keys("p")
    until(lambda: window("A propos de..., Kassando, Version 1.1") is not None)
    about = window("A propos de..., Kassando, Version 1.1")
    check("the about box named after its caption, the name and the version", about is not None, True)
    labels = [n.name for n in walk(about) if n.getRole() == pyatspi.ROLE_LABEL] if about else []
    check("the about box's product name as a label", "Kassando" in labels, True)
    check("the about box's version as a label", "Version 1.1" in labels, True)
    check("the about box's copyright as a label", any(name.startswith("©") or "Copyright" in name
                                                      for name in labels), True)
    keys("Return")
    until(lambda: window("A propos de..., Kassando, Version 1.1") is None)

    keys("Escape")
    check("the confirmation", box("Confirmation"),
          ("alert", "Voulez-vous vraiment quitter le programme ?", "Oui"))
    keys("n")
    until(lambda: window("Confirmation") is None)
    until(lambda: focused_name() == COUNTS[0])

    # The count the closing takes: three 2-cent coins alone, so that a float
    # of 5 cents cannot be made exactly.
    typed("0")
    keys("Tab")
    typed("3")
    pump(1.5)


# ---- The closing window --------------------------------------------------------

CLOSING_STOPS = ["Établissement", "Caisse", "Journée", "Fond de caisse à conserver", "Montant attendu",
                 "Compté par", "Vérifié par", "Observations", "Total compté", "Écart",
                 "Répartition par coupure", "Enregistrer", "Imprimer le bordereau…", "Copier la clôture",
                 "Fermer"]


def closing_window():
    print("The closing window")
    keys("ctrl+l")
    until(lambda: window("Clôture de caisse") is not None)
    until(lambda: focused() is not None)
    start = focused_name()
    walk_names = [start] + stops_until_back(start)
    check("the Tab walk", sorted(set(walk_names)), sorted(CLOSING_STOPS))

    keys("alt+o")
    typed("x")
    check("the float's error", heard("«\u202fx\u202f» n’est pas un montant valide\u202f: tapez des chiffres, "
                                     "par exemple 1\u202f413,76."), True)
    keys("BackSpace")
    typed("0,05")
    check("the float that cannot be made",
          until(lambda: any("0,05\u00a0€" in text and "0,04\u00a0€" in text and "0,06\u00a0€" in text
                            for text in notifications), 5), True)
    ecart = [n for n in walk(window("Clôture de caisse")) if n.name == "Écart"][0]
    check("the empty écart's hint", ecart.description, "selon le montant attendu")
    keys("ctrl+a")
    typed("0,04")
    keys("alt+t")
    typed("Boutique")
    keys("alt+a")
    typed("Caisse 1")
    keys("alt+m")
    typed("0,06")
    check("the écart", heard("Écart\u202f: Caisse juste"), True)
    check("no hint read after the écart", ecart.description, "")
    keys("alt+e")
    check("the closing recorded", until(lambda: any(t.endswith("000001 · Enregistrée")
                                                    for t in notifications), 10), True)
    keys("Escape")
    until(lambda: window("Clôture de caisse") is None)


# ---- The journal window --------------------------------------------------------


def journal_window():
    print("The journal window")
    keys("ctrl+j")
    until(lambda: window("Journal des clôtures") is not None)
    keys("alt+s")
    until(lambda: focused() is not None and focused().getRole() == pyatspi.ROLE_COMBO_BOX)
    till = focused()
    check("the till box's name", till.name if till else None, "Caisse")
    check("the till box's value", till.queryText().getText(0, -1) if till else None, "Toutes les caisses")
    focus_events.clear()
    notifications.clear()
    keys("Down")
    check("the till chosen, said on the filter", heard("Caisse 1"), True)
    check("the focus stays on the filter", (focused().getRoleName(), focused_name()), ("combo box", "Caisse"))
    check("nothing else claims the focus", [e for e in focus_events if e != ("combo box", "Caisse")], [])
    check("the till box's new value", till.queryText().getText(0, -1), "Caisse 1")
    keys("Escape")
    until(lambda: window("Journal des clôtures") is None)


# ---- The guide -------------------------------------------------------------------


def guide():
    print("The guide")
    keys("alt+a")
    pump(0.5)
    keys("r")
    until(lambda: window("Aide de Kassando") is not None)
    viewer = window("Aide de Kassando")
    check("the viewer's role", viewer.getRoleName() if viewer else None, "frame")
    until(lambda: focused() is not None and focused().getRole() == pyatspi.ROLE_DOCUMENT_FRAME)
    page = focused()
    check("the guide as a document", (page.getRoleName(), page.name) if page else None,
          ("document frame", "Guide d’utilisation de Kassando"))
    text = page.queryText()
    before = text.caretOffset
    keys("Down")
    after = text.caretOffset
    line = text.getTextAtOffset(after, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    check("Down moves the caret a line on", after > before and bool(line.strip()), True)
    notifications.clear()
    keys("Tab")
    chosen = text.getText(*text.getSelection(0)) if text.getNSelections() else ""
    check("Tab selects a link", bool(chosen), True)
    check("the link selected is said", heard("Lien\u202f: " + chosen), True)
    keys("Escape")
    check("Escape closes the guide", until(lambda: window("Aide de Kassando") is None), True)


# ---- The print preview -----------------------------------------------------------


# The stops of the preview, Qt's own commands in French; the page
# commands are off (and so no stops) on a document of one page.
PREVIEW_STOPS = sorted([
    ("filler", "Pages de l’aperçu"), ("check box", "Ajuster la largeur"), ("check box", "Ajuster la page"),
    ("combo box", "59.4%"), ("push button", "Zoom arrière"), ("push button", "Zoom avant"),
    ("check box", "Portrait"), ("check box", "Paysage"), ("text", "Page 1 sur 1"),
    ("check box", "Afficher une seule page"), ("check box", "Afficher deux pages"),
    ("check box", "Afficher un aperçu de toutes les pages"), ("push button", "Mise en page"),
    ("push button", "Imprimer")])


def preview():
    print("The print preview")
    keys("ctrl+p")
    until(lambda: window("Aperçu avant impression") is not None)
    until(lambda: focused() is not None)
    stops = []
    for _ in range(len(PREVIEW_STOPS)):
        keys("Tab")
        node = focused()
        stops.append((node.getRoleName(), node.name) if node is not None else None)
    zoom = [stop for stop in stops if stop and stop[0] == "combo box"]
    check("a zoom box among the stops", len(zoom), 1)
    stops = [("combo box", "59.4%") if stop in zoom else stop for stop in stops]  # its value is the zoom
    check("every command of the tool bar, the page field and the page area reached by Tab",
          sorted(filter(None, stops)), PREVIEW_STOPS)
    keys("Escape")
    until(lambda: window("Aperçu avant impression") is None)


APP = None


def main():
    global APP
    pid = int(sys.argv[1])
    until(lambda: application(pid) is not None, 20)
    APP = application(pid)
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:state-changed:focused")
    for part in (counting_window, preview, closing_window, journal_window, guide):
        try:
            part()
        except Exception as error:
            print(f"  {part.__name__} stopped: {error!r} MISMATCH")
            failures.append(part.__name__)
    print(f"{len(failures)} check(s) failed" if failures else "every check passed")
    return 1 if failures else 0


sys.exit(main())
