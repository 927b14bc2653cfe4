/*
 * Runs the log-in dialog for local and platform users over a LoginWidgetStore. The constructor
 * lists the stored users and restores the last settings. onLoginBtnClicked checks the typed
 * fields, sets the global log-in type and user, and creates the shared ClientCore. A local log-in
 * checks the administrator against the store, replaces a shipped default password and loads the
 * stored account. A platform log-in calls the server once, or retries through LoginThread. Each
 * successful path saves the settings and the user row, then accepts. LoginThread reads only the
 * mutex-guarded credential copy.
 */
#include "shell/LoginWidget.h"

#include "ui_LoginWidget.h"

#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/StoreResult.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryApi.h"
#include "device/LibraryCallbacks.h"
#include "device/LoginScope.h"
#include "playback/DeviceRegistryLink.h"
#include "recording/RecordManager.h"
#include "shell/AccountLoader.h"
#include "shell/LoginThread.h"
#include "shell/MainWindow.h"
#include "shell/Watchdog.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/TextFit.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <initializer_list>

namespace {

constexpr int kMaxUsers = 1024;
constexpr int kMaxFieldBytes = 31;
const char kLocalAdministrator[] = "admin";

// These are hooks set by setStopWatchdogFunction and setNewPasswordPrompt. A null prompt falls
// back to askNewAdminPassword, and onCancelBtnClicked skips a null watchdog stop.
void (*s_stopWatchdog)() = stopWatchdog;             // GUI thread
QString (*s_newPasswordPrompt)(QWidget *) = nullptr; // GUI thread

// Asks for the new administrator password twice, saying what it asks and
// asking again when the two differ; empty when the operator gives up.
QString askNewAdminPassword(QWidget *parent)
{
    const QString title = LoginWidget::tr("New administrator password");
    const QString rules
            = LoginWidget::tr(
                      "The administrator password shipped with the program must be replaced.\n"
                      "Type a new password (1 to %1 characters, no Chinese characters):")
                      .arg(kMaxFieldBytes);
    // notice stays empty on the first round, so the rules are shown alone until the two entries
    // differ once.
    QString notice;
    for (;;) {
        bool ok = false;
        const QString first = QInputDialog::getText(
                parent, title, notice + rules, QLineEdit::Password, QString(), &ok);
        // Cancel or an empty first entry returns an empty string, which
        // replaceDefaultAdminPassword treats as a refusal.
        if (!ok || first.isEmpty())
            return QString();
        const QString second
                = QInputDialog::getText(parent,
                                        title,
                                        LoginWidget::tr("Type the new password again:"),
                                        QLineEdit::Password,
                                        QString(),
                                        &ok);
        if (!ok)
            return QString();
        if (second == first)
            return first;
        notice = LoginWidget::tr("The two passwords differ. Please try again.") + QLatin1Char('\n');
    }
}

// Converts the text to UTF-8 and keeps at most kMaxFieldBytes bytes. The limit counts bytes, not
// characters: 40 ASCII characters become 31 bytes.
QByteArray cut(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxFieldBytes)
        bytes.truncate(kMaxFieldBytes);
    return bytes;
}

QString skinPath(const char *file)
{
    // The path is rebuilt from g_appDir on each call.
    return g_appDir + QStringLiteral("/Skin/Default/Login/") + QLatin1String(file);
}

} // namespace

