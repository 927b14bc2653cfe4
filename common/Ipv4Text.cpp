/*
 * Parses, formats and sorts strict dotted IPv4 texts and checks subnet masks; the char* parser
 * bounds its text and hands it to the QString one.
 */
#include "common/Ipv4Text.h"

#include <QStringList>
#include <cstring>

bool parseIpv4(const QString &text, quint32 *hostOrder)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &part : parts) {
        // So "0" passes but "01", "" and "1234" are refused.
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part[0] == QLatin1Char('0')))
            return false;
        int number = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            number = number * 10 + (c.unicode() - '0');
        }
        if (number > 255)
            return false;
        value = value << 8 | quint32(number);
    }
    if (hostOrder)
        *hostOrder = value;
    return true;
}

bool parseIpv4(const char *text, quint32 *hostOrder)
{
    if (!text)
        return false;
    // Longer than "255.255.255.255" cannot be an address.
    const size_t length = strnlen(text, 16);
    // strnlen stops at 16, so a text of 16 bytes or more is refused without being read to its end.
    if (length > 15)
        return false;
    return parseIpv4(QString::fromLatin1(text, int(length)), hostOrder);
}

quint32 ipv4SortKey(const QString &text)
{
    quint32 value = 0;
    return parseIpv4(text, &value) ? value : 0xFFFFFFFFu;
}

QString ipv4Text(quint32 hostOrder)
{
    return QStringLiteral("%1.%2.%3.%4")
            .arg(hostOrder >> 24)
            .arg((hostOrder >> 16) & 0xFF)
            .arg((hostOrder >> 8) & 0xFF)
            .arg(hostOrder & 0xFF);
}

bool isContiguousMask(quint32 hostOrder)
{
    const quint32 inverted = ~hostOrder;
    // The host part is a run of low one bits: adding one carries through it.
    return (inverted & (inverted + 1)) == 0;
}
