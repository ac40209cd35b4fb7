#!/usr/bin/python3
"""Prints what a screen reader sees of one application through the
accessibility bus: one JSON object per accessible object, depth first, with
its role, name and states, then a line "end". Exits 1 when the application
did not appear on the bus within the time given.

    accessibility_tree.py NAME SECONDS
"""

import json
import sys
import time

import pyatspi

MAX_DEPTH = 40


def find_application(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name.lower() == name.lower():
                if application.childCount > 0:
                    return application
        time.sleep(0.2)
    return None


def state_names(node):
    return sorted(getattr(state, "value_nick", str(state)) for state in node.getState().getStates())


def walk(node, depth=0):
    print(json.dumps({"depth": depth, "role": node.getRoleName(), "name": node.name,
                      "states": state_names(node)}, ensure_ascii=False), flush=True)
    if depth >= MAX_DEPTH:
        return
    for child in node:
        if child is not None:
            walk(child, depth + 1)


def main():
    name, seconds = sys.argv[1], float(sys.argv[2])
    application = find_application(name, seconds)
    if application is None:
        print("no application " + name, file=sys.stderr)
        return 1
    # Qt builds the tree of a window as it is asked for; a second look finds
    # the rows a first one may have missed while the window was being laid out.
    time.sleep(0.5)
    walk(application)
    print("end", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
