#!/usr/bin/env bash
# The README's first application is examples/first-application as it
# stands, which the reference's examples page shows: its program and its
# CMakeLists.txt, line for line. A difference is printed as a diff.
#
#   first_application_test.sh SRC
set -euo pipefail
src="$1"
readme_block() {  # the first ```LANG block of the section "A first application"
  awk -v fence='```'"$1" '/^## /{f = ($0 == "## A first application")} f && $0 == fence {c = 1; next}
    c && /^```$/ {exit} c' "$src/README.md"
}
test -n "$(readme_block cpp)"
diff -u --label README.md --label examples/first-application/main.cpp \
  <(readme_block cpp) "$src/examples/first-application/main.cpp"
diff -u --label README.md --label examples/first-application/CMakeLists.txt \
  <(readme_block cmake) "$src/examples/first-application/CMakeLists.txt"
