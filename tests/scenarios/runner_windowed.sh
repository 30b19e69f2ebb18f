#!/usr/bin/env bash
# The windowed player under a virtual X display: it opens its window, follows a script, captures
# the window's frame and quits; without a quit, --seconds ends it.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
if ! command -v xvfb-run > /dev/null; then
    echo "skipped: xvfb-run is not installed"
    exit 77
fi
# The X server's GL driver keeps allocations until exit; they are not the player's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

windowed() {
    local name=$1
    shift
    cat > "$scratch/$name.script"
    status=0
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$TULIP" --script "$scratch/$name.script" \
        --trace "$scratch/$name.trace" --data-dir "$data" "$@" 2> "$scratch/$name.err" || status=$?
}

windowed quits --seconds 2 --window 640x400 <<SCRIPT
wait 0.5
tap 320 200
capture $scratch/window.png
quit
SCRIPT
expect_status 0 "windowed run with quit"
check_trace "$scratch/quits.trace" '!missing' 'first launch' '#1 quit status=0' \
    "capture file=\"$scratch/window.png\" ok=true"
python3 - "$scratch/window.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", data[16:24]) == (640, 400), struct.unpack(">II", data[16:24])
PY

windowed limited --seconds 1 <<'SCRIPT'
frames 1
SCRIPT
expect_status 0 "windowed run ended by --seconds"
check_trace "$scratch/limited.trace" 'first launch' '!quit'
echo "ok"
