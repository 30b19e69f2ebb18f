#!/usr/bin/env bash
# The pony's spa from her wish to the level-up popup for level 9: the shampoo poured on her, the
# flower brought to the hand, the sponge rubbed until the foam is thick, the body shower, the towel
# rubbed until the drops are gone, the cucumber, the green mask, the face shower and towel, the
# pink mask, the face shower and towel again, the tick and the popup, whose next button starts
# level 10 and whose replay button starts the spa again. Touches out of turn change nothing; a
# released tool goes home and a later move of any touch carries it again.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"


# The whole spa; $1 is the popup button pressed at the end.
spa_script() {
    cat <<SCRIPT
frames 1
dump ponySpaUpPopUp
dump pony1
wait 1
dump ponySpaUpPopUp
# The shampoo task is open.
wait 5.5
tapnode showerBtn
tap 480 93
tap 823 103
tap 271 148
# The shampoo let go short of the pony goes home; a touch begun anywhere carries it onto her.
drag 108 165 200 165 5
dump shampooBtn
drag 300 500 500 300 10
dump shampooBtn
wait 0.2
tap 271 148
wait 3.8
# The flower to the hand.
drag 271 148 430 380 10
wait 0.3
dump shampooBtn
# The sponge: moves away from the pony change nothing, 100 rubs, then the rest.
drag 480 93 900 400 10
dump pony1/jumpBone/mainBone/headBone/bodyBubbles
dump spongeBtn
drag 400 250 440 260 100
dump pony1/jumpBone/mainBone/headBone/bodyBubbles
drag 400 250 440 260 130
wait 0.3
# The body shower; a second tap during it and a tap on the towel before it opens do nothing.
tapnode showerBtn
wait 1
tapnode showerBtn
wait 5.2
tap 823 103
wait 0.4
tap 823 103
wait 0.5
# The towel comes out of its place again with the next move.
down 400 250
move 420 250
dump towalWorking
dump towelBtn
up 420 250
drag 400 250 440 260 240
# The cucumbers come in; a tap before their task opens does nothing, then either slice will do.
wait 4.5
tapnode cucumberbtn1
wait 0.7
tapnode cucumberBtn2
wait 2.2
dump GamePlayPonyHairWash
# The green mask: the second hand shows until the brush touches the face.
down 170 124
dump handPointing2
move 300 200
up 300 200
drag 560 380 580 390 240
wait 0.3
# The face shower; the pink mask is not yet open.
tapnode showerBtn
wait 3
tap 361 119
wait 5
drag 823 103 560 380 20
drag 560 380 580 390 260
wait 0.3
drag 361 119 560 380 20
drag 560 380 580 390 240
wait 0.3
tapnode showerBtn
wait 8
drag 823 103 560 380 20
drag 560 380 580 390 260
wait 0.7
dump ponySpaTick
wait 2.5
dump GamePlayPonyHairWash
tapnode levelUpRoot/bg/$1
wait 1
quit
SCRIPT
}

spa_script next | run_script next --start GamePlayPonyHairWash
expect_status 0 "spa to the next level"
spa_script refresh | run_script replay --start GamePlayPonyHairWash
expect_status 0 "spa replayed"

for name in next replay; do
    check_trace "$scratch/$name.trace" '!missing' '#1 screen name=LevelUp' 'picture file=levelupNumebrs/lev-9.png' \
        '!scene name=GamePlaySceneSelection'
done
check_trace "$scratch/replay.trace" '#2 screen name=GamePlayPonyHairWash' 'scene name=GamePlayPonyHairWash fade=0.5'
check_trace "$scratch/next.trace" 'scene name=GamePlayPonyDressUp fade=0.5'

python3 - "$scratch/next.trace" <<'PY'
import sys
from trace_check import Trace, frames_of, lands_after, rounded_position, find_node
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

stops = frames_of(trace.events("sound_stop_all"))
completions = trace.sound_frames("sounds/completion.mp3")
selections = trace.sound_frames("sounds/selection.mp3")

