#!/usr/bin/env bash
# The pony dress-up (level 10): every item goes on the pony. A category opens its six thumbnails
# and another category switches the list; a coat, a crown or wings fill one skin, a pair of boots
# all four hooves (two pictures of each boot folder); the first item takes the pony's everyday mark
# off for good; a second coat replaces the first; the closed panel offers nothing. The four
# category buttons bob the whole time, the panel open or not. Both pairs of eyes follow the finger
# and come back together. No next button; home leads to the level map.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Thumbnail columns (0 lowest) in the design area: x 243, y 247 299 350 400 465 520.
run_script dress --start GamePlayPonyDressUp <<'SCRIPT'
wait 7
dump
dump grid
dump pony1
tapnode grid_Left/btn0
dump grid
dump grid_Left
frames 4
dump grid_Left
tapnode grid_Left/btn3
dump grid
tap 243 350
dump grid
dump pony1
tapnode grid_Left/btn0
tap 243 247
tapnode grid_Left/btn0
tap 243 465
tapnode grid_Left/btn1
tap 243 299
tapnode grid_Left/btn2
tap 243 400
tap 243 400
dump pony1
dump grid_Left
frames 4
dump grid_Left
down 900 600
dump girl/lenz
dump pony1/lenz
move 100 100
dump girl/lenz
dump pony1/lenz
up 100 100
dump girl/lenz
dump pony1/lenz
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "pony dress-up"
t="$scratch/dress.trace"
check_trace "$t" \
    '#1 scene name=GamePlayPonyDressUp fade=0' \
    '#1 scene name=GamePlaySceneSelection fade=0.5' \
    '#5 sound file=sounds/completion.mp3' \
    '!bridge_out json={"calling_method_name":"savePhoto"}' \
    '!capture' \
    '!missing'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, tree_nodes

trace = Trace(sys.argv[1])
(scene, closed, pony_before, dresses, bob_a, bob_b, shoes, applied, pony_shod, pony_dressed,
 bob_c, bob_d, *lenses) = trace.events("tree")

names = [n["name"] for n in tree_nodes(scene)]
assert "next" not in names, "the last level has no next button"
at = {n["name"]: n["pos"] for n in tree_nodes(scene) if n["name"] in ("home", "camera")}
assert at == {"home": [270, 70], "camera": [70, 70]}, at
sound = [n["pos"] for n in tree_nodes(scene) if n.get("picture") == "soundOn.png"]
assert sound == [[370, 70]], sound

def shown_thumbnails(dump):
    return sorted(n["picture"] for n in tree_nodes(dump)[1:] if n["visible"] and "/small/" in n["picture"])

assert not closed["root"]["visible"], "the panel starts closed"
assert dresses["root"]["visible"], "a category opens the panel"
assert shown_thumbnails(dresses) == ["ponyDressUp/0-dress/small/%d.png" % n for n in range(6)], shown_thumbnails(dresses)
assert shoes["root"]["visible"], "another category keeps the panel open"
assert shown_thumbnails(shoes) == ["ponyDressUp/3-shoe/small/%d.png" % n for n in range(6)], shown_thumbnails(shoes)
assert not applied["root"]["visible"] and shown_thumbnails(applied) == [], "an item closes the panel"

def skins(dump):
    return {n["name"]: (n["visible"], n["picture"]) for n in tree_nodes(dump) if n["type"] == "Skin"}

targets = ["cloth1", "crown", "wing", "shoeBack2", "shoeFront2", "shoeFront1", "shoeBack1"]
before = skins(pony_before)
assert before["cloth"] == (True, "Armatures/pony1/mark.png"), before["cloth"]
assert all(before[name][1] == "" for name in targets), [before[name] for name in targets]

# Boots: the far hooves from the first folder, the near ones from the second, all item 2; the
# mark is off with the first item.
shod = skins(pony_shod)
assert not shod["cloth"][0], "an item takes the mark off"
assert [shod[name] for name in targets[3:]] == [
    (True, "ponyDressUp/3-shoe/2.png"), (True, "ponyDressUp/3-shoe/2.png"),
    (True, "ponyDressUp/4-shoe/2.png"), (True, "ponyDressUp/4-shoe/2.png")], shod
assert all(shod[name][1] == "" for name in targets[:3]), shod

dressed = skins(pony_dressed)
assert not dressed["cloth"][0], "the mark stays off"
assert [dressed[name] for name in targets] == [
    (True, "ponyDressUp/0-dress/4.png"), (True, "ponyDressUp/1-crown/1.png"),
    (True, "ponyDressUp/2-wings/3.png"),
    (True, "ponyDressUp/3-shoe/2.png"), (True, "ponyDressUp/3-shoe/2.png"),
    (True, "ponyDressUp/4-shoe/2.png"), (True, "ponyDressUp/4-shoe/2.png")], dressed

# Every picture that went on, in order: the four boots at once, the coat replaced, and nothing
# from the tap on the closed panel.
pictures = [(e["node"], e["file"]) for e in trace.events("picture")]
assert pictures == [
    ("shoeBack2", "ponyDressUp/3-shoe/2.png"), ("shoeFront2", "ponyDressUp/3-shoe/2.png"),
    ("shoeFront1", "ponyDressUp/4-shoe/2.png"), ("shoeBack1", "ponyDressUp/4-shoe/2.png"),
    ("cloth1", "ponyDressUp/0-dress/0.png"), ("cloth1", "ponyDressUp/0-dress/4.png"),
    ("crown", "ponyDressUp/1-crown/1.png"), ("wing", "ponyDressUp/2-wings/3.png"),
], pictures
boots = trace.events("picture")[:4]
assert len({e["f"] for e in boots}) == 1, "one tap puts on all four boots"

# An item: the selection click, the chime and then its voice line, in the frame it goes on.
first = trace.first("picture")
same_frame = [e["file"] for e in trace.events("sound") if e["f"] == first["f"]]
assert same_frame == ["selection.mp3", "sounds/completion.mp3", "dress-up/speaking/2.mp3"], same_frame

# The buttons bob up and down on the spot while the panel is open and after it closed.
def button_heights(dump):
    return [n["pos"] for n in tree_nodes(dump) if n["name"].startswith("btn")]

for a, b in ((bob_a, bob_b), (bob_c, bob_d)):
    ha, hb = button_heights(a), button_heights(b)
    assert len(ha) == 4 and all(p[0] == q[0] and p[1] != q[1] for p, q in zip(ha, hb)), (ha, hb)
for dump in (bob_a, bob_b, bob_c, bob_d):
    for (x, y), base in zip(button_heights(dump), (400, 290, 180, 70)):
        assert x == 48 and base <= y <= base + 4, (x, y, base)

# Both lenses look toward the finger, up right and then down left, and are home again together.
(girl_up, pony_up, girl_down, pony_down, girl_home, pony_home) = [e["root"]["pos"] for e in lenses]
assert girl_up[0] > 0 and girl_up[1] > 0 and pony_up[0] > 0 and pony_up[1] > 0, (girl_up, pony_up)
assert girl_down[0] < 0 and girl_down[1] < 0 and pony_down[0] < 0 and pony_down[1] < 0, (girl_down, pony_down)
# The rig's lenses come first in the scene, the princess's before the pony's.
homes = [n["pos"] for n in tree_nodes(scene) if n["name"] == "lenz"][:2]
assert [girl_home, pony_home] == homes, (girl_home, pony_home, homes)

# Home: the click, then the level map.
home = trace.require("scene", name="GamePlaySceneSelection")
assert trace.events("sound", file="sounds/selection.mp3")[-1]["f"] == home["f"]
PY
