/*
 * Prompts for a device's user name and password. setDeviceInfo keeps the caller's buffers and
 * shows the device text. On OK, the typed texts are checked, then copied as UTF-8 with a
 * terminator into the buffers before the dialog is accepted. Escape is ignored, and Return or
 * Enter runs the OK check.
 */
#include "devmgmt/InputPasswordDlg.h"

#include "devmgmt/DialogInput.h"
#include "ui_InputPasswordDlg.h"

#include <QKeyEvent>
#include <cstring>

InputPasswordDlg::InputPasswordDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::InputPasswordDlg>())
{
    ui->setupUi(this);
    setWindowTitle(tr("Device Password"));
    ui->m_lblTextTitle->setText(windowTitle());
    ui->m_lblTextTitle->setStyleSheet(QStringLiteral("color: #ffffff;")); // on the dark title band
    styleCloseButton(ui->m_btnClose);
    // The limit counts characters, so onbtnOkClicked checks the byte length again.
    ui->m_UserNamelineEdit->setMaxLength(31);
    ui->m_PassWdlineEdit->setMaxLength(31);
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
}

InputPasswordDlg::~InputPasswordDlg() = default;

void InputPasswordDlg::setDeviceInfo(const char *deviceText, char *userOut, char *passwordOut)
{
    m_deviceText = deviceText;
    m_userOut = userOut;
    m_passwordOut = passwordOut;
    ui->m_lblIPTitle->setText(deviceText ? QString::fromUtf8(deviceText) : QString());
}

void InputPasswordDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Not forwarding the key to the base keeps its Escape handling from closing the dialog.
        return; // stays open
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs the same checks as the OK button, so an incomplete entry keeps the dialog
        // open.
        onbtnOkClicked();
        return;
    default:
        DropShadowWidget::keyPressEvent(event);
    }
}

void InputPasswordDlg::onbtnCloseclicked()
{
    close();
    reject();
}

void InputPasswordDlg::onbtnOkClicked()
{
    const QByteArray user = ui->m_UserNamelineEdit->text().toUtf8();
    const QByteArray password = ui->m_PassWdlineEdit->text().toUtf8();
    // Both must be given and fit the caller's 32-byte buffers.
    if (user.isEmpty() || password.isEmpty() || user.size() > 31 || password.size() > 31) {
        ui->m_lblTextInfo->setText(tr("The added user information is incomplete, please confirm"));
        return;
    }
    if (m_userOut) {
        // At most 31 bytes plus the terminator, which fills the 32-byte buffer exactly.
        std::memcpy(m_userOut, user.constData(), size_t(user.size()));
        m_userOut[user.size()] = '\0';
    }
    if (m_passwordOut) {
        std::memcpy(m_passwordOut, password.constData(), size_t(password.size()));
        m_passwordOut[password.size()] = '\0';
    }
    accept();
}

void InputPasswordDlg::onbtnCancleClicked()
{
    reject();
}
