#!/usr/bin/env python3
"""Checks that the client names message numbers from the one table,
device/MessageCodes.h (CMD_*), or zentrik.h's platform codes (ZK_PMSG_*),
and never writes them bare.

Fails (exit 1) when a file of a client folder
- compares with or switches on a bare 3-4 digit number (`case 1012:`,
  `code == 8199`, `-1009`) that is a message number of the table or of
  zentrik.h, or whose other side is named like a message (type, code, cmd,
  command, number, msg),
- gives a message number of the table a message's name of its own
  (`constexpr int CMD_X = 1020;`, `enum { MSG_X = 3013 }`, `#define PMSG_X 8251`),
- masks a reply's type word by hand (`0xFFFFFF`) instead of commandOfReply,
- compares with or switches on a bare library status (`record->status == 21`,
  `case 6:`) where zentrik.h names it (ZK_STATUS_*): the subject is a
  record's `status`, a name the file gives such a status
  (`const int code = record->status;`), or the status of a handler taking
  (login handle, status),
- compares a result (`ret`, `result`, `rc`, `code`, `...Result`) with a bare
  log-in result that zentrik.h names (ZK_LOGIN_*, `ret == -201`).
Comments and strings are not looked at; static_assert lines neither.
libs/, devsim/, watchdog/, tests/, bench/ and tools/ are not checked.
    python3 tools/check-message-numbers.py [source folder]
"""
import os
import re
import sys

CLIENT_FOLDERS = ('common', 'widgets', 'platform', 'device', 'store', 'media', 'liveview', 'playback',
                  'playwin', 'devmgmt', 'recording', 'devconfig', 'remotecfg', 'nvrconfig', 'shell')
TABLE = 'device/MessageCodes.h'
LIBRARY_HEADER = 'libs/zentrik/include/zentrik.h'
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
TABLE_ENTRY = re.compile(r'\bconstexpr\s+int\s+CMD_\w+\s*=\s*(\d+)\s*;')
PMSG_ENTRY = re.compile(r'\bZK_PMSG_\w+\s*=\s*(\d+)')
NUMBER = r'-?\s*\b(\d{3,4})\b(?![.\w\'])'
CASE = re.compile(r'\bcase\s+' + NUMBER + r'\s*:')
COMPARED_AFTER = re.compile(r'([\w.>\-\[\]()]*?)\s*[=!]=\s*\(?\s*' + NUMBER)
COMPARED_BEFORE = re.compile(r'(?<![\w.])' + NUMBER + r'\s*[=!]=\s*([\w.>\-\[\]()]+)')
# A name that says it holds a message number.
MESSAGE_NAME = r'(?:\w*(?:CMD|Cmd|COMMAND|Command)\w*|P?MSG_\w+|k(?:Msg|Message|Reply)\w*)'
NAMED = re.compile(r'(?:\bconstexpr\s+(?:unsigned\s+)?(?:int|long|quint32|uint32_t|int32_t)\s+|'
                   r'#\s*define\s+|[{,]\s*)(' + MESSAGE_NAME + r')\s*=?\s*(\d{3,4})\b(?![.\w])')
STATUS_ENTRY = re.compile(r'\bZK_STATUS_\w+\s*=\s*(\d+)')
LOGIN_ENTRY = re.compile(r'\bZK_LOGIN_\w+\s*=\s*(-\d+)')
SMALL_NUMBER = r'(-?)\s*\b(\d{1,4})\b(?![.\w\'])'
SMALL_CASE = re.compile(r'\bcase\s+' + SMALL_NUMBER + r'\s*:')
SMALL_COMPARED_AFTER = re.compile(r'([\w.>\-\[\]()]*?)\s*[=!]=\s*\(?\s*' + SMALL_NUMBER)
SMALL_COMPARED_BEFORE = re.compile(r'(?<![\w.])' + SMALL_NUMBER + r'\s*[=!]=\s*([\w.>\-\[\]()]+)')
# A record's status member, the subject of the status rules.
STATUS_MEMBER = r'(?:->|\.)status'
# Names a file gives a library status: taken from a record's status member,
# or the status parameter of a handler taking (login handle, status).
STATUS_COPY = re.compile(r'\b(?:const\s+)?(?:int|auto)\s+(\w+)\s*=\s*[\w.>\-\[\]()]*' + STATUS_MEMBER + r'\s*;')
STATUS_PARAMETER = re.compile(r'\b\w*[Ss]tatus\w*\s*\(\s*int\s+\w*[Hh]andle\w*\s*,\s*int\s+(\w+)')
# A subject that holds a call's result.
RESULT_WORD = re.compile(r'(?:^|[^\w])(?:ret|rc|res|result\w*|\w*Result|code|err\w*)\s*\)*\s*$')
MASK = re.compile(r'\b0x0*[fF]{6}[uUlL]*\b')
SWITCH = re.compile(r'\bswitch\s*\(([^{;]*)\)\s*\{')
# The other side of a comparison, or a switch's subject, that holds a message
# number: its last name is one of these, or it is read with commandOfReply.
MESSAGE_WORD = re.compile(r'(?i)(?:^|[^\w])(?:n|m_)?(?:type|code|cmd|command|number|msg\w*|message\w*|reply\w*)\s*\)*\s*$|'
                          r'commandOfReply|ZK_MSG_COMMAND')


