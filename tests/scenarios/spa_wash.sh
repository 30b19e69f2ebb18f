#!/usr/bin/env bash
# The princess spa from the start line to the level-up popup for level 3: soap, shower, towel,
# sponge, shower, towel, cucumbers, first mask, shower, towel, second mask, shower, towel. Each
# rub takes exactly 220 (foam, masks) or 235 (drops) accepted moves with its rub sound every 30;
# the rub count goes on after the sponge; each shower's looping sound ends with its celebration
# 6 or 7 s after the touch. Touches on tools out of turn, a second touch on a running shower and
# a touch on a mask pot before the cucumbers change nothing.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

source "$scenario_lib/rub_script.sh"

{
    cat <<'SCRIPT'
wait 7
# Out of turn: the shower, the towel, the sponge.
tapnode showerBtn
tapnode towelBtn
tapnode spongeBtn
wait 0.5
SCRIPT
    carry_and_rub 153 114 600 420 220
    # The shower once, then again while it runs.
    echo "tapnode showerBtn"
    echo "wait 1"
    echo "tapnode showerBtn"
    echo "wait 6.5"
    carry_and_rub 823 103 620 410 235
    carry_and_rub 378 85 620 420 220
    echo "tapnode showerBtn"
    echo "wait 7.5"
    carry_and_rub 823 103 620 410 235
    # The tray changes; a mask pot before the cucumbers does nothing.
    echo "wait 5.3"
    echo "tap 170 124"
    echo "wait 0.3"
    echo "tapnode cucumberBtn2"
    echo "wait 1.9"
    echo "dump girl"
    echo "wait 0.4"
    echo "dump girl"
    carry_and_rub 170 124 620 350 220
    echo "tapnode showerBtn"
    echo "wait 1"
    echo "tapnode showerBtn"
    echo "wait 7"
    carry_and_rub 823 103 620 350 235
    carry_and_rub 361 120 620 350 220
    echo "tapnode showerBtn"
    echo "wait 8"
    carry_and_rub 823 103 620 350 235
    cat <<'SCRIPT'
wait 2.5
dump GrilSpaTick
dump GamePlayHairWash
quit
SCRIPT
} | run_script spa --start GamePlayHairWash
expect_status 0 "spa run"
t="$scratch/spa.trace"
check_trace "$t" \
    '!missing' \
    '#1 screen name=LevelUp' \
    'picture file=levelupNumebrs/lev-3.png' \
    '!scene name=GamePlaySceneSelection' \
    '!scene name=GamePlayMakeUp' \
    '#2 anim node=GamePlayHairWash name=showerAnim loop=false' \
    '#2 anim node=GamePlayHairWash name=showerAnim2 loop=false' \
    '#1 anim node=GamePlayHairWash name=itemsInOut loop=false' \
    '#1 anim node=GamePlayHairWash name=cucumberAnim loop=true' \
    '#1 anim node=GamePlayHairWash name=cucumberPlaced loop=false' \
    '#1 anim node=GrilSpaTick name=tickAnim loop=false' \
    'anim node=waterBubbleAnim name=waterAnim loop=true' \
    '#7 sound file=sounds/spa-scene/soap-rubbing.mp3' \
    '#7 sound file=sounds/spa-scene/2nd-soap-rub.mp3' \
    '#7 sound file="sounds/spa-scene/mask-apply (1).mp3"' \
    '#7 sound file="sounds/spa-scene/mask-apply (2).mp3"' \
    '#29 sound file=sounds/spa-scene/towel.mp3' \
    '#4 sound file=sounds/spa-scene/shower.mp3 loop=true' \
    '#4 sound file=sounds/spa-scene/speaking/towel.mp3' \
    '#13 sound file=sounds/completion.mp3' \
    '!sound_stop'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, frames_of, lands_after, find_node, rounded_position
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

trees = [e["root"] for e in trace.events("tree")]
anims = {}
for e in trace.events("anim", node="GamePlayHairWash"):
    anims.setdefault(e["name"], []).append(e["f"])
completions = trace.sound_frames("sounds/completion.mp3")
stops = frames_of(trace.events("sound_stop_all"))
selections = trace.sound_frames("sounds/selection.mp3")

