#!/usr/bin/env bash
# The grown-ups' gate against random input: 10^5 touches of the monkey's mix at the open gate.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# The monkey: 10^5 random touches at the open gate (opened again whenever one presses its close
# button) never pass it, and none reaches the menu under it.
{
    echo "wait 1.5"
    echo "tap 240 95"
    python3 "$scenario_lib/monkey.py" gate 100000 17 240 95
    echo "quit"
} > "$scratch/monkey.script"
status=0
"$TULIP" --headless --script "$scratch/monkey.script" --trace "$scratch/monkey.trace" --data-dir "$data" \
    --start MainMenu 2> "$scratch/monkey.err" || status=$?
expect_status 0 "monkey"
check_trace "$scratch/monkey.trace" '!url' "!log text=\"grown-ups' gate: passed\"" \
    "log text=\"grown-ups' gate: failed\"" '!scene name=GamePlaySceneSelection' '!screen name=ParentsCorner'
python3 - "$scratch/monkey.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
# The sound button under the gate was never pressed (the launch values are written at frame 0).
assert not [e for e in trace.events("setting", key="soundState") if e["f"] > 0]
PY
