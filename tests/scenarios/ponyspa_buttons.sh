#!/usr/bin/env bash
# The pony's spa around its tasks: home and next at the top left at any moment, the sound button
# at the top right, the touch lock, the popup going back up, a cancelled touch, and the tilt: the
# shampoo is picked up where it shows and carried under the finger while the layout is shifted.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"


# Home in the middle of the shampoo task: every sound stops, the selection sound, the level map.
run_script home --start GamePlayPonyHairWash <<'SCRIPT'
wait 3.6
dump ponySpaUpPopUp
wait 3
down 108 165
move 200 200
up 200 200
tap 170 570
wait 1
quit
SCRIPT
expect_status 0 "home"
check_trace "$scratch/home.trace" '!missing' '#1 scene name=GamePlaySceneSelection fade=0.5' \
    'screen name=GamePlaySceneSelection'
python3 - "$scratch/home.trace" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
# The popup is back up by then.
assert trace.require("tree")["root"]["pos"] == [187, 1000]
# The release stopped the soap line it interrupted; the home press stopped every sound again.
soap = trace.require("sound", file="sounds/spa-scene/speaking/soap.mp3")["f"]
stops = frames_of(trace.events("sound_stop_all"))
leave = trace.require("scene", name="GamePlaySceneSelection")["f"]
assert [f for f in stops if soap < f < leave] and leave in stops, (soap, stops, leave)
assert trace.events("sound", file="sounds/selection.mp3")[-1]["f"] == leave
PY

# Next, at once: level 10.
run_script next --start GamePlayPonyHairWash <<'SCRIPT'
wait 6.5
tap 270 570
wait 1
quit
SCRIPT
expect_status 0 "next"
check_trace "$scratch/next.trace" '!missing' 'scene name=GamePlayPonyDressUp fade=0.5'

# The touch lock keeps every touch away: no tool, no button.
run_script locked --start GamePlayPonyHairWash <<'SCRIPT'
wait 6.5
setting touchState bool false
drag 108 165 500 300 10
tap 170 570
tap 270 570
wait 1
quit
SCRIPT
expect_status 0 "locked"
check_trace "$scratch/locked.trace" '!missing' '!sound file=sounds/selection.mp3' '!scene name=GamePlaySceneSelection' \
    '!anim name=shampooAnim'

# The sound button; a cancelled carry stops every sound twice and sends the shampoo home; then a
# tilt shifts the layout and the shampoo is taken and carried where it shows.
run_script tilt --start GamePlayPonyHairWash <<'SCRIPT'
wait 6.5
tap 900 570
down 108 165
move 150 200
cancel 150 200
dump shampooBtn
wait 0.5
tilt 0.2 0 -1
dump GamePlayPonyHairWash
tap 113 165
down 300 400
move 300 300
dump shampooBtn
up 300 300
drag 300 300 500 300 5
wait 0.2
quit
SCRIPT
expect_status 0 "tilt"
check_trace "$scratch/tilt.trace" '!missing' 'setting key=soundState value=false' '#1 anim name=shampooAnim'
python3 - "$scratch/tilt.trace" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
stops = frames_of(trace.events("sound_stop_all"))
pick = trace.require("sound", file="sounds/selection.mp3")["f"]
cancelled = [f for f in stops if f > pick][0]
assert stops.count(cancelled) == 2, stops
trees = [e["root"] for e in trace.events("tree")]
home, layout, carried = trees
# Home, bobbing (within 5 points) to be taken again.
assert round(home["pos"][0], 2) == 108.56 and abs(home["pos"][1] - 165.62) <= 5.01, home["pos"]
assert layout["pos"] == [486, 320], layout["pos"]
# Under the finger at (300, 300) of the screen, so 6 points left in the shifted layout.
assert carried["pos"][0] == 294 and abs(carried["pos"][1] - 300) <= 5.01, carried["pos"]
# The tap where the shifted shampoo shows picked it up again (a second selection sound).
assert len(trace.events("sound", file="sounds/selection.mp3")) == 2
PY
