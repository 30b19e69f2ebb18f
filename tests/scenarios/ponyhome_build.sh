#!/usr/bin/env bash
# The pony's house from the pony's wish to the level-up popup for level 7: the six tools in turn,
# each dragged out of the grid over the line at x 300; the three digs with their looping mud
# sound that every dig's end stops; the ten planks, the nails, the three hammer strikes, the roof
# and the decorations each in its place; the visits of the pony and the princess from off stage;
# the floor clearing the mud; the tick and the popup. Taps out of turn change nothing.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script house --start GamePlayPonyHome <<'SCRIPT'
frames 1
dump girl
dump pony1
dump GamePlayPonyHouse
# While the pony speaks no tool moves.
wait 1
drag 80 560 400 560 10
wait 3.7
drag 80 560 400 560 10
# The digger, dug with three taps; taps while it digs change nothing.
wait 1.2
tapnode digger
wait 3
tapnode digger
wait 3.2
tapnode digger
wait 6.2
tapnode digger
wait 8
dump pony1
wait 1
# Ten planks, each tapped at the pick-up spot.
drag 80 488 400 488 10
wait 0.8
tapnode w1
wait 0.5
tapnode w2
wait 1.2
tapnode w2
wait 1.7
tapnode w3
wait 1.7
tapnode w4
wait 1.7
tapnode w5
wait 1.7
tapnode w6
wait 1.7
tapnode w7
wait 1.7
tapnode w8
wait 1.7
tapnode w9
wait 1.7
tapnode w10
wait 3.8
# Nails and hammer.
drag 80 416 400 416 10
wait 1.2
drag 80 344 400 344 10
wait 0.7
tapnode hammar
wait 1.2
tapnode hammar
wait 1.2
tapnode hammar
wait 3.8
# The roof and the decorations.
drag 80 272 400 272 10
wait 0.8
tapnode roof
wait 1.2
tapnode dryGrass
wait 1.2
tapnode door1
wait 1.2
tapnode door2
wait 1.2
tapnode window
wait 1.2
tapnode tree
wait 1.2
tapnode ponyDress
wait 1.2
tapnode lamps
wait 1.2
tapnode ponyGrass
wait 1.2
tapnode title
wait 3.8
# The floor.
drag 80 200 400 200 10
wait 0.8
dump handPointing1
tapnode floor
wait 2.5
dump houseMakingTick
wait 2
dump GamePlayPonyHouse
quit
SCRIPT
expect_status 0 "house run"
t="$scratch/house.trace"
check_trace "$t" \
    '!missing' \
    '#1 screen name=LevelUp' \
    'picture file=levelupNumebrs/lev-7.png' \
    '#3 sound file="sounds/making-pony-home/Hammer Sounds.mp3"' \
    '#1 sound file=sounds/making-pony-home/speaking/place-wood.mp3' \
    '#1 sound file=sounds/making-pony-home/speaking/nails.mp3' \
    '#1 sound file=sounds/making-pony-home/when-nails-done.mp3' \
    '#1 sound file=sounds/making-pony-home/speaking/at-last.mp3' \
    '!scene name=GamePlaySceneSelection'

python3 - "$t" "$(dirname "$TULIP")/assets/scenes/GamePlayPonyHouse.csb" <<'PY'
import json, sys
from trace_check import Trace, frames_of, lands_after, find_node, rounded_position
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])
with open(sys.argv[2]) as f:
    layout = {node["name"]: node for node in json.load(f)["root"]["children"]}

# Both characters wait off stage on the right; their loops start 1 s after set-up (the loop is
# run from the delayed call, so its first step comes a frame later).
girl, pony = trace.dumped("girl")[0], trace.dumped("pony1")[0]
assert rounded_position(girl["pos"]) == [1747.57, 290.09], girl["pos"]
assert rounded_position(pony["pos"]) == [1537.57, 273.96], pony["pos"]
setup = trace.require("screen", name="GamePlayPonyHome")["f"]
assert lands_after(setup, 1, trace.require("anim", node="girl", name="starShineAnim")["f"], 2)
assert lands_after(setup, 1, trace.require("anim", node="pony1", name="frontLegAnim")["f"], 2)
assert lands_after(setup, 3, trace.require("anim", node="pony1", name="jumpAnim")["f"], 2)

