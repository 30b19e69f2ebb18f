#!/usr/bin/env bash
# A touch that starts on the tool the level waits for is the tool's, even where the tool lies over
# the home button: with the door sponge and the roof brush laid over the home button, touches on
# them rub the door and paint the roof to the level-up popup, and a released tool goes back to
# its place in the layout. A touch there while no task waits for a tool leaves for the level map.
# With the real layouts, touches at the tools' old places over the home button stay in the level.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# The built assets, with the two close-ups' last tools moved over the home button at (70, 60).
assets="$scratch/assets"
cp -rs "$(cd "$(dirname "$TULIP")/assets" && pwd)" "$assets"
python3 - "$assets/scenes" <<'PY'
import json, os, sys
for name in ("GamePlayDoorRepair.csb", "GamePlayRoofRepair.csb"):
    path = os.path.join(sys.argv[1], name)
    with open(path) as f:
        layout = json.load(f)
    os.remove(path)
    grid = next(c for c in layout["root"]["children"] if c["name"] == "grid")
    next(c for c in grid["children"] if c["name"] == "btn4")["position"] = [70, 80]
    with open(path, "w") as f:
        json.dump(layout, f)
PY

python3 "$scenario_lib/ponyclean_script.py" > "$scratch/over.in" <<'SCRIPT'
clean-house
wait 2.5
tap 91 560
tap 91 465
tap 91 370
tap 91 275
wait 7.3
drag 70 70 300 300 5
dump doorRepair
spots 70 70 41 450 190 600 450
wait 4.7
roof-rubbish
rub 70 70 500 380 620 380 110
wait 7
quit
SCRIPT
run_script over --assets "$assets" --start GamePlayPonyClean < "$scratch/over.in"
expect_status 0 "tools over the home button"
check_trace "$scratch/over.trace" \
    '!missing' \
    '!scene name=GamePlaySceneSelection' \
    '#1 screen name=LevelUp' \
    'picture file=levelupNumebrs/lev-8.png'
python3 - "$scratch/over.trace" <<'PY'
import sys
from trace_check import Trace, rounded_position, child_node
door = Trace(sys.argv[1]).dumped("doorRepair")[0]
assert rounded_position(child_node(door, "grid/btn4")["pos"]) == [70, 80], child_node(door, "grid/btn4")["pos"]
PY

# While the hammer works no tool is waited for: the same touch is the home button's.
python3 "$scenario_lib/ponyclean_script.py" > "$scratch/hammer.in" <<'SCRIPT'
clean-house
wait 2.5
tap 91 560
tap 91 465
tap 91 370
tap 91 275
wait 1
tap 70 70
wait 1
SCRIPT
run_script hammer --assets "$assets" --start GamePlayPonyClean < "$scratch/hammer.in"
expect_status 0 "home during the hammer"
check_trace "$scratch/hammer.trace" '!missing' '#1 scene name=GamePlaySceneSelection'

# The real layouts: touches at the door sponge's and the roof brush's old places stay in the level.
python3 "$scenario_lib/ponyclean_script.py" > "$scratch/old.in" <<'SCRIPT'
clean-house
wait 2.5
tap 91 560
tap 91 465
tap 91 370
tap 91 275
wait 7.3
tap 91 113
spots 91 185 41 450 190 600 450
wait 4.7
roof-rubbish
tap 76 110
rub 75 185 500 380 620 380 110
wait 7
quit
SCRIPT
run_script old --start GamePlayPonyClean < "$scratch/old.in"
expect_status 0 "old places"
check_trace "$scratch/old.trace" '!missing' '!scene name=GamePlaySceneSelection' '#1 screen name=LevelUp'
