/*
 * Edits the camera's cloud-host settings: cloud log-in on or off, time sync, and, when the
 * camera's capabilities enable it, a cloud password with confirmation. The page is built on the
 * first onRefreshUI after a capability is set, and the combos' handlers keep the password inputs
 * enabled only while log-in is on. onSaveBtnClicked checks the passwords, asks before the network
 * restart, and sends P2PConfig text. The last password sent is kept for keepCloudPassword until
 * dialogClosed or destruction wipes it.
 */
#include "remotecfg/NW_Ptz_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Zeros the string's characters before clearing it.
void wipe(std::string &secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

NW_Ptz_Widget::NW_Ptz_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
    , m_parentDialog(qobject_cast<RemoteConfigSetting *>(parent))
{}

NW_Ptz_Widget::~NW_Ptz_Widget()
{
    wipe(m_sentPassword);
}

void NW_Ptz_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "NW_Ptz_Widget getRemoteConfigCmd=");
    m_loginHandle = loginHandle;
    // Asks for the P2P block that onRefreshUI later reads from the cache.
    requestBlock(CMD_P2P_CONFIG);
}

int NW_Ptz_Widget::setDevCapability(const DevCapability *capability)
{
    return copyCapability(capability, m_devCap);
}

QString NW_Ptz_Widget::rulesHint() const
{
    return tr(
            "The length is 8-16 characters,\nMust contain numbers, letters\n(can not use special symbols)");
}

bool NW_Ptz_Widget::hasPasswordGroup() const
{
    // The password group exists only when a capability has been set and its cloudPasswordEnabled
    // flag is true.
    return m_devCap && m_devCap->cloudPasswordEnabled;
}

void NW_Ptz_Widget::initUI()
{
    const ConfigGroup cloud = makeConfigGroup(this, tr("Cloudhost Config"), 550, 120);
    m_cloudBox = cloud.box;
    cloud.grid->setContentsMargins(20, 0, 100, 0);
    m_loginCombo = makeSwitchCombo(m_cloudBox);
    m_syncCombo = makeSwitchCombo(m_cloudBox);
    cloud.grid->addWidget(new QLabel(tr("Login Cloudhost"), m_cloudBox), 1, 0);
    cloud.grid->addWidget(m_loginCombo, 1, 1);
    cloud.grid->addWidget(new QLabel(tr("Syn. Time"), m_cloudBox), 2, 0);
    cloud.grid->addWidget(m_syncCombo, 2, 1);
    cloud.grid->addWidget(new QLabel(QString(), m_cloudBox), 1, 2, 2, 2);

    m_passwordBox = makeConfigBox(this, tr("CloudPassword Config"), 550, 80);
    auto *grid = new QGridLayout(m_passwordBox);
    grid->setContentsMargins(30, 0, 0, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 4);
    m_passwordLabel = new QLabel(tr("Password"), m_passwordBox);
    m_confirmLabel = new QLabel(tr("Password Confim"), m_passwordBox);
    m_passwordEdit = new QLineEdit(m_passwordBox);
    m_confirmEdit = new QLineEdit(m_passwordBox);
    for (QLineEdit *edit : {m_passwordEdit, m_confirmEdit}) {
        edit->setEchoMode(QLineEdit::Password);
        // The 16-character limit matches the upper bound that checkPasswords enforces.
        edit->setMaxLength(16);
    }
    m_hintLabel = new QLabel(QString(), m_passwordBox);
    grid->addWidget(m_passwordLabel, 0, 0);
    grid->addWidget(m_passwordEdit, 0, 1);
    grid->addWidget(m_confirmLabel, 1, 0);
    grid->addWidget(m_confirmEdit, 1, 1);
    grid->addWidget(m_hintLabel, 0, 2, 2, 1);

    m_saveButton = makeSkinButton(this, tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    m_loginCombo->setObjectName(QStringLiteral("cloudLogin"));
    m_syncCombo->setObjectName(QStringLiteral("syncTime"));
    m_passwordEdit->setObjectName(QStringLiteral("cloudPassword"));
    m_confirmEdit->setObjectName(QStringLiteral("cloudPasswordConfirm"));
    m_hintLabel->setObjectName(QStringLiteral("passwordHint"));
    const bool passwords = hasPasswordGroup();
    // A null entry leaves the password box out of the layout when the camera has no cloud
    // password.
    layOutConfigPage(this, {m_cloudBox, passwords ? m_passwordBox : nullptr, m_saveButton});
    if (passwords)
        setPasswordGroupEnabled(false);
    else
        m_passwordBox->hide(); // a camera without a cloud password has no such inputs to show

    connect(m_loginCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_Ptz_Widget::onClickedComboBoxLoginCloudMng);
    connect(m_syncCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_Ptz_Widget::onClickedComboBoxSyncTime);
    connect(m_saveButton, &QPushButton::clicked, this, &NW_Ptz_Widget::onSaveBtnClicked);
}

void NW_Ptz_Widget::setPasswordGroupEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_passwordBox,
                                                       m_passwordLabel,
                                                       m_confirmLabel,
                                                       m_passwordEdit,
                                                       m_confirmEdit,
                                                       m_hintLabel})
        w->setEnabled(enabled);
}

