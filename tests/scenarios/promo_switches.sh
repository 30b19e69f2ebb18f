#!/usr/bin/env bash
# The configuration's switches on the main menu (privacy button, overlay flag, what comes in at
# start), exact "on", two "=" in a field, numbers that are not numbers, and an empty field 9.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"
start_promo_server

# Everything downloaded first.
download_promotions
check_trace "$scratch/download.trace" 'setting key=downloadAdImageComplete value=true' \
    'setting key=downloadThumbImageComplete value=true' '!missing'

apps="apps=com.a.one,com.b.two,com.c.three,com.d.four|thumb=$promo_url/images/newImage.png|store=com.p.app|pic=$promo_url/images/adImage.png"
# name | switch fields | privacy button visible | isAdShowing written true | what slides in
cases="off_off|a=off|b=off|false|true|adIncoming
off_on|a=off|b=on|false|true|policyInComing
on_off|a=on|b=off|true|true|adIncoming
on_on|a=on|b=on|true|false|none
capital_and_blank|a=On|b=on |false|true|adIncoming
two_equals|x=y=on|b=off=on|true|false|none"
while IFS='|' read -r name first second privacy showing incoming; do
    run_script "switch_$name" --promo-server "$promo_url" --start MainMenu <<SCRIPT
setting rulesMetaResponce string $first|$second|u=3|l=4|s=2|$apps
wait 8
dump privacyBtn
quit
SCRIPT
    expect_status 0 "switches $name"
    python3 - "$scratch/switch_$name.trace" "$privacy" "$showing" "$incoming" <<'PY' || fail "switches $name"
import sys
from promo_check import *
trace, privacy, showing, incoming = Trace(sys.argv[1]), sys.argv[2] == "true", sys.argv[3] == "true", sys.argv[4]
fail_if_missing(trace)
assert trace.require("tree")["root"]["visible"] is privacy, trace.require("tree")["root"]
written = [e["value"] for e in trace.events("setting", key="isAdShowing")]
assert (True in written) is showing, written
came = [e["name"] for e in trace.events("anim", node="mainAdRoot")]
assert came == ([] if incoming == "none" else [incoming]), came
trace.require("picture", node="ad")
PY
done <<< "$cases"

# Two "=" give the text after the second; a value that is no number keeps the stored one (only
# the launch values of "load" and "show" are written); an
# empty field 9 downloads no promotion picture and leaves its done flag alone.
rm -rf "$data"
start_promo_server --config-text "a=on|b=off|u=v=1|l=4x|s=-2|apps=com.a.one|thumb=|store=com.p|pic="
run_script fields --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 10
quit
SCRIPT
expect_status 0 "configuration fields"
check_trace "$scratch/fields.trace" \
    '#1 setting key=useCase value=1' \
    '!download batch=promotionLoader' \
    '!download batch=thumbLoader' \
    '!setting key=downloadAdImageComplete' \
    '!setting key=downloadThumbImageComplete' \
    'download batch=exitLoader' \
    '!missing'
python3 - "$scratch/fields.trace" <<'PY'
import sys
from promo_check import *
trace = Trace(sys.argv[1])
for key in ("load", "show"):
    assert all(e["f"] == 0 for e in trace.events("setting", key=key)), trace.events("setting", key=key)
PY
echo ok
