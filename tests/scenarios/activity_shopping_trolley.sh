#!/usr/bin/env bash
# Every good let go in the middle of the trolley is taken, the five that may also go onto the hint
# hand as the others: a child who puts them all into the trolley gets through the shop.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

script="$scratch/trolley.script"
{
    echo "wait 7.2"
    for i in $(seq 0 11); do echo "dragnode food$i trollyBack 10"; echo "wait 2.2"; done
    echo "wait 1"
    echo "quit"
} > "$script"
status=0
"$TULIP" --headless --script "$script" --trace "$scratch/trolley.trace" --data-dir "$data" \
    --start GamePlayShoping 2> "$scratch/trolley.err" || status=$?
expect_status 0 "shopping into the trolley"
check_trace "$scratch/trolley.trace" \
    '!missing' \
    '#12 sound file=sounds/shopping-scene/put-item-in-basket.mp3' \
    'screen name=GamePlayCake'
