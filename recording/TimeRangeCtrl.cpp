/*
 * Shows one day as a horizontal strip of time ranges, in seconds from a fixed day start. Pressing
 * on an empty spot begins a range, and dragging sizes it; dragging a range moves it, and dragging
 * near an edge resizes it. On release the edited range is merged with the ranges it overlaps, or
 * removed when released above the strip, and timeRangeChanged is emitted with m_identify. Painting
 * maps seconds to pixels with xAt, draws the ruler through walkRuler, and paintedTexts reuses
 * walkRuler to report the labels.
 */
#include "recording/TimeRangeCtrl.h"

#include "widgets/TimeScale.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 16;
// Releasing a selected range more than 10 pixels above the strip's top removes it.
constexpr int kRemoveAboveY = -10;
constexpr int kMajorTickLength = 12;
constexpr int kMiddleTickLength = 9;
constexpr int kLabelBaseline = 24;
constexpr int kEditTextBottom = 11;
constexpr QRgb kDisabledInk = 0xFF404040;

// 00:00:00 of a fixed day, in seconds since the epoch (UTC: no clock change).
constexpr qint64 kAbstractDayStart = qint64(20089) * 86400; // 2025-01-01

} // namespace

TimeRangeCtrl::TimeRangeCtrl(QWidget *parent)
    : QWidget(parent)
    , m_dayStart(kAbstractDayStart)
{
    setMouseTracking(true);
}

TimeRangeCtrl::~TimeRangeCtrl() = default;

// For example, 08:30:00 is m_dayStart + 30600.
qint64 TimeRangeCtrl::secsAt(int hour, int minute, int second) const
{
    return m_dayStart + qint64(hour) * 3600 + qint64(minute) * 60 + second;
}

QString TimeRangeCtrl::clockText(qint64 secs) const
{
    // QTime::addSecs wraps at midnight, so the offset is clamped into the day first; a time before
    // the day start reads 00:00.
    const qint64 offset = std::clamp<qint64>(secs - m_dayStart, 0, kDaySecs - 1);
    return QTime(0, 0).addSecs(int(offset)).toString(QStringLiteral("HH:mm"));
}

void TimeRangeCtrl::clearRanges()
{
    m_ranges.clear();
    m_creating.reset();
    m_selected.reset();
    update();
}

// Null or undrawable ranges are ignored, and a zero colour takes the control's default. merge()
// either absorbs the range into an overlapping one, or returns true, and then the range is
// appended once.
void TimeRangeCtrl::addRange(const TimeRangePtr &range)
{
    if (!range || !drawable(*range))
        return;
    if (range->lineColour == 0)
        range->lineColour = m_lineColour;
    if (range->fillColour == 0)
        range->fillColour = m_fillColour;
    if (merge(range) && !m_ranges.contains(range))
        m_ranges.append(range);
    update();
}

// merge() removes every range lying inside the whole day and widens one that overlaps it, so the
// strip ends up as a single range. The signal is emitted even when nothing changed.
void TimeRangeCtrl::setWholeDay(QRgb lineColour, QRgb fillColour)
{
    auto range = std::make_shared<_TimeRangeRecord>();
    range->start = dayStartSecs();
    range->end = dayEndSecs();
    range->lineColour = lineColour;
    range->fillColour = fillColour;
    addRange(range);
    emit timeRangeChanged(m_identify);
}

// Both ends count, and disabled ranges are skipped; merge callers disable the range being merged
// so it does not find itself.
int TimeRangeCtrl::indexAt(qint64 t) const
{
    for (int i = 0; i < m_ranges.size(); ++i) {
        const _TimeRangeRecord &r = *m_ranges[i];
        if (r.enabled && r.start <= t && t <= r.end)
            return i;
    }
    return -1;
}

int TimeRangeCtrl::indexCovering(qint64 start, qint64 end) const
{
    for (int i = 0; i < m_ranges.size(); ++i) {
        const _TimeRangeRecord &r = *m_ranges[i];
        if (r.enabled && r.start <= start && end <= r.end)
            return i;
    }
    return -1;
}

