#!/usr/bin/python3
"""Checks through the accessibility tree that the help viewer shows the guide.

    read_help.py PID TIMEOUT WINDOW GUIDE

Waits until the program's window named WINDOW holds the text of the first
heading (h1) of the HTML page GUIDE, or TIMEOUT seconds have passed; prints
the start of what the window shows and exits 0 when the heading is there,
1 otherwise. The page's French typography must reach the reader too: every
word the page puts before a narrow no-break space and a high punctuation
mark ("fois\u202f?") is shown with that very space, not a plain one.
"""
import html.parser
import re
import sys
import time

import pyatspi


class FirstHeading(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.done = False
        self.text = ""
        self.body = ""
        self.in_body = False

    def handle_starttag(self, tag, attrs):
        if tag == "body":
            self.in_body = True
        if tag == "h1" and not self.done:
            self.depth += 1

    def handle_endtag(self, tag):
        if tag == "h1" and self.depth:
            self.depth -= 1
            self.done = self.depth == 0

    def handle_data(self, data):
        if self.depth:
            self.text += data
        if self.in_body:
            self.body += data


def plain(text):
    """Blanks of any kind as one space; the picture placeholder left out."""
    return " ".join(text.replace("\ufffc", " ").split())


def window_text(pid, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == name:
                return texts(window, [])
    return None


def texts(node, found):
    if node is None:
        return found
    try:
        text = node.queryText()
        found.append(text.getText(0, -1))
    except NotImplementedError:
        pass
    for i in range(node.childCount):
        texts(node.getChildAtIndex(i), found)
    return found


def main():
    pid, timeout, name, guide = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4]
    parser = FirstHeading()
    with open(guide, encoding="utf-8") as page:
        parser.feed(page.read())
    heading = plain(parser.text)
    if not heading:
        print(f"  {guide} has no h1 heading to look for")
        return 1
    narrow = sorted(set(re.findall(r"\w+\u202f[:;?!]", parser.body)))
    if not narrow:
        print(f"  {guide} has no narrow no-break space to look for")
        return 1
    shown = None
    raw = ""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = window_text(pid, name)
            shown = plain(" ".join(found)) if found is not None else None
            raw = " ".join(found) if found is not None else ""
        except Exception as error:  # the tree changes while it is read
            print(f"(reading again: {error})", file=sys.stderr)
        if shown is not None and heading in shown:
            break
        if time.monotonic() > deadline:
            break
        time.sleep(0.2)
    if shown is None:
        print(f"  no window named {name!r} of the program in the accessibility tree")
        return 1
    ok = heading in shown
    print(f"  {name}: {shown[:120]!r}... (expected {heading!r}) {'ok' if ok else 'MISMATCH'}")
    missing = [fragment for fragment in narrow if fragment not in raw]
    print(f"  narrow no-break spaces: {len(narrow) - len(missing)} of {len(narrow)} shown as written"
          + (f", not {missing!r}" if missing else ""))
    return 0 if ok and not missing else 1


sys.exit(main())
