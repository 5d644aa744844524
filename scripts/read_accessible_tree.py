#!/usr/bin/python3
"""Prints what a screen reader finds of a running program on the accessibility bus.

  read_accessible_tree.py [application-name] [--showing]

For each application window (of the application named, default "Plenvora"), one line per
accessible object, indented by depth: role, name in quotes, the labelled-by label's name,
the value or text, the description and the states focused, focusable, checked. With
--showing only objects that are on screen are listed. Tables print their size and their
first rows of cells. Needs Debian's python3-pyatspi and a running accessibility bus
(scripts/accessible_tree.sh starts one).
"""

import sys

import pyatspi

MAX_TABLE_ROWS = 3


def labelled_by(obj):
    try:
        for relation in obj.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
    except Exception:
        pass
    return None


def value_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, min(text.characterCount, 60))
    except Exception:
        pass
    try:
        return str(obj.queryValue().currentValue)
    except Exception:
        return None


def states_of(obj):
    state = obj.getState()
    names = []
    for flag, word in ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_FOCUSABLE, "focusable"),
                       (pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SHOWING, "showing")):
        if state.contains(flag):
            names.append(word)
    return names


def describe(obj, depth, showing_only):
    states = states_of(obj)
    if showing_only and "showing" not in states and depth > 0:
        return
    parts = ["  " * depth + obj.getRoleName(), repr(obj.name)]
    label = labelled_by(obj)
    if label:
        parts.append("labelled-by=" + repr(label))
    value = value_of(obj)
    if value and value != obj.name and obj.getRole() not in (pyatspi.ROLE_LABEL,):
        parts.append("value=" + repr(value))
    if obj.description:
        parts.append("description=" + repr(obj.description[:80]))
    parts.extend(s for s in states if s != "showing")
    print(" ".join(parts))
    if obj.getRole() == pyatspi.ROLE_TABLE:
        table = obj.queryTable()
        print("  " * (depth + 1) + f"[{table.nRows} rows x {table.nColumns} columns]")
        headers = [table.getColumnHeader(c).name if table.getColumnHeader(c) else ""
                   for c in range(table.nColumns)]
        print("  " * (depth + 1) + "headers " + repr(headers))
        for r in range(min(table.nRows, MAX_TABLE_ROWS)):
            cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            row_header = table.getRowHeader(r)
            print("  " * (depth + 1) + f"row {row_header.name if row_header else r!r}: " +
                  repr(cells))
        return
    for child in obj:
        if child is not None:
            describe(child, depth + 1, showing_only)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    showing_only = "--showing" in sys.argv
    wanted = args[0] if args else "Plenvora"
    desktop = pyatspi.Registry.getDesktop(0)
    found = False
    for app in desktop:
        if app is None or app.name != wanted:
            continue
        found = True
        for window in app:
            if window is None:
                continue
            if showing_only and not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            describe(window, 0, showing_only)
    if not found:
        print(f"no application {wanted!r} on the accessibility bus", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