// Finds the code in the fixed table and returns its translated sentence. A listed code never shows
// its number. An unlisted code gets the generic sentence, and when withCode is set and the code is
// non-zero, the code follows in parentheses, as in "... unknown reason. (c)".
QString loginErrorText(int code, bool withCode)
{
    // The device library's result codes, each with a sentence; the library's
    // own key stays beside it for the translators.
    static const struct
    {
        int code;
        struct
        {
            const char *source;
            const char *comment; // the library's key
        } text;
    } texts[] = {
            {ZK_LOGIN_NO_MEMORY,
             QT_TRANSLATE_NOOP3(
                     "QObject", "Not enough memory to log in.", "ipc_err_outoff_memory")},
            {ZK_LOGIN_BAD_ADDRESS,
             QT_TRANSLATE_NOOP3("QObject", "The address is not valid.", "ipc_err_invalid_addr")},
            {ZK_LOGIN_NO_CONNECTION,
             QT_TRANSLATE_NOOP3("QObject",
                                "Cannot connect to the server. Check the address and the network.",
                                "ipc_err_socket")},
            {ZK_LOGIN_NO_DEVICE,
             QT_TRANSLATE_NOOP3("QObject", "The device was not found.", "ipc_err_not_find_dev")},
            {ZK_LOGIN_ACCOUNT_LOCKED,
             QT_TRANSLATE_NOOP3(
                     "QObject", "The account is locked. Try again later.", "ipc_err_dev_lock")},
            {ZK_LOGIN_BAD_CREDENTIALS,
             QT_TRANSLATE_NOOP3(
                     "QObject", "Wrong user name or password.", "ipc_err_user_password")},
            {ZK_LOGIN_SERVER_TIMEOUT,
             QT_TRANSLATE_NOOP3("QObject",
                                "The log-in server did not answer in time.",
                                "ipc_err_login_server_timeout")},
            {ZK_LOGIN_NO_AUTH_CODE,
             QT_TRANSLATE_NOOP3("QObject",
                                "The server sent no authorization code.",
                                "ipc_err_auth_code_null")},
            {ZK_LOGIN_SESSION_INVALID,
             QT_TRANSLATE_NOOP3("QObject",
                                "The session is no longer valid. Log in again.",
                                "ipc_err_invalid_session")},
            {ZK_LOGIN_UNVERIFIED_ANSWER,
             QT_TRANSLATE_NOOP3("QObject",
                                "The server's answer could not be verified.",
                                "ipc_err_invalid_random_data")},
            {ZK_LOGIN_NO_ANSWER,
             QT_TRANSLATE_NOOP3(
                     "QObject", "The server did not answer in time.", "ipc_err_rsp_timeout")},
            {ZK_LOGIN_UNKNOWN_USER,
             QT_TRANSLATE_NOOP3("QObject", "This user does not exist.", "ipc_err_user_not_find")},
    };
    for (const auto &entry : texts) {
        if (entry.code == code)
            return QCoreApplication::translate("QObject", entry.text.source, entry.text.comment);
    }
    QString text = QCoreApplication::translate(
            "QObject", "Log-in failed for an unknown reason.", "ipc_err_unkown");
    if (withCode && code != 0)
        text += QStringLiteral(" (%1)").arg(code);
    return text;
}

