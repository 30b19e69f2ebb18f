#!/usr/bin/env bash
# Launch: the launch values in their order, the start screen, the splash 0.4 s later with a
# 0.5 s fade, the main menu 6 s after the splash is entered, the promotion settings reset.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script launch <<'SCRIPT'
wait 9
quit
SCRIPT
expect_status 0 "launch"
t="$scratch/launch.trace"
check_trace "$t" \
    'first launch' \
    '@0 scene name=Policy fade=0' \
    '#1 scene name=Splash fade=0.5' \
    '#1 scene name=MainMenu fade=0.5' \
    '#1 log text="load next scene crash"' \
    '!missing'

python3 - "$t" <<'PY'
import sys
from trace_check import Trace, require_seconds_near

trace = Trace(sys.argv[1])

# The launch values, in order, as one run of writes right after the start screen is made.
launch = [("scaleY", False), ("adData", 0), ("totalCoins", 20), ("currentLevel", 0),
          ("soundState", True), ("effectState", True), ("touchState", True), ("bannerAllowed", False),
          ("kSelectionHandAppear", True), ("useCase", 2), ("load", 5), ("show", 1)]
settings = [(e["key"], e["value"]) for e in trace.events("setting") if e["t"] == 0]
start = next(i for i, s in enumerate(settings) if s == launch[0])
assert settings[start:start + len(launch)] == launch, settings
for key, value in launch:
    assert type(value) is type(dict(settings)[key]), key

# The start screen shows for 0.4 s; the splash is asked for then, with a 0.5 s fade.
policy_ready = trace.require("ready", name="Policy")["t"]
splash_asked = trace.require("scene", name="Splash")["t"]
require_seconds_near(splash_asked - policy_ready, 0.4, "splash asked for")
splash_entered = trace.require("enter", name="Splash")["t"]
splash_ready = trace.require("ready", name="Splash")["t"]
require_seconds_near(splash_ready - splash_entered, 0.5, "splash transition finished")

# The promotion strings and download flags start fresh in the splash's set-up.
for key in ["rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"]:
    assert trace.events("setting", key=key, value="NULL"), key
for key, value in [("laodingImages", True), ("downloadAdImageComplete", False),
                   ("downloadExitImageComplete", False), ("downloadThumbImageComplete", False)]:
    assert trace.events("setting", key=key, value=value), key

# The logo animation plays when the fade ends; the jingle a second later.
require_seconds_near(trace.require("anim", name="timeLineSN", loop=False)["t"] - splash_ready, 0, "logo animation", 2)
require_seconds_near(trace.require("sound", file="allPubSounds/brisk-lumen.mp3")["t"] - splash_ready, 1.0, "jingle", 2)

# The main menu comes 6 s after the splash was entered (5 s of download time, then 1 s).
require_seconds_near(trace.require("log", text="load next scene crash")["t"] - splash_entered, 5.0, "download time over")
require_seconds_near(trace.require("scene", name="MainMenu")["t"] - splash_entered, 6.0, "main menu asked for", 2)
PY
