#include "widgets/QSysConfigLabel.h"

#include "common/KorvaneEvent.h"

#include <QCoreApplication>
#include <QLabel>

QSysConfigLabel::QSysConfigLabel(int index, const QString &text, const QString &text2,
                                 const QString &text3, QWidget *parent)
    : QWidget(parent), m_index(index), m_texts{text, text2, text3}
{
    m_text = new QLabel(text, this);
    m_text->setAlignment(Qt::AlignCenter);
    m_left = new QWidget(this);
    m_top = new QWidget(this);
    m_right = new QWidget(this);
    m_bottom = new QWidget(this);
    for (QWidget *line : {m_left, m_top, m_right, m_bottom})
        line->setAutoFillBackground(true);
}

int QSysConfigLabel::enterEventType(int index)
{
    switch (index) {
    case 0:
    case 4:
    case 7:
    case 9:
    case 11:
    case 14:
        return EVENT_CONFIG_CATEGORY_ENTER;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
    case 10:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
        return EVENT_CONFIG_ITEM_ENTER;
    default:
        return 0;
    }
}

void QSysConfigLabel::colourLine(QWidget *line, const QColor &color)
{
    QPalette pal = line->palette();
    pal.setColor(QPalette::All, QPalette::Window, color);
    line->setPalette(pal);
}

void QSysConfigLabel::setLabelGeometry(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    m_text->setGeometry(0, 0, width, height);
    m_left->setGeometry(0, 0, 1, height);
    m_top->setGeometry(0, 0, width, 1);
    m_right->setGeometry(width - 1, 0, 1, height);
    m_bottom->setGeometry(0, height - 1, width, 1);
    const bool category = enterEventType(m_index) == EVENT_CONFIG_CATEGORY_ENTER;
    colourLine(m_bottom, category ? Qt::black : Qt::white);
    colourLine(m_right, Qt::black);
    colourLine(m_left, Qt::white);
    colourLine(m_top, Qt::white);
}

void QSysConfigLabel::setBorderLinesGrey(bool left, bool top, bool right, bool bottom)
{
    const QColor black(0, 0, 0);
    const QColor grey(235, 235, 235);
    colourLine(m_left, left ? black : grey);
    colourLine(m_top, top ? black : grey);
    colourLine(m_right, right ? black : grey);
    colourLine(m_bottom, bottom ? black : grey);
}

void QSysConfigLabel::setTextColor(const QColor &color)
{
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, color);
    m_text->setPalette(pal);
    QFont font(QStringLiteral("Timers"), 10);
    font.setBold(true);
    m_text->setFont(font);
}

void QSysConfigLabel::enterEvent(QEvent *)
{
    const int type = enterEventType(m_index);
    if (type != 0 && parentWidget())
        QCoreApplication::postEvent(parentWidget(),
                                    new KorvaneEvent(type, static_cast<quintptr>(m_index), 0));
}
