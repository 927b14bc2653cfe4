/*
 * Draws a navigation entry as a centred, word-wrapped text inside four one-pixel labels used as
 * edge lines, on a grey ground. setLabelGeometry places the widget, then layoutBorderLines fits
 * the lines to its size, and the border calls colour each line through its palette. setTextLook
 * sets colour and font together for the constructor, setTextColor and enterEvent. The number given
 * at construction decides, on mouse entry, which event enterEventType yields for the owner.
 */
#include "widgets/QSysConfigLabel.h"

#include "common/KorvaneEvent.h"
#include "ui_QSysConfigLabel.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
// Also the colour of cleared edges in setBorderLinesGrey, so those edges blend into the ground.
const QColor kBackground(235, 235, 235);
// Resting text colour, set at construction.
const QColor kGreen(28, 169, 54);
// Hover colour, set by enterEvent.
const QColor kOrange(236, 108, 0);
} // namespace

QSysConfigLabel::QSysConfigLabel(
        int index, const QString &text, const QString &text2, const QString &text3, QWidget *owner)
    : QWidget(owner)
    , ui(std::make_unique<Ui::QSysConfigLabel>())
    , m_index(index)
    , m_texts{text, text2, text3}
    , m_owner(owner)
{
    ui->setupUi(this);
    // Clears whatever text the form gave all five labels before the real text is set.
    for (QLabel *label : {ui->m_LabelTextLeft,
                          ui->m_LabelTextTop,
                          ui->m_LabelTextRight,
                          ui->m_LabelTextDown,
                          ui->m_LabelText}) {
        label->setText(QString());
    }
    // The edge lines show only their Window colour, so they must fill their background.
    for (QLabel *line :
         {ui->m_LabelTextLeft, ui->m_LabelTextTop, ui->m_LabelTextRight, ui->m_LabelTextDown})
        line->setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    ui->m_LabelText->setAlignment(Qt::AlignCenter);
    ui->m_LabelText->setWordWrap(true); // longer translations take a second line
    ui->m_LabelText->setText(text);
    // Starts green at 10 point, the same look setTextColor gives.
    setTextLook(kGreen, 10);
}

QSysConfigLabel::~QSysConfigLabel() = default;

QLabel *QSysConfigLabel::textLabel() const
{
    return ui->m_LabelText;
}
QLabel *QSysConfigLabel::leftLine() const
{
    return ui->m_LabelTextLeft;
}
QLabel *QSysConfigLabel::topLine() const
{
    return ui->m_LabelTextTop;
}
QLabel *QSysConfigLabel::rightLine() const
{
    return ui->m_LabelTextRight;
}
QLabel *QSysConfigLabel::bottomLine() const
{
    return ui->m_LabelTextDown;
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
    // 0 means no event; enterEvent posts nothing for it.
    default:
        return 0;
    }
}

void QSysConfigLabel::setText(const QString &text)
{
    // Keeps the stored text in step, so text() returns what is shown.
    m_texts[0] = text;
    ui->m_LabelText->setText(text);
}

void QSysConfigLabel::fillLine(QLabel *line, const QColor &color)
{
    QPalette pal = line->palette();
    // Set for all colour groups, so the line keeps its colour when the window is inactive or
    // disabled.
    pal.setColor(QPalette::All, QPalette::Window, color);
    line->setPalette(pal);
}

void QSysConfigLabel::setTextLook(const QColor &color, int pointSize)
{
    QPalette pal = ui->m_LabelText->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, color);
    ui->m_LabelText->setPalette(pal);
    // The point size differs between the resting look (10) and the hover look (12).
    QFont font(QStringLiteral("Timers"), pointSize, QFont::Bold);
    font.setItalic(false);
    ui->m_LabelText->setFont(font);
}

void QSysConfigLabel::setLabelGeometry(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    // Must follow setGeometry, because layoutBorderLines reads width() and height().
    layoutBorderLines();
    setBorderLines(false, false, true, false);
}

void QSysConfigLabel::layoutBorderLines()
{
    // Example: at 100 × 30 the left line is 1 × 30 at x 0 and the right line is 1 × 30 at x 99.
    // Top and bottom are 98 × 1 at y 0 and y 29, and the text box is 98 × 28 at (1, 1).
    const int w = width();
    const int h = height();
    ui->m_LabelTextLeft->setGeometry(0, 0, 1, h);
    ui->m_LabelTextTop->setGeometry(1, 0, w - 2, 1);
    ui->m_LabelTextRight->setGeometry(w - 1, 0, 1, h);
    ui->m_LabelTextDown->setGeometry(1, h - 1, w - 2, 1);
    ui->m_LabelText->setGeometry(1, 1, w - 2, h - 2);
}

void QSysConfigLabel::setBorderLines(bool left, bool top, bool right, bool bottom)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    fillLine(ui->m_LabelTextLeft, left ? black : white);
    fillLine(ui->m_LabelTextTop, top ? black : white);
    fillLine(ui->m_LabelTextRight, right ? black : white);
    fillLine(ui->m_LabelTextDown, bottom ? black : white);
}

void QSysConfigLabel::setBorderLinesGrey(bool left, bool top, bool right, bool bottom)
{
    const QColor black(0, 0, 0);
    fillLine(ui->m_LabelTextLeft, left ? black : kBackground);
    fillLine(ui->m_LabelTextTop, top ? black : kBackground);
    fillLine(ui->m_LabelTextRight, right ? black : kBackground);
    fillLine(ui->m_LabelTextDown, bottom ? black : kBackground);
}

void QSysConfigLabel::setTextColor(const QColor &color)
{
    setTextLook(color, 10);
}

void QSysConfigLabel::enterEvent(QEvent *)
{
    // The event is posted, not sent, so the owner handles it after this returns; Qt takes
    // ownership of the posted event.
    const int type = enterEventType(m_index);
    if (type != 0 && m_owner)
        QCoreApplication::postEvent(m_owner, new KorvaneEvent(type, m_index));
    // The hover look is applied even when no event was posted.
    setTextLook(kOrange, 12);
}
