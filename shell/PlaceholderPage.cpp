/*
 * Builds a page that fills its background light grey and shows its title centred in a 16-point
 * bold label; the title is also the page's object name.
 */
#include "shell/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setObjectName(title);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(245, 245, 245));
    setPalette(pal);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(title, this);
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
