#!/usr/bin/env bash
# Exit statuses of the runner and the messages that name the faulty line.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

# Script syntax errors: status 2, the message names the line.
while IFS='|' read -r name line script; do
    run_script "$name" < <(printf '%b' "$script")
    expect_status 2 "$name"
    grep -q "script line $line" "$scratch/$name.err" || fail "$name: message does not name line $line"
done <<'CASES'
unknown_command|2|wait 1\njump 3 4\n
malformed_wait|3|# comment\n\nwait 1s\n
malformed_point|1|tap 10 ten\n
negative_frames|1|frames -1\n
drag_zero_moves|1|drag 1 2 3 4 0\n
missing_argument|1|tilt 0.1 0.2\n
extra_argument|1|back now\n
unknown_key|1|key tab\n
bad_setting_type|1|setting a float 1.5\n
bad_setting_bool|1|setting a bool yes\n
empty_bridge|1|bridge\n
point_beyond_a_float|2|wait 0.1\ntap 1e39 100\n
drag_beyond_a_float|1|drag 0 0 -1e39 0 3\n
tilt_beyond_a_float|1|tilt 0 3.5e38 0\n
point_not_a_number|1|down nan 10\n
point_infinite|1|move 10 inf\n
CASES

# Denormal numbers are numbers: accepted.
run_script denormal <<'SCRIPT'
tap 5e-324 100
tilt 1e-310 0 -1
quit
SCRIPT
expect_status 0 "denormal numbers"

# The first scene is running from frame 0: a first dump or tapnode sees it.
run_script first_dump --start GamePlaySceneSelection <<'SCRIPT'
dump
dump Button_2
tapnode Button_2
quit
SCRIPT
expect_status 0 "dump and tapnode as the first commands"
python3 - "$scratch/first_dump.trace" <<'PY' || fail "first dump"
import sys
from trace_check import Trace
trees = Trace(sys.argv[1]).events("tree")
assert len(trees) == 2 and trees[0]["f"] == 0, trees
assert trees[0]["root"]["type"] == "Scene" and trees[0]["root"]["children"], trees[0]
assert trees[1]["root"]["name"] == "Button_2", trees[1]["root"]["name"]
PY

# A syntax error anywhere stops the run before the first frame: no trace is written.
[ ! -s "$scratch/unknown_command.trace" ] || fail "a script with a syntax error was run"

# Usage errors: status 2 and the usage text.
usage_case() {
    local what=$1
    shift
    status=0
    "$TULIP" "$@" > /dev/null 2> "$scratch/usage.err" || status=$?
    expect_status 2 "$what"
    grep -q "usage: tulip" "$scratch/usage.err" || fail "$what: no usage text"
}
usage_case "unknown option" --headless --fly
usage_case "missing script" --headless --script "$scratch/no-such.script"
usage_case "bad --seconds" --headless --seconds soon
usage_case "negative --seconds" --headless --seconds -1
usage_case "bad --window" --headless --window 0x640
usage_case "bad --ads" --headless --ads real
usage_case "option without value" --headless --trace
usage_case "unknown --start" --headless --start NoSuchScreen
grep -q "known screens" "$scratch/usage.err" || fail "unknown --start does not list the known screens"

# A node path that names nothing: status 3, the message names the line and the path.
run_script missing_node <<'SCRIPT'
wait 0.1
tapnode nowhere/button
tap 1 1
SCRIPT
expect_status 3 "tapnode of a missing path"
grep -q "script line 2" "$scratch/missing_node.err" || fail "missing node: line not named"
grep -q "nowhere/button" "$scratch/missing_node.err" || fail "missing node: path not named"
check_trace "$scratch/missing_node.trace" '#0 quit'

run_script missing_drag_target <<'SCRIPT'
dragnode a b 3
SCRIPT
expect_status 3 "dragnode of a missing path"

run_script missing_dump <<'SCRIPT'
dump no/such/node
SCRIPT
expect_status 3 "dump of a missing path"
grep -q "no/such/node" "$scratch/missing_dump.err" || fail "missing dump: path not named"

# A trace that cannot be written: status 1, nothing is run.
status=0
"$TULIP" --headless --trace "$scratch/no/such/folder/run.trace" --data-dir "$data" 2> /dev/null || status=$?
expect_status 1 "unwritable trace"

# quit ends the run with status 0 at once; later lines do not run.
run_script quits <<'SCRIPT'
quit
tapnode nowhere
SCRIPT
expect_status 0 "quit"
echo "ok"
