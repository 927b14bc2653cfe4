// The rules the alarm pages share or keep apart from their widgets, so they
// can be tested alone: the schedule spans of both pages, the motion page's
// block grids, and the smart analysis page's points and times.
//
// GUI thread only (plain functions).
#pragma once

#include "devconfig/AlarmBlocks.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

struct DevCapability;

namespace AlarmPageKit {

// ---- the input alarm page's spans ("day;start;end") ----
// Seconds of "h:m:s"; -1 when the text does not give three numbers.
int spanSeconds(const QString &text);
// Whether a new span may join the list: start before end, and no shared
// second (bounds included) with a listed span of the same day, of "Everyday"
// ("7"), or of any day when the new span is "Everyday". A listed span whose
// times do not read is passed over; a new one whose times do not read is
// refused.
bool isTimeSpanFree(const QString &day,
                    const QString &start,
                    const QString &end,
                    const AlarmTimeList &list);
constexpr int kMaxSpans = 24;

// ---- the motion alarm page's times and grids ----
// The time number 1hhmmss of "hh:mm:ss" (orders the times of a day); false
// for a text that does not give three numbers (nothing is guessed).
bool timeNumber(const QString &text,
                int *number,
                int *hours = nullptr,
                int *minutes = nullptr,
                int *seconds = nullptr);

enum class BlockList { Short, Wide, Square };
// Wide with MOTION_DETECT_22X18_BLOCK_ADD, Square with (only)
// MOTION_DETECT_MORE_BLOCK_SET, else Short (also for no record).
BlockList blockListOf(const DevCapability *dev);
// The combo box texts ("22*18", "4*4", ...).
QStringList blockListEntries(BlockList list);
// The grid (columns, rows) of an entry; 1 x 1 for any other index.
QSize blockGridOf(BlockList list, int index);
// The entry of a stored size: Wide and Short by the product columns x rows
// (none matching: "4*4", the columns become 4); Square by the rows (the
// columns become the rows; -1 for no rows).
int blockEntryFor(BlockList list, int *columns, int rows);
// The stored BlockCount: columns in the high 16 bits, rows in the low.
inline QSize unpackBlockCount(quint32 count)
{
    return QSize(int(count >> 16), int(count & 0xFFFF));
}
inline qint64 packBlockCount(int columns, int rows)
{
    return qint64(columns) * 65536 + rows;
}
// Exactly columns x rows cells (at most 32 x 32): "0" stays "0", any other
// character and a cell the text does not reach become "1".
QByteArray normalizedGrid(const QByteArray &cells, int columns, int rows);

// ---- the smart analysis page's points ----
constexpr int kDeviceWidth = 1600;
constexpr int kDeviceHeight = 900;
// A point drawn on a preview of that size in device coordinates; (0, 0) and
// an empty size leave it as it is.
QPoint toDevice(QPoint widgetPoint, QSize widget);
// The other way, for drawing stored points.
QPoint toWidget(QPoint devicePoint, QSize widget);
// "[x,y],[x,y]," -> up to count points (at most 8); missing ones (0, 0).
QVector<QPoint> parseAreaCoordinates(const QString &text, int count);
// The first two points of such a text; (0, 0) each when fewer than four numbers.
QVector<QPoint> parseLineCoordinates(const QString &text);
// "[x,y]," for each point.
QString pointsText(const QVector<QPoint> &points);
// "h:m:s" with two digits each; the text as it is when it has fewer parts.
QString normalizeTimeText(const QString &text);
// The device's corner count: 3..8, anything else 3.
int cornerSlots(const std::string &maxCoordinateCapability);

} // namespace AlarmPageKit
