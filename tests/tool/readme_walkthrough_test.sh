#!/usr/bin/env bash
# The README's shell lines as a user types them after the two commands:
# every ```sh block of the sections named, in the README's order, run one
# after another in a fresh folder with the built tools on PATH. Stops at the
# first line that fails and names it.
#   readme_walkthrough_test.sh README.md BIN_DIR SECTION...
set -euo pipefail
readme="$1" bin="$(cd "$2" && pwd)"
shift 2
work="$(mktemp -d /tmp/tastora-readme-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The sections' blocks, each line as it stands.
for section in "$@"; do
  grep -qx "## $section" "$readme" || { echo "README.md has no section '## $section'" >&2; exit 1; }
done
awk -v list="$(printf '%s\n' "$@")" '
  BEGIN { n = split(list, names, "\n"); for (i = 1; i <= n; i++) wanted["## " names[i]] = 1 }
  /^## / { inside = ($0 in wanted) }
  inside && /^```sh$/ { block = 1; next }
  block && /^```$/ { block = 0; next }
  block { print }
' "$readme" >"$work/walkthrough.sh"
test -s "$work/walkthrough.sh" || { echo "no sh block in the sections named" >&2; exit 1; }

cd "$work"
export PATH="$bin:$PATH"
unset TASTORA_LAYOUT_PATH TASTORA_CODEPAGE
number=0
while IFS= read -r -u 3 line; do
  number=$((number + 1))
  echo "\$ $line"
  if ! bash -o pipefail -c "$line" </dev/null; then
    echo "README walkthrough line $number failed: $line" >&2
    exit 1
  fi
done 3<"$work/walkthrough.sh"
echo "all $number lines ran"
