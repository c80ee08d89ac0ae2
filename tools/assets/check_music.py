#!/usr/bin/python3
"""Listens to the committed music loops the way a player's decoder does and checks what a
player would hear: long enough, stereo at 44.1 kHz, no click or jump in loudness where the loop
starts again, no clipping, no long silence, and quieter than the effects so they stay audible.

    check_music.py ASSETS                 check, one line per finding; exit 1 if any fails
    check_music.py ASSETS --pictures DIR  also write a spectrogram of each track into DIR
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402

MIN_SECONDS = 60.0
JOIN_LOUDNESS_DB = 1.0
UNDER_EFFECTS_DB = 6.0
SILENCE_DB = -45.0
SILENCE_SECONDS = 0.5


def decode(path):
    """Samples as floats, shape (channels, n), and the rate, through LAME's gapless decoder."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, out], check=True)
        with wave.open(out) as w:
            rate, channels, n = w.getframerate(), w.getnchannels(), w.getnframes()
            x = np.frombuffer(w.readframes(n), "<i2").astype(np.float64) / 32768.0
    return x.reshape(-1, channels).T, rate


def loudness_db(x):
    return 20 * np.log10(max(np.sqrt(np.mean(x ** 2)), 1e-9))


def sounding(x):
    """An effect without its silent lead-in and tail."""
    mono = np.abs(x).max(axis=0)
    on = np.nonzero(mono > 0.02 * mono.max())[0]
    return x[:, on[0]:on[-1] + 1] if len(on) else x


def check_track(path, rate_x, effects_db):
    x, rate = rate_x
    name = os.path.basename(path)
    problems = []
    seconds = x.shape[1] / rate
    if seconds < MIN_SECONDS:
        problems.append("%s lasts %.1f s, under %.0f s" % (name, seconds, MIN_SECONDS))
    if rate != 44100 or x.shape[0] != 2:
        problems.append("%s is %d Hz with %d channel(s), not 44.1 kHz stereo" % (name, rate, x.shape[0]))
    elif np.allclose(x[0], x[1]):
        problems.append("%s has the same sound on both channels" % name)
    peak = np.abs(x).max()
    if peak >= 0.999:
        problems.append("%s clips (peak %.3f)" % (name, peak))
    # the join: playing on from the last sample into the first must look like any other step
    steps = np.abs(np.diff(x, axis=1))
    typical = np.percentile(steps, 90, axis=1)
    join = np.abs(x[:, 0] - x[:, -1])
    if np.any(join > typical):
        problems.append("%s jumps at the loop point (%s against a typical step of %s)"
                        % (name, np.round(join, 4), np.round(typical, 4)))
    first, last = loudness_db(x[:, :rate]), loudness_db(x[:, -rate:])
    if abs(first - last) > JOIN_LOUDNESS_DB:
        problems.append("%s: the last second is %.1f dB and the first %.1f dB" % (name, last, first))
    window = int(SILENCE_SECONDS * rate)
    quiet = [i for i in range(0, x.shape[1] - window, window // 2) if loudness_db(x[:, i:i + window]) < SILENCE_DB]
    if quiet:
        problems.append("%s is silent at %.1f s" % (name, quiet[0] / rate))
    level = loudness_db(x)
    if effects_db - level < UNDER_EFFECTS_DB:
        problems.append("%s is %.1f dB, only %.1f dB under the effects (%.1f dB)"
                        % (name, level, effects_db - level, effects_db))
    summary = "%s: %.1f s, peak %.2f, %.1f dB (effects %.1f dB), join %.4f (typical %.4f), first/last second %.1f/%.1f dB" % (
        name, seconds, peak, level, effects_db, join.max(), typical.min(), first, last)
    return problems, summary


def spectrogram(x, rate, out):
    """A picture of the track: time across, frequency up (log scale), loudness as brightness."""
    from PIL import Image
    mono = x.mean(axis=0)
    size, hop = 2048, 1024
    frames = np.lib.stride_tricks.sliding_window_view(mono, size)[::hop] * np.hanning(size)
    power = 20 * np.log10(np.abs(np.fft.rfft(frames, axis=1)) + 1e-6)
    freqs = np.fft.rfftfreq(size, 1.0 / rate)
    rows = np.geomspace(40, rate / 2, 300)
    picture = np.stack([power[:, np.searchsorted(freqs, f).clip(0, len(freqs) - 1)] for f in rows[::-1]])
    picture = np.clip((picture - picture.max() + 80) / 80, 0, 1)
    Image.fromarray((picture * 255).astype(np.uint8)).resize((1200, 300)).save(out)


def main(argv):
    if not argv or (len(argv) not in (1, 3)) or (len(argv) == 3 and argv[1] != "--pictures"):
        sys.stderr.write(__doc__)
        return 2
    assets = argv[0]
    effects = [p for p in audio.EFFECTS if p.endswith(".mp3")]
    effects_db = float(np.median([loudness_db(sounding(decode(os.path.join(assets, p))[0])) for p in effects]))
    failed = False
    for rel in audio.MUSIC:
        path = os.path.join(assets, rel)
        decoded = decode(path)
        problems, summary = check_track(path, decoded, effects_db)
        print(summary)
        for p in problems:
            print("  " + p)
        failed |= bool(problems)
        if len(argv) == 3:
            os.makedirs(argv[2], exist_ok=True)
            spectrogram(decoded[0], decoded[1], os.path.join(argv[2], os.path.basename(rel) + ".png"))
    print("music loops: %s" % ("problems found" if failed else "all fine"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