// A null store falls back to defaultLoginWidgetStore.
LoginWidget::LoginWidget(QWidget *parent, LoginWidgetStore *store)
    : QDialog(parent)
    , m_ui(new Ui::LoginWidget)
    , m_store(store ? store : defaultLoginWidgetStore())
    , m_loginThread(new LoginThread(this))
    , m_accountLoader(new AccountLoader)
{
    m_ui->setupUi(this);
    setWindowTitle(g_appTitle);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_ui->m_PasswordlineEdit->setEchoMode(QLineEdit::Password);
    m_ui->m_PasswordlineEdit->setMaxLength(kMaxFieldBytes);

    QPalette background = palette();
    background.setColor(QPalette::All, QPalette::Window, QColor(236, 236, 236));
    setPalette(background);
    setAutoFillBackground(true);
    QPalette red = m_ui->m_lblTextInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui->m_lblTextInfo->setPalette(red);
    m_ui->m_lblTextInfo->setAlignment(Qt::AlignCenter);
    m_ui->m_lblTextInfo->setWordWrap(true); // the database warnings name a file
    for (QLabel *label : {m_ui->m_lblLangType, m_ui->m_lblUserName, m_ui->m_lblPassword})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_ui->m_lblTextTitle->setPixmap(QPixmap(skinPath("login_logo")));
    QFont titleFont = m_ui->m_lblTextTitle->font();
    titleFont.setPointSize(15);
    titleFont.setWeight(75);
    m_ui->m_lblTextTitle->setFont(titleFont);

    m_ui->m_LangTypeCmbBox->addItem(tr("Local user login"));
    m_ui->m_LangTypeCmbBox->addItem(tr("Platform user login"));
    m_ui->m_LangTypeCmbBox->setCurrentIndex(0);

    for (QPushButton *button : {m_ui->m_LoginBtn, m_ui->m_CancelBtn})
        setPushButtonStyle(button,
                           SkinMainWindow,
                           QStringLiteral("btnCommon.png"),
                           QStringLiteral("btnCommonA.png"),
                           QStringLiteral("btnCommonA.png"));

    connect(m_ui->m_btnClose, &QPushButton::clicked, this, &LoginWidget::onbtnCloseclicked);
    connect(m_ui->m_LoginBtn, &QPushButton::clicked, this, &LoginWidget::onLoginBtnClicked);
    connect(m_ui->m_CancelBtn, &QPushButton::clicked, this, &LoginWidget::onCancelBtnClicked);
    connect(m_ui->m_LangTypeCmbBox,
            qOverload<int>(&QComboBox::currentIndexChanged),
            this,
            &LoginWidget::LangTypeCmbBoxValueChanged);
    connect(m_ui->m_UserNameCmbBox,
            qOverload<int>(&QComboBox::currentIndexChanged),
            this,
            &LoginWidget::UserNameCmbBoxValueChanged);
    connect(m_ui->m_AutoLoginChk,
            &QCheckBox::clicked,
            this,
            &LoginWidget::AutoLoginChkStateChanged);
    // send is emitted on the retry thread, so this connection is queued and accept(int) runs on
    // the GUI thread.
    connect(m_loginThread.get(), &LoginThread::send, this, qOverload<int>(&LoginWidget::accept));
    connect(m_accountLoader.get(), &AccountLoader::finished, this, &LoginWidget::finishLocalLogin);
    // The stored account could not be read: said, and the form is the
    // operator's again, to log in once more.
    connect(m_accountLoader.get(),
            &AccountLoader::failed,
            this,
            [this](AccountLoader::Read read, int result) {
                setFormEnabled(true);
                refuseUnreadAccount(read, result);
            });
    // Given up while the stored account loads: nothing more is listed, and
    // the form can be filled in again.
    connect(this, &QDialog::rejected, this, [this] {
        // Nothing is cancelled or re-enabled when the loader is idle.
        if (!m_accountLoader->isRunning())
            return;
        m_accountLoader->cancel();
        setFormEnabled(true);
    });
    // The retry thread reads a copy of the two fields, never the widgets.
    connect(m_ui->m_UserNameCmbBox,
            &QComboBox::editTextChanged,
            this,
            &LoginWidget::updateCredentials);
    connect(m_ui->m_PasswordlineEdit,
            &QLineEdit::textChanged,
            this,
            &LoginWidget::updateCredentials);

    // Names and passwords hold no CJK characters.
    const QRegularExpression noCjk(QStringLiteral("[^\\x{04BB}-\\x{FFFD}]*"));
    // The validators refuse typed or pasted text containing any character of that range.
    m_ui->m_UserNameCmbBox->setValidator(new QRegularExpressionValidator(noCjk, this));
    m_ui->m_PasswordlineEdit->setValidator(new QRegularExpressionValidator(noCjk, this));

    // The user list is loaded first because loadStoredSettings matches the last user against
    // m_userList. updateCredentials then copies whatever the fields were filled with.
    loadUserList();
    loadStoredSettings();
    m_ui->m_btnClose->hide();
    updateCredentials();
    // Keeps the label's designed font so that showInfo can restore it before TextFit shrinks each
    // new message.
    m_ui->m_lblTextInfo->setProperty("baseFont", m_ui->m_lblTextInfo->font());
    fitCaptions();
    TextFit::fitAll(this);
    // An empty warning means the store reported no problem.
    const QString warning = databaseWarning();
    if (!warning.isEmpty()) {
        const LoginStoreProblem problem = m_store->problem();
        writeLog(0,
                 "database %s: %s (%s)",
                 problem.file.toLocal8Bit().constData(),
                 warning.toLocal8Bit().constData(),
                 problem.detail.toLocal8Bit().constData());
        showInfo(warning);
    }
}

