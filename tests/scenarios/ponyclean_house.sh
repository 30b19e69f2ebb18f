#!/usr/bin/env bash
# The pony's dirty house from the pony's complaint to the close-up of the door: the basket
# dragged below the line at y 300 and the pony's visit; the webs and the floor dust rubbed away
# with the princess's visits; the horse waste with its looping sound that the continuation stops;
# the four dust spots wiped; the house tools and grid sent away and the door close-up sliding in.
# The rub sounds come every 30 counted moves; the voices, timings and opacities are checked.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

python3 "$scenario_lib/ponyclean_script.py" > "$scratch/house.in" <<'SCRIPT'
frames 1
dump girl
dump pony1
wait 7
# The basket, down below the line.
down 892 524
move 700 450
move 500 320
dump GamePlayClean
move 400 250
wait 1.3
dump pony1
wait 1.2
# The web cleaner over the big web.
rub 889 431 300 560 360 560 22
dump GamePlayClean
wait 1
dump girl
wait 1.5
# The horse waste.
tap 888 338
wait 3.3
# The floor brush.
rub 887 244 350 100 500 100 22
dump GamePlayClean
wait 2.3
# The sponge over the four spots.
spots 896 152 41 230 330 400 380 560 330 690 420
dump GamePlayClean
wait 0.9
dump doorRepair
wait 0.8
dump GamePlayClean
wait 1.5
quit
SCRIPT
run_script house --start GamePlayPonyClean < "$scratch/house.in"
expect_status 0 "house run"
t="$scratch/house.trace"
check_trace "$t" \
    '!missing' \
    '#1 sound file=sounds/pony-cleaning-house/rub-spider-stick.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/floor-brush.mp3' \
    '#5 sound file=sounds/pony-cleaning-house/water-cleaning.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/spiders.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/clean-floor.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/dust-clean.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/speaking/when-cleaning-done.mp3' \
    '#1 anim node=GamePlayClean name=horserWaste' \
    '!scene name=GamePlaySceneSelection'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, lands_after_rounded_up, child_node, frames_of, rounded_position
trace = Trace(sys.argv[1])

def first_after(frames, frame):
    return [f for f in frames if f >= frame][0]

# The house's own nodes are read with child_node, not the close-ups' of the same name.
completions = trace.sound_frames("sounds/completion.mp3")
stops = frames_of(trace.events("sound_stop_all"))

# Both characters wait off screen and their loops start at set-up.
girl, pony = trace.dumped("girl")[0], trace.dumped("pony1")[0]
assert rounded_position(girl["pos"]) == [1747.57, 290.09], girl["pos"]
assert rounded_position(pony["pos"]) == [1537.57, 273.96], pony["pos"]
setup = trace.require("screen", name="GamePlayPonyClean")["f"]
assert trace.require("anim", node="girl", name="starShineAnim")["f"] - setup <= 1
assert trace.require("anim", node="pony1", name="frontLegAnim")["f"] - setup <= 1

# The opening: the complaint when the transition is over, the start line and the tools coming
# 2.5 s later.
ready = trace.require("ready", name="GamePlayPonyClean")["f"]
assert trace.sound_frames("sounds/playPopUp/pont_house_dirty.mp3") == [ready]
start = trace.sound_frames("sounds/pony-cleaning-house/speaking/start.mp3")
assert len(start) == 1 and lands_after_rounded_up(ready, 2.5, start[0]), start
assert trace.require("anim", node="GamePlayClean", name="btnComes")["f"] == start[0]

# The basket follows the finger and is taken below y 300; the pony comes 0.15 s later and, 2 s
# after, goes with the placing sound and the completion.
selections = trace.sound_frames("sounds/selection.mp3")
pick = selections[0]
assert pick > start[0] + 120, (pick, start)
assert child_node(trace.dumped("GamePlayClean")[0], "btn0")["pos"] == [500, 320]
drop = pick + 3
placed = trace.sound_frames("sounds/pony-cleaning-house/apply-on-position.mp3")
assert len(placed) == 1 and lands_after_rounded_up(drop, 2.15, placed[0], 2) and placed[0] in completions, placed
assert trace.dumped("pony1")[1]["pos"] == [776, 160], trace.dumped("pony1")[1]["pos"]

