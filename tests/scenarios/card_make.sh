#!/usr/bin/env bash
# The invitation card from the princess's opening to the stickers: the paper tapped in, the ruler
# (released once before the paper and carried on by a later touch), the pencil line, the
# scissors, the glue, the second column of tools, the red card, border and title, the writing
# with its twelve lines and five bars, and the sticker panel paged both ways. Every step with its
# timings; taps and drags of tools out of turn change nothing.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script card --start GamePlayCard <<'SCRIPT'
# During the opening no tool answers: the paper, the pencil and a drag of the ruler.
wait 3
tap 66 504
tap 66 312
drag 66 409 520 290 10
wait 6
tapnode b0
tapnode b0
tapnode b2
wait 1.5
# The ruler let go short of the paper goes home; a later touch's movement carries it on.
drag 66 409 200 409 5
dump b1
dump handPointing
drag 300 600 520 290 10
wait 11.2
tapnode b2
tapnode b2
dragnode b3 whitePaper
wait 7.5
dragnode b3 whitePaper
wait 8.5
dragnode b4 whitePaper
wait 9.5
# The sticker button is there but not yet enabled.
tapnode sb4
dragnode sb0 whitePaper
wait 1
dragnode sb1 whitePaper
wait 1
dragnode sb2 whitePaper
wait 1.5
dragnode sb3 whitePaper
wait 2
dump GamePlayFrontTable
wait 36
dump GamePlayFrontTable
# The closed panel's arrow and stickers do nothing.
tap 215 620
tap 214 257
# Stickers: the star; then the panel paged down (wrapping) and up twice to the second row.
tapnode sb4
dump grid
tap 214 257
dump addon
tapnode sb4
tapnode grid/down
dump grid
tapnode grid/up
tapnode grid/up
tap 210 386
dump addon
dump grid
quit
SCRIPT
expect_status 0 "card run"
t="$scratch/card.trace"
check_trace "$t" \
    '!missing' \
    '#1 setting key=bannerAllowed value=true' \
    '#1 anim node=GamePlayFrontTable name=CardAppearAnim' \
    '#1 anim node=GamePlayFrontTable name=LineAnim' \
    '#1 sound file=sounds/party-invitation/speaking/scissor.mp3' \
    '#2 sound file=sounds/party-invitation/glue.mp3' \
    '#1 sound file=sounds/party-invitation/speaking/0.mp3' \
    '!scene name=GamePlayShoping' \
    '!scene name=GamePlaySceneSelection'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, tree_nodes, frames_of, lands_after, child_node
from voice_mix import require_praise_rule
trace = Trace(sys.argv[1])

# Each entry of a timed chain lands on its wait or a frame or two later.
CHAIN_SLACK = 2

def one(name):
    found = trace.sound_frames(name)
    assert len(found) == 1, (name, found)
    return found[0]

played = trace.events("anim", node="GamePlayFrontTable")
order = ["gridItemAnim", "CardAppearAnim", "measurmentAnimL", "measurmentAnimR", "LineAnim", "scissorAnim",
         "glueAnim", "gridItemInOut", "tittleAnim", "penAnim1", "penAnim2", "penAnim3", "penAnim4", "penAnim5"]
assert [e["name"] for e in played] == order, [e["name"] for e in played]
at = {e["name"]: e["f"] for e in played}
completions = trace.sound_frames("sounds/completion.mp3")
stops = frames_of(trace.events("sound_stop_all"))
def completion_at(frame):
    return frame in completions

