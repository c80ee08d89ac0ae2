"""Synthesised sound effects (numpy, fixed seeds) and the encoding of every sound file."""

import io
import os
import subprocess
import tempfile
import wave

import numpy as np

import music

RATE = 44100


def t_axis(dur):
    return np.arange(int(dur * RATE), dtype=np.float64) / RATE


def env(n, a=0.005, d=0.1, s=0.0, r=0.05, hold=None):
    """ADSR envelope of n samples (times in seconds)."""
    out = np.zeros(n)
    ia, idd, ir = int(a * RATE), int(d * RATE), int(r * RATE)
    ih = n - ia - idd - ir if hold is None else int(hold * RATE)
    ih = max(0, ih)
    seg = [np.linspace(0, 1, ia, endpoint=False), np.linspace(1, s, idd, endpoint=False), np.full(ih, s),
           np.linspace(s, 0, ir)]
    e = np.concatenate(seg)[:n]
    out[:len(e)] = e
    return out


def tone(freq, dur, kind="sine", phase=0.0):
    t = t_axis(dur)
    f = np.broadcast_to(np.asarray(freq, np.float64), t.shape) if np.ndim(freq) else np.full(t.shape, freq)
    ph = 2 * np.pi * np.cumsum(f) / RATE + phase
    if kind == "sine":
        return np.sin(ph)
    if kind == "square":
        return np.tanh(np.sin(ph) * 4) * 0.8
    if kind == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    if kind == "tri":
        return 2 * np.abs(2 * ((ph / (2 * np.pi)) % 1.0) - 1) - 1
    raise ValueError(kind)


def noise(dur, seed):
    return np.random.RandomState(seed).uniform(-1, 1, int(dur * RATE))


def lowpass(x, width):
    """Moving-average low-pass (width in samples), applied twice for a softer slope."""
    width = max(1, int(width))
    k = np.ones(width) / width
    return np.convolve(np.convolve(x, k, "same"), k, "same")


def sweep(f0, f1, dur, curve=1.0):
    t = np.linspace(0, 1, int(dur * RATE))
    return f0 + (f1 - f0) * t ** curve


def mixin(buf, sig, at):
    i = int(at * RATE)
    n = min(len(sig), len(buf) - i)
    if n > 0:
        buf[i:i + n] += sig[:n]