// Maps the store's problem kind to a sentence naming the file in native separators. None gives an
// empty string, which callers use to mean that there is nothing to report.
QString LoginWidget::databaseWarning() const
{
    const LoginStoreProblem problem = m_store->problem();
    const QString file = QDir::toNativeSeparators(problem.file);
    switch (problem.kind) {
    case LoginStoreProblem::ReadOnly:
        return tr("The database %1 is read-only: changes will not be kept").arg(file);
    case LoginStoreProblem::CannotOpen:
        return tr("The database %1 cannot be opened: %2").arg(file, problem.detail);
    case LoginStoreProblem::NotADatabase:
        return tr("The database %1 cannot be read: the database key (Security/DatabaseKey) is wrong or the file is "
                  "damaged")
                .arg(file);
    case LoginStoreProblem::Damaged:
        return tr("The database %1 is damaged (cut short or overwritten) and cannot be read")
                .arg(file);
    case LoginStoreProblem::InUse:
        return tr("The database %1 is in use by another program and cannot be read now. Close "
                  "that program, then log in.")
                .arg(file);
    case LoginStoreProblem::None:
        break;
    }
    return QString();
}

LoginWidget::~LoginWidget()
{
    // Joins the retry thread before the members go, since run reads credentials() through the
    // dialog pointer.
    m_loginThread->stopAndWait();
}

void LoginWidget::setStopWatchdogFunction(void (*stop)())
{
    s_stopWatchdog = stop;
}

void LoginWidget::setNewPasswordPrompt(QString (*prompt)(QWidget *parent))
{
    s_newPasswordPrompt = prompt;
}

// Returns true at once when the administrator password is not the shipped default. Otherwise the
// new password is cut to 31 bytes, written to the store for "admin", then set through
// setAdminPassword. An empty entry or any failure shows a reason and returns false, which
// onLoginBtnClicked turns into -4.
bool LoginWidget::replaceDefaultAdminPassword()
{
    if (!adminPasswordIsDefault())
        return true;
    showInfo(QString()); // the red line of an earlier attempt does not belong to the prompt
    const QString password
            = (s_newPasswordPrompt ? s_newPasswordPrompt : askNewAdminPassword)(this);
    const QByteArray bytes = cut(password);
    if (bytes.isEmpty()) {
        showInfo(tr("Please set a new administrator password"));
        return false;
    }
    const int stored = m_store->setLocalPassword(kLocalAdministrator, bytes);
    if (stored != 0) {
        showInfo(tr("The new administrator password could not be saved.") + QLatin1Char(' ')
                 + storeFailureReason(stored));
        return false;
    }
    if (!setAdminPassword(QString::fromUtf8(bytes))) {
        showInfo(tr("Please set a new administrator password"));
        return false;
    }
    return true;
}

// Runs on each edit of either field, so the retry thread reads the cut UTF-8 bytes last typed.
void LoginWidget::updateCredentials()
{
    QMutexLocker locker(&m_credentialsMutex);
    m_credentials.user = cut(m_ui->m_UserNameCmbBox->currentText());
    m_credentials.password = cut(m_ui->m_PasswordlineEdit->text());
}

// The copy is taken under the lock, so a reader never sees a user from one edit and a password
// from another.
LoginCredentials LoginWidget::credentials() const
{
    QMutexLocker locker(&m_credentialsMutex);
    return m_credentials;
}

void LoginWidget::showInfo(const QString &text)
{
    QLabel *info = m_ui->m_lblTextInfo;
    // The base font is restored first so that TextFit starts from full size for each text.
    info->setFont(info->property("baseFont").value<QFont>());
    info->setText(text);
    TextFit::fit(info);
}

void LoginWidget::loadUserList()
{
    QVector<LoginUserRow> users;
    // At most kMaxUsers rows are asked for. Only a zero result adds them; on failure m_userList
    // keeps what it held.
    const int ret = m_store->loadUsers(kMaxUsers, &users);
    writeLog(0, "cms_db_loadUser return error code=%d,iCount=%d", ret, int(users.size()));
    if (ret == 0)
        m_userList += users;
}