# The opening: the start line, the tools coming in, the popup speaking twice and going, then the
# paper is enabled 7.5 s after the transition.
ready = trace.require("ready", name="GamePlayCard")["f"]
assert trace.sound_frames("party-invitation/speaking/start.mp3") == [ready]
assert lands_after(ready, 1, at["gridItemAnim"], CHAIN_SLACK)
speak = one("sounds/i_am_14.mp3")
assert lands_after(ready, 2, speak, CHAIN_SLACK) and trace.require("anim", node="cakePopUp", name="lipAnim")["f"] == speak
assert lands_after(speak, 2.5, one("sounds/lets_Celebrate_My_BD.mp3"), CHAIN_SLACK)
enabled = one("party-invitation/speaking/when-card-making-start.mp3")
assert lands_after(ready, 7.5, enabled, CHAIN_SLACK)
assert not [f for f in trace.sound_frames("sounds/selection.mp3") if f < enabled], "no tool answered during the opening"

# 1: the paper. One tap brings the sheet; the second tap and the early pencil did nothing.
assert at["CardAppearAnim"] > enabled
scale_use = trace.sound_frames("sounds/party-invitation/speaking/scale-use.mp3")
assert lands_after(at["CardAppearAnim"], 1, scale_use[0], CHAIN_SLACK) and completion_at(scale_use[0])

# 2: the ruler, released once: it went back to its place and the hint hand went away.
trees = [e["root"] for e in trace.events("tree")]
ruler, hint = trees[0], trees[1]
assert ruler["pos"][0] == 66.64 and abs(ruler["pos"][1] - 408.87) < 8, ruler["pos"]
assert hint["visible"] is False
measured = trace.sound_frames("sounds/party-invitation/measurement-taken.mp3")
assert lands_after(at["measurmentAnimL"], 4, at["measurmentAnimR"], CHAIN_SLACK)
assert at["measurmentAnimR"] == scale_use[1] == measured[0] and completion_at(measured[0])
assert lands_after(measured[0], 6, measured[1], CHAIN_SLACK)
assert completion_at([f for f in completions if f > measured[1]][0])
sketch = one("sounds/party-invitation/speaking/sketching-line.mp3")
assert lands_after(measured[1], 0.7, sketch, 3)

# 3: the pencil, enabled only with the sketching line; the rub loops until everything stops 7 s on.
assert at["LineAnim"] > sketch
rub = trace.events("sound", file="sounds/party-invitation/pencil-rub.mp3")
assert rub[0]["f"] == at["LineAnim"] and rub[0]["loop"] is True
line_done = [f for f in stops if f > at["LineAnim"]][0]
assert lands_after(at["LineAnim"], 7, line_done, CHAIN_SLACK) and completion_at(line_done)

# 4: the scissors: their line on pick-up, the cutting loop, everything stopped 8 s later.
assert one("sounds/party-invitation/speaking/scissor.mp3") < at["scissorAnim"]
snip = trace.events("sound", file="sounds/party-invitation/scissor-loop.mp3")
assert len(snip) == 1 and snip[0]["f"] == at["scissorAnim"] and snip[0]["loop"] is True
glue_line = one("sounds/party-invitation/speaking/apply-glue.mp3")
assert lands_after(at["scissorAnim"], 8, glue_line, CHAIN_SLACK) and glue_line in stops and completion_at(glue_line)

# 5: the glue twice 3 s apart, done 3 s later; the second column 1 s after, the red card 2 s after.
glue = trace.sound_frames("sounds/party-invitation/glue.mp3")
assert glue[0] == at["glueAnim"] and lands_after(glue[0], 3, glue[1], CHAIN_SLACK)
assert completion_at([f for f in completions if f > glue[1]][0])
assert lands_after(glue[1], 4, at["gridItemInOut"], 3) and at["gridItemInOut"] in measured
red_line = one("sounds/party-invitation/speaking/1.mp3")
assert lands_after(at["gridItemInOut"], 2, red_line, CHAIN_SLACK)

# 6 to 8: red card, border, title, each with the measuring sound when it lands.
landed = [f for f in measured if f > red_line]
assert len(landed) == 3 and landed[2] == at["tittleAnim"], landed
writing_line = one("sounds/party-invitation/speaking/pencil-writing.mp3")
assert lands_after(at["tittleAnim"], 1, writing_line, CHAIN_SLACK) and completion_at(writing_line)