void NW_Ptz_Widget::onRefreshUI()
{
    // Without a capability the page is neither built nor filled.
    if (!m_devCap)
        return;
    const P2PConfigBlock &p2p = RemoteConfigData::instance()->p2p;
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    // Any value other than "0", including an empty one, counts as log-in on.
    const bool loginOn = p2p.m_Enable_P2PConfig != "0";
    {
        // The combo's handler empties the inputs for "Disable"; the inputs
        // are set below.
        const QSignalBlocker block(m_loginCombo);
        m_loginCombo->setCurrentIndex(loginOn ? 1 : 0);
    }
    m_cloudLogin = loginOn ? "1" : "0";
    m_passwordEdit->setText(loginOn ? QString::fromStdString(p2p.m_Passwd_P2PConfig) : QString());
    m_confirmEdit->setText(loginOn ? QString::fromStdString(p2p.m_PasswdConfirm_P2PConfig)
                                   : QString());
    m_hintLabel->setText(rulesHint());
    setPasswordGroupEnabled(loginOn);
    // This call is not blocked, so the sync handler updates m_syncTime when the index changes.
    m_syncCombo->setCurrentIndex(p2p.m_SyncTime_P2PConfig == "0" ? 0 : 1);
    if (m_parentDialog && m_parentDialog->m_openCloudRequested) {
        // The flag is reset first so that each request from the status page's Enable button acts
        // only once.
        m_parentDialog->m_openCloudRequested = false;
        m_loginCombo->setCurrentIndex(1);
        onClickedComboBoxLoginCloudMng(1); // also when it was on 1 already
    }
}

void NW_Ptz_Widget::onClickedComboBoxLoginCloudMng(int index)
{
    // The combo signals can fire while the widgets are still being set up, before m_uiBuilt is
    // set.
    if (!m_uiBuilt)
        return;
    // Turning log-in off empties both inputs and restores the rules hint, so the next save
    // validates nothing stale.
    if (index != 0) {
        m_cloudLogin = "1";
    } else {
        m_cloudLogin = "0";
        m_passwordEdit->clear();
        m_confirmEdit->clear();
        m_hintLabel->setText(rulesHint());
    }
    setPasswordGroupEnabled(index != 0);
}

void NW_Ptz_Widget::onClickedComboBoxSyncTime(int index)
{
    m_syncTime = index != 0 ? "1" : "0";
}

