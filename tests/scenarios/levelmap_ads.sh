#!/usr/bin/env bash
# Banner and interstitial messages through the runner: the banner-size report from the host
# side, and the loading screen that covers the first scene of a level, by use case, closed by
# the host's "onCloseReturn" (desktop stand-in with --ads test) early or after it has gone; a
# host without an ad provider shows no loading screen (its own timer is covered by unit tests).
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

checks() {
    python3 - "$@" <<'PY'
import sys
from trace_check import Trace, bridge_named

def has_loading_screen(tree):
    return tree.get("picture") == "Adloading/bg.png" or any(has_loading_screen(c) for c in tree["children"])

def frames_after(trace, start, name):
    return [e["f"] - start for e in bridge_named(trace, name) if e["f"] >= start]

def flag_after(trace, start, value):
    return [e["f"] - start for e in trace.events("setting", key="isOnLoading", value=value) if e["f"] >= start]

kind, path = sys.argv[1], sys.argv[2]
trace = Trace(path)
trace.require_none("missing")
if kind == "banner":
    asked = bridge_named(trace, "loadAdMobBanner")
    assert asked, "no banner request"
    report = bridge_named(trace, "returnFromBanner", ev="bridge_in")[0]
    trace.require("setting", key="adData", value=90)
    scale_known = trace.require("setting", key="scaleY", value=True)
    assert scale_known["f"] == report["f"], (report, scale_known)
    assert report["f"] in [e["f"] for e in bridge_named(trace, "hideAd")], "no hideAd after the report"
    trace.require("log", text="breaked here")
    trace.require("log", text="scale of scene 0.859375")
    sys.exit(0)

if kind == "absent":
    assert not bridge_named(trace, "requestAdMobInterstitial") and not bridge_named(trace, "loadAdMobInterstitial")
    trace.require_none("setting", key="isOnLoading")
    assert not has_loading_screen(trace.events("tree")[0]["root"]), "a loading screen without an ad provider"
    sys.exit(0)

opened = bridge_named(trace, "requestAdMobInterstitial")
assert len(opened) == 1, opened
start = opened[0]["f"]
assert flag_after(trace, start, True) == [0]
trees = trace.events("tree")
assert has_loading_screen(trees[0]["root"]), "the loading screen is not up"
assert not has_loading_screen(trees[-1]["root"]), "the loading screen is still up"
ask, close = int(sys.argv[3]), int(sys.argv[4])
assert frames_after(trace, start, "loadAdMobInterstitial") == [ask], frames_after(trace, start, "loadAdMobInterstitial")
if kind == "early":
    # The host closes the ad 2 s after it was asked for: the timer's close never comes.
    closed = trace.require("log", text="i am called onCloseReturn")["f"] - start
    assert closed == ask + 60, closed
    assert flag_after(trace, start, False) == [closed], flag_after(trace, start, False)
    assert close not in frames_after(trace, start, "showAd"), frames_after(trace, start, "showAd")
    # The banner reported meanwhile squeezes the scene: 1 - 90 / 640 of its height.
    layer = trees[-1]["root"]["children"][0]
    assert abs(layer["box"][3] - 640 * 0.859375) < 0.5, layer["box"]
elif kind == "late":
    # The screen has closed itself; the late call only lowers the flag again.
    late = trace.require("log", text="i am called onCloseReturn")["f"] - start
    assert late == ask + 60, late
    assert flag_after(trace, start, False) == [close, late], flag_after(trace, start, False)
PY
}

# The banner-size report, sent by hand and answered by the stand-in.
run_script banner_by_hand --start MainMenu <<'SCRIPT'
wait 1
tap 420 151
wait 1
bridge {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}}
wait 0.5
quit
SCRIPT
expect_status 0 "banner by hand"
checks banner "$scratch/banner_by_hand.trace"

run_script banner_stand_in --start MainMenu --ads test <<'SCRIPT'
wait 1
tap 420 151
wait 2
quit
SCRIPT
expect_status 0 "banner from the stand-in"
checks banner "$scratch/banner_stand_in.trace"

# Use case, ads mode, how it closes, frames from opening to the ask and to the close.
cases=(
    "2 none absent 0 0"
    "3 none absent 0 0"
    "2 test early 60 180"
    "3 test late 6 12"
)
for row in "${cases[@]}"; do
    read -r use_case ads kind ask close <<< "$row"
    name="loading_${use_case}_$ads"
    run_script "$name" --start GamePlayShoping --ads "$ads" <<SCRIPT
setting useCase int $use_case
wait 0.1
dump
wait 7
dump
quit
SCRIPT
    expect_status 0 "$name"
    checks "$kind" "$scratch/$name.trace" "$ask" "$close" || fail "$name"
done
