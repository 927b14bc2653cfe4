/*
 * Runs the add and edit dialog of a recorder account. The constructor sets up four line edits that
 * take up to 256 characters and refuse ideographs. setUserInfo and setMode load an account and
 * lock fields, and onOKBtnClicked checks the entries in turn before sendAccount writes and sends
 * the UserConfig request. The answer comes back through the page host's result box; its callback
 * acts only while m_sendId still equals the id of that send, so reset or a newer send turns an
 * older answer into a no-op. Passwords held in records, request text and line edits are
 * overwritten before they are dropped.
 */
#include "nvrconfig/QAddUserDlg.h"

#include "devconfig/ConfigCommands.h"
#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "nvrconfig/NvrConfigOptions.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "ui_QAddUserDlg.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

#include <QPointer>
#include <QRegularExpressionValidator>

namespace {

// Matches only text with no character from U+4E00 to U+9FA5; every one of the four line edits gets
// it as its validator.
const char kNoIdeograph[] = "^[^\\x{4E00}-\\x{9FA5}]*$";
// Nine '0' characters: a new account starts with every right in these strings switched off.
const QByteArray kNoRights("000000000");
// What each field takes. The fields themselves hold more, so that a longer
// entry is refused with a word instead of being cut without one.
constexpr int kUserNameChars = 15;
constexpr int kPasswordChars = 16;
constexpr int kEmailChars = 31;
// The line edits accept this many characters, so an over-long entry still reaches onOKBtnClicked
// and is refused there with the field's name.
constexpr int kFieldHoldsChars = 256;

// Replaces the edit's text with as many NUL characters as it held and then empties it, so the
// typed text is overwritten rather than only released.
void wipe(QLineEdit *edit)
{
    edit->setText(QString(edit->text().size(), QChar(0)));
    edit->clear();
}

} // namespace

QAddUserDlg::QAddUserDlg(QWidget *parent, int mode)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::QAddUserDlg>())
    , m_page(qobject_cast<QSysCnfUserSetting *>(parent))
    , m_mode(mode)
{
    ui->setupUi(this);
    ui->m_btnClose->setText(QString());
    setPushButtonStyle(ui->m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closA.png"),
                       QStringLiteral("mw_closeA.png"));
    ui->m_btnClose->setToolTip(tr("Close"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onCancelBtnClicked()));

    // Each input with whether it echoes masked; the loop below gives all of them the same
    // validator and length limit.
    const struct
    {
        QLineEdit *edit;
        bool masked;
    } inputs[] = {{ui->m_lineEditUserName, false},
                  {ui->m_lineEditPassword, true},
                  {ui->m_lineEditPswConfim, true},
                  {ui->m_lineEditEmail, false}};
    for (const auto &in : inputs) {
        in.edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString::fromLatin1(kNoIdeograph)), in.edit));
        in.edit->setMaxLength(kFieldHoldsChars);
        in.edit->setEchoMode(in.masked ? QLineEdit::Password : QLineEdit::Normal);
    }
    // Index 0 is Disable and 1 is Enable, matching status "0" and "1" as setUserInfo reads them
    // and onOKBtnClicked writes them.
    ui->m_cbxUsable->addItem(tr("Disable"));
    ui->m_cbxUsable->addItem(tr("Enable"));
    ui->m_cbxUsable->setCurrentIndex(1);

    m_msgBox = new QNvrWebMessageBox(this);
    connect(ui->m_btnOK, SIGNAL(clicked()), this, SLOT(onOKBtnClicked()));
    connect(ui->m_btnCancel, SIGNAL(clicked()), this, SLOT(onCancelBtnClicked()));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    ui->m_btnClose->setGeometry(geometry().right() - 35, 0, 25, 25);
    TextFit::fitAll(this);
}

QAddUserDlg::~QAddUserDlg()
{
    m_editing.wipePassword();
}

// Both pointers are required; if either is null nothing changes, not even m_device.
void QAddUserDlg::setUserInfo(const NvrUserRecord *record, LiveDevice *device)
{
    if (!device || !record)
        return;
    m_device = device;
    // The previous account's password is overwritten before the new record replaces it.
    m_editing.wipePassword();
    m_editing = *record;
    ui->m_lineEditUserName->setText(QString::fromUtf8(record->userName));
    // The recorder's password is not put back on screen, not even masked.
    wipe(ui->m_lineEditPassword);
    wipe(ui->m_lineEditPswConfim);
    ui->m_lineEditEmail->setText(QString::fromUtf8(record->email));
    // A status other than "0" (or none) and "1" selects nothing and goes
    // back as it came, unless the operator picks one.
    ui->m_cbxUsable->setCurrentIndex(record->status == "1"                               ? 1
                                     : record->status.isEmpty() || record->status == "0" ? 0
                                                                                         : -1);
    ui->m_lblTextInfo->clear();
}

