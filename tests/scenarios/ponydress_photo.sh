#!/usr/bin/env bash
# The pony dress-up ends with the camera: the buttons, the sound button and both panels hide at
# the tap, every listener goes (a second tap on the camera or on home does nothing), the shutter
# sounds, the screen is captured once and the photo scene follows through a 0.8 s fade, showing
# that picture; nothing goes to the gallery until the photo scene's save. When the capture fails
# the scene comes back as it was: buttons, panel and touches, one exit menu for the Back key; the
# camera may be tried again.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script photo --start GamePlayPonyDressUp <<'SCRIPT'
wait 7
tapnode grid_Left/btn2
tap 243 247
tapnode grid_Left/btn1
down 70 70
dump GamePlayPonyDressUp
dump home
dump camera
dump
up 70 70
tap 70 70
tap 270 70
wait 2
dump photo
quit
SCRIPT
expect_status 0 "photo"
t="$scratch/photo.trace"
check_trace "$t" \
    '#1 capture ok=true' \
    '#1 sound file=sounds/camera.mp3' \
    '#1 scene name=GamePlaySceneSnapShot fade=0.8' \
    '!scene name=GamePlaySceneSelection' \
    '!bridge_out json={"calling_method_name":"savePhoto"}' \
    '!missing'
[ ! -e "$data/Gallery" ] || fail "nothing in the gallery before the photo scene's save: $(ls "$data/Gallery")"
[ -f "$data/GalleryImageName.png" ] || fail "the screenshot file is written"

python3 - "$t" "$data" <<'PY'
import os, sys
from trace_check import Trace, tree_nodes

def sound_button_shown(dump):
    menus = [n for n in tree_nodes(dump) if any(c.get("picture") == "soundOn.png" for c in n.get("children", []))]
    assert len(menus) == 1, menus
    return menus[0]["visible"]

trace = Trace(sys.argv[1])
layout, home, camera, sound, photo = trace.events("tree")
shown = {n["name"]: n["visible"] for n in tree_nodes(layout) if n["name"] in ("grid_Left", "grid", "grid_0")}
assert shown == {"grid_Left": False, "grid": False, "grid_0": False}, shown
assert not home["root"]["visible"] and not camera["root"]["visible"], "home and camera hide"
assert not sound_button_shown(sound), "the sound button hides"

capture = trace.require("capture", ok=True)
assert capture["file"] == os.path.join(os.path.realpath(sys.argv[2]), "GalleryImageName.png"), capture["file"]
assert trace.require("sound", file="sounds/camera.mp3")["f"] < capture["f"]
assert trace.require("scene", name="GamePlaySceneSnapShot")["f"] == capture["f"]
assert photo["root"]["picture"] == capture["file"] and photo["root"]["visible"], photo["root"]
# The pony scene heard nothing after the camera tap: no click of home, no second shutter.
tap = trace.require("sound", file="sounds/camera.mp3")["f"]
assert not [e for e in trace.events("sound") if e["f"] > tap and e["file"] in ("sounds/selection.mp3", "sounds/camera.mp3")]
PY

# A capture that cannot be written: the scene plays on and the camera works again.
rm -rf "$data"
mkdir -p "$data/GalleryImageName.png"
run_script failed --start GamePlayPonyDressUp <<'SCRIPT'
wait 7
tapnode grid_Left/btn1
tap 70 70
frames 3
dump GamePlayPonyDressUp
dump home
dump camera
dump
tapnode grid_Left/btn0
dump grid
tap 70 70
frames 3
back
frames 3
dump
quit
SCRIPT
expect_status 0 "failed capture"
check_trace "$scratch/failed.trace" \
    '#2 capture ok=false' \
    '#2 sound file=sounds/camera.mp3' \
    '!scene name=GamePlaySceneSnapShot' \
    '!bridge_out json={"calling_method_name":"savePhoto"}' \
    '!missing'
python3 - "$scratch/failed.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes

def sound_button_shown(dump):
    menus = [n for n in tree_nodes(dump) if any(c.get("picture") == "soundOn.png" for c in n.get("children", []))]
    assert len(menus) == 1, menus
    return menus[0]["visible"]

trace = Trace(sys.argv[1])
layout, home, camera, sound, reopened, last = trace.events("tree")
shown = {n["name"]: n["visible"] for n in tree_nodes(layout) if n["name"] in ("grid_Left", "grid", "grid_0")}
assert shown == {"grid_Left": True, "grid": False, "grid_0": True}, shown
assert home["root"]["visible"] and camera["root"]["visible"] and sound_button_shown(sound), "the buttons come back"
assert reopened["root"]["visible"], "the category buttons work again"
lines = [e for e in trace.events("log") if "photo could not be taken" in e["text"]]
assert len(lines) == 2, lines
# Back opens the one exit menu the scene has.
menus = [n for n in tree_nodes(last) if n["name"] == "exitMenuRoot"]
assert len(menus) == 1, len(menus)
trace.require("setting", key="touchState", value=False)
PY
