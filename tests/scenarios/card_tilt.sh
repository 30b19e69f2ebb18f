#!/usr/bin/env bash
# Level 1's layout is centred like every other scene's, so the tilt parallax moves it: a small
# tilt shifts it, a full tilt leaves it, no tilt brings it back to the centre.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script tilt --start GamePlayCard <<'SCRIPT'
wait 0.2
dump GamePlayFrontTable
tilt 0.1 -0.2 -1
dump GamePlayFrontTable
tilt 0.9 0.9 -1
dump GamePlayFrontTable
tilt 0 0 -1
dump GamePlayFrontTable
quit
SCRIPT
expect_status 0 "tilt"
check_trace "$scratch/tilt.trace" '!missing'
python3 - "$scratch/tilt.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
positions = [e["root"]["pos"] for e in trace.events("tree")]
assert positions == [[480.0, 320.0], [483.0, 314.0], [483.0, 314.0], [480.0, 320.0]], positions
PY