void LoginWidget::loadStoredSettings()
{
    int autoLogin = 0;
    QByteArray lastUser;
    // A non-zero result means that no settings were stored, which is handled as a first run.
    if (m_store->loadLoginSettings(&autoLogin, &lastUser) != 0) {
        // First run: offer the administrator's name; the password is typed.
        m_ui->m_UserNameCmbBox->setEditText(QString::fromLatin1(kLocalAdministrator));
        m_ui->m_PasswordlineEdit->clear();
        m_ui->m_RememberPwdChk->setChecked(false);
        return;
    }
    m_autoLoginSetting = autoLogin;
    m_lastLoginUser = lastUser;
    // With a known last user, the type combo is switched to that user's type and the names are
    // refilled.
    if (!m_lastLoginUser.isEmpty()) {
        selectLastUserType();
        LangTypeCmbBoxValueChanged();
    }
}

// The type combo takes the type of each row named like the last user; when the name exists under
// both types, the later row wins. The combo's signal is blocked, so the caller refills the names
// itself.
void LoginWidget::selectLastUserType()
{
    for (const LoginUserRow &row : qAsConst(m_userList)) {
        if (row.uname == m_lastLoginUser) {
            const QSignalBlocker blocker(m_ui->m_LangTypeCmbBox);
            m_ui->m_LangTypeCmbBox->setCurrentIndex(row.type);
        }
    }
}

// Refills the user combo with the rows of the selected type and selects the last user when listed.
// m_currentUser ends up as the last row of that type.
void LoginWidget::LangTypeCmbBoxValueChanged()
{
    showInfo(QString()); // an error of the other log-in type
    QComboBox *names = m_ui->m_UserNameCmbBox;
    names->clearEditText();
    names->clear();
    const int type = m_ui->m_LangTypeCmbBox->currentIndex();
    int k = 0;
    bool matched = false;
    for (const LoginUserRow &row : qAsConst(m_userList)) {
        if (row.type != type)
            continue;
        m_currentUser = row;
        names->addItem(QString::fromUtf8(row.uname));
        if (row.uname == m_lastLoginUser) {
            matched = true;
            names->setCurrentIndex(k);
        }
        ++k;
    }
    // The last user is not among these rows, so the check boxes and the password start empty.
    if (!matched) {
        m_ui->m_AutoLoginChk->setChecked(false);
        m_ui->m_RememberPwdChk->setChecked(false);
        m_ui->m_PasswordlineEdit->clear();
        names->setFocus();
    }
    // Fills in the password for the name left selected.
    UserNameCmbBoxValueChanged();
}

void LoginWidget::UserNameCmbBoxTextChanged()
{
    m_ui->m_RememberPwdChk->setChecked(false);
    m_ui->m_PasswordlineEdit->clear();
    m_ui->m_AutoLoginChk->setChecked(false);
}

// Clears the password and both boxes, then looks for a row of the current type with the shown name
// and rememberPwd set. A non-empty stored password is filled in and remember is checked. Auto
// log-in is checked when the stored setting is non-zero or g_autoRun forces it to 1.
void LoginWidget::UserNameCmbBoxValueChanged()
{
    UserNameCmbBoxTextChanged();
    const int type = m_ui->m_LangTypeCmbBox->currentIndex();
    const QByteArray name = m_ui->m_UserNameCmbBox->currentText().toUtf8();
    for (const LoginUserRow &row : qAsConst(m_userList)) {
        if (row.type != type || !row.rememberPwd || row.uname != name)
            continue;
        // Only a remembered platform password can be filled in; local
        // passwords are kept as hashes.
        if (row.pwd.isEmpty())
            return;
        m_ui->m_RememberPwdChk->setChecked(true);
        m_ui->m_PasswordlineEdit->setText(QString::fromUtf8(row.pwd));
        if (g_autoRun)
            m_autoLoginSetting = 1;
        m_ui->m_AutoLoginChk->setChecked(m_autoLoginSetting != 0);
        return;
    }
}

