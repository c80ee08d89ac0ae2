"""Synthesised sound effects and the three music loops (numpy, fixed seeds)."""

import io
import os
import subprocess
import tempfile
import wave

import numpy as np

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


# ---- music loops ---------------------------------------------------------------------------------

def kick(d=0.3):
    return np.sin(2 * np.pi * np.cumsum(sweep(130, 42, d, 0.4)) / RATE) * np.exp(-t_axis(d) * 12)


def snare(seed, d=0.2):
    n = noise(d, seed)
    return (n - lowpass(n, 6)) * np.exp(-t_axis(d) * 18) * 0.8 + np.sin(2 * np.pi * 185 * t_axis(d)) * np.exp(-t_axis(d) * 25) * 0.4


def hat(seed, d=0.05):
    n = noise(d, seed)
    return (n - lowpass(n, 2)) * np.exp(-t_axis(d) * 60) * 0.5


def song(bpm, bars, chords, style):
    """bars of 4 beats; chords: list of root MIDI notes per bar (minor/major triads by style)."""
    beat = 60.0 / bpm
    total = bars * 4 * beat
    length = int(round(total * RATE))
    buf = np.zeros(length + RATE)  # one second of room for notes that ring past the end
    for b in range(bars):
        root, quality = chords[b % len(chords)]
        triad = [root, root + (3 if quality == "m" else 4), root + 7]
        t0 = b * 4 * beat
        # pad
        d = 4 * beat
        pad = sum(tone(note(n), d, "saw") * 0.06 + tone(note(n) * 1.003, d, "saw") * 0.06 for n in triad)
        pad = lowpass(pad, 10 if style != "fight" else 6) * env(len(pad), 0.15, 0.3, 0.8, 0.25)
        mixin(buf, pad * (0.8 if style == "menu" else 0.5), t0)
        # bass
        steps = 8 if style == "fight" else 4
        for i in range(steps):
            dd = 4 * beat / steps
            n = root - 24 + (12 if (style == "fight" and i % 2) else 0)
            mixin(buf, tone(note(n), dd, "square" if style == "fight" else "tri") * env(int(dd * RATE), 0.005, 0.1, 0.6, 0.05) * 0.35,
                  t0 + i * dd)
        # arpeggio / lead
        steps = 16 if style != "menu" else 8
        for i in range(steps):
            dd = 4 * beat / steps
            n = triad[(i * (2 if style == "hangar" else 1)) % 3] + 12 + (12 if i % 4 == 3 else 0)
            vol = 0.16 if style == "menu" else 0.12
            mixin(buf, tone(note(n), dd, "tri" if style == "menu" else "square") * env(int(dd * RATE), 0.003, dd * 0.6, 0.2, dd * 0.3) * vol,
                  t0 + i * dd)
        # drums
        if style != "menu":
            for i in range(4):
                mixin(buf, kick() * 0.9, t0 + i * beat)
                if i % 2 == 1:
                    mixin(buf, snare(b * 10 + i) * 0.6, t0 + i * beat)
                for h in range(2):
                    mixin(buf, hat(b * 100 + i * 2 + h) * 0.5, t0 + (i + h * 0.5) * beat)
            if style == "fight":
                mixin(buf, kick() * 0.6, t0 + 2.5 * beat)
        else:
            for i in range(4):
                mixin(buf, hat(b * 7 + i, 0.08) * 0.25, t0 + (i + 0.5) * beat)
    # what rings past the end wraps round onto the start, so the loop is seamless; a few
    # milliseconds of fade keep players that pad the decoded stream with silence click-free
    loop = buf[:length].copy()
    loop[:RATE] += buf[length:length + RATE]
    fade = int(0.005 * RATE)
    loop[:fade] *= np.linspace(0, 1, fade)
    loop[-fade:] *= np.linspace(1, 0, fade)
    buf = loop
    return normalise(buf, 0.8)


MUSIC = {
    "Audio/game_bg_default.mp3": lambda: song(96, 4, [(57, "m"), (53, ""), (48, ""), (55, "")], "menu"),
    "Audio/game_bg0.mp3": lambda: song(140, 8, [(52, "m"), (52, "m"), (48, ""), (50, ""),
                                                (52, "m"), (55, ""), (57, "m"), (50, "")], "fight"),
    "Audio/fighter.mp3": lambda: song(118, 6, [(50, ""), (54, "m"), (55, ""), (57, ""), (55, ""), (57, "")], "hangar"),
}


# ---- encoding ------------------------------------------------------------------------------------

def pcm16(x):
    return (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()


def wav_bytes(x, half_rate=False):
    """16-bit mono PCM; half_rate stores 22050 Hz (low-passed first), enough for short effects."""
    rate = RATE
    if half_rate:
        x = lowpass(x, 2)[::2]
        rate = RATE // 2
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm16(x))
    return buf.getvalue()


def mp3_bytes(x, bitrate=64):
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        dst = os.path.join(d, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(x))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--cbr", "--noreplaygain", src, dst],
                       check=True)
        with open(dst, "rb") as f:
            return f.read()


def all_sounds():
    """(relative path, bytes) for every sound file."""
    out = []
    for path, fn in list(EFFECTS.items()) + list(MUSIC.items()):
        x = fn()
        out.append((path, wav_bytes(x, True) if path.endswith(".wav") else mp3_bytes(x, 48 if path in MUSIC else 64)))
    return out
