#!/usr/bin/env bash
# The shop's opening: the thought bubble and its three voice lines, the first good usable only
# 7 s after the transition, the egg into the trolley, the next good asked for 2 s later.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script opening --start GamePlayShoping <<'SCRIPT'
# Before the opening ends no good reacts, not even the egg.
wait 3
drag 396 449 700 170 5
wait 3.5
drag 396 449 700 170 5
# 7 s after the transition the egg bobs and can be carried.
wait 1
drag 396 449 700 170 10
wait 2.5
quit
SCRIPT
expect_status 0 "shop opening"
t="$scratch/opening.trace"
check_trace "$t" \
    '!missing' \
    '#1 scene name=GamePlayShoping' \
    '@0.033 ready name=GamePlayShoping' \
    '@0.033 anim node=girl name=starShineAnim' \
    '@1.033 sound_stop_all' \
    '@1.033 anim node=shoppingPopUp name=lipAnim loop=true' \
    '@1.033 sound file=sounds/i_should_Make_Cake.mp3' \
    '@4.033 sound file=sounds/lets_Buy_Things.mp3' \
    '@7.033 sound file=sounds/shopping-scene/speaking/start.mp3' \
    '#1 sound file=sounds/shopping-scene/put-item-in-basket.mp3' \
    '#1 anim name=eggAnim' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
# The two early drags (before 7 s) pick nothing up: the only selection sound is the third drag's.
picks = trace.events("sound", file="sounds/selection.mp3")
assert len(picks) == 1 and picks[0]["t"] > 7.0, picks
put = trace.require("sound", file="sounds/shopping-scene/put-item-in-basket.mp3")
egg = trace.require("anim", name="eggAnim")
assert egg["f"] == put["f"], (egg, put)
# The flour is asked for 2 s after the egg went in (a sequence started by a touch begins on the
# next frame).
ask = trace.require("sound", file="sounds/shopping-scene/speaking/1.mp3")
assert ask["f"] - put["f"] in (60, 61), (ask, put)
PY
