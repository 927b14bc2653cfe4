/*
 * A modal count-down that starts at 10 and lowers the count by one on each tick of a repeating
 * QTimer, with a default tick of 1000 ms. Each tick writes the waiting text followed by the
 * seconds left. At 0 the dialog stops its timer and accepts itself. The close button stops the
 * timer and rejects the dialog.
 */
#include "devmgmt/CCountDownDlg.h"

#include "devmgmt/DialogInput.h"
#include "ui_CCountDownDlg.h"

#include <QTimer>

CCountDownDlg::CCountDownDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::CCountDownDlg>())
{
    ui->setupUi(this);
    setModal(true);
    styleCloseButton(ui->m_btnClose, QStringLiteral("mw_closA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    m_timer = new QTimer(this);
    // The timer is a child of the dialog, so Qt deletes it along with the dialog.
    connect(m_timer, SIGNAL(timeout()), this, SLOT(OnTimeCountTimer()));
    m_timer->start(1000);
}

CCountDownDlg::~CCountDownDlg() = default;

void CCountDownDlg::setIntervalMs(int ms)
{
    // QTimer::start also restarts a running timer, so the new interval applies from this call
    // onward; the count itself stays where it is.
    m_timer->start(ms);
}

void CCountDownDlg::OnTimeCountTimer()
{
    // The count is lowered before it is shown: the first tick shows 9, and the tenth tick shows 0
    // and accepts.
    --m_remaining;
    ui->m_lblTextInfo->setText(tr("Searching devices, please wait.....")
                               + QString::number(m_remaining));
    if (m_remaining <= 0) {
        m_timer->stop();
        accept();
    }
}

void CCountDownDlg::onbtnCloseclicked()
{
    m_timer->stop();
    close();
    reject();
}
