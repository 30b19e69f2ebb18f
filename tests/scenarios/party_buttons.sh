#!/usr/bin/env bash
# The next and home buttons of the garden party and the playground, at any time: next from the
# first moment leads to the pony house, home while the gift comes or during a slide leads to the
# level map; each stops every effect and plays the selection sound. A press just before the
# party's or the playground's own last step wins: the step that runs out during the fade does
# not move the game on a second time.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# One scene change, to the screen named, with every effect stopped and the selection sound on
# the frame of the press; nothing moves on afterwards.
check_leaves() {
    python3 - "$1" "$2" "$3" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
start, target = sys.argv[2], sys.argv[3]
trace.require_none("missing")
changes = [e for e in trace.events("scene") if e["name"] not in ("Policy", start)]
assert [(e["name"], e["fade"]) for e in changes] == [(target, 0.5)], changes
f = changes[0]["f"]
assert [e for e in trace.events("sound_stop_all") if e["f"] == f], f
assert [e for e in trace.events("sound", file="sounds/selection.mp3") if e["f"] == f], f
PY
}

# The first frame on which the scene is on the screen.
run_script party_next --start GamePlayDayParty <<'SCRIPT'
frames 1
tap 270 70
wait 2
quit
SCRIPT
expect_status 0 "party next"
check_leaves "$scratch/party_next.trace" GamePlayDayParty GamePlayPonyHome
check_trace "$scratch/party_next.trace" '@0.033 scene name=GamePlayPonyHome'

run_script party_home --start GamePlayDayParty <<'SCRIPT'
frames 1
dragnode b0 handPointingUpper 10
dragnode b1 handPointingUpper 10
dragnode b2 handPointing 10
wait 2
tap 170 70
wait 10
quit
SCRIPT
expect_status 0 "party home"
check_leaves "$scratch/party_home.trace" GamePlayDayParty GamePlaySceneSelection
check_trace "$scratch/party_home.trace" 'anim node=popUp2 name=lipAnim' '!anim name=giftAnim' '!sound file=sounds/day-party/box-open.mp3'

# The party's last step (its words and the move to the playground) comes 6.7 s after the food;
# next is pressed 0.33 s before it.
run_script party_late --start GamePlayDayParty <<'SCRIPT'
frames 1
dragnode b0 handPointingUpper 10
dragnode b1 handPointingUpper 10
dragnode b2 handPointing 10
wait 8.6
dragnode b3 handPointing 10
dragnode b4 handPointing 10
wait 6.2
tap 270 70
wait 2
quit
SCRIPT
expect_status 0 "party late"
check_leaves "$scratch/party_late.trace" GamePlayDayParty GamePlayPonyHome
python3 - "$scratch/party_late.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
food = trace.require("sound", file="sounds/make-up/speaking/1.mp3")["f"]
press = trace.require("scene", name="GamePlayPonyHome")["f"]
assert 201 - 15 < press - food < 201, (food, press)
PY

run_script play_next --start GamePlayPlay <<'SCRIPT'
frames 1
tap 270 570
wait 2
quit
SCRIPT
expect_status 0 "play next"
check_leaves "$scratch/play_next.trace" GamePlayPlay GamePlayPonyHome
check_trace "$scratch/play_next.trace" '@0.033 scene name=GamePlayPonyHome'

# Home 0.27 s before the second slide's end.
run_script play_late --start GamePlayPlay <<'SCRIPT'
frames 1
tapnode ball
wait 2.1
tapnode ball
wait 2.1
tap 750 420
wait 5.1
tap 750 420
wait 4.7
tap 170 570
wait 2
quit
SCRIPT
expect_status 0 "play late"
check_leaves "$scratch/play_late.trace" GamePlayPlay GamePlaySceneSelection
python3 - "$scratch/play_late.trace" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
slides = frames_of(trace.events("anim", name="girlSlide"))
press = trace.require("scene", name="GamePlaySceneSelection")["f"]
assert len(slides) == 2 and 150 - 15 < press - slides[1] < 150, (slides, press)
PY
