#!/usr/bin/env bash
# With an ad provider (--ads test) the loading screen covers a level's start until the host closes
# its interstitial (asked for at 2 s, closed 2 s later) and the host's ad panel covers the game
# while it is up: neither lets a touch through to the scene under it (the home button, a task's
# tool, the pony dress-up's camera). Once they have gone the same touches work (on the scene
# squeezed under the test banner: 1 - 90 / 640 of its height). Without an ad provider (the
# default) there is no loading screen at all.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

closed_after() {
    python3 - "$@" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
closed = trace.require("bridge_in", json='{"calling_method_name":"onCloseReturn"}')["f"]
assert trace.require(sys.argv[2], **dict(kv.split("=", 1) for kv in sys.argv[3:]))["f"] > closed
PY
}

# The pony spa: home and the shampoo under the loading screen, then under the ad panel too, do
# nothing; home works after them.
run_script spa --ads test --start GamePlayPonyHairWash <<'SCRIPT'
wait 1
tap 170 570
drag 108 165 500 300 10
wait 1
tap 170 570
drag 108 165 500 300 10
wait 2
tap 170 490
wait 1
quit
SCRIPT
expect_status 0 "spa"
check_trace "$scratch/spa.trace" '!anim name=shampooAnim' '#1 scene name=GamePlaySceneSelection'
closed_after "$scratch/spa.trace" scene name=GamePlaySceneSelection || fail "spa: home under the cover"

# The princess dress-up: a category and a thumbnail under the loading screen and under the ad
# panel put nothing on her; after them the same taps put the crown on.
run_script dress --ads test --start GamePlayGirlDressUp <<'SCRIPT'
wait 1
tapnode grid_Left/btn1
tap 196 259
wait 1
tapnode grid_Left/btn1
tap 196 259
wait 2
tapnode grid_Left/btn1
tap 196 259
wait 1
quit
SCRIPT
expect_status 0 "dress"
check_trace "$scratch/dress.trace" '!missing' '#1 picture node=crown'
closed_after "$scratch/dress.trace" picture node=crown || fail "dress: an item under the cover"

# The pony dress-up's camera under the loading screen and the ad panel takes no photo; after
# them, it does.
run_script camera --ads test --start GamePlayPonyDressUp <<'SCRIPT'
wait 1
tap 70 70
wait 2
tap 70 70
wait 1.5
tap 70 65
wait 2
quit
SCRIPT
expect_status 0 "camera"
check_trace "$scratch/camera.trace" '#1 capture ok=true' '#1 scene name=GamePlaySceneSnapShot fade=0.8'
closed_after "$scratch/camera.trace" capture || fail "camera: a photo under the cover"

# The ad panel alone (use case 3: the loading screen goes at 0.4 s, the ad stays up until 2.2 s):
# home under it does nothing, home after it leaves.
run_script panel --ads test --start GamePlayPonyHairWash <<'SCRIPT'
setting useCase int 3
wait 1
tap 170 570
wait 1.5
tap 170 490
wait 1
quit
SCRIPT
expect_status 0 "panel"
check_trace "$scratch/panel.trace" '#1 scene name=GamePlaySceneSelection'
closed_after "$scratch/panel.trace" scene name=GamePlaySceneSelection || fail "panel: home under the ad"

# No ad provider: no loading screen, no interstitial asked for, and home answers at once.
run_script none --start GamePlayPonyHairWash <<'SCRIPT'
wait 1
tap 170 570
wait 1
quit
SCRIPT
expect_status 0 "none"
check_trace "$scratch/none.trace" '!missing' 'scene name=GamePlaySceneSelection fade=0.5' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    '!setting key=isOnLoading'
