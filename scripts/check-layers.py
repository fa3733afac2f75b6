#!/usr/bin/env python3
"""Checks that includes keep the layer order: platform <- runtime <- design <- apps,
and inside the platform core <- graphics <- streaming <- controls <- input <- forms
<- render <- designtime <- live. A file may include its own layer and the layers
before it; the files at the platform's top (the registration) may include all of
the headless platform. In the runtime, the desktop outputs (runtime/desktop, a
library of their own) build on the rest of it, which never includes them.
Prints each include that breaks the order; exit code 1 when there is one."""
import os
import re
import sys

TOP = ["platform", "runtime", "design", "apps"]
PLATFORM = ["core", "graphics", "streaming", "controls", "input", "forms", "render", "(top)", "designtime", "live"]
INCLUDE = re.compile(r'\s*#\s*include\s*[<"]tastora/([a-z]+)/([A-Za-z]+)')


def platform_part(parts):
    return parts[1] if len(parts) > 2 else "(top)"


def main(root):
    bad = []
    for layer in TOP[:3]:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                parts = rel.split("/")
                with open(path, errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        to_layer, to_part = m.group(1), m.group(2)
                        if to_layer not in TOP:
                            continue
                        if TOP.index(to_layer) > TOP.index(parts[0]):
                            bad.append(f"{rel}:{number}: {parts[0]} includes {to_layer}")
                        elif parts[0] == "platform" and to_layer == "platform":
                            own = platform_part(parts)
                            target = to_part if to_part in PLATFORM else "(top)"
                            if PLATFORM.index(target) > PLATFORM.index(own):
                                bad.append(f"{rel}:{number}: platform/{own} includes platform/{target}")
                        elif parts[0] == "runtime" and to_layer == "runtime":
                            if to_part == "desktop" and parts[1] != "desktop":
                                bad.append(f"{rel}:{number}: runtime/{parts[1]} includes runtime/desktop")
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
