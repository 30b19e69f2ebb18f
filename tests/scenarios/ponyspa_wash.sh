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
# The interstitial's loading screen has gone; the shampoo task is open.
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
import os, sys
sys.path.insert(0, os.path.join(os.environ["TULIP_SOURCE_DIR"], "tests/scenarios/lib"))
from trace_check import Trace
trace = Trace(sys.argv[1])

def frames(events):
    return [e["f"] for e in events]

def after(frame, seconds, at, slack=1):
    # A wait of S seconds lands on that frame or up to slack frames later.
    return 0 <= at - frame - round(seconds * 30) <= slack

def sounds(name):
    return frames(trace.events("sound", file=name))

def find(root, name):
    if root["name"] == name:
        return root
    for child in root.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None

trees = [e["root"] for e in trace.events("tree")]
def dumped(name):
    return [r for r in trees if r["name"] == name]
def rounded(pos):
    return [round(v, 2) for v in pos]

stops = frames(trace.events("sound_stop_all"))
completions = sounds("sounds/completion.mp3")
selections = sounds("sounds/selection.mp3")

# Set-up: the bubbles loop, the pony's loop without a jump, her marks hidden, the popup parked.
assert trace.require("anim", node="waterBubbleAnim", name="waterAnim")["loop"] is True
assert trace.events("anim", node="pony1", name="jumpAnim") == []
setup = trace.require("screen", name="GamePlayPonyHairWash")["f"]
front = frames(trace.events("anim", node="pony1", name="frontLegAnim"))
hair = frames(trace.events("anim", node="pony1", name="hairPieceAnim"))
assert after(front[0], 2, hair[0]) and after(front[0], 5, front[1], 2), (front, hair)
pony = dumped("pony1")[0]
assert find(pony, "cloth")["visible"] is False and find(pony, "cloth1")["visible"] is False
parked, speaking = dumped("ponySpaUpPopUp")[:2]
assert parked["pos"] == [187, 1000] and speaking["pos"] == [187, 308], (parked["pos"], speaking["pos"])

# The opening: the wish when the transition is over, the start line 3.5 s later.
ready = trace.require("ready", name="GamePlayPonyHairWash")["f"]
assert sounds("sounds/playPopUp/i_want_royal_spa.mp3") == [ready]
assert trace.require("anim", node="ponySpaUpPopUp", name="lipAnim")["loop"] is True
start = sounds("sounds/spa-scene/speaking/ponyStart.mp3")
assert len(start) == 1 and after(ready, 3.5, start[0]), start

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
soap = sounds("sounds/spa-scene/speaking/soap.mp3")
assert soap[0] == selections[0] > start[0]
shampoo_home, shampoo_dropped = dumped("shampooBtn")
assert rounded(shampoo_home["pos"]) == [108.56, 165.62] and shampoo_home["visible"] is True
assert [f for f in stops if selections[0] < f < at["shampooAnim"][0]], "the release stopped nothing"
# (it still bobs from its release until its actions stop with the completion)
assert shampoo_dropped["pos"][0] == 400 and -5.01 <= shampoo_dropped["pos"][1] - 400 <= 5.01, shampoo_dropped["pos"]
assert sounds("sounds/spa-scene/shampoo-drop.mp3") == at["shampooAnim"]
flower_open = [f for f in completions if f > at["shampooAnim"][0]][0]
assert after(at["shampooAnim"][0], 4, flower_open) and flower_open in stops
assert not [f for f in stops if at["shampooAnim"][0] < f < flower_open]

# The flower: its pick-up after the completion; the petals, the sponge's soap line after.
assert selections[1] > flower_open
assert soap[1] == selections[2] > selections[1]

# The sponge: the moves away from the pony left the foam at nothing and the count at nothing;
# 100 rubs thicken it to 100; the 221st finishes it. A rub sound every 30 rubs.
bubbles = dumped("bodyBubbles")
assert [b["opacity"] for b in bubbles] == [0, 100], [b["opacity"] for b in bubbles]
assert rounded(dumped("spongeBtn")[0]["pos"]) == [480.43, 93.65]
rubs = sounds("sounds/spa-scene/soap-rubbing.mp3")
assert len(rubs) == 7, rubs
sponge_done = [f for f in completions if f > rubs[-1]][0]
assert sponge_done in stops

