#!/usr/bin/env bash
# Touches on the main menu: the touch lock, the sound button (also while the lock is off), the
# more-fun store link behind the grown-ups' gate, and the play button pressed twice.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Locked: neither the more-fun button nor the sound button reacts. The lock is taken after the
# promotion overlay has switched touches on (1 s after it is set up).
run_gated locked --start MainMenu <<'SCRIPT'
wait 1.5
setting touchState bool false
tap 240 95
tap 900 60
wait 1
setting touchState bool true
tap 240 95
pass-gate
wait 0.5
tap 900 60
wait 0.5
tap 900 60
wait 0.5
quit
SCRIPT
expect_status 0 "touch lock"
t="$scratch/locked.trace"
check_trace "$t" \
    '#1 url url="market://search?q=pub:Brisklumen"' \
    '#1 setting key=soundState value=false' \
    '#1 picture file=soundOff.png' \
    '!missing'
python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
locked = trace.require("setting", key="touchState", value=False)["f"]
unlocked = trace.events("setting", key="touchState", value=True)[-1]["f"]
# Nothing reacted while locked.
assert all(e["f"] >= unlocked for e in trace.events("url")), "store link opened while locked"
assert not [e for e in trace.events("setting", key="soundState") if locked <= e["f"] < unlocked]
# The first press silences the music, the second makes it heard again.
volumes = [e["volume"] for e in trace.events("music_volume") if e["f"] >= unlocked and "duck" not in e]
assert volumes == [0, 1], volumes
states = [e["value"] for e in trace.events("setting", key="soundState")]
assert states[-2:] == [False, True], states
pictures = [e["file"] for e in trace.events("picture") if e["f"] >= unlocked]
assert pictures[-2:] == ["soundOff.png", "soundOn.png"], pictures
# The store link is opened after the selection sound, once the grown-ups' gate is passed.
url = trace.require("url")["f"]
assert [e for e in trace.events("sound", file="sounds/selection.mp3") if unlocked <= e["f"] < url]
assert trace.require("log", text="grown-ups' gate: passed")["f"] == url
PY

# Play pressed twice: one press animation, one hand-over, the second press finds no listener.
run_script play --start MainMenu <<'SCRIPT'
wait 1
tap 420 151
frames 3
tap 420 151
wait 2
quit
SCRIPT
expect_status 0 "play pressed twice"
check_trace "$scratch/play.trace" \
    '#1 sound file=sounds/selection.mp3' \
    '#1 setting key=touchState value=false' \
    '#1 setting key=isOnMain value=false' \
    '!missing'
python3 - "$scratch/play.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
pressed = trace.require("setting", key="touchState", value=False)["t"]
left = trace.require("setting", key="isOnMain", value=False)["t"]
# The press animation: 0.2 s + 0.15 s + 0.2 s before the hand-over.
assert abs(left - pressed - 0.55) <= 2 / 30 + 1e-9, (pressed, left)
# The menu asks for the banner and shows it once (the level map's exit menu, set up right after,
# sends its own).
import json
names = [json.loads(e["json"])["calling_method_name"] for e in trace.events("bridge_out") if e["t"] >= left]
assert names[:2] == ["loadAdMobBanner", "showAd"], names
assert names.count("loadAdMobBanner") == 2 and names.count("showAd") == 2, names
PY
