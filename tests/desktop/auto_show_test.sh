#!/usr/bin/env bash
# tastora keyboard --auto-show beside an application (text-target, in GTK
# or in Qt) on the test display with a window manager (openbox), in a
# session bus of its own with the accessibility bus: the keyboard waits
# hidden, shows when the application's text entry takes the focus, hides
# when its button does, shows again, and a key clicked then types into the
# entry. Qt reports to the bus only once the keyboard has turned the
# session's accessibility on. The suggestion bar offers nothing while a
# password entry has the focus, and forgets what was typed when the focus
# moves.
#   auto_show_test.sh TASTORA TEXT_TARGET LAYOUT_JSON
# Exit code 77 (skipped) without a display, openbox, D-Bus, AT-SPI or the
# target's toolkit.
set -euo pipefail
tastora=$1
target=$2
layout_json=$3

skip() {
  echo "skipped: $*"
  exit 77
}
[ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 || skip "no X display"
command -v openbox >/dev/null || skip "openbox is not installed (scripts/install-deps.sh installs it)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (dbus-daemon)"
command -v dbus-send >/dev/null || skip "dbus-send is not installed (dbus-bin)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus is not installed (at-spi2-core)"
python=
for p in python3 /usr/bin/python3; do
  if "$p" "$target" --probe >/dev/null 2>&1; then
    python=$p
    break
  fi
done
[ -n "$python" ] || skip "no Python with the toolkit of $(basename "$target") (GTK 3: python3-gi, gir1.2-gtk-3.0; Qt 5: python3-pyqt5)"

# The rest runs inside a session bus of its own.
if [ -z "${AUTO_SHOW_TEST_BUS:-}" ]; then
  AUTO_SHOW_TEST_BUS=1 PYTHON=$python exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/session.sh"
export TASTORA_CODEPAGE=UTF-8
# The keyboard's leaks at a kill are not the test's business.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
shown() { xdotool search --onlyvisible --name '^Tastora keyboard$' >/dev/null 2>&1; }
# Sends the target a command and waits for its answer.
answers=0
tell() {
  echo "$1" >&3
  answers=$((answers + 1))
  wait_for "[ \$(grep -cE '^(focus|text)' '$work/target.out') -ge $answers ]"
}

start_openbox

"$tastora" compile --quiet "$layout_json" "$work/keys.kly"
export XDG_DATA_HOME=$work/data
"$tastora" keyboard --auto-show --layout "$work/keys.kly" --language en --size 900x160 --list-keys \
  >"$work/keyboard.out" 2>&1 &
pids+=($!)
wait_for "grep -q '^showing when a text takes the focus' '$work/keyboard.out'"
wait_for "grep -q '^end' '$work/keyboard.out'"
sleep 0.5
shown && fail "the keyboard shows before a text has the focus"
# The session's accessibility is on, for the applications that report only
# then.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
  string:org.a11y.Status string:IsEnabled | grep -q 'boolean true' || fail "the session's accessibility is off"

mkfifo "$work/commands"
"$PYTHON" "$target" <"$work/commands" >"$work/target.out" 2>"$work/target.err" &
pids+=($!)
exec 3>"$work/commands"
wait_for "grep -q '^ready' '$work/target.out'"
target_window=$(xdotool search --sync --name '^text-target$' | head -1)
xdotool windowactivate --sync "$target_window" 2>/dev/null || true

tell entry
wait_for shown
tell button
wait_for "! shown"
tell entry
wait_for shown

# A key clicked on the shown keyboard types into the entry, which keeps the
# focus.
keyboard_window=$(xdotool search --onlyvisible --name '^Tastora keyboard$' | head -1)
place=$(key_place h "$work/keyboard.out") || fail "no key 'h' on the keyboard"
# shellcheck disable=SC2086
xdotool mousemove --window "$keyboard_window" $place click 1
for _ in $(seq 100); do
  tell text
  tail -1 "$work/target.out" | grep -q '^text h$' && break
  sleep 0.1
done
tail -1 "$work/target.out" | grep -q '^text h$' || fail "the entry holds $(tail -1 "$work/target.out")"
shown || fail "the keyboard hid when its key was clicked"

# The words the bar showed last, "INDEX WORD" a line (0 is the word as
# typed).
last_words() { awk '/^words$/ { w = "" } /^word / { w = w $2 " " $7 "\n" } END { printf "%s", w }' "$work/keyboard.out"; }
wait_for "last_words | grep -qx '0 h'"
# In the password entry nothing is offered, not even what is typed there.
tell password
wait_for "[ -z \"\$(last_words)\" ]"
# shellcheck disable=SC2086
xdotool mousemove --window "$keyboard_window" $place click 1
for _ in $(seq 100); do
  tell secret
  tail -1 "$work/target.out" | grep -q '^text secret h$' && break
  sleep 0.1
done
tail -1 "$work/target.out" | grep -q '^text secret h$' || fail "the password entry holds $(tail -1 "$work/target.out")"
sleep 0.5
[ -z "$(last_words)" ] || fail "the bar shows $(last_words | tr '\n' ' ')in a password entry"
# Back in the entry the bar starts afresh: the "h" typed there before no
# longer stands before anything it knows.
tell entry
wait_for "[ -n \"\$(last_words)\" ]"
last_words | grep -q '^0 ' && fail "the bar still completes '$(last_words | grep '^0 ')' after the focus moved"
echo "ok"
