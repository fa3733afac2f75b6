#!/usr/bin/env python3
"""Writes the table of the letters that a long press on a key offers: for each
base letter, the letters made of it and combining marks (from the canonical
decompositions of UnicodeData.txt), with the letters that are named after it
but do not decompose (ae, o with stroke, sharp s); and for each language of
CLDR, the letters its exemplar characters hold beyond the base letters, which
come first for a keyboard of that language.

Usage: make-alternates.py UnicodeData.txt CLDR_MAIN_DIR OUTPUT.inc"""
import os
import re
import sys


def read_unicode_data(path):
    chars = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 6:
                continue
            chars[int(fields[0], 16)] = (fields[1], fields[2], fields[5])
    return chars


_names = {}


def by_name(chars):
    if not _names:
        _names.update((name, cp) for cp, (name, _, _) in chars.items())
    return _names


def base_of(cp, chars, memo):
    """The base letter of a letter: the start of its full canonical
    decomposition when the rest are marks, or the letter its name says."""
    if cp in memo:
        return memo[cp]
    memo[cp] = None
    if cp not in chars:
        return None
    name, category, decomposition = chars[cp]
    base = None
    if decomposition and not decomposition.startswith("<"):
        parts = [int(p, 16) for p in decomposition.split()]
        # A letter whose decomposition is one other letter (the angstrom
        # sign) is that letter again.
        if len(parts) > 1 and all(p in chars and chars[p][1].startswith("M") for p in parts[1:]):
            first = base_of(parts[0], chars, memo) or parts[0]
            if chars.get(first, ("", "", ""))[1] in ("Ll", "Lu"):
                base = first
    elif category in ("Ll", "Lu") and cp < 0x180 and name.startswith("LATIN "):
        # LATIN SMALL LETTER AE, LATIN SMALL LETTER O WITH STROKE, LATIN
        # SMALL LETTER SHARP S: the letter's name gives its base. Only the
        # common Latin letters: beyond them the names make variants of a
        # letter (turned, small capital) that no one looks for under it.
        kind = " LETTER " if " LETTER " in name else " LIGATURE "
        if kind not in name:
            memo[cp] = None
            return None
        words = name.split(kind, 1)[1].split(" ")
        script = name.split(" ")[0]
        letter = words[0] if len(words[0]) <= 2 and words[0].isalpha() else None
        if letter is None:
            letter = next((w for w in words[1:] if len(w) == 1 and w.isalpha()), None)
        if letter is not None and (len(words) > 1 or len(words[0]) == 2):
            case = "SMALL" if category == "Ll" else "CAPITAL"
            other = by_name(chars).get(f"{script} {case} LETTER {letter[0]}")
            if other is not None and other != cp:
                base = other
    memo[cp] = base
    return base


def exemplars(text):
    """The characters of a CLDR exemplar set such as [a à b {ch}]."""
    inner = text.strip()[1:-1]
    out = []
    for token in inner.split():
        token = token.replace("\\", "")
        if token.startswith("{") or "-" in token[1:]:
            continue
        if len(token) == 1:
            out.append(token)
    return out


def main(unicode_data, cldr_main, output):
    chars = read_unicode_data(unicode_data)
    memo = {}
    table = {}
    for cp, (name, category, _) in sorted(chars.items()):
        if category not in ("Ll", "Lu") or cp > 0xFFFF:
            continue
        base = base_of(cp, chars, memo)
        if base is not None and base != cp:
            table.setdefault(base, []).append(cp)
    languages = {}
    pattern = re.compile(r"<exemplarCharacters>(\[.*?\])</exemplarCharacters>")
    for file in sorted(os.listdir(cldr_main)):
        language = file[:-4]
        if not file.endswith(".xml") or "_" in language:
            continue
        with open(os.path.join(cldr_main, file), encoding="utf-8") as f:
            m = pattern.search(f.read())
        if not m:
            continue
        letters = [c for c in exemplars(m.group(1)) if base_of(ord(c), chars, memo) not in (None, ord(c))]
        if letters:
            languages[language] = letters
    quote = lambda s: '"' + "".join(c if c not in '"\\' else "\\" + c for c in s) + '"'
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Made by make-alternates.py from UnicodeData.txt and CLDR's exemplar characters.\n")
        out.write("// {base letter, its letters, space-separated}, by base.\n")
        out.write("const TAlternatesRow kLetterAlternates[] = {\n")
        for base in sorted(table):
            row = " ".join(chr(c) for c in table[base])
            out.write(f"    {{{quote(chr(base))}, {quote(row)}}},\n")
        out.write("};\n")
        out.write("// {language, its letters beyond the base letters, space-separated}, by language.\n")
        out.write("const TAlternatesRow kLanguageLetters[] = {\n")
        for language in sorted(languages):
            out.write(f"    {{{quote(language)}, {quote(' '.join(languages[language]))}}},\n")
        out.write("};\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
