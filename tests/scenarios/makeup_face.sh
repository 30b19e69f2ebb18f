#!/usr/bin/env bash
# The princess make-up (level 4) from her popup to the next button: the tweezers' plucking with
# its four plucks, the powder puff, then the grids. A lens colour goes on at once; eye shadow,
# cheek colour and lipstick are chosen, then painted stroke by stroke over the face until the
# colour is full (the bare lips fading out under the lipstick). Taps out of turn change nothing:
# the puff before its step, the tweezers after theirs, the category buttons before the grids, a
# painted colour while another category is current, a stroke after a lens. On the picture each
# colour shows on her face where it belongs.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# N strokes across the face at the height y, one a frame.
strokes() {
    local n=$1 y=$2 i
    for ((i = 0; i < n; i++)); do echo "move $((333 + (i % 20) * 7)) $y"; done
}

# Thumbnail columns (0 lowest) in the design area: the item panel sits at (120, 10).
run_script face --start GamePlayMakeUp <<SCRIPT
wait 1
dump GirlMakeUpPopUp
wait 6
dump GirlMakeUpPopUp
tapnode powderBtn
tapnode grid_Left/btn1
tap 740 238
dump grid
tapnode pluckerBtn
wait 1
tapnode pluckerBtn
tapnode powderBtn
wait 16
tapnode pluckerBtn
tapnode powderBtn
wait 1
tapnode powderBtn
tapnode grid_Left/btn0
dump grid
wait 5
dump pluckerBtn
dump powderBtn
wait 2
capture $scratch/bare.png
# A lens colour.
tapnode grid_Left/btn0
dump grid
tap 196 259
dump girl/mainBone/headBone/lenzBone/lenz
dump brush
dump lipStick
# Eye shadow: chosen, then painted to the full.
tapnode grid_Left/btn1
tap 196 182
dump eyeShade
dump brush
wait 1
down 330 400
dump handPointing1
dump handPointing2
$(strokes 50 400)
dump eyeShade
dump handPointing1
$(strokes 51 400)
dump eyeShade
dump brush
$(strokes 3 400)
up 330 400
# Cheek colour: waits while the lipstick list is current, paints once its own list is again.
tapnode grid_Left/btn2
tap 196 335
wait 1
tapnode grid_Left/btn3
down 330 330
$(strokes 10 330)
up 330 330
dump chickShade
dump brush
tapnode grid_Left/btn2
down 330 330
dump handPointing2
$(strokes 101 330)
up 330 330
dump chickShade
# Lipstick over the bare lips.
tapnode grid_Left/btn3
tap 196 411
dump lip1
dump lip2
dump lipDummy
dump lipStick
wait 1
down 400 300
$(strokes 10 300)
dump lip1
dump lipDummy
$(strokes 1 300)
dump lipDummy
$(strokes 30 300)
dump lip1
dump lip2
dump lipDummy
dump lipStick
up 400 300
wait 2.5
capture $scratch/madeup.png
# A lens chosen while the eye shadow is being painted ends the painting.
tapnode grid_Left/btn1
tap 196 105
wait 1
down 330 400
$(strokes 5 400)
up 330 400
tapnode grid_Left/btn0
tap 196 487
down 330 400
$(strokes 10 400)
up 330 400
dump eyeShade
dump brush
tapnode next
wait 1
quit
SCRIPT
expect_status 0 "make-up"
t="$scratch/face.trace"
check_trace "$t" \
    '#1 scene name=GamePlayMakeUp fade=0' \
    '#1 sound file=sounds/make-up/when-syrup-done.mp3' \
    '#4 sound file=sounds/plucker.mp3' \
    '#1 anim name=puffAnim' \
    '#1 sound file=sounds/make-up/speaking/0.mp3' \
    '#1 sound file=sounds/make-up/speaking/1.mp3' \
    '#1 sound file=sounds/make-up/speaking/3.mp3' \
    '!bridge_out json={"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}}' \
    'scene name=GamePlayGirlDressUp fade=0.5' \
    '!missing'

python3 - "$t" "$scratch" <<'PY'
import os, sys
from trace_check import Trace, tree_nodes
from png_pixels import pixel

trace = Trace(sys.argv[1])
dumps = [e["root"] for e in trace.events("tree")]
names = iter(dumps)

def take(name):
    node = next(names)
    assert node["name"] == name, (node["name"], name)
    return node

def near(frame, expected, what):
    assert abs(frame - expected) <= 1, (what, frame, expected)

def sound(file, **fields):
    return trace.require("sound", file=file, **fields)["f"]

# The popup speaks, goes back up, then the tweezers' turn.
ready = trace.require("ready", name="GamePlayMakeUp")["f"]
assert trace.require("anim", name="lipAnim", loop=True)["f"] == ready
assert sound("sounds/i_should_get_Ready_Now.mp3") == ready
assert take("GirlMakeUpPopUp")["pos"] == [187, 308]
assert take("GirlMakeUpPopUp")["pos"] == [187, 1000]
near(sound("make-up/speaking/start.mp3"), ready + 105, "the start line 3.5 s in")

# Out of turn the puff, a category and a tap beside the tweezers open nothing.
assert not take("grid")["visible"], "no grid before the grids"

