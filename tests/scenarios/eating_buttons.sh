#!/usr/bin/env bash
# The party meal's touches beside the foods: both eyes (princess and pony) look at the finger
# and come home together when it lifts; with the touch lock off the enabled cake does not react;
# a food is hit where it shows while the tilt has shifted the layout; the home button leaves for the level map in the middle of a food's step; the next button leads
# to the pony house building, or does nothing while that scene is not in the game.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script eyes --start GamePlayEating <<'SCRIPT'
wait 0.2
dump girl/lenz
dump pony/lenz
down 940 600
dump girl/lenz
dump pony/lenz
move 20 20
dump girl/lenz
dump pony/lenz
up 20 20
dump girl/lenz
dump pony/lenz
setting touchState bool false
tapnode cake1
wait 0.2
setting touchState bool true
tapnode cake1
wait 1
tap 170 70
wait 1
quit
SCRIPT
expect_status 0 "eyes run"
t="$scratch/eyes.trace"
check_trace "$t" '!missing' '#1 anim node=GamePlayEating'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])

lenses = [e["root"]["pos"] for e in trace.events("tree")]
home_girl, home_pony = lenses[0], lenses[1]
up_right = lenses[2:4]
down_left = lenses[4:6]
back = lenses[6:8]
for pos, home in zip(up_right, (home_girl, home_pony)):
    assert pos[0] > home[0] and pos[1] > home[1], (pos, home)
for pos, home in zip(down_left, (home_girl, home_pony)):
    assert pos[0] < home[0] and pos[1] < home[1], (pos, home)
assert back == [home_girl, home_pony], (back, home_girl, home_pony)

# The locked tap did nothing; the cake played once, after the lock was off.
cake = trace.require("anim", node="GamePlayEating", name="cake1Anim")
lock_on = trace.require("setting", key="touchState", value=False)["f"]
lock_off = [e["f"] for e in trace.events("setting", key="touchState", value=True) if e["f"] >= lock_on][0]
assert cake["f"] == lock_off, (cake, lock_on, lock_off)

# Home during the cake's step: every effect stops, the selection sound, the fade to the map.
change = trace.require("scene", name="GamePlaySceneSelection")
assert change["fade"] == 0.5 and change["f"] > cake["f"], change
assert [e for e in trace.events("sound_stop_all") if e["f"] == change["f"]], change
assert [e for e in trace.events("sound", file="sounds/selection.mp3") if e["f"] == change["f"]], change
PY

run_script next --start GamePlayEating <<'SCRIPT'
wait 0.2
tap 270 70
wait 1
quit
SCRIPT
expect_status 0 "next run"
check_trace "$scratch/next.trace" '!missing' '#1 scene name=GamePlayPonyHome fade=0.5' '#1 sound file=sounds/selection.mp3'

# Tilted by 9 points to the right, the cake shows at 230..298: a tap at 284 is on it, one at 226
# is not.
run_script tilt --start GamePlayEating <<'SCRIPT'
wait 0.2
tilt 0.3 0 0
tap 226 178
wait 0.2
tap 284 178
wait 0.2
quit
SCRIPT
expect_status 0 "tilt run"
check_trace "$scratch/tilt.trace" '!missing' '#1 anim node=GamePlayEating name=cake1Anim' '@0.5 anim node=GamePlayEating name=cake1Anim'