# The webs: all four are gone once the big one is below 31; the cleaner is back, its rubbing
# node hidden; the princess visits for 2 s.
webs = trace.dumped("GamePlayClean")[1]
for k in range(1, 5):
    assert child_node(webs, "web%d" % k)["opacity"] == 0, k
assert child_node(webs, "btn1")["visible"] and child_node(webs, "btn1")["pos"] == [889.7, 431.02]
assert not child_node(webs, "wallCleaner")["visible"] and not child_node(webs, "handPointing2")["visible"]
assert trace.dumped("girl")[1]["pos"] == [776, 160], trace.dumped("girl")[1]["pos"]
web_done = first_after(completions, placed[0] + 1)
rub = trace.sound_frames("sounds/pony-cleaning-house/rub-spider-stick.mp3")[0]
spiders = trace.sound_frames("sounds/pony-cleaning-house/speaking/spiders.mp3")[0]
# Each move touches the web: the 30th sounds, the 42nd (the web at 29) ends the task.
assert rub - spiders == 30 and web_done - spiders == 42, (spiders, rub, web_done)

# The waste: its sound loops until the continuation stops every effect 3 s later.
waste = trace.require("anim", node="GamePlayClean", name="horserWaste")["f"]
assert waste > web_done + 60
box = trace.events("sound", file="sounds/pony-cleaning-house/put-in-box.mp3")
assert [e["f"] for e in box] == [waste] and box[0]["loop"], box
waste_done = first_after(stops, waste)
assert lands_after_rounded_up(waste, 3, waste_done) and waste_done in completions

# The floor: the dust and the loose nail are gone, the brush is back.
floor = trace.dumped("GamePlayClean")[2]
assert child_node(floor, "floorDust")["opacity"] == 0 and child_node(floor, "nail")["opacity"] == 0
assert child_node(floor, "btn3")["visible"] and child_node(floor, "btn3")["pos"] == [887.14, 244.79]
assert not child_node(floor, "brush")["visible"] and child_node(floor, "btn2")["visible"]

# The spots: a sound every 30 moves, the task done when all four are below 40; the cleaning-done
# voice with the completion; 0.75 s later the door close-up comes and the house tools go.
spots = trace.dumped("GamePlayClean")[3]
for k in range(1, 5):
    assert child_node(spots, "dust%d" % k)["opacity"] == 0, k
assert child_node(spots, "btn4")["visible"] and child_node(spots, "btn4")["pos"] == [896.81, 152.32]
assert not child_node(spots, "sponge")["visible"]
dust_voice = trace.sound_frames("sounds/pony-cleaning-house/speaking/dust-clean.mp3")[0]
water = trace.sound_frames("sounds/pony-cleaning-house/water-cleaning.mp3")
assert [f - dust_voice for f in water] == [30, 60, 90, 120, 150], water
done = trace.sound_frames("sounds/pony-cleaning-house/speaking/when-cleaning-done.mp3")[0]
assert done - dust_voice == 164 and done in completions, (dust_voice, done)
zoom = trace.sound_frames("sounds/pony-cleaning-house/speaking/while-zoom-in-scene-come-for-repairing.mp3")
assert len(zoom) == 1 and lands_after_rounded_up(done, 0.75, zoom[0]), zoom
assert trace.require("anim", node="doorRepair", name="startScene")["f"] == zoom[0]
assert trace.dumped("doorRepair")[0]["visible"] is True
away = trace.dumped("GamePlayClean")[4]
for name in ["grid", "btn0", "btn1", "btn2", "btn3", "btn4"]:
    assert [round(v) for v in child_node(away, name)["pos"]] == [1100, 320], (name, child_node(away, name)["pos"])
PY
