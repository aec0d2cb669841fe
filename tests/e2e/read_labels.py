#!/usr/bin/python3
"""Reads what a screen reader hears of a program's changing texts.

    read_labels.py PID TIMEOUT "NAME=EXPECTED"...

For each object of the accessibility tree whose accessible name is NAME,
what it says beside its name: its description, or, for a label without a
name of its own, its text (its name then). Waits until every NAME says
EXPECTED, or TIMEOUT seconds have passed; prints what each one says and
exits 0 when all matched, 1 otherwise. NAME may end with "*": the first
object whose name starts with the rest, said as its whole name.
"""
import sys
import time

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def spoken(node, found):
    if node is None:
        return found
    if node.name:
        found.setdefault(node.name, node.description or "")
    for i in range(node.childCount):
        spoken(node.getChildAtIndex(i), found)
    return found


def said(seen, name):
    if name.endswith("*"):
        for key in seen:
            if key.startswith(name[:-1]):
                return key
        return None
    return seen.get(name)


def main():
    pid, timeout = int(sys.argv[1]), float(sys.argv[2])
    wanted = [arg.split("=", 1) for arg in sys.argv[3:]]
    seen = {}
    deadline = time.monotonic() + timeout
    while True:
        try:
            app = application(pid)
            seen = spoken(app, {}) if app is not None else {}
        except Exception as error:  # the tree changes while it is read
            print(f"(reading again: {error})", file=sys.stderr)
        if all(said(seen, name) == text for name, text in wanted):
            break
        if time.monotonic() > deadline:
            break
        time.sleep(0.2)
    ok = True
    for name, text in wanted:
        got = said(seen, name)
        mark = "ok" if got == text else "MISMATCH"
        ok = ok and got == text
        print(f"  {name}: {got!r} (expected {text!r}) {mark}")
    return 0 if ok else 1


sys.exit(main())
