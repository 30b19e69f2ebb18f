#!/usr/bin/env bash
# A whole run with the promotion server: the splash's two requests, the texts stored and parsed,
# the three pictures downloaded once each, the main menu's picture, thumbnail cycle, store links
# and promotion exit panel, and the level map's promotion exit panel.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/promo_server.sh"
start_promo_server

# The splash asks for both texts at once and hands over to the main menu 6 s after it is entered,
# however far the downloads got; then the level map's exit menu asks again (callForLinks twice).
run_script splash --promo-server "$promo_url" <<'SCRIPT'
wait 7.5
tap 420 151
wait 15
quit
SCRIPT
expect_status 0 "splash to level map"
python3 - "$scratch/splash.trace" "$promo_url" "$data" <<'PY'
import os, sys
from promo_check import *
trace, url, data = Trace(sys.argv[1]), sys.argv[2], sys.argv[3]
fail_if_missing(trace)
entered = trace.require("enter", name="Splash")["f"]
first = [e for e in trace.events("http") if e["f"] == entered - 1 or e["f"] == entered or e["f"] < entered]
assert {e["url"] for e in trace.events("http")} == {url + EXIT_PATH, url + CONFIG_PATH}, trace.events("http")
assert all(e["tag"] == "Get Response" for e in trace.events("http"))
menu = trace.require("scene", name="MainMenu")["f"]
assert abs(menu - entered - 6 * 30) <= 1, (entered, menu)
# Each picture is fetched once in the run, whichever call of callForLinks got it.
for batch, name in (("exitLoader", "exitImage.png"), ("thumbLoader", "newImage.png"), ("promotionLoader", "adImage.png")):
    trace.require_count(1, "download", batch=batch, file=os.path.join(data, name))
    trace.require("download_done", batch=batch, ok=True)
for key in ("downloadExitImageComplete", "downloadThumbImageComplete", "downloadAdImageComplete"):
    assert last_setting(trace, key) is True, key
assert last_setting(trace, "exitImagePath") == os.path.join(data, "exitImage.png")
assert last_setting(trace, "useCase") == 3 and last_setting(trace, "load") == 4 and last_setting(trace, "show") == 2
assert last_setting(trace, "rulesExitMetaResponce").startswith("<ids>com.brisklumen.cakeparty,")
assert last_setting(trace, "rulesMetaResponce").startswith("promoSwitch=on|policySwitch=off|")
# Pixel sizes: the pictures are drawn at the asset set's density.
d = promo_server.DENSITY
sizes = {"exitImage.png": (400 * d, 400 * d), "newImage.png": (300 * d, 300 * d), "adImage.png": (960 * d, 640 * d)}
for name, size in sizes.items():
    width, height, _ = promo_server.read_png(os.path.join(data, name))
    assert (width, height) == size, (name, width, height)
PY

# The main menu with everything downloaded (the stored settings of the run above).
# Every store page waits for the grown-ups' gate: its answer takes 8 of the 21 frames between
# two taps on the thumbnail.
run_gated menu --promo-server "$promo_url" --start MainMenu <<SCRIPT
wait 8
capture $scratch/picture.png
tap 480 320
wait 1
pass-gate
tap 862 540
pass-gate
frames 11
tap 862 540
pass-gate
frames 11
tap 862 540
pass-gate
frames 11
tap 862 540
pass-gate
frames 11
tap 862 540
pass-gate
wait 1
capture $scratch/menu.png
back
wait 1
capture $scratch/exit.png
tapnode exitMenuLandRoot/text/exitAd_0
pass-gate
wait 1
back
wait 1
tapnode exitMenuLandRoot/text/exitAd_1
pass-gate
wait 1
back
wait 1
tapnode exitMenuLandRoot/text/no
wait 1
back
wait 1
tapnode exitMenuLandRoot/text/yes
wait 1
SCRIPT
expect_status 0 "main menu with promotion"
python3 - "$scratch/menu.trace" "$scratch" <<'PY'
import os, sys
from promo_check import *
trace, scratch = Trace(sys.argv[1]), sys.argv[2]
fail_if_missing(trace)
trace.require("picture", node="ad")
trace.require("picture", node="newImg")
trace.require("anim", node="mainAdRoot", name="adIncoming")
# The picture opens its store page once it has slid out.
urls = [e["url"] for e in trace.events("url")]
assert urls[0] == STORE + "com.brisklumen.ponycastle", urls
# Five taps 0.7 s apart on the thumbnail: the app shown, then the next ones in turn.
apps = ["com.brisklumen.dressparty", "com.brisklumen.ponyhome", "com.brisklumen.shoeshop", "com.brisklumen.cityshop"]
thumbs = [u[len(STORE):] for u in urls[1:6]]
start = apps.index(thumbs[0])
assert thumbs == [apps[(start + i) % 4] for i in range(5)], thumbs
# Back brings the promotion exit panel; each tile opens the app whose icon it shows.
trace.require("anim", node="exitMenuLandRoot", name="exitIn")
ids = ["com.brisklumen.cakeparty", "com.brisklumen.crownball", "com.brisklumen.petcare", "com.brisklumen.starnight"]
tile0 = nearest(pixel(os.path.join(scratch, "exit.png"), 370, 310), {"cake": (0xff, 0x8f, 0xb1), "heart": (0x8b, 0xc3, 0x4a)})
assert urls[6] == STORE + (ids[0] if tile0 == "cake" else ids[2]), (tile0, urls[6])
assert urls[7] in (STORE + ids[1], STORE + ids[3]), urls[7]
assert len(urls) == 8, urls
trace.require("quit", status=0)
# The privacy button is up (switch 1 on, switch 2 off) and the policy panel stayed away.
trace.require_none("anim", name="policyInComing")
PY

# The level map's exit menu, with the exit picture complete: the promotion panel and "rate us".
run_gated map --promo-server "$promo_url" --start GamePlaySceneSelection <<'SCRIPT'
wait 6
back
wait 1
tapnode exitMenuLandRoot/text/rateus
pass-gate
wait 1
quit
SCRIPT
expect_status 0 "level map exit menu"
check_trace "$scratch/map.trace" \
    'picture node=exitAd_0' \
    'anim node=exitMenuLandRoot name=exitIn' \
    'anim node=exitMenuLandRoot name=exitOut' \
    'url url="market://details?id=com.brisklumen.TulipMeadowTreat"' \
    '!missing'
echo ok
