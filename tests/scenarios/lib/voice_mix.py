"""The voice mix as a trace shows it: when the spoken lines play (their lengths read from the built
MP3 files, ended early by a stop), whether the praise voice was due at a frame, and the music's
ducking. A spoken line is a file of the asset set's list sounds/voices.txt."""

import functools
import math
import os
import subprocess

from trace_check import lands_after

PRAISE_FOLDER = "sounds/decorate-room/speaking/"
QUIET_FRAMES = 30  # the praise waits a second after a voice
DUCKED = 1.0 / 3


def asset_folder():
    return os.path.join(os.environ["TULIP_BINARY_DIR"], "assets")


@functools.lru_cache(maxsize=None)
def voice_names():
    with open(os.path.join(asset_folder(), "sounds/voices.txt"), encoding="utf-8") as text:
        return frozenset(line.strip() for line in text if line.strip())


@functools.lru_cache(maxsize=None)
def seconds_of(name):
    run = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                          os.path.join(asset_folder(), name)], capture_output=True, text=True, check=True)
    return float(run.stdout)


def voice_name(file):
    """The list's name of a played file (scenes may name it through the "sounds" search path)."""
    for name in (file, "sounds/" + file):
        if name in voice_names():
            return name
    return None


def voice_spans(trace):
    """(first frame, end frame) of every spoken line heard, cut short by a later stop of it or of
    all (in trace order: a stop earlier in the same frame does not count)."""
    spans, playing = [], {}
    for event in trace.lines:
        kind = event.get("ev")
        if kind == "sound" and voice_name(event["file"]):
            start = event["f"]
            playing[event["id"]] = len(spans)
            spans.append((start, start + math.ceil(seconds_of(voice_name(event["file"])) * 30)))
        elif kind in ("sound_stop", "sound_stop_all"):
            ids = [event["id"]] if kind == "sound_stop" else list(playing)
            for id in ids:
                if id in playing:
                    index = playing.pop(id)
                    start, end = spans[index]
                    spans[index] = (start, min(end, event["f"]))
    return spans


def quiet_at(spans, frame, slack=3):
    """True when no voice played within a second before frame, False when one clearly did, None
    when it is too close to call (lengths are known to a frame or two)."""
    near = [(start, end) for start, end in spans if start < frame]
    gap = min((frame - end for start, end in near), default=10 ** 6)
    if gap >= QUIET_FRAMES + slack:
        return True
    if gap <= QUIET_FRAMES - slack:
        return False
    return None


def require_praise_rule(trace, setup, count, lands=lands_after, slack=1):
    """The praise voice every 7 s from setup where it is due: one lands at each due time and none at
    a time a voice is near. Returns (due, skipped)."""
    praise = trace.sound_frames_in(PRAISE_FOLDER)
    spans = [span for span in voice_spans(trace)]
    due = skipped = 0
    for n in range(1, count + 1):
        landed = [f for f in praise if lands(setup, 7 * n, f, slack)]
        others = [s for s in spans if s[0] not in landed]
        frame = setup + round(7 * n * 30)
        quiet = quiet_at(others, frame)
        near = [s for s in others if s[0] < frame and frame - s[1] < 90]
        if quiet is True:
            assert landed, ("a praise was due", n, frame, praise, near)
            due += 1
        elif quiet is False:
            assert not landed, ("a praise over another voice", n, frame, praise, near)
            skipped += 1
    return due, skipped
