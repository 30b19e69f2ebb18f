#!/usr/bin/env bash
# The level map's pointing hand: hidden when the map is shown, up 4 s later on the first visit of
# a launch (and the flag written off), hidden on the second visit; a new launch shows it again.
# The main menu's play button hands over to the map, the map's home button goes back.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

visit_twice() {
    run_script "$1" --start GamePlaySceneSelection <<'SCRIPT'
wait 1
dump handPointing
wait 3.2
dump handPointing
# home, then the main menu's play button back to the map
tap 80 60
wait 2
tap 420 151
wait 6
dump handPointing
quit
SCRIPT
    expect_status 0 "$1"
}

check_visits() {
    python3 - "$scratch/$1.trace" <<'PY'
import sys
from trace_check import Trace
trace = Trace(sys.argv[1])
trace.require_none("missing")
shown = [e["root"]["visible"] for e in trace.events("tree")]
assert shown == [False, True, False], shown
# Written off once, when the hand came up 4 s after the map was shown.
writes = trace.events("setting", key="kSelectionHandAppear", value=False)
ready = trace.require("ready", name="GamePlaySceneSelection")
assert len(writes) == 1, writes
assert writes[0]["f"] - ready["f"] == 120, (ready, writes)
# Map -> main menu -> map, each through the 0.5 s fade.
names = [(e["name"], e["fade"]) for e in trace.events("scene")][-3:]
assert names == [("GamePlaySceneSelection", 0.0), ("MainMenu", 0.5), ("GamePlaySceneSelection", 0.5)], names
trace.require("sound", file="sounds/selection.mp3")
PY
}

visit_twice first
check_visits first
# Same data folder, new launch: the launch values bring the hand back.
visit_twice relaunch
check_visits relaunch
