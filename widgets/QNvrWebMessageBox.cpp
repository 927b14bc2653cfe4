/*
 * Shows a dialog with a title, a text of one or more lines, OK and an optional Cancel. setMessage
 * measures the text in the label's font, fixes the dialog to a size derived from it, places the
 * label and buttons by hand and centres the dialog on the screen. OK ends the dialog with accept()
 * and Cancel with reject(). Each then closes it, and closeEvent lifts the fixed size so a later
 * setMessage on the same box starts unconstrained.
 */
#include "widgets/QNvrWebMessageBox.h"

#include "common/SystemUtils.h"
#include "ui_QNvrWebMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QFontMetrics>

QNvrWebMessageBox::QNvrWebMessageBox(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::QNvrWebMessageBox>())
{
    ui->setupUi(this);
    // The label stays empty until setMessage gives it a text.
    ui->m_labelText->setText(QString());
    connect(ui->m_btnOK, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_btnCancel, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
    // Cancel starts hidden; setCancelVisible shows it.
    ui->m_btnCancel->hide();
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QNvrWebMessageBox::~QNvrWebMessageBox() = default;

QWidget *QNvrWebMessageBox::okButton() const
{
    return ui->m_btnOK;
}
QWidget *QNvrWebMessageBox::cancelButton() const
{
    return ui->m_btnCancel;
}
QWidget *QNvrWebMessageBox::textLabel() const
{
    return ui->m_labelText;
}

void QNvrWebMessageBox::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void QNvrWebMessageBox::setMessage(const QString &message)
{
    // Measured in the font the label draws with: as wide as its widest line,
    // as tall as all its lines ("Download success!" over "Saved as ...").
    ui->m_labelText->ensurePolished();
    ui->m_labelText->setText(message);
    const QFontMetrics metrics(ui->m_labelText->font());
    int widest = 0;
    for (const QString &line : message.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Width floor of 100: a widest line of 60 pixels still gives w = 100 and a box 150 wide.
    const int w = qMax(100, widest);
    const int lineHeight = 20;
    // One line keeps the box's own layout; more take what the label needs.
    const int textHeight = message.contains(QLatin1Char('\n'))
                                   ? qMax(lineHeight, ui->m_labelText->sizeHint().height())
                                   : lineHeight;
    const int below = textHeight - lineHeight; // what the lines past the first take
    // Example: two lines with a label size hint of 40 give textHeight 40 and below 20, so the box
    // is 70 + 20 = 90 tall and the buttons sit at y 55.
    const QSize boxSize(w + 50, 70 + below);
    resize(boxSize);
    setMinimumSize(boxSize);
    setMaximumSize(boxSize);
    ui->m_labelText->setGeometry(20, 10, w + 10, textHeight);
    // The OK button, 75 wide from c - 38, is centred on the box's middle; Cancel starts just to
    // its right.
    const int c = (w + 50) / 2;
    ui->m_btnOK->setGeometry(c - 38, 35 + below, 75, 23);
    ui->m_btnCancel->setGeometry(c + 42, 35 + below, 75, 23);
    int desktopWidth = 0;
    int desktopHeight = 0;
    getScreenSize(&desktopWidth, &desktopHeight);
    move((desktopWidth - width()) / 2, (desktopHeight - height()) / 2);
}

void QNvrWebMessageBox::setCancelVisible(bool visible)
{
    ui->m_btnCancel->setVisible(visible);
}

void QNvrWebMessageBox::onbtnOkClicked()
{
    accept();
    // close() after accept() runs closeEvent, which releases the size limits set by setMessage.
    close();
}

void QNvrWebMessageBox::onbtnCancleClicked()
{
    reject();
    close();
}

void QNvrWebMessageBox::closeEvent(QCloseEvent *event)
{
    // Releases the fixed size from setMessage, so the next message can give the dialog another
    // size.
    setMinimumSize(0, 0);
    setMaximumSize(QApplication::desktop()->size());
    event->accept();
}
