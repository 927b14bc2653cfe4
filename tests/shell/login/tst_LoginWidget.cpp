// The log-in dialog, driven offscreen: local log-in, remembered users,
// automatic log-in, and the platform retry thread against a scripted
// platform (results per attempt).
#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "device/ClientCore.h"
#include "device/LoginScope.h"
#include "shell/LoginThread.h"
#include "shell/LoginWidget.h"
#include "store/CmsDb.h"
#include "tests/support/LibraryFake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

// In-memory store handed to the dialog: it holds the users, the log-in settings and the local
// administrator's password, and counts what the dialog writes back.
class FakeLoginStore : public LoginWidgetStore
{
public:
    QVector<LoginUserRow> users;
    bool hasSettings = false;
    int autoLogin = 0;
    QByteArray lastLoginUser;
    QByteArray localAdminPassword = "907381"; // stands for the stored hash
    // Number of saveLoginSettings calls; a failed local log-in has to leave it at 0.
    int savedSettings = 0;
    QVector<LoginUserRow> savedUsers;

    // Ignores the type argument and returns every row, so the dialog sorts local from platform
    // users itself; rememberedPlatformUsers lists 3 of its 4 rows.
    int loadUsers(int, QVector<LoginUserRow> *out) override
    {
        *out = users;
        return 0;
    }
    int loadLoginSettings(int *autoLoginOut, QByteArray *lastUserOut) override
    {
        // -1 as when nothing has been saved yet; the dialog then opens on its defaults, as in
        // firstRunShowsNameOnly.
        if (!hasSettings)
            return -1;
        *autoLoginOut = autoLogin;
        *lastUserOut = lastLoginUser;
        return 0;
    }
    // Also marks the settings as present, so a later dialog over the same store reads them back.
    int saveLoginSettings(int autoLoginIn, const QByteArray &lastUser) override
    {
        ++savedSettings;
        autoLogin = autoLoginIn;
        lastLoginUser = lastUser;
        hasSettings = true;
        return 0;
    }
    // Keeps a copy of each row saved, so a test can check the id, type, remember flag and password
    // written.
    int saveUser(LoginUserRow *user) override
    {
        savedUsers.append(*user);
        return 0;
    }
    // Only "admin" with the current password passes, and the compare is case-sensitive, so "Admin"
    // fails in localLogin.
    int checkLocalUser(const QByteArray &user, const QByteArray &password) override
    {
        return (user == "admin" && password == localAdminPassword) ? 0 : -1;
    }
    // Called when the shipped administrator password is replaced; any other user name is refused
    // with -1.
    int setLocalPassword(const QByteArray &user, const QByteArray &password) override
    {
        if (user != "admin")
            return -1;
        localAdminPassword = password;
        return 0;
    }
};

// Builds a stored user row; these tests use type 0 for local users and type 1 for platform users,
// matching what the dialog saves.
LoginUserRow user(int id, const char *name, int type, int remember, const char *pwd = "")
{
    LoginUserRow row;
    row.id = id;
    row.uname = name;
    row.type = type;
    row.rememberPwd = remember;
    row.pwd = pwd;
    return row;
}

// The scripted platform: one result per attempt; the last one repeats.
QMutex g_scriptMutex;
// Results still to be handed out, one per attempt.
QList<int> g_script;              // guarded by g_scriptMutex
// User name of each attempt; platformRetries checks the first one.
QList<QByteArray> g_attemptUsers; // guarded by g_scriptMutex
QList<QByteArray> g_attemptHosts; // guarded by g_scriptMutex
// Atomic because the log-in thread counts attempts while the test thread reads the count without
// taking the mutex.
std::atomic<int> g_attempts{0};
std::atomic<int> g_inits{0};
// Counts calls to the watchdog-stop hook; cancelStopsWaitingThread resets it itself, since
// setScript does not.
std::atomic<int> g_watchdogStops{0};

// Runs in place of the library's platform log-in, on the log-in thread, so every shared list is
// touched under the mutex.
int scriptedLogin(const char *userName,
                  const char *,
                  const char *host,
                  int port,
                  const char *version,
                  const char *)
{
    QMutexLocker locker(&g_scriptMutex);
    g_attemptUsers << userName;
    g_attemptHosts << QByteArray(host) + ":" + QByteArray::number(port) + ":" + version;
    ++g_attempts;
    // With no script at all, every attempt times out with -108.
    if (g_script.isEmpty())
        return -108;
    // Takes results off the front while more than one is left, then repeats the last: {-108, 0}
    // gives -108, then 0, then 0 again.
    return g_script.size() > 1 ? g_script.takeFirst() : g_script.first();
}

