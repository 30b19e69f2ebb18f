# Shared set-up of the scenario tests (source it from a tests/scenarios/*.sh script).
#   run_script NAME [tulip options...] <<'SCRIPT' ... SCRIPT
#       writes the script to $scratch/NAME.script and runs the headless runner on it with
#       --trace $scratch/NAME.trace and --data-dir $data; the exit status is in $status and
#       standard error in $scratch/NAME.err (the script's own status is not disturbed: set -e safe).
#   run_gated NAME [tulip options...] <<'SCRIPT' ... SCRIPT
#       run_script, where each `pass-gate` line becomes the taps that answer the grown-ups' gate
#       open at that point (see gate.py).
#   check_trace TRACE CHECK...   the trace checker (see trace_check.py); fails the scenario.
#   expect_status N [what]       fails the scenario unless $status is N.
#   fail MESSAGE                 fails the scenario.
# The scenario's Python code imports this folder's modules directly (it is on PYTHONPATH).
set -euo pipefail
: "${TULIP:?TULIP must name the tulip executable}"
: "${TULIP_SOURCE_DIR:?TULIP_SOURCE_DIR must name the source tree}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
scenario_lib="$TULIP_SOURCE_DIR/tests/scenarios/lib"
export PYTHONPATH="$scenario_lib${PYTHONPATH:+:$PYTHONPATH}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data="$scratch/data"
status=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

run_script() {
    local name=$1
    shift
    cat > "$scratch/$name.script"
    status=0
    "$TULIP" --headless --script "$scratch/$name.script" --trace "$scratch/$name.trace" \
        --data-dir "$data" "$@" 2> "$scratch/$name.err" || status=$?
}

run_gated() {
    local name=$1
    shift
    cat > "$scratch/$name.gated"
    python3 "$scenario_lib/gate.py" expand "$scratch/$name.gated" "$scratch/$name.expanded" "$data" -- \
        "$TULIP" "$@" || fail "$name: the grown-ups' gate could not be answered"
    run_script "$name" "$@" < "$scratch/$name.expanded"
}

check_trace() {
    python3 "$scenario_lib/trace_check.py" "$@" || fail "trace checks of $1"
}

expect_status() {
    local want=$1
    shift
    [ "$status" -eq "$want" ] || {
        cat "$scratch"/*.err >&2 2> /dev/null || true
        fail "${*:-run}: exit status $status, expected $want"
    }
}
