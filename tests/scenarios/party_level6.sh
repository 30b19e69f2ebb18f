#!/usr/bin/env bash
# Level 6 as a player meets it: from the level map through the garden party (behind the
# interstitial's loading screen at first), the playground and the meal to the level-up popup
# for level 6, each scene moving on by itself.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script level6 --start GamePlaySceneSelection <<'SCRIPT'
wait 4.5
tapnode Button_6
wait 2.5
wait 6.5
dragnode b0 handPointingUpper 10
wait 0.5
dragnode b1 handPointingUpper 10
wait 0.5
dragnode b2 handPointing 10
wait 9
dragnode b3 handPointing 10
wait 0.5
dragnode b4 handPointing 10
wait 7.5
tapnode ball
wait 2.2
tapnode ball
wait 2.2
tap 750 420
wait 5.2
tap 750 420
wait 6
tapnode cake1
wait 2.1
tapnode cake2
wait 2.1
tapnode cake3
wait 2.1
tapnode banana1
wait 2.1
tapnode strawberry1
wait 2.1
tapnode glass
wait 3.1
tapnode grass
wait 2.1
tapnode apple1
wait 2.1
tapnode waterBowl
wait 5.5
quit
SCRIPT
expect_status 0 "level 6 run"
python3 - "$scratch/level6.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
chain = [(e["name"], e["fade"]) for e in trace.events("scene")]
assert chain == [("Policy", 0.0), ("GamePlaySceneSelection", 0.0), ("GamePlayDayParty", 0.5),
                 ("GamePlayPlay", 0.5), ("GamePlayEating", 0.5)], chain
played = [e["name"] for e in trace.events("anim") if e["node"] in ("GamePlayDayParty", "GamePlayPlaying")]
assert played == ["giftAnim", "ballAnim", "ballAnim", "girlSlide", "girlSlide"], played
assert len(trace.events("anim", node="GamePlayEating")) == 9
trace.require("screen", name="LevelUp")
trace.require("picture", file="levelupNumebrs/lev-6.png")
PY
