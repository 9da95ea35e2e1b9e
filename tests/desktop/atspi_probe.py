#!/usr/bin/env python3
"""Reads a running program through the accessibility bus, as a screen reader.

    atspi_probe.py PID list          every object: "role<TAB>name", one a line
    atspi_probe.py PID press NAME    runs the first action of the button NAME
    atspi_probe.py PID where NAME    the middle of the button NAME on the screen: "x y"
    atspi_probe.py PID windows       each top-level object: "role<TAB>name"
    atspi_probe.py PID focused       the object with the keyboard: "role<TAB>name"

Exit status 0 when done, 1 when the program is not (yet) on the bus or the
button is not found.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def program(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = program(pid)
    if app is None:
        return 1
    if command == "list":
        for node in walk(app):
            name = (node.get_name() or "").replace("\n", "\\n")
            print(f"{node.get_role_name()}\t{name}")
        return 0
    if command == "windows":
        for i in range(app.get_child_count()):
            node = app.get_child_at_index(i)
            if node is not None:
                print(f"{node.get_role_name()}\t{node.get_name() or ''}")
        return 0
    if command == "focused":
        for node in walk(app):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                print(f"{node.get_role_name()}\t{node.get_name() or ''}")
                return 0
        return 1
    if command in ("press", "where"):
        for node in walk(app):
            if node.get_role_name() == "push button" and node.get_name() == sys.argv[3]:
                if command == "press":
                    node.do_action(0)
                else:
                    box = node.get_extents(Atspi.CoordType.SCREEN)
                    print(f"{box.x + box.width // 2} {box.y + box.height // 2}")
                return 0
        return 1
    return 2


if __name__ == "__main__":
    sys.exit(main())
