#!/usr/bin/python3
"""French typography of the texts beside the guide (whose own test checks it).

    check_french.py SOURCE_DIR

Reads the French parts of the manual page, the README, the Debian package's
description and the AppStream metadata, and fails on a colon, semicolon,
question or exclamation mark without a narrow no-break space (U+202F)
before it, on « or » without one inside, and on a figure of four digits or
more in a row (thousands and decimals go in groups of three). What the
program shows, quoted exactly, is set aside first.
"""
import re
import sys
from pathlib import Path

NARROW = "\u202f"
# Texts of the program quoted exactly, ordinary spaces included.
PROGRAM_TEXTS = ["Voulez-vous vraiment quitter le programme\\ ?"]


def manual_page(path):
    """The French page's text lines and requests, comments and the narrow
    space's fallback definition left out; roff's names made characters."""
    lines = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith('.\\"') or line.startswith(".fchar"):
            continue
        lines.append(line.replace("\\[u202F]", NARROW).replace("\\[Fo]", "«").replace("\\[Fc]", "»"))
    return "\n".join(lines)


def readme_french(path):
    """The README's opening, up to its English paragraph."""
    text = path.read_text(encoding="utf-8")
    return text[: text.index("Kassando counts a till")]


def control_french(path):
    """The French paragraph of the package's description."""
    text = path.read_text(encoding="utf-8")
    description = text[text.index("Description:") :]
    return description[description.index("\n .\n") :]


def metainfo_french(path):
    """The metadata's paragraphs and list items in French: those of no
    xml:lang, outside a list marked English."""
    text = path.read_text(encoding="utf-8")
    text = re.sub(r'<ul xml:lang="[^"]+">.*?</ul>', "", text, flags=re.S)
    found = re.findall(r"<(p|li|summary|caption)>(.*?)</\1>", text, flags=re.S)
    return "\n".join(body for _, body in found)


RULES = [
    ("no narrow no-break space before the mark", re.compile(r"(?<!\u202f)[:;?!](?=\s|$|\))")),
    ("no narrow no-break space after «", re.compile(r"«(?!\u202f)")),
    ("no narrow no-break space before »", re.compile(r"(?<!\u202f)»")),
    ("four digits or more in a row", re.compile(r"\d{4,}")),
]


def main():
    source = Path(sys.argv[1])
    texts = {
        "resources/man/kassando.fr.1.in": manual_page(source / "resources/man/kassando.fr.1.in"),
        "README.md": readme_french(source / "README.md"),
        "debian/control": control_french(source / "debian/control"),
        "resources/desktop/org.kassando.Kassando.metainfo.xml.in": metainfo_french(
            source / "resources/desktop/org.kassando.Kassando.metainfo.xml.in"
        ),
    }
    faults = 0
    for name, text in texts.items():
        if not text.strip():
            print(f"{name}: no French text found")
            faults += 1
            continue
        for quoted in PROGRAM_TEXTS:
            text = text.replace(quoted, "")
        # Roff's option names and paths are no prose.
        text = re.sub(r"\\-|\\%\S+", " ", text)
        for fault, rule in RULES:
            for match in rule.finditer(text):
                start = max(0, match.start() - 30)
                context = text[start : match.end() + 30].replace("\n", " ")
                print(f"{name}: {fault}: «{context}»")
                faults += 1
    print(f"{len(texts)} texts read, {faults} faults")
    return 1 if faults else 0


sys.exit(main())
