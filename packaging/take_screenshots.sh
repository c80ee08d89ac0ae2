#!/bin/sh
# Takes the software-centre screenshots with the game's own headless renderer, in fresh data
# folders and with fixed seeds, so the pictures are the same every time:
#   packaging/take_screenshots.sh build/release/vantaflux
# The output in packaging/screenshots/ is committed; the metainfo file lists the pictures.
set -eu
game=${1:?usage: packaging/take_screenshots.sh PATH-TO-vantaflux}
out=$(dirname "$0")/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
shoot() { # name, options...
    name=$1; shift
    mkdir "$scratch/$name"
    "$game" --headless --data-dir "$scratch/$name" --seed 3 "$@" --screenshot "$out/$name.png" >/dev/null
}
shoot round --lang en --round --autoplay --seconds 40 --at 38
shoot home --lang en --seconds 4 --at 3
shoot home-zh --lang zh --seconds 4 --at 3
echo "screenshots in $out"