# The opening: the start line when the transition is over; the soap is the first tool taken.
ready = trace.require("ready", name="GamePlayHairWash")["f"]
assert trace.sound_frames("sounds/spa-scene/speaking/start.mp3") == [ready]
soap_voice = trace.sound_frames("sounds/spa-scene/speaking/soap.mp3")
assert selections[0] == soap_voice[0] and selections[0] > ready + 7 * 30, (selections[:2], soap_voice)

# The rubs: each ends with the completion at its last accepted move; the soap's needs 220 moves
# from the pick-up frame, the first towel's 235.
assert completions[0] - soap_voice[0] == 220, (completions[0], soap_voice[0])

# The showers: the first one with its line, both with the looping water from the touch, the
# celebration (every effect stopped) 6 s or 7 s later; the second touch on a running shower
# started nothing.
water = trace.sound_frames("sounds/spa-scene/shower.mp3")
assert water == sorted(anims["showerAnim"] + anims["showerAnim2"]), (water, anims)
assert trace.sound_frames("sounds/spa-scene/speaking/shower.mp3") == anims["showerAnim"]
for name, seconds in (("showerAnim", 6), ("showerAnim2", 7)):
    for start in anims[name]:
        done = [f for f in completions if f > start][0]
        assert lands_after(start, seconds, done) and done in stops, (name, start, done)
        assert start in selections, (name, start)
# No shower before the soap was done.
assert anims["showerAnim"][0] > completions[0]

# The second drying of the hair changes the tray; the cucumbers shine 5 s later; the mask pot
# tapped before them did nothing; the slices go to her eyes 2 s after the tap.
assert anims["itemsInOut"][0] in completions
assert lands_after(anims["itemsInOut"][0], 5, anims["cucumberAnim"][0])
first_mask = [f for f in selections if f > anims["itemsInOut"][0]][0]
assert first_mask > anims["cucumberPlaced"][0] + 60, (first_mask, anims["cucumberPlaced"])
before, placed = [t for t in trees if t["name"] == "girl"][:2]
for slice in ("cucumber1", "cucumber2"):
    assert find_node(before, slice)["visible"] is False and find_node(placed, slice)["visible"] is True, slice
assert find_node(placed, "headTowel")["visible"] is True

# The rub sounds: every 30 accepted moves; the count goes on from the sponge into the second
# drying of the hair (8 towel sounds there), and starts again after every other task.
towel = trace.sound_frames("sounds/spa-scene/towel.mp3")
hair_towel2 = [f for f in towel if anims["showerAnim"][1] < f < anims["itemsInOut"][0]]
assert len(hair_towel2) == 8, hair_towel2

# The ending: 1 s after the last completion the tick at (308, 90), 1 s later the popup.
tick = trace.require("anim", node="GrilSpaTick", name="tickAnim")["f"]
last = completions[-1]
assert completions[-2] == last and lands_after(last, 1, tick), (completions[-2:], tick)
assert lands_after(tick, 1, trace.require("screen", name="LevelUp")["f"])
tick_tree = [t for t in trees if t["name"] == "GrilSpaTick"][0]
assert tick_tree["pos"] == [308, 90], tick_tree["pos"]

# At the end: every foam, drop and mask gone, the slices off her eyes, the head towel on, crown
# and dress off; the tools on their places.
end = [t for t in trees if t["name"] == "GamePlayHairWash"][0]
for layer in ("soapBubble", "soapBubble2", "hairDrops", "faceDrops", "mask1", "mask2"):
    assert find_node(end, layer)["opacity"] == 0, layer
for hidden in ("cucumber1", "cucumber2", "crown", "cloth", "towalWorking", "bursh1", "bursh2",
               "cucumberbtn1", "cucumberBtn2", "handPointing"):
    assert find_node(end, hidden)["visible"] is False, hidden
assert find_node(end, "headTowel")["visible"] is True
places = {"towelBtn": (823.52, 103.48), "mask1Btn": (170.26, 124.3), "mask2Btn": (361.64, 119.95)}
for name, place in places.items():
    node = find_node(end, name)
    assert node["visible"] is True and rounded_position(node["pos"]) == list(place), (name, node["pos"])

# The praise voice every 7 s from set-up, where no other voice is near.
setup = trace.require("screen", name="GamePlayHairWash")["f"]
require_praise_rule(trace, setup, 14)
PY
