#!/usr/bin/env bash
# Every ELF file the build made (programs, libraries, packages) looks for
# libraries only in absolute folders or in folders relative to its own
# place ($ORIGIN): an empty entry or a relative one means the current
# folder, where a planted library would be loaded and run.
set -euo pipefail
build="$1"
checked=0 bad=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
  checked=$((checked + 1))
  path="$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')"
  [ -n "$path" ] || continue
  IFS=: read -r -a entries <<<"$path:"   # the ':' keeps a trailing empty entry
  for entry in "${entries[@]}"; do
    case "$entry" in
      /* | '$ORIGIN' | '$ORIGIN/'*) ;;
      *) echo "${file#"$build"/}: RUNPATH [$path] has ${entry:+the relative entry \"$entry\"}${entry:-an empty entry}"
         bad=$((bad + 1)); break ;;
    esac
  done
done < <(find "$build" -type f \( -perm -u+x -o -name '*.so*' \) -not -path '*/CMakeFiles/*' -print0)
echo "$checked ELF files, $bad with an empty or relative RUNPATH entry"
[ "$checked" -gt 0 ] && [ "$bad" -eq 0 ]
