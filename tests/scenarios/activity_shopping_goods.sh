#!/usr/bin/env bash
# The twelve goods of the shop: only the enabled good reacts, a good dropped outside the trolley
# goes home and is carried again by a later movement that began anywhere, goods 5 to 9 go onto
# the hint hand, and 2.5 s after the last good the scene moves on to the cake kitchen.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

script="$scratch/goods.script"
{
    echo "wait 7.2"
    # The flour is not enabled yet: touching and dragging it does nothing.
    echo "drag 523 457 700 170 6"
    # The egg dropped on the floor goes back to its shelf; a drag from an empty spot brings it
    # back to the finger and into the trolley.
    echo "drag 396 449 300 100 6"
    echo "wait 0.5"
    echo "dump food0"
    echo "drag 900 600 700 170 10"
    echo "wait 2.2"
    for i in 1 2 3 4; do echo "dragnode food$i trollyBack 10"; echo "wait 2.2"; done
    for i in 5 6 7 8 9; do echo "dragnode food$i handPointing 10"; echo "wait 2.2"; done
    echo "dragnode food10 trollyBack 10"
    echo "wait 2.2"
    echo "capture $scratch/shop.png"
    echo "dragnode food11 trollyBack 10"
    echo "wait 3"
    echo "quit"
} > "$script"
status=0
"$TULIP" --headless --script "$script" --trace "$scratch/goods.trace" --data-dir "$data" \
    --start GamePlayShoping 2> "$scratch/goods.err" || status=$?
expect_status 0 "shopping run"
t="$scratch/goods.trace"
check_trace "$t" \
    '!missing' \
    '#12 sound file=sounds/shopping-scene/put-item-in-basket.mp3' \
    '#1 sound file=sounds/shopping-scene/speaking/in-between-shopping.mp3' \
    '#1 sound file=sounds/completion.mp3' \
    'scene name=GamePlayCake fade=0.5' \
    'screen name=GamePlayCake'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
animations = ["eggAnim", "flourAnim", "tomattoAnim", "milkAnim", "butterAnim", "candy2Anim", "candy1Anim",
              "bananaAnim", "pumpkinAnim", "chilliAnim", "carrotAnim", "waterMellon"]
played = [e["name"] for e in trace.events("anim", node="GamePlayShop")]
assert played == animations, played

# The flour drag before its turn: no pick-up. The egg's miss: one pick-up sound and no
# acceptance until the drag that began on an empty spot.
selections = trace.sound_frames("sounds/selection.mp3")
puts = trace.events("sound", file="sounds/shopping-scene/put-item-in-basket.mp3")
egg = trace.require("anim", name="eggAnim")
assert len([f for f in selections if f < egg["f"]]) == 1, (selections, egg)

# After the miss the egg is back home at (396, 449) (give or take its bob).
tree = trace.require("tree")["root"]
x, y = tree["pos"]
assert abs(x - 396) < 0.01 and 449 <= y <= 454 + 0.01, tree["pos"]

# Every good i < 11 is followed 2 s later by the princess asking for the next one.
for i, put in enumerate(puts[:11]):
    ask = trace.require("sound", file="sounds/shopping-scene/speaking/%d.mp3" % (i + 1))
    assert ask["f"] - put["f"] in (60, 61), (i, put, ask)
# Good 5 talks about sweets as it goes in.
sweets = trace.require("sound", file="sounds/shopping-scene/speaking/in-between-shopping.mp3")
assert sweets["f"] == puts[5]["f"], (sweets, puts[5])

# After the last good: 2 s, the closing line and the completion; 0.5 s, the change to the kitchen.
last = puts[11]
closing = trace.require("sound", file="sounds/shopping-scene/speaking/12.mp3")
done = trace.require("sound", file="sounds/completion.mp3")
change = trace.require("scene", name="GamePlayCake")
assert closing["f"] - last["f"] in (60, 61) and done["f"] == closing["f"], (last, closing, done)
assert change["f"] - closing["f"] in (15, 16), (closing, change)
assert selections[-1] == change["f"], (selections[-1], change)
PY
