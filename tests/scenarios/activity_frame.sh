#!/usr/bin/env bash
# The frame of the activity scenes: the home button leads to the level map, the next button to
# the next level, the touch lock keeps every touch away, tilt moves the layout by at most 10
# points, the black band sits above the design area, Back opens the exit menu.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Touch lock off: no eye movement, no button, no sparkle restart.
run_script locked --start GamePlayShoping <<'SCRIPT'
wait 0.2
setting touchState bool false
tap 70 60
tap 170 60
drag 396 449 700 170 5
wait 1
quit
SCRIPT
expect_status 0 "locked"
check_trace "$scratch/locked.trace" '!missing' '!scene name=GamePlaySceneSelection' '!sound file=sounds/selection.mp3' \
    '!log text="eye position  = 870.000000,274.600006"'
python3 - "$scratch/locked.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
assert not [e for e in trace.events("log") if e["text"].startswith("eye position")], "the eyes moved"
PY

# The next button: the spa scene, not the decorating that follows the kitchen.
run_script next --start GamePlayCake <<'SCRIPT'
wait 0.2
tap 800 570
wait 1
quit
SCRIPT
expect_status 0 "next"
check_trace "$scratch/next.trace" '!missing' 'scene name=GamePlayHairWash fade=0.5' '!scene name=GamePlaySceneCakeDressup'

# The home button in the middle of the shopping leads to the level map.
run_script home --start GamePlayShoping <<'SCRIPT'
wait 7.1
tap 70 60
wait 1
quit
SCRIPT
expect_status 0 "home"
check_trace "$scratch/home.trace" '!missing' 'scene name=GamePlaySceneSelection fade=0.5' \
    'screen name=GamePlaySceneSelection' 'sound file=sounds/selection.mp3'

# Tilt: a small tilt shifts the layout, a full tilt leaves it, the band is above the design area;
# Back opens the exit menu.
run_script tilt --start GamePlayShoping <<'SCRIPT'
wait 0.2
tilt 0.1 -0.2 -1
dump GamePlayShop
tilt 0.9 0.9 -1
dump GamePlayShop
tilt 0 0 -1
dump GamePlayShop
back
wait 1
quit
SCRIPT
expect_status 0 "tilt"
check_trace "$scratch/tilt.trace" '!missing' '#1 anim name=exitIn' 'screen name=exitMenu'
python3 - "$scratch/tilt.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
positions = [e["root"]["pos"] for e in trace.events("tree")]
assert positions == [[483.0, 314.0], [483.0, 314.0], [480.0, 320.0]], positions
PY

run_script band --start GamePlayCake <<'SCRIPT'
wait 0.2
dump
quit
SCRIPT
expect_status 0 "band"
python3 - "$scratch/band.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)
bands = [n for n in walk(trace.require("tree")["root"]) if n.get("picture") == "black.png"]
assert bands and all(n["box"][1] >= 640 for n in bands), bands
PY
