#!/usr/bin/env bash
# A misbehaving promotion server: each fault gives the built-in panels (policy panel, plain exit
# panel), a log line, no crash and no hang, and the main menu 6 s after the splash is entered.
# Faults on the pictures only clear what the failed picture belonged to.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"

check_text_fault() {
    python3 - "$1" "$2" <<'PY'
import sys
from promo_check import *
trace, fault = Trace(sys.argv[1]), sys.argv[2]
fail_if_missing(trace)
entered = trace.require("enter", name="Splash")["f"]
menu = trace.require("scene", name="MainMenu")["f"]
assert abs(menu - entered - 6 * 30) <= 1, (fault, entered, menu)
# However late the answer comes (the splash stops waiting after 5 s), a line says what happened.
logs = [e["text"] for e in trace.events("log")]
wanted = ["requests abandoned"] if fault == "slow" else ["requests abandoned", "promotion: no exit text"]
assert any(w in text for text in logs for w in wanted), (fault, logs)
trace.require_none("download")
assert last_setting(trace, "rulesMetaResponce") == "NULL", fault
assert last_setting(trace, "rulesExitMetaResponce") == "NULL", fault
# Built-in panels: the policy panel comes in, Back sends it away, the next Back opens the plain panel.
trace.require("anim", node="mainAdRoot", name="policyInComing")
trace.require("anim", node="mainAdRoot", name="policyOutGoing")
trace.require("anim", node="exitMenuRoot", name="exitIn")
trace.require_none("anim", node="exitMenuLandRoot")
trace.require("quit", status=0)
PY
}

for fault in 404 500 slow truncated oversize file-redirect; do
    start_promo_server --fault "$fault" --fault-on config,exit
    run_script "text_$fault" --promo-server "$promo_url" <<'SCRIPT'
wait 8
back
wait 1
back
wait 1
tapnode exitMenuRoot/text/no
wait 1
back
wait 1
tapnode exitMenuRoot/text/yes
wait 1
SCRIPT
    expect_status 0 "text fault $fault"
    check_text_fault "$scratch/text_$fault.trace" "$fault" || fail "text fault $fault"
    [ "$fault" = slow ] && continue
    # Where nothing stops waiting (the level map's exit menu asks), both failures are logged.
    run_script "map_$fault" --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 20
quit
SCRIPT
    expect_status 0 "text fault $fault on the level map"
    python3 - "$scratch/map_$fault.trace" "$fault" <<'PY' || fail "text fault $fault on the level map"
import sys
from promo_check import *
trace, fault = Trace(sys.argv[1]), sys.argv[2]
fail_if_missing(trace)
trace.require_count(2, "http_done")
trace.require_none("download")
status = {"404": 404, "500": 500, "file-redirect": 302}.get(fault)
if status:
    assert all(e["status"] == status for e in trace.events("http_done")), trace.events("http_done")
logs = [e["text"] for e in trace.events("log")]
for wanted in ("promotion: no exit text", "promotion: no configuration"):
    assert any(text.startswith(wanted) for text in logs), (fault, logs)
assert last_setting(trace, "laodingImages") is False
PY
done

# Faults on the pictures, where nothing cuts the downloads short (the level map's exit menu asks).
check_picture_fault() {
    python3 - "$1" "$2" "$3" "$data" <<'PY'
import os, sys
from promo_check import *
trace, fault, failing, data = Trace(sys.argv[1]), sys.argv[2], sys.argv[3].split(","), sys.argv[4]
fail_if_missing(trace)
batches = {"exitImage": ("exitLoader", "exitImage.png", "downloadExitImageComplete", "rulesExitMetaResponce"),
           "thumb": ("thumbLoader", "newImage.png", "downloadThumbImageComplete", None),
           "picture": ("promotionLoader", "adImage.png", "downloadAdImageComplete", "rulesMetaResponce")}
logs = [e["text"] for e in trace.events("log")]
for name, (batch, file, done, text) in batches.items():
    trace.require_count(1, "download", batch=batch)
    if name in failing:
        wanted = "is not a usable PNG" if fault in ("notpng", "undecodable") else "download of " + file + " failed"
        assert any(wanted in line for line in logs), (fault, name, logs)
        assert last_setting(trace, done) is False, (fault, name)
        if text:
            assert last_setting(trace, text) == "NULL", (fault, name)
        assert not os.path.exists(os.path.join(data, file)), (fault, file)
        assert not [f for f in os.listdir(data) if f.startswith(file + ".")], os.listdir(data)
    else:
        assert last_setting(trace, done) is True, (fault, name)
        if text:
            assert last_setting(trace, text) not in (None, "NULL"), (fault, name)
PY
}

for fault in 404 truncated oversize notpng undecodable file-redirect; do
    start_promo_server --fault "$fault" --fault-on exitImage,thumb,picture
    rm -rf "$data"
    run_script "picture_$fault" --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 20
quit
SCRIPT
    expect_status 0 "picture fault $fault"
    check_picture_fault "$scratch/picture_$fault.trace" "$fault" exitImage,thumb,picture || fail "picture fault $fault"
done

# One failed picture clears only its own batch: the others stay complete, their texts stay stored.
for failing in thumb exitImage picture; do
    start_promo_server --fault 500 --fault-on "$failing"
    rm -rf "$data"
    run_script "only_$failing" --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 20
quit
SCRIPT
    expect_status 0 "only $failing fails"
    check_picture_fault "$scratch/only_$failing.trace" 500 "$failing" || fail "only $failing fails"
done
echo ok
