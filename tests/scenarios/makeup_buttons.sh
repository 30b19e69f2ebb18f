#!/usr/bin/env bash
# The princess make-up's buttons work before any task is done: next leads to the princess
# dress-up while the tweezers still wait, home to the level map in the middle of the plucking, and
# the camera saves a photo of her face.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script next --start GamePlayMakeUp <<'SCRIPT'
wait 7
tapnode next
wait 1
quit
SCRIPT
expect_status 0 "next"
check_trace "$scratch/next.trace" \
    '#1 scene name=GamePlayGirlDressUp fade=0.5' \
    '!sound file=sounds/make-up/when-syrup-done.mp3' \
    '!missing'
python3 - "$scratch/next.trace" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
start = trace.require("sound", file="make-up/speaking/start.mp3")["f"]
leave = trace.require("scene", name="GamePlayGirlDressUp")["f"]
assert start < leave, "the tweezers' turn had come"
# Leaving stops the effects, then clicks.
stop = frames_of(trace.events("sound_stop_all"))
assert leave in stop and trace.require("sound", file="sounds/selection.mp3")["f"] == leave
PY

run_script home --start GamePlayMakeUp <<'SCRIPT'
wait 7
tapnode pluckerBtn
wait 6
tap 600 570
frames 2
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "home"
check_trace "$scratch/home.trace" \
    '#1 sound file=sounds/make-up/when-syrup-done.mp3' \
    '#1 capture ok=true' \
    '#1 bridge_out json={"calling_method_name":"savePhoto"}' \
    '#1 scene name=GamePlaySceneSelection fade=0.5' \
    '!anim name=puffAnim' \
    '!missing'
[ "$(ls "$data/Gallery" | wc -l)" -eq 1 ] || fail "one photo in the gallery: $(ls "$data/Gallery")"
