#!/usr/bin/env python3
"""Checks the direction of #include lines between the top-level folders.

Fails (exit 1) when
  - two or more top-level folders include each other, directly or round a loop;
  - a folder includes one of a higher layer (ARCHITECTURE.md): libraries, then
    foundations, core, features and the application's top (shell/);
  - a folder other than shell/ includes the main window.
tests/, bench/ and tools/ may include anything and are not checked; libs/<name>
counts as a folder of its own. Run from anywhere inside the source tree:
    python3 tools/check-folder-cycles.py [source folder]
"""
import os
import re
import sys

LAYERS = {
    'libs': 0,
    'common': 1, 'widgets': 1, 'platform': 1,
    'device': 2, 'store': 2, 'media': 2,
    'liveview': 3, 'playback': 3, 'devmgmt': 3, 'recording': 3, 'devconfig': 3, 'remotecfg': 3,
    'nvrconfig': 3, 'playwin': 3,
    'shell': 4,
}
SKIPPED = {'tests', 'bench', 'tools', 'cmake', 'build', 'translations', 'scripts'}
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MAIN_WINDOW = re.compile(r'^shell/MainWindow(_\w+)?\.h$')


def folder_of(path):
    parts = path.split('/')
    if len(parts) < 2 or parts[0] in SKIPPED or parts[0].startswith('.') or parts[0].startswith('build'):
        return None
    if parts[0] == 'libs':
        return '/'.join(parts[:2]) if len(parts) > 2 else None
    return parts[0]


def layer_of(folder):
    return LAYERS.get(folder.split('/')[0])


def source_files(top):
    for root, dirs, files in os.walk(top):
        rel = os.path.relpath(root, top)
        if rel == '.':
            dirs[:] = [d for d in dirs if d not in SKIPPED and not d.startswith(('.', 'build'))]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name)).replace(os.sep, '/')


def strongly_connected(nodes, edges):
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    files = list(source_files(top))
    folders = {folder_of(f) for f in files} - {None}
    edges = {f: set() for f in folders}
    witnesses = {}
    problems = []
    for path in files:
        a = folder_of(path)
        if not a:
            continue
        with open(os.path.join(top, path), errors='replace') as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            b = folder_of(included) if '/' in included else None
            if not b or b == a or b not in folders:
                continue
            edges[a].add(b)
            witnesses.setdefault((a, b), '%s includes %s' % (path, included))
            la, lb = layer_of(a), layer_of(b)
            if la is not None and lb is not None and lb > la:
                problems.append('%s includes %s: %s sits below %s' % (path, included, a, b))
            if a != 'shell' and MAIN_WINDOW.match(included):
                problems.append('%s includes the main window (%s)' % (path, included))

    for group in strongly_connected(folders, edges):
        problems.append('folder cycle: ' + ' <-> '.join(group))
        for a in group:
            for b in sorted(edges[a] & set(group)):
                problems.append('    ' + witnesses[(a, b)])

    for line in problems:
        print(line)
    print('include direction: %s (%d folders, %d problems)' % ('ok' if not problems else 'FAILED', len(folders),
                                                              len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
