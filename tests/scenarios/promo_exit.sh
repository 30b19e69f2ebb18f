#!/usr/bin/env bash
# The exit menu behind the Back key on the level map: Back twice and the 0.5 s touch lock,
# opening again before the lock is released, Backspace and Escape, Back before a panel exists,
# and closing while the loading screen is up.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"

# Without a server the plain panel is built at once.
run_script twice --start GamePlaySceneSelection <<'SCRIPT'
wait 1
back
wait 1
back
wait 1
back
frames 5
back
frames 5
back
wait 1
key backspace
wait 1
key escape
wait 1
key space
wait 1
quit
SCRIPT
expect_status 0 "Back twice"
python3 - "$scratch/twice.trace" <<'PY'
import sys
from promo_check import *
trace = Trace(sys.argv[1])
fail_if_missing(trace)
moves = [(e["f"], e["name"]) for e in trace.events("anim", node="exitMenuRoot")]
names = [name for _, name in moves]
# back: in, back: out, back: in, back (5 frames later): out, back: in, backspace: out, escape: in.
assert names == ["exitIn", "exitOut", "exitIn", "exitOut", "exitIn", "exitOut", "exitIn"], names
lock = [(e["f"], e["value"]) for e in trace.events("setting", key="touchState") if e["f"] >= moves[0][0]]
# Opening locks the scene at once; closing gives it back 0.5 s (15 frames) later, not at once.
first_close = moves[1][0]
assert (moves[0][0], False) in lock, lock
assert not [v for f, v in lock if first_close <= f < first_close + 15 and v], lock
# (the wait starts counting on the frame after the key's)
assert (first_close + 15, True) in lock or (first_close + 16, True) in lock, lock
# Closed and opened again within 0.5 s: the earlier release does not unlock the open panel.
second_close, reopened, last_close = moves[3][0], moves[4][0], moves[5][0]
assert not [v for f, v in lock if reopened <= f < last_close and v], lock
# The space key changes nothing; the panel is open at the end, the scene locked.
assert lock[-1][1] is False, lock
PY

# Back before the panel is built: the exit picture counts as complete, so the exit menu waits for
# the server's answer, which is slow; meanwhile neither Back nor a touch does anything.
# (The screen is set up before a script's first line, so the flag is stored by a run before.)
run_script flag <<'SCRIPT'
setting downloadExitImageComplete bool true
SCRIPT
start_promo_server --fault slow --slow-seconds 20
run_script early --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 1
back
wait 0.5
tap 480 300
wait 0.5
quit
SCRIPT
expect_status 0 "Back before a panel"
check_trace "$scratch/early.trace" 'http url="'"$promo_url"'/brisklumen_extra/universal/back_exit.xml"' \
    '!http_done url="'"$promo_url"'/brisklumen_extra/universal/back_exit.xml"' \
    '!anim name=exitIn' '!anim node=exitMenuRoot' '!url' '!missing'
stop_promo_server

# While the loading screen is up, closing keeps the banner hidden and the scene unscaled.
run_script loading --start GamePlaySceneSelection <<'SCRIPT'
setting scaleY bool true
setting adData int 64
setting isOnLoading bool true
wait 1
back
wait 1
tapnode exitMenuRoot/text/no
wait 1
quit
SCRIPT
expect_status 0 "loading screen"
python3 - "$scratch/loading.trace" <<'PY'
import sys
from promo_check import *
trace = Trace(sys.argv[1])
fail_if_missing(trace)
closed = trace.require("anim", node="exitMenuRoot", name="exitOut")["f"]
after = [json.loads(e["json"])["calling_method_name"] for e in trace.events("bridge_out") if e["f"] == closed - 1 or e["f"] == closed]
assert after[-2:] == ["showAd", "hideAd"], after
PY

# A tap on "yes" just after Back closed the panel, while it still slides away, does not quit:
# on the level map's exit menu and on the main menu's overlay (after its policy panel).
for where in GamePlaySceneSelection MainMenu; do
    before="wait 1"
    [ "$where" = MainMenu ] && before=$'wait 1\nback'
    run_script "closing_$where" --start "$where" <<SCRIPT
$before
wait 1
back
wait 1
back
frames 1
tapnode exitMenuRoot/text/yes
wait 0.5
dump
quit
SCRIPT
    expect_status 0 "closing panel on $where"
    python3 - "$scratch/closing_$where.trace" <<'PY' || fail "closing panel on $where"
import sys
from promo_check import *
trace = Trace(sys.argv[1])
fail_if_missing(trace)
names = [e["name"] for e in trace.events("anim", node="exitMenuRoot")]
assert names[-2:] == ["exitIn", "exitOut"], names
tree = trace.require("tree")
assert not [e for e in trace.events("quit") if e["f"] < tree["f"]], "the game quit"
PY
done
echo ok
