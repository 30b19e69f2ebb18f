#!/usr/bin/env bash
# The tour (scripts/tour): every screen's screenshots are written into <build>/tour with its
# contact sheet, no run fails and no asset is missing.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

"$TULIP_SOURCE_DIR/scripts/tour" --tulip "$TULIP" --assets "$TULIP_BINARY_DIR/assets" \
    --out "$TULIP_BINARY_DIR/tour" || fail "the tour"
[ -s "$TULIP_BINARY_DIR/tour/index.html" ] || fail "no contact sheet"
