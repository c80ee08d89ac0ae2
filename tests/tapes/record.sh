#!/bin/sh
# Re-records the committed tapes with a build's vantaflux, each from the saved values it needs:
#   tests/tapes/record.sh build/dev/vantaflux
# Run it in the commit whose deliberate change to the game alters them, and say why there.
set -eu
program=${1:?usage: record.sh path/to/vantaflux}
tapes=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A saved-values folder holding exactly the given key=value pairs (the rest keep their defaults).
saved() {
    /usr/bin/python3 - "$work/$1" "$@" <<'PY'
import os, sys, zlib
folder, pairs = sys.argv[1], sorted(a.split("=", 1) for a in sys.argv[3:])
os.makedirs(folder, exist_ok=True)
body = "".join(f"{k}={v}\n" for k, v in pairs)
with open(os.path.join(folder, "vantaflux.save"), "w") as f:
    f.write(f"# vantaflux saved values 1\n{body}# end {len(pairs)} {zlib.crc32(body.encode()):08x}\n")
PY
    echo "$work/$1"
}

record() { # name, folder, options...
    name=$1 folder=$2
    shift 2
    "$program" --headless --autoplay --data-dir "$folder" --record "$tapes/$name.tape" "$@" >/dev/null
    echo "recorded $name"
}

# A round from a fresh installation, past the rest phase at 2000 m.
record round_with_rest "$(saved rest)" --round --seconds 70 --seed 3
# A player past the free first crash, who crashes about 35 s in and pays 2000 to fly on.
record crash_and_paid_rebirth "$(saved rebirth is_first_died=false)" --round --seconds 42 --seed 6
# A fresh installation: the home scene, the guided upgrade of fighter 1, its fight button.
record hangar_purchase "$(saved hangar)" --seconds 6 --seed 7
# A player who has seen the hangar and has coins to spare: one spin, then a round.
record slot_spin "$(saved slot user_coin_counts=9000 is_first_to_fighter_scene=false)" --seconds 20 --seed 9
