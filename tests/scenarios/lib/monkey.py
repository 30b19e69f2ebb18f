#!/usr/bin/env python3
"""Random touches for the headless runner: the monkey's mix of taps, drags, long presses and
cancelled touches at uniform points of the design area, from a fixed seed.

    monkey.py gate COUNT SEED REOPEN_X REOPEN_Y > SCRIPT
A run at the grown-ups' gate: after each touch that presses its close button, a tap at the
given point opens it again, so every random touch lands on an open gate.
"""

import random
import sys

WIDTH, HEIGHT = 960, 640
# The gate's close button: 64 x 64 around (735, 555).
CLOSE = (703, 523, 767, 587)


def on_close(point):
    x, y = point
    return CLOSE[0] <= x <= CLOSE[2] and CLOSE[1] <= y <= CLOSE[3]


def point(rng):
    return (rng.randrange(WIDTH), rng.randrange(HEIGHT))


def touch(rng):
    """One touch as script lines and whether it is a press and release on the close button."""
    kind = rng.random()
    a = point(rng)
    if kind < 0.55:
        return ["tap %d %d" % a], on_close(a)
    if kind < 0.75:
        b = point(rng)
        return ["drag %d %d %d %d %d" % (a + b + (rng.randint(2, 4),))], on_close(a) and on_close(b)
    if kind < 0.9:
        return ["down %d %d" % a, "frames %d" % rng.randint(3, 6), "up %d %d" % a], on_close(a)
    b = point(rng)
    return ["down %d %d" % a, "move %d %d" % b, "cancel %d %d" % b], False


def gate_run(count, seed, reopen):
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        steps, closes = touch(rng)
        lines.extend(steps)
        if closes:
            lines.append("tap %d %d" % reopen)
    return lines


if __name__ == "__main__":
    if len(sys.argv) != 6 or sys.argv[1] != "gate":
        raise SystemExit("usage: monkey.py gate COUNT SEED REOPEN_X REOPEN_Y")
    print("\n".join(gate_run(int(sys.argv[2]), int(sys.argv[3]), (int(sys.argv[4]), int(sys.argv[5])))))
