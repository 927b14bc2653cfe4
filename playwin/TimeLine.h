// The 24-hour strip under the playback cells: one day, its recordings as
// coloured segments, a ruler with "HH:mm" labels and a one-pixel cursor at
// the play position. The wheel zooms (1 to 240, about the pointer), a left
// click on a recording reports it with recordSelected. GUI thread only.
#pragma once

#include "playback/ArchiveRecord.h"

#include <QDateTime>
#include <QVariantList>
#include <QWidget>

#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(ArchiveRecordPtr)

class TimeLine : public QWidget
{
    Q_OBJECT
    // The ruler's labels as painted: {text, rect} maps, widget coordinates.
    Q_PROPERTY(QVariantList paintedTexts READ paintedTexts)

public:
    static constexpr float kMaxZoom = 240.0f;
    static constexpr int kMargin = 16;

    explicit TimeLine(QWidget *parent = nullptr);

    void setRecords(const std::vector<ArchiveRecordPtr> &records);
    void clear();
    void setDay(int64_t msSinceEpoch);
    void setCurrentTime(int64_t msSinceEpoch);
    void setCursorColor(QRgb colour);
    int findRecord(int64_t t) const;
    void selectTime(int64_t t);
    ArchiveRecordPtr firstRecord() const;
    ArchiveRecordPtr nextRecord(int index) const;
    ArchiveRecordPtr prevRecord(int index) const;
    int64_t dayStart() const;
    int64_t dayEnd() const;

    // One wheel notch in or out, keeping the time under anchor x in place.
    void zoom(bool in);
    void setAnchorX(int x) { m_anchorX = x; }
    // Widget x of a time, and the time at a widget x, at the current zoom.
    double xOf(int64_t t) const;
    int64_t timeAt(double x) const;

    float zoomLevel() const { return m_zoom; }
    int offset() const { return m_offset; }
    int contentWidth() const { return m_contentWidth; }
    int64_t currentTime() const { return m_cursorTime; }
    const std::vector<ArchiveRecordPtr> &records() const { return m_records; }
    QRgb cursorColor() const { return m_cursorColour; }

    // The ruler's labels as the paint places them: (x, text), visible or not.
    std::vector<std::pair<int, QString>> rulerLabels() const;
    QVariantList paintedTexts() const;

signals:
    void recordSelected(ArchiveRecordPtr record, int index, int64_t time);
    void recordNotFound();
    void dateChanged(int64_t time);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Walks the ruler's ticks: (tick index, x, tick length, label or empty).
    template<typename Visit> void walkRuler(Visit visit) const;
    // Where the label of the tick at x is drawn.
    QRect labelRect(double x, const QString &label, const QFontMetrics &metrics) const;
    void updateDayBounds();

    int m_width = 0;
    int m_height = 0;
    int m_offset = 0;
    int m_contentWidth = 0;
    QRgb m_background = 0xF0F0F0;
    QRgb m_recordColour = 0x80FFFF;
    QRgb m_cursorColour = 0xB62716;
    int64_t m_cursorTime = 0;
    float m_zoom = 1.0f;
    int m_anchorX = 0;
    QDateTime m_day;
    // The day's first and last ms, worked out once per day (local time
    // conversions are too slow for every segment of a paint).
    int64_t m_dayStart = 0;
    int64_t m_dayEnd = 0;
    std::vector<ArchiveRecordPtr> m_records;
};
