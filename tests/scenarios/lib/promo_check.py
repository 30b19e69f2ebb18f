"""Checks shared by the promotion scenarios (import after putting tests/scenarios/lib and
tools/promo_server on sys.path)."""

import json
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "..", "..", "tools", "promo_server"))

from trace_check import Trace  # noqa: E402
import promo_server  # noqa: E402

STORE = "market://details?id="
CONFIG_PATH = promo_server.CONFIG_PATH
EXIT_PATH = promo_server.EXIT_PATH


def bridge_names(trace):
    return [json.loads(e["json"])["calling_method_name"] for e in trace.events("bridge_out")]


def last_setting(trace, key):
    found = trace.events("setting", key=key)
    return found[-1]["value"] if found else None


def pixel(png_path, x, y):
    """The RGBA colour at a design point of a 960x640 capture (origin bottom left)."""
    width, height, rows = promo_server.read_png(png_path)
    row = rows[height - 1 - int(y)]
    return tuple(row[int(x) * 4:int(x) * 4 + 4])


def nearest(colour, named):
    """The name of the colour in named (name -> (r, g, b)) closest to colour."""
    return min(named, key=lambda name: sum((a - b) ** 2 for a, b in zip(colour, named[name])))


def fail_if_missing(trace):
    trace.require_none("missing")