// Only mode 0 is counted, as the platform set-up; every mode returns success.
int countInit(int mode)
{
    if (mode == 0)
        ++g_inits;
    return 0;
}

void stopWatchdog()
{
    ++g_watchdogStops;
}

QString g_newPassword; // what the operator types when asked for a new administrator password
int g_prompts = 0;
// Returns whatever the test put in g_newPassword; an empty text counts as the operator giving up,
// and the log-in then returns -4.
QString promptNewPassword(QWidget *)
{
    ++g_prompts;
    return g_newPassword;
}

// Resets the script, the attempt records and both counters, so each run counts only its own
// attempts and set-ups.
void setScript(const QList<int> &results)
{
    QMutexLocker locker(&g_scriptMutex);
    g_script = results;
    g_attemptUsers.clear();
    g_attemptHosts.clear();
    g_attempts = 0;
    g_inits = 0;
}

// Types text as key events carrying it (QTest::keyClicks knows only Latin-1 keys).
void typeText(QWidget *target, const QString &text)
{
    // Each character goes out as a press and a release that carry it as text with Key_unknown, so
    // the widget's own input handling decides whether to accept it.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

// Q_ASSERT stops a debug build at a wrong object name; in a release build a null pointer is
// returned.
template<class T> T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

class tst_LoginWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        // Host and port that the first attempt records, checked in platformRetries.
        AppSettings::setValue("Network/PlatformServer", "127.0.0.1");
        AppSettings::setValue("Network/PlatformPort", 18080);
        // The dialog's own store is the fake below; a local log-in reads the
        // stored account (devices, groups, strategies) from this empty one,
        // and stops when it cannot be read.
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        // Routes the library's platform log-in and init to the scripted functions above.
        m_library.zk.loginPlatform = scriptedLogin;
        m_library.zk.init = countInit;
        LoginWidget::setStopWatchdogFunction(stopWatchdog);
        // The new-password question is answered from g_newPassword instead of being shown to the
        // operator.
        LoginWidget::setNewPasswordPrompt(promptNewPassword);
    }
    void init()
    {
        // Every test starts with the shipped administrator password.
        AppSettings::remove("Security/AdminPasswordHash");
        // The default answer, so a log-in with the shipped password gets past the question.
        g_newPassword = QStringLiteral("n3w-secret");
        g_prompts = 0;
    }
    void cleanup()
    {
        // Removes the client core left by a successful log-in, so each test starts without one.
        delete g_clientCore;
        g_clientCore = nullptr;
        g_autoRun = false;
    }

    void firstRunShowsNameOnly();
    void localLogin_data();
    void localLogin();
    void shippedPasswordMustBeReplaced();
    void rememberedPlatformUsers();
    void choosingUnrememberedUserClears();
    void autoLoginChecksRemember();
    void platformRetries_data();
    void platformRetries();
    void finalErrorThenLoginAgain();
    void cancelStopsWaitingThread();
    void automaticLogin_data();
    void automaticLogin();
    void localAutoLoginNeedsTheLogIn();
    void keys();
    void cjkRefused();
    void errorTexts_data();
    void errorTexts();

private:
    QTemporaryDir m_dir;
    LibraryFake m_library;
};

void tst_LoginWidget::firstRunShowsNameOnly()
{
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    // With no stored users and no settings, the dialog offers "admin" with an empty password and
    // remember unchecked.
    QCOMPARE(child<QComboBox>(&dialog, "m_UserNameCmbBox")->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(&dialog, "m_RememberPwdChk")->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->echoMode(), QLineEdit::Password);
    // The password field takes at most 31 characters.
    QCOMPARE(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->maxLength(), 31);
}

void tst_LoginWidget::localLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("info");

    // The only row that succeeds; remember is on, so the saved row carries rememberPwd 1.
    QTest::newRow("administrator") << "admin"
                                   << "907381" << true << 0 << "";
    QTest::newRow("name with capital")
            << "Admin"
            << "907381" << false << -3 << "Login failed and the password was incorrect";
    QTest::newRow("wrong password")
            << "admin"
            << "907382" << false << -3 << "Login failed and the password was incorrect";
    // An empty name is reported as -1 before the password is looked at.
    QTest::newRow("no name") << ""
                             << "907381" << false << -1 << "The user does not exist";
    // An empty password is reported as -2 before the stored account is asked.
    QTest::newRow("no password") << "admin"
                                 << "" << false << -2 << "The password error";
}

