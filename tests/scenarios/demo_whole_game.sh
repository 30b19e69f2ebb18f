#!/usr/bin/env bash
# The demo plays the whole game headless from a fresh data folder: every level's scenes in order,
# every level-up popup the game has, the photo saved to the gallery, the final photo scene, and no
# missing asset. Prints the game time and the wall time of the run.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

started=$(date +%s.%N)
status=0
"$TULIP" --headless --demo --trace "$scratch/demo.trace" --data-dir "$data" 2> "$scratch/demo.err" || status=$?
finished=$(date +%s.%N)
expect_status 0 "the demo"

python3 - "$scratch/demo.trace" "$data" "$started" "$finished" <<'PY'
import os, sys
from trace_check import Trace
trace = Trace(sys.argv[1])
data, started, finished = sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
trace.require_none("missing")
scenes = [e["name"] for e in trace.events("scene")]
levels = [
    ["GamePlayCard"],
    ["GamePlayShoping", "GamePlayCake", "GamePlaySceneCakeDressup"],
    ["GamePlayHairWash"],
    ["GamePlayMakeUp"],
    ["GamePlayGirlDressUp"],
    ["GamePlayDayParty", "GamePlayPlay", "GamePlayEating"],
    ["GamePlayPonyHome"],
    ["GamePlayPonyClean"],
    ["GamePlayPonyHairWash"],
    ["GamePlayPonyDressUp"],
]
expected = ["Policy", "Splash", "MainMenu", "GamePlaySceneSelection"] + sum(levels, []) + ["GamePlaySceneSnapShot"]
assert scenes == expected, scenes
entered = [e["name"] for e in trace.events("enter")]
for name in sum(levels, []):
    assert name in entered, name
announced = [e["text"] for e in trace.events("log") if e["text"].startswith("demo: level ")]
assert announced == ["demo: level %d" % k for k in range(1, 11)], announced
# The levels that end with the popup: the spa, the party, the pony's house, its cleaning, its spa.
popups = trace.events("screen", name="LevelUp")
assert len(popups) == 5, popups
gallery = os.path.join(data, "Gallery")
photos = [f for f in os.listdir(gallery) if f.startswith("photo-") and f.endswith(".png")]
assert len(photos) == 1, photos
trace.require("log", text="demo: the final photo is saved")
game_seconds = max(e["t"] for e in trace.events("log"))
print("whole game: %.0f s of game time in %.1f s of wall time" % (game_seconds, finished - started))
PY
