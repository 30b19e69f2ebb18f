#!/usr/bin/env bash
# When nobody touches, the helping hand adds only its "hint" events: a level's trace with the
# hand switched off and with it on are the same event for event, frame for frame, apart from them.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

for hand in false true; do
    rm -rf "$data"
    run_script "hand-$hand" --start GamePlayHairWash <<SCRIPT
setting helpingHand bool $hand
wait 60
quit
SCRIPT
    expect_status 0 "hand $hand"
done

python3 - "$scratch/hand-false.trace" "$scratch/hand-true.trace" <<'PY'
import sys
from trace_check import Trace
off, on = Trace(sys.argv[1]), Trace(sys.argv[2])
for trace in (off, on):
    trace.require_none("missing")
own = lambda trace: [e for e in trace.lines if e["ev"] != "hint" and not (e["ev"] == "setting" and e.get("key") == "helpingHand")]
assert len(on.events("hint")) >= 5, on.events("hint")
assert off.events("hint") == [], off.events("hint")
a, b = own(off), own(on)
for x, y in zip(a, b):
    assert x == y, (x, y)
assert len(a) == len(b), (len(a), len(b))
PY