// The mode 3 self check reads m_device and the name on screen, so call this after setUserInfo. Any
// mode other than 1 or 3 only stores m_mode and leaves the widgets as they are.
void QAddUserDlg::setMode(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        ui->m_lineEditUserName->setEnabled(true);
        ui->m_cbxUsable->setEnabled(true);
    } else if (mode == 3) {
        ui->m_lineEditUserName->setEnabled(false);
        // The account the client is logged in with cannot switch itself off.
        const bool self
                = m_device && ui->m_lineEditUserName->text() == QString::fromUtf8(m_device->user);
        ui->m_cbxUsable->setEnabled(!self);
    }
}

// Selects Disable (index 0), unlike the constructor's Enable; m_editing and the info label are
// left alone.
void QAddUserDlg::clearFields()
{
    ui->m_lineEditUserName->clear();
    wipe(ui->m_lineEditPassword);
    wipe(ui->m_lineEditPswConfim);
    ui->m_lineEditEmail->clear();
    ui->m_cbxUsable->setCurrentIndex(0);
}

// Unlike onCancelBtnClicked, this also forgets the device and the edited record, and it
// invalidates any pending answer.
void QAddUserDlg::reset()
{
    ++m_sendId; // an answer still on its way no longer counts
    ui->m_btnOK->setEnabled(true);
    ui->m_lblTextInfo->clear();
    clearFields();
    m_editing.wipePassword();
    m_editing = NvrUserRecord();
    m_device = nullptr;
    hide();
}

QString QAddUserDlg::tooLong(const QLabel *field, int chars)
{
    return tr("%1: at most %2 characters").arg(field->text()).arg(chars);
}

void QAddUserDlg::showBox(const QString &message)
{
    m_msgBox->setTitle(tr("Hint"));
    m_msgBox->setMessage(message);
    m_msgBox->show();
}

int QAddUserDlg::checkEmail(const QByteArray &email)
{
    if (email.isEmpty())
        return 1;
    const int at = email.indexOf('@');
    if (at <= 0)
        return -1;
    const int dot = email.indexOf('.', at);
    if (dot < 0 || dot == email.size() - 1)
        return -1;
    return 1;
}

// Checks run in a fixed order and the first failure stops with a message. Most failures go to the
// info label; the account limit goes to the message box.
void QAddUserDlg::onOKBtnClicked()
{
    if (!m_page)
        return;
    QLabel *info = ui->m_lblTextInfo;
    // The account limit applies only when adding; an edit does not change the count.
    if (m_mode == 1 && m_page->userList().size() >= QSysCnfUserSetting::kMaxAccounts) {
        showBox(tr("Failed to create a new user, has been to the maximum number of users!"));
        return;
    }
    const QString name = ui->m_lineEditUserName->text();
    if (name.isEmpty()) {
        info->setText(tr("The username cannot be empty"));
        return;
    }
    // An edit's name is the recorder's own and cannot be changed here.
    if (ui->m_lineEditUserName->isEnabled() && name.size() > kUserNameChars) {
        info->setText(tooLong(ui->m_labelUserName, kUserNameChars));
        return;
    }
    // Characters and bytes differ: 15 characters of three-byte UTF-8 make 45 bytes, more than the
    // 31 a field holds.
    const QByteArray nameBytes = name.toUtf8();
    if (!NvrUserRecord::fits(nameBytes)) {
        info->setText(tr("The user name is too long"));
        return;
    }
    const bool exists = m_page->hasUser(nameBytes);
    if (m_mode == 1 && exists) {
        info->setText(tr("Failed to create a new user, the user has been in existence!"));
        return;
    }
    // An edit whose name is no longer in the page's list stops quietly, with the label cleared.
    if (m_mode != 1 && !exists) {
        info->clear();
        return;
    }
    const QString password = ui->m_lineEditPassword->text();
    const QString confirmation = ui->m_lineEditPswConfim->text();
    // An edit with both fields left empty keeps the account's password.
    const bool keepPassword = m_mode != 1 && password.isEmpty() && confirmation.isEmpty();
    // The password checks apply to every add and to any edit where at least one of the two
    // password fields was filled.
    if (!keepPassword) {
        if (password.isEmpty() || confirmation.isEmpty()) {
            info->setText(tr("The Password cannot be empty"));
            return;
        }
        if (password != confirmation) {
            info->setText(tr("Two input password is not the same!"));
            return;
        }
        if (password.size() > kPasswordChars) {
            info->setText(tooLong(ui->m_labelPassword, kPasswordChars));
            return;
        }
        if (!NvrUserRecord::fits(password.toUtf8())) {
            info->setText(tr("The password is too long"));
            return;
        }
        // The reserved password is refused only for the account named admin.
        if (name == QLatin1String("admin")
            && password == NvrConfigOptions::adminReservedPassword()) {
            info->setText(tr("Reserve password, please choose another password"));
            return;
        }
    }
    // The character limit is checked before the format and the byte size, so a long entry is
    // refused naming the field.
    if (ui->m_lineEditEmail->text().size() > kEmailChars) {
        info->setText(tooLong(ui->m_labelEmail, kEmailChars));
        return;
    }
    const QByteArray email = ui->m_lineEditEmail->text().toUtf8();
    if (checkEmail(email) < 0) {
        info->setText(tr("Please enter a legitimate Email address, ")
                      + QStringLiteral("user@example.com"));
        return;
    }
    if (!NvrUserRecord::fits(email)) {
        info->setText(tr("The Email address is too long"));
        return;
    }

    NvrUserRecord record;
    record.userName = nameBytes;
    record.password = keepPassword ? m_editing.password : password.toUtf8();
    record.email = email;
    const int usable = ui->m_cbxUsable->currentIndex();
    // Index -1 appears only when setUserInfo saw an unknown status and the operator picked none;
    // that status is sent back unchanged.
    record.status = usable < 0 ? m_editing.status : usable == 0 ? "0" : "1";
    if (m_mode == 1) {
        // A new account gets log-in status "2", which is not the local value "1".
        record.loginStat = "2";
        record.localAuthority = kNoRights;
        record.remoteAuthority = kNoRights;
    } else {
        // An edit changes what the dialog shows, nothing else.
        record.loginStat = m_editing.loginStat;
        record.localAuthority = m_editing.localAuthority;
        record.remoteAuthority = m_editing.remoteAuthority;
    }
    info->clear();
    sendAccount(record);
    // sendAccount works on its own copy of the record, so this wipe clears only this function's
    // record.
    record.wipePassword();
}

