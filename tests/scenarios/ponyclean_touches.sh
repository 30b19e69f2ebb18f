#!/usr/bin/env bash
# Touches in the pony's dirty house that must change nothing or only undo a carry: tools touched
# before their turn, during the opening and during a visit; the basket let go above the line at
# y 300; a tool let go early goes home and bobs, keeps what it rubbed away and does not come back
# to the finger when a new touch begins elsewhere; the sponge's counter and sound go on without
# contact, a dust spot stops fading at 10, a cancelled touch lets the sponge go. Then the next
# button during the opening and the home button during the door close-up.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

python3 "$scenario_lib/ponyclean_script.py" > "$scratch/turns.in" <<'SCRIPT'
frames 1
wait 2
tap 892 524
wait 4
tap 892 524
wait 1
# The basket's turn: the waste and the web cleaner do nothing.
tap 888 338
rub 889 431 300 560 360 560 5
dump GamePlayClean
# Let go above the line: home, bobbing, not taken.
drag 892 524 600 400 5
dump GamePlayClean
frames 3
dump GamePlayClean
drag 600 500 400 250 5
dump GamePlayClean
drag 892 524 400 250 3
wait 0.5
# The pony's visit: no tool is open.
rub 889 431 300 560 360 560 5
dump GamePlayClean
wait 2
# Ten strokes over the web, let go; a new touch over the web does nothing.
rub 889 431 300 560 360 560 5
dump GamePlayClean
drag 600 300 330 560 10
dump GamePlayClean
rub 889 431 300 560 360 560 17
wait 2.5
tap 888 338
wait 3.3
rub 887 244 350 100 500 100 22
wait 2.3
# The sponge moved 30 times away from the spots, then over one spot 60 times.
spots 896 152 30 850 600
dump GamePlayClean
spots 896 152 60 230 330
dump GamePlayClean
down 896 152
move 400 380
move 400 380
move 400 380
cancel 400 380
dump GamePlayClean
tilt 0.3 0.3 0
dump GamePlayClean
quit
SCRIPT
run_script turns --start GamePlayPonyClean < "$scratch/turns.in"
expect_status 0 "turns run"
check_trace "$scratch/turns.trace" \
    '!missing' \
    '#9 sound file=sounds/selection.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/put-in-box.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/apply-on-position.mp3' \
    '#1 sound file=sounds/pony-cleaning-house/rub-spider-stick.mp3' \
    '#3 sound file=sounds/pony-cleaning-house/water-cleaning.mp3' \
    '!sound file=sounds/pony-cleaning-house/speaking/when-cleaning-done.mp3'

python3 - "$scratch/turns.trace" <<'PY'
import sys
from trace_check import Trace, rounded_position, child_node
trace = Trace(sys.argv[1])

# The house's own nodes (child_node), not the close-ups' of the same name.
houses = trace.dumped("GamePlayClean")
def webs(root):
    return [child_node(root, "web%d" % k)["opacity"] for k in range(1, 5)]

# Before their turn the tools did nothing: the first selection is the basket's.
first = trace.events("sound", file="sounds/selection.mp3")[0]["f"]
assert first >= trace.require("sound", file="sounds/pony-cleaning-house/speaking/start.mp3")["f"] + 120
early = houses[0]
assert webs(early) == [111] * 4 and not child_node(early, "wallCleaner")["visible"]
assert child_node(early, "btn1")["visible"] and rounded_position(child_node(early, "btn1")["pos"]) == [889.7, 431.02]

# The basket let go at y 400: home at once, hint hidden, then bobbing up from home; a touch that
# began elsewhere does not carry it, and the baskets stay empty until it is dragged down.
released, bobbing, elsewhere = houses[1], houses[2], houses[3]
assert rounded_position(child_node(released, "btn0")["pos"]) == [892.71, 524.37]
assert not child_node(released, "handPointing1")["visible"]
pos = child_node(bobbing, "btn0")["pos"]
assert round(pos[0], 2) == 892.71 and 524.37 < pos[1] <= 529.37, pos
pos = child_node(elsewhere, "btn0")["pos"]
assert round(pos[0], 2) == 892.71 and 524.37 <= pos[1] <= 529.37, pos
assert not child_node(elsewhere, "basket1")["visible"] and not child_node(elsewhere, "basket2")["visible"]

