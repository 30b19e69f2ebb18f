#!/usr/bin/env bash
# Cake decorating: the strawberry button works with the panel closed or open and leaves the panel
# as it is; a category button while a list is open switches lists, with the touch sound and the
# category's own line each time; a second cream replaces the first; items go on the cake without
# a chime; the camera saves a photo; next leaves without a sound.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Thumbnail columns in the design area: the item panel sits at (135, 15).
run_script cake --start GamePlaySceneCakeDressup <<'SCRIPT'
wait 1
tapnode grid_left/btn3
dump strawberry1
dump grid
tapnode grid_left/btn0
tapnode grid_left/btn3
dump grid
tapnode grid_left/btn1
tap 215 90
tapnode grid_left/btn0
tap 215 174
tapnode grid_left/btn0
tap 215 339
dump cream
tapnode grid_left/btn2
tap 215 259
tapnode camera
frames 3
tapnode next
wait 1
quit
SCRIPT
expect_status 0 "cake decorating"
t="$scratch/cake.trace"
check_trace "$t" \
    '#1 scene name=GamePlaySceneCakeDressup fade=0' \
    'anim name=btnAnim loop=true' \
    'sound file=dressup/s-start.mp3' \
    '!sound file=sounds/completion.mp3' \
    '#1 bridge_out json={"calling_method_name":"savePhoto"}' \
    '!missing'
[ "$(ls "$data/Gallery" | wc -l)" -eq 1 ] || fail "one photo in the gallery"

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, tree_nodes

trace = Trace(sys.argv[1])
strawberry, closed, still_open, cream = trace.events("tree")
assert strawberry["root"]["visible"], "the strawberry button shows the strawberries"
assert not closed["root"]["visible"], "and does not open the panel"
assert still_open["root"]["visible"], "nor close an open one"
shown = sorted(n["picture"] for n in tree_nodes(still_open)[1:] if n["visible"])
assert shown == ["cakeDressUp/0-cream/small/%d.png" % n for n in range(6)], shown
assert cream["root"]["visible"] and cream["root"]["picture"] == "cakeDressUp/0-cream/3.png", cream["root"]

pictures = [(e["node"], e["file"]) for e in trace.events("picture")]
assert pictures == [
    ("border", "cakeDressUp/1-cakeBoder/0.png"), ("cream", "cakeDressUp/0-cream/1.png"),
    ("cream", "cakeDressUp/0-cream/3.png"), ("candal", "cakeDressUp/2-candal/2.png"),
], pictures

# Each category tap: the touch sound, then the line with the category's number.
taps = [e["file"] for e in trace.events("sound") if e["file"].startswith(("cooking-cake/", "decorate-room/"))]
assert taps == ["cooking-cake/touch-on-items.mp3", "decorate-room/speaking/0.mp3",
                "cooking-cake/touch-on-items.mp3", "decorate-room/speaking/1.mp3",
                "cooking-cake/touch-on-items.mp3", "decorate-room/speaking/0.mp3",
                "cooking-cake/touch-on-items.mp3", "decorate-room/speaking/0.mp3",
                "cooking-cake/touch-on-items.mp3", "decorate-room/speaking/2.mp3"], taps

# Next: to the princess spa when it is there, and silently.
last_capture = trace.events("capture")[-1]["f"]
left = [e for e in trace.events("scene") if e["f"] > last_capture]
assert all(e["name"] == "GamePlayHairWash" for e in left), left
assert not [e for e in trace.events("sound") if e["file"] == "sounds/selection.mp3"], "next plays no sound"

# Cake decorating asks for no interstitial; the spa it leads to opens a level and may.
left_at = left[0]["f"] if left else trace.lines[-1]["f"] + 1
asked = [e for e in trace.events("bridge_out") if "requestAdMobInterstitial" in e["json"] and e["f"] < left_at]
assert not asked, asked
PY

# Home leads to the level map, silently too.
run_script home --start GamePlaySceneCakeDressup <<'SCRIPT'
wait 1
tapnode home
wait 1
quit
SCRIPT
expect_status 0 "home"
check_trace "$scratch/home.trace" 'scene name=GamePlaySceneSelection fade=0.5' '!sound file=sounds/selection.mp3' '!missing'
