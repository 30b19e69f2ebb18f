#!/usr/bin/env bash
# The photo album on the main menu (no gate: it is the child's): an empty gallery shows the empty
# page; photos come newest first, six a page, swiped through; a tap shows one full screen and a
# tap goes back; a file that is not a whole PNG is skipped and logged; 500 photos open on their
# first page. The parents' corner deletes photos.
source "$TULIP_SOURCE_DIR/tests/scenarios/lib/common.sh"

album_nodes() {
    python3 - "$@" <<'PY'
import sys
from trace_check import Trace, tree_nodes
# Per dump: the shown photos' files (by position) and the names of the album's nodes.
for dump in Trace(sys.argv[1]).events("tree"):
    nodes = tree_nodes(dump)
    print(" ".join(sorted(n["name"] for n in nodes if n["name"].startswith("album") and n["visible"])))
PY
}

# No photos at all.
run_script empty --start MainMenu <<'SCRIPT'
wait 1.5
tapnode albumButton
dump photoAlbum
tapnode albumClose
wait 0.5
quit
SCRIPT
expect_status 0 "empty"
check_trace "$scratch/empty.trace" '!missing' '#1 screen name=PhotoAlbum' '!screen name=GrownUpGate'
album_nodes "$scratch/empty.trace" | grep -qx "albumClose albumEmpty albumPage" || fail "empty page: $(album_nodes "$scratch/empty.trace")"

# Thirteen photos and a broken one among them (the newest): pages of 6, 6 and 1.
gallery="$data/Gallery"
python3 - "$gallery" 13 <<'PY'
import os, sys, struct, zlib
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder, exist_ok=True)
def png(width, height, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
for i in range(count):
    path = os.path.join(folder, "photo-20260101-0000%02d.png" % i)
    with open(path, "wb") as f:
        f.write(png(96, 64, (10 * i, 100, 200)))
    os.utime(path, (1000000 + i, 1000000 + i))
broken = os.path.join(folder, "photo-20260101-000099.png")
with open(broken, "wb") as f:
    f.write(png(96, 64, (0, 0, 0))[:60])
os.utime(broken, (2000000, 2000000))
PY
run_script pages --start MainMenu <<'SCRIPT'
wait 1.5
tapnode albumButton
dump photoAlbum
drag 800 300 200 300 5
dump photoAlbum
drag 800 300 200 300 5
dump photoAlbum
drag 800 300 200 300 5
dump photoAlbum
drag 200 300 800 300 5
tapnode albumPage/albumFrame0
dump photoAlbum
tap 480 320
dump photoAlbum
quit
SCRIPT
expect_status 0 "pages"
check_trace "$scratch/pages.trace" '!missing' '#1 log text="album: skipped photo-20260101-000099.png: not a whole PNG"'
python3 - "$scratch/pages.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
dumps = Trace(sys.argv[1]).events("tree")
def photos(dump):
    return [n["name"] for n in tree_nodes(dump) if n["name"].startswith("albumPhoto")]
counts = [len(photos(d)) for d in dumps]
# Newest first, the broken newest file left out.
first = [n["picture"].rsplit("/", 1)[-1] for n in tree_nodes(dumps[0]) if n["name"].startswith("albumPhoto")]
assert first == ["photo-20260101-0000%02d.png" % i for i in range(12, 6, -1)], first
# Pages of 6, 6, 1; a swipe past the last page stays; back one page, then the first photo full screen.
assert counts == [6, 6, 1, 1, 6, 6], counts
full = [n for n in tree_nodes(dumps[4]) if n["name"] == "albumFullPhoto"]
assert full and full[0]["box"][2] > 800 and full[0]["picture"].endswith("photo-20260101-000006.png"), full
assert not [n for n in tree_nodes(dumps[5]) if n["name"] == "albumFull"], "full screen stays"
PY

# The parents' corner deletes the newest photo.
run_gated delete --start MainMenu <<'SCRIPT'
wait 1.5
tapnode parentsButton
pass-gate
tapnode cornerPhotos
dump photoAlbum
tapnode photoAlbum/albumPage/albumFrame0
dump photoAlbum
quit
SCRIPT
expect_status 0 "delete"
check_trace "$scratch/delete.trace" '!missing' '#1 log text="album: deleted photo-20260101-000012.png"'
[ ! -e "$gallery/photo-20260101-000012.png" ] || fail "the deleted photo is still in the gallery"
[ "$(ls "$gallery" | wc -l)" -eq 13 ] || fail "one photo deleted: $(ls "$gallery" | wc -l) left"

# 500 photos: the album opens on the six newest.
rm -rf "$gallery"
python3 - "$gallery" <<'PY'
import os, shutil, sys, struct, zlib
folder = sys.argv[1]
os.makedirs(folder)
raw = b"".join(b"\0" + bytes((200, 120, 160)) * 960 for _ in range(640))
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 960, 640, 8, 2, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
for i in range(500):
    path = os.path.join(folder, "photo-2026%04d.png" % i)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (1000000 + i, 1000000 + i))
PY
run_script many --start MainMenu <<'SCRIPT'
wait 1.5
tapnode albumButton
dump photoAlbum
quit
SCRIPT
expect_status 0 "many"
check_trace "$scratch/many.trace" '!missing'
python3 - "$scratch/many.trace" <<'PY'
import sys
from trace_check import Trace, tree_nodes
trace = Trace(sys.argv[1])
assert not [e for e in trace.events("log") if e["text"].startswith("album: skipped")]
photos = [n["picture"] for n in tree_nodes(trace.require("tree")) if n["name"].startswith("albumPhoto")]
assert [p.rsplit("/", 1)[-1] for p in photos] == ["photo-2026%04d.png" % i for i in range(499, 493, -1)], photos
PY