# During the pony's visit the web cleaner is not open.
assert webs(houses[4]) == [111] * 4

# Ten contacts take 20 off each web; let go, the cleaner is home and shown, its rubbing node and
# hint hidden; the new touch over the web changes nothing.
let_go, again = houses[5], houses[6]
assert webs(let_go) == [91] * 4, webs(let_go)
assert child_node(let_go, "btn1")["visible"] and rounded_position(child_node(let_go, "btn1")["pos"]) == [889.7, 431.02]
assert not child_node(let_go, "wallCleaner")["visible"] and not child_node(let_go, "handPointing2")["visible"]
assert webs(again) == [91] * 4 and not child_node(again, "wallCleaner")["visible"]

# The sponge: 30 moves without contact sound once and leave the spots; the spots bob while it is
# carried and rest where they were once it is let go.
rest = {1: [230, 330], 2: [400, 380], 3: [560, 330], 4: [690, 420]}
away = houses[7]
for k, pos in rest.items():
    spot = child_node(away, "dust%d" % k)
    assert spot["opacity"] == 120 and spot["pos"] == pos, (k, spot)
pick = trace.events("sound", file="sounds/pony-cleaning-house/speaking/dust-clean.mp3")[0]["f"]
water = trace.sound_frames("sounds/pony-cleaning-house/water-cleaning.mp3")
assert water[0] == pick + 30, (pick, water)

# Sixty strokes over one spot: it stops at 10, the others untouched; a cancelled touch lets the
# sponge go like a release, keeping the 6 it wiped off the second spot.
one = houses[8]
assert [child_node(one, "dust%d" % k)["opacity"] for k in range(1, 5)] == [10, 120, 120, 120]
cancelled = houses[9]
assert child_node(cancelled, "dust2")["opacity"] == 114
assert child_node(cancelled, "btn4")["visible"] and rounded_position(child_node(cancelled, "btn4")["pos"]) == [896.81, 152.32]
assert not child_node(cancelled, "sponge")["visible"] and not child_node(cancelled, "handPointing4")["visible"]
for k, pos in rest.items():
    assert child_node(cancelled, "dust%d" % k)["pos"] == pos, k

# The layout root stands outside the tilt window and never moves.
assert houses[10]["pos"] == [0, 0], houses[10]["pos"]
PY

# The next button during the opening: every effect stops, the selection sound plays and the pony
# spa fades in.
run_script next --start GamePlayPonyClean <<'SCRIPT'
frames 1
wait 1
tap 170 60
wait 2
SCRIPT
expect_status 0 "next run"
python3 - "$scratch/next.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
stop = trace.require("sound_stop_all")["f"]
assert trace.require("sound", file="sounds/selection.mp3")["f"] == stop
leave = trace.require("scene", name="GamePlayPonyHairWash")
assert leave["fade"] == 0.5 and leave["f"] == stop
PY

# The home button in the door close-up: every effect stops, the close-ups hide (the fading
# frame shows the house, not the door), the selection sound plays and the level map fades in.
python3 "$scenario_lib/ponyclean_script.py" > "$scratch/home.in" <<SCRIPT
clean-house
wait 2.5
tap 91 275
capture $scratch/door.png
down 70 60
capture $scratch/leaving.png
wait 1
SCRIPT
run_script home --start GamePlayPonyClean < "$scratch/home.in"
expect_status 0 "home run"
python3 - "$scratch" <<'PY'
import os, sys
from png_pixels import pixel
from trace_check import Trace, frames_of
scratch = sys.argv[1]
trace = Trace(os.path.join(scratch, "home.trace"))
trace.require_none("missing")
# The hammer is not the door's first tool.
trace.require_none("anim", node="doorRepair", name="hammerAnim1")
door = (185, 105, 62)
assert pixel(os.path.join(scratch, "door.png"), 520, 310) == door
assert pixel(os.path.join(scratch, "leaving.png"), 520, 310) != door
r, g, b = pixel(os.path.join(scratch, "leaving.png"), 510, 505)
assert b > r + 30, "the house's window shows"
leave = trace.require("scene", name="GamePlaySceneSelection")
assert leave["fade"] == 0.5
stop = frames_of(trace.events("sound_stop_all"))[-1]
assert stop == leave["f"] and trace.events("sound", file="sounds/selection.mp3")[-1]["f"] == stop
PY
