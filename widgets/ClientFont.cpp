/*
 * Builds the fixed 9 point sans-serif font and installs it application-wide.
 */
#include "widgets/ClientFont.h"

#include <QApplication>

QFont clientFont()
{
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void applyClientFont()
{
    QApplication::setFont(clientFont());
}
