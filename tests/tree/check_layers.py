#!/usr/bin/env python3
"""Checks that the source folders stay layers: a file includes headers of its own folder and of
the folders below it only, and nothing below the window's folders includes Qt.

Usage: check_layers.py SOURCE_DIR   (exit 1 and one line per fault when a rule is broken)
"""
import os
import re
import sys

# Lowest first. A folder may include from folders of a lower rank; folders of one rank do not
# include each other.
RANKS = {
    "platform": 0, "memory": 1, "link": 2, "editing": 3, "texts": 3, "catalogue": 4, "sensor": 5,
    "sim": 6, "cli": 6, "fuzz": 7,
    "screenkit": 10, "screens": 11, "dialogs": 11, "app": 12,
}
WINDOW_RANK = RANKS["screenkit"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def sources(top, folder):
    for path, _, names in os.walk(os.path.join(top, folder)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                yield os.path.join(path, name)


def main(top):
    owner = {}
    for folder in RANKS:
        for path in sources(top, folder):
            if path.endswith(".h"):
                owner.setdefault(os.path.basename(path), set()).add(folder)
    faults = []
    for folder, rank in RANKS.items():
        for path in sources(top, folder):
            text = open(path, encoding="latin-1").read()
            where = os.path.relpath(path, top)
            for bracket, name in INCLUDE.findall(text):
                if bracket == "<" and rank < WINDOW_RANK and re.match(r"Q[A-Za-z]", name):
                    faults.append(f"{where}: includes Qt ({name}) below the window")
                if bracket != '"':
                    continue
                for other in owner.get(os.path.basename(name), ()):
                    if other != folder and RANKS[other] >= rank:
                        faults.append(f"{where}: includes {name} from {other}/, which is not below {folder}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
