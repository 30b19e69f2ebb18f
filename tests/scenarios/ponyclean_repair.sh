#!/usr/bin/env bash
# The repairs after the clean house, to the level-up popup for level 8: the door close-up's
# magnifier, hinge, nail, hammer (two strokes with a looping sound that the continuation stops)
# and sponge; the roof close-up coming in after the princess's visit; tiles, nails, hammer and
# basket, the four pieces of rubbish thrown into the basket, the brush that colours the roof; the
# close-ups closing, the pony's visit, the tick and the popup. Timings, voices and what each step
# shows are checked.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

python3 "$scenario_lib/ponyclean_script.py" > "$scratch/repair.in" <<'SCRIPT'
clean-house
wait 2.5
# The door.
tap 91 560
tap 91 465
tap 91 370
tap 91 275
wait 7.3
spots 91 185 41 450 190 600 450
dump doorRepair
wait 1.7
dump girl
wait 3
# The roof.
roof-rubbish
dump roofRepair
rub 75 185 500 380 620 380 21
dump roofRepair
wait 1.7
dump GamePlayClean
dump pony1
wait 5
dump houseCleanTick
wait 1.2
quit
SCRIPT
run_script repair --start GamePlayPonyClean < "$scratch/repair.in"
expect_status 0 "repair run"
t="$scratch/repair.trace"
check_trace "$t" \
    '!missing' \
    '#1 screen name=LevelUp' \
    'picture file=levelupNumebrs/lev-8.png' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/touch-on-magnifier.mp3' \
    '#2 sound file=sounds/making-pony-home/speaking/nails.mp3' \
    '#2 sound file=sounds/making-pony-home/nail.mp3' \
    '#2 sound file=sounds/making-pony-home/speaking/hammer-use-while.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/colour-roof.mp3' \
    '#2 sound file=sounds/pony-cleaning-house/speaking/when-cleaning-done.mp3' \
    '!scene name=GamePlaySceneSelection'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, lands_after_rounded_up, rounded_position, child_node, frames_of
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

def anim(node, name):
    return trace.require("anim", node=node, name=name)["f"]

completions = trace.sound_frames("sounds/completion.mp3")
stops = frames_of(trace.events("sound_stop_all"))
selections = trace.sound_frames("sounds/selection.mp3")

# The door: each tap tool is done at once with the completion.
magnifier = trace.sound_frames("sounds/pony-cleaning-house/speaking/touch-on-magnifier.mp3")[0]
door_nail = trace.sound_frames("sounds/making-pony-home/nail.mp3")[0]
hammer = anim("doorRepair", "hammerAnim1")
assert magnifier in completions and magnifier in selections
assert magnifier + 2 in completions and magnifier + 2 in selections, "hinge"
assert door_nail == magnifier + 4 and door_nail in completions
hammer_sound = trace.events("sound", file="sounds/making-pony-home/Hammer Sounds.mp3")
assert hammer_sound[0]["f"] == hammer == door_nail + 2 and hammer_sound[0]["loop"], hammer_sound
assert lands_after_rounded_up(hammer, 3, anim("doorRepair", "hammerAnim2"))
hammer_done = [f for f in stops if f > hammer][0]
assert lands_after_rounded_up(hammer, 7, hammer_done, 2) and hammer_done in completions

# The door sponge: both spots gone, a sound every 30 moves, the tool in the magnifier's place above,
# the magnifier put away.
door = trace.dumped("doorRepair")[0]
for name in ["magnifier", "inside_magnifier", "kabza", "n1"]:
    assert child_node(door, name)["visible"] is True, name
assert child_node(door, "dust1")["opacity"] == 0 and child_node(door, "dust2")["opacity"] == 0
assert rounded_position(child_node(door, "grid/btn4")["pos"]) == [91.1, 560], child_node(door, "grid/btn4")["pos"]
assert child_node(door, "grid/btn4")["visible"] and not child_node(door, "sponge")["visible"]
assert not child_node(door, "grid/btn0")["visible"], "the magnifier gives its place to the sponge"
dust_voice = trace.sound_frames("sounds/pony-cleaning-house/speaking/dust-clean.mp3")[1]
brushed = [f - dust_voice for f in trace.sound_frames("sounds/pony-cleaning-house/floor-brush.mp3") if f > dust_voice]
assert brushed[:2] == [30, 60], brushed
sponge_done = dust_voice + 82
assert sponge_done in completions, (dust_voice, completions)