# The body shower: the water sound and "showerAnim" at the tap, the celebration 6 s later, the
# towel 0.5 s after that (the tap 0.4 s earlier found it closed).
shower = at["showerAnim"][0]
assert shower in sounds("sounds/spa-scene/shower.mp3") and shower in selections
celebrated = [f for f in completions if f > shower][0]
assert after(shower, 6, celebrated) and celebrated in stops
towel_pick = [f for f in selections if f > shower][0]
assert 15 <= towel_pick - celebrated <= 25, (celebrated, towel_pick)
working, button = dumped("towalWorking")[0], dumped("towelBtn")[0]
assert working["visible"] is True and working["pos"] == [420, 250] and button["visible"] is False

# The body towel: a towel sound every 50 rubs, then "itemsInOut"; 5 s later the cucumbers loop.
towels = sounds("sounds/spa-scene/towel.mp3")
assert len(towels) == 12, towels
assert at["itemsInOut"][0] in completions and at["itemsInOut"][0] in stops
assert after(at["itemsInOut"][0], 5, at["cucumberAnim"][0])
assert trace.events("anim", name="cucumberAnim")[0]["loop"] is True
cucumber = at["cucumberPlaced"][0]
after_cucumber = dumped("GamePlayPonyHairWash")[0]
assert find(after_cucumber, "cucumberbtn1")["visible"] is False
assert find(after_cucumber, "cucumberBtn2")["visible"] is True
assert find(find(after_cucumber, "pony1"), "cucumber")["visible"] is True

# The green mask: the second hand while the brush is held; rub sounds every 30 rubs.
assert dumped("handPointing2")[0]["visible"] is True
assert len(sounds("sounds/spa-scene/mask-apply (1).mp3")) == 7
assert len(sounds("sounds/spa-scene/mask-apply (2).mp3")) == 7

# Each face shower: the celebration 7 s after the tap; the pink mask tap during the first did nothing.
for tap in at["showerAnim2"]:
    assert tap in selections and tap in sounds("sounds/spa-scene/shower.mp3")
    assert after(tap, 7, [f for f in completions if f > tap][0])
assert sounds("sounds/spa-scene/mask-apply (2).mp3")[0] > at["showerAnim2"][0] + 7 * 30

# The end: the tick 0.5 s after the last towel's completion, at (308, 90); the popup 2 s later.
tick = trace.require("anim", node="ponySpaTick", name="tickAnim")["f"]
last_towel = [f for f in completions if f < tick][-1]
assert after(last_towel, 0.5, tick) and tick in stops and tick in completions
assert dumped("ponySpaTick")[0]["pos"] == [308, 90]
assert after(tick, 2, trace.require("screen", name="LevelUp")["f"])

# The pony after her spa: no foam, no drops, no masks, no cucumber; the tools in their places.
end = dumped("GamePlayPonyHairWash")[1]
rig = find(end, "pony1")
for layer in ["bodyBubbles", "bodyDrops", "greenMask", "pinkMask", "faceDrops"]:
    assert find(rig, layer)["opacity"] == 0, layer
assert find(rig, "cucumber")["visible"] is False
for petal in ["petals1", "petals2", "petals3"]:
    assert find(end, petal)["visible"] is True
assert find(end, "flowerBtn")["visible"] is False
# (a tool released during its task still bobs from that release, within 5 points of its place)
def placed(node, place):
    x, y = node["pos"]
    return node["visible"] is True and round(x, 2) == place[0] and abs(y - place[1]) <= 5.01
for name, place in [("towelBtn", (823.52, 103.48)), ("mask1Btn", (170.26, 124.3)), ("mask2Btn", (361.64, 119.95))]:
    assert placed(find(end, name), place), (name, find(end, name)["pos"])
assert find(end, "bursh1")["visible"] is False and find(end, "bursh2")["visible"] is False

# The praise voice every 7 s from set-up.
praise = [e["f"] for e in trace.events("sound") if e["file"].startswith("sounds/decorate-room/speaking/")]
for n in range(1, 14):
    assert any(after(setup, 7 * n, f) for f in praise), (n, praise)
PY
