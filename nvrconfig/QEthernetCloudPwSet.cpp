/*
 * Sets the cloud password of the current recorder. parseCloudConfig fills both password fields
 * from the recorder's CloudConfig reply and emits the password it read. onOKBtnClicked checks the
 * typed pair and sends it in a CloudConfig request on the host's login handle. The result box
 * reports success or failure, and the dialog closes once the recorder accepts. m_replyRead tells
 * whether a reply carried a password; reset and forgetReply clear it along with the fields.
 */
#include "nvrconfig/QEthernetCloudPwSet.h"

#include "devconfig/DeviceConfigCmd.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "ui_QEthernetCloudPwSet.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

#include <QPointer>

namespace {

// Writes NULs over the edit's text before emptying it, so the password text is overwritten rather
// than only released.
void wipe(QLineEdit *edit)
{
    edit->setText(QString(edit->text().size(), QChar(0)));
    edit->clear();
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QEthernetCloudPwSet::QEthernetCloudPwSet(NvrPageHost *host, QWidget *page)
    : DropShadowWidget(page)
    , m_host(host)
    , ui(std::make_unique<Ui::QEthernetCloudPwSet>())
{
    ui->setupUi(this);
    m_msgBox = new QNvrWebMessageBox(this);
    ui->m_btnClose->setText(QString());
    setPushButtonStyle(ui->m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onCloseBtnClicked()));
    ui->m_labelTip->clear();
    for (QLineEdit *edit : {ui->m_lineEditPassword, ui->m_lineEditPasswordComfirm}) {
        // Sixteen is also the upper length that checkPassword allows.
        edit->setMaxLength(16);
        edit->setEchoMode(QLineEdit::Password);
    }
    for (QLabel *caption : {ui->m_labelPassword, ui->m_labelPasswordComfirm})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(ui->m_btnOK, SIGNAL(clicked()), this, SLOT(onOKBtnClicked()));
    connect(ui->m_btnCancel, SIGNAL(clicked()), this, SLOT(onCloseBtnClicked()));
    TextFit::fitAll(this);
}

QEthernetCloudPwSet::~QEthernetCloudPwSet()
{
    clearFields();
}

void QEthernetCloudPwSet::clearFields()
{
    wipe(ui->m_lineEditPassword);
    wipe(ui->m_lineEditPasswordComfirm);
}

void QEthernetCloudPwSet::reset()
{
    clearFields();
    ui->m_labelTip->clear();
    m_replyRead = false;
    hide();
}

// Unlike reset, this leaves the tip and the dialog's visibility as they are.
void QEthernetCloudPwSet::forgetReply()
{
    clearFields();
    m_replyRead = false;
}

int QEthernetCloudPwSet::parseCloudConfig(const char *xml)
{
    // Returns -1 without a host or device, or when the reply cannot be read as one flat element.
    if (!m_host || !m_host->currentDevice())
        return -1;
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    // Every Passwd attribute fills both fields and emits passwordRead, so with several the last
    // one is left on screen. m_replyRead stays false when there is none.
    for (const auto &a : e.attributes) {
        if (a.first != "Passwd")
            continue;
        const QString password = QString::fromUtf8(a.second.c_str());
        ui->m_lineEditPassword->setText(password);
        ui->m_lineEditPasswordComfirm->setText(password);
        m_replyRead = true;
        emit passwordRead(password);
    }
    // The pairing code is built from this reply and the information reply,
    // whichever came last.
    emit replyRead();
    return 0;
}

void QEthernetCloudPwSet::setTip(const QString &tip)
{
    ui->m_labelTip->setText(tip);
}

// True only for ASCII letters and digits with both kinds present: "abc12345" passes, while
// "12345678" and "abcdefgh" fail, and any other character fails at once.
bool QEthernetCloudPwSet::isLettersAndDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    const bool firstIsDigit = isAsciiDigit(text[0]);
    if (!firstIsDigit && !isAsciiLetter(text[0]))
        return false;
    bool other = false;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c))
            other = other || !firstIsDigit;
        else if (isAsciiLetter(c))
            other = other || firstIsDigit;
        else
            return false;
    }
    return other;
}

// Only the first failing rule is shown in the tip: emptiness, then length 8 to 16, then character
// kinds, then whether the two match. 0 means the pair is acceptable.
int QEthernetCloudPwSet::checkPassword(const QString &password, const QString &confirmation)
{
    QString message;
    if (password.isEmpty() || confirmation.isEmpty())
        message = tr("Please enter your password");
    else if (password.size() < 8 || password.size() > 16 || confirmation.size() < 8
             || confirmation.size() > 16)
        message = tr("The length is 8-16 characters");
    else if (!isLettersAndDigits(password) || !isLettersAndDigits(confirmation))
        message = tr("Must contain numbers, letters(can not use special symbols)");
    else if (password != confirmation)
        message = tr("The secret of the two inputs is inconsistent");
    if (message.isEmpty())
        return 0;
    ui->m_labelTip->setText(message);
    return -1;
}

void QEthernetCloudPwSet::onOKBtnClicked()
{
    if (!m_host || !m_host->currentDevice() || m_host->currentLoginHandle() == 0)
        return;
    const QString password = ui->m_lineEditPassword->text();
    // The pair is checked before the handle's sign, so an entry error is shown even when the
    // recorder is not logged in.
    if (checkPassword(password, ui->m_lineEditPasswordComfirm->text()) != 0)
        return;
    ui->m_labelTip->clear();
    const int handle = m_host->currentLoginHandle();
    if (handle < 0) {
        m_msgBox->setTitle(tr("Hint"));
        m_msgBox->setMessage(tr("Please Login Device First!"));
        m_msgBox->show();
        return;
    }
    SetTextWriter w = NvrRequestText::writer();
    w.open("CloudConfig");
    w.attribute("Passwd", password.toUtf8());
    w.line("/>");
    QByteArray text = w.text();
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            handle, CMD_NVR_SET_CLOUD_CONFIG, text.constData());
    // The request text holds the password, so it is overwritten right after the call.
    text.fill('\0');
    QPointer<QEthernetCloudPwSet> self(this);
    // There is no send id here: every answer that is accepted closes the dialog if it still
    // exists.
    m_host->resultBox()->expect(handle,
                                CMD_NVR_SET_CLOUD_CONFIG,
                                result,
                                {tr("Hint"), tr("Config Success"), tr("Config Fail")},
                                [self](bool accepted) {
                                    if (self && accepted)
                                        self->close();
                                });
}

void QEthernetCloudPwSet::onCloseBtnClicked()
{
    // close is used rather than hide, and m_replyRead and the tip are kept.
    clearFields();
    close();
}
