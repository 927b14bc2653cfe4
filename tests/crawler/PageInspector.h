// What an operator sees of a page, read from its widgets: every shown text,
// and the faults of its layout (text cut by its widget or by a parent, text
// drawn over another control, a push button with neither text nor picture,
// a text too pale for what lies behind it, a tree item its column elides).
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace crawl {

struct ShownText
{
    QString where; // the widget's path below the page
    QString text;
};

// Every text under root (root included) that is on screen: labels, buttons,
// check and radio boxes, group titles, combo items, header sections, tab
// texts, tool box pages, tree and list items, place holders, window titles
// and the tool tips of visible widgets.
QList<ShownText> shownTexts(QWidget *root);

// The layout faults under root, one line each. `shot` is root's picture as
// grab() draws it (the contrast check reads its pixels).
QStringList layoutFaults(QWidget *root, const QImage &shot);

// The widget's path below root: object names (or class names) joined by '/'.
QString pathOf(const QWidget *widget, const QWidget *root);

} // namespace crawl
