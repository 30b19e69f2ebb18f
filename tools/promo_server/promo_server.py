#!/usr/bin/env python3
"""Promotion dev server: hands the game a promotion configuration, an exit-menu text and the three
promotion pictures on a loopback port, with switches that make it misbehave.

    python3 tools/promo_server/promo_server.py [--port 0] [--assets DIR] [--fault NAME] ...
    build/tulip --promo-server http://127.0.0.1:PORT

It listens on 127.0.0.1 only; port 0 picks a free port. The first line on standard output is
"listening http://127.0.0.1:PORT". It stops by itself after --lifetime seconds (default 300).
Pictures: the icon sheets are put together from the asset generator's tiles
(promo/server/exitIcon0..3.png, thumbIcon0..3.png in the build's asset folder), the promotion
picture is promo/server/promoPicture.png.

Faults (--fault), applied to the requests named by --fault-on (default: all):
  404, 500        that status with a short body
  slow            the answer comes after --slow-seconds (default 12, longer than the game waits)
  truncated       the body is cut off half-way (the declared length is the full one)
  oversize        a body declared and sent far over the game's size caps
  notpng          pictures are an HTML page instead of a PNG (texts are served as usual)
  undecodable     pictures are whole PNG files (signature, header, chunks, end) whose image data
                  does not decode (texts are served as usual)
  file-redirect   a redirect to a file:// address
"""

import argparse
import http.server
import os
import sys
import threading
import time

from png_rgba import png_chunk, read_png, write_png

CONFIG_PATH = "/brisklumen_extra/universal/start_universal_landscape.txt"
EXIT_PATH = "/brisklumen_extra/universal/back_exit.xml"
# Pixels per design unit of the asset set's pictures, which the sheets are cut from.
DENSITY = 2
PICTURE_PATHS = {
    "exitImage": "/images/exitImage.png",
    "thumb": "/images/newImage.png",
    "picture": "/images/adImage.png",
}
TARGETS = {"config": CONFIG_PATH, "exit": EXIT_PATH, **PICTURE_PATHS}
FAULTS = ["none", "404", "500", "slow", "truncated", "oversize", "notpng", "undecodable", "file-redirect"]

DEFAULT_CONFIG = (
    "promoSwitch=on|policySwitch=off|useCase=3|load=4|show=2|"
    "apps=com.brisklumen.dressparty,com.brisklumen.ponyhome,com.brisklumen.shoeshop,com.brisklumen.cityshop|"
    "thumb={base}/images/newImage.png|promoStore=com.brisklumen.ponycastle|promoImage={base}/images/adImage.png\n"
)
DEFAULT_EXIT = (
    "<ids>com.brisklumen.cakeparty,com.brisklumen.crownball,com.brisklumen.petcare,com.brisklumen.starnight"
    "</ids><img>{base}/images/exitImage.png</img>\n"
)
OVERSIZE_BYTES = 64 << 20


def undecodable(picture):
    """The picture's signature and header, then image data that is not a compressed stream."""
    header = picture[:8 + 4 + 4 + 13 + 4]
    return header + png_chunk(b"IDAT", b"not image data " * 64) + png_chunk(b"IEND", b"")


def sheet(paths, side):
    """Four square tiles of `side` design units as a 2 x 2 sheet: tile 0 top left, 1 top right,
    2 bottom left, 3 bottom right."""
    side *= DENSITY
    tiles = []
    for path in paths:
        width, height, rows = read_png(path)
        if (width, height) != (side, side):
            raise ValueError("%s: %dx%d, expected %dx%d" % (path, width, height, side, side))
        tiles.append(rows)
    rows = []
    for top in (0, 2):
        for y in range(side):
            rows.append(tiles[top][y] + tiles[top + 1][y])
    return write_png(2 * side, 2 * side, rows)


def load_pictures(assets):
    folder = os.path.join(assets, "promo", "server")
    return {
        "exitImage": sheet([os.path.join(folder, "exitIcon%d.png" % i) for i in range(4)], 200),
        "thumb": sheet([os.path.join(folder, "thumbIcon%d.png" % i) for i in range(4)], 150),
        "picture": open(os.path.join(folder, "promoPicture.png"), "rb").read(),
    }


