#!/usr/bin/env bash
# The main menu's helping hand stays away while a panel of its own is up over the menu: the
# policy panel on a first start (whose OK is then the move shown), the exit panel, and the
# promotion's full-screen picture. Once the panel goes, the hand shows the play button again.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"

run_script policy --start MainMenu <<'SCRIPT'
wait 20
tapnode btnOk
wait 1
back
wait 20
back
wait 12
quit
SCRIPT
expect_status 0 "the policy panel and the exit panel"
python3 - "$scratch/policy.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
trace.require("move", node="mainAdRoot/modal/btnOk")
hints = trace.events("hint")
# Under the policy panel only its OK is shown; under the exit panel nothing.
under_policy = [h for h in hints if h["f"] < 20 * 30]
assert under_policy and all(h["node"] == "btnOk" for h in under_policy), under_policy
exit_open = 21 * 30 + 10
exit_closed = exit_open + 20 * 30
assert not [h for h in hints if exit_open < h["f"] <= exit_closed], hints
# The exit panel closed: the play button's hand comes back within the next 8 s and a bit.
assert [h for h in hints if h["f"] > exit_closed and h["node"] == "playRoot"], hints
PY

start_promo_server
download_promotions
run_script picture --promo-server "$promo_url" --start MainMenu <<'SCRIPT'
wait 20
quit
SCRIPT
expect_status 0 "the promotion picture"
python3 - "$scratch/picture.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
trace.require("anim", name="adIncoming")
assert not trace.events("hint", node="playRoot"), trace.events("hint")
PY
