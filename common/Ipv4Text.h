// Dotted IPv4 texts as every dialog takes them: four decimal parts 0-255
// separated by dots, no leading zeros ("010" and "00" are refused, so a text
// that passes is already in its one canonical form), nothing else around
// them. inet_addr-style parsers read "010" as octal 8 and accept short forms
// such as "10.1"; nothing typed by an operator or reported by a device goes
// through them.
#pragma once

#include <QString>
#include <QtGlobal>

// True when text is a strict dotted IPv4 address; *hostOrder (may be null)
// gets its value, most significant part first.
bool parseIpv4(const QString &text, quint32 *hostOrder = nullptr);
bool parseIpv4(const char *text, quint32 *hostOrder = nullptr);

// Sort key of an address text: its value in host order, 0xFFFFFFFF for a
// text that is not a strict address (sorts after every address).
quint32 ipv4SortKey(const QString &text);

// The dotted text of a host-order value.
QString ipv4Text(quint32 hostOrder);

// A subnet mask whose one bits are contiguous from the top (0.0.0.0 and
// 255.255.255.255 included).
bool isContiguousMask(quint32 hostOrder);
