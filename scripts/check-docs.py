#!/usr/bin/env python3
"""Checks that every public class of the API reference has a comment.

Runs Doxygen with the reference's own configuration (the Doxyfile that CMake
writes from docs/Doxyfile.in), writing XML into a temporary folder, and reads
it back. A public class is a class, struct or union in the installed headers
at namespace scope, or nested in a class under its public part; the
implementation's `detail` namespaces and anonymous namespaces are not API,
nor are the private and protected helpers nested in a class. Prints
"FILE:LINE: KIND NAME has no comment" for each one whose brief and detailed
description are both empty, and a summary line; exit code 1 when there is
one, or when Doxygen cannot run.

  check-docs.py --doxygen PROGRAM --doxyfile BUILD/docs/Doxyfile [--input DIR]

--input replaces the headers the configuration names (the check's own test
gives it a folder of fixture headers)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

KINDS = ("class", "struct", "union")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def run_doxygen(doxygen, doxyfile, inputs, out):
    with open(doxyfile) as f:
        config = f.read()
    # Later settings win over the file's own.
    config += "\nOUTPUT_DIRECTORY = %s\nGENERATE_HTML = NO\nGENERATE_XML = YES\nXML_PROGRAMLISTING = NO\n" % out
    config += "WARNINGS = NO\nQUIET = YES\n"
    if inputs:
        config += "INPUT = %s\nUSE_MDFILE_AS_MAINPAGE =\n" % " ".join(inputs)
        config += "STRIP_FROM_PATH = %s\n" % ROOT
    result = subprocess.run([doxygen, "-"], input=config, text=True, capture_output=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        raise RuntimeError("doxygen failed with exit code %d" % result.returncode)


def text(element):
    return "" if element is None else "".join(element.itertext()).strip()


def is_api(name, protection):
    # Doxygen calls a class at namespace scope public too; one nested in a
    # class is API only in the public part.
    scopes = name.split("<")[0].split("::")[:-1]
    return protection == "public" and not any(s == "detail" or s.startswith("@") for s in scopes)


def shown_path(path):
    # The headers are read through the build tree's tastora/ folder; name
    # them as they lie in the source tree.
    return path[len("tastora/"):] if path.startswith("tastora/") else path


def undocumented(xml_dir):
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    found, missing = 0, []
    for compound in index.findall("compound"):
        if compound.get("kind") not in KINDS:
            continue
        definition = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot().find("compounddef")
        name = definition.findtext("compoundname")
        if not is_api(name, definition.get("prot")):
            continue
        found += 1
        if text(definition.find("briefdescription")) or text(definition.find("detaileddescription")):
            continue
        location = definition.find("location")
        missing.append((shown_path(location.get("file")), int(location.get("line")), compound.get("kind"), name))
    return found, sorted(missing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--doxygen", required=True)
    parser.add_argument("--doxyfile", required=True)
    parser.add_argument("--input", action="append", default=[])
    args = parser.parse_args()
    doxygen = shutil.which(args.doxygen)
    if doxygen is None:
        print("check-docs: doxygen not found ('%s'); scripts/install-deps.sh installs it" % args.doxygen)
        return 1
    with tempfile.TemporaryDirectory(prefix="tastora-docs-") as out:
        try:
            run_doxygen(doxygen, args.doxyfile, [os.path.abspath(i) for i in args.input], out)
        except (OSError, RuntimeError) as error:
            print("check-docs: %s" % error)
            return 1
        found, missing = undocumented(os.path.join(out, "xml"))
    for path, line, kind, name in missing:
        print("%s:%d: %s %s has no comment" % (path, line, kind, name))
    print("%d public classes, %d without a comment" % (found, len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
