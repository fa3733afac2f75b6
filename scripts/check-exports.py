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
# The address sanitizer's markers of a library's globals.
SANITIZER_PREFIXES = ("__odr_asan", "__asan")
# Entities (functions, members, vtables, type information, statics) of the
# libraries that the package uses inside itself only: an application may
# bring another version of them.
PRIVATE_DEPENDENCY = re.compile(r"_Z(?:T[VIS]|GV|Z)?N[KVRO]*8nlohmann")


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


def nm_lines(library, demangle):
    command = ["nm", "-D", "--defined-only"] + (["-C"] if demangle else [])
    return subprocess.run(command + [library], check=True, capture_output=True, text=True).stdout.splitlines()


def exported_symbols(library):
    """(kind, mangled name, demangled name) of each symbol the library exports."""
    for raw, readable in zip(nm_lines(library, False), nm_lines(library, True)):
        parts, readable_parts = raw.split(" ", 2), readable.split(" ", 2)
        if len(parts) == 3 and len(readable_parts) == 3:
            yield parts[1], parts[2], readable_parts[2]


def library_faults(library):
    faults = []
    name = os.path.basename(library)
    for kind, mangled, symbol in exported_symbols(library):
        # By the mangled name: a standard template that returns one of the
        # dependency's types demangles with that type in front.
        if PRIVATE_DEPENDENCY.match(mangled):
            faults.append(f"{name}: exports {symbol[:120]} of a private dependency")
        elif kind in "TDBR" and symbol not in LINKER_SYMBOLS and not symbol.startswith(SANITIZER_PREFIXES) and not (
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