# The princess comes 0.5 s later; 2 s after, the roof close-up comes in and the door's tools go;
# 2 s after that the cleaning-done voice opens the roof.
assert trace.dumped("girl")[0]["pos"] == [776, 160], trace.dumped("girl")[0]["pos"]
roof_in = anim("roofRepair", "startRoofRepair")
assert lands_after_rounded_up(sponge_done, 2.5, roof_in, 2), (sponge_done, roof_in)
done_voice = trace.sound_frames("sounds/pony-cleaning-house/speaking/when-cleaning-done.mp3")[1]
assert lands_after_rounded_up(roof_in, 2, done_voice), (roof_in, done_voice)

# The roof: tiles, nails and hammer; the hammer's completion 1 s after it; then the basket and
# the rubbish, each thrown into the basket.
tiles = [f for f in trace.sound_frames("sounds/decorate-room/speaking/0.mp3") if f > done_voice][0]
assert tiles in completions
roof_nail = trace.sound_frames("sounds/making-pony-home/nail.mp3")[1]
assert roof_nail == tiles + 2 and roof_nail in completions
roof_hammer = anim("roofRepair", "hammerAnim")
assert roof_hammer == roof_nail + 2 and not hammer_sound[1]["loop"]
assert lands_after_rounded_up(roof_hammer, 1, [f for f in completions if f > roof_hammer][0])
roof = trace.dumped("roofRepair")[0]
for name in ["tile1", "tile2", "kill1", "basket1", "basket2"]:
    assert child_node(roof, name)["visible"] is True, name
for name in ["can1", "can2", "nail1", "nail2"]:
    assert rounded_position(child_node(roof, name)["pos"]) == [627, 216], (name, child_node(roof, name)["pos"])
rubbish = [trace.sound_frames("sounds/decorate-room/speaking/%d.mp3" % n) for n in (0, 2, 3, 4)]
assert all(any(f in completions and f > roof_hammer for f in frames) for frames in rubbish), rubbish

# The brush colours the roof: the dust goes as the new roof comes, and at 200 the task is done.
painted = trace.dumped("roofRepair")[1]
assert child_node(painted, "roof2")["opacity"] == 255
for name in ["dust1", "dust2", "dust3"]:
    assert child_node(painted, name)["opacity"] == 0, name
for name in ["tile1", "tile2", "brush", "handPointing"]:
    assert child_node(painted, name)["visible"] is False, name
assert rounded_position(child_node(painted, "grid/btn4")["pos"]) == [75.61, 560]
assert not child_node(painted, "grid/btn0")["visible"], "the tiles give their place to the brush"
colour = trace.sound_frames("sounds/pony-cleaning-house/speaking/colour-roof.mp3")[0]
assert colour + 41 in completions, colour

# The end: 0.5 s later the close-ups close with the door's repairs put away, and the pony comes;
# 4 s after that every effect stops with the completion; the tick 1 s later, the popup 1 s after.
house = trace.dumped("GamePlayClean")[0]
assert not child_node(house, "doorRepair")["visible"] and not child_node(house, "roofRepair")["visible"]
repairs = ["magnifier", "inside_magnifier", "kabza", "n1"] + ["closeNail%d" % k for k in range(1, 9)]
for name in repairs:
    assert child_node(house, "doorRepair/" + name)["visible"] is False, name
assert rounded_position(child_node(house, "roofRepair/grid")["pos"]) == [1100, 320]
assert trace.dumped("pony1")[0]["pos"] == [776, 160], trace.dumped("pony1")[0]["pos"]
end = [f for f in stops if f > colour][0]
assert lands_after_rounded_up(colour + 41, 4.5, end, 2) and end in completions, (colour, end)
tick = anim("houseCleanTick", "tickAnim")
assert lands_after_rounded_up(end, 1, tick) and trace.dumped("houseCleanTick")[0]["pos"] == [308, 90]
assert lands_after_rounded_up(tick, 1, trace.require("screen", name="LevelUp")["f"])

# The praise voice every 7 s from set-up, where no other voice is near.
setup = trace.require("screen", name="GamePlayPonyClean")["f"]
require_praise_rule(trace, setup, 8, lands=lands_after_rounded_up)
PY
