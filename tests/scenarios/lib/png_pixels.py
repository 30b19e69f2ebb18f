"""Reads pixels of the PNG pictures that the runner's `capture` writes, so that a scenario can tell
what a frame showed without an imaging library. The decoder is the promotion dev server's
(tools/promo_server/png_rgba.py).

    pixel(path, x, y) -> (r, g, b)   x, y in design points from the bottom left, as in scripts
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "promo_server"))

from png_rgba import read_png  # noqa: E402


def pixel(path, x, y):
    width, height, rows = read_png(path)
    row = rows[height - 1 - int(y)]
    return tuple(row[int(x) * 4:int(x) * 4 + 3])
