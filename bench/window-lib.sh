# Shared steps of the window benchmarks (startup.sh, peers.sh), sourced once ROOT, WORK and
# die are set: the release program built, and every window mapped on the screen stamped
# with the time it appeared.

# A value of the release build's CMake cache.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$ROOT/build/release/CMakeCache.txt"; }

# Builds the release program; sets VELMORA.
build_release_velmora() {
  cd "$ROOT"
  { cmake --preset release && cmake --build --preset release --target velmora -j4; } \
    >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log" >&2; die "the release build failed"; }
  VELMORA=$ROOT/build/release/velmora
}

# Every window mapped on the screen shows up in xev's report of the root window; a reader
# that does nothing else stamps each line with the time it arrived, so that the time a
# window appeared does not depend on how quickly the script looks. Sets EVENTS (the log),
# XEV_PID and READER_PID; the X server must be up.
watch_maps() {
  EVENTS=$WORK/events
  mkfifo "$WORK/xev.fifo"
  stdbuf -oL xev -root -event substructure >"$WORK/xev.fifo" 2>/dev/null &
  XEV_PID=$!
  while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done \
    <"$WORK/xev.fifo" >"$EVENTS" &
  READER_PID=$!
  sleep 0.5
}