# Set-up: the bubbles loop, the pony's loop without a jump, her marks hidden, the popup parked.
assert trace.require("anim", node="waterBubbleAnim", name="waterAnim")["loop"] is True
assert trace.events("anim", node="pony1", name="jumpAnim") == []
setup = trace.require("screen", name="GamePlayPonyHairWash")["f"]
front = frames_of(trace.events("anim", node="pony1", name="frontLegAnim"))
hair = frames_of(trace.events("anim", node="pony1", name="hairPieceAnim"))
assert lands_after(front[0], 2, hair[0]) and lands_after(front[0], 5, front[1], 2), (front, hair)
pony = trace.dumped("pony1")[0]
assert find_node(pony, "cloth")["visible"] is False and find_node(pony, "cloth1")["visible"] is False
parked, speaking = trace.dumped("ponySpaUpPopUp")[:2]
assert parked["pos"] == [187, 1000] and speaking["pos"] == [187, 308], (parked["pos"], speaking["pos"])

# The opening: the wish when the transition is over, the start line 3.5 s later.
ready = trace.require("ready", name="GamePlayPonyHairWash")["f"]
assert trace.sound_frames("sounds/playPopUp/i_want_royal_spa.mp3") == [ready]
assert trace.require("anim", node="ponySpaUpPopUp", name="lipAnim")["loop"] is True
start = trace.sound_frames("sounds/spa-scene/speaking/ponyStart.mp3")
assert len(start) == 1 and lands_after(ready, 3.5, start[0]), start

# Only the tool of the open task reacts: eleven pick-ups and shower taps in all, none of them
# before the shampoo's.
assert len(selections) == 11, selections
played = trace.events("anim", node="GamePlayPonyHairWash")
names = [e["name"] for e in played]
assert names == ["shampooAnim", "showerAnim", "itemsInOut", "cucumberAnim", "cucumberPlaced",
                 "showerAnim2", "showerAnim2"], names
at = {}
for e in played:
    at.setdefault(e["name"], []).append(e["f"])

# The shampoo: picked up with the soap line, let go short of the pony (home, every sound stopped),
# carried again by a touch begun elsewhere and poured on her where she was met; letting go then
# stops nothing. 4 s later the completion and the flower.
soap = trace.sound_frames("sounds/spa-scene/speaking/soap.mp3")
assert soap[0] == selections[0] > start[0]
shampoo_home, shampoo_dropped, shampoo_back = trace.dumped("shampooBtn")
assert rounded_position(shampoo_home["pos"]) == [108.56, 165.62] and shampoo_home["visible"] is True
assert [f for f in stops if selections[0] < f < at["shampooAnim"][0]], "the release stopped nothing"
# (it still bobs from its release until its actions stop with the completion)
assert shampoo_dropped["pos"][0] == 400 and -5.01 <= shampoo_dropped["pos"][1] - 400 <= 5.01, shampoo_dropped["pos"]
assert trace.sound_frames("sounds/spa-scene/shampoo-drop.mp3") == at["shampooAnim"]
flower_open = [f for f in completions if f > at["shampooAnim"][0]][0]
assert lands_after(at["shampooAnim"][0], 4, flower_open) and flower_open in stops
assert not [f for f in stops if at["shampooAnim"][0] < f < flower_open]
# Poured, the bottle goes back to its shelf, upright.
assert rounded_position(shampoo_back["pos"]) == [108.56, 165.62] and shampoo_back["visible"], shampoo_back

# The flower: its pick-up after the completion; the petals, the sponge's soap line after.
assert selections[1] > flower_open
assert soap[1] == selections[2] > selections[1]

# The sponge: the moves away from the pony left the foam at nothing and the count at nothing;
# 100 rubs thicken it to 100; the 221st finishes it. A rub sound every 30 rubs.
bubbles = trace.dumped("bodyBubbles")
assert [b["opacity"] for b in bubbles] == [0, 100], [b["opacity"] for b in bubbles]
assert rounded_position(trace.dumped("spongeBtn")[0]["pos"]) == [480.43, 93.65]
rubs = trace.sound_frames("sounds/spa-scene/soap-rubbing.mp3")
assert len(rubs) == 7, rubs
sponge_done = [f for f in completions if f > rubs[-1]][0]
assert sponge_done in stops