# 9: the writing. The five lines with their bars' times, the twelve parts of the text.
gaps = [("penAnim1", "penAnim2", 3), ("penAnim2", "penAnim3", 4.67), ("penAnim3", "penAnim4", 12),
        ("penAnim4", "penAnim5", 10)]
for before, name, seconds in gaps:
    assert lands_after(at[before], seconds, at[name], CHAIN_SLACK), (name, at[before], at[name])
assert at["penAnim1"] > writing_line
rubs = trace.events("sound", file="sounds/party-invitation/pencil-rub.mp3")[1:]
assert [r["f"] for r in rubs] == [at["penAnim%d" % k] for k in range(1, 6)], rubs
assert [r["loop"] for r in rubs] == [False, False, True, True, True]
texts = [one("sounds/text/%d.mp3" % n) for n in range(1, 13)]
assert texts[0] == at["penAnim1"] and texts[1] == at["penAnim2"] and texts[2] == at["penAnim3"]
for n, seconds in [(3, 3), (4, 3), (5, 3), (6, 3)]:
    assert lands_after(texts[n - 1], seconds, texts[n], CHAIN_SLACK), n
assert at["penAnim4"] in stops and at["penAnim5"] in stops
for n, seconds in [(7, 2), (8, 3), (9, 3), (10, 2)]:
    assert lands_after(texts[n - 1], seconds, texts[n], CHAIN_SLACK), n
assert texts[11] == at["penAnim5"]
done = one("sounds/party-invitation/speaking/0.mp3")
assert lands_after(at["penAnim5"], 7, done, CHAIN_SLACK) and done in stops and completion_at(done)

# The writing hand shows while it writes; after the writing every tool is back in its place
# and shown, the card complete, the hand gone.
# (The layout's own children: the princess's rig has a "hand" too.)
writing, table = trees[2], trees[3]
assert child_node(writing, "hand")["visible"] is True
rests = {"sb0": (66.64, 503.87), "sb1": (66.64, 408.87), "sb2": (66.64, 319.7), "sb3": (66.64, 216.7)}
for name, (x, y) in rests.items():
    tool = child_node(table, name)
    assert tool["visible"] and tool["pos"][0] == x and abs(tool["pos"][1] - y) < 8, (name, tool["pos"])
for name in ["redCard", "border", "title"]:
    assert child_node(table, name)["visible"] is True, name
assert child_node(table, "hand")["visible"] is False
assert child_node(table, "whitePaper")["picture"] == "card/cutCard.png"

# 10: stickers. Taps on the closed panel neither page it nor stick anything. The first row, the
# star on the card; down from the first row wraps to the second, up twice comes back to it; its
# middle sticker replaces the star. No burst, no chime.
grid_open, star, grid_down, balloon, grid_closed = trees[4:9]
def shown(tree):
    return sorted(n["picture"] for n in tree_nodes({"root": tree})[1:] if n["visible"] and n["picture"].startswith("addOn/"))
assert grid_open["visible"] and shown(grid_open) == ["addOn/data/small/%d.png" % n for n in range(3)], shown(grid_open)
assert star["visible"] and star["picture"] == "addOn/data/0.png", star
assert shown(grid_down) == ["addOn/data/small/%d.png" % n for n in range(3, 6)], shown(grid_down)
assert balloon["picture"] == "addOn/data/4.png"
assert grid_closed["visible"] is False
voices = [e["file"] for e in trace.events("sound") if e["f"] > done and e["file"].startswith("decorate-room/")]
assert voices == ["decorate-room/speaking/0.mp3", "decorate-room/speaking/4.mp3"], voices
assert not [f for f in completions if f > done], "stickers go on without a chime"
assert not [f for f in trace.sound_frames("selection.mp3") if f < done], "the sticker button waits for its step"

# The praise voice every 7 s from set-up, where no other voice is near.
setup = trace.require("screen", name="GamePlayCard")["f"]
require_praise_rule(trace, setup, 11, slack=CHAIN_SLACK)
PY
