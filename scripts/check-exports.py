#!/usr/bin/env python3
"""Checks what the libraries export: what their public headers declare, and
nothing of their sources or of the libraries they use privately.

  check-exports.py ROOT LIBRARY...

ROOT is the source folder. Every public header (the .h files under platform/,
runtime/ and design/ that open a namespace) must wrap its declarations in
TASTORA_API_BEGIN ... TASTORA_API_END. Every symbol that a LIBRARY defines for
others to bind to must be in namespace tastora or be a package's entry; the
weak copies of the standard library's templates that the headers' inline code
instantiates are left alone. Prints each fault; exit code 1 when there is one."""
import os
import re
import subprocess
import sys

LAYERS = ["platform", "runtime", "design"]
# The linker's own markers of a library's sections.
LINKER_SYMBOLS = {"__bss_start", "_edata", "_end", "_init", "_fini"}
# Libraries that the package uses inside itself only: an application may
# bring another version of them.
PRIVATE_DEPENDENCIES = ("nlohmann::",)


def header_faults(root):
    faults = []
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if not re.search(r"^namespace \w", text, re.M):
                    continue
                begin, end = text.find("\nTASTORA_API_BEGIN\n"), text.rfind("\nTASTORA_API_END")
                first_namespace = re.search(r"^namespace \w", text, re.M).start()
                last_close = text.rfind("}  // namespace")
                if begin < 0 or end < 0 or begin > first_namespace or end < last_close:
                    faults.append(f"{os.path.relpath(path, root)}: declarations not wrapped in "
                                  "TASTORA_API_BEGIN ... TASTORA_API_END")
    return faults


def exported_symbols(library):
    out = subprocess.run(["nm", "-D", "--defined-only", "-C", library], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3:
            yield parts[1], parts[2]


def library_faults(library):
    faults = []
    name = os.path.basename(library)
    for kind, symbol in exported_symbols(library):
        if symbol.startswith(PRIVATE_DEPENDENCIES):
            faults.append(f"{name}: exports {symbol[:120]} of a private dependency")
        elif kind in "TDBR" and symbol not in LINKER_SYMBOLS and not (
                symbol.startswith("tastora::") or symbol.startswith("TastoraPackage_")):
            faults.append(f"{name}: exports {symbol[:120]}, which no public header declares")
        elif "(anonymous namespace)" in symbol or "TastoraPublish_" in symbol:
            faults.append(f"{name}: exports {symbol[:120]}, which is its sources' own")
    return faults


def main(root, libraries):
    faults = header_faults(root)
    for library in libraries:
        faults += library_faults(library)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: check-exports.py ROOT LIBRARY...")
    sys.exit(main(sys.argv[1], sys.argv[2:]))
