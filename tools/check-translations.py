#!/usr/bin/env python3
"""Lists the client's texts that have no finished translation, per language and folder.

    python3 tools/check-translations.py [--no-lupdate] [folder ...]

For every source folder of the client (or the folders named) and every language
(zh: Chinese, turkey: Turkish) it reports the texts of translations/<language>/<folder>.ts
that are unfinished or empty, and, unless --no-lupdate is given, the texts that
lupdate finds in the folder's sources but that its .ts file does not hold yet
(translations/fill.py adds them). The exit status is 1 when anything is
listed, 0 otherwise.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRANSLATIONS = os.path.join(TOP, "translations")
LANGUAGES = ("zh", "turkey")
# The client's folders (KORVANE_CLIENT_DIRS in cmake/Korvane.cmake) and the forms.
FOLDERS = ("common", "widgets", "store", "media", "device", "liveview", "devmgmt", "recording", "playback",
           "playwin", "devconfig", "remotecfg", "nvrconfig", "shell", "forms")


def messages(path):
    """(context, source, comment) -> translation text or None when unfinished."""
    result = {}
    if not os.path.exists(path):
        return result
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            tr = message.find("translation")
            kind = tr.get("type") if tr is not None else "unfinished"
            if kind in ("obsolete", "vanished"):
                continue
            numerus = tr.findall("numerusform") if tr is not None else []
            if numerus:
                text = None if any(not (n.text or "").strip() for n in numerus) else numerus[0].text
            else:
                text = tr.text if tr is not None else None
            result[key] = text if kind != "unfinished" and text and text.strip() else None
    return result


def source_texts(folder):
    """The (context, source, comment) keys lupdate finds in a folder."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, folder + ".ts")
        subprocess.run(["lupdate", "-silent", "-I", ".", "-no-obsolete", "-locations", "none", folder, "-ts", out],
                       cwd=TOP, check=True, stdout=subprocess.DEVNULL)
        return set(messages(out))


def main(argv):
    use_lupdate = "--no-lupdate" not in argv
    folders = [a.strip("/") for a in argv if not a.startswith("--")] or list(FOLDERS)
    missing_total = 0
    for folder in folders:
        if not os.path.isdir(os.path.join(TOP, folder)):
            sys.exit("no folder %s" % folder)
        in_sources = source_texts(folder) if use_lupdate else None
        for language in LANGUAGES:
            ts = messages(os.path.join(TRANSLATIONS, language, folder + ".ts"))
            untranslated = sorted(k for k, v in ts.items() if v is None and (in_sources is None or k in in_sources))
            absent = sorted(in_sources - set(ts)) if in_sources is not None else []
            if not untranslated and not absent:
                continue
            print("%s/%s.ts: %d untranslated, %d not in the file" % (language, folder, len(untranslated), len(absent)))
            for context, source, comment in untranslated:
                print("  untranslated  %s: %r%s" % (context, source, " (%s)" % comment if comment else ""))
            for context, source, comment in absent:
                print("  not in file   %s: %r%s" % (context, source, " (%s)" % comment if comment else ""))
            missing_total += len(untranslated) + len(absent)
    if missing_total:
        print("%d texts without a finished translation" % missing_total)
        return 1
    print("every text has its translations")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
