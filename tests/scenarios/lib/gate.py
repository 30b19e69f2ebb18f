#!/usr/bin/env python3
"""The grown-ups' gate in scenario scripts.

The gate asks a new question each time it opens, but a run is repeatable: the same script up to
the gate gives the same question. So a script may hold `pass-gate` lines: each is replaced by the
taps a reading grown-up makes, found by running the script up to that line (from the same data
folder as the real run) and reading the open gate from a dump. A `fail-gate` line becomes a tap
on a tile the question does not start with.

    gate.py expand IN OUT DATA_DIR -- TULIP [OPTIONS...]
As a library:
    answer(tree)        the digits the gate asks for, in order
    tiles(tree)         {digit: (x, y)} the centre of each number tile
    taps_for(tree)      the script lines that pass it
    wrong_tap_for(tree) a script line that fails it
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from trace_check import Trace, tree_nodes

WORD = re.compile(r"grownups/word(\d)\.png$")
TILE = re.compile(r"grownups/tile(\d)\.png$")


def _named(tree, prefix):
    nodes = [n for n in tree_nodes(tree) if n["name"].startswith(prefix)]
    return sorted(nodes, key=lambda n: int(n["name"][len(prefix):]))


def answer(tree):
    return [int(WORD.search(n["picture"]).group(1)) for n in _named(tree, "gateWord")]


def tiles(tree):
    found = {}
    for n in _named(tree, "gateTile"):
        x, y, w, h = n["box"]
        found[int(TILE.search(n["picture"]).group(1))] = (x + w / 2, y + h / 2)
    return found


def taps_for(tree):
    where = tiles(tree)
    return ["tap %g %g" % where[digit] for digit in answer(tree)]


def wrong_tap_for(tree):
    first = answer(tree)[0]
    return ["tap %g %g" % position for digit, position in sorted(tiles(tree).items()) if digit != first][:1]


def expand(lines, data_dir, command):
    out = []
    for line in lines:
        directive = line.strip()
        if directive not in ("pass-gate", "fail-gate"):
            out.append(line)
            continue
        with tempfile.TemporaryDirectory() as scratch:
            data = os.path.join(scratch, "data")
            if os.path.isdir(data_dir):
                shutil.copytree(data_dir, data)
            script = os.path.join(scratch, "prefix.script")
            trace = os.path.join(scratch, "prefix.trace")
            with open(script, "w") as f:
                f.write("\n".join(out + ["dump grownUpGate", "quit"]) + "\n")
            subprocess.run(command + ["--headless", "--script", script, "--trace", trace, "--data-dir", data],
                           check=True, stderr=subprocess.DEVNULL)
            dumps = Trace(trace).events("tree")
            if not dumps:
                raise SystemExit("gate.py: no gate open before line %d of the script" % (len(out) + 1))
            out.extend(taps_for(dumps[-1]) if directive == "pass-gate" else wrong_tap_for(dumps[-1]))
    return out


if __name__ == "__main__":
    if len(sys.argv) < 6 or sys.argv[1] != "expand" or sys.argv[5] != "--":
        raise SystemExit("usage: gate.py expand IN OUT DATA_DIR -- TULIP [OPTIONS...]")
    with open(sys.argv[2]) as f:
        lines = f.read().splitlines()
    expanded = expand(lines, sys.argv[4], sys.argv[6:])
    with open(sys.argv[3], "w") as f:
        f.write("\n".join(expanded) + "\n")