void tst_LoginWidget::localLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, remember);
    QFETCH(int, result);
    QFETCH(QString, info);

    FakeLoginStore store;
    store.users = {user(1, "admin", 0, 0)};
    LoginWidget dialog(nullptr, &store);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText(name);
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText(password);
    child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(remember);
    // A local log-in runs synchronously, so its code comes back from the click handler.
    QCOMPARE(dialog.onLoginBtnClicked(), result);
    QCOMPARE(child<QLabel>(&dialog, "m_lblTextInfo")->text(), info);
    if (result == 0) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(g_loginType, LoginType::Local);
        QCOMPARE(QByteArray(g_loginUser), QByteArray("admin"));
        // A successful local log-in creates the client core and its device manager.
        QVERIFY(g_clientCore && g_clientCore->deviceManager());
        QCOMPARE(store.lastLoginUser, QByteArray("admin"));
        QCOMPARE(store.savedUsers.size(), 1);
        QCOMPARE(store.savedUsers[0].id, 1);
        QCOMPARE(store.savedUsers[0].type, 0);
        QCOMPARE(store.savedUsers[0].rememberPwd, 1);
        QVERIFY(store.savedUsers[0].pwd.isEmpty()); // a local password is never written back
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A failed log-in writes neither a user row nor the settings.
        QVERIFY(store.savedUsers.isEmpty());
        QCOMPARE(store.savedSettings, 0);
    }
}

void tst_LoginWidget::shippedPasswordMustBeReplaced()
{
    FakeLoginStore store;
    store.users = {user(1, "admin", 0, 0)};
    LoginWidget dialog(nullptr, &store);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("907381");

    // The operator gives up: no log-in.
    g_newPassword.clear();
    // The shipped password is correct, but an empty answer to the question ends the log-in with -4
    // and leaves both the store and the settings unchanged.
    QCOMPARE(dialog.onLoginBtnClicked(), -4);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(store.localAdminPassword, QByteArray("907381"));
    QVERIFY(adminPasswordIsDefault());

    g_newPassword = QStringLiteral("n3w-secret");
    // A second click asks again; this time the new password is stored and the dialog accepts, so
    // the question has been asked twice.
    QCOMPARE(dialog.onLoginBtnClicked(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(store.localAdminPassword, QByteArray("n3w-secret"));
    QVERIFY(!adminPasswordIsDefault());
    QVERIFY(verifyAdminPassword("n3w-secret")); // the lock screen's check agrees
    QCOMPARE(g_prompts, 2);

    // Once replaced, no further question.
    LoginWidget again(nullptr, &store);
    child<QComboBox>(&again, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&again, "m_PasswordlineEdit")->setText("n3w-secret");
    QCOMPARE(again.onLoginBtnClicked(), 0);
    QCOMPARE(g_prompts, 2);
}

void tst_LoginWidget::rememberedPlatformUsers()
{
    FakeLoginStore store;
    store.users = {user(1, "admin", 0, 0),
                   user(2, "p1", 1, 1, "pw1"),
                   user(3, "p2", 1, 0),
                   user(4, "p3", 1, 1, "pw3")};
    store.hasSettings = true;
    store.lastLoginUser = "p3";
    store.autoLogin = 1;
    // The last user, p3, is a platform user, so the dialog opens on the platform type with only
    // platform users listed.
    LoginWidget dialog(nullptr, &store);

    auto *type = child<QComboBox>(&dialog, "m_LangTypeCmbBox");
    auto *names = child<QComboBox>(&dialog, "m_UserNameCmbBox");
    QCOMPARE(type->currentIndex(), 1);
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->itemText(0), QStringLiteral("p1"));
    QCOMPARE(names->itemText(2), QStringLiteral("p3"));
    QCOMPARE(names->currentText(), QStringLiteral("p3"));
    // p3 has rememberPwd 1, so its stored password is filled in.
    QCOMPARE(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->text(), QStringLiteral("pw3"));
    QVERIFY(child<QCheckBox>(&dialog, "m_RememberPwdChk")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "m_AutoLoginChk")->isChecked());
    QCOMPARE(dialog.credentials().password, QByteArray("pw3"));

    // Switching to the local type lists only the local user, clears the password and unchecks auto
    // log-in.
    type->setCurrentIndex(0);
    QCOMPARE(names->count(), 1);
    QCOMPARE(names->itemText(0), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(&dialog, "m_AutoLoginChk")->isChecked());
}

