# What the desktop keyboard's shell tests share, sourced by each: a folder
# of the test's own ($work) with a private run-time folder in it, the
# processes the test starts ($pids, ended when it exits), a failure that
# shows what the programs wrote, a wait, a window manager for the X display,
# and where a key of tastora keyboard --list-keys stands.
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  exec 3>&- 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Fails the test, with what the programs wrote (NAME.out, NAME.err, and the
# end of NAME.log).
fail() {
  echo "FAIL: $*"
  local f
  for f in "$work"/*.out "$work"/*.err; do
    [ -e "$f" ] && { echo "--- $(basename "$f")"; cat "$f"; }
  done
  for f in "$work"/*.log; do
    [ -e "$f" ] && { echo "--- $(basename "$f")"; tail -40 "$f"; }
  done
  exit 1
}

# Waits until the command succeeds, for up to thirty seconds (a loaded
# machine runs the sanitized programs slowly).
wait_for() {
  for _ in $(seq 600); do
    if eval "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}

# Starts openbox on the X display and waits until it manages it.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
}

# The middle of the key of that caption ("Space" is the space bar) as
# "X Y" within the keyboard, from the last places that --list-keys wrote
# to the file; nothing, and a failed status, where there is no such key.
key_place() {
  awk -v c="$1" '$1 == "key" { s = $0; for (i = 1; i <= 6; i++) sub(/^[^ ]* /, "", s);
        if (s == c) p = $3 + int($5 / 2) " " $4 + int($6 / 2) }
      END { if (p == "") exit 1; print p }' "$2"
}
