#!/usr/bin/python3
"""Drives the program through the accessibility tree alone, as a Wayland
session allows (no synthetic key events or clicks from outside there).

    drive_wayland.py PID TIMEOUT OWNER

Enters counts into two count fields, reads the line totals and the grand
total back, opens the about box from its menu item and reads the owner
(OWNER) and the memory line, closes it, asks to quit with the Quitter
button and answers the confirmation with Oui. Exits 0 when every step saw
what it expected, 1 otherwise.
"""
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# An action that opens a modal box is answered only once the box closes: the
# call is left to time out after a second while the box is driven.
Atspi.set_timeout(1000, 15000)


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


def find(pid, timeout, test, what):
    deadline = time.monotonic() + timeout
    while True:
        try:
            for node in walk(application(pid)):
                if test(node):
                    return node
        except Exception as error:  # the tree changes while it is read
            print(f"(reading again: {error})", file=sys.stderr)
        if time.monotonic() > deadline:
            raise SystemExit(f"not found: {what}")
        time.sleep(0.2)


def named(role, name):
    return lambda node: node.getRole() == role and node.name == name


def text_of(node):
    return node.queryText().getText(0, -1)


def wait_for_text(pid, timeout, name, expected):
    deadline = time.monotonic() + timeout
    got = None
    while time.monotonic() < deadline:
        field = find(pid, timeout, named(pyatspi.ROLE_TEXT, name), name)
        got = text_of(field)
        if got == expected:
            print(f"  {name}: {got!r} ok")
            return
        time.sleep(0.2)
    raise SystemExit(f"  {name}: {got!r}, expected {expected!r}")


def press(node):
    action = node.queryAction()
    index = 0
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press", "toggle"):
            index = i
            break
    try:
        action.doAction(index)
    except GLib.GError as error:  # a modal box opened: no answer until it closes
        print(f"  ({node.name}: {error.message.split('.')[0]})", file=sys.stderr)


def main():
    pid, timeout, owner = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    find(pid, timeout, named(pyatspi.ROLE_FRAME, "Kassando v1.1"), "the main window")
    print("The main window is in the accessibility tree")

    for name, count in (("Nombre de pièces de 1 cent", "12"), ("Nombre de pièces de 2 cents", "3")):
        field = find(pid, timeout, named(pyatspi.ROLE_TEXT, name), name)
        field.queryEditableText().setTextContents(count)
    wait_for_text(pid, timeout, "Valeur des pièces de 1 cent", "0.12")
    wait_for_text(pid, timeout, "Valeur des pièces de 2 cents", "0.06")
    wait_for_text(pid, timeout, "Total d'Euros", "0.18")

    press(find(pid, timeout, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and
               n.name.replace("&", "") == "A propos de...", "the about menu item"))
    about = find(pid, timeout, lambda n: n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME) and
                 n.name == "A propos de..., Kassando, Version 1.1", "the about box")
    labels = [n.name for n in walk(about) if n.getRole() == pyatspi.ROLE_LABEL]
    print(f"  the about box shows: {labels}")
    if owner not in labels:
        raise SystemExit(f"the owner {owner!r} is not shown")
    if not any(label.startswith("Mémoire physique totale : ") for label in labels):
        raise SystemExit("no memory line")
    press(find(pid, timeout, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.replace("&", "") == "OK",
               "the about box's OK button"))

    press(find(pid, timeout, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
               n.name.replace("&", "") == "Quitter", "the Quitter button"))
    press(find(pid, timeout, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.replace("&", "") == "Oui",
               "the confirmation's Oui button"))
    print("Quit, confirmed")
    return 0


sys.exit(main())