// The dialog opens on p1 with its remembered password; choosing p2, whose rememberPwd is 0, has to
// clear both fields.
void tst_LoginWidget::choosingUnrememberedUserClears()
{
    FakeLoginStore store;
    store.users = {user(2, "p1", 1, 1, "pw1"), user(3, "p2", 1, 0)};
    store.hasSettings = true;
    store.lastLoginUser = "p1";
    LoginWidget dialog(nullptr, &store);
    auto *names = child<QComboBox>(&dialog, "m_UserNameCmbBox");
    auto *password = child<QLineEdit>(&dialog, "m_PasswordlineEdit");
    auto *remember = child<QCheckBox>(&dialog, "m_RememberPwdChk");
    QCOMPARE(password->text(), QStringLiteral("pw1"));
    QVERIFY(remember->isChecked());

    // Typing a name without choosing changes neither field.
    names->setEditText("someone");
    QCOMPARE(password->text(), QStringLiteral("pw1"));
    QVERIFY(remember->isChecked());

    // Index 1 is p2; choosing it from the list clears the password and unchecks remember and auto
    // log-in.
    names->setCurrentIndex(1);
    QVERIFY(password->text().isEmpty());
    QVERIFY(!remember->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "m_AutoLoginChk")->isChecked());
}

void tst_LoginWidget::autoLoginChecksRemember()
{
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    auto *autoLogin = child<QCheckBox>(&dialog, "m_AutoLoginChk");
    auto *remember = child<QCheckBox>(&dialog, "m_RememberPwdChk");
    // Checking auto log-in also checks remember; unchecking it again leaves remember checked.
    QTest::mouseClick(autoLogin, Qt::LeftButton, {}, QPoint(4, autoLogin->height() / 2));
    QVERIFY(autoLogin->isChecked());
    QVERIFY(remember->isChecked());
    QTest::mouseClick(autoLogin, Qt::LeftButton, {}, QPoint(4, autoLogin->height() / 2));
    QVERIFY(!autoLogin->isChecked());
    QVERIFY(remember->isChecked());
}

void tst_LoginWidget::platformRetries_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("inits"); // the platform set-up at the attempt, plus re-inits
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<QString>("info");

    // Three time-outs and then success: four attempts, a single set-up, and the progress text
    // stays shown.
    QTest::newRow("timeouts, then success") << QList<int>{-108, -108, -108, 0} << true << 4 << 1
                                            << int(QDialog::Accepted) << "Logining...";
    // A wrong password and -117 end the run after one attempt.
    QTest::newRow("wrong password stops") << QList<int>{-105} << false << 1 << 1
                                          << int(QDialog::Rejected) << loginErrorText(-105, true);
    QTest::newRow("session invalid stops") << QList<int>{-117} << false << 1 << 1
                                           << int(QDialog::Rejected) << loginErrorText(-117, true);
    // -201 makes the thread set the library up again before retrying, which gives two inits for
    // two attempts.
    QTest::newRow("library lost: set up again")
            << QList<int>{-201, 0} << false << 2 << 2 << int(QDialog::Accepted) << "Logining...";
    // Codes not handled as final, here -7 and -118, lead to retries like a time-out does.
    QTest::newRow("unknown code retries") << QList<int>{-7, -118, 0} << false << 3 << 1
                                          << int(QDialog::Accepted) << "Logining...";
}

