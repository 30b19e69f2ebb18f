#!/usr/bin/env bash
# The helping hand, over one task of each move kind: it shows the declared move 8 s after the
# task opened and not before, again every 8 s while nothing happens, and goes at once when the
# child makes progress; the next showing, if the move is still open (a rub half done), comes
# 8 s after the last progress.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# name, start screen, node, kind, the script lines that make progress
cases=(
    "tap|GamePlayEating|cake1|tap|tapnode cake1"
    "drag|GamePlayShoping|food0|drag|dragnode food0 trollyBack 20"
    "rub|GamePlayHairWash|soapBtn|rub|dragnode soapBtn soapBubble 30"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name screen node kind progress <<< "$row"
    run_script "$name" --start "$screen" <<SCRIPT
wait 30
dump helpingHand
$progress
frames 1
dump helpingHand
wait 20
quit
SCRIPT
    expect_status 0 "$name"
    python3 - "$scratch/$name.trace" "$screen" "$node" "$kind" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
screen, node, kind = sys.argv[2:5]
ready = trace.require("ready", name=screen)
hints = trace.events("hint", node=node)
assert len(hints) >= 2, hints
assert all(h["kind"] == kind for h in hints), hints
# Not before 8 s after the scene was ready, then every 8 s.
assert hints[0]["f"] - ready["f"] >= 240, (ready, hints[0])
assert hints[1]["f"] - hints[0]["f"] == 240, hints
before, after = trace.events("tree")
# Progress: the hand is gone at once; the last progress came a few frames before the dump.
assert after["root"]["visible"] is False, after
later = [h for h in hints if h["f"] > after["f"]]
assert all(h["f"] - after["f"] >= 236 for h in later), (after, later)
PY
done
