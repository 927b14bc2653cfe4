/*
 * Shared helpers for the system configuration pages. They find a reply's root element, with two
 * decoders. One is plain UTF-8. The other keeps every byte that is not well-formed UTF-8 by
 * mapping it to a private-use character, U+F700 plus the byte, and replyTextBytes turns the text
 * back into the same bytes. The helpers also check form fields, map time-zone items to the
 * camera's minute values, and read and write daylight-saving rules of the form
 * M<month>W<week>D<weekday>T<hh:mm:ss>.
 */
#include "remotecfg/SystemPageKit.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"
#include "remotecfg/FieldChecks.h"
#include "widgets/ConfigMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStringList>

// Returns a null element when the XML does not parse or its root tag is not root, so callers need
// only test isNull.
QDomElement systemReplyRoot(QDomDocument &doc, const char *xml, const char *root)
{
    if (!parseDeviceReply(&doc, xml, replyAsUtf8))
        return QDomElement();
    QDomElement element = doc.documentElement();
    if (element.tagName() != QLatin1String(root))
        return QDomElement();
    return element;
}

namespace {

// Bytes 0x80-0xFF map to U+F780-U+F7FF, which lie inside Unicode's private use area.
constexpr uint kStandInBase = 0xF700; // stand-in of byte b (0x80-0xFF): U+F700 + b

// Returns false past the end of the data, so a sequence cut short by the end is rejected rather
// than read out of range.
bool continuation(const QByteArray &bytes, int i, uchar low = 0x80, uchar high = 0xBF)
{
    if (i >= bytes.size())
        return false;
    const auto c = uchar(bytes[i]);
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at i (0 when there is none)
// and its code point.
int utf8Sequence(const QByteArray &bytes, int i, uint &codePoint)
{
    // Precondition: i is below bytes.size().
    const auto b = uchar(bytes[i]);
    if (b < 0x80) {
        codePoint = b;
        return 1;
    }
    int length = 0;
    uchar low = 0x80, high = 0xBF;
    // C0, C1 and F5-FF never start a sequence, and neither does a lone continuation byte (80-BF).
    // For those bytes the function returns 0.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        codePoint = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        codePoint = b & 0x0F;
        // These limits on the second byte reject overlong forms after E0 and F0, surrogates after
        // ED, and code points above U+10FFFF after F4.
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        codePoint = b & 0x07;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (!continuation(bytes, i + 1, low, high))
        return 0;
    // At k equal to 1 the second byte is checked again against the full range. That check always
    // passes, since the tighter check above already held.
    for (int k = 1; k < length; ++k) {
        if (!continuation(bytes, i + k))
            return 0;
        codePoint = (codePoint << 6) | (uchar(bytes[i + k]) & 0x3F);
    }
    return length;
}

bool isStandIn(uint codePoint)
{
    return codePoint >= kStandInBase + 0x80 && codePoint <= kStandInBase + 0xFF;
}

} // namespace

QString replyTextKeepingBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (int i = 0; i < bytes.size();) {
        uint codePoint = 0;
        const int length = utf8Sequence(bytes, i, codePoint);
        // A well-formed sequence that decodes into the mapped range is itself split into bytes.
        // Otherwise it could not be told apart on the way back. For example, EF 9E 81 (U+F781)
        // becomes three mapped characters and returns as the same three bytes.
        if (length > 0 && !isStandIn(codePoint)) {
            const char32_t c = codePoint;
            out += QString::fromUcs4(&c, 1);
            i += length;
        } else {
            // Each undecodable byte becomes one character and only that byte is consumed, so
            // decoding resumes at the next byte. For example, 0xFF becomes U+F7FF.
            out += QChar(ushort(kStandInBase + uchar(bytes[i])));
            ++i;
        }
    }
    return out;
}

QByteArray replyTextBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const uint codePoint : text.toUcs4()) {
        if (isStandIn(codePoint)) {
            // Mapped characters return as their single original byte. Every other code point is
            // re-encoded as UTF-8.
            out += char(codePoint - kStandInBase);
        } else {
            const char32_t c = codePoint;
            out += QString::fromUcs4(&c, 1).toUtf8();
        }
    }
    return out;
}

QString shownReplyText(const QString &text)
{
    QString out = text;
    // Mapped characters are all in the Basic Multilingual Plane, so checking single UTF-16 units
    // finds every one. On screen they show as U+FFFD, while the original text is unchanged.
    for (QChar &c : out)
        if (isStandIn(c.unicode()))
            c = QChar::ReplacementCharacter;
    return out;
}

