#!/usr/bin/env python3
"""Doxygen's input filter for the README: gives each heading below the title
the anchor that the README's own links use ("## On a real screen" is
#on-a-real-screen, as Markdown renderers name it), since Doxygen numbers its
headings instead. Lines inside fenced code blocks stay as they are."""
import re
import sys

HEADING = re.compile(r"^(#{2,6}) (.+?)\s*$")


def anchor(title):
    slug = re.sub(r"[^\w\- ]", "", title.lower())
    return slug.replace(" ", "-")


def main(path):
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("```"):
                fenced = not fenced
            m = None if fenced else HEADING.match(line)
            if m:
                line = "%s %s {#%s}\n" % (m.group(1), m.group(2), anchor(m.group(2)))
            sys.stdout.write(line)


if __name__ == "__main__":
    main(sys.argv[1])
