#!/usr/bin/env bash
# The pony dress-up's first seconds: the princess's speech popup drops in at set-up with its lips
# moving and her line, goes back up after 4 s, and the dressing line follows 0.5 s later; the
# category panel shows and the princess's hand-held bag is hidden. The
# princess plays her long idle loop and the pony the loop without a jump (her eye open again after
# the one-frame blink), both from set-up; the
# praise voice counts its 7 s from the end of the entering transition (the level map's fade), not
# from set-up, and skips a turn that falls while another line plays.
# The level asks for an interstitial.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script intro --start GamePlayPonyDressUp <<'SCRIPT'
frames 1
dump girl
dump grid_Left
wait 1
dump ponyDressUpPopUp
wait 3.6
dump ponyDressUpPopUp
dump pony1/eyeLid
wait 8
quit
SCRIPT
expect_status 0 "intro"
t="$scratch/intro.trace"
check_trace "$t" \
    '@0 sound file=sounds/playPopUp/i_should_Dressup_Pont.mp3' \
    '@0 anim node=ponyDressUpPopUp name=lipAnim loop=true' \
    '#1 sound file=sounds/dress-up/ponystart.mp3' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    '!anim node=pony1 name=jumpAnim' \
    '!sound file=sounds/dress-up/speaking/start.mp3' \
    '!missing'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, tree_nodes

trace = Trace(sys.argv[1])
girl, panel, speaking, closed, lid = trace.events("tree")
assert speaking["root"]["pos"] == [187, 308], speaking["root"]["pos"]
assert closed["root"]["pos"] == [187, 1000], closed["root"]["pos"]
bag = [n for n in tree_nodes(girl) if n["name"] == "bag"]
assert len(bag) == 1 and not bag[0]["visible"], bag
assert panel["root"]["visible"], "the category panel shows"

# The dressing line comes after the princess's line, with nothing stopped in between.
line = trace.require("sound", file="sounds/playPopUp/i_should_Dressup_Pont.mp3")
start = trace.require("sound", file="sounds/dress-up/ponystart.mp3")
assert not [e for e in trace.events("sound_stop_all") if line["f"] < e["f"] <= start["f"]], "nothing stops the lines"

# The scene's actions run from its first frame: 4 s of speaking, 0.5 s to go back up.
first_frame = trace.require("enter", name="GamePlayPonyDressUp")["f"]
assert start["f"] == first_frame + 135, (start["f"], first_frame)

# Idle loops from the first frame: the princess's long one (11 s) and the pony's without a jump
# (5 s, the blink shown for one frame).
def plays(node):
    return [(e["f"], e["name"]) for e in trace.events("anim", node=node)]

g = plays("girl")
f0 = first_frame
assert g[:5] == [(f0, "starShineAnim"), (f0 + 150, "parseAnim"), (f0 + 210, "smileAnim"),
                 (f0 + 270, "breathAnim"), (f0 + 330, "starShineAnim")], g
p = plays("pony1")
assert p[0][0] == f0, (p[0], f0)
assert not lid["root"]["visible"], "the pony's eye opens again after the blink"
assert p[:6] == [(f0, "frontLegAnim"), (f0 + 60, "hairPieceAnim"), (f0 + 120, "eyeBlink"),
                 (f0 + 121, "breathAnim"), (f0 + 151, "frontLegAnim"), (f0 + 211, "hairPieceAnim")], p

PY

# Entered from the level map through its fade: the praise voice waits for the fade to end.
run_script map --start GamePlaySceneSelection <<'SCRIPT'
wait 4.5
tapnode Button_10
wait 16.5
quit
SCRIPT
expect_status 0 "from the level map"
check_trace "$scratch/map.trace" '#1 scene name=GamePlayPonyDressUp fade=0.5' '!missing'
python3 - "$scratch/map.trace" <<'PY'
import sys
from trace_check import Trace
from voice_mix import require_praise_rule

trace = Trace(sys.argv[1])
entered = trace.require("enter", name="GamePlayPonyDressUp")["f"]
ready = trace.require("ready", name="GamePlayPonyDressUp")["f"]
assert ready - entered == 15, (entered, ready)
# Counted from the fade's end: the first falls while the dressing line still plays and is skipped,
# the second comes 14 s after the fade.
due, skipped = require_praise_rule(trace, ready, 2)
assert (due, skipped) == (1, 1), (due, skipped)
assert len(trace.sound_frames_in("sounds/decorate-room/speaking/")) == 1
PY