# --- serving

class PromoHandler(http.server.BaseHTTPRequestHandler):
    server_version = "promo_server"

    def log_message(self, fmt, *args):
        sys.stderr.write("promo_server: %s\n" % (fmt % args))

    def do_GET(self):
        settings = self.server.settings
        path = self.path.split("?", 1)[0]
        target = next((name for name, known in TARGETS.items() if known == path), None)
        if target is None:
            return self.answer(404, b"no such promotion file\n", "text/plain")
        body, kind = self.server.bodies[target]
        fault = settings.fault if target in settings.fault_on else "none"
        if fault in ("notpng", "undecodable") and target not in PICTURE_PATHS:
            fault = "none"
        if fault in ("404", "500"):
            return self.answer(int(fault), b"promotion server fault\n", "text/plain")
        if fault == "file-redirect":
            self.send_response(302)
            self.send_header("Location", "file:///etc/passwd")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if fault == "slow":
            self.server.stopping.wait(settings.slow_seconds)
        if fault == "notpng":
            return self.answer(200, b"<html><body>This is not a picture.</body></html>\n", "image/png")
        if fault == "undecodable":
            return self.answer(200, undecodable(body), kind)
        if fault == "truncated":
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return None
        if fault == "oversize":
            return self.send_oversize(kind)
        return self.answer(200, body, kind)

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_oversize(self, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(OVERSIZE_BYTES))
        self.end_headers()
        block = b"x" * (1 << 20)
        try:
            for _ in range(OVERSIZE_BYTES // len(block)):
                if self.server.stopping.is_set():
                    break
                self.wfile.write(block)
        except (BrokenPipeError, ConnectionResetError):
            pass


class PromoServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def parse_arguments(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_assets = os.path.join(os.environ.get("TULIP_BINARY_DIR", os.path.join(here, "..", "..", "build")), "assets")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: a free one)")
    parser.add_argument("--assets", default=default_assets, help="the build's asset folder")
    parser.add_argument("--fault", choices=FAULTS, default="none")
    parser.add_argument("--fault-on", default="all",
                        help="comma list of %s, or all" % ",".join(TARGETS))
    parser.add_argument("--slow-seconds", type=float, default=12.0)
    parser.add_argument("--lifetime", type=float, default=300.0, help="seconds until it stops by itself")
    parser.add_argument("--config-text", default=DEFAULT_CONFIG,
                        help="the configuration text; {base} stands for http://127.0.0.1:PORT")
    parser.add_argument("--exit-text", default=DEFAULT_EXIT, help="the exit-menu text; {base} as above")
    parser.add_argument("--port-file", help="also write the port into this file")
    settings = parser.parse_args(argv)
    names = list(TARGETS) if settings.fault_on == "all" else settings.fault_on.split(",")
    unknown = [name for name in names if name not in TARGETS]
    if unknown:
        parser.error("unknown --fault-on names: %s" % ",".join(unknown))
    settings.fault_on = set(names)
    return settings


def main(argv):
    settings = parse_arguments(argv)
    try:
        pictures = load_pictures(settings.assets)
    except (OSError, ValueError) as error:
        sys.stderr.write("promo_server: cannot make the pictures from %s: %s\n" % (settings.assets, error))
        return 1
    server = PromoServer(("127.0.0.1", settings.port), PromoHandler)
    port = server.server_address[1]
    base = "http://127.0.0.1:%d" % port
    server.settings = settings
    server.stopping = threading.Event()
    server.bodies = {
        "config": (settings.config_text.replace("{base}", base).encode("utf-8"), "text/plain"),
        "exit": (settings.exit_text.replace("{base}", base).encode("utf-8"), "text/xml"),
        **{name: (data, "image/png") for name, data in pictures.items()},
    }

    def stop_later():
        time.sleep(max(settings.lifetime, 0))
        server.stopping.set()
        server.shutdown()

    threading.Thread(target=stop_later, daemon=True).start()
    if settings.port_file:
        with open(settings.port_file + ".part", "w") as handle:
            handle.write("%d\n" % port)
        os.replace(settings.port_file + ".part", settings.port_file)
    print("listening %s" % base, flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
