#!/usr/bin/env bash
# The main menu by itself: its music, the welcome voice 1 s after its fade, the praise voice every
# 7 s (one of seven lines), the idle loops 1 s after it is entered, and the settings it writes.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script menu --start MainMenu <<'SCRIPT'
wait 30
quit
SCRIPT
expect_status 0 "main menu"
t="$scratch/menu.trace"
check_trace "$t" \
    '#1 scene name=MainMenu fade=0' \
    '#1 music file=sounds/bg.mp3 loop=true' \
    'setting key=bannerAllowed value=true' \
    'setting key=isAdShowing value=false' \
    'setting key=isOnMain value=true' \
    'bridge_out json={"calling_method_name":"hideAd"}' \
    'anim name=micsAnim loop=true' \
    'anim name=cloudAnim loop=true' \
    'anim name=playAnim loop=true' \
    'anim name=birdAnim loop=true' \
    '!missing'

python3 - "$t" <<'PY'
import re, sys
from trace_check import Trace, require_seconds_near

trace = Trace(sys.argv[1])

entered = trace.require("enter", name="MainMenu")["t"]
ready = trace.require("ready", name="MainMenu")["t"]
require_seconds_near(trace.require("sound", file="sounds/welcome.mp3", loop=False)["t"] - ready, 1.0, "welcome voice")
require_seconds_near(trace.require("anim", name="titleAnim", loop=True)["t"] - ready, 1.0, "title animation")

# The idle loops start 1 s after entering, each with its first animation.
for first in ["starShineAnim", "frontLegAnim", "LegAnim"]:
    require_seconds_near(trace.require("anim", name=first, loop=False)["t"] - entered, 1.0, first, 2)

# Praise: every 7 s from the set-up, one of "…/speaking/0.mp3" to "…/speaking/6.mp3".
praise = [e for e in trace.events("sound") if "decorate-room/speaking/" in e["file"]]
assert len(praise) == 4, [e["t"] for e in praise]
for i, event in enumerate(praise):
    require_seconds_near(event["t"] - entered, 7.0 * (i + 1), "praise line %d" % i, 2)
    assert re.fullmatch(r"sounds/decorate-room/speaking/[0-6]\.mp3", event["file"]), event["file"]
    assert event["loop"] is False
PY

# With the music switched off before the menu is made, it starts no music.
run_script quiet <<'SCRIPT'
wait 1
setting soundState bool false
wait 9
quit
SCRIPT
expect_status 0 "menu with the music off"
check_trace "$scratch/quiet.trace" \
    '#1 scene name=MainMenu' \
    '!music' \
    'sound file=sounds/welcome.mp3' \
    '!missing'

# Once the policy is accepted, no button of the menu lies on another: each stays whole to see and
# to tap (the parents' gear, the album, the privacy button, play, more fun and the sound button),
# and the gear opens the grown-ups' gate.
run_script buttons --start MainMenu <<'SCRIPT'
wait 3
tapnode btnOk
wait 2
dump
tapnode parentsButton
wait 0.5
quit
SCRIPT
expect_status 0 "the menu's buttons"
check_trace "$scratch/buttons.trace" '#1 screen name=GrownUpGate' '!missing'
python3 - "$scratch/buttons.trace" <<'PY'
import itertools, sys
from trace_check import Trace
from layout_lint import overlap_area

def shown_nodes(node, shown=True):
    shown = shown and node["visible"] and node["opacity"] > 0
    if shown:
        yield node
    for child in node.get("children", []):
        yield from shown_nodes(child, shown)

nodes = list(shown_nodes(Trace(sys.argv[1]).require("tree")["root"]))
boxes = {n["name"]: n["box"] for n in nodes
         if n["name"] in {"parentsButton", "albumButton", "privacyBtn", "playRoot", "moreFunRoot"}}
boxes["sound"] = next(n["box"] for n in nodes if n.get("picture") == "soundOn.png")
assert len(boxes) == 6, sorted(boxes)
for (a, box_a), (b, box_b) in itertools.combinations(sorted(boxes.items()), 2):
    assert overlap_area(box_a, box_b) == 0, (a, box_a, b, box_b)
PY
