#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the accessible tree of the running program with the given process
# id, one "role<TAB>name" line per object that shows, as a screen reader
# reads it from the AT-SPI bus.
import sys
import pyatspi


def walk(node, depth=0):
    if depth > 12:
        return
    try:
        states = node.getState()
        showing = states.contains(pyatspi.STATE_SHOWING)
        if showing:
            print("%s\t%s" % (node.getRoleName(), node.name))
        for child in node:
            if child is not None:
                walk(child, depth + 1)
    except Exception:
        pass


pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    try:
        if app is not None and app.get_process_id() == pid:
            walk(app)
    except Exception:
        pass