bool TimeRangeCtrl::nearEdge(const _TimeRangeRecord &r, qint64 t)
{
    return std::llabs(r.start - t) < kMinRangeSecs || std::llabs(r.end - t) < kMinRangeSecs;
}

// Maps a pixel to seconds, with kMargin at the day start. For example, with m_width 1033 the
// denominator is 1000, so x 516 is half the day's span past the start. Pixels left of the margin
// give times before the day start, which callers reject or clamp.
qint64 TimeRangeCtrl::timeAtX(double x) const
{
    const double span = double(dayEndSecs() - dayStartSecs());
    return dayStartSecs() + qint64((x - kMargin) / double(m_width - 2 * kMargin - 1) * span);
}

// For example, with m_width 1032 the midpoint of the day lands at 16 + 500 = 516.
double TimeRangeCtrl::xAt(qint64 t) const
{
    const double span = double(dayEndSecs() - dayStartSecs());
    return kMargin + double(t - dayStartSecs()) / span * double(m_width - 2 * kMargin);
}

// Returns true when r stands alone and is to be kept, and false when r was dropped or absorbed; in
// both false cases r is removed from m_ranges. If one range already covers r, r is dropped.
// Otherwise ranges inside r go, and the range holding r's start (or else its end) grows to cover r
// and any other range holding r's end. For example, with [10,20] and [30,40], r=[15,35] turns
// [10,20] into [10,40] and removes [30,40] and r.
bool TimeRangeCtrl::merge(const TimeRangePtr &r)
{
    // With an empty list there is nothing to merge with; during a release r is itself in the list,
    // so that list is never empty.
    if (m_ranges.isEmpty())
        return true;
    if (indexCovering(r->start, r->end) >= 0) {
        m_ranges.removeAll(r);
        return false;
    }
    for (int i = m_ranges.size() - 1; i >= 0; --i) {
        const _TimeRangeRecord &v = *m_ranges[i];
        if (v.enabled && r->start <= v.start && v.end <= r->end)
            m_ranges.removeAt(i);
    }
    TimeRangePtr survivor;
    TimeRangePtr other;
    const int atStart = indexAt(r->start);
    if (atStart >= 0) {
        survivor = m_ranges[atStart];
        const int atEnd = indexAt(r->end);
        if (atEnd >= 0 && m_ranges[atEnd] != survivor)
            other = m_ranges[atEnd];
    } else {
        const int atEnd = indexAt(r->end);
        if (atEnd >= 0)
            survivor = m_ranges[atEnd];
    }
    if (!survivor)
        return true;
    survivor->start = std::min(survivor->start, r->start);
    survivor->end = std::max(survivor->end, r->end);
    if (other) {
        survivor->start = std::min(survivor->start, other->start);
        survivor->end = std::max(survivor->end, other->end);
        m_ranges.removeAll(other);
    }
    // When r was never in the list, as in addRange, this removes nothing.
    m_ranges.removeAll(r);
    return false;
}

// Only the left button is handled, and a press outside the day is ignored. For an edge drag, the
// half of the range that was pressed picks the end: for [100,400], a press at 380 is past 250, so
// the end moves.
void TimeRangeCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qint64 t = timeAtX(event->localPos().x());
    if (t < dayStartSecs() || t > dayEndSecs())
        return;
    const int i = indexAt(t);
    if (i < 0) {
        // A press that would start a range beyond kMaxRanges does nothing.
        if (m_ranges.size() >= kMaxRanges)
            return;
        auto range = std::make_shared<_TimeRangeRecord>();
        range->start = t;
        // The end stays 0 until a drag or the release sets it.
        range->end = 0;
        range->lineColour = m_lineColour;
        range->fillColour = m_fillColour;
        m_ranges.append(range);
        m_creating = range;
        return;
    }
    m_selected = m_ranges[i];
    _TimeRangeRecord &s = *m_selected;
    if (nearEdge(s, t)) {
        s.resizing = true;
        m_resizeEnd = t >= s.start + (s.end - s.start) / 2;
        setCursor(Qt::SizeHorCursor);
    } else {
        s.resizing = false;
        setCursor(Qt::ClosedHandCursor);
    }
    update();
}

void TimeRangeCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const qint64 t = timeAtX(event->localPos().x());
    // Moves go by the change since the last pointer time; 0 means no earlier position, so the
    // first move does not shift anything.
    const qint64 delta = m_lastPointer != 0 ? t - m_lastPointer : 0;
    m_lastPointer = t;
    if (m_selected) {
        _TimeRangeRecord &s = *m_selected;
        const qint64 length = s.end - s.start;
        // The start moves while the range is longer than the minimum or growing, but never to or
        // before the day start; at the minimum, further shrinking pins the start kMinRangeSecs
        // before the end.
        if (s.resizing && !m_resizeEnd) {
            if (length > kMinRangeSecs || delta <= 0) {
                if (s.start + delta > dayStartSecs())
                    s.start += delta;
            } else {
                s.start = s.end - kMinRangeSecs;
            }
        } else if (s.resizing) {
            if (length > kMinRangeSecs || delta >= 0) {
                if (s.end + delta < dayEndSecs())
                    s.end += delta;
            } else {
                s.end = s.start + kMinRangeSecs;
            }
        } else if (delta < 0 && s.start + delta > dayStartSecs()) {
            s.start += delta;
            s.end += delta;
        } else if (delta > 0 && s.end + delta <= dayEndSecs()) {
            s.start += delta;
            s.end += delta;
        }
    } else if (m_creating) {
        setCursor(Qt::ArrowCursor);
        _TimeRangeRecord &n = *m_creating;
        // The new range's end follows the pointer, never falls before its start, and is capped at
        // the day end.
        n.end = t <= n.start ? n.start : std::min(t, dayEndSecs());
    } else {
        setCursor(Qt::ArrowCursor);
        // With no drag in progress, only the cursor changes, hinting at a move or a resize.
        const int i = indexAt(t);
        if (i >= 0)
            setCursor(nearEdge(*m_ranges[i], t) ? Qt::SizeHorCursor : Qt::OpenHandCursor);
    }
    update();
}

void TimeRangeCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Capped at the day end only; a release left of the day gives an earlier time.
    const qint64 t = std::min(timeAtX(event->localPos().x()), dayEndSecs());
    const double y = event->localPos().y();
    bool edited = false;
    if (m_selected) {
        TimeRangePtr s = m_selected;
        m_selected.reset();
        if (y < kRemoveAboveY) {
            m_ranges.removeAll(s);
        } else {
            // Disabled during merge so indexAt and indexCovering skip the range itself, then
            // enabled again whether it survived or was absorbed.
            s->enabled = false;
            merge(s);
            s->enabled = true;
            setCursor(Qt::OpenHandCursor);
        }
        edited = true;
    } else if (m_creating) {
        TimeRangePtr n = m_creating;
        m_creating.reset();
        n->end = t;
        if (drawable(*n)) {
            n->enabled = false;
            merge(n);
            n->enabled = true;
        } else {
            m_ranges.removeAll(n);
        }
        edited = true;
    }
    if (edited) {
        update();
        emit timeRangeChanged(m_identify);
    }
}

void TimeRangeCtrl::resizeEvent(QResizeEvent *event)
{
    // Every mapping between pixels and times and every paint uses these stored sizes.
    m_width = event->size().width();
    m_height = event->size().height();
    QWidget::resizeEvent(event);
}