void tst_LoginWidget::platformRetries()
{
    QFETCH(QList<int>, script);
    QFETCH(bool, remember);
    QFETCH(int, attempts);
    QFETCH(int, inits);
    QFETCH(int, dialogResult);
    QFETCH(QString, info);

    setScript(script);
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    // 10 ms between attempts keeps the four-attempt row fast.
    dialog.loginThread()->setRetryIntervalMs(10);
    dialog.show();
    child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("cloud1");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("cloudpw");
    child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(remember);
    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);

    // The thread's end is waited for first, then processEvents delivers the results it queued to
    // the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.loginThread()->isRunning() == false, 30000);
    QCoreApplication::processEvents(); // the queued results
    QCOMPARE(g_attempts.load(), attempts);
    QCOMPARE(g_inits.load(), inits);
    QCOMPARE(dialog.result(), dialogResult);
    QCOMPARE(child<QLabel>(&dialog, "m_lblTextInfo")->text(), info);
    QCOMPARE(g_loginType, LoginType::Platform);
    {
        QMutexLocker locker(&g_scriptMutex);
        QCOMPARE(g_attemptUsers.first(), QByteArray("cloud1"));
        QCOMPARE(g_attemptHosts.first(), QByteArray("127.0.0.1:18080:Korvane_1.0.1.2_20181130"));
    }
    if (dialogResult == QDialog::Accepted) {
        QCOMPARE(store.savedUsers.size(), 1);
        QCOMPARE(store.savedUsers[0].type, 1);
        // The platform password is saved only when remember is checked; otherwise the row is saved
        // with an empty password.
        QCOMPARE(store.savedUsers[0].pwd, remember ? QByteArray("cloudpw") : QByteArray());
        QCOMPARE(store.lastLoginUser, QByteArray("cloud1"));
    } else {
        QVERIFY(store.savedUsers.isEmpty());
    }
}

