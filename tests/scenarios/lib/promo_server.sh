# The promotion dev server for scenario tests (source after common.sh).
#   start_promo_server [promo_server.py options...]
#       starts tools/promo_server/promo_server.py on a free loopback port (it stops by itself
#       after 60 s; the scenario stops it earlier on exit) and sets $promo_url to its address.
#   stop_promo_server   stops it (also done when the scenario exits).
#   download_promotions runs the level map for 20 s against the server, so that everything is
#       downloaded into $data (its exit menu asks the server; nothing cuts it short); the trace
#       is $scratch/download.trace.
promo_server_pid=""

stop_promo_server() {
    if [ -n "$promo_server_pid" ]; then
        kill "$promo_server_pid" 2> /dev/null || true
        wait "$promo_server_pid" 2> /dev/null || true
        promo_server_pid=""
    fi
}

trap 'stop_promo_server; rm -rf "$scratch"' EXIT

start_promo_server() {
    stop_promo_server
    local port_file="$scratch/promo.port"
    rm -f "$port_file"
    python3 "$TULIP_SOURCE_DIR/tools/promo_server/promo_server.py" --assets "$TULIP_BINARY_DIR/assets" \
        --lifetime 60 --port-file "$port_file" "$@" > "$scratch/promo_server.out" 2>> "$scratch/promo_server.err" &
    promo_server_pid=$!
    local tries=0
    while [ ! -s "$port_file" ]; do
        tries=$((tries + 1))
        # Up to a minute: it decodes the promotion pictures first, slowly on a loaded machine.
        if [ "$tries" -gt 600 ] || ! kill -0 "$promo_server_pid" 2> /dev/null; then
            cat "$scratch/promo_server.err" >&2
            fail "the promotion server did not start"
        fi
        sleep 0.1
    done
    promo_url="http://127.0.0.1:$(cat "$port_file")"
}

download_promotions() {
    run_script download --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 20
quit
SCRIPT
    expect_status 0 "download"
}
