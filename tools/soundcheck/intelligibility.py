#!/usr/bin/env python3
"""Decodes every spoken line of the built asset set with an offline recogniser (pocketsphinx, US
English model) and compares what it hears with the line's words: the word error rate per line and
overall. Exits 1 when the overall rate is above --max-wer (a broken voice or a silent file).

    intelligibility.py --assets BUILD/assets [--max-wer R] MANIFEST...
    intelligibility.py --compare MANIFEST...     # the candidate synthesisers on the same lines"""

import argparse
import os
import subprocess
import sys
import tempfile

from sounds import in_parallel, read_manifests, recognise, word_errors, words_of

# The raw candidates, each writing the words of a text file to a WAV file.
CANDIDATES = {
    "festival-slt-hts": lambda words, wav: ["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", words, "-o", wav],
    "espeak-ng": lambda words, wav: ["espeak-ng", "-v", "en+f3", "-s", "150", "-p", "60", "-f", words, "-w", wav],
    "flite": lambda words, wav: ["flite", "-f", words, "-o", wav],
}


def heard_in(audio, folder):
    """What the recogniser hears in any audio file, brought to 16 kHz mono first."""
    wav = os.path.join(folder, os.path.basename(audio) + ".16k.wav")
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", audio, "-ar", "16000", "-ac", "1", wav],
                   check=True)
    return recognise(wav)


def report(lines, heard, show=True):
    errors = total = 0
    for sound, hypothesis in zip(lines, heard):
        reference = words_of(sound.words)
        wrong = word_errors(reference, words_of(hypothesis))
        errors += wrong
        total += len(reference)
        if show:
            print("%5.2f  %-55s %r -> %r" % (wrong / len(reference), sound.path, sound.words, hypothesis))
    return errors / max(1, total)


def compare(lines):
    with tempfile.TemporaryDirectory() as folder:
        for name, command in CANDIDATES.items():
            def render(indexed):
                index, sound = indexed
                words = os.path.join(folder, "%s-%d.txt" % (name, index))
                wav = os.path.join(folder, "%s-%d.wav" % (name, index))
                with open(words, "w", encoding="utf-8") as out:
                    out.write(sound.words + "\n")
                subprocess.run(command(words, wav), check=True, capture_output=True)
                return heard_in(wav, folder)
            heard = in_parallel(render, list(enumerate(lines)))
            print("%-18s overall word error rate %.3f over %d lines" % (name, report(lines, heard, False), len(lines)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets")
    parser.add_argument("--max-wer", type=float, default=1.0)
    parser.add_argument("--compare", action="store_true")
    parser.add_argument("manifests", nargs="+")
    args = parser.parse_args()
    lines = [sound for sound in read_manifests(args.manifests) if sound.category == "voice"]
    if args.compare:
        compare(lines)
        return 0
    with tempfile.TemporaryDirectory() as folder:
        heard = in_parallel(lambda sound: heard_in(os.path.join(args.assets, sound.path), folder), lines)
    rate = report(lines, heard)
    print("overall word error rate %.3f over %d lines (at most %.3f)" % (rate, len(lines), args.max_wer))
    return 1 if rate > args.max_wer else 0


if __name__ == "__main__":
    sys.exit(main())
