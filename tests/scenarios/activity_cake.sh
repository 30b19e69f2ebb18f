#!/usr/bin/env bash
# The cake kitchen from the first packet to the baked cake: steps only in their turn, a packet
# dropped away from the bowl goes back to its shelf and a later drag from anywhere pours it, the
# looping pouring and mixer sounds last until their step's celebration, the oven's button is hit
# where the oven shows it, and 6.5 s after the pan goes in the scene moves on to the decorating.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script cake --start GamePlayCake <<SCRIPT
wait 0.5
# The eggs before the sugar: nothing.
tapnode b3
# The flour dropped on the counter goes home; the hint hand hides until the next pick-up.
drag 66 509 300 500 6
wait 0.5
dump b0
dump handPointing
drag 300 600 480 370 10
wait 6.7
dragnode b1 handPointing 10
wait 4.7
dragnode b2 handPointing 10
wait 5.7
tapnode b3
wait 3.7
tapnode b4
wait 14.6
tapnode bowlBtn
wait 1.4
tapnode fullBowlBtn
wait 4.4
tapnode ovenBtn
wait 1.2
# The button's own local box (where it would be without the oven) is not the button.
tap 270 215
tapnode on_btn
wait 3.4
capture $scratch/cake.png
tapnode steel_bowl
wait 7
quit
SCRIPT
expect_status 0 "cake run"
t="$scratch/cake.trace"
check_trace "$t" \
    '!missing' \
    '@0.033 sound file=sounds/cooking-cake/speaking/start.mp3' \
    '#1 sound file="sounds/cooking-cake/Microwave -button.mp3"' \
    '#1 sound file=sounds/cooking-cake/speaking/when-cake-comes-from-oven.mp3'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])

steps = ["floorAnim", "milkAnim", "sugarAnim", "eggAnim", "blenderAnim", "zoomBg", "steelBowlAnim",
         "fullBowlAnim", "ovenComing", "openDoor", "steelBowlInOwen"]
played = [e for e in trace.events("anim", node="GamePlayCake")]
assert [e["name"] for e in played] == steps, [e["name"] for e in played]
at = {e["name"]: e["f"] for e in played}

# The early tap on the eggs did nothing.
eggs_voice = trace.require("sound", file="sounds/cooking-cake/speaking/eggs.mp3")
assert eggs_voice["f"] == at["eggAnim"], eggs_voice

# The missed flour: home again (give or take its bob), the hand hidden; the drag from an empty
# spot carries it without a second pick-up.
packet, hand = [e["root"] for e in trace.events("tree")]
assert abs(packet["pos"][0] - 66.16) < 0.01 and 509.4 <= packet["pos"][1] <= 514.5, packet["pos"]
assert hand["visible"] is False, hand
assert len(trace.events("sound", file="sounds/cooking-cake/speaking/floor.mp3")) == 1

# Only the kitchen's own stops: the decorating scene it moves on to stops effects too.
handover = trace.require("scene", name="GamePlaySceneCakeDressup")["f"]
stops = [e["f"] for e in trace.events("sound_stop_all") if e["f"] < handover]
def next_stop(after):
    return min(f for f in stops if f > after)

# Looping sounds end with their step's celebration and not before.
for anim, sound, seconds in [("floorAnim", "pouring-milk-in-pan", 6), ("milkAnim", "pouring-milk-in-pan", 4),
                             ("blenderAnim", "mixer-sound", 13), ("fullBowlAnim", "pouring-milk-in-pan", 4)]:
    loop = [e for e in trace.events("sound", file="sounds/cooking-cake/%s.mp3" % sound, loop=True)
            if e["f"] == at[anim]]
    assert loop, (anim, sound)
    assert next_stop(at[anim]) - at[anim] in (seconds * 30, seconds * 30 + 1), (anim, next_stop(at[anim]))
    assert trace.events("sound_stop", id=loop[0]["id"]) == []

# The celebration: every effect stops, the completion sound plays in the same frame.
completions = {e["f"] for e in trace.events("sound", file="sounds/completion.mp3")}
assert all(f in completions for f in stops), (stops, completions)

# Step timings after a tap.
def first_after(f, **fields):
    return min(e["f"] for e in trace.events("sound", **fields) if e["f"] > f)
cat = first_after(at["eggAnim"], file="sounds/cooking-cake/speaking/whenever-cat-come (1).mp3")
assert cat - at["eggAnim"] in (90, 91), cat
door = first_after(at["openDoor"], file="sounds/cooking-cake/Microwave door open.mp3")
assert door - at["openDoor"] in (30, 31), door
zoom_voice = trace.require("sound", file="sounds/cooking-cake/speaking/when-start-making-cake.mp3")
assert zoom_voice["f"] == at["zoomBg"] and at["zoomBg"] - at["blenderAnim"] in (405, 406), at

# The end: 6 s after the pan goes in every effect stops, the cake line and the completion play;
# 0.5 s later the selection sound and the change to the decorating.
baked = trace.require("sound", file="sounds/cooking-cake/speaking/when-cake-comes-from-oven.mp3")
assert baked["f"] - at["steelBowlInOwen"] in (180, 181) and baked["f"] in stops and baked["f"] in completions
changes = trace.events("scene", name="GamePlaySceneCakeDressup")
leave = first_after(baked["f"], file="sounds/selection.mp3")
assert leave - baked["f"] in (15, 16), leave
assert len(changes) == 1 and changes[0]["f"] == leave and changes[0]["fade"] == 0.5, changes
PY
