/*
 * A calendar that marks the days that have records with a small red dot. setRecordDays stores a
 * yyyyMM month and a string with one character per day of that month, then asks for the cells to
 * be repainted. paintCell draws the normal cell, then adds the dot for each day isMarked accepts.
 */
#include "playwin/MyCalendar.h"

#include <QPainter>

#include <cstdlib>

MyCalendar::MyCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{}

void MyCalendar::setRecordDays(const std::string &month, const std::string &days)
{
    m_month = month;
    m_days = days;
    updateCells();
}

bool MyCalendar::isMarked(const QDate &date) const
{
    // At least the four-digit year must be present.
    if (m_month.empty() || m_days.empty() || m_month.size() < 4)
        return false;
    const int year = std::atoi(m_month.substr(0, 4).c_str());
    // The month is read from characters 4 and 5; a year-only string gives 0, so no date matches.
    const int month = m_month.size() > 4 ? std::atoi(m_month.substr(4, 2).c_str()) : 0;
    if (date.year() != year || date.month() != month)
        return false;
    const size_t day = size_t(date.day());
    // Day n is character n - 1; e.g. "0010" marks only the 3rd, and days past the end of the
    // string are never marked.
    return day <= m_days.size() && m_days[day - 1] == '1';
}

void MyCalendar::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    if (!isMarked(date))
        return;
    painter->save();
    painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    // A dot of radius 3 near the cell's top-right corner.
    painter->drawEllipse(QPoint(rect.right() - 4, rect.top() + 5), 3, 3);
    painter->restore();
}