void LoginWidget::AutoLoginChkStateChanged()
{
    // Auto log-in needs a remembered password, so checking it checks remember too.
    if (m_ui->m_AutoLoginChk->isChecked())
        m_ui->m_RememberPwdChk->setChecked(true);
}

void LoginWidget::onbtnCloseclicked()
{
    close();
    reject();
}

void LoginWidget::onCancelBtnClicked()
{
    // The watchdog is stopped before the retry thread is joined and the dialog rejected.
    if (s_stopWatchdog)
        s_stopWatchdog();
    m_loginThread->stopAndWait();
    close();
    reject();
}

void LoginWidget::initDeviceManager()
{
    // Library events go to the main window; it is set before the callbacks.
    if (!eventReceiver() && g_mainWindow)
        setEventReceiver(g_mainWindow);
    // Created only once. Later log-ins reuse it and only repeat initSdk with the current type.
    if (!g_clientCore) {
        g_clientCore = new ClientCore(this);
        // The playback registry follows the device registry's changes.
        g_clientCore->deviceManager()->addListener(playbackRegistryLink());
    }
    g_clientCore->initSdk(g_loginType);
}

void LoginWidget::setFormEnabled(bool enabled)
{
    // The Cancel button is left out, so the operator can still give up while the account loads.
    for (QWidget *input : std::initializer_list<QWidget *>{m_ui->m_LangTypeCmbBox,
                                                           m_ui->m_UserNameCmbBox,
                                                           m_ui->m_PasswordlineEdit,
                                                           m_ui->m_RememberPwdChk,
                                                           m_ui->m_AutoLoginChk,
                                                           m_ui->m_LoginBtn})
        input->setEnabled(enabled);
}

// Builds the sentence from the failed read and the store's reason, logs it and shows it. It
// returns -5 so that callers can return the result directly.
int LoginWidget::refuseUnreadAccount(AccountLoader::Read read, int result)
{
    QString what;
    switch (read) {
    case AccountLoader::Read::Devices:
        what = tr("The stored devices could not be read.");
        break;
    case AccountLoader::Read::Groups:
        what = tr("The stored device groups could not be read.");
        break;
    case AccountLoader::Read::Strategies:
        what = tr("The stored record strategies could not be read.");
        break;
    }
    const QString text = what + QLatin1Char(' ') + storeFailureReason(result);
    writeLog(0, "local log-in stopped: %s (%d)", text.toLocal8Bit().constData(), result);
    showInfo(text);
    return -5;
}

void LoginWidget::finishLocalLogin()
{
    // The form is re-enabled and the dialog accepted before the settings are saved from the fields
    // as they were logged in with.
    setFormEnabled(true);
    QDialog::accept();
    saveLoginSettings();
}

