#!/usr/bin/env bash
# The garden party from the opening to the playground: the five things only in their turn, a
# thing let go away from its spot jumping home and bobbing again (only a new touch on it carries
# it), a thing taken the moment it touches its spot, the flags, balloons, table and food with
# their praise, the gift the baby pony brings with its popups and timings, nothing reacting
# while the gift comes or the party ends, the column sliding away, the popup saying it is time
# to play and the move to the playground; the interstitial on entering, both idle loops and the
# praise voice. Under the tilt a thing is picked up and carried where it shows.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script party --start GamePlayDayParty <<'SCRIPT'
frames 1
dump b0
dump b1
# Not their turn: the other things neither move nor speak.
drag 100 422 560 460 10
tapnode b2
drag 101 254 440 250 10
dump b1
dump b3
# The flags carried away from their spot and let go.
down 100 503
move 250 520
dump handPointingUpper
dump b0
up 250 520
dump b0
dump handPointingUpper
# A new touch elsewhere does not carry them.
down 600 150
move 620 160
up 620 160
dump b0
# Taken while the finger still moves.
down 100 503
move 200 495
move 300 490
move 400 480
move 450 470
dump b0
dump flag
move 460 470
up 460 470
wait 0.5
dragnode b1 handPointingUpper 10
wait 0.5
dump balloon
# The gift.
down 99 337
dump handPointing
move 250 300
move 440 250
up 440 250
wait 1.2
dump popUp2
dump baby
# Nothing reacts while the gift comes.
dragnode b3 handPointing 10
wait 2.5
dump popUp2
dump popUp3
wait 3.5
dump popUp3
dragnode b3 handPointing 10
wait 1
dragnode b3 handPointing 10
wait 0.5
dump table
dragnode b4 handPointing 10
dump foodItems
wait 1
dump grid
wait 1.2
dump popUp
# Nothing reacts while the party ends.
dragnode b4 handPointing 10
tapnode b0
wait 6
quit
SCRIPT
expect_status 0 "party run"
t="$scratch/party.trace"
check_trace "$t" \
    '!missing' \
    '#1 scene name=GamePlayPlay fade=0.5' \
    'enter name=GamePlayPlay' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    '!scene name=GamePlayPonyHome' \
    '!scene name=GamePlaySceneSelection' \
    '!anim node=girl name=starShineAnim'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, lands_after
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

def near(a, b):
    return all(abs(x - y) < 0.01 for x, y in zip(a, b))

# The opening: the voice when the entering transition is over; the flags bob, the rest stand.
ready = trace.require("ready", name="GamePlayDayParty")["f"]
trace.require_at(ready / 30, "sound", file="sounds/day-party/speaking/start.mp3")
homes = {"b0": (99.77, 518), "b1": (100.34, 438), "b3": (100.63, 278)}
b0, b1 = trace.dumped("b0")[0], trace.dumped("b1")[0]
assert near(b1["pos"], homes["b1"]) and b0["pos"][0] == homes["b0"][0], (b0, b1)

# Out of turn nothing moved or spoke: the first sound after the opening is the flags' pick-up.
for name in ("b1", "b3"):
    assert near(trace.dumped(name)[-1]["pos"], homes[name]), trace.dumped(name)
selections = trace.sound_frames("sounds/selection.mp3")
first_down = selections[0]
assert [e for e in trace.events("sound") if ready < e["f"] < first_down
        and not e["file"].startswith("sounds/decorate-room/")] == []

# Carried, the flags show their spot; let go away from it, they are home at once, the spot
# hides, and they bob again with the start bob (7 points in 0.3 s, rising 2.33 in 0.1 s).
dumps = trace.dumped_with_frames("b0")
carried, released, later = dumps[1], dumps[2], dumps[3]
spot = trace.dumped_with_frames("handPointingUpper")
assert spot[0][1]["visible"] and not spot[1][1]["visible"], spot
assert carried[1]["pos"] == [250.0, 520.0], carried
assert near(released[1]["pos"], homes["b0"]), released
assert later[0] - released[0] == 3 and abs(later[1]["pos"][1] - (518 + 7 / 3)) < 0.02, later

# Taken the moment its box meets the spot, before the finger lifts: hidden, the flags shown,
# the completion sound and the praise on that frame, no sound stopped.
taken_frame, taken = dumps[4]
assert not taken["visible"] and taken["pos"] == [450.0, 470.0], taken
assert trace.dumped("flag")[0]["visible"]
done = trace.sound_frames("sounds/completion.mp3")
accepted = {"flags": done[0], "balloons": done[1], "table": done[3], "food": done[4]}
assert accepted["flags"] == taken_frame - 1, (accepted, taken_frame)
voices = [("flags", "2"), ("balloons", "3"), ("table", "0"), ("food", "1")]
for step, n in voices:
    assert trace.sound_frames("sounds/make-up/speaking/%s.mp3" % n) == [accepted[step]], (step, n)
assert trace.dumped("balloon")[0]["visible"] and trace.dumped("table")[0]["visible"]
assert trace.dumped("foodItems")[0]["visible"] and trace.dumped("foodItems")[0]["pos"] == [445.0, 275.0]

