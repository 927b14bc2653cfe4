/*
 * Maps a zoom percentage to a ruler layout by table lookup, places a ruler label centred on its
 * tick but kept inside the strip, and packs a drawn text with its rectangle into a variant map.
 */
#include "widgets/TimeScale.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QVariant>

void calcTimeScale(TimeScaleInfo *out, double zoomPercent)
{
    if (!out)
        return;
    struct Row
    {
        double below; // the row holds zoomPercent < below (and >= the previous row's)
        TimeScaleInfo info;
    };
    static const Row rows[] = {
            {0.5, {1, 2, 0, -1, 4, 240}},
            {1.5, {2, 4, 2, 0, 4, 120}},
            {4, {6, 6, 3, 0, 6, 60}},
            {8, {12, 6, 3, 0, 6, 30}},
            {30, {60, 10, 5, 0, 10, 10}},
            {75, {120, 10, 2, 0, 10, 5}},
    };
    // Each row covers [lower, below). For example, 5 falls in the fourth row, 30 ticks an hour. A
    // negative value fails the first test and NaN fails every test, so both fall through to the
    // last row.
    double lower = 0;
    for (const Row &row : rows) {
        if (zoomPercent >= lower && zoomPercent < row.below) {
            *out = row.info;
            return;
        }
        lower = row.below;
    }
    *out = TimeScaleInfo{360, 6, 3, 0, 6, 1};
}

QRect rulerLabelRect(
        double x, const QString &label, const QFontMetrics &metrics, int stripWidth, int baseline)
{
    const int width = metrics.horizontalAdvance(label);
    // Example: a label 40 wide at x = 10 would start at -10 and is clamped to 0. qMax(0, ...)
    // keeps the upper bound valid when the label is wider than the strip.
    const int left = qBound(0, int(x - width / 2.0), qMax(0, stripWidth - width));
    return QRect(left, baseline - metrics.ascent(), width, metrics.height());
}

QVariant paintedText(const QString &text, const QRect &rect)
{
    // The keys are "text" and "rect".
    return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("rect"), rect}};
}
