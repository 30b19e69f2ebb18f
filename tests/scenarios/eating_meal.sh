#!/usr/bin/env bash
# The party meal from the opening to the level-up popup: the foods only in their turn and once
# each, the bite sounds and celebrations at their times, the princess's mouth (open while she
# eats, closed on the straw, open from the juice to the end), the drink loops ending exactly with
# their step, the tick 3 s and the popup for level 6 5 s after the water bowl, both idle loops
# and the praise voice.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script meal --start GamePlayEating <<'SCRIPT'
wait 0.2
dump cake1
dump cake2
# Not their turn yet: nothing.
tapnode cake2
tapnode glass
tapnode waterBowl
tap 480 560
wait 0.3
tapnode cake1
tapnode cake1
wait 0.3
dump lip1
dump lip2
# Between a tap and the next food's turn no food reacts.
tapnode cake2
wait 1.8
dump lip1
dump lip2
tapnode cake2
wait 2.1
tapnode cake3
wait 2.1
tapnode banana1
wait 2.1
tapnode strawberry1
wait 2.1
tapnode glass
wait 1
dump lip1
dump lip2
wait 2.1
dump lip1
dump lip2
tapnode grass
wait 2.1
tapnode apple1
wait 2.1
dump lip2
tapnode waterBowl
wait 3.1
dump dayPartyTick
dump lip2
wait 2.1
quit
SCRIPT
expect_status 0 "meal run"
t="$scratch/meal.trace"
check_trace "$t" \
    '!missing' \
    '#1 screen name=LevelUp' \
    'picture file=levelupNumebrs/lev-6.png' \
    '!anim node=pony name=jumpAnim' \
    '!anim node=girl name=starShineAnim' \
    '!scene name=GamePlayPonyHome'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, frames_of, lands_after
trace = Trace(sys.argv[1])

# The opening: the voice when the entering transition is over; the first cake bobs, the others
# stand still.
ready = trace.require("ready", name="GamePlayEating")["f"]
trace.require_at(ready / 30, "sound", file="sounds/day-party/speaking/feeding-start.mp3")
cake1, cake2 = trace.dumped("cake1")[0], trace.dumped("cake2")[0]
assert cake1["pos"][0] == 255 and 178 < cake1["pos"][1] <= 185, cake1["pos"]
assert cake2["pos"] == [330, 178], cake2["pos"]

# Each food once, in the table's order.
order = ["cake1Anim", "cake2Anim", "cake3Anim", "bananaAnim", "strawberryAnim", "juiceAnim",
         "grassAnim", "ponyAppleAnim", "waterAnim"]
played = trace.events("anim", node="GamePlayEating")
assert [e["name"] for e in played] == order, [e["name"] for e in played]
tap = {e["name"]: e["f"] for e in played}
selections = frames_of(trace.events("sound", file="sounds/selection.mp3"))
assert selections == [tap[name] for name in order], (selections, tap)

completions = frames_of(trace.events("sound", file="sounds/completion.mp3"))
stops = frames_of(trace.events("sound_stop_all"))

# Eating: the bite 1 s or 2 s after the tap, the completion at 2 s, no effect stopped.
bites = [("cake1Anim", "eat1", 1), ("cake2Anim", "eat2", 1), ("cake3Anim", "eat3", 1),
         ("bananaAnim", "eat1", 2), ("strawberryAnim", "eat2", 2), ("grassAnim", "eat1", 2),
         ("ponyAppleAnim", "eat2", 2)]
for name, sound, seconds in bites:
    bite = [f for f in frames_of(trace.events("sound", file="sounds/day-party/%s.mp3" % sound)) if f > tap[name]][0]
    assert lands_after(tap[name], seconds, bite), (name, bite, tap[name])
    done = [f for f in completions if f > tap[name]][0]
    assert lands_after(tap[name], 2, done), (name, done, tap[name])
    assert not [f for f in stops if tap[name] <= f <= done], (name, stops)

# Drinking: the loop starts at the tap and every effect stops 3 s later, with the completion.
drinks = trace.events("sound", file="sounds/day-party/drink.mp3")
assert frames_of(drinks) == [tap["juiceAnim"], tap["waterAnim"]] and all(d["loop"] is True for d in drinks), drinks
for name, drink in zip(["juiceAnim", "waterAnim"], drinks):
    stop = [f for f in stops if f > tap[name]][0]
    assert lands_after(tap[name], 3, stop) and stop in completions, (name, stop)
    assert trace.events("sound_stop", id=drink["id"]) == []

# The next food reacts only after the celebration of the one before.
for before, after in zip(order, order[1:]):
    done = [f for f in completions if f > tap[before]][0]
    assert tap[after] > done, (before, after)

# The mouth: open at a cake, closed after it, closed on the straw, open after the juice and
# through the pony's meal to the end.
def shows(index, lip):
    return trace.dumped(lip)[index]["visible"]
expected = [(False, True), (True, False), (True, False), (False, True)]
for index, (closed, opened) in enumerate(expected):
    assert (shows(index, "lip1"), shows(index, "lip2")) == (closed, opened), index
assert all(lip["visible"] for lip in trace.dumped("lip2")[4:]), trace.dumped("lip2")

# The end: 3 s after the water bowl the tick plays where it belongs, 2 s later the popup.
tick = trace.require("anim", node="dayPartyTick", name="tickAnim")
assert lands_after(tap["waterAnim"], 3, tick["f"]) and tick["f"] in stops and tick["f"] in completions, tick
assert trace.dumped("dayPartyTick")[0]["pos"] == [308, 90], trace.dumped("dayPartyTick")
popup = trace.require("screen", name="LevelUp")
assert lands_after(tick["f"], 2, popup["f"]), (popup, tick)

# Idle loops from the scene's entering: the princess's short loop, the pony's loop without jump.
enter = trace.require("enter", name="GamePlayEating")["f"]
girl = trace.anim_timeline("girl", enter)[:4]
assert girl == [("smileAnim", 60), ("breathAnim", 120), ("smileAnim", 240), ("breathAnim", 300)], girl
pony = trace.anim_timeline("pony", enter)[:6]
assert pony == [("frontLegAnim", 0), ("hairPieceAnim", 60), ("eyeBlink", 120), ("breathAnim", 121),
                ("frontLegAnim", 151), ("hairPieceAnim", 211)], pony

# The praise voice from set-up: every 7 s.
setup = trace.require("screen", name="GamePlayEating")["f"]
praise = trace.sound_frames_in("sounds/decorate-room/speaking/")
assert lands_after(setup, 7, praise[0]) and [b - a for a, b in zip(praise, praise[1:3])] == [210, 210], praise
PY