# The body shower: the water sound and "showerAnim" at the tap, the celebration 6 s later, the
# towel 0.5 s after that (the tap 0.4 s earlier found it closed).
shower = at["showerAnim"][0]
assert shower in trace.sound_frames("sounds/spa-scene/shower.mp3") and shower in selections
celebrated = [f for f in completions if f > shower][0]
assert lands_after(shower, 6, celebrated) and celebrated in stops
towel_pick = [f for f in selections if f > shower][0]
assert 15 <= towel_pick - celebrated <= 25, (celebrated, towel_pick)
working, button = trace.dumped("towalWorking")[0], trace.dumped("towelBtn")[0]
assert working["visible"] is True and working["pos"] == [420, 250] and button["visible"] is False

# The body towel: a towel sound every 50 rubs, then "itemsInOut"; 5 s later the cucumbers loop.
towels = trace.sound_frames("sounds/spa-scene/towel.mp3")
assert len(towels) == 12, towels
assert at["itemsInOut"][0] in completions and at["itemsInOut"][0] in stops
assert lands_after(at["itemsInOut"][0], 5, at["cucumberAnim"][0])
assert trace.events("anim", name="cucumberAnim")[0]["loop"] is True
cucumber = at["cucumberPlaced"][0]
after_cucumber = trace.dumped("GamePlayPonyHairWash")[0]
assert find_node(after_cucumber, "cucumberbtn1")["visible"] is False
assert find_node(after_cucumber, "cucumberBtn2")["visible"] is True
assert find_node(find_node(after_cucumber, "pony1"), "cucumber")["visible"] is True

# The green mask: the second hand while the brush is held; rub sounds every 30 rubs.
assert trace.dumped("handPointing2")[0]["visible"] is True
assert len(trace.sound_frames("sounds/spa-scene/mask-apply (1).mp3")) == 7
assert len(trace.sound_frames("sounds/spa-scene/mask-apply (2).mp3")) == 7

# Each face shower: the celebration 7 s after the tap; the pink mask tap during the first did nothing.
for tap in at["showerAnim2"]:
    assert tap in selections and tap in trace.sound_frames("sounds/spa-scene/shower.mp3")
    assert lands_after(tap, 7, [f for f in completions if f > tap][0])
assert trace.sound_frames("sounds/spa-scene/mask-apply (2).mp3")[0] > at["showerAnim2"][0] + 7 * 30

# The end: the tick 0.5 s after the last towel's completion, at (308, 90); the popup 2 s later.
tick = trace.require("anim", node="ponySpaTick", name="tickAnim")["f"]
last_towel = [f for f in completions if f < tick][-1]
assert lands_after(last_towel, 0.5, tick) and tick in stops and tick in completions
assert trace.dumped("ponySpaTick")[0]["pos"] == [308, 90]
assert lands_after(tick, 2, trace.require("screen", name="LevelUp")["f"])

# The pony after her spa: no foam, no drops, no masks, no cucumber; the tools in their places.
end = trace.dumped("GamePlayPonyHairWash")[1]
rig = find_node(end, "pony1")
for layer in ["bodyBubbles", "bodyDrops", "greenMask", "pinkMask", "faceDrops"]:
    assert find_node(rig, layer)["opacity"] == 0, layer
assert find_node(rig, "cucumber")["visible"] is False
for petal in ["petals1", "petals2", "petals3"]:
    assert find_node(end, petal)["visible"] is True
assert find_node(end, "flowerBtn")["visible"] is False
# (a tool released during its task still bobs from that release, within 5 points of its place)
def placed(node, place):
    x, y = node["pos"]
    return node["visible"] is True and round(x, 2) == place[0] and abs(y - place[1]) <= 5.01
for name, place in [("towelBtn", (823.52, 103.48)), ("mask1Btn", (170.26, 124.3)), ("mask2Btn", (361.64, 119.95))]:
    assert placed(find_node(end, name), place), (name, find_node(end, name)["pos"])
assert find_node(end, "bursh1")["visible"] is False and find_node(end, "bursh2")["visible"] is False

# The praise voice every 7 s from set-up, where no other voice is near.
require_praise_rule(trace, setup, 13)
PY
