#!/usr/bin/env python3
"""Checks that the client reaches the device and player libraries only through
the core's call tables (device/LibraryApi.h, ARCHITECTURE.md "one door").

Fails (exit 1) when a file of a client folder names a library function
(ZK_Login, OM_GetPort, ...) anywhere but device/LibraryApi.h/.cpp. Types,
constants and macros of the libraries (ZK_FrameInfo, ZK_STATUS_*,
OM_AAC_OUTPUT_BOUND) may be used everywhere; comments and log texts are not
looked at. libs/, devsim/, watchdog/, tests/, bench/ and tools/ are not checked.
    python3 tools/check-library-door.py [source folder]
"""
import os
import re
import sys

CLIENT_FOLDERS = ('common', 'widgets', 'platform', 'device', 'store', 'media', 'liveview', 'playback',
                  'playwin', 'devmgmt', 'recording', 'devconfig', 'remotecfg', 'nvrconfig', 'shell')
DOOR = {'device/LibraryApi.h', 'device/LibraryApi.cpp'}
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp')
EXPORT = re.compile(r'^\s*(?:ZK_API|OM_EXPORT)\s+[\w\s\*]+?\b((?:ZK|OM)_\w+)\s*\(', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def library_functions(top):
    names = set()
    for header in ('libs/zentrik/include/zentrik.h', 'libs/ombrel/include/ombrel.h'):
        with open(os.path.join(top, header), encoding='utf-8', errors='replace') as f:
            names.update(EXPORT.findall(f.read()))
    return names


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    functions = library_functions(top)
    if not functions:
        print('library door: no library functions found in the headers')
        return 1
    word = re.compile(r'\b(' + '|'.join(sorted(functions)) + r')\b')
    problems = []
    for folder in CLIENT_FOLDERS:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(root, name), top).replace(os.sep, '/')
                if path in DOOR:
                    continue
                with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
                    text = STRING.sub('""', COMMENT.sub(' ', f.read()))
                for match in sorted(set(word.findall(text))):
                    problems.append(f'{path}: {match} outside device/LibraryApi')
    for problem in problems:
        print(problem)
    print(f'library door: {"ok" if not problems else "broken"} ({len(functions)} functions, '
          f'{len(problems)} problems)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