// Steps across the strip at ticksPerHour ticks an hour and calls visit for each tick inside the
// widget. Every labelPeriod-th tick is labelled, and the label clock advances labelStep minutes
// even for ticks that are not visited. For example, 2 ticks an hour with labelPeriod 4 and
// labelStep 120 gives a tick every half hour and a label every two hours.
template<typename Visit> void TimeRangeCtrl::walkRuler(Visit visit) const
{
    const int w = m_width;
    TimeScaleInfo scale;
    calcTimeScale(&scale, 0);
    const double step = double(w - 2 * kMargin) / (24.0 * scale.ticksPerHour);
    // The extra half pixel keeps the last tick, whose x gathers rounding from repeated addition; a
    // width or step of zero or less stops the loop.
    const double last = w - kMargin + 0.5;
    int labelMinutes = 0;
    int i = 0;
    for (double x = kMargin; x <= last && step > 0; x += step, ++i) {
        if (0 <= x && x <= w) {
            QString label;
            // The last labelled tick reads 24:00, because QTime would wrap it to 00:00.
            if (i % scale.labelPeriod == 0)
                label = x + step > last ? QStringLiteral("24:00")
                                        : QTime(0, 0)
                                                  .addSecs(labelMinutes * 60)
                                                  .toString(QStringLiteral("HH:mm"));
            visit(x, i % scale.majorPeriod == 0, label);
        }
        if (i % scale.labelPeriod == 0)
            labelMinutes += scale.labelStep;
    }
}

QRect TimeRangeCtrl::labelRect(double x, const QString &label, const QFontMetrics &metrics) const
{
    // Centred on its tick, kept inside the strip at both ends (00:00 and
    // 24:00).
    const int width = metrics.horizontalAdvance(label);
    // For example, a 40-pixel label at x 16 would start at -4 and is moved to 0; a label wider
    // than the widget starts at 0.
    const int left = qBound(0, int(x - width / 2.0), qMax(0, m_width - width));
    return QRect(left, kLabelBaseline - metrics.ascent(), width, metrics.height());
}

// Gives each label's text and rect as paintEvent would place them, using the widget's font,
// without painting.
QVariantList TimeRangeCtrl::paintedTexts() const
{
    QVariantList texts;
    const QFontMetrics metrics(font());
    walkRuler([&](double x, bool, const QString &label) {
        if (!label.isEmpty())
            texts.append(QVariantMap{{QStringLiteral("text"), label},
                                     {QStringLiteral("rect"), labelRect(x, label, metrics)}});
    });
    return texts;
}

void TimeRangeCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = m_width;
    const int h = m_height;
    // The ranges are filled first, so the ruler is drawn over them.
    for (const TimeRangePtr &range : qAsConst(m_ranges)) {
        if (!drawable(*range))
            continue;
        const double x1 = xAt(range->start);
        const double x2 = xAt(range->end);
        if ((0 <= x1 && x1 < w) || (0 < x2 && x2 <= w) || (0 <= x1 && x2 <= w))
            painter.fillRect(int(x1), 0, int(x2 - x1), h, QColor::fromRgba(range->fillColour));
    }

    // The ruler reads on a disabled strip too (a pattern's days): the style's
    // disabled grey would vanish on the strip's grey, so a darker ink.
    painter.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText)
                               : QColor(kDisabledInk));
    const QFontMetrics metrics = painter.fontMetrics();
    walkRuler([&](double x, bool major, const QString &label) {
        painter.drawLine(int(x), 0, int(x), major ? kMajorTickLength : kMiddleTickLength);
        if (!label.isEmpty())
            painter.drawText(labelRect(x, label, metrics).left(), kLabelBaseline, label);
    });

    // While a range is created or dragged, its clock times are centred at the bottom. The end
    // shown is never before the start, so a range still with end 0 reads as start--start.
    const TimeRangePtr edit = m_creating ? m_creating : m_selected;
    if (edit) {
        const QString text = clockText(edit->start) + QStringLiteral("--")
                             + clockText(std::max(edit->start, edit->end));
        painter.drawText(
                int(w / 2 - metrics.horizontalAdvance(text) / 2.0), h - kEditTextBottom, text);
    }
}
