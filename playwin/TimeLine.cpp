/*
 * A one-day strip widget that draws the day's records as coloured segments, the play cursor and a
 * ruler of ticks and HH:mm labels. xOf and timeAt map between widget x and time through m_offset,
 * m_contentWidth and kMargin. The wheel sets m_anchorX and zooms around it, and a resize resets
 * the zoom to 1. A left click or selectTime turns a time into the record that contains it and
 * emits recordSelected. Painting, rulerLabels and paintedTexts all walk the same ruler, so labels
 * and their reported places agree.
 */
#include "playwin/TimeLine.h"

#include "widgets/TimeScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// The labels' baseline y. labelRect uses it as well, so reported rects match the drawn text.
constexpr int kLabelBaseline = 24;

} // namespace

// The day starts as today. The metatypes are registered so queued signals can carry
// ArchiveRecordPtr and int64_t.
TimeLine::TimeLine(QWidget *parent)
    : QWidget(parent)
    , m_day(QDateTime::currentDateTime())
{
    qRegisterMetaType<ArchiveRecordPtr>("ArchiveRecordPtr");
    qRegisterMetaType<int64_t>("int64_t");
    updateDayBounds();
}

void TimeLine::updateDayBounds()
{
    // Local midnight through 23:59:59.999, so the span is one millisecond short of the day's
    // length.
    m_dayStart = QDateTime(m_day.date(), QTime(0, 0, 0, 0)).toMSecsSinceEpoch();
    m_dayEnd = QDateTime(m_day.date(), QTime(23, 59, 59, 999)).toMSecsSinceEpoch();
}

void TimeLine::setRecords(const std::vector<ArchiveRecordPtr> &records)
{
    m_records = records;
    // The cursor jumps to the first record's start unless that entry is null.
    if (!m_records.empty() && m_records.front())
        m_cursorTime = m_records.front()->start;
    update();
}

void TimeLine::clear()
{
    m_records.clear();
    m_cursorTime = 0;
    update();
}

void TimeLine::setDay(int64_t msSinceEpoch)
{
    // Only the day bounds change; records stay and no repaint is requested.
    m_day = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
    updateDayBounds();
}

void TimeLine::setCurrentTime(int64_t msSinceEpoch)
{
    // No repaint is requested; the cursor moves at the next paint.
    m_cursorTime = msSinceEpoch;
}

void TimeLine::setCursorColor(QRgb colour)
{
    m_cursorColour = colour;
}

int TimeLine::findRecord(int64_t t) const
{
    // A linear scan that returns the first record containing t, so with overlapping records the
    // earlier entry wins. No match gives -1.
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i] && m_records[i]->contains(t))
            return int(i);
    }
    return -1;
}

void TimeLine::selectTime(int64_t t)
{
    const int index = findRecord(t);
    // Unlike a mouse click, a miss here is reported through recordNotFound.
    if (index < 0 || !m_records[size_t(index)]) {
        emit recordNotFound();
        return;
    }
    emit recordSelected(m_records[size_t(index)], index, t);
}

ArchiveRecordPtr TimeLine::firstRecord() const
{
    return m_records.empty() ? ArchiveRecordPtr() : m_records.front();
}

ArchiveRecordPtr TimeLine::nextRecord(int index) const
{
    // An index of -1 yields the first record; the last index yields an empty pointer.
    if (index + 1 >= 0 && size_t(index + 1) < m_records.size())
        return m_records[size_t(index + 1)];
    return {};
}

ArchiveRecordPtr TimeLine::prevRecord(int index) const
{
    // Index 0 wraps to a huge unsigned value, so it yields an empty pointer, as does -1.
    const unsigned prev = unsigned(index - 1);
    return prev < m_records.size() ? m_records[prev] : ArchiveRecordPtr();
}

int64_t TimeLine::dayStart() const
{
    return m_dayStart;
}

int64_t TimeLine::dayEnd() const
{
    return m_dayEnd;
}

double TimeLine::xOf(int64_t t) const
{
    // Linear between the inner edges. E.g. at zoom 1 with width 1000, xL is 16 and xR is 984, so
    // noon lands near x 500.
    const double xL = m_offset + kMargin;
    const double xR = m_offset + m_contentWidth - kMargin;
    const double span = double(dayEnd() - dayStart());
    return double(t - dayStart()) / span * (xR - xL) + xL;
}

