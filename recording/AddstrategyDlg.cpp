/*
 * Asks for a strategy name. The field accepts at most kMaxNameLength characters, and a hidden note
 * appears once the text reaches that length. OK, Enter and Return copy the text into the caller's
 * string and accept. Cancel, the close cross and Escape reject without writing it.
 */
#include "recording/AddstrategyDlg.h"

#include "common/Globals.h"
#include "recording/RecordButtons.h"
#include "ui_AddstrategyDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

AddstrategyDlg::AddstrategyDlg(QString *name, QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::AddstrategyDlg>())
    , m_name(name)
{
    ui->setupUi(this);
    ui->m_edtStrategyName->setMaxLength(kMaxNameLength);
    // Typing stops at the limit; the note under the field says why.
    m_limitNote = new QLabel(tr("At most %1 characters.").arg(kMaxNameLength), this);
    m_limitNote->setObjectName(QStringLiteral("m_lblNameLimit"));
    m_limitNote->setGeometry(30, 108, 245, 22);
    m_limitNote->hide();
    connect(ui->m_edtStrategyName, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The field cannot grow past the limit, so reaching it shows the note: ten characters show
        // it, and deleting one hides it again.
        m_limitNote->setVisible(text.size() >= kMaxNameLength);
    });
    styleRecordButtons({ui->m_btnOK, ui->m_btnCancle}, ui->m_btnClose);
    ui->m_edtStrategyName->setFocus();
}

AddstrategyDlg::~AddstrategyDlg() = default;

QLineEdit *AddstrategyDlg::nameEdit() const
{
    return ui->m_edtStrategyName;
}

QLabel *AddstrategyDlg::limitNote() const
{
    return m_limitNote;
}

void AddstrategyDlg::on_m_btnOK_clicked()
{
    // With a null string pointer the dialog still accepts; there is just nowhere to write the
    // name.
    if (m_name)
        *m_name = ui->m_edtStrategyName->text();
    accept();
}

void AddstrategyDlg::on_m_btnCancle_clicked()
{
    reject();
}

void AddstrategyDlg::on_m_btnClose_clicked()
{
    reject();
}

void AddstrategyDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        on_m_btnOK_clicked();
    else if (event->key() == Qt::Key_Escape)
        on_m_btnCancle_clicked(); // as every other dialog: Escape cancels
}

void AddstrategyDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!painter.isActive())
        return;
    // Loaded from the skin folder on every paint; when the file is missing, the title strip is
    // left undrawn.
    const QPixmap title(g_appDir + QStringLiteral("/Skin/Default/MainWinodw/drop_title.png"));
    if (!title.isNull())
        painter.drawPixmap(QRect(10, 0, width() - 20, 27), title);
}