// Returns 0 when a log-in is done or under way. It returns -1 for an empty user, -2 for an empty
// password, -3 for a refused local log-in, -4 when the default password is not replaced, and -5
// when the stored account is unreadable. A hidden dialog's platform attempt returns its own
// result.
int LoginWidget::onLoginBtnClicked()
{
    // Return while the stored account loads: the log-in is under way.
    if (m_accountLoader->isRunning())
        return 0;
    updateCredentials();
    const LoginCredentials typed = credentials();
    if (typed.user.isEmpty()) {
        showInfo(tr("The user does not exist"));
        return -1;
    }
    if (typed.password.isEmpty()) {
        showInfo(tr("The password error"));
        return -2;
    }
    // The combo index is cast to LoginType, so the item order must match the enum, with index 0
    // for a local log-in.
    g_loginType = static_cast<LoginType>(m_ui->m_LangTypeCmbBox->currentIndex());
    setLoginUser(typed.user.constData());
    initDeviceManager();

    if (m_store->problem().kind == LoginStoreProblem::InUse) {
        // Another program held the database at start: it may have let go.
        m_store->retryOpen();
        if (m_store->problem().kind != LoginStoreProblem::InUse) {
            m_userList.clear();
            loadUserList();
        }
    }
    if (g_loginType == LoginType::Local) {
        const LoginStoreProblem::Kind problem = m_store->problem().kind;
        // A read-only store can still check passwords, so only the other problems refuse.
        if (problem != LoginStoreProblem::None && problem != LoginStoreProblem::ReadOnly) {
            // No password can be checked against a database that cannot be read.
            const QString warning = databaseWarning();
            writeLog(0, "local log-in refused: %s", warning.toLocal8Bit().constData());
            showInfo(warning);
            return -3;
        }
        // Only the name "admin" logs in locally, and only when the store accepts its password.
        const bool ok = typed.user == kLocalAdministrator
                        && m_store->checkLocalUser(typed.user, typed.password) == 0;
        if (!ok) {
            showInfo(tr("Login failed and the password was incorrect"));
            return -3;
        }
        // The shipped password opens the client once: it must be replaced.
        if (!replaceDefaultAdminPassword())
            return -4;
        DeviceManager *registry = g_clientCore->deviceManager();
        RecordManager *engine = g_clientCore->recordManager();
        if (!isVisible()) {
            // The automatic log-in: no dialog to keep answering, and start-up
            // builds the window right after this returns. A store that
            // cannot be read ends it here: the dialog is shown with the reason.
            const int devices = registry->loadDevices();
            if (devices != 0)
                return refuseUnreadAccount(AccountLoader::Read::Devices, devices);
            const int groups = registry->loadGroups();
            if (groups != 0)
                return refuseUnreadAccount(AccountLoader::Read::Groups, groups);
            // The user's record strategies, and "Default Strategy" for a new user.
            const int strategies = engine ? engine->initDefaultStrategy() : 0;
            if (strategies != 0)
                return refuseUnreadAccount(AccountLoader::Read::Strategies, strategies);
            finishLocalLogin();
            return 0;
        }
        // The same, read on the loader's thread and listed a chunk at a time:
        // the dialog answers meanwhile and accepts once all is in place. The
        // form stays as it was logged in with: its settings are saved then.
        setFormEnabled(false);
        showInfo(tr("Loading the stored devices..."));
        m_accountLoader->start(registry, engine, QByteArray(g_loginUser), g_loginType);
        return 0;
    }

    // A shown dialog runs every attempt, the first included, on LoginThread and learns the result
    // through accept(int). A hidden dialog makes one attempt here for showLoginDialog, and a
    // failure starts the retries while the dialog is then shown.
    if (isVisible()) {
        m_loginThread->startRetries();
        return 0;
    }
    const int ret = platformLogin(typed.user, typed.password);
    if (ret != 0)
        m_loginThread->startRetries();
    return ret;
}

int LoginWidget::loginPlatformOnce(const LoginCredentials &credentials)
{
    const ZentrikApi &api = zentrikApi();
    if (!api.loginPlatform)
        return -102;
    const QByteArray host = AppSettings::value(QStringLiteral("Network/PlatformServer"),
                                               QStringLiteral("127.0.0.1"))
                                    .toString()
                                    .toUtf8();
    const int port = AppSettings::value(QStringLiteral("Network/PlatformPort"), 80).toInt();
    return api.loginPlatform(credentials.user.constData(),
                             credentials.password.constData(),
                             host.constData(),
                             port,
                             kClientVersion,
                             "");
}

int LoginWidget::platformLogin(const QByteArray &user, const QByteArray &password)
{
    showInfo(tr("Logining..."));
    const int ret = loginPlatformOnce(LoginCredentials{user, password});
    if (ret != 0) {
        showInfo(loginErrorText(ret, true));
        return ret;
    }
    saveLoginSettings();
    QDialog::accept();
    return ret;
}

// Receives LoginThread's results on the GUI thread. 0 saves the settings and accepts,
// kAttemptStarted shows progress, and any other code shows its text while LoginThread decides
// whether to retry.
void LoginWidget::accept(int ret)
{
    if (ret == 0) {
        saveLoginSettings();
        QDialog::accept();
    } else if (ret == LoginThread::kAttemptStarted) {
        showInfo(tr("Logining..."));
    } else {
        showInfo(loginErrorText(ret, true));
    }
}

