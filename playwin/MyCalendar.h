// The month calendar of the playback windows: days of one month on which
// recordings exist carry a small red dot. GUI thread only.
#pragma once

#include <QCalendarWidget>

#include <string>

class MyCalendar : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit MyCalendar(QWidget *parent = nullptr);

    // month "yyyyMM"; days: one character per day from the 1st, '1' = recorded.
    // Two empty texts remove every mark.
    void setRecordDays(const std::string &month, const std::string &days);
    // Whether a date carries a mark with the texts given last.
    bool isMarked(const QDate &date) const;
    const std::string &recordMonth() const { return m_month; }
    const std::string &recordDays() const { return m_days; }

protected:
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    std::string m_month;
    std::string m_days;
};
