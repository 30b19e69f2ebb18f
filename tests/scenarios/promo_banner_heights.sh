#!/usr/bin/env bash
# A banner height from the host that no scene can make room for (squeezed to nothing, turned
# over, blown up to the size of a city) or that is not a plain decimal is ignored with one log
# line: the next scene keeps the last good height's scale and its sound button still reacts.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

for height in 640 1280 -2147483648 161 -1 90px 9e1 '"abc"' '""' 1e39; do
    name="height_${height//[^0-9a-z-]/_}"
    # A JSON number or string as the host sends it.
    case "$height" in \"*) value=$height ;; *) value="\"$height\"" ;; esac
    run_script "$name" --start MainMenu <<SCRIPT
# The level map asks for a banner and its size reports come; home, and back to a new level map,
# which takes the known banner's scale.
wait 1
tap 420 151
wait 1.5
bridge {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}}
bridge {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":$value}}
wait 3
tap 80 60
wait 1.5
tap 420 151
wait 1.5
capture $scratch/$name.png
dump
tap 900 52
wait 0.2
quit
SCRIPT
    expect_status 0 "$name"
    python3 - "$scratch/$name.trace" <<'PY' || fail "$name"
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
assert [e["value"] for e in trace.events("setting", key="adData") if e["f"] > 0] == [90]
assert len([e for e in trace.events("log") if e["text"].startswith("banner height ")]) == 1
trace.require("capture", ok=True)
assert len(trace.events("scene", name="GamePlaySceneSelection")) == 2
layer = trace.events("tree")[-1]["root"]["children"][0]
assert abs(layer["box"][3] - 640 * 0.859375) < 0.5, layer["box"]
tree = trace.events("tree")[-1]
sound_off = [e for e in trace.events("setting", key="soundState", value=False) if e["f"] > tree["f"]]
assert sound_off, "the sound button did not react"
PY
done
