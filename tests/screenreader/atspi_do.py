#!/usr/bin/python3
"""Small AT-SPI helper for the screen reader's paths.

    atspi_do.py PID press NAME   presses the program's button named NAME
                                 through its accessible action
    atspi_do.py PID focus        prints the focused object's role and name

Exits 0 when it did it, 1 otherwise.
"""
import sys

import pyatspi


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


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        print("no such program in the accessibility tree")
        return 1
    if command == "press":
        for node in walk(app):
            if node.name == sys.argv[3]:
                action = node.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) in ("press", "Press", "click"):
                        action.doAction(i)
                        return 0
        print(f"no button {sys.argv[3]!r}")
        return 1
    if command == "focus":
        for node in walk(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{node.getRoleName()} {node.name!r}")
                return 0
        return 1
    return 1


sys.exit(main())
