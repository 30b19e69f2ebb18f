#!/usr/bin/env bash
# The photo scene: the last screenshot covers exactly the design area, also on a 16:9 window; save
# captures it again without the buttons, sends "savePhoto" and brings the buttons back, once per
# visit (a second press does nothing); home leads to the main menu. Without a screenshot file the
# scene shows a plain background and the home button only.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# A screenshot from the princess dress-up's camera, in a 16:9 window.
run_script camera --start GamePlayGirlDressUp --window 1280x720 <<'SCRIPT'
wait 1
tap 350 570
frames 3
quit
SCRIPT
expect_status 0 "camera"
check_trace "$scratch/camera.trace" '#1 capture ok=true' '!missing'

run_script photo --start GamePlaySceneSnapShot --window 1280x720 <<'SCRIPT'
wait 1
dump photo
dump
tapnode save
dump buttons
frames 3
dump buttons
tapnode save
frames 3
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "photo"
t="$scratch/photo.trace"
check_trace "$t" \
    '#1 capture ok=true' \
    '#1 bridge_out json={"calling_method_name":"savePhoto"}' \
    '#1 sound file=sounds/camera.mp3' \
    'scene name=MainMenu fade=0.5' \
    '!missing'
[ "$(ls "$data/Gallery" | wc -l)" -eq 2 ] || fail "two photos in the gallery: $(ls "$data/Gallery")"

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, bridge_named

trace = Trace(sys.argv[1])
photo, scene, during, after = trace.events("tree")
box = photo["root"]["box"]
assert all(abs(a - b) < 0.01 for a, b in zip(box, [0, 0, 960, 640])), box
assert photo["root"]["picture"].endswith("/GalleryImageName.png"), photo["root"]["picture"]
# The frame lies round the whole photo, drawn over it and under the buttons, and stays for the
# capture, so the kept photo is framed.
layer = scene["root"]["children"][0]
order = [n["name"] for n in layer["children"]]
assert order.index("photo") < order.index("frame") < order.index("buttons"), order
frame = layer["children"][order.index("frame")]
assert frame["visible"] and all(abs(a - b) < 0.01 for a, b in zip(frame["box"], [0, 0, 960, 640])), frame
# The buttons are off the picture while it is taken and back once it is saved.
assert not during["root"]["visible"], "the buttons hide for the capture"
save = trace.require("capture", ok=True)
assert bridge_named(trace, "savePhoto")[0]["f"] >= save["f"]
assert after["root"]["visible"], "the buttons come back"
PY

# Without a screenshot: the plain background and the home button, nothing to save.
rm -rf "$data"
run_script empty --start GamePlaySceneSnapShot <<'SCRIPT'
wait 1
dump
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "no screenshot"
check_trace "$scratch/empty.trace" \
    'scene name=MainMenu' \
    '!capture' \
    '!missing'
python3 - "$scratch/empty.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes

trace = Trace(sys.argv[1])
names = [n["name"] for n in tree_nodes(trace.require("tree"))]
assert "home" in names and "save" not in names and "photo" not in names, names
pictures = [n["picture"] for n in tree_nodes(trace.require("tree"))]
assert "snapShot/plainBackground.png" in pictures, pictures
lines = [e["text"] for e in trace.events("log") if "screenshot" in e["text"]]
assert len(lines) == 1 and "no screenshot" in lines[0], lines
PY