bool NW_Ptz_Widget::isLettersAndDigits(const QByteArray &text)
{
    // Returns true only when every character is an ASCII letter or digit and both kinds occur. For
    // example, "abc12345" passes, while "abcdefgh", "12345678", "abc-1234" and an empty string
    // fail. The kind of the first character is the reference, and otherKind is set when any
    // character has the other kind.
    if (text.isEmpty())
        return false;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool firstIsDigit = isDigit(text[0]);
    bool otherKind = false;
    for (const char c : text) {
        if (!isDigit(c) && !isLetter(c))
            return false;
        if (isDigit(c) != firstIsDigit)
            otherKind = true;
    }
    return otherKind;
}

int NW_Ptz_Widget::checkPasswords(const QByteArray &password, const QByteArray &confirmation)
{
    QString reason;
    // The checks run in order and the first failure wins. For example, "abc" gives the length
    // message, and "abcdefgh" in both inputs gives the letters-and-digits message. Only passwords
    // that pass the first three checks are compared with each other.
    if (password.isEmpty() || confirmation.isEmpty())
        reason = tr("Please enter your password");
    else if (password.size() < 8 || password.size() > 16 || confirmation.size() < 8
             || confirmation.size() > 16)
        reason = tr("The length is 8-16 characters");
    else if (!isLettersAndDigits(password) || !isLettersAndDigits(confirmation))
        reason = tr("Must contain numbers, letters \n(can not use special symbols)");
    else if (password != confirmation)
        reason = tr("The secret of the \ntwo inputs is inconsistent");
    if (reason.isEmpty())
        return 0;
    // The reason is shown in the hint label; the null check covers calls made before the UI is
    // built.
    if (m_hintLabel)
        m_hintLabel->setText(reason);
    return -1;
}

void NW_Ptz_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt || !m_devCap)
        return;
    // Both switches are re-read from the combos at save time.
    m_cloudLogin = m_loginCombo->currentIndex() != 0 ? "1" : "0";
    m_syncTime = m_syncCombo->currentIndex() != 0 ? "1" : "0";
    RemoteConfigData *cache = RemoteConfigData::instance();
    std::string password;
    if (hasPasswordGroup()) {
        const QByteArray typed = m_passwordEdit->text().toUtf8();
        // Passwords are checked only when log-in is on. With log-in off, the inputs were emptied
        // by the combo handler and the typed text is sent unchecked.
        if (m_cloudLogin == "1") {
            if (checkPasswords(typed, m_confirmEdit->text().toUtf8()) != 0)
                return;
            m_hintLabel->clear();
        }
        password = typed.toStdString();
    } else {
        // Without a cloud password on the camera there is nothing to check:
        // the camera's own password goes back unchanged.
        password = RemoteConfigData::deviceBytes(cache->p2p.m_Passwd_P2PConfig);
    }
    // If the operator declines, the local copy is wiped and nothing in the cache or m_sentPassword
    // is changed.
    if (!askBeforeNetworkRestart()) {
        wipe(password);
        return;
    }
    // The cache's enable value is updated before sending, so later readers of the cache, such as
    // NW_NetWorkStatus_Widget::onRefreshUI, see the new switch.
    cache->p2p.m_Enable_P2PConfig = m_cloudLogin;
    // The previous password is wiped before it is replaced, and the new one is kept for
    // keepCloudPassword.
    wipe(m_sentPassword);
    m_sentPassword = password;
    const QByteArray text = buildP2PConfigText(
            m_cloudLogin, m_syncTime, cloudAccountName().toStdString(), password);
    wipe(password);
    saveConfig(CMD_SET_P2P_CONFIG, text);
}

void NW_Ptz_Widget::keepCloudPassword(std::string &password) const
{
    // Gives the caller the last password sent; the string is empty if none was sent or after
    // dialogClosed.
    password = m_sentPassword;
}

void NW_Ptz_Widget::dialogClosed()
{
    wipe(m_sentPassword);
    // Both inputs are created together in initUI, so checking one covers the case where the UI was
    // never built.
    if (m_passwordEdit) {
        m_passwordEdit->clear();
        m_confirmEdit->clear();
    }
}
