#!/usr/bin/env bash
# --layout shows one layout file on a plain scene: the three characters side by side, captured.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

run_script rigs --layout scenes/rigsPreview.csb <<SCRIPT
wait 0.5
capture $scratch/rigs.png
dump
quit
SCRIPT
expect_status 0 "layout preview"
check_trace "$scratch/rigs.trace" '!missing' 'capture ok=true' '#1 quit status=0'
[ -s "$scratch/rigs.png" ] || fail "no capture of the layout"
