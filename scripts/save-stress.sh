#!/usr/bin/env bash
# Kills layout saves (the tool's compile) at random points of their run
# until KILLS of them were killed while running, and checks after every
# kill that the target is either the old layout file or the new one,
# complete; the save after the last kill must leave no temporary file.
#   bash scripts/save-stress.sh [TASTORA_TOOL] [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
tool="$(realpath "${1:-build/sanitize/bin/tastora}")"
kills="${2:-${SAVE_STRESS_KILLS:-120}}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

work="$(mktemp -d /tmp/tastora-save-stress-XXXXXX)"
trap 'rm -rf "$work"' EXIT
# Two small layouts that differ: the numeric keypad, and the same with
# another caption on its first key.
cp layouts/numeric-keypad.txt "$work/a.txt"
sed "0,/'Esc'/s//'Escape'/" layouts/numeric-keypad.txt >"$work/b.txt"
"$tool" compile "$work/a.txt" "$work/a.kly"
"$tool" compile "$work/b.txt" "$work/b.kly"
cmp -s "$work/a.kly" "$work/b.kly" && { echo "the two layouts do not differ"; exit 1; }

target="$work/target.kly"
cp "$work/a.kly" "$target"

# How long one save takes, so that the kills fall over its whole run.
start=$(date +%s%N)
"$tool" compile "$work/b.txt" "$work/probe.kly"
span_us=$(( ($(date +%s%N) - start) / 1000 + 1 ))

whole_or_old() {
  cmp -s "$target" "$work/a.kly" && return 0
  cmp -s "$target" "$work/b.kly" && return 0
  return 1
}

killed=0
i=0
while [ "$killed" -lt "$kills" ] && [ "$i" -lt $((kills * 5)) ]; do
  i=$((i + 1))
  if cmp -s "$target" "$work/a.kly"; then next=b; else next=a; fi
  "$tool" compile "$work/$next.txt" "$target" 2>/dev/null &
  pid=$!
  delay_us=$(( (RANDOM * 32768 + RANDOM) % span_us ))
  sleep "$(printf '0.%06d' "$delay_us")"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  if ! whole_or_old; then
    echo "FAILED: after kill $i (at ${delay_us} us of ${span_us} us) the layout file is neither the old nor the new one"
    cp "$target" /tmp/tastora-save-stress-broken.kly
    exit 1
  fi
done

# The next complete save clears what the killed ones left.
"$tool" compile "$work/a.txt" "$target"
cmp -s "$target" "$work/a.kly" || { echo "FAILED: the last save did not write the layout"; exit 1; }
left=$(find "$work" -maxdepth 1 -name 'target.kly.~*' | wc -l)
if [ "$left" -ne 0 ]; then
  echo "FAILED: $left temporary files left after the last save"
  exit 1
fi
echo "save stress: $i saves, $killed killed while running, the file always whole (old or new)"
if [ "$killed" -lt "$kills" ]; then
  echo "FAILED: only $killed saves were killed while running; $kills are needed"
  exit 1
fi
