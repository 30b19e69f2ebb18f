#!/usr/bin/env python3
"""Measures every sound of the built asset set (EBU R128, ffmpeg's ebur128) against its category's
band: voices -16 LUFS, effects -18, music -23, each within 1 LU, true peak at most -1 dBTP. The
loops (music and looping effects) must also run from their last sample into their first without a
jump. Prints one line per file and the figures per category; exits 1 on any failure.

    check_loudness.py --assets BUILD/assets MANIFEST..."""

import argparse
import os
import sys

from sounds import PEAK_CEILING, TARGETS, TOLERANCE, decode, in_parallel, measure, read_manifests

# The step across the loop point may be no larger than the signal's own larger steps.
SEAM_RATIO = 1.0


def seam(file):
    """The jump from the last sample to the first, against the 99th percentile of steps inside."""
    samples = decode(file)
    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
    typical = max(1, steps[int(len(steps) * 0.99)])
    return abs(samples[0] - samples[-1]) / typical


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("manifests", nargs="+")
    args = parser.parse_args()
    sounds = read_manifests(args.manifests)
    files = [os.path.join(args.assets, sound.path) for sound in sounds]
    measured = in_parallel(lambda f: measure(f) if os.path.exists(f) else None, files)
    seams = in_parallel(lambda pair: seam(pair[1]) if pair[0].loops and os.path.exists(pair[1]) else 0.0,
                        list(zip(sounds, files)))
    failures = 0
    by_category = {}
    for sound, result, jump in zip(sounds, measured, seams):
        if result is None:
            print("FAIL %-60s missing or unreadable (%s)" % (sound.path, sound.where))
            failures += 1
            continue
        loudness, peak = result
        target = TARGETS[sound.category]
        ok = abs(loudness - target) <= TOLERANCE and peak <= PEAK_CEILING and jump <= SEAM_RATIO
        by_category.setdefault(sound.category, []).append((loudness, peak))
        note = " loop seam %.2f" % jump if sound.loops else ""
        print("%s %-60s %-6s %6.1f LUFS %6.1f dBTP%s" % ("ok  " if ok else "FAIL", sound.path, sound.category,
                                                        loudness, peak, note))
        failures += not ok
    for category, values in sorted(by_category.items()):
        loudness = [v[0] for v in values]
        print("%-6s %3d files: %.1f..%.1f LUFS (target %.0f), highest peak %.1f dBTP" % (
            category, len(values), min(loudness), max(loudness), TARGETS[category], max(v[1] for v in values)))
    print("%d of %d outside the band" % (failures, len(sounds)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
