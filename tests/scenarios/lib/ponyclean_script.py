#!/usr/bin/env python3
"""Writes runner script lines for the pony house cleaning scenarios.

    rub X Y  X1 Y1 X2 Y2 N   a touch down at (X, Y), N moves to each of the two points in
                             turn, up at the last point
    spots X Y N  X1 Y1 ...   a touch down at (X, Y), N moves onto each point in turn, up
    clean-house              the house phase from the start of the scene: the opening, the
                             basket, the webs, the waste, the floor and the four dust spots;
                             it ends 0.5 s after the sponge's task, before the door close-up
    roof-rubbish             in the roof close-up: the tiles, the nails, the hammer and the
                             basket tapped, then the four pieces of rubbish thrown into it
Other lines are copied. Reads the template on standard input, writes the script on standard
output.
"""

import sys

CLEAN_HOUSE = """frames 1
wait 7
drag 892 524 400 250 3
wait 2.5
rub 889 431 300 560 360 560 22
wait 2.5
tap 888 338
wait 3.3
rub 887 244 350 100 500 100 22
wait 2.3
spots 896 152 41 230 330 400 380 560 330 690 420
wait 0.5"""


ROOF_RUBBISH = """tap 75 560
tap 75 465
tap 75 370
wait 1.2
tap 75 275
tapnode roofRepair/can1
wait 0.6
tapnode roofRepair/can2
wait 0.6
tapnode roofRepair/nail1
wait 0.6
tapnode roofRepair/nail2
wait 0.6"""

MACROS = {"clean-house": CLEAN_HOUSE, "roof-rubbish": ROOF_RUBBISH}


def expand(line):
    words = line.split()
    if len(words) == 1 and words[0] in MACROS:
        return [out for step in MACROS[words[0]].splitlines() for out in expand(step)]
    if not words or words[0] not in ("rub", "spots"):
        return [line]
    x, y, n = float(words[1]), float(words[2]), None
    if words[0] == "rub":
        a = (float(words[3]), float(words[4]))
        b = (float(words[5]), float(words[6]))
        n = int(words[7])
        moves = [a, b] * n
    else:
        n = int(words[3])
        points = [(float(words[i]), float(words[i + 1])) for i in range(4, len(words), 2)]
        moves = [p for p in points for _ in range(n)]
    out = ["down %g %g" % (x, y)]
    out += ["move %g %g" % p for p in moves]
    out.append("up %g %g" % moves[-1])
    return out


for raw in sys.stdin:
    for line in expand(raw.rstrip("\n")):
        print(line)