void tst_LoginWidget::finalErrorThenLoginAgain()
{
    setScript({-105});
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    dialog.loginThread()->setRetryIntervalMs(10);
    dialog.show();
    child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("cloud1");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("bad");
    // For a platform log-in, the click handler returns 0 once the thread has started; the outcome
    // arrives later.
    QCOMPARE(dialog.onLoginBtnClicked(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.loginThread()->isRunning() == false, 30000);
    QCOMPARE(g_attempts.load(), 1);

    // The operator corrects the password; the thread reads the new one.
    setScript({0});
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("good");
    QCOMPARE(dialog.credentials().password, QByteArray("good"));
    QCOMPARE(dialog.onLoginBtnClicked(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.loginThread()->isRunning() == false, 30000);
    QCoreApplication::processEvents();
    // One attempt in the second run: it used the corrected password and succeeded at once.
    QCOMPARE(g_attempts.load(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_LoginWidget::cancelStopsWaitingThread()
{
    setScript({-108});
    g_watchdogStops = 0;
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    dialog.loginThread()->setRetryIntervalMs(3600 * 1000); // would outlast the test
    dialog.show();
    child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("cloud1");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("pw");
    QCOMPARE(dialog.onLoginBtnClicked(), 0);
    // The first attempt has got its -108, so the thread is now inside its hour-long wait.
    QTRY_COMPARE_WITH_TIMEOUT(g_attempts.load(), 1, 30000);

    QTest::mouseClick(child<QPushButton>(&dialog, "m_CancelBtn"), Qt::LeftButton);
    QVERIFY(!dialog.loginThread()->isRunning());
    // Cancel calls the watchdog-stop hook exactly once.
    QCOMPARE(g_watchdogStops.load(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // No further attempt was made after the cancel.
    QCOMPARE(g_attempts.load(), 1);
}

// autoLogin() returns the result of the first attempt: 0 accepts the dialog, and -105 leaves it
// rejected so it can be shown.
void tst_LoginWidget::automaticLogin_data()
{
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("dialogResult");

    QTest::newRow("platform accepts") << QList<int>{0} << 0 << int(QDialog::Accepted);
    QTest::newRow("platform refuses: dialog shown")
            << QList<int>{-105} << -105 << int(QDialog::Rejected);
}

void tst_LoginWidget::automaticLogin()
{
    QFETCH(QList<int>, script);
    QFETCH(int, result);
    QFETCH(int, dialogResult);

    setScript(script);
    FakeLoginStore store;
    store.users = {user(4, "p3", 1, 1, "pw3")};
    store.hasSettings = true;
    store.lastLoginUser = "p3";
    store.autoLogin = 1;
    LoginWidget dialog(nullptr, &store);
    dialog.loginThread()->setRetryIntervalMs(10);
    QVERIFY(child<QCheckBox>(&dialog, "m_AutoLoginChk")->isChecked());
    // The first attempt runs before autoLogin() returns, so its result can be compared right away.
    QCOMPARE(dialog.autoLogin(), result);
    QCOMPARE(dialog.result(), dialogResult);
    // A failure keeps retrying behind the dialog until a final code.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.loginThread()->isRunning() == false, 30000);
    if (result == 0) {
        QCOMPARE(g_attempts.load(), 1);
        QCOMPARE(store.savedUsers.size(), 1);
        QCOMPARE(store.savedUsers[0].id, 4);
        QCOMPARE(store.savedUsers[0].pwd, QByteArray("pw3"));
        // A successful automatic log-in keeps the stored auto log-in setting on.
        QCOMPARE(store.autoLogin, 1);
    }

    // Automatic log-in off: the dialog is shown without an attempt.
    setScript({0});
    store.autoLogin = 0;
    LoginWidget manual(nullptr, &store);
    // With auto log-in off, autoLogin() returns -1 and no attempt is made.
    QCOMPARE(manual.autoLogin(), -1);
    QCOMPARE(g_attempts.load(), 0);
}

void tst_LoginWidget::localAutoLoginNeedsTheLogIn()
{
    // The result is that of the log-in check, not of a stored row.
    FakeLoginStore store;
    // The stored row remembers the password, but the stale text typed in still fails the check
    // with -3.
    store.users = {user(1, "admin", 0, 1)};
    LoginWidget dialog(nullptr, &store);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("stale");
    child<QCheckBox>(&dialog, "m_AutoLoginChk")->setChecked(true);
    QCOMPARE(dialog.autoLogin(), -3);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("907381");
    // With the shipped password the same dialog logs in and accepts.
    QCOMPARE(dialog.autoLogin(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_LoginWidget::keys()
{
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    dialog.show();
    // Escape does not close the log-in dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Enter in the password field reaches the dialog: a wrong password first.
    auto *password = child<QLineEdit>(&dialog, "m_PasswordlineEdit");
    password->setText("wrong");
    // Key_Enter in the password field starts a log-in just as Key_Return does below.
    QTest::keyClick(password, Qt::Key_Enter);
    QCOMPARE(child<QLabel>(&dialog, "m_lblTextInfo")->text(),
             QStringLiteral("Login failed and the password was incorrect"));
    QVERIFY(dialog.isVisible());
    password->setText("907381");
    QTest::keyClick(password, Qt::Key_Return);
    // The shown dialog accepts once the stored account is loaded.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void tst_LoginWidget::cjkRefused()
{
    FakeLoginStore store;
    LoginWidget dialog(nullptr, &store);
    dialog.show();
    auto *password = child<QLineEdit>(&dialog, "m_PasswordlineEdit");
    password->setFocus();
    // Only the Latin letters are kept; the other character is refused, leaving "abc".
    typeText(password,
             QString::fromUtf8("ab\xe7\x94\xa8"
                               "c"));
    QCOMPARE(password->text(), QStringLiteral("abc"));
    auto *names = child<QComboBox>(&dialog, "m_UserNameCmbBox");
    names->lineEdit()->clear();
    // The user name field refuses the same kind of input, leaving "x".
    typeText(names->lineEdit(), QString::fromUtf8("\xe6\x88\xb7x"));
    QCOMPARE(names->currentText(), QStringLiteral("x"));
}

void tst_LoginWidget::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withCode");
    QTest::addColumn<QString>("text");
    // Sentences, never the library's keys.
    QTest::newRow("-102") << -102 << true
                          << "Cannot connect to the server. Check the address and the network.";
    QTest::newRow("-105") << -105 << true << "Wrong user name or password.";
    QTest::newRow("-108") << -108 << true << "The log-in server did not answer in time.";
    QTest::newRow("-122") << -122 << true << "This user does not exist.";
    // With withCode set, the code is appended in parentheses.
    QTest::newRow("-201 with code")
            << -201 << true << "Log-in failed for an unknown reason. (-201)";
    QTest::newRow("-201 without code") << -201 << false << "Log-in failed for an unknown reason.";
    // 0, like -201, gets the text for an unknown reason.
    QTest::newRow("0") << 0 << true << "Log-in failed for an unknown reason.";
}

void tst_LoginWidget::errorTexts()
{
    QFETCH(int, code);
    QFETCH(bool, withCode);
    QFETCH(QString, text);
    QCOMPARE(loginErrorText(code, withCode), text);
}

QTEST_MAIN(tst_LoginWidget)
#include "tst_LoginWidget.moc"
