// One weekday's strip of a record strategy: a 24-hour ruler and up to eight
// ranges, drawn and edited with the mouse. Press in empty space and drag right
// to create, drag a range's body to move it, drag an edge to resize it,
// release more than 10 pixels above the strip to remove it. Overlapping or
// touching ranges are joined; ranges under 3 minutes are dropped. Every
// finished edit emits timeRangeChanged(identify).
//
// The strip's day is an abstract day of 86,400 seconds: dayStartSecs() is
// 00:00:00 of a fixed day and secsAt(h, m, s) adds h:m:s to it, so a day on
// which the clocks change (23 or 25 hours) keeps the same minute pairs.
//
// GUI thread only.
#pragma once

#include <QList>
#include <QRgb>
#include <QVariantList>
#include <QWidget>

#include <memory>

struct _TimeRangeRecord
{
    bool enabled = true;   // takes part in hit tests and merging
    bool resizing = false; // set at a press: an edge is dragged (else the body)
    qint64 start = 0;      // first second
    qint64 end = 0;        // last second (inclusive)
    QRgb lineColour = 0;
    QRgb fillColour = 0; // 0: the strip's default when added
};
using TimeRangePtr = std::shared_ptr<_TimeRangeRecord>;

class TimeRangeCtrl : public QWidget
{
    Q_OBJECT
    // The ruler's labels as painted: {text, rect} maps, widget coordinates.
    Q_PROPERTY(QVariantList paintedTexts READ paintedTexts)

public:
    static constexpr int kMaxRanges = 8;
    static constexpr qint64 kMinRangeSecs = 180;
    static constexpr qint64 kDaySecs = 86400;
    static constexpr QRgb kDefaultFill = 0xFFB9CC88;

    explicit TimeRangeCtrl(QWidget *parent = nullptr);
    ~TimeRangeCtrl() override;

    void setIdentify(int identify) { m_identify = identify; }
    int identify() const { return m_identify; }

    qint64 dayStartSecs() const { return m_dayStart; }
    qint64 dayEndSecs() const { return m_dayStart + kDaySecs - 1; }
    qint64 secsAt(int hour, int minute, int second) const;

    void clearRanges();
    // Adds a drawable range (start < end, at least 180 s), joined with the
    // ranges it overlaps or touches. No signal.
    void addRange(const TimeRangePtr &range);
    // One range over the whole day, then timeRangeChanged.
    void setWholeDay(QRgb lineColour, QRgb fillColour);
    // The list in its order; the records are shared.
    QList<TimeRangePtr> ranges() const { return m_ranges; }

    // "HH:mm" of a second of the day ("24:00" is not produced).
    QString clockText(qint64 secs) const;
    QVariantList paintedTexts() const;

signals:
    void timeRangeChanged(int identify);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool drawable(const _TimeRangeRecord &r)
    {
        return r.start < r.end && r.end - r.start >= kMinRangeSecs;
    }
    int indexAt(qint64 t) const;
    int indexCovering(qint64 start, qint64 end) const;
    static bool nearEdge(const _TimeRangeRecord &r, qint64 t);
    // Walks the ruler's ticks: (x, major tick, label or empty).
    template<typename Visit> void walkRuler(Visit visit) const;
    // Where the label of the tick at x is drawn.
    QRect labelRect(double x, const QString &label, const QFontMetrics &metrics) const;
    qint64 timeAtX(double x) const;
    double xAt(qint64 t) const;
    // Joins r with the list; true when r stands on its own (the caller lists
    // it when it is not listed yet).
    bool merge(const TimeRangePtr &r);

    int m_identify = -1;
    QRgb m_lineColour = 0;
    QRgb m_fillColour = kDefaultFill;
    int m_width = 0;
    int m_height = 0;
    qint64 m_dayStart = 0;    // immutable
    qint64 m_lastPointer = 0; // time under the pointer at the last move; 0 = none yet
    bool m_resizeEnd = false; // the end edge is dragged (else the start edge)
    TimeRangePtr m_creating;  // drawn between press and release
    TimeRangePtr m_selected;  // moved or resized between press and release
    QList<TimeRangePtr> m_ranges;
};
