#!/usr/bin/env python3
"""Follows a photo's road through the files of the code in a call trace.

callroad.py ROOT TRACE NAME...

TRACE is what an instrumented program wrote (CallTrace.cpp). The road is
every call made inside the first call of each function NAME (a demangled
name, such as "CWinApp::OnFileOpen"), the NAMEs taken in turn: the second is
looked for only once the first has returned. A file and its header are one
file, named by their path from ROOT without the extension. Prints:

  hops: the calls from one file into another, each pair of files once
  (making, copying and ending an object are no calls: constructors,
  destructors and assignments are not counted, what they call is);
  re-entries: those of them whose callee's file already had a function
  further up the stack;

then every hop in the order it was first taken, re-entries marked.
"""
import collections
import os
import subprocess
import sys


def resolve(root, addresses):
    """(module, offset) -> (function, file stem from root, or None)."""
    by_module = collections.defaultdict(list)
    for module, offset in addresses:
        by_module[module].append(offset)
    places = {}
    for module, offsets in by_module.items():
        if module == "?" or not os.path.exists(module):
            for offset in offsets:
                places[(module, offset)] = ("?", None)
            continue
        out = subprocess.run(["addr2line", "-f", "-C", "-e", module] + offsets,
                             capture_output=True, text=True, check=True).stdout.splitlines()
        for i, offset in enumerate(offsets):
            function, where = out[2 * i], out[2 * i + 1].split(":")[0]
            places[(module, offset)] = (function, stem(root, where))
    return places


def stem(root, path):
    path = os.path.normpath(path)
    name = os.path.basename(path)
    if name.startswith("moc_"):  # Qt's generated code, named "moc:" and its class
        name = name[len("moc_"):]
    elif not path.startswith(root + os.sep):
        return None
    if path.startswith(root + os.sep) and "_autogen" not in path:
        folder = os.path.dirname(os.path.relpath(path, root))
        return os.path.join(folder, os.path.splitext(name)[0])
    return "moc:" + os.path.splitext(name)[0]


def is_special_member(function):
    """A constructor, destructor or assignment: Name::Name(, Name::~Name(, ::operator=(."""
    parts = short_name(function).split("::")
    if len(parts) < 2:
        return False
    member, owner = parts[-1], parts[-2].split("<")[0]
    return member in (owner, "~" + owner) or member.startswith("operator=")


def short_name(function):
    """The function's name without its namespace's placeholder and its parameters."""
    return function.replace("(anonymous namespace)::", "").split("(")[0]


def read_trace(path):
    events = []
    with open(path) as trace:
        for line in trace:
            parts = line.split()
            events.append((parts[1], parts[2]) if parts[0] == "E" else None)
    return events


def follow(events, places, names):
    stack = []  # (function, file) of each open frame
    hops, reentries, order = set(), set(), []
    first_calls = {}  # hop -> (calling function, called function), the first time
    wanted = list(names)
    road_depth = None  # stack depth of the road's current root
    for event in events:
        if event is None:
            if stack:
                stack.pop()
            if road_depth is not None and len(stack) < road_depth:
                road_depth = None
                wanted.pop(0)
            continue
        function, where = places[event]
        if road_depth is None and wanted and short_name(function) == wanted[0]:
            road_depth = len(stack) + 1
        elif road_depth is not None and where and stack:
            caller = next((f for _, f in reversed(stack) if f), None)
            if caller and where != caller and not is_special_member(function):
                hop = (caller, where)
                if hop not in hops:
                    hops.add(hop)
                    order.append(hop)
                    first_calls[hop] = (stack[-1][0], function)
                further_up = {f for _, f in stack[road_depth - 1:-1]}
                if where in further_up and where != caller:
                    reentries.add(hop)
        stack.append((function, where))
    return order, reentries, wanted, first_calls


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    root = os.path.realpath(sys.argv[1])
    events = read_trace(sys.argv[2])
    places = resolve(root, {e for e in events if e is not None})
    order, reentries, missed, first_calls = follow(events, places, sys.argv[3:])
    if missed:
        sys.exit("callroad.py: never called: " + ", ".join(missed))
    files = {f for hop in order for f in hop}
    print(f"hops {len(order)}, re-entries {len(reentries)}, files {len(files)}")
    for caller, callee in order:
        mark = "  (re-entry)" if (caller, callee) in reentries else ""
        calling, called = (short_name(f) for f in first_calls[(caller, callee)])
        print(f"  {caller} -> {callee}{mark}   [{calling} -> {called}]")


if __name__ == "__main__":
    main()
