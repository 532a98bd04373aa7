#!/usr/bin/env bash
# How fast Velmora starts and how much memory it takes, side by side with a floor: a bare Qt
# Widgets program (bench/floor/) with as many panels and labels and a dialog first, built
# here with the release build's compiler and flags. Each run starts the program in a private
# X server with a fresh configuration folder, answers the first dialog with Enter and ends
# the program once its main window is up. Printed: the medians over the runs of the time
# from launch to the name dialog shown, from launch to the main window shown, and the peak
# memory (maximum resident set size, from /usr/bin/time), with the ratios Velmora/floor.
# A window counts as shown when the X server maps it (as `xdotool search --onlyvisible`
# sees it); its first painting follows.
# It is a benchmark, not a test: nothing here passes or fails on a figure.
#
# Usage: bench/startup.sh [RUNS]     (10 runs of each program unless told)
# VELMORA_DECK=svg-standard starts Velmora with that deck of card pictures ([Options] Deck).
# KEEP_WORK=1 keeps the work folder in /tmp: the X events seen and each program's output.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-10}
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
for tool in cmake Xvfb xdpyinfo xev xdotool stdbuf /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing; run tools/install-deps" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/velmora-startup.XXXXXX)
XVFB_PID=
XEV_PID=
READER_PID=
TIME_PID=
cleanup() {
  stop_program
  local pid
  for pid in $READER_PID $XEV_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

die() {
  echo "startup.sh: $*" >&2
  exit 1
}
source "$ROOT/bench/window-lib.sh"

# --- The two programs ---------------------------------------------------------------------

echo "Building the release program and the floor..." >&2
build_release_velmora

# The floor gets the compiler and the flags that the release build's cache holds.
FLOOR_BUILD=$ROOT/build/bench-floor
{
  cmake -S "$ROOT/bench/floor" -B "$FLOOR_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" \
    -DCMAKE_CXX_FLAGS="$(cache_value CMAKE_CXX_FLAGS)" \
    -DCMAKE_CXX_FLAGS_RELEASE="$(cache_value CMAKE_CXX_FLAGS_RELEASE)" &&
    cmake --build "$FLOOR_BUILD"
} >"$WORK/floor.log" 2>&1 || { cat "$WORK/floor.log" >&2; die "the floor did not build"; }
FLOOR=$FLOOR_BUILD/floor

# --- The X server and the map events ------------------------------------------------------

for d in $(seq 91 160); do
  [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] && continue
  Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$d"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break 2
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
done
[ -n "$XVFB_PID" ] || die "no X server could be started"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$WORK/runtime
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

watch_maps

# Waits up to $3 seconds for a top-level window titled $2, mapped after line $1 of the event
# log, and prints the log line, the time it was mapped and its id.
wait_map() {
  local from=$1 title=$2 deadline=$((SECONDS + $3)) n stamp id
  while [ "$SECONDS" -lt "$deadline" ]; do
    while read -r n stamp id; do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null || true)" = "$title" ]; then
        echo "$n $stamp $id"
        return 0
      fi
      from=$n
    done < <(awk -v from="$from" '
      NR > from && previous ~ / MapNotify event/ && / override NO/ {
        match($0, /window 0x[0-9a-f]+/)
        print NR, stamp, substr($0, RSTART + 7, RLENGTH - 7)
      }
      { previous = $0; stamp = $1 }' "$EVENTS")
    kill -0 "$TIME_PID" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

stop_program() {
  [ -n "$TIME_PID" ] || return 0
  local child
  child=$(ps -o pid= --ppid "$TIME_PID" 2>/dev/null || true)
  # shellcheck disable=SC2086
  [ -n "$child" ] && kill $child 2>/dev/null
  wait "$TIME_PID" 2>/dev/null || true
  TIME_PID=
}

# One run of program $1 whose dialog is titled $2 and main window $3; appends "dialog
# milliseconds, main window milliseconds, peak kilobytes" to the file $4. A run whose Enter
# the dialog missed fails and counts for nothing.
run_once() {
  local program=$1 dialog_title=$2 main_title=$3 results=$4 dir from start n dialog_at id
  local main_at
  dir=$(mktemp -d "$WORK/run.XXXXXX")
  mkdir "$dir/config"
  if [ -n "${VELMORA_DECK:-}" ]; then
    mkdir "$dir/config/velmora"
    printf '[Options]\nDeck=%s\n' "$VELMORA_DECK" >"$dir/config/velmora/Velmora.ini"
  fi
  from=$(wc -l <"$EVENTS")
  start=$EPOCHREALTIME
  (cd "$dir" && XDG_CONFIG_HOME=$dir/config exec /usr/bin/time -f %M -o "$dir/rss" \
    "$program" >"$dir/output" 2>&1) &
  TIME_PID=$!
  read -r n dialog_at id < <(wait_map "$from" "$dialog_title" 30) ||
    { cat "$dir/output" >&2; die "$program showed no window '$dialog_title'"; }
  # The key goes to the dialog as the keyboard focus. The dialog may close on the press
  # already, so the release goes to whatever has the focus then: a key left down would make
  # the next run's press no press at all.
  xdotool windowfocus --sync "$id" keydown --window "$id" Return keyup Return
  if ! read -r n main_at id < <(wait_map "$n" "$main_title" 5); then
    stop_program
    cp "$dir/output" "$WORK/missed-output"
    rm -rf "$dir"
    return 1
  fi
  # Peak memory once the window is painted and the program idles.
  sleep 0.5
  stop_program
  awk -v s="$start" -v d="$dialog_at" -v m="$main_at" -v rss="$(tail -n 1 "$dir/rss")" \
    'BEGIN { printf "%.1f %.1f %d\n", (d - s) * 1000, (m - s) * 1000, rss }' >>"$results"
  rm -rf "$dir"
}

# --- The runs -----------------------------------------------------------------------------

echo "Measuring $RUNS runs of each, alternating, after one run of each to warm up..." >&2
MISSED=0
# A run as run_once, repeated when the dialog missed the Enter key, up to three times.
run() {
  local tries=0
  until run_once "$@"; do
    MISSED=$((MISSED + 1))
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || { cat "$WORK/missed-output" >&2; die "$1 showed no main window after Enter"; }
  done
}
run "$VELMORA" "Velmora..." Velmora "$WORK/warm-up"
run "$FLOOR" "Floor..." Floor "$WORK/warm-up"
for _ in $(seq 1 "$RUNS"); do
  run "$VELMORA" "Velmora..." Velmora "$WORK/velmora"
  run "$FLOOR" "Floor..." Floor "$WORK/floor"
done

# Median, least and greatest of column $2 of file $1.
stats() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

row() {
  local label=$1 column=$2 scale=$3 unit=$4 vm vlo vhi fm flo fhi
  read -r vm vlo vhi < <(stats "$WORK/velmora" "$column")
  read -r fm flo fhi < <(stats "$WORK/floor" "$column")
  awk -v l="$label" -v u="$unit" -v k="$scale" -v vm="$vm" -v vlo="$vlo" -v vhi="$vhi" \
    -v fm="$fm" -v flo="$flo" -v fhi="$fhi" 'BEGIN {
      printf "%-28s %9.1f %-4s %9.1f %-4s %7.2f   %7.1f-%-7.1f %7.1f-%-7.1f\n", l, vm / k, u,
        fm / k, u, vm / fm, vlo / k, vhi / k, flo / k, fhi / k }'
}

echo
echo "Start-up of velmora and of the floor: medians of $RUNS runs, Xvfb 1280x1024x24"
printf '%-28s %14s %14s %7s   %-15s %-15s\n' "" velmora floor ratio "velmora range" "floor range"
row "launch to name dialog" 1 1 ms
row "launch to main window" 2 1 ms
row "peak memory (max RSS)" 3 1024 MiB
echo "(ratio = velmora/floor; the aim is 1.3 or less on each line)"
[ "$MISSED" = 0 ] || echo "($MISSED runs repeated: the dialog was shown but missed the Enter key)"
