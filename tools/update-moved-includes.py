#!/usr/bin/env python3
"""Rewrites #include lines that name a header by the path it had before it moved.

    python3 tools/update-moved-includes.py <file or folder> ...

The moves are read from the table in ARCHITECTURE.md (rows `| `old.h` | `new.h` |`).
Folders are walked for .h/.hpp/.cpp/.c files. Prints each file it changed.
"""
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROW = re.compile(r'^\|\s*`([\w/]+\.h)`\s*\|\s*`([\w/]+\.h)`\s*\|', re.M)
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp')


def moves():
    with open(os.path.join(TOP, 'ARCHITECTURE.md'), encoding='utf-8') as f:
        return dict(ROW.findall(f.read()))


def files_of(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, dirs, names in os.walk(path):
                dirs[:] = [d for d in dirs if not d.startswith(('.', 'build'))]
                for name in names:
                    if name.endswith(SOURCE_SUFFIXES):
                        yield os.path.join(root, name)
        elif path.endswith(SOURCE_SUFFIXES):
            yield path


def main(argv):
    if not argv:
        sys.exit(__doc__)
    table = moves()
    include = re.compile(r'(#\s*include\s+")([^"]+)(")')
    for path in files_of(argv):
        with open(path, encoding='utf-8', errors='surrogateescape') as f:
            text = f.read()
        changed = include.sub(lambda m: m.group(1) + table.get(m.group(2), m.group(2)) + m.group(3), text)
        if changed != text:
            with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
                f.write(changed)
            print(path)


if __name__ == '__main__':
    main(sys.argv[1:])
