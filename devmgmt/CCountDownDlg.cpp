#include "devmgmt/CCountDownDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

CCountDownDlg::CCountDownDlg(QWidget *parent) : DropShadowWidget(parent)
{
    setModal(true);
    resize(360, 120);
    m_lblText = new QLabel(this);
    m_lblText->setGeometry(20, 45, 320, 30);
    m_btnClose = new QPushButton(this);
    m_btnClose->setGeometry(335, 5, 20, 20);
    m_btnClose->setText(QStringLiteral("x"));
    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(onBtnCloseClicked()));
    updateText();
}

CCountDownDlg::~CCountDownDlg() = default;

void CCountDownDlg::showEvent(QShowEvent *event)
{
    DropShadowWidget::showEvent(event);
    if (!m_timer)
        m_timer = startTimer(1000);
}

void CCountDownDlg::updateText()
{
    m_lblText->setText(tr("Searching devices, please wait.....") + QString::number(m_secondsLeft));
}

void CCountDownDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return;
    --m_secondsLeft;
    updateText();
    if (m_secondsLeft <= 0) {
        killTimer(m_timer);
        m_timer = 0;
        accept();
    }
}

void CCountDownDlg::onBtnCloseClicked()
{
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    reject();
}