# The gift: its spot shows at the pick-up with the princess's words; it is taken on the way.
gift_down = trace.require("sound", file="sounds/day-party/speaking/when-gift-comes.mp3")["f"]
assert gift_down in selections and trace.dumped("handPointing")[0]["visible"]
lips = trace.events("anim", name="lipAnim")
assert [(e["node"], e["loop"]) for e in lips] == [("popUp2", True), ("popUp3", True), ("popUp", True)], lips
g = lips[0]["f"]
assert g == gift_down + 2 and trace.sound_frames("sounds/playPopUp/popups3.mp3") == [g], (g, gift_down)
# The baby pony floats in within 0.5 s; the first popup is down in 1 s and back up 2 s later.
f, baby = trace.dumped_with_frames("baby")[0]
assert f - g > 15 and baby["pos"] == [858.0, 335.0], (f, baby)
(f1, down2), (f2, up2) = trace.dumped_with_frames("popUp2")
assert f1 - g > 30 and down2["pos"] == [187.0, 200.0], (f1, down2)
assert f2 - g > 90 and up2["pos"] == [187.0, 1000.0], (f2, up2)
# 3 s in the baby speaks; 5 s in its popup goes and the gift opens; 8 s the box; 8.5 s thanks.
i_have = trace.sound_frames("sounds/playPopUp/i_have_gift.mp3")
assert i_have == [lips[1]["f"]] and lands_after(g, 3, i_have[0]), (i_have, g)
(f3, down3), (f4, up3) = trace.dumped_with_frames("popUp3")
assert f3 - i_have[0] > 30 and down3["pos"] == [187.0, 200.0], (f3, down3)
gift = trace.require("anim", node="GamePlayDayParty", name="giftAnim")["f"]
assert lands_after(g, 5, gift) and f4 - gift > 30 and up3["pos"] == [187.0, 1000.0], (gift, f4, up3)
box = trace.sound_frames("sounds/day-party/box-open.mp3")
assert len(box) == 1 and lands_after(g, 8, box[0]), box
thanks = [trace.sound_frames("sounds/day-party/speaking/when-gift-open.mp3"), trace.sound_frames("sounds/day-party/speaking/when-open-box.mp3")]
assert thanks[0] == thanks[1] == [done[2]] and lands_after(g, 8.5, done[2]), (thanks, done)
assert trace.events("sound_stop_all") == []

# Nothing reacts during the gift's arrival: the table is picked up only after the thanks.
picks = [f for f in selections if f > gift_down]
assert picks[0] > done[2], (picks, done)

# The party ends: 0.65 s later the popup comes, 3.5 s after that its second line, 2.5 s after
# that the princess's words and the move to the playground; the column slides away first.
end = accepted["food"]
col_f, column = trace.dumped_with_frames("grid")[0]
assert col_f - end > 20 and column["pos"] == [-200.0, 320.0], (col_f, column)
come = lips[2]["f"]
assert trace.sound_frames("sounds/playPopUp/popups1.mp3") == [come] and come - end in (20, 21), (come, end)
pop_f, popup = trace.dumped_with_frames("popUp")[0]
assert pop_f - come > 30 and popup["pos"] == [187.0, 200.0], (pop_f, popup)
second = trace.sound_frames("sounds/playPopUp/popups4.mp3")
assert len(second) == 1 and lands_after(come, 3.5, second[0]), (second, come)
change = trace.require("scene", name="GamePlayPlay")["f"]
assert trace.sound_frames("sounds/day-party/speaking/start-playing.mp3") == [change] and lands_after(second[0], 2.5, change)
assert [f for f in selections if f > end] == [], selections

# Idle loops from the scene's entering: the princess's short loop, the pony's loop with jump.
enter = trace.require("enter", name="GamePlayDayParty")["f"]
girl = trace.anim_timeline("girl", enter)[:4]
assert girl == [("smileAnim", 60), ("breathAnim", 120), ("smileAnim", 240), ("breathAnim", 300)], girl
pony = trace.anim_timeline("pony", enter)[:7]
assert pony == [("frontLegAnim", 0), ("jumpAnim", 60), ("hairPieceAnim", 90), ("eyeBlink", 150),
                ("breathAnim", 151), ("frontLegAnim", 181), ("jumpAnim", 241)], pony

# The praise voice from set-up: every 7 s, also over the popups, where no other voice is near.
setup = trace.require("screen", name="GamePlayDayParty")["f"]
require_praise_rule(trace, setup, 2)
PY

# Tilted 9 points to the right, the flags show at 58.77..158.77: a touch at 54 misses them, one
# at 154 takes them, and carried they stand under the finger.
run_script tilt --start GamePlayDayParty <<'SCRIPT'
frames 1
tilt 0.3 0 0
down 54 503
up 54 503
down 154 503
move 300 560
dump b0
up 300 560
quit
SCRIPT
expect_status 0 "tilt run"
check_trace "$scratch/tilt.trace" '!missing' '#1 sound file=sounds/selection.mp3' '@0.133 sound file=sounds/selection.mp3'
python3 - "$scratch/tilt.trace" <<'PY'
import sys
from trace_check import Trace
b0 = Trace(sys.argv[1]).require("tree")["root"]
assert b0["pos"] == [291.0, 560.0] and b0["box"][:2] == [250.0, 523.0], b0
PY
