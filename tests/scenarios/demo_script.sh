#!/usr/bin/env bash
# Headless, a script looks on while the demo plays: "waitfor" stops at the frame of a traced event
# with the fields asked for (the card's next arrow as its move, the next scene of the game), a
# capture there is written, and an event that never comes fails the step with its line.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

cat > "$scratch/look.txt" <<SCRIPT
waitfor 5 ready GamePlayCard
waitfor 200 move kind=next
capture $scratch/card-done.png
waitfor 200 scene GamePlayShoping
capture $scratch/card-end.png
SCRIPT
status=0
"$TULIP" --headless --demo --start GamePlayCard --script "$scratch/look.txt" --trace "$scratch/look.trace" \
    --data-dir "$data" 2> "$scratch/look.err" || status=$?
expect_status 0 "demo with a script that looks on"
check_trace "$scratch/look.trace" '!missing' 'scene name=GamePlayShoping' 'capture ok=true'
python3 - "$scratch/look.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
# The run ends with the script: nothing of the shop's own set-up comes after the capture.
shop = trace.events("scene", name="GamePlayShoping")
assert len(shop) == 1, shop
assert not trace.events("ready", name="GamePlayShoping"), "the run went on past the script"
PY
[ -s "$scratch/card-end.png" ] && [ -s "$scratch/card-done.png" ] || fail "no capture at the card's end"

printf 'waitfor 1 screen LevelUp\n' > "$scratch/never.txt"
status=0
"$TULIP" --headless --start GamePlayCard --script "$scratch/never.txt" --data-dir "$data" 2> "$scratch/never.err" || status=$?
expect_status 3 "an event that never comes"
grep -q "script line 1: no such 'screen' event in time" "$scratch/never.err" || fail "no message naming the line"
