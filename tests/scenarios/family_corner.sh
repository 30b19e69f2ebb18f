#!/usr/bin/env bash
# The parents' corner, behind the grown-ups' gate on the main menu: music and voices switched off
# stay off after a restart (effects still play), a corrupt stored switch counts as on, the privacy
# policy opens its page, and start over clears every level's progress and the dress-up look,
# only after its second confirmation.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# The gate first: without its answer the corner does not open.
run_script closed --start MainMenu <<'SCRIPT'
wait 1.5
tapnode parentsButton
tapnode gateClose
wait 0.5
quit
SCRIPT
expect_status 0 "closed"
check_trace "$scratch/closed.trace" '!missing' '#1 screen name=GrownUpGate' '!screen name=ParentsCorner'

run_gated switches --start MainMenu <<'SCRIPT'
wait 1.5
tapnode parentsButton
pass-gate
dump parentsCorner
tapnode cornerMusic
tapnode cornerVoices
tapnode cornerPrivacy
tapnode cornerClose
wait 0.5
tapnode parentsButton
quit
SCRIPT
expect_status 0 "switches"
check_trace "$scratch/switches.trace" '!missing' '#1 screen name=ParentsCorner' \
    '#1 setting key=parentsMusic value=false' '#1 setting key=parentsVoices value=false' \
    '#1 url url="https://www.brisklumen.com/privacy-policy"' '#2 screen name=GrownUpGate'
python3 - "$scratch/switches.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
trace = Trace(sys.argv[1])
corner = {n["name"]: n for n in tree_nodes(trace.require("tree"))}
assert corner["cornerMusic"]["picture"] == "parents/musicOn.png", corner["cornerMusic"]
off = trace.require("setting", key="parentsMusic", value=False)["f"]
assert [e for e in trace.events("music_volume") if e["f"] == off and e["volume"] == 0], "music still heard"
PY

# After a restart: no music, no voice (the welcome line), the effects still play, and the corner
# shows both switches off.
run_gated restart --start MainMenu <<'SCRIPT'
wait 2.5
tapnode parentsButton
pass-gate
dump parentsCorner
tapnode cornerClose
tap 240 95
quit
SCRIPT
expect_status 0 "restart"
check_trace "$scratch/restart.trace" '!missing' '!music' '!sound file=sounds/welcome.mp3' \
    'sound file=sounds/selection.mp3'
python3 - "$scratch/restart.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
corner = {n["name"]: n for n in tree_nodes(Trace(sys.argv[1]).require("tree"))}
assert corner["cornerMusic"]["picture"] == "parents/musicOff.png"
assert corner["cornerVoices"]["picture"] == "parents/voicesOff.png"
PY

# A stored switch that is no boolean counts as on (at the next start).
run_script spoil --start MainMenu <<'SCRIPT'
setting parentsMusic string off
setting parentsVoices int 0
quit
SCRIPT
expect_status 0 "spoil"
run_script corrupt --start MainMenu <<'SCRIPT'
wait 2.5
quit
SCRIPT
expect_status 0 "corrupt"
check_trace "$scratch/corrupt.trace" 'music file=sounds/bg.mp3' 'sound file=sounds/welcome.mp3'

# Start over: "no" keeps everything, "yes" clears the progress and the look.
run_gated over --start MainMenu <<'SCRIPT'
setting totalCoins int 95
setting currentLevel int 6
setting kSelectionHandAppear bool false
setting princessLook1 int 4
wait 1.5
tapnode parentsButton
pass-gate
tapnode cornerStartOver
dump parentsCorner
tapnode cornerConfirmNo
tapnode cornerStartOver
tapnode cornerConfirmYes
dump parentsCorner
quit
SCRIPT
expect_status 0 "start over"
check_trace "$scratch/over.trace" '!missing' '#1 log text="parents'"'"' corner: started over"' \
    '#1 setting key=princessLook1 value=-1'
python3 - "$scratch/over.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
trace = Trace(sys.argv[1])
asking, back = [{n["name"]: n for n in tree_nodes(d)} for d in trace.events("tree")]
assert asking["cornerConfirm"]["visible"] and not asking["cornerStartOver"]["visible"]
assert not back["cornerConfirm"]["visible"] and back["cornerStartOver"]["visible"]
# Past the launch values (frame 0), each is written once: at the "yes".
over = trace.require("log", text="parents' corner: started over")["f"]
for key, value in [("totalCoins", 20), ("currentLevel", 0), ("kSelectionHandAppear", True), ("princessLook1", -1)]:
    frames = [e["f"] for e in trace.events("setting", key=key) if e["f"] > 0 and e["value"] == value]
    assert frames == [over], (key, frames, over)
PY
