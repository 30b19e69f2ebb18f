#!/usr/bin/env bash
# The helping hand, over one task of each move kind: it shows the declared move 8 s after the
# task opened and not before, again every 8 s while nothing happens, and goes at once when the
# child makes progress; the next showing, if the move is still open (a rub half done), comes
# 8 s after the last progress.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# name, start screen, node, kind, the script lines that open the task and those that make
# progress (";" between lines; the hand is dumped after progress unless it left the scene). The
# cake is decorated in every category before "next".
decorate="wait 1;tapnode grid_left/btn0;tap 215 90;tapnode grid_left/btn1;tap 215 90;tapnode grid_left/btn2;tap 215 90"
cases=(
    "tap|GamePlayEating|cake1|tap||tapnode cake1;frames 1;dump helpingHand"
    "drag|GamePlayShoping|food0|drag||dragnode food0 trollyBack 20;frames 1;dump helpingHand"
    "rub|GamePlayHairWash|soapBtn|rub||dragnode soapBtn soapBubble 30;frames 1;dump helpingHand"
    "next|GamePlaySceneCakeDressup|next|next|$decorate|tapnode next;frames 1"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name screen node kind opening progress <<< "$row"
    run_script "$name" --start "$screen" <<SCRIPT
${opening//;/$'\n'}
wait 30
dump helpingHand
${progress//;/$'\n'}
wait 20
quit
SCRIPT
    expect_status 0 "$name"
    python3 - "$scratch/$name.trace" "$screen" "$node" "$kind" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
screen, node, kind = sys.argv[2:5]
ready = trace.require("ready", name=screen)
hints = trace.events("hint", node=node)
assert len(hints) >= 2, hints
assert all(h["kind"] == kind for h in hints), hints
# Not before 8 s after the scene was ready, then every 8 s.
assert hints[0]["f"] - ready["f"] >= 240, (ready, hints[0])
assert hints[1]["f"] - hints[0]["f"] == 240, hints
trees = trace.events("tree")
if len(trees) == 1:
    # The next arrow leaves the scene: nothing is shown after it.
    assert all(h["f"] < trees[0]["f"] for h in hints), (trees, hints)
else:
    # Progress: the hand is gone at once; the last progress came a few frames before the dump.
    before, after = trees
    assert after["root"]["visible"] is False, after
    later = [h for h in hints if h["f"] > after["f"]]
    assert all(h["f"] - after["f"] >= 236 for h in later), (after, later)
PY
done
