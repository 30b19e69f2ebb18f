#!/usr/bin/env bash
# The main menu's overlay with everything downloaded: Back closes the picture and the next Back
# opens the exit panel; the picture's cross; the thumbnail while the policy panel is up; the
# policy link; Back while the policy panel is up gives the touches back.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"
start_promo_server

download_promotions
check_trace "$scratch/download.trace" 'setting key=downloadAdImageComplete value=true' '!missing'

run_script back --promo-server "$promo_url" --start MainMenu <<'SCRIPT'
wait 8
back
wait 1
back
wait 1
quit
SCRIPT
expect_status 0 "Back on the picture"
python3 - "$scratch/back.trace" <<'PY'
import sys
from promo_check import *
trace = Trace(sys.argv[1])
fail_if_missing(trace)
names = [e["name"] for e in trace.events("anim") if e["node"] in ("mainAdRoot", "exitMenuLandRoot")]
assert names == ["adIncoming", "adOutGoing", "exitIn"], names
trace.require_none("url")
PY

# The picture's cross closes it without a store page. Then the privacy button brings the policy
# panel; the thumbnail under it does nothing; the link opens the policy page once a grown-up has
# passed the gate (a stored address that is no web address is not used); Back while the panel is up sends it away and unlocks.
run_gated policy --promo-server "$promo_url" --start MainMenu <<'SCRIPT'
setting privacyPolicyUrl string file:///etc/passwd
wait 8
tapnode ad/cross
wait 1
tapnode privacyBtn
wait 1
tapnode newImg
wait 1
tapnode modal/link
wait 1
pass-gate
tapnode privacyBtn
wait 1
back
wait 1
quit
SCRIPT
expect_status 0 "policy panel"
python3 - "$scratch/policy.trace" <<'PY'
import sys
from promo_check import *
trace = Trace(sys.argv[1])
fail_if_missing(trace)
urls = [e["url"] for e in trace.events("url")]
assert urls == ["https://www.brisklumen.com/privacy-policy"], urls
names = [e["name"] for e in trace.events("anim", node="mainAdRoot")]
assert names == ["adIncoming", "adOutGoing", "policyInComing", "policyOutGoing", "policyInComing", "policyOutGoing"], names
trace.require_none("anim", node="exitMenuLandRoot")
backed = trace.events("anim", node="mainAdRoot", name="policyOutGoing")[-1]["f"]
lock = [(e["f"], e["value"]) for e in trace.events("setting", key="touchState") if e["f"] >= backed]
assert lock[0] == (backed, False) and lock[-1][1] is True and lock[-1][0] - backed in (15, 16), lock
PY
echo ok
