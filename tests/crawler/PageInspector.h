// What an operator sees of a page, read from its widgets: every shown text,
// and the faults of its layout (text cut by its widget or by a parent, text
// drawn over another control, a push button with neither text nor picture,
// a text too pale for what lies behind it, enabled or disabled, the mark of
// a checked box or radio button too pale for its box, a text shrunk below
// its page's font, a tree item its column elides, a table column that cuts
// its cells while another has room to spare, a text a widget paints itself
// that runs past the widget's edge).
//
// A widget that paints texts itself (a ruler) says where in a property
// "paintedTexts": a list of maps {"text": QString, "rect": QRect} in its own
// coordinates, as its paint places them.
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
    bool data = false; // a table's cell: what the devices and the operator put there
};

// Every text under root (root included) that is on screen: labels, buttons,
// check and radio boxes, group titles, combo items, header sections, tab
// texts, tool box pages, tree and list items, a menu's entries (root a menu),
// table cells (as data), place holders, window titles and the tool tips of
// visible widgets.
QList<ShownText> shownTexts(QWidget *root);

// The layout faults under root, one line each. `shot` is root's picture as
// grab() draws it (the contrast check reads its pixels).
QStringList layoutFaults(QWidget *root, const QImage &shot);

// The widget's path below root: object names (or class names) joined by '/'.
QString pathOf(const QWidget *widget, const QWidget *root);

} // namespace crawl