QString fitReplyText(const QString &text, int maxBytes)
{
    const QByteArray bytes = replyTextBytes(text);
    // The size limit counts the bytes sent, with each mapped character counting as one byte. Text
    // that fits is returned unchanged, and only longer text is rebuilt from fitUtf8's result.
    if (bytes.size() <= maxBytes)
        return text;
    return replyTextKeepingBytes(fitUtf8(bytes, maxBytes));
}

QDomElement systemReplyRootKeepingBytes(QDomDocument &doc, const char *xml, const char *root)
{
    // Same as systemReplyRoot, except that attribute text keeps undecodable bytes as mapped
    // characters.
    if (!parseDeviceReply(&doc, xml, replyTextKeepingBytes))
        return QDomElement();
    QDomElement element = doc.documentElement();
    if (element.tagName() != QLatin1String(root))
        return QDomElement();
    return element;
}

bool requireComboItem(QWidget *page, QComboBox *combo, const QString &field)
{
    // Passes only for a combo whose listedIndex is 0 or more. With a null combo the message is
    // still shown and false is returned.
    if (combo && listedIndex(combo) >= 0)
        return true;
    if (combo)
        combo->setFocus();
    showConfigMessage(page,
                      QCoreApplication::translate("SystemPageKit", "Error"),
                      QCoreApplication::translate("SystemPageKit", "Please select %1.").arg(field));
    return false;
}