# The plucking: the tweezers come, pluck four times 3 s apart and go back; then the puff's turn.
tapped = sound("sounds/make-up/when-syrup-done.mp3")
assert trace.require("anim", name="pluckerCome", loop=False)["f"] == tapped
plucking = trace.require("anim", name="pluckerAnim", node="pluckerAnim", loop=False)["f"]
near(plucking, tapped + 60, "the plucking 2 s after the tap")
plucks = trace.sound_frames("sounds/plucker.mp3")
assert plucks == [plucking + 90 * k for k in range(1, 5)], (plucking, plucks)
assert trace.require("anim", name="pluckerBack")["f"] == plucks[-1]
chimes = trace.sound_frames("sounds/completion.mp3")
assert chimes[0] == plucks[-1] + 60, (plucks, chimes)

# The puff: 5 s of powder, then the chime, the grids and the buttons' loop; the first two tools
# leave to the left.
puff = trace.require("anim", name="puffAnim", loop=False)["f"]
assert sound("sounds/spa-scene/towel.mp3") == puff
assert puff > chimes[0]
near(chimes[1], puff + 150, "the grids 5 s after the puff")
assert trace.require("anim", name="btnAnim", loop=True)["f"] == chimes[1]
assert not take("grid")["visible"], "no grid while the puff works"
assert take("pluckerBtn")["pos"][0] == -200 and take("powderBtn")["pos"][0] == -200
clicks = trace.sound_frames("selection.mp3")
assert clicks and clicks[0] > chimes[1], "no category or item before the grids"

# A lens colour: on at once, with a second chime; both painting tools out of sight.
grid = take("grid")
shown = sorted(n["picture"] for n in tree_nodes({"root": grid})[1:] if n["visible"])
assert grid["visible"] and shown == ["makeUp/0-lenz/small/%d.png" % n for n in range(6)], shown
assert take("lenz")["picture"] == "makeUp/0-lenz/2.png"
assert take("brush")["pos"] == [1120, 320] and take("lipStick")["pos"] == [1120, 320]
lens = trace.require("picture", node="lenz")["f"]
assert [e["file"] for e in trace.events("sound") if e["f"] == lens] == [
    "selection.mp3", "sounds/completion.mp3", "sounds/completion.mp3", "decorate-room/speaking/2.mp3"]

# Eye shadow: clear until painted, 2 a stroke; full at 200, then set to 255 with its line.
shade = take("eyeShade")
assert shade["visible"] and shade["opacity"] == 0 and shade["picture"] == "makeUp/1-eyeShads/1.png", shade
assert take("brush")["pos"] == [560, 420]
assert take("handPointing1")["visible"] and not take("handPointing2")["visible"]
assert take("eyeShade")["opacity"] == 100
assert not take("handPointing1")["visible"], "the hint goes once the brush is on the face"
assert take("eyeShade")["opacity"] == 255
assert take("brush")["pos"] == [1120, 320]

# Cheek colour: nothing while the lipsticks are listed, painted after its own button.
cheek = take("chickShade")
assert cheek["opacity"] == 0 and cheek["picture"] == "makeUp/2-chickShads/3.png", cheek
assert take("brush")["pos"] == [560, 320], "the brush still waits by the face"
assert take("handPointing2")["visible"]
assert take("chickShade")["opacity"] == 255

# Lipstick: both lip skins get the picture and start clear over the bare lips, which fade out
# while the colour is faint and are gone once it shows.
lip1, lip2, bare = take("lip1"), take("lip2"), take("lipDummy")
assert lip1["picture"] == lip2["picture"] == "makeUp/3-lips/4.png", (lip1, lip2)
assert lip1["opacity"] == 0 and lip2["opacity"] == 0
assert bare["visible"] and bare["opacity"] == 255
assert take("lipStick")["pos"] == [520, 340]
assert take("lip1")["opacity"] == 50 and take("lipDummy")["opacity"] == 155
assert take("lipDummy")["opacity"] == 0
assert take("lip1")["opacity"] == 255 and take("lip2")["opacity"] == 255 and take("lipDummy")["opacity"] == 0
assert take("lipStick")["pos"] == [1120, 320]

# The lens ended the eye-shadow painting after its five strokes.
assert take("eyeShade")["opacity"] == 10
assert take("brush")["pos"] == [1120, 320]

pictures = [(e["node"], e["file"]) for e in trace.events("picture")]
assert pictures == [
    ("lenz", "makeUp/0-lenz/2.png"), ("eyeShade", "makeUp/1-eyeShads/1.png"),
    ("chickShade", "makeUp/2-chickShads/3.png"), ("lip1", "makeUp/3-lips/4.png"),
    ("lip2", "makeUp/3-lips/4.png"), ("eyeShade", "makeUp/1-eyeShads/0.png"),
    ("lenz", "makeUp/0-lenz/5.png"),
], pictures
# Each full colour: the chime, then its line.
for line in ("0", "1", "3"):
    done = sound("sounds/make-up/speaking/%s.mp3" % line)
    assert done in trace.sound_frames("sounds/completion.mp3"), line

# On the picture: each colour shows where it belongs on her face (nothing covers it), and it was
# not there before.
def off(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5

def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))

bare, madeup = (os.path.join(sys.argv[2], n) for n in ("bare.png", "madeup.png"))
places = [("lens", "#8e44ad", [(367, 385), (433, 385)]), ("eye shadow", "#4fc3f7", [(361, 406), (439, 406)]),
          ("cheek colour", "#e040fb", [(348, 343), (452, 343)]), ("lipstick", "#c2185b", [(400, 305)])]
for what, colour, points in places:
    for x, y in points:
        before, after = pixel(bare, x, y), pixel(madeup, x, y)
        near, was = off(after, rgb(colour)), off(before, rgb(colour))
        assert near < 60 and was > near + 60, (what, (x, y), before, after)
PY
