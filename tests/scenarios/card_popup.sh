#!/usr/bin/env bash
# The princess's thought bubble of the card's opening speaks beside the tool column, not over it.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script popup --start GamePlayCard <<'SCRIPT'
wait 3.5
dump
quit
SCRIPT
expect_status 0 "card opening"
python3 - "$scratch/popup.trace" <<'PY'
import sys
from layout_lint import find_path, overlap_area
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
root = trace.require("tree")["root"]
bubble, tools = find_path(root, "cakePopUp/bubble")["box"], find_path(root, "toolBoard")["box"]
assert bubble[1] < 640, ("the bubble is not down yet", bubble)
assert overlap_area(bubble, tools) == 0, (bubble, tools)
PY
