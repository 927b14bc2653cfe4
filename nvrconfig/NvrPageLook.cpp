/*
 * Changes a widget's look by editing a copy of its palette or font and setting the copy back.
 */
#include "nvrconfig/NvrPageLook.h"

#include <QWidget>

namespace NvrPageLook {

void fillGrey(QWidget *line)
{
    QPalette pal = line->palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(180, 180, 180));
    line->setPalette(pal);
    // Without auto-fill, the palette's Window colour would not be painted behind the widget.
    line->setAutoFillBackground(true);
}

void makeBold(QWidget *widget)
{
    QFont font = widget->font();
    font.setWeight(QFont::Bold);
    widget->setFont(font);
}

} // namespace NvrPageLook
