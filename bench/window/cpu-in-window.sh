#!/usr/bin/env bash
# The CPU a windowed program costs: starts it (on an Xvfb of its own when DISPLAY is not set),
# lets it warm up, then prints the share of one core its process used over the measured seconds
# (user + system time from /proc) and its resident memory at the end, and stops it with SIGTERM.
#   bench/window/cpu-in-window.sh [--seconds S] [--warmup S] -- PROGRAM ARGS...
# e.g. bench/window/cpu-in-window.sh -- build/rel/vantaflux --window 768x1136 --autoplay --no-sound
#      bench/window/cpu-in-window.sh -- build/rel/vantaflux_bare_sdl --loop 100 --software --window 768x1136
set -euo pipefail
seconds=60 warmup=5
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--seconds S] [--warmup S] -- PROGRAM ARGS..." >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "$0: no program given" >&2; exit 2; }
xvfb=""
cleanup() { [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 2400x4000x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3; read -r number <&3
  export DISPLAY=":$number"
fi
tmp=$(mktemp -d); export VANTAFLUX_DATA_DIR="$tmp" VANTAFLUX_NO_DIALOGS=1
"$@" >"$tmp/out.log" 2>&1 & pid=$!
sleep "$warmup"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); w0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); w1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true; pid=""
awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" -v rss="$rss" \
  'BEGIN { printf "cpu_percent %.1f rss_mib %.0f\n", 100 * (t1 - t0) / hz / (w1 - w0), rss / 1024 }'
grep -m3 -E "renderer|bare:" "$tmp/out.log" >&2 || true
rm -rf "$tmp"