// Saves the auto log-in flag and the user name, then writes the user row. The id stays 0 when no
// listed row has this name and type; otherwise that row's id is reused.
void LoginWidget::saveLoginSettings()
{
    const LoginCredentials typed = credentials();
    const int type = m_ui->m_LangTypeCmbBox->currentIndex();
    const bool remember = m_ui->m_RememberPwdChk->isChecked();
    m_store->saveLoginSettings(m_ui->m_AutoLoginChk->isChecked() ? 1 : 0, typed.user);

    m_currentUser.rememberPwd = remember ? 1 : 0;
    m_currentUser.type = type;
    m_currentUser.uname = typed.user;
    // A platform password is kept only when the operator asked for it; a
    // local password never leaves the store's hash.
    m_currentUser.pwd = (type == 1 && remember) ? typed.password : QByteArray();
    m_currentUser.id = 0;
    for (const LoginUserRow &row : qAsConst(m_userList)) {
        if (row.uname == typed.user && row.type == type) {
            m_currentUser.id = row.id;
            break;
        }
    }
    m_store->saveUser(&m_currentUser);
}

int LoginWidget::autoLogin()
{
    // An unchecked box returns -1 without trying, and showLoginDialog then shows the dialog.
    if (!m_ui->m_AutoLoginChk->isChecked())
        return -1;
    // The result of the log-in itself: a stored user row alone is no log-in.
    return onLoginBtnClicked();
}

void LoginWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Esc is consumed here. Other keys go to QWidget's handler, not QDialog's, so the dialog's own
    // Esc and default-button handling is never reached.
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onLoginBtnClicked();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    keepShownPosition(this);
}

void LoginWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (painter.isActive()) {
        // The pixmaps are read from disk on every paint. The title band fills the top 80 pixels,
        // and the scene starts at y 70, so the two overlap by 10 pixels under the dialog's own
        // painting.
        painter.drawPixmap(QRect(0, 0, width(), 80), QPixmap(skinPath("login_title.png")));
        painter.drawPixmap(QRect(0, 70, width(), 270), QPixmap(skinPath("login_scene.png")));
    }
    QDialog::paintEvent(event);
}

// The automatic log-in is tried first, while the dialog is hidden. Only a non-zero result runs the
// dialog modally. The function returns 0 once logged in, or -1 when the dialog is rejected.
int showLoginDialog()
{
    LoginWidget dialog;
    if (dialog.autoLogin() == 0)
        return 0;
    return dialog.exec() == QDialog::Accepted ? 0 : -1;
}

void LoginWidget::fitCaptions()
{
    // The captions end at the fields and reach as far left as their texts
    // need; the two check boxes share their row, each as wide as its text.
    for (QLabel *label : {m_ui->m_lblLangType, m_ui->m_lblUserName, m_ui->m_lblPassword}) {
        // Each caption is at least 71 pixels wide and ends at x 204. A text 90 pixels wide gives w
        // 92 and x 112.
        const int w = qMax(71, TextFit::width(label) + 2);
        label->setGeometry(204 - w, label->y(), w, label->height());
    }
    const auto needed = [](QCheckBox *box) {
        // The width needed is the text width plus the part of the box that is not text room, plus
        // 2.
        return TextFit::width(box) + box->width() - TextFit::room(box) + 2;
    };
    QCheckBox *remember = m_ui->m_RememberPwdChk;
    QCheckBox *autoLogin = m_ui->m_AutoLoginChk;
    const int rememberWidth = qMax(131, needed(remember));
    // The remember box ends at x 311 when it can, with its left edge kept between 10 and 170. A
    // width of 131 gives x 170; a width of 200 gives x 111.
    remember->setGeometry(qMax(10, qMin(170, 311 - rememberWidth)),
                          remember->y(),
                          rememberWidth,
                          remember->height());
    // The auto log-in box starts at x 320 and is at least 111 pixels wide, but never reaches past
    // width() minus 10.
    autoLogin->setGeometry(320,
                           autoLogin->y(),
                           qMin(qMax(111, needed(autoLogin)), width() - 330),
                           autoLogin->height());
}
