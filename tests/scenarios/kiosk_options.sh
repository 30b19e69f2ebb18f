#!/usr/bin/env bash
# Kiosk options: with --no-quit the Back key's exit panel has no "yes" (its place quits nothing),
# without it "yes" ends the game; --help names both kiosk options.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

exit_panel_yes() {
    run_script "$1" --start GamePlayShoping "${@:2}" <<'SCRIPT'
wait 0.5
back
wait 1
dump yes
tapnode yes
wait 1
quit
SCRIPT
}

exit_panel_yes kiosk --no-quit
expect_status 0 "kiosk"
check_trace "$scratch/kiosk.trace" '!missing' '#1 anim name=exitIn' '#1 quit status=0'
python3 - "$scratch/kiosk.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
assert not trace.require("tree")["root"]["visible"], "yes is offered"
# The only quit is the script's own, after the tap's second.
assert trace.require("quit")["f"] > trace.require("tree")["f"] + 30
PY

exit_panel_yes plain
expect_status 0 "plain"
python3 - "$scratch/plain.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
assert trace.require("tree")["root"]["visible"], "yes is not offered"
assert trace.require("quit")["f"] <= trace.require("tree")["f"] + 2
PY

"$TULIP" --help > "$scratch/help.txt" 2>&1 || true
grep -q -- "--fullscreen" "$scratch/help.txt" || fail "--help names --fullscreen"
grep -q -- "--no-quit" "$scratch/help.txt" || fail "--help names --no-quit"
