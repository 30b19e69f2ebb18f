#!/usr/bin/env bash
# The grown-ups' gate in front of the main menu's store link: it opens on the tap and the address
# goes out only once the question is answered, exactly as it did without a gate; closed, or
# answered wrong, nothing goes out. Each opening asks anew; a wrong tile rests the gate for a
# minute with no hint (only its "try again" face and the close button). The random run is
# gate_monkey.sh.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

store='market://search?q=pub:Brisklumen'

# A grown-up answers: the store page opens once, after the gate passed, and the gate is gone.
run_gated pass --start MainMenu <<'SCRIPT'
wait 1.5
tap 240 95
wait 0.5
pass-gate
wait 0.5
dump
quit
SCRIPT
expect_status 0 "pass"
check_trace "$scratch/pass.trace" '!missing' '#1 screen name=GrownUpGate' "#1 url url=\"$store\"" \
    "#1 log text=\"grown-ups' gate: passed\"" "!log text=\"grown-ups' gate: failed\""
python3 - "$scratch/pass.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
trace = Trace(sys.argv[1])
assert trace.require("url")["f"] == trace.require("log", text="grown-ups' gate: passed")["f"]
assert not [n for n in tree_nodes(trace.events("tree")[-1]) if n["name"] == "grownUpGate"], "the gate stays"
PY

# Closed, then opened again with a new question and answered wrong: nothing goes out; the gate
# rests (also when opened again) until a minute has passed, then asks again.
run_gated wrong --start MainMenu <<'SCRIPT'
wait 1.5
tap 240 95
dump grownUpGate
tap 735 555
wait 0.5
tap 240 95
dump grownUpGate
fail-gate
dump grownUpGate
tap 735 555
tap 240 95
dump grownUpGate
tap 735 555
wait 60
tap 240 95
dump grownUpGate
tap 735 555
quit
SCRIPT
expect_status 0 "wrong"
check_trace "$scratch/wrong.trace" '!missing' '!url' '#4 screen name=GrownUpGate' \
    "#4 log text=\"grown-ups' gate: closed\"" "#1 log text=\"grown-ups' gate: failed\"" \
    "!log text=\"grown-ups' gate: passed\""
python3 - "$scratch/wrong.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
from gate import answer, tiles
trace = Trace(sys.argv[1])
first, second, failed, resting, rested = trace.events("tree")
assert answer(first) != answer(second), (answer(first), answer(second))
assert sorted(tiles(first)) == list(range(1, 10)), tiles(first)
def names(dump):
    return {n["name"] for n in tree_nodes(dump)}
for dump in (failed, resting):
    assert "gateRest" in names(dump) and not tiles(dump) and not answer(dump), names(dump)
assert tiles(rested) and "gateRest" not in names(rested)
PY
