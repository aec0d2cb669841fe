#!/usr/bin/python3
"""Reads the texts of a program's edit fields through the accessibility tree.

    read_fields.py PID TIMEOUT "NAME=EXPECTED"...

Waits until every field named NAME (its accessible name) shows EXPECTED, or
TIMEOUT seconds have passed; prints what each field shows and exits 0 when
all matched, 1 otherwise.
"""
import sys
import time

import pyatspi

TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def fields(node, found):
    if node is None:
        return found
    if node.getRole() in TEXT_ROLES and node.name:
        found[node.name] = node.queryText().getText(0, -1)
    for i in range(node.childCount):
        fields(node.getChildAtIndex(i), found)
    return found


def main():
    pid, timeout = int(sys.argv[1]), float(sys.argv[2])
    wanted = dict(arg.split("=", 1) for arg in sys.argv[3:])
    seen = {}
    deadline = time.monotonic() + timeout
    while True:
        try:
            app = application(pid)
            seen = fields(app, {}) if app is not None else {}
        except Exception as error:  # the tree changes while it is read
            print(f"(reading again: {error})", file=sys.stderr)
        if all(seen.get(name) == text for name, text in wanted.items()):
            break
        if time.monotonic() > deadline:
            break
        time.sleep(0.2)
    ok = True
    for name, text in wanted.items():
        got = seen.get(name)
        mark = "ok" if got == text else "MISMATCH"
        ok = ok and got == text
        print(f"  {name}: {got!r} (expected {text!r}) {mark}")
    if not seen:
        print("  no edit field of the program was found in the accessibility tree")
    return 0 if ok else 1


sys.exit(main())