bool readBoundedNumber(const QString &text, int minimum, int maximum, int &value)
{
    // Nine digits at most keeps toInt inside the int range, since 999999999 is below INT_MAX.
    // Signs, spaces and empty text are rejected, and value is left untouched on any failure.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int number = text.toInt();
    if (number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

namespace {

// Each value is the offset in minutes counted from GMT-12:00. For example, GMT-04:30 is (12 - 4.5)
// * 60 = 450, and GMT is 720.
const TimeZoneItem kHalfHour[] = {
        {0, QT_TRANSLATE_NOOP("QWidget", "(GMT-12:00)On the west, Eniwetok")},
        {60, QT_TRANSLATE_NOOP("QWidget", "(GMT-11:00)Midway Islands, Samoa Islands")},
        {120, QT_TRANSLATE_NOOP("QWidget", "(GMT-10:00)Hawaii")},
        {180, QT_TRANSLATE_NOOP("QWidget", "(GMT-09:00)Alaska")},
        {240, QT_TRANSLATE_NOOP("QWidget", "(GMT-08:00)Pacific time (USA and Canada), Warner")},
        {300, QT_TRANSLATE_NOOP("QWidget", "(GMT-07:00)mountain time (USA and Canada), Arizona")},
        {360,
         QT_TRANSLATE_NOOP("QWidget", "(GMT-06:00)Central time (USA and Canada), Mexico City")},
        {420, QT_TRANSLATE_NOOP("QWidget", "(GMT-05:00)Eastern time (U.S. and Canada), Bogota")},
        {450, QT_TRANSLATE_NOOP("QWidget", "(GMT-04:30)Caracas")},
        {480, QT_TRANSLATE_NOOP("QWidget", "(GMT-04:00)The Atlantic time (Canada), La Paz")},
        {510, QT_TRANSLATE_NOOP("QWidget", "(GMT-03:30)Newfoundland")},
        {540, QT_TRANSLATE_NOOP("QWidget", "(GMT-03:00)Brasilia, Buenos Aires, Georgetown")},
        {600,
         QT_TRANSLATE_NOOP(
                 "QWidget",
                 "(GMT-02:00)In the Atlantic, ascension islands, the island of St. Helena")},
        {660, QT_TRANSLATE_NOOP("QWidget", "(GMT-01:00)The fast islands, Cape Verde Islands")},
        {720, QT_TRANSLATE_NOOP("QWidget", "(GMT)Dublin, London, Lisbon, Casablanca")},
        {780, QT_TRANSLATE_NOOP("QWidget", "(GMT+01:00)Amsterdam, Berlin, Madrid, Paris, Rome")},
        {840,
         QT_TRANSLATE_NOOP("QWidget", "(GMT+02:00)Athens, Jerusalem, Cairo, South Africa, Warsaw")},
        {900, QT_TRANSLATE_NOOP("QWidget", "(GMT+03:00)Baghdad, Kuwait, Riyadh, Moscow")},
        {930, QT_TRANSLATE_NOOP("QWidget", "(GMT+03:30)Tehran")},
        {960, QT_TRANSLATE_NOOP("QWidget", "(GMT+04:00)Caucasian standard time, Abu Dhabi, Baku")},
        {990, QT_TRANSLATE_NOOP("QWidget", "(GMT+04:30)Kabul")},
        {1020, QT_TRANSLATE_NOOP("QWidget", "(GMT+05:00)in Fort Ye Catherine, Islamabad, Karachi")},
        {1050, QT_TRANSLATE_NOOP("QWidget", "(GMT+05:30)Mumbai, Calcutta, Madras, New Delhi")},
        {1065, QT_TRANSLATE_NOOP("QWidget", "(GMT+05:45)Kathmandu")},
        {1080, QT_TRANSLATE_NOOP("QWidget", "(GMT+06:00)Almaty, Colombo, Dhaka, Novosibirsk")},
        {1110, QT_TRANSLATE_NOOP("QWidget", "(GMT+06:30)Yangon")},
        {1140, QT_TRANSLATE_NOOP("QWidget", "(GMT+07:00)Bangkok, Hanoi, Jakarta")},
        {1200, QT_TRANSLATE_NOOP("QWidget", "(GMT+08:00)Beijing, Kuala Lumpur, Singapore")},
        {1260, QT_TRANSLATE_NOOP("QWidget", "(GMT+09:00)Osaka, Sapporo, Seoul, Tokyo, Yakutsk")},
        {1290, QT_TRANSLATE_NOOP("QWidget", "(GMT+09:30)Adelaide, Darwin")},
        {1320,
         QT_TRANSLATE_NOOP("QWidget", "(GMT+10:00)Canberra, Guam, Melbourne, Sydney, Vladivostok")},
        {1380, QT_TRANSLATE_NOOP("QWidget", "(GMT+11:00)Magadan, New Caledonia, Solomon Islands")},
        {1440,
         QT_TRANSLATE_NOOP("QWidget", "(GMT+12:00)Oakland, Wellington, Fiji, Marshall Islands")},
        {1500, QT_TRANSLATE_NOOP("QWidget", "(GMT+13:00)Nukualofa, the Samoa Islands")},
};

// Holds the 26 of the 34 rows whose value is a whole hour. The eight half-hour and quarter-hour
// zones, 450, 510, 930, 990, 1050, 1065, 1110 and 1290, are skipped. The array is sized for the
// full table, and only count rows are filled.
struct WholeHourTable
{
    TimeZoneItem rows[sizeof kHalfHour / sizeof kHalfHour[0]];
    int count = 0;
    WholeHourTable()
    {
        for (const TimeZoneItem &row : kHalfHour)
            if (row.value % 60 == 0)
                rows[count++] = row;
    }
};

const WholeHourTable &wholeHour()
{
    // Built once, on first use.
    static const WholeHourTable table;
    return table;
}

int digitAt(const QString &text, int at)
{
    // Returns -1 past the end or at a character that is not a digit.
    if (at >= text.size() || !text.at(at).isDigit())
        return -1;
    return text.at(at).digitValue();
}

} // namespace

const TimeZoneItem *timeZoneTable(bool halfHour, int *count)
{
    // The two tables give the same zone different indices. For example, 480 is index 9 with half
    // hours and index 8 without.
    if (halfHour) {
        *count = int(sizeof kHalfHour / sizeof kHalfHour[0]);
        return kHalfHour;
    }
    *count = wholeHour().count;
    return wholeHour().rows;
}

int timeZoneIndex(bool halfHour, const QString &text)
{
    int count = 0;
    const TimeZoneItem *table = timeZoneTable(halfHour, &count);
    for (int i = 0; i < count; ++i)
        if (QString::number(table[i].value) == text)
            return i;
    return -1;
}

int timeZoneValue(bool halfHour, int index)
{
    int count = 0;
    const TimeZoneItem *table = timeZoneTable(halfHour, &count);
    // Returns -1 for an index outside the chosen table.
    return index >= 0 && index < count ? table[index].value : -1;
}

DstRule parseDstRule(const QString &text)
{
    DstRule rule;
    // Trace: "M03W2D0T02:00:00" gives monthIndex 2, weekIndex 1, weekdayIndex 0 and time 02:00:00.
    // If a marker is missing, parsing stops there and the later fields keep DstRule's defaults.
    QString rest = text;
    int at = rest.indexOf(QLatin1Char('M'));
    if (at < 0)
        return rule;
    // The raw two characters are kept even when they are not digits, so a month that cannot be
    // shown can still be written back as received.
    rule.month = rest.mid(at + 1, 2);
    const int tens = digitAt(rest, at + 1);
    const int ones = digitAt(rest, at + 2);
    const int month = tens < 0 || ones < 0 ? 0 : tens * 10 + ones;
    rule.monthIndex = month >= 1 && month <= 12 ? month - 1 : -1;
    // Always skips the two month characters, digits or not, before looking for W.
    rest = rest.mid(at + 3);
    at = rest.indexOf(QLatin1Char('W'));
    if (at < 0)
        return rule;
    rule.week = rest.mid(at + 1, 1);
    const int week = digitAt(rest, at + 1);
    rule.weekIndex = week >= 1 && week <= 5 ? week - 1 : -1;
    rest = rest.mid(at + 2);
    at = rest.indexOf(QLatin1Char('D'));
    if (at < 0)
        return rule;
    rule.weekday = rest.mid(at + 1, 1);
    const int day = digitAt(rest, at + 1);
    // A digit past Saturday matches no item; a character that is no digit
    // reads as Sunday.
    rule.weekdayIndex = day < 0 ? 0 : day <= 6 ? day : -1;
    rest = rest.mid(at + 2);
    at = rest.indexOf(QLatin1Char('T'));
    if (at < 0)
        return rule;
    // Everything after T is parsed strictly. Trailing text or a one-digit hour gives an invalid
    // QTime.
    rule.time = QTime::fromString(rest.mid(at + 1), QStringLiteral("hh:mm:ss"));
    return rule;
}

QString dstRuleText(int monthIndex, int weekIndex, int weekdayIndex, const QTime &time)
{
    // For example, (2, 1, 0, 02:00:00) gives "M03W2D0T02:00:00". The month is padded to two
    // digits, and the weekday is written as given.
    return QStringLiteral("M%1W%2D%3T%4")
            .arg(monthIndex + 1, 2, 10, QLatin1Char('0'))
            .arg(weekIndex + 1)
            .arg(weekdayIndex)
            .arg(time.toString(QStringLiteral("hh:mm:ss")));
}

QString
dstRuleText(int monthIndex, int weekIndex, int weekdayIndex, const QTime &time, const DstRule &kept)
{
    // A negative index means the form had no listed item, so the raw text from the parsed rule
    // goes back instead.
    const QString month
            = monthIndex >= 0 ? QStringLiteral("%1").arg(monthIndex + 1, 2, 10, QLatin1Char('0'))
                              : kept.month;
    const QString week = weekIndex >= 0 ? QString::number(weekIndex + 1) : kept.week;
    const QString weekday = weekdayIndex >= 0 ? QString::number(weekdayIndex) : kept.weekday;
    return QLatin1Char('M') + month + QLatin1Char('W') + week + QLatin1Char('D') + weekday
           + QLatin1Char('T') + time.toString(QStringLiteral("hh:mm:ss"));
}

int dstOffsetIndex(const QString &delta)
{
    bool ok = false;
    const int minutes = delta.toInt(&ok);
    // Maps the minutes in steps of 30, truncating. "60" gives index 1 and "45" gives index 0. "0",
    // "150" and text that is not a number give -1.
    const int index = (ok ? minutes : 0) / 30 - 1;
    return index >= 0 && index <= 3 ? index : -1;
}

int dstDeltaMinutes(int offsetIndex)
{
    const int delta = (offsetIndex + 1) * 30;
    // Inverse of dstOffsetIndex. Index 1 gives 60 minutes, and -1 falls back to 30 rather than
    // sending 0.
    return delta > 0 ? delta : 30;
}

void normalizeTime(QString &text)
{
    const int first = text.indexOf(QLatin1Char(':'));
    // Text with fewer than two colons is left as it is.
    if (first < 0)
        return;
    const int second = text.indexOf(QLatin1Char(':'), first + 1);
    if (second < 0)
        return;
    auto part = [](const QString &s) {
        bool ok = false;
        const int v = s.toInt(&ok);
        return ok ? v : 0;
    };
    // Each part that is not a number becomes 0. For example, "7:3:x" gives "07:03:00". The last
    // part takes everything after the second colon, so "1:2:3:4" gives "01:02:00".
    text = QString::asprintf("%02d:%02d:%02d",
                             part(text.left(first)),
                             part(text.mid(first + 1, second - first - 1)),
                             part(text.mid(second + 1)));
}
