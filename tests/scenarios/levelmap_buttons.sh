#!/usr/bin/env bash
# The level map's buttons: dead for 4 s after the map is shown, one press only, dead while the
# touch lock is off, and each level's button starts that level.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Too early, then a level, then a second level at once: only the first counts.
run_script press --start GamePlaySceneSelection <<'SCRIPT'
wait 1
tapnode Button_2
wait 3.5
tapnode Button_2
tapnode Button_6
wait 2
quit
SCRIPT
expect_status 0 "press"
python3 - "$scratch/press.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
presses = trace.events("log", text="touch is working")
assert len(presses) == 1, presses
pressed = presses[0]["f"]
ready = trace.require("ready", name="GamePlaySceneSelection")
assert pressed - ready["f"] > 120, (ready, presses)
voices = [e for e in trace.events("sound") if e["file"] in ("sounds/ex_0.mp3", "sounds/ex_1.mp3")]
assert len(voices) == 1 and voices[0]["f"] == pressed, voices
change = trace.require("scene", name="GamePlayShoping")
# 1.5 s of sparkles first, counted from the frame after the press
assert change["f"] - pressed == 1 + 45, (pressed, change)
trace.require_none("scene", name="GamePlayDayParty")
trace.require_none("setting", key="touchState", value=False)
PY

# The touch lock off (as while the exit menu is up): nothing; on again: the press works.
run_script locked --start GamePlaySceneSelection <<'SCRIPT'
wait 4.5
setting touchState bool false
tapnode Button_2
wait 2
setting touchState bool true
tapnode Button_2
wait 2
quit
SCRIPT
expect_status 0 "locked"
python3 - "$scratch/locked.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
locked = trace.require("setting", key="touchState", value=False)
unlocked = [e for e in trace.events("setting", key="touchState", value=True) if e["f"] > locked["f"]][0]
presses = trace.events("log", text="touch is working")
assert len(presses) == 1 and presses[0]["f"] >= unlocked["f"], presses
trace.require("scene", name="GamePlayShoping")
PY

# Every level button starts its level's first scene, and the map takes no further tap.
levels=(GamePlayCard GamePlayShoping GamePlayHairWash GamePlayMakeUp GamePlayGirlDressUp
        GamePlayDayParty GamePlayPonyHome GamePlayPonyClean GamePlayPonyHairWash GamePlayPonyDressUp)
for k in $(seq 1 10); do
    scene=${levels[$((k - 1))]}
    run_script "level$k" --start GamePlaySceneSelection <<SCRIPT
wait 4.5
tapnode Button_$k
wait 2
# where Button_2 stands (the map may be gone by now)
tap 290 115
wait 2
quit
SCRIPT
    expect_status 0 "level $k"
    check_trace "$scratch/level$k.trace" '!missing' "scene name=$scene fade=0.5" '#1 log text="touch is working"'
    [ "$scene" = GamePlayShoping ] || check_trace "$scratch/level$k.trace" '!scene name=GamePlayShoping'
done
