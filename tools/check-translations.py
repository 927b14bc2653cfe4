#!/usr/bin/env python3
"""Lists the client's texts that have no finished translation, per language and folder.

    python3 tools/check-translations.py [--no-lupdate] [folder ...]

For every source folder of the client (or the folders named) and every language
(zh: Chinese, turkey: Turkish) it reports the texts of translations/<language>/<folder>.ts
that are unfinished or empty, and, unless --no-lupdate is given, the texts that
lupdate finds in the folder's sources but that its .ts file does not hold yet
(translations/fill.py adds them), and the sources written in Chinese that have no
English words in translations/en/<folder>.ts.

It also reads the folder's C++ sources for texts hidden from lupdate: a string
literal handed, unmarked, to a helper that translates the `const char *` it is
given (a function or lambda passing its parameter to tr() or translate()), or
listed, unmarked, in a braced list or array that a loop or an index feeds to
tr() or translate(). Such a literal must be written inside QT_TR_NOOP() or
QT_TRANSLATE_NOOP() (translations/README.md).

The exit status is 1 when anything is listed, 0 otherwise.
"""
import os
import re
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


CHINESE = re.compile("[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")


def english_missing(folder, in_sources):
    """Sources written in Chinese without English words in en/<folder>.ts."""
    english = messages(os.path.join(TRANSLATIONS, "en", folder + ".ts"))
    return sorted(k for k in in_sources if CHINESE.search(k[1]) and not english.get(k))


# ------------------------------------------------------------ texts hidden from lupdate

LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
NOOP = re.compile(r"\b(?:QT_TR_NOOP|QT_TRANSLATE_NOOP|QT_TRANSLATE_NOOP3|QT_TR_N_NOOP|QT_TRANSLATE_N_NOOP)\s*\(")
TRANSLATING = re.compile(r"(?<![\w.>])(?:(?:QCoreApplication|QObject|QApplication|\w+)::)?(translate|tr)\s*\(")


def strip_comments(text):
    """The text with comments blanked out (line breaks kept), literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def closing(text, start):
    """Index of the bracket closing the one at start (skipping literals)."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    stack, i = [], start
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in pairs:
            stack.append(pairs[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return i
        i += 1
    return -1


def split_arguments(text):
    """The top-level comma-separated parts of an argument list."""
    parts, depth, current, i = [], 0, [], 0
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            current.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{<" and not (c == "<" and depth == 0 and not re.search(r"\w$", "".join(current))):
            depth += 1
        elif c in ")]}>" and depth > 0:
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(c)
        i += 1
    parts.append("".join(current))
    return [p.strip() for p in parts]


def unmarked_literals(text):
    """The string literals of text that are not inside a no-op marker."""
    kept, i = [], 0
    while True:
        m = NOOP.search(text, i)
        if not m:
            kept.append(text[i:])
            break
        kept.append(text[i:m.start()])
        end = closing(text, m.end() - 1)
        if end < 0:
            break
        i = end + 1
    return [lit for part in kept for lit in LITERAL.findall(part) if lit != '""']


def line_of(text, index):
    return text.count("\n", 0, index) + 1


PARAMETER = r"(?:const\s+char\s*\*\s*(?:const\s+)?|std::initializer_list\s*<\s*const\s+char\s*\*\s*>\s*&?\s*)"


def enclosing_signature(text, index, name):
    """(helper name, parameter index) when `name` is a text parameter of the
    function or lambda around index, else None."""
    best = None
    for m in re.finditer(r"(?:auto\s+(\w+)\s*=\s*\[[^\]]*\]|\b(\w+))\s*\(([^()]*)\)\s*(?:const\s*)?(?:->\s*[\w:<>*& ]+)?\{",
                         text[:index]):
        params = split_arguments(m.group(3)) if m.group(3).strip() else []
        for position, param in enumerate(params):
            if re.fullmatch(PARAMETER + re.escape(name) + r"(?:\s*=.*)?", param, re.S):
                body_end = closing(text, m.end() - 1)
                if body_end > index:
                    best = (m.group(1) or m.group(2), position, m.start())
    return best


def hidden_texts(folder):
    """(file, line, literal, how) of every text hidden from lupdate in folder."""
    files = {}
    for base, _, names in os.walk(os.path.join(TOP, folder)):
        for name in names:
            if name.endswith((".cpp", ".h")):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    files[path] = strip_comments(f.read())
    found = set()
    helpers = {}  # name -> set of parameter positions
    for path, text in files.items():
        for m in TRANSLATING.finditer(text):
            end = closing(text, m.end() - 1)
            if end < 0:
                continue
            args = split_arguments(text[m.end():end])
            arg = args[1] if m.group(1) == "translate" and len(args) > 1 else args[0]
            if not arg or LITERAL.fullmatch(arg) or re.fullmatch(r'(?:\s*"(?:[^"\\]|\\.)*"\s*)+', arg):
                continue
            base = re.match(r"(\w+)\s*(\[)?", arg)
            if not base or "." in arg or "->" in arg:
                continue
            name = base.group(1)
            # A loop variable: what it runs over.
            source = None
            for loop in re.finditer(r"for\s*\(\s*(?:const\s+)?(?:char\s*\*|auto\s*&?|QString\s*&?)\s*(?:const\s+)?"
                                    + re.escape(name) + r"\s*:\s*", text[:m.start()]):
                source = loop
            if source is not None:
                after = source.end()
                if text[after] == "{":
                    close = closing(text, after)
                    for lit in unmarked_literals(text[after:close + 1]):
                        found.add((path, line_of(text, after), lit, "listed for a loop that translates it"))
                    continue
                over = re.match(r"\w+", text[after:])
                if not over:
                    continue
                name = over.group(0)
            signature = enclosing_signature(text, m.start(), name)
            if signature:
                helpers.setdefault((path, signature[0]), set()).add(signature[1])
                continue
            # An array of the file.
            array = re.search(r"\b" + re.escape(name) + r"\s*\[[^\]]*\]\s*=\s*\{", text)
            if array:
                close = closing(text, array.end() - 1)
                for lit in unmarked_literals(text[array.end() - 1:close + 1]):
                    found.add((path, line_of(text, array.start()), lit, "in an array that is translated by index"))
    # A helper is called in its own file (a lambda, a file-local function).
    for (path, helper), positions in helpers.items():
        call = re.compile(r"(?<![\w.>:])" + re.escape(helper) + r"\s*\(")
        text = files[path]
        for m in call.finditer(text):
            end = closing(text, m.end() - 1)
            if end < 0:
                continue
            args = split_arguments(text[m.end():end])
            for position in positions:
                if position >= len(args) or "char" in args[position]:
                    continue
                for lit in unmarked_literals(args[position]):
                    found.add((path, line_of(text, m.start()), lit, "handed to %s(), which translates it" % helper))
    return sorted(found)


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
        if in_sources is not None:
            no_english = english_missing(folder, in_sources)
            if no_english:
                print("en/%s.ts: %d sources in Chinese without English words" % (folder, len(no_english)))
                for context, source, comment in no_english:
                    print("  no English    %s: %r" % (context, source))
                missing_total += len(no_english)
        if folder != "forms":
            hidden = hidden_texts(folder)
            if hidden:
                print("%s: %d texts hidden from lupdate" % (folder, len(hidden)))
                for path, line, literal, how in hidden:
                    print("  %s:%d: %s %s" % (os.path.relpath(path, TOP), line, literal, how))
                missing_total += len(hidden)
    if missing_total:
        print("%d texts without a finished translation" % missing_total)
        return 1
    print("every text has its translations")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