def blank(match):
    return re.sub(r'[^\n]', ' ', match.group(0))


def library_codes(top):
    """The library's statuses and log-in results, each a set of numbers."""
    with open(os.path.join(top, LIBRARY_HEADER), encoding='utf-8', errors='replace') as f:
        text = f.read()
    return {int(n) for n in STATUS_ENTRY.findall(text)}, {int(n) for n in LOGIN_ENTRY.findall(text)}


def status_problems(text, statuses, results, line_of):
    """Bare library statuses and log-in results, as (line, what) pairs."""
    found = []
    status_names = set(STATUS_COPY.findall(text)) | set(STATUS_PARAMETER.findall(text))
    status_subject = re.compile(r'(?:' + STATUS_MEMBER + r'|(?:^|[^\w.>])(?:'
                                + '|'.join(sorted(status_names) or ['(?!)']) + r'))\s*\)*\s*$')

    def judge(sign, digits, subject, position, where):
        number = int(sign + digits)
        if number in statuses and status_subject.search(subject):
            found.append((line_of(position), f'bare library status {number} in {where}'))
        elif number in results and RESULT_WORD.search(subject):
            found.append((line_of(position), f'bare log-in result {number} in {where}'))

    for match in SMALL_CASE.finditer(text):
        judge(match.group(1), match.group(2), switch_subject(text, match.start()), match.start(), 'a case')
    for pattern, sign_group, other_group in ((SMALL_COMPARED_AFTER, 2, 1), (SMALL_COMPARED_BEFORE, 1, 3)):
        for match in pattern.finditer(text):
            line_start = text.rfind('\n', 0, match.start()) + 1
            if text[line_start:match.start()].lstrip().startswith('static_assert'):
                continue
            judge(match.group(sign_group), match.group(sign_group + 1), match.group(other_group),
                  match.start(), 'a comparison')
    return found


def known_numbers(top):
    numbers = set()
    with open(os.path.join(top, TABLE), encoding='utf-8', errors='replace') as f:
        numbers.update(int(n) for n in TABLE_ENTRY.findall(f.read()))
    with open(os.path.join(top, LIBRARY_HEADER), encoding='utf-8', errors='replace') as f:
        numbers.update(int(n) for n in PMSG_ENTRY.findall(f.read()))
    return numbers


def switch_subject(text, position):
    """The expression of the innermost switch that a case at position belongs to."""
    subject = ''
    for match in SWITCH.finditer(text, 0, position):
        depth = 0
        for ch in text[match.end():position]:
            depth += ch == '{'
            depth -= ch == '}'
            if depth < 0:
                break
        if depth >= 0:
            subject = match.group(1)
    return subject


def problems_of(path, text, known, statuses=frozenset(), results=frozenset()):
    found = []

    def line_of(position):
        return text.count('\n', 0, position) + 1

    found += status_problems(text, statuses, results, line_of)

    def message_like(number, other):
        return int(number) in known or bool(MESSAGE_WORD.search(other))

    for match in CASE.finditer(text):
        if message_like(match.group(1), switch_subject(text, match.start())):
            found.append((line_of(match.start()), f'bare message number {match.group(1)} in a case'))
    for pattern, number_group, other_group in ((COMPARED_AFTER, 2, 1), (COMPARED_BEFORE, 1, 2)):
        for match in pattern.finditer(text):
            line_start = text.rfind('\n', 0, match.start()) + 1
            if text[line_start:match.start()].lstrip().startswith('static_assert'):
                continue
            if message_like(match.group(number_group), match.group(other_group)):
                found.append((line_of(match.start()),
                              f'bare message number {match.group(number_group)} in a comparison'))
    for match in NAMED.finditer(text):
        if int(match.group(2)) in known:
            found.append((line_of(match.start()),
                          f'message number {match.group(2)} named {match.group(1)} outside {TABLE}'))
    for match in MASK.finditer(text):
        found.append((line_of(match.start()), 'reply mask written by hand (use commandOfReply)'))
    return [f'{path}:{line}: {what}' for line, what in sorted(set(found))]


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    known = known_numbers(top)
    statuses, results = library_codes(top)
    if not known:
        print(f'message numbers: none found in {TABLE}')
        return 1
    problems = []
    for folder in CLIENT_FOLDERS:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(root, name), top).replace(os.sep, '/')
                if path == TABLE:
                    continue
                with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
                    text = STRING.sub(blank, COMMENT.sub(blank, f.read()))
                problems += problems_of(path, text, known, statuses, results)
    for problem in problems:
        print(problem)
    print(f'message numbers: {"ok" if not problems else "broken"} ({len(known)} known numbers, '
          f'{len(problems)} problems)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