int64_t TimeLine::timeAt(double x) const
{
    const double xL = m_offset + kMargin;
    const double xR = m_offset + m_contentWidth - kMargin;
    const double span = double(dayEnd() - dayStart());
    // Zero usable width returns the day start instead of dividing by zero.
    if (xR - xL == 0)
        return dayStart();
    return dayStart() + int64_t((x - xL) / (xR - xL) * span);
}

void TimeLine::zoom(bool in)
{
    const int W = m_width;
    const int A = m_anchorX;
    // Each notch is one eighth of the width. At zoom 1 the factor is 1.125 in or 0.875 out, and at
    // zoom 240 the multiplier reaches 5, giving 1.625 in.
    float step = W * 0.125f;
    if (!in)
        step = -step;
    // Zooming in at the maximum, or out at 1, leaves the geometry as it is.
    if ((step > 0 && m_zoom < kMaxZoom) || (step < 0 && m_zoom > 1.0f)) {
        double factor = ((m_zoom - 1.0) * 4.0 / 239.0 + 1.0) * (double(step) / W) + 1.0;
        const float newZoom = float(m_zoom * factor);
        // When clamping the zoom, the factor is scaled so the content width grows or shrinks only
        // as far as the clamped zoom.
        if (newZoom > kMaxZoom) {
            m_zoom = kMaxZoom;
            factor = factor * kMaxZoom / newZoom;
        } else if (newZoom < 1.0f) {
            m_zoom = 1.0f;
            factor = factor / newZoom;
        } else {
            m_zoom = newZoom;
        }
        m_contentWidth = int(m_contentWidth * factor);
        // Keeps the time under A fixed. E.g. W 800, A 400, offset 0: zooming in gives content 900
        // and offset -50.
        m_offset = int(A - (A - m_offset) * factor);
        // Near either edge the strip is nudged 16 px further, so zooming at an edge also scrolls
        // toward it.
        if (A <= 20)
            m_offset += 16;
        else if (A >= W - 20)
            m_offset -= 16;
        // The offset is kept between W minus the content width and 0, so the strip always covers
        // the widget.
        if (m_offset > 0)
            m_offset = 0;
        if (m_offset + m_contentWidth < W)
            m_offset = W - m_contentWidth;
    }
    if (m_zoom == 1.0f) {
        m_offset = 0;
        m_contentWidth = W;
    }
}

template<typename Visit> void TimeLine::walkRuler(Visit visit) const
{
    TimeScaleInfo scale;
    // The zoom is mapped onto 0 to 100 percent for calcTimeScale.
    calcTimeScale(&scale, (m_zoom - 1.0) / 239.0 * 100.0);
    const double xL = m_offset + kMargin;
    const double xR = m_offset + m_contentWidth - kMargin;
    // Each hour gets (content width - 32) / 24 pixels, 32 being both margins, split into
    // ticksPerHour ticks.
    const double tickStep = ((m_contentWidth - 32) / 24.0) / scale.ticksPerHour;
    double x = xL;
    // The 0.001 slack keeps the final tick at xR from being lost to rounding.
    const double xEnd = xR + 0.001;
    int clockMinutes = 0;
    const int labelPeriod = scale.labelPeriod > 0 ? scale.labelPeriod : 1;
    // A content width of 32 or less leaves no room, and nothing is walked.
    if (tickStep <= 0)
        return;
    for (int i = 0; int(x) <= int(xEnd); ++i) {
        int length = 6;
        // Tick lengths are 12 for the first and major ticks, 9 for middle ticks, and 6 otherwise.
        // A middlePeriod of 0 makes every non-major tick 9.
        if (i == 0 || (scale.majorPeriod > 0 && i % scale.majorPeriod == 0))
            length = 12;
        else if (scale.middlePeriod == 0 || i % scale.middlePeriod == 0)
            length = 9;
        QString label;
        const bool labelled = i % labelPeriod == 0;
        if (labelled) {
            // The last label reads 24:00 once the next tick would fall within 16 px of the end.
            if (x + tickStep > xEnd - 16)
                label = QStringLiteral("24:00");
            else
                label = QStringLiteral("%1:%2")
                                .arg((clockMinutes / 60) % 24, 2, 10, QLatin1Char('0'))
                                .arg(clockMinutes % 60, 2, 10, QLatin1Char('0'));
        }
        visit(i, x, length, label);
        x += tickStep;
        // The clock advances by labelStep minutes per label, not per tick.
        if (labelled)
            clockMinutes += scale.labelStep;
    }
}

