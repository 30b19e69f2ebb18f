"""The sound lines of the asset manifests (speech, effect, music) and ffmpeg/pocketsphinx helpers
shared by the loudness and intelligibility checks. Standard library only."""

import os
import re
import shlex
import subprocess
from concurrent.futures import ThreadPoolExecutor

# Kept in step with tools/assetgen (loudness.h, sound_recipes.cpp).
TARGETS = {"voice": -16.0, "effect": -18.0, "music": -23.0}
TOLERANCE = 1.0
PEAK_CEILING = -1.0
LOOPING_EFFECTS = {"rub", "brush", "scrub", "pour", "mixer", "shower", "snip"}


class Sound:
    def __init__(self, path, category, words="", loops=False, where=""):
        self.path, self.category, self.words, self.loops, self.where = path, category, words, loops, where


def read_manifests(paths):
    sounds = []
    for manifest in paths:
        with open(manifest, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                fields = shlex.split(line, comments=True)
                if len(fields) < 3:
                    continue
                kind, path = fields[0], fields[1]
                where = "%s:%d" % (manifest, number)
                if kind == "speech":
                    sounds.append(Sound(path, "voice", words=fields[2], where=where))
                elif kind == "effect":
                    sounds.append(Sound(path, "effect", loops=fields[2] in LOOPING_EFFECTS, where=where))
                elif kind == "music":
                    sounds.append(Sound(path, "music", loops="loop" in fields[3:], where=where))
    return sounds


def measure(file):
    """(integrated LUFS, true peak dBTP) of any file ffmpeg reads."""
    run = subprocess.run(["ffmpeg", "-nostdin", "-nostats", "-hide_banner", "-i", file, "-af", "ebur128=peak=true",
                          "-f", "null", "-"], capture_output=True, text=True)
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    integrated = re.findall(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.findall(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if run.returncode != 0 or not integrated or not peak:
        return None
    value = lambda text: -120.0 if text == "-inf" else float(text)
    return value(integrated[-1]), value(peak[-1])


def decode(file):
    """The file's 16-bit samples at its own rate, mixed to mono, as a list of ints."""
    run = subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-i", file, "-f", "s16le", "-ac", "1", "-"],
                         capture_output=True, check=True)
    data = run.stdout
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]


def recognise(wav16k):
    """The words pocketsphinx hears in a 16 kHz mono WAV file."""
    model = "/usr/share/pocketsphinx/model/en-us"
    run = subprocess.run(["pocketsphinx_continuous", "-infile", wav16k, "-hmm", model + "/en-us",
                          "-lm", model + "/en-us.lm.bin", "-dict", model + "/cmudict-en-us.dict",
                          "-logfn", "/dev/null"], capture_output=True, text=True)
    return " ".join(line.strip() for line in run.stdout.splitlines() if line.strip())


def words_of(text):
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def word_errors(reference, heard):
    """Word-level edit distance (substitutions, deletions, insertions)."""
    previous = list(range(len(heard) + 1))
    for i, word in enumerate(reference, 1):
        current = [i]
        for j, other in enumerate(heard, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (word != other)))
        previous = current
    return previous[-1]


def in_parallel(function, items):
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        return list(pool.map(function, items))
