/*
 * Implements the alarm pages' rules as stateless functions over text and numbers. "h:m:s" times,
 * read once by readTime, feed both the span overlap check and the 1hhmmss ordering number. Fixed
 * tables back the block grid combo and its reverse lookup. The analysis helpers scale points
 * between a widget and the 1600 x 900 device frame, and convert them to and from bracketed text.
 */
#include "remotecfg/AlarmPageKit.h"

#include "devconfig/DevCapability.h"
#include "remotecfg/ConfigPageKit.h"

#include <QCoreApplication>

namespace AlarmPageKit {

namespace {

// Three decimal numbers split at ':'; false otherwise.
bool readTime(const QString &text, int *h, int *m, int *s)
{
    // The text must have exactly three parts, so "1:2" and "1:2:3:4" fail. Spaces around the
    // digits are allowed, and each value must be 0..99, so "100:0:0" fails.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return false;
    bool ok[3] = {};
    *h = parts[0].trimmed().toInt(&ok[0]);
    *m = parts[1].trimmed().toInt(&ok[1]);
    *s = parts[2].trimmed().toInt(&ok[2]);
    return ok[0] && ok[1] && ok[2] && *h >= 0 && *h <= 99 && *m >= 0 && *m <= 99 && *s >= 0
           && *s <= 99;
}

bool shareASecond(int s, int e, int es, int ee)
{
    return (es <= s && s <= ee) || (es <= e && e <= ee) || (s <= es && es <= e)
           || (s <= ee && ee <= e);
}

struct Entry
{
    const char *text;
    int columns, rows;
};
const Entry kWide[] = {{"22*18", 22, 18},
                       {"4*4", 4, 4},
                       {"4*3", 4, 3},
                       {"3*3", 3, 3},
                       {"3*2", 3, 2},
                       {"2*2", 2, 2},
                       {"1*1", 1, 1}};
const Entry kShort[] = {
        {"4*4", 4, 4}, {"4*3", 4, 3}, {"3*3", 3, 3}, {"3*2", 3, 2}, {"2*2", 2, 2}, {"1*1", 1, 1}};
constexpr int kSquareEntries = 32;

// Matches on cell count only and leaves columns untouched on a match: a stored 6 x 2 finds "4*3"
// (12 cells). With no match, columns become 4 and the "4*4" row is returned.
template<size_t N> int entryByProduct(const Entry (&list)[N], int *columns, int rows)
{
    for (size_t i = 0; i < N; ++i)
        if (list[i].columns * list[i].rows == *columns * rows)
            return int(i);
    *columns = 4;
    for (size_t i = 0; i < N; ++i)
        if (list[i].columns == 4 && list[i].rows == 4)
            return int(i);
    return 0;
}

} // namespace

int spanSeconds(const QString &text)
{
    int h = 0, m = 0, s = 0;
    return readTime(text, &h, &m, &s) ? h * 3600 + m * 60 + s : -1;
}

bool isTimeSpanFree(const QString &day,
                    const QString &start,
                    const QString &end,
                    const AlarmTimeList &list)
{
    const int s = spanSeconds(start);
    const int e = spanSeconds(end);
    if (s < 0 || e < 0 || s >= e)
        return false;
    for (const std::string &span : list) {
        const QStringList parts = QString::fromStdString(span).split(QLatin1Char(';'));
        if (parts.size() < 3)
            continue;
        // An "Everyday" span on either side meets every day; otherwise only spans of the same day
        // are compared.
        if (day != QLatin1String("7") && parts[0] != QLatin1String("7") && parts[0] != day)
            continue;
        const int es = spanSeconds(parts[1]);
        const int ee = spanSeconds(parts[2]);
        if (es < 0 || ee < 0)
            continue;
        if (shareASecond(s, e, es, ee))
            return false;
    }
    return true;
}

bool timeNumber(const QString &text, int *number, int *hours, int *minutes, int *seconds)
{
    int h = 0, m = 0, s = 0;
    if (!readTime(text, &h, &m, &s))
        return false;
    *number = 1000000 + h * 10000 + m * 100 + s;
    if (hours)
        *hours = h;
    if (minutes)
        *minutes = m;
    if (seconds)
        *seconds = s;
    return true;
}

BlockList blockListOf(const DevCapability *dev)
{
    // The 22x18 flag is tested first, so a device with both flags gets Wide.
    if (dev && dev->MOTION_DETECT_22X18_BLOCK_ADD)
        return BlockList::Wide;
    if (dev && dev->MOTION_DETECT_MORE_BLOCK_SET)
        return BlockList::Square;
    return BlockList::Short;
}

QStringList blockListEntries(BlockList list)
{
    QStringList out;
    switch (list) {
    case BlockList::Wide:
        for (const Entry &e : kWide)
            out << QString::fromLatin1(e.text);
        break;
    case BlockList::Short:
        for (const Entry &e : kShort)
            out << QString::fromLatin1(e.text);
        break;
    case BlockList::Square:
        for (int n = 1; n <= kSquareEntries; ++n)
            out << QStringLiteral("%1*%2").arg(n).arg(n);
        break;
    }
    return out;
}

QSize blockGridOf(BlockList list, int index)
{
    switch (list) {
    case BlockList::Wide:
        if (index >= 0 && index < int(std::size(kWide)))
            return QSize(kWide[index].columns, kWide[index].rows);
        break;
    case BlockList::Short:
        if (index >= 0 && index < int(std::size(kShort)))
            return QSize(kShort[index].columns, kShort[index].rows);
        break;
    case BlockList::Square:
        if (index >= 0 && index < kSquareEntries)
            return QSize(index + 1, index + 1);
        break;
    }
    return QSize(1, 1);
}

int blockEntryFor(BlockList list, int *columns, int rows)
{
    switch (list) {
    case BlockList::Wide:
        return entryByProduct(kWide, columns, rows);
    case BlockList::Short:
        return entryByProduct(kShort, columns, rows);
    case BlockList::Square:
        *columns = rows;
        // Example: rows 5 gives row 4 ("5*5") and columns 5. Rows 0 or 33 give -1, yet columns
        // still become rows.
        return rows > 0 && rows <= kSquareEntries ? rows - 1 : -1;
    }
    return -1;
}

QByteArray normalizedGrid(const QByteArray &cells, int columns, int rows)
{
    // Both sides are clamped to 1..32 first, so columns 0 and rows 40 give 1 x 32 = 32 cells.
    const int count = qBound(1, columns, 32) * qBound(1, rows, 32);
    QByteArray out(count, '1');
    for (int i = 0; i < count && i < cells.size(); ++i)
        out[i] = cells[i] == '0' ? '0' : '1';
    return out;
}

QPoint toDevice(QPoint p, QSize widget)
{
    if (widget.width() <= 0 || widget.height() <= 0 || p.isNull())
        return p;
    // The qint64 product cannot overflow before the division. Example: (400, 300) on an 800 x 600
    // preview becomes (800, 450).
    return QPoint(int(qint64(p.x()) * kDeviceWidth / widget.width()),
                  int(qint64(p.y()) * kDeviceHeight / widget.height()));
}

QPoint toWidget(QPoint p, QSize widget)
{
    if (widget.width() <= 0 || widget.height() <= 0 || p.isNull())
        return p;
    return QPoint(int(qint64(p.x()) * widget.width() / kDeviceWidth),
                  int(qint64(p.y()) * widget.height() / kDeviceHeight));
}

namespace {

// The numbers of "[x,y],[x,y],": the opening bracket dropped from each x,
// the closing one from each y; not a number -> 0.
QVector<int> coordinateNumbers(const QString &text)
{
    // Example: "[10,20],[30,40]," splits into "[10", "20]", "[30", "40]" and a trailing empty
    // part, giving 10, 20, 30, 40, 0. A part toInt cannot read gives 0.
    const QStringList parts = text.split(QLatin1Char(','));
    QVector<int> out;
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (i % 2 == 0)
            part = part.mid(1);
        else
            part.chop(1);
        out << part.toInt();
    }
    return out;
}

} // namespace

