#!/usr/bin/env bash
# The invitation card's buttons: the camera saves a photo, next leads to the shop at any time
# (here in the middle of the measuring), home to the level map; the scene asks for an
# interstitial when it is entered and allows the banner.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script next --start GamePlayCard <<'SCRIPT'
wait 2
tapnode camera
frames 3
wait 7
tapnode b0
wait 1.5
dragnode b1 whitePaper
wait 1
tap 300 60
wait 1
quit
SCRIPT
expect_status 0 "next"
t="$scratch/next.trace"
check_trace "$t" \
    '!missing' \
    '#1 scene name=GamePlayCard' \
    '#1 scene name=GamePlayShoping' \
    '!scene name=GamePlaySceneSelection' \
    '#1 sound file=sounds/camera.mp3' \
    '#1 bridge_out json={"calling_method_name":"savePhoto"}' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    'setting key=bannerAllowed value=true'
[ "$(ls "$data/Gallery" | wc -l)" -eq 1 ] || fail "one photo in the gallery"

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, frames_of
trace = Trace(sys.argv[1])
# Next: every effect stops, the selection sound plays, the shop is asked for in the same frame.
shop = trace.require("scene", name="GamePlayShoping")["f"]
assert shop in frames_of(trace.events("sound_stop_all"))
assert shop in trace.sound_frames("sounds/selection.mp3")
assert trace.require("anim", node="GamePlayFrontTable", name="measurmentAnimL")["f"] < shop
PY

run_script home --start GamePlayCard <<'SCRIPT'
wait 1
tap 200 60
wait 1
quit
SCRIPT
expect_status 0 "home"
check_trace "$scratch/home.trace" \
    '!missing' \
    '#1 scene name=GamePlaySceneSelection' \
    '!scene name=GamePlayShoping' \
    '#1 sound file=sounds/selection.mp3'