def note(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def normalise(x, peak=0.89):
    m = np.max(np.abs(x)) or 1.0
    return x * (peak / m)


# ---- effects --------------------------------------------------------------------------------------

def explosion(dur, seed, boom=55.0, bright=6):
    n = noise(dur, seed)
    e = np.exp(-t_axis(dur) * (5.0 / dur))
    body = lowpass(n, bright) * e
    thump = np.sin(2 * np.pi * np.cumsum(sweep(boom * 2.2, boom, dur, 0.3)) / RATE) * np.exp(-t_axis(dur) * 7)
    return normalise(body * 0.8 + thump * 0.9)


def fx_click():
    d = 0.06
    s = tone(sweep(1800, 900, d), d, "sine") * env(int(d * RATE), 0.001, 0.04, 0, 0.015)
    return normalise(s + noise(d, 1) * env(int(d * RATE), 0.0005, 0.01, 0, 0.002) * 0.3, 0.7)


def fx_coin():
    buf = np.zeros(int(0.32 * RATE))
    for at, n in ((0.0, 83), (0.07, 88)):
        d = 0.25 - at
        mixin(buf, (tone(note(n), d, "square") * 0.4 + tone(note(n + 12), d) * 0.3) * env(int(d * RATE), 0.002, 0.2, 0, 0.03), at)
    return normalise(buf, 0.75)


def fx_gem():
    buf = np.zeros(int(0.5 * RATE))
    for i, n in enumerate((84, 88, 91, 96)):
        d = 0.3
        mixin(buf, tone(note(n), d, "tri") * env(int(d * RATE), 0.002, 0.25, 0, 0.04) * (1 - i * 0.12), i * 0.05)
    return normalise(buf, 0.75)


def fx_tool():
    d = 0.45
    f = sweep(300, 1400, d, 0.7)
    s = (tone(f, d, "square") * 0.5 + tone(f * 1.5, d, "sine") * 0.4) * env(int(d * RATE), 0.005, 0.1, 0.7, 0.12)
    return normalise(s * (0.6 + 0.4 * np.sin(2 * np.pi * 18 * t_axis(d))), 0.8)


def fx_invincible():
    d = 0.95
    buf = np.zeros(int(d * RATE))
    for n in (60, 64, 67, 72):
        mixin(buf, tone(sweep(note(n) * 0.5, note(n), d, 0.4), d, "saw") * env(int(d * RATE), 0.02, 0.3, 0.5, 0.4) * 0.3, 0)
    whoosh = lowpass(noise(d, 5), 12) * np.sin(np.linspace(0, np.pi, int(d * RATE))) * 0.8
    return normalise(buf + whoosh)


def fx_alert():
    d = 0.9
    buf = np.zeros(int(d * RATE))
    for i in range(3):
        seg = 0.22
        mixin(buf, tone(880 if i % 2 == 0 else 660, seg, "square") * env(int(seg * RATE), 0.005, 0.02, 0.8, 0.04), i * 0.29)
    return normalise(buf, 0.8)


def fx_meteor():
    d = 0.8
    n = noise(d, 7)
    t = t_axis(d)
    sig = lowpass(n, 4) * np.exp(-((t - 0.35) ** 2) / 0.04)
    rumble = np.sin(2 * np.pi * np.cumsum(sweep(220, 60, d)) / RATE) * np.exp(-t * 3) * 0.5
    return normalise(sig + rumble)


def fx_capture():
    d = 0.5
    t = t_axis(d)
    mod = np.sin(2 * np.pi * 35 * t) * 300
    sig = tone(sweep(1400, 400, d) + mod, d, "sine") * env(int(d * RATE), 0.005, 0.1, 0.6, 0.15)
    return normalise(sig + lowpass(noise(d, 9), 3) * env(int(d * RATE), 0.002, 0.1, 0, 0.05) * 0.4, 0.8)


def fx_new_record():
    buf = np.zeros(int(1.1 * RATE))
    for i, (n, d) in enumerate(((72, 0.14), (76, 0.14), (79, 0.14), (84, 0.6))):
        at = i * 0.13
        s = (tone(note(n), d, "square") * 0.35 + tone(note(n) * 2, d, "tri") * 0.2)
        mixin(buf, s * env(int(d * RATE), 0.005, 0.05, 0.6, 0.08), at)
    return normalise(buf, 0.8)


def fx_red_packet():
    buf = np.zeros(int(1.0 * RATE))
    rng = np.random.RandomState(11)
    for i in range(14):
        n = rng.choice([84, 86, 88, 91, 93, 96])
        d = 0.2
        mixin(buf, tone(note(n), d, "tri") * env(int(d * RATE), 0.002, 0.18, 0, 0.02) * 0.5, i * 0.055)
    mixin(buf, explosion(0.3, 12, 90, 3) * 0.3, 0)
    return normalise(buf, 0.8)


def fx_start_spin():
    d = 0.7
    buf = np.zeros(int(d * RATE))
    mixin(buf, lowpass(noise(0.08, 13), 6) * env(int(0.08 * RATE), 0.001, 0.07, 0, 0.01), 0)
    w = 0.55
    mixin(buf, tone(sweep(200, 900, w, 0.6), w, "square") * env(int(w * RATE), 0.02, 0.1, 0.6, 0.15) * 0.4, 0.1)
    return normalise(buf, 0.8)


def fx_reel_step():
    d = 0.07
    s = tone(1200, d, "square") * env(int(d * RATE), 0.001, 0.03, 0, 0.02)
    return normalise(s + lowpass(noise(d, 14), 2) * env(int(d * RATE), 0.0005, 0.01, 0, 0.005) * 0.5, 0.6)


def fx_finish():
    buf = np.zeros(int(1.2 * RATE))
    for i, n in enumerate((79, 84, 88, 91, 96)):
        d = 0.5 if i == 4 else 0.15
        mixin(buf, (tone(note(n), d, "tri") * 0.5 + tone(note(n + 12), d) * 0.25) * env(int(d * RATE), 0.003, 0.1, 0.5, 0.1),
              i * 0.1)
    return normalise(buf, 0.8)


EFFECTS = {
    "Audio/enemy_bomb.mp3": lambda: explosion(0.6, 2),
    "Audio/get_coin.mp3": fx_coin,
    "Audio/get_gem.mp3": fx_gem,
    "Audio/get_tool.mp3": fx_tool,
    "Audio/invincible_ready.mp3": fx_invincible,
    "Audio/alert_big.mp3": fx_alert,
    "Audio/meteor_lanuch.mp3": fx_meteor,
    "Audio/click.mp3": fx_click,
    "Audio/capture.mp3": fx_capture,
    "Audio/big_bang.mp3": lambda: explosion(1.4, 3, 40, 10),
    "Audio/new_record.mp3": fx_new_record,
    "Audio/open_redpacket.mp3": fx_red_packet,
    "Audio/start_spin.wav": fx_start_spin,
    "Audio/slot.wav": fx_reel_step,
    "Audio/finish.wav": fx_finish,
}


# ---- music loops: music.py writes them --------------------------------------------------------

MUSIC = list(music.TRACKS)


# ---- encoding ------------------------------------------------------------------------------------

def pcm16(x):
    """16-bit little-endian PCM; a (2, n) array is interleaved as stereo."""
    x = np.clip(x, -1, 1)
    if x.ndim == 2:
        x = x.T.reshape(-1)
    return (x * 32767).astype("<i2").tobytes()


def wav_bytes(x, half_rate=False):
    """16-bit PCM, mono or stereo (2, n); half_rate stores 22050 Hz (low-passed first), enough
    for short effects."""
    rate = RATE
    if half_rate:
        x = lowpass(x, 2)[::2]
        rate = RATE // 2
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(2 if x.ndim == 2 else 1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm16(x))
    return buf.getvalue()


def mp3_bytes(x, bitrate=64):
    """Constant bit rate MP3 at 44.1 kHz: mono for effects, joint stereo for a (2, n) array."""
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        dst = os.path.join(d, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(x))
        mode = "j" if x.ndim == 2 else "m"
        subprocess.run(["lame", "--quiet", "-m", mode, "-b", str(bitrate), "--cbr", "--resample", "44.1",
                        "--noreplaygain", src, dst],
                       check=True)
        with open(dst, "rb") as f:
            return f.read()


def effect_sounds():
    """(relative path, bytes) for every sound effect."""
    return [(path, wav_bytes(fn(), True) if path.endswith(".wav") else mp3_bytes(fn(), 64))
            for path, fn in EFFECTS.items()]


def music_sound(path):
    """(relative path, bytes) of one music loop: stereo, about 96 kbps."""
    return [(path, mp3_bytes(music.track(path), 96))]
