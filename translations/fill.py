#!/usr/bin/env python3
"""Refreshes the translation files of one or more source folders.

    python3 translations/fill.py liveview [forms ...]

For each folder X: runs lupdate over X only, then writes zh/X.ts (Chinese),
turkey/X.ts (Turkish) and en/X.ts (English) from its output. A text takes its
translations from the table texts/X.tsv; one already translated in X's .ts
(by context and source, say in Qt Linguist) and not in the table keeps its
translation; every other text is left unfinished. Texts no longer in the
sources are dropped. en/X.ts holds only the texts that have an English
translation (the English interface shows every other source as it is); it is
removed when there are none.

texts/X.tsv: one text a line, `source<TAB>Chinese<TAB>Turkish`, or
`source<TAB>Chinese<TAB>Turkish<TAB>English` for a source that the English
interface must not show as it is written (a misspelt or Chinese source);
`#` starts a comment line; write a line break inside a text as \\n, a tab as
\\t and a backslash as \\\\. A text with plural forms (a source with %n,
written tr("...", nullptr, n)) gives its forms in the language's order
separated by | ("%n kayıt" for one form, "%n recording|%n recordings" for two).

`--from FILE` fills from a lupdate output made by hand instead of running
lupdate (one folder only).
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
LANGUAGES = (("zh", "zh_CN", 1), ("turkey", "tr_TR", 2), ("en", "en_US", 3))
# Languages whose file holds only the texts translated for it.
PARTIAL = ("en",)


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_table(folder):
    path = os.path.join(HERE, "texts", folder + ".tsv")
    table = {}
    if not os.path.exists(path):
        return table
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) not in (3, 4) or (len(fields) == 4 and not fields[3]):
                sys.exit("%s:%d: want source, Chinese, Turkish (and English) separated by tabs" % (path, number))
            table[unescape(fields[0])] = tuple(unescape(f) for f in fields[1:]) + (("",) if len(fields) == 3 else ())
    return table


def read_done(path):
    """(context, source) -> translation of the finished messages of a .ts file."""
    done = {}
    if not os.path.exists(path):
        return done
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            tr = message.find("translation")
            if tr is None or tr.get("type") is not None:
                continue
            forms = [f.text or "" for f in tr.findall("numerusform")]
            text = "|".join(forms) if message.get("numerus") == "yes" else tr.text
            if text and all(forms):
                done[(name, message.findtext("source"))] = text
    return done


def set_translation(message, tr, text):
    """Writes text into tr: as it is, or split at | into the plural forms."""
    if message.get("numerus") != "yes":
        tr.text = text
        return
    for form in list(tr):
        tr.remove(form)
    tr.text = None
    for form in text.split("|"):
        ET.SubElement(tr, "numerusform").text = form


def fill(src, folder):
    table = read_table(folder)
    for subdir, language, column in LANGUAGES:
        out = os.path.join(HERE, subdir, folder + ".ts")
        done = read_done(out)
        tree = ET.parse(src)
        root = tree.getroot()
        root.set("language", language)
        for context in list(root.iter("context")):
            name = context.findtext("name")
            for message in list(context.iter("message")):
                source = message.findtext("source") or ""
                tr = message.find("translation")
                if source in table and (table[source][column - 1] or subdir not in PARTIAL):
                    text = table[source][column - 1]
                else:
                    text = done.get((name, source))
                if text:
                    set_translation(message, tr, text)
                    tr.attrib.pop("type", None)
                elif subdir in PARTIAL:
                    context.remove(message)
                    continue
                else:
                    tr.text = None
                    tr.set("type", "unfinished")
                for loc in message.findall("location"):
                    message.remove(loc)
            if subdir in PARTIAL and not list(context.iter("message")):
                root.remove(context)
        if not list(root.iter("context")):
            if os.path.exists(out):
                os.remove(out)
            continue
        os.makedirs(os.path.dirname(out), exist_ok=True)
        ET.indent(tree, space="    ")
        text = ET.tostring(root, encoding="unicode")
        # lupdate's layout: contexts at the left margin.
        lines = [line[4:] if line.startswith("    ") else line for line in text.split("\n")]
        with open(out, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + "\n".join(lines) + "\n")


def main(argv):
    src = None
    if len(argv) >= 2 and argv[0] == "--from":
        src, argv = argv[1], argv[2:]
        if len(argv) != 1:
            sys.exit("--from takes one folder")
    if not argv:
        sys.exit(__doc__)
    for folder in argv:
        folder = folder.strip("/")
        if not os.path.isdir(os.path.join(TOP, folder)):
            sys.exit("no folder %s" % folder)
        if src:
            fill(src, folder)
            continue
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, folder + ".ts")
            subprocess.run(["lupdate", "-silent", "-I", ".", "-no-obsolete", "-locations", "none", folder,
                            "-ts", out], cwd=TOP, check=True)
            fill(out, folder)


if __name__ == "__main__":
    main(sys.argv[1:])