// A zero login handle returns false without a word; a negative one tells the operator to log in.
bool QAddUserDlg::sendAccount(NvrUserRecord record)
{
    if (!m_device || m_device->loginHandle == 0)
        return false;
    if (m_device->loginHandle < 0) {
        showBox(tr("Please Login Device First!"));
        return false;
    }
    SetTextWriter w = NvrRequestText::writer();
    w.openClosed("UserConfig");
    w.open("Account");
    w.attribute("OperationType", m_mode == 1 ? "1" : "3");
    w.attribute("Username", record.userName);
    w.attribute("Password", record.password);
    w.attribute("Status", record.status);
    w.attribute("LoginStat", record.loginStat);
    w.attribute("Email", record.email);
    w.attribute("LocalAuthority", record.localAuthority);
    w.attribute("RemoteAuthority", record.remoteAuthority);
    w.line("/>");
    w.close("UserConfig");
    QByteArray text = w.text();
    const int handle = m_device->loginHandle;
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            handle, CMD_NVR_SET_USER_CONFIG, text.constData());
    // The request text contains the password, so it is overwritten as soon as the call returns.
    text.fill('\0');

    const int mode = m_mode;
    // The id is taken after the call, and the callback below compares it with m_sendId; a later
    // send or reset raises m_sendId and turns this answer into a no-op.
    const quint64 id = ++m_sendId;
    // While an answer is awaited, OK stays disabled; it stays enabled only when the call returned
    // a negative result.
    ui->m_btnOK->setEnabled(result < 0);
    QPointer<QAddUserDlg> self(this);
    m_page->host()->resultBox()->expect(
            handle,
            CMD_NVR_SET_USER_CONFIG,
            result,
            {tr("Hint"), QString(), mode == 1 ? tr("Add User Fail") : tr("Edit User Fail")},
            [self, id, mode, record](bool accepted) mutable {
                if (self && id == self->m_sendId) {
                    self->ui->m_btnOK->setEnabled(true);
                    if (accepted) {
                        if (mode == 1)
                            self->notifyUserAdded(record);
                        else
                            self->notifyUserEdited(record);
                        self->clearFields();
                        self->hide();
                    }
                }
                record.wipePassword();
            });
    return result >= 0;
}

void QAddUserDlg::notifyUserAdded(NvrUserRecord record)
{
    if (m_page)
        m_page->addUserRecord(record);
}

void QAddUserDlg::notifyUserEdited(NvrUserRecord record)
{
    if (m_page)
        m_page->updateUserRecord(record);
}

// The fields are cleared but m_sendId is not raised, so an answer still on its way can still
// update the page and hide the dialog.
void QAddUserDlg::onCancelBtnClicked()
{
    ui->m_lblTextInfo->clear();
    clearFields();
    hide();
}

void QAddUserDlg::onbtnCloseclicked()
{
    ui->m_lblTextInfo->clear();
    reject();
    close();
}
