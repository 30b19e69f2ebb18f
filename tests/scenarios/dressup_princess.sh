#!/usr/bin/env bash
# The princess dress-up (level 5): a category opens its six thumbnails and another category
# switches the list without closing it; a thumbnail puts its item on her (with the chime and the
# item's voice line) and closes the panel; a second item of a category replaces the first; the
# closed panel offers nothing; the camera hides until its capture is done, then "savePhoto" is
# sent and the photo is in the gallery. A capture that fails leaves the camera hidden for good.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Thumbnail columns (0 lowest) in the design area: the item panel sits at (120, 10).
run_script dress --start GamePlayGirlDressUp <<'SCRIPT'
wait 7
dump grid
tapnode grid_Left/btn0
dump grid
tapnode grid_Left/btn1
dump grid
tap 196 259
dump grid
tapnode grid_Left/btn1
tap 196 411
dump girl/mainBone/hairBone/crown
tap 196 259
tapnode grid_Left/btn0
tap 196 105
tapnode grid_Left/btn2
tap 196 182
tapnode grid_Left/btn3
tap 196 335
tapnode grid_Left/btn4
tap 196 487
wait 1
down 350 570
dump camera
up 350 570
frames 2
dump camera
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "dress-up"
t="$scratch/dress.trace"
check_trace "$t" \
    '#1 scene name=GamePlayGirlDressUp fade=0' \
    'sound file=sounds/dress-up/speaking/start.mp3' \
    'sound file=dress-up/speaking/2.mp3' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    '#1 bridge_out json={"calling_method_name":"savePhoto"}' \
    'scene name=GamePlaySceneSelection fade=0.5' \
    '!missing'
[ "$(ls "$data/Gallery" | wc -l)" -eq 1 ] || fail "one photo in the gallery: $(ls "$data/Gallery")"

python3 - "$t" "$data" <<'PY'
import os, sys
from trace_check import Trace, tree_nodes, bridge_named

trace = Trace(sys.argv[1])
dumps = trace.events("tree")

def shown_thumbnails(dump):
    return sorted(n["picture"] for n in tree_nodes(dump)[1:] if n["visible"] and "/small/" in n["picture"])

closed, dresses, crowns, applied = dumps[0], dumps[1], dumps[2], dumps[3]
assert not closed["root"]["visible"], "the panel starts closed"
assert dresses["root"]["visible"] and shown_thumbnails(dresses) == ["girlDressUp/0-dress/small/%d.png" % n for n in range(6)], shown_thumbnails(dresses)
assert crowns["root"]["visible"], "another category keeps the panel open"
assert shown_thumbnails(crowns) == ["girlDressUp/1-crown/small/%d.png" % n for n in range(6)], shown_thumbnails(crowns)
assert not applied["root"]["visible"] and shown_thumbnails(applied) == [], "an applied item closes the panel"

crown = dumps[4]["root"]
assert crown["visible"] and crown["picture"] == "girlDressUp/1-crown/4.png", crown

# Every item that went on, in order; the tap on the closed panel put nothing on.
pictures = [(e["node"], e["file"]) for e in trace.events("picture")]
assert pictures == [
    ("crown", "girlDressUp/1-crown/2.png"), ("crown", "girlDressUp/1-crown/4.png"),
    ("cloth", "girlDressUp/0-dress/0.png"), ("necklace", "girlDressUp/2-neckless/1.png"),
    ("parse", "girlDressUp/3-bag/3.png"), ("shoe", "girlDressUp/4-shoe/5.png"),
], pictures

# An item: the selection click, the chime, its picture, then its voice line.
first = trace.first("picture")
same_frame = [e["file"] for e in trace.events("sound") if e["f"] == first["f"]]
assert same_frame == ["selection.mp3", "sounds/completion.mp3", "dress-up/speaking/2.mp3"], same_frame

# The start line once the scene is up, after every effect has stopped.
ready = trace.require("ready", name="GamePlayGirlDressUp")
assert trace.require("sound", file="sounds/dress-up/speaking/start.mp3")["f"] == ready["f"]

# The camera: hidden while its capture is pending, back after it; the photo left without it.
hidden, back = dumps[5]["root"], dumps[6]["root"]
assert not hidden["visible"] and back["visible"], (hidden["visible"], back["visible"])
capture = trace.require("capture", ok=True)
assert capture["file"] == os.path.join(os.path.realpath(sys.argv[2]), "GalleryImageName.png"), capture["file"]
assert bridge_named(trace, "savePhoto")[0]["f"] >= capture["f"]
assert trace.require("sound", file="sounds/camera.mp3")["f"] < capture["f"]
PY

# A capture that cannot be written: no message, and the camera stays hidden (a second tap on its
# place starts nothing).
rm -rf "$data"
mkdir -p "$data/GalleryImageName.png"
run_script failed --start GamePlayGirlDressUp <<'SCRIPT'
wait 1
tap 350 570
frames 2
dump camera
tap 350 570
frames 2
quit
SCRIPT
expect_status 0 "failed capture"
check_trace "$scratch/failed.trace" \
    '#1 capture ok=false' \
    '#1 sound file=sounds/camera.mp3' \
    '!bridge_out json={"calling_method_name":"savePhoto"}' \
    '!missing'
python3 - "$scratch/failed.trace" <<'PY'
import sys
from trace_check import Trace
camera = Trace(sys.argv[1]).require("tree")["root"]
assert not camera["visible"], "the camera stays hidden after a failed capture"
PY
