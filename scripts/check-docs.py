#!/usr/bin/env python3
"""Checks that the API reference explains the public API, and that Doxygen
writes it without a warning.

Runs Doxygen with the reference's own configuration (the Doxyfile that CMake
writes from docs/Doxyfile.in), writing XML into a temporary folder, and reads
it back. Three things must hold:

- every public class has a comment: a class, struct or union in the installed
  headers at namespace scope, or nested in a class under its public part (the
  implementation's `detail` namespaces and anonymous namespaces are not API,
  nor are the private and protected helpers nested in a class);
- in the headers under the member scope (MEMBER_SCOPE, or --members), every
  public member of such a class has a comment too: functions, constructors,
  data members and events, types, enumerations and each of their
  enumerators; and so does every free function, variable, type and
  enumerator at namespace scope. Left out are destructors, deleted
  functions, the class information that TASTORA_CLASS declares (TObject
  explains it once), and overrides that take their base's comment;
- Doxygen prints no warning (a broken reference, a malformed command).

Prints "FILE:LINE: KIND NAME has no comment" for each gap and
"FILE:LINE: warning: ..." for each warning, then a summary line; the exit
code is 1 when there is one, or when Doxygen cannot run.

  check-docs.py --doxygen PROGRAM --doxyfile BUILD/docs/Doxyfile [--input DIR] [--members PREFIX]

--input replaces the headers the configuration names, and --members the
member scope (the check's own test gives it a folder of fixture headers)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

KINDS = ("class", "struct", "union")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

# The headers whose every public member is explained, as an application
# includes them (tastora/...): the run-time package, and what of the
# platform an application writes against: the method references its events
# are, the application object and forms, the controls it puts on them, and
# the live window's entry points.
MEMBER_SCOPE = (
    "runtime/",
    "platform/controls/Button.h",
    "platform/controls/CheckBox.h",
    "platform/controls/Control.h",
    "platform/controls/ControlTypes.h",
    "platform/controls/CustomEdit.h",
    "platform/controls/Edit.h",
    "platform/controls/Label.h",
    "platform/controls/Memo.h",
    "platform/controls/Messages.h",
    "platform/controls/NewControl.h",
    "platform/controls/Panel.h",
    "platform/controls/WinControl.h",
    "platform/core/Method.h",
    "platform/forms/Application.h",
    "platform/forms/Dialogs.h",
    "platform/forms/Form.h",
    "platform/forms/ModalResult.h",
    "platform/forms/Timer.h",
    "platform/graphics/Color.h",
    "platform/graphics/Font.h",
    "platform/live/",
)


def run_doxygen(doxygen, doxyfile, inputs, out):
    with open(doxyfile) as f:
        config = f.read()
    # Later settings win over the file's own.
    config += "\nOUTPUT_DIRECTORY = %s\nGENERATE_HTML = NO\nGENERATE_XML = YES\nXML_PROGRAMLISTING = NO\n" % out
    config += "WARNINGS = YES\nWARN_IF_UNDOCUMENTED = NO\nQUIET = YES\nWARN_LOGFILE =\n"
    if inputs:
        config += "INPUT = %s\nUSE_MDFILE_AS_MAINPAGE =\n" % " ".join(inputs)
        config += "STRIP_FROM_PATH = %s\n" % ROOT
    # The README's filter and images are named relative to the source tree.
    result = subprocess.run([doxygen, "-"], input=config, text=True, capture_output=True, cwd=ROOT)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        raise RuntimeError("doxygen failed with exit code %d" % result.returncode)
    # A comment shown on several pages warns once for each; one line says it.
    return list(dict.fromkeys(line for line in result.stderr.splitlines() if line.strip()))


def text(element):
    return "" if element is None else "".join(element.itertext()).strip()


def documented(element):
    return bool(text(element.find("briefdescription")) or text(element.find("detaileddescription")))


def is_api(name, protection):
    # Doxygen calls a class at namespace scope public too; one nested in a
    # class is API only in the public part.
    scopes = name.split("<")[0].split("::")[:-1]
    return protection == "public" and not any(s == "detail" or s.startswith("@") for s in scopes)


def shown_path(path):
    # The headers are read through the build tree's tastora/ folder; name
    # them as they lie in the source tree.
    return path[len("tastora/"):] if path.startswith("tastora/") else path


def source_line(path, line, cache={}):
    if path not in cache:
        full = path if os.path.isabs(path) else os.path.join(ROOT, shown_path(path))
        try:
            with open(full, encoding="utf-8") as f:
                cache[path] = f.read().splitlines()
        except OSError:
            cache[path] = []
    lines = cache[path]
    return lines[line - 1] if 0 < line <= len(lines) else ""


def exempt(member, file, line):
    name = member.findtext("name") or ""
    args = (member.findtext("argsstring") or "").replace(" ", "")
    if name.startswith("~") or args.endswith("=delete"):
        return True
    return "TASTORA_CLASS(" in source_line(file, line)


def member_gaps(definition, scope):
    """Yields (file, line, kind, name) for each public member of the compound
    without a comment, the enumerators of its enumerations included, and the
    count of members looked at."""
    looked = 0
    gaps = []
    for member in definition.iter("memberdef"):
        if member.get("prot") != "public" or member.get("kind") in ("friend", "define"):
            continue
        location = member.find("location")
        file, line = location.get("file"), int(location.get("line"))
        if not shown_path(file).startswith(scope) or exempt(member, file, line):
            continue
        qualified = member.findtext("qualifiedname") or member.findtext("name")
        looked += 1
        if not documented(member):
            gaps.append((shown_path(file), line, member.get("kind"), qualified))
        if member.get("kind") == "enum":
            for value in member.findall("enumvalue"):
                looked += 1
                if not documented(value):
                    scope_name = qualified.rsplit("::", 1)[0] if "::" in qualified else ""
                    name = (scope_name + "::" if scope_name else "") + value.findtext("name")
                    gaps.append((shown_path(file), line, "enumerator", name))
    return looked, gaps


def undocumented(xml_dir, scope):
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    classes, members, missing = 0, 0, []
    for compound in index.findall("compound"):
        kind = compound.get("kind")
        if kind not in KINDS and kind != "namespace":
            continue
        definition = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot().find("compounddef")
        name = definition.findtext("compoundname")
        if kind == "namespace":
            if name == "std" or not is_api(name + "::x", "public"):
                continue
        else:
            if not is_api(name, definition.get("prot")):
                continue
            classes += 1
            if not documented(definition):
                location = definition.find("location")
                missing.append((shown_path(location.get("file")), int(location.get("line")), kind, name))
        looked, gaps = member_gaps(definition, scope)
        members += looked
        missing += gaps
    return classes, members, sorted(set(missing))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--doxygen", required=True)
    parser.add_argument("--doxyfile", required=True)
    parser.add_argument("--input", action="append", default=[])
    parser.add_argument("--members", action="append", default=[])
    args = parser.parse_args()
    doxygen = shutil.which(args.doxygen)
    if doxygen is None:
        print("check-docs: doxygen not found ('%s'); scripts/install-deps.sh installs it" % args.doxygen)
        return 1
    scope = tuple(args.members) or MEMBER_SCOPE
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="tastora-docs-") as out:
        try:
            warnings = run_doxygen(doxygen, args.doxyfile, [os.path.abspath(i) for i in args.input], out)
        except (OSError, RuntimeError) as error:
            print("check-docs: %s" % error)
            return 1
        classes, members, missing = undocumented(os.path.join(out, "xml"), scope)
    for warning in warnings:
        print(warning.replace(ROOT + "/", ""))
    for path, line, kind, name in missing:
        print("%s:%d: %s %s has no comment" % (path, line, kind, name))
    print("%d public classes and %d members, %d without a comment; %d Doxygen warnings (%.1f s)"
          % (classes, members, len(missing), len(warnings), time.monotonic() - started))
    return 1 if missing or warnings else 0


if __name__ == "__main__":
    sys.exit(main())
