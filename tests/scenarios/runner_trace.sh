#!/usr/bin/env bash
# The trace of a scripted run: format, launch first, frame time, settings, bridge, quit.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script basic <<'SCRIPT'
# settings first, then a second of frames
setting soundState bool false
setting level int 4
setting greeting string hello there
wait 1
bridge {"calling_method_name":"onCloseReturn"}
tap 480 320
drag 100 100 200 200 5
tilt 0.1 -0.2 -1
back
key a
background
foreground
frames 3
wait 0
quit
SCRIPT
expect_status 0 "basic script"
t="$scratch/basic.trace"
check_trace "$t" \
    '!missing' 'first launch' \
    '#1 launch' \
    '@0 setting key=soundState value=false' \
    '@0 setting key=level value=4' \
    '@0 setting key="greeting" value="hello there"' \
    '@1.0 bridge_in json={"calling_method_name":"onCloseReturn"}' \
    '#1 quit status=0'

# Frames: bridge at 30; then tap 2, drag 7 (down, 5 moves, up), tilt 1, back 1, key 1,
# background 1, foreground 1, frames 3, wait 0 => quit at 30 + 18 = 48, the last line.
python3 - "$t" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
quit_event = trace.require("quit")
assert quit_event["f"] == 48, quit_event
assert trace.lines[-1] is quit_event, trace.lines[-1]
PY

# --seconds bounds a script: a long wait stops at the limit with status 0.
run_script limited --seconds 0.5 <<'SCRIPT'
wait 10
setting never int 1
SCRIPT
expect_status 0 "--seconds limit"
check_trace "$scratch/limited.trace" 'first launch' '!setting key=never' '!quit'

# --seconds outlasts a short script: the run goes on to the limit.
run_script outlasts --seconds 2 <<'SCRIPT'
setting before int 1
SCRIPT
expect_status 0 "--seconds after the script"
python3 - "$scratch/outlasts.trace" "$data" <<'PY'
import sys
from trace_check import Trace
Trace(sys.argv[1]).require_at(0, "setting", key="before", value=1)
PY

# Without a script the run lasts 60 s of frame time.
status=0
"$TULIP" --headless --trace "$scratch/plain.trace" --data-dir "$data" 2> /dev/null || status=$?
expect_status 0 "run without a script"
python3 - "$scratch/plain.trace" <<'PY'
import json, sys
last = None
for line in open(sys.argv[1]):
    last = json.loads(line)
assert last is not None
PY

# Settings persist in the data folder's store between runs.
run_script reread <<'SCRIPT'
setting level int 4
SCRIPT
[ -f "$data/settings.sqlite" ] || fail "no settings store in the data folder"

# --promo-server is stored for the game; a later run without it clears the address.
run_script promo --promo-server http://127.0.0.1:9/promo <<'SCRIPT'
frames 1
SCRIPT
check_trace "$scratch/promo.trace" 'setting key=promoServer value="http://127.0.0.1:9/promo"'
run_script no_promo <<'SCRIPT'
frames 1
SCRIPT
check_trace "$scratch/no_promo.trace" 'setting key=promoServer value=""'

# capture writes a PNG of the --window size and traces it.
run_script capture --window 480x320 <<SCRIPT
wait 0.1
capture $scratch/shot.png
SCRIPT
expect_status 0 "capture"
check_trace "$scratch/capture.trace" "capture file=\"$scratch/shot.png\" ok=true"
python3 - "$scratch/shot.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (480, 320), (width, height)
PY

# dump emits the running scene's tree.
run_script dump <<'SCRIPT'
wait 0.1
dump
SCRIPT
expect_status 0 "dump"
python3 - "$scratch/dump.trace" <<'PY'
import sys
from trace_check import Trace
root = Trace(sys.argv[1]).require_at(0.1, "tree")["root"]
assert root["type"] == "Scene", root
for key in ("name", "visible", "opacity", "pos", "box", "picture", "children"):
    assert key in root, key
PY

# Text that is not UTF-8 keeps its field, each invalid byte shown as U+FFFD.
printf 'setting greeting string caf\xe9\nbridge {"calling_method_name":"x\xff\xfe"}\ncapture %s/shot-\xc3.png\n' \
    "$scratch" | run_script not_utf8
expect_status 0 "text that is not UTF-8"
python3 - "$scratch/not_utf8.trace" "$scratch" <<'PY'
import sys
from trace_check import Trace
trace, scratch = Trace(sys.argv[1]), sys.argv[2]
trace.require("setting", key="greeting", value="caf\ufffd")
trace.require("bridge_in", json='{"calling_method_name":"x\ufffd\ufffd"}')
trace.require("capture", file=scratch + "/shot-\ufffd.png", ok=True)
PY

# The trace can go to standard output, and keeps it to itself: the physics library's banner
# (printed when a scene with a physics world is made) goes to standard error.
printf 'frames 2\n' > "$scratch/stdout.script"
"$TULIP" --headless --script "$scratch/stdout.script" --trace - --data-dir "$data" --start MainMenu \
    > "$scratch/stdout.trace" 2> /dev/null
check_trace "$scratch/stdout.trace" 'first launch' 'scene name=MainMenu'
echo "ok"