# The opening: the pony's wish when the transition is over, the start line 4.5 s later.
ready = trace.require("ready", name="GamePlayPonyHome")["f"]
assert trace.sound_frames("sounds/playPopUp/i_want_to_Make_House.mp3") == [ready]
start = trace.sound_frames("sounds/making-pony-home/speaking/start.mp3")
assert len(start) == 1 and lands_after(ready, 4.5, start[0]), start

# Every layout animation once, in order; the digger came only with the drag after the opening.
order = ["diggerCome", "digging1", "digging2", "digging3", "hammerCome", "hammer1", "hammer2", "hammer3"]
played = trace.events("anim", node="GamePlayPonyHouse")
assert [e["name"] for e in played] == order, [e["name"] for e in played]
at = {e["name"]: e["f"] for e in played}
assert at["diggerCome"] > start[0]

completions = trace.sound_frames("sounds/completion.mp3")
stops = frames_of(trace.events("sound_stop_all"))

# Digging: the mud sound loops from the tap until every effect stops 6 s later, with the
# completion; the taps while the digger digs did nothing.
mud = trace.events("sound", file="sounds/making-pony-home/dig-mud-1.mp3")
assert frames_of(mud) == [at["digging1"], at["digging2"], at["digging3"]] and all(m["loop"] for m in mud), mud
assert lands_after(at["diggerCome"], 1, [f for f in completions if f > at["diggerCome"]][0])
for dig in ["digging1", "digging2", "digging3"]:
    stop = [f for f in stops if f > at[dig]][0]
    assert lands_after(at[dig], 6, stop) and stop in completions, (dig, stop)
assert at["digging2"] - at["digging1"] > 180 and at["digging3"] - at["digging2"] > 180
assert trace.events("sound_stop") == []

# The pony came for a look after the third dig, standing on the grass in front of the plot.
visit = trace.dumped("pony1")[1]
assert visit["pos"] == [800, 96], visit["pos"]

# The planks: the early tap on the second one did nothing; each placed plank is followed 1 s
# later by the placing sound (not after the last); each lies where its layout node stands, in
# the finished house the layout shows, after waiting off stage at that height.
placed = trace.sound_frames("sounds/making-pony-home/apply-on-position.mp3")
assert len(placed) == 9, placed
start = trace.dumped("GamePlayPonyHouse")[0]
end = trace.dumped("GamePlayPonyHouse")[1]
for k in range(1, 11):
    place = layout["w%d" % k]["position"]
    waiting = find_node(start, "w%d" % k)["pos"]
    assert waiting[0] > 960 and round(waiting[1], 2) == place[1], (k, waiting)
    assert rounded_position(find_node(end, "w%d" % k)["pos"]) == place, (k, find_node(end, "w%d" % k)["pos"])

# Nails shown; three strikes 1 s apart at the earliest.
for nail in ["n1", "na1", "nai1", "nail1", "naile1"]:
    assert find_node(end, nail)["visible"] is True, nail
assert at["hammer2"] - at["hammer1"] > 30 and at["hammer3"] - at["hammer2"] > 30

# The roof and the decorations in their places in the layout, at full size.
for name in ["roof", "dryGrass", "door1", "door2", "window", "tree", "ponyDress", "lamps", "ponyGrass", "title"]:
    node = find_node(end, name)
    assert node["visible"] is True and rounded_position(node["pos"]) == layout[name]["position"], (name, node["pos"])
assert round(find_node(end, "roof")["box"][2]) == 680, find_node(end, "roof")["box"]
assert find_node(end, "homeBack")["visible"] is True

# The floor: its hand shows until the tap, the mud goes; the tick 2 s after the tap and the
# popup 2 s after the tick.
assert trace.dumped("handPointing1")[0]["visible"] is True
assert find_node(end, "handPointing1")["visible"] is False and find_node(end, "floor")["visible"] is True
assert not [k for k in range(1, 13) if find_node(end, "mud%d" % k)["visible"]]
floor_tap = trace.sound_frames("sounds/making-pony-home/speaking/at-last.mp3")[0]
tick = trace.require("anim", node="houseMakingTick", name="tickAnim")
assert lands_after(floor_tap, 2, tick["f"]) and tick["f"] in stops and tick["f"] in completions, tick
assert trace.dumped("houseMakingTick")[0]["pos"] == [308, 90]
assert lands_after(tick["f"], 2, trace.require("screen", name="LevelUp")["f"])

# The praise voice every 7 s from set-up, where no other voice is near.
require_praise_rule(trace, setup, 9)
PY
