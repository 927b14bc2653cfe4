// What the files of the video capture page share: the grids its rows go
// into and the texts its combo boxes are filled with.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

namespace videocollect {

constexpr char kTimeFormat[] = "hh:mm:ss";

enum Grid { IrcutGrid = 0, CaptureGrid = 1, PlatformGrid = 2, AdvanceGrid = 3 };

// An item text of the page's combo boxes, translated in the context "QWidget".
inline QString item(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}

inline QStringList items(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << item(t);
    return out;
}

// "first" … "last".
inline QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n);
    return out;
}

inline QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace videocollect
