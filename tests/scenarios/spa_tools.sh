#!/usr/bin/env bash
# The spa's tools let go too early: the soap, the towel, the sponge (by a cancelled touch) and the
# mask brush go back to their places and bob, every effect stops, the layer keeps what was rubbed
# and the rub count goes on; the next movement of a touch begun anywhere carries the tool (or the
# towel and brush standing in for it) again. Moves that miss the princess change nothing. A tool
# is hit where it shows while the tilt shifts the layout; next and home leave at any time.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

source "$scenario_lib/rub_script.sh"

{
    echo "wait 7"
    # The soap: 45 moves on her hair, 20 beside her, let go; then 175 from a touch elsewhere.
    echo "down 153 114"
    rub_moves 600 420 45
    rub_moves 300 300 20
    echo "up 300 300"
    echo "dump soapBtn"
    echo "dump soapBubble"
    echo "wait 0.5"
    carry_and_rub 600 500 600 420 175
    echo "tapnode showerBtn"
    echo "wait 7.5"
    # The towel: let go after 20 moves, carried again by a new touch, then dried.
    echo "down 823 103"
    rub_moves 620 410 20
    echo "up 620 410"
    echo "dump towelBtn"
    echo "dump towalWorking"
    echo "dump hairDrops"
    echo "down 500 300"
    rub_moves 620 410 1
    echo "dump towalWorking"
    rub_moves 620 410 214
    echo "up 620 410"
    # The sponge: a cancelled touch puts it back.
    echo "down 378 85"
    rub_moves 620 420 10
    echo "cancel 620 420"
    echo "dump spongeBtn"
    carry_and_rub 500 300 620 420 210
    echo "tapnode showerBtn"
    echo "wait 7.5"
    carry_and_rub 823 103 620 410 235
    echo "wait 5.3"
    echo "tapnode cucumberbtn1"
    echo "wait 2.3"
    # The first mask: the brush let go goes back into its pot.
    echo "down 170 124"
    rub_moves 620 350 30
    echo "up 620 350"
    echo "dump mask1Btn"
    echo "dump bursh1"
    carry_and_rub 500 300 620 350 190
    echo "tapnode showerBtn"
    echo "wait 7.7"
    # The face towel let go goes back to its own place.
    echo "down 823 103"
    rub_moves 620 350 20
    echo "up 620 350"
    echo "dump towelBtn"
    echo "wait 0.5"
    echo "quit"
} | run_script tools --start GamePlayHairWash
expect_status 0 "tools run"
t="$scratch/tools.trace"
check_trace "$t" '!missing' '#7 sound file=sounds/spa-scene/soap-rubbing.mp3' \
    '#7 sound file=sounds/spa-scene/2nd-soap-rub.mp3' '#1 anim node=GamePlayHairWash name=showerAnim2'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])

dumps = [e for e in trace.events("tree")]
stops = frames_of(trace.events("sound_stop_all"))

def at_rest(tree, place):
    # Back on its place, bobbing upward from there by up to 5 points.
    x, y = tree["pos"]
    return round(x, 2) == place[0] and place[1] <= y <= place[1] + 5

# The soap let go: on its place at full size, bobbing, every effect stopped; the foam keeps the
# 45 accepted moves (the 20 beside her counted nothing).
soap = trace.dumps("soapBtn")[0]
assert at_rest(soap["root"], (153.24, 113.84)) and round(soap["root"]["box"][2]) == 92, soap["root"]
# The release came in the frame before the dump.
assert soap["f"] - 1 in stops
assert trace.dumps("soapBubble")[0]["root"]["opacity"] == 45
# The count went on from 45, so the seventh rub sound came with the 210th move, and the foam was
# done with the 175th move of the second touch.
rubs = trace.sound_frames("sounds/spa-scene/soap-rubbing.mp3")
done = trace.events("sound", file="sounds/completion.mp3")[0]["f"]
assert done - rubs[-1] == 10, (rubs, done)

# The towel let go: the towel is back on its stool, its stand-in hidden; the next touch's first
# move shows the stand-in at the finger again.
towel = trace.dumps("towelBtn")[0]["root"]
assert towel["visible"] is True and at_rest(towel, (823.52, 103.48)), towel
working = trace.dumps("towalWorking")
assert working[0]["root"]["visible"] is False and working[1]["root"]["visible"] is True
assert [round(v) for v in working[1]["root"]["pos"]] == [620, 410], working[1]["root"]["pos"]
assert trace.dumps("hairDrops")[0]["root"]["opacity"] == 235

# The cancelled sponge: back on its place at full size; the release and the cancel each stop
# every effect.
sponge = trace.dumps("spongeBtn")[0]
assert at_rest(sponge["root"], (378.08, 85.51)) and round(sponge["root"]["box"][2]) == 104, sponge["root"]
assert stops.count(sponge["f"] - 1) == 2

# The brush let go: back in its pot, the pot on its place.
pot = trace.dumps("mask1Btn")[0]["root"]
assert pot["visible"] is True and at_rest(pot, (170.26, 124.3)), pot
assert trace.dumps("bursh1")[0]["root"]["visible"] is False

# The face towel goes back to its own place.
face_towel = trace.dumps("towelBtn")[1]["root"]
assert face_towel["visible"] is True and at_rest(face_towel, (823.3, 103.5)), face_towel
PY

# Next: the make-up scene.
run_script next --start GamePlayHairWash <<'SCRIPT'
wait 0.5
tap 270 575
wait 1
quit
SCRIPT
expect_status 0 "next"
check_trace "$scratch/next.trace" '!missing' 'scene name=GamePlayMakeUp fade=0.5' 'sound file=sounds/selection.mp3'

# Home under the shower, with the layout tilted by 9 points: the soap is taken where it shows (a
# point beside its untilted place), the home button stops the running water and leads to the
# level map.
{
    echo "wait 7"
    echo "tilt 0.3 0 -1"
    echo "down 205 114"
    rub_moves 600 420 220
    echo "up 600 420"
    echo "wait 0.3"
    echo "tapnode showerBtn"
    echo "wait 2"
    echo "tap 170 575"
    echo "wait 1"
    echo "quit"
} | run_script home --start GamePlayHairWash
expect_status 0 "home"
check_trace "$scratch/home.trace" '!missing' '#1 sound file=sounds/spa-scene/speaking/soap.mp3' \
    'anim node=GamePlayHairWash name=showerAnim' 'scene name=GamePlaySceneSelection fade=0.5' \
    'screen name=GamePlaySceneSelection'
python3 - "$scratch/home.trace" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
leave = trace.require("scene", name="GamePlaySceneSelection")["f"]
water = trace.require("sound", file="sounds/spa-scene/shower.mp3")["f"]
# The water ran until the home button stopped every effect.
stops = frames_of(trace.events("sound_stop_all"))
assert water < leave and leave in stops and not [f for f in stops if water <= f < leave], (water, leave, stops)
assert leave in trace.sound_frames("sounds/selection.mp3")
PY