std::vector<std::pair<int, QString>> TimeLine::rulerLabels() const
{
    std::vector<std::pair<int, QString>> labels;
    // Only labelled ticks are kept, x truncated to int, including ticks outside the widget.
    walkRuler([&labels](int, double x, int, const QString &label) {
        if (!label.isEmpty())
            labels.emplace_back(int(x), label);
    });
    return labels;
}

void TimeLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int W = m_width;
    painter.fillRect(QRect(0, 0, m_width, m_height), QColor(m_background));

    // The records are walked from a local copy of the list.
    const std::vector<ArchiveRecordPtr> records = m_records;
    for (const ArchiveRecordPtr &record : records) {
        if (!record)
            continue;
        const double x1 = xOf(record->start);
        const double x2 = xOf(record->start + record->duration);
        // A segment is drawn when either end lies in the widget or it spans the whole width.
        const bool meets = (x1 >= 0 && x1 < W) || (x2 > 0 && x2 <= W) || (x1 <= 0 && x2 >= W);
        if (!meets)
            continue;
        // A record's own colour is used only when both its marks are non-zero.
        const QRgb colour = record->getMarkStart() != 0 && record->getMarkEnd() != 0
                                    ? QRgb(record->colour)
                                    : m_recordColour;
        // Clipped to the widget, so a zoomed segment stays within int range.
        const double left = std::max(x1, -1.0);
        const double right = std::min(x2, double(W) + 1.0);
        painter.fillRect(QRect(int(left), 0, int(right - left + 1), m_height), QColor(colour));
    }

    // The cursor is drawn only for a time inside the day that maps inside the widget.
    if (m_cursorTime >= dayStart() && m_cursorTime <= dayEnd()) {
        const double x = xOf(m_cursorTime);
        if (x >= 0 && x <= W)
            painter.fillRect(QRect(int(x), 0, 1, m_height), QColor(m_cursorColour));
    }

    const QFontMetrics metrics(font());
    walkRuler([&](int, double x, int length, const QString &label) {
        if (x < 0 || x > W)
            return;
        painter.drawLine(int(x), 0, int(x), length);
        if (!label.isEmpty())
            painter.drawText(labelRect(x, label, metrics).left(), kLabelBaseline, label);
    });
}

QRect TimeLine::labelRect(double x, const QString &label, const QFontMetrics &metrics) const
{
    // Centred on its tick, kept whole inside the strip at both ends (00:00
    // and 24:00 sit closer to the edges than half their width).
    const int width = metrics.horizontalAdvance(label);
    // E.g. a 40 px label at x 16 would start at -4 and is moved to 0. qMax keeps a label wider
    // than the strip at 0.
    const int left = qBound(0, int(x - width / 2.0), qMax(0, m_width - width));
    return QRect(left, kLabelBaseline - metrics.ascent(), width, metrics.height());
}

QVariantList TimeLine::paintedTexts() const
{
    QVariantList texts;
    const QFontMetrics metrics(font());
    walkRuler([&](int, double x, int, const QString &label) {
        // Filters exactly as the paint does, so the list holds only the labels actually drawn.
        if (x < 0 || x > m_width || label.isEmpty())
            return;
        texts.append(QVariantMap{{QStringLiteral("text"), label},
                                 {QStringLiteral("rect"), labelRect(x, label, metrics)}});
    });
    return texts;
}

void TimeLine::resizeEvent(QResizeEvent *event)
{
    // Any resize drops back to zoom 1 with the content filling the new width.
    m_width = event->size().width();
    m_height = event->size().height();
    m_offset = 0;
    m_contentWidth = m_width;
    m_zoom = 1.0f;
}

void TimeLine::wheelEvent(QWheelEvent *event)
{
    // The pointer's x becomes the zoom anchor.
    m_anchorX = qRound(event->position().x());
    // The sign of the turn decides: a touchpad's small steps zoom the way they turn.
    const int delta
            = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta != 0) {
        zoom(delta > 0);
        update();
    }
    // The event is accepted even when the delta is zero.
    event->accept();
}

void TimeLine::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    // A click outside every record does nothing, with no recordNotFound emitted.
    const int64_t t = timeAt(event->x());
    const int index = findRecord(t);
    if (index < 0)
        return;
    emit recordSelected(m_records[size_t(index)], index, t);
}

// Pointer moves are ignored.
void TimeLine::mouseMoveEvent(QMouseEvent *) {}
