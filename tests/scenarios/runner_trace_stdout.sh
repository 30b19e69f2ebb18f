#!/usr/bin/env bash
# A trace on standard output stays pure JSON lines, even when a library prints there (the
# physics library announces itself on stdout when a physics scene starts).
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

"$TULIP" --headless --seconds 8 --trace - --data-dir "$data" > "$scratch/stdout.trace" 2> "$scratch/stderr.log" \
    || fail "run with the trace on standard output"
check_trace "$scratch/stdout.trace" 'first launch' 'scene name=MainMenu' '!missing'