QVector<QPoint> parseAreaCoordinates(const QString &text, int count)
{
    // There are always eight points, so every corner slot can be indexed; those past count stay
    // (0, 0).
    QVector<QPoint> points(8);
    const QVector<int> n = coordinateNumbers(text);
    for (int i = 0; i < count && i < 8; ++i) {
        const int x = 2 * i < n.size() ? n[2 * i] : 0;
        const int y = 2 * i + 1 < n.size() ? n[2 * i + 1] : 0;
        points[i] = QPoint(x, y);
    }
    return points;
}

QVector<QPoint> parseLineCoordinates(const QString &text)
{
    QVector<QPoint> points(2);
    const QStringList parts = text.split(QLatin1Char(','));
    // Four comma parts mean coordinateNumbers returns at least four numbers, so n[0]..n[3] exist.
    if (parts.size() < 4)
        return points;
    const QVector<int> n = coordinateNumbers(text);
    points[0] = QPoint(n[0], n[1]);
    points[1] = QPoint(n[2], n[3]);
    return points;
}

QString pointsText(const QVector<QPoint> &points)
{
    QString out;
    for (const QPoint &p : points)
        out += QStringLiteral("[%1,%2],").arg(p.x()).arg(p.y());
    return out;
}

QString normalizeTimeText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return text;
    // Each part goes through toInt, so "7:5:0" becomes "07:05:00" and an unreadable part becomes
    // "00".
    return QStringLiteral("%1:%2:%3")
            .arg(parts[0].toInt(), 2, 10, QLatin1Char('0'))
            .arg(parts[1].toInt(), 2, 10, QLatin1Char('0'))
            .arg(parts[2].toInt(), 2, 10, QLatin1Char('0'));
}

int cornerSlots(const std::string &maxCoordinateCapability)
{
    const int n = decimalValue(maxCoordinateCapability);
    // decimalValue gives 0 for empty or non-digit text, which falls back to 3 like any count
    // outside 3..8.
    return n < 3 || n > 8 ? 3 : n;
}

} // namespace AlarmPageKit
