// The log-in dialog against a real (temporary) local database: the local
// administrator's salted hash, the settings row, which platform passwords are
// kept, a database that cannot be read or written said as such, a large
// stored site loaded while the shown dialog keeps answering, and a store that
// another program holds locked (or that cannot be read) stopping the log-in
// with a message instead of passing for an empty site.
#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "common/PasswordHash.h"
#include "common/StoreResult.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LoginScope.h"
#include "recording/RecordManager.h"
#include "shell/AccountLoader.h"
#include "shell/LockScreenWidget.h"
#include "shell/LoginWidget.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteWait.h"
#include "tests/support/LibraryFake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

int acceptPlatform(const char *, const char *, const char *, int, const char *, const char *)
{
    return 0;
}

template<class T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

QString g_newPassword = QStringLiteral("fresh-pass"); // what the operator types when asked
int g_prompts = 0;

QString newPassword(QWidget *)
{
    ++g_prompts;
    return g_newPassword;
}

// 0 and the dialog accepted, or the log-in's result.
int logIn(const char *password)
{
    LoginWidget dialog;
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText(password);
    const int result = dialog.onLoginBtnClicked();
    if (result == 0 && dialog.result() != int(QDialog::Accepted))
        return 1;
    return result;
}

bool lockScreenUnlocks(const char *password)
{
    LockScreenWidget lock;
    lock.show();
    lock.passwordEdit()->setText(password);
    QTest::mouseClick(lock.okButton(), Qt::LeftButton);
    return lock.result() == int(QDialog::Accepted);
}

std::vector<UserRow> storedUsers()
{
    std::vector<UserRow> rows(16, UserRow{});
    int count = 16;
    if (cms_db_loadUser(rows.data(), &count) != 0)
        return {};
    rows.resize(size_t(count));
    return rows;
}

const UserRow *findUser(const std::vector<UserRow> &rows, const char *name)
{
    for (const UserRow &row : rows) {
        if (QByteArray(row.uname) == name)
            return &row;
    }
    return nullptr;
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
}

// Stores count cameras of user; true when all were stored.
bool storeCameras(const char *user, int count)
{
    std::vector<DeviceRow> rows(size_t(count), DeviceRow{});
    for (int i = 0; i < count; ++i) {
        DeviceRow &row = rows[size_t(i)];
        std::snprintf(row.ip, sizeof row.ip, "127.1.%d.%d", 1 + i / 250, 1 + i % 250);
        std::snprintf(row.name, sizeof row.name, "camera %d", i + 1);
        std::snprintf(row.sn, sizeof row.sn, "SN%06d", i + 1);
        std::snprintf(row.user, sizeof row.user, "admin");
        std::snprintf(row.pwd, sizeof row.pwd, "pw");
    }
    if (cms_db_saveDevices(user, rows.data(), count, 0) != 0)
        return false;
    return std::all_of(
            rows.cbegin(), rows.cend(), [](const DeviceRow &row) { return row.storeResult == 0; });
}

// A second connection to the store that holds it locked (an exclusive
// transaction) until it commits; null when it cannot.
std::shared_ptr<SQLiteDatabase> heldStore(const QString &path)
{
    std::shared_ptr<SQLiteDatabase> other
            = SQLiteDatabase::open(path, SQLiteDatabase::kOpenExistingFlags);
    if (!other || other->execSQL("BEGIN EXCLUSIVE") != 0)
        return {};
    return other;
}

int listedDevices()
{
    QMap<QString, LiveDevice *> devices;
    if (g_clientCore)
        g_clientCore->deviceManager()->getDevices(&devices);
    return devices.size();
}

QByteArray lastLoginUser()
{
    SysConfigRecord settings{};
    return cms_db_loadSysConfig("admin", &settings) == 0 ? QByteArray(settings.last_login_user)
                                                         : QByteArray();
}

// The shown dialog with the administrator's name and password typed.
void showTyped(LoginWidget *dialog, const char *password)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    child<QComboBox>(dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(dialog, "m_PasswordlineEdit")->setText(password);
}

// A new store at path, opened, with count cameras of the administrator and
// the password "fresh-pass"; false when a step failed.
bool adminStore(const QString &path, int cameras)
{
    QFile::remove(path);
    return cms_db_open(path.toUtf8().constData(), 1) == 0 && storeCameras("admin", cameras)
           && setAdminPassword("fresh-pass");
}

// The administrator's log-in pressed in the shown dialog while another
// connection holds the store at path locked; that connection, null when it
// could not lock it.
std::shared_ptr<SQLiteDatabase> logInOverAHeldStore(LoginWidget *dialog, const QString &path)
{
    showTyped(dialog, "fresh-pass");
    std::shared_ptr<SQLiteDatabase> other = heldStore(path);
    if (other)
        QTest::keyClick(dialog, Qt::Key_Return);
    return other;
}

// A store with the database state given, the rest of it empty.
class ProblemStore : public LoginWidgetStore
{
public:
    explicit ProblemStore(LoginStoreProblem problem)
        : m_problem(std::move(problem))
    {}
    LoginStoreProblem problem() const override { return m_problem; }
    int loadUsers(int, QVector<LoginUserRow> *) override { return 0; }
    int loadLoginSettings(int *, QByteArray *) override { return -1; }
    int saveLoginSettings(int, const QByteArray &) override { return 0; }
    int saveUser(LoginUserRow *) override { return 0; }
    int checkLocalUser(const QByteArray &, const QByteArray &) override { return 0; }
    int setLocalPassword(const QByteArray &, const QByteArray &) override { return 0; }

private:
    LoginStoreProblem m_problem;
};

} // namespace

class tst_LoginCmsDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        AppSettings::setValue("Network/PlatformServer", "127.0.0.1");
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        m_library.zk.loginPlatform = acceptPlatform;
        LoginWidget::setStopWatchdogFunction(nullptr);
        LoginWidget::setNewPasswordPrompt(newPassword);
    }
    void cleanup()
    {
        delete g_clientCore;
        g_clientCore = nullptr;
        // Back to the test's own database under the shipped key.
        AppSettings::remove("Security/DatabaseKey");
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    }

    void localAdministrator();
    void platformPasswordsKeptOnlyWhenRemembered();
    void logInAndLockScreenAgree();
    void unreadableDatabaseIsNamedNotThePassword_data();
    void unreadableDatabaseIsNamedNotThePassword();
    void readOnlyDatabaseWarnsAtStart();
    void largeSiteLoadsWhileTheDialogAnswers();
    void cancelStopsTheSiteLoading_data();
    void cancelStopsTheSiteLoading();
    void cancelDoesNotWaitForALockedStore();
    void unreadableStoreStopsTheLogIn_data();
    void unreadableStoreStopsTheLogIn();
    void storeInUseAtStartIsSaidAndOpenedAtTheLogIn();
    void formKeepsTheLogInWhileLoading_data();
    void formKeepsTheLogInWhileLoading();

private:
    QTemporaryDir m_dir;
    LibraryFake m_library;
};

void tst_LoginCmsDb::localAdministrator()
{
    LoginWidget dialog;
    QCOMPARE(child<QComboBox>(&dialog, "m_UserNameCmbBox")->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->text().isEmpty());

    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("wrong");
    QCOMPARE(dialog.onLoginBtnClicked(), -3);
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("907381");
    child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(true);
    QCOMPARE(dialog.onLoginBtnClicked(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The shipped password was replaced, in the store and for the lock screen.
    QCOMPARE(cms_db_checkUser("admin", "fresh-pass"), 0);
    QCOMPARE(cms_db_checkUser("admin", "907381"), -1);
    QVERIFY(verifyAdminPassword("fresh-pass"));
    const std::vector<UserRow> users = storedUsers();
    const UserRow *admin = findUser(users, "admin");
    QVERIFY(admin);
    QVERIFY(PasswordHash::isHash(admin->pwd));
    QCOMPARE(admin->remember_pwd, 1);

    SysConfigRecord settings{};
    QCOMPARE(cms_db_loadSysConfig("admin", &settings), 0);
    QCOMPARE(QByteArray(settings.last_login_user), QByteArray("admin"));
    QCOMPARE(settings.auto_login, 0);

    // The registry was loaded: the user's "Default" group now exists.
    QVERIFY(g_clientCore && g_clientCore->deviceManager());
    DeviceGroup group{};
    QVERIFY(g_clientCore->deviceManager()->findGroup("Default", &group));

    // The next start offers the name, never the password.
    LoginWidget next;
    QCOMPARE(child<QComboBox>(&next, "m_UserNameCmbBox")->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&next, "m_PasswordlineEdit")->text().isEmpty());
    QCOMPARE(next.autoLogin(), -1);
}

void tst_LoginCmsDb::platformPasswordsKeptOnlyWhenRemembered()
{
    for (const bool remember : {false, true}) {
        LoginWidget dialog;
        child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText(remember ? "kept" : "forgotten");
        child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("cloud-pw");
        child<QCheckBox>(&dialog, "m_AutoLoginChk")->setChecked(remember);
        child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(remember);
        QCOMPARE(dialog.onLoginBtnClicked(), 0); // not shown: one attempt at once
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        cleanup();
    }
    const std::vector<UserRow> users = storedUsers();
    QVERIFY(findUser(users, "forgotten"));
    QCOMPARE(QByteArray(findUser(users, "forgotten")->pwd), QByteArray());
    QCOMPARE(QByteArray(findUser(users, "kept")->pwd), QByteArray("cloud-pw"));

    // The remembered user comes back with its password and automatic log-in.
    LoginWidget next;
    QCOMPARE(child<QComboBox>(&next, "m_LangTypeCmbBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&next, "m_UserNameCmbBox")->currentText(), QStringLiteral("kept"));
    QCOMPARE(child<QLineEdit>(&next, "m_PasswordlineEdit")->text(), QStringLiteral("cloud-pw"));
    QVERIFY(child<QCheckBox>(&next, "m_AutoLoginChk")->isChecked());
    QCOMPARE(next.autoLogin(), 0);
    QCOMPARE(g_loginType, LoginType::Platform);
    QCOMPARE(QByteArray(g_loginUser), QByteArray("kept"));
}

void tst_LoginCmsDb::logInAndLockScreenAgree()
{
    // A fresh start: the shipped password, which must be replaced.
    AppSettings::remove("Security/AdminPasswordHash");
    QCOMPARE(cms_db_open(m_dir.filePath("Agree.db").toUtf8().constData(), 1), 0);
    QVERIFY(lockScreenUnlocks("907381"));
    g_prompts = 0;
    g_newPassword = QStringLiteral("first-change");
    QCOMPARE(logIn("907381"), 0);
    QCOMPARE(g_prompts, 1);
    QVERIFY(lockScreenUnlocks("first-change"));
    QVERIFY(!lockScreenUnlocks("907381"));

    // Korvane.db is lost and made anew (its administrator row has the
    // shipped password again): neither check takes the shipped one.
    QVERIFY(QFile::remove(m_dir.filePath("Agree.db")));
    QCOMPARE(cms_db_open(m_dir.filePath("Agree.db").toUtf8().constData(), 1), 0);
    QCOMPARE(logIn("907381"), -3);
    QVERIFY(!lockScreenUnlocks("907381"));
    QCOMPARE(logIn("first-change"), 0);
    QVERIFY(lockScreenUnlocks("first-change"));
    QCOMPARE(g_prompts, 1); // no question: the password is not the shipped one

    // The shipped password typed as the new one is refused: still asked.
    AppSettings::remove("Security/AdminPasswordHash");
    g_newPassword = QStringLiteral("907381");
    QCOMPARE(logIn("907381"), -4);
    QCOMPARE(g_prompts, 2);
    g_newPassword = QStringLiteral("second-change");
    QCOMPARE(logIn("907381"), 0);
    QCOMPARE(g_prompts, 3);
    QVERIFY(lockScreenUnlocks("second-change"));
    QCOMPARE(logIn("first-change"), -3);
    g_newPassword = QStringLiteral("fresh-pass");
}

// A wrong database key, a file cut short, random bytes: the right password
// gets a message naming the file and the likely cause (not "password
// incorrect"), and the file stays as it was.
void tst_LoginCmsDb::unreadableDatabaseIsNamedNotThePassword_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("wrong key") << "key"
                               << "database key";
    QTest::newRow("truncated") << "truncate"
                               << "damaged";
    QTest::newRow("random bytes") << "random"
                                  << "database key";
}

void tst_LoginCmsDb::unreadableDatabaseIsNamedNotThePassword()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = dir.filePath("Korvane.db");
    // A database of the client's as it is after some use.
    QCOMPARE(cms_db_open(path.toUtf8().constData(), 1), 0);
    SysConfigRecord settings{};
    settings.language = 1;
    QCOMPARE(cms_db_saveSysConfig("admin", &settings), 0);
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0); // lets go of it
    QFile file(path);
    if (damage == "truncate") {
        QVERIFY(file.resize(file.size() / 2));
    } else if (damage == "random") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(16384, '\0');
        for (char &c : bytes)
            c = char(QRandomGenerator::global()->generate());
        file.write(bytes);
        file.close();
    } else {
        AppSettings::setValue("Security/DatabaseKey", "00112233445566778899");
    }
    const QByteArray before = digestOf(path);

    QCOMPARE(cms_db_open(path.toUtf8().constData(), 1), -1);
    LoginWidget dialog;
    QLabel *info = child<QLabel>(&dialog, "m_lblTextInfo");
    QVERIFY2(info->text().contains(QDir::toNativeSeparators(path)), qPrintable(info->text()));
    child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(0);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("fresh-pass");
    QCOMPARE(dialog.onLoginBtnClicked(), -3);
    QVERIFY2(info->text().contains(path) && info->text().contains(cause), qPrintable(info->text()));
    QVERIFY(!info->text().contains("password was incorrect"));
    QCOMPARE(digestOf(path), before);
    QVERIFY(!QFile::exists(path + "-journal"));
}

// A database that can be read but not written: the store says so at once,
// and the dialog warns that changes will not be kept. Root writes anything,
// so the store's part runs as nobody then (in a child process).
void tst_LoginCmsDb::readOnlyDatabaseWarnsAtStart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Korvane.db");
    QCOMPARE(cms_db_open(path.toUtf8().constData(), 1), 0);
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0); // lets go of it
    QVERIFY(::chmod(path.toUtf8().constData(), 0444) == 0);
    QVERIFY(::chmod(dir.path().toUtf8().constData(), 0555) == 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        const int opened = cms_db_open(path.toUtf8().constData(), 1);
        const DatabaseStatus status = CmsDb::instance()->status();
        ::_exit(opened == 0 && status.state == DatabaseState::ReadOnly ? 0 : 11);
    }
    int code = 0;
    ::waitpid(pid, &code, 0);
    ::chmod(dir.path().toUtf8().constData(), 0755);
    QVERIFY(WIFEXITED(code));
    QCOMPARE(WEXITSTATUS(code), 0);

    LoginStoreProblem problem;
    problem.kind = LoginStoreProblem::ReadOnly;
    problem.file = path;
    ProblemStore store(problem);
    LoginWidget dialog(nullptr, &store);
    QVERIFY(dialog.databaseWarning().contains(path));
    QVERIFY(dialog.databaseWarning().contains("will not be kept"));
    QCOMPARE(child<QLabel>(&dialog, "m_lblTextInfo")->text(), dialog.databaseWarning());
}

// Three turns' worth of stored cameras.
constexpr int kSiteDevices = 2 * AccountLoader::kDevicesPerTurn + 5;

// Return in the shown dialog: the stored account is read on the loader's
// thread while another connection keeps the file locked, and the dialog
// goes on answering; once the lock goes the devices are listed a chunk per
// turn, then the dialog accepts with every device, group and strategy there.
void tst_LoginCmsDb::largeSiteLoadsWhileTheDialogAnswers()
{
    const QString path = m_dir.filePath("Site.db");
    QVERIFY(adminStore(path, kSiteDevices));
    setRecordEngineFactory(&RecordManager::create);
    const auto noEngine = qScopeGuard([] { setRecordEngineFactory(nullptr); });

    LoginWidget dialog;
    showTyped(&dialog, "fresh-pass");
    QSignalSpy listed(dialog.accountLoader(), &AccountLoader::devicesListed);
    const std::shared_ptr<SQLiteDatabase> other = heldStore(path);
    QVERIFY(other);

    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.result() != int(QDialog::Accepted));
    QCOMPARE(listedDevices(), 0);
    QCOMPARE(child<QLabel>(&dialog, "m_lblTextInfo")->text(),
             QStringLiteral("Loading the stored devices..."));
    QVERIFY(!child<QPushButton>(&dialog, "m_LoginBtn")->isEnabled());
    bool answered = false;
    QTimer::singleShot(0, &dialog, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    QVERIFY(dialog.result() != int(QDialog::Accepted));

    QCOMPARE(other->execSQL("COMMIT"), 0);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(listedDevices(), kSiteDevices);
    const QList<int> chunks
            = {AccountLoader::kDevicesPerTurn, 2 * AccountLoader::kDevicesPerTurn, kSiteDevices};
    QCOMPARE(listed.size(), chunks.size());
    for (int i = 0; i < chunks.size(); ++i)
        QCOMPARE(listed[i][0].toInt(), chunks[i]);
    DeviceGroup group{};
    QVERIFY(g_clientCore->deviceManager()->findGroup("Default", &group));
    QVERIFY(g_clientCore->recordManager()->hasSchedule("Default Strategy"));
    QCOMPARE(lastLoginUser(), QByteArray("admin"));
}

// Cancel while the devices are being listed: nothing more is listed, the
// dialog stays rejected and the log-in is not remembered; also when Cancel
// comes as the last chunk is listed, with every device listed and the
// groups and strategies still to come.
void tst_LoginCmsDb::cancelStopsTheSiteLoading_data()
{
    QTest::addColumn<int>("cancelAt"); // devices listed when Cancel is clicked
    QTest::newRow("first chunk") << AccountLoader::kDevicesPerTurn;
    QTest::newRow("last chunk") << kSiteDevices;
}

void tst_LoginCmsDb::cancelStopsTheSiteLoading()
{
    QFETCH(int, cancelAt);
    QVERIFY(adminStore(m_dir.filePath("Cancel.db"), kSiteDevices));

    LoginWidget dialog;
    showTyped(&dialog, "fresh-pass");
    // Cancel is clicked as that chunk is listed, before the loop could take
    // another turn (a wait on the loop may run a due turn in the same pass,
    // so the click cannot be placed between turns from here).
    int listedAtCancel = -1;
    connect(dialog.accountLoader(), &AccountLoader::devicesListed, &dialog, [&](int listed, int) {
        if (listedAtCancel >= 0 || listed < cancelAt)
            return;
        listedAtCancel = listedDevices();
        QTest::mouseClick(child<QPushButton>(&dialog, "m_CancelBtn"), Qt::LeftButton);
    });
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTRY_VERIFY(listedAtCancel >= 0);
    QCOMPARE(listedAtCancel, cancelAt);
    // More turns of the event loop than listing the rest would take (one a
    // chunk).
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, &dialog, [&turns] { ++turns; });
    turn.start();
    QTRY_VERIFY(turns > 4);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(listedDevices(), cancelAt);
    QVERIFY(!dialog.accountLoader()->isRunning());
    QCOMPARE(lastLoginUser(), QByteArray());
}

// Cancel while another connection holds the store locked: the reader's reads
// wait on the lock, and neither Cancel nor the dialog's end (which ends the
// program) waits for them. The lock is let go once the dialog is gone; were
// either to wait for the reader, it would be let go after some seconds
// instead (before the reader's wait ends), and the dialog rejected or gone
// only then.
void tst_LoginCmsDb::cancelDoesNotWaitForALockedStore()
{
    const QString path = m_dir.filePath("Locked.db");
    QVERIFY(adminStore(path, 3));

    auto dialog = std::make_unique<LoginWidget>();
    const std::shared_ptr<SQLiteDatabase> other = logInOverAHeldStore(dialog.get(), path);
    QVERIFY(other);
    QVERIFY(dialog->accountLoader()->isRunning());

    std::atomic<bool> released{false};
    QSemaphore gone;
    std::thread holder([&] {
        gone.tryAcquire(1, 5000);
        other->execSQL("COMMIT");
        released = true;
    });
    const auto letGo = qScopeGuard([&] {
        gone.release();
        holder.join();
    });
    int rejections = 0;
    bool rejectedWhileLocked = false;
    connect(dialog.get(), &QDialog::rejected, dialog.get(), [&] {
        if (rejections++ == 0)
            rejectedWhileLocked = !released;
    });
    QTest::mouseClick(child<QPushButton>(dialog.get(), "m_CancelBtn"), Qt::LeftButton);
    QVERIFY(rejectedWhileLocked);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->accountLoader()->isRunning());
    QCOMPARE(listedDevices(), 0);
    dialog.reset();
    QVERIFY(!released);
}

// A read of the log-in that fails, because another program holds the store
// locked or because it cannot be read, stops the log-in: the dialog says
// which read and why, stays with its form usable, lists and stores nothing;
// once the fault is gone the next log-in lists every device. The reader's
// wait is short here.
void tst_LoginCmsDb::unreadableStoreStopsTheLogIn_data()
{
    QTest::addColumn<QString>("fault"); // "lock", or the table made unreadable
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("why");
    QTest::newRow("in use by another program") << "lock"
                                               << "The stored devices could not be read."
                                               << "The database is in use by another program.";
    QTest::newRow("groups unreadable") << "tb_dev_group"
                                       << "The stored device groups could not be read."
                                       << "The database gave an error (-1).";
    QTest::newRow("strategies unreadable") << "tb_rec_sch"
                                           << "The stored record strategies could not be read."
                                           << "The database gave an error (-1).";
}

void tst_LoginCmsDb::unreadableStoreStopsTheLogIn()
{
    QFETCH(QString, fault);
    QFETCH(QString, read);
    QFETCH(QString, why);
    const QString path = m_dir.filePath("Unread.db");
    QVERIFY(adminStore(path, 3));
    setRecordEngineFactory(&RecordManager::create);
    SQLiteWait::setBudgets(-1, 100);
    const auto restore = qScopeGuard([] {
        setRecordEngineFactory(nullptr);
        SQLiteWait::setBudgets(-1, -1);
    });
    const std::shared_ptr<SQLiteDatabase> db = CmsDb::instance()->connection();
    const QByteArray away = "ALTER TABLE " + fault.toLatin1() + " RENAME TO away";
    const QByteArray back = "ALTER TABLE away RENAME TO " + fault.toLatin1();

    LoginWidget dialog;
    showTyped(&dialog, "fresh-pass");
    std::shared_ptr<SQLiteDatabase> other;
    if (fault == "lock") {
        other = heldStore(path);
        QVERIFY(other);
    } else {
        QCOMPARE(db->execSQL(away.constData()), 0);
    }
    QSignalSpy failed(dialog.accountLoader(), &AccountLoader::failed);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTRY_COMPARE(failed.size(), 1);
    QLabel *info = child<QLabel>(&dialog, "m_lblTextInfo");
    QVERIFY2(info->text().startsWith(read + ' ' + why), qPrintable(info->text()));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != int(QDialog::Accepted));
    for (const char *input : {"m_LoginBtn", "m_PasswordlineEdit", "m_UserNameCmbBox"})
        QVERIFY2(child<QWidget>(&dialog, input)->isEnabled(), input);
    QVERIFY(!dialog.accountLoader()->isRunning());

    if (other)
        QCOMPARE(other->execSQL("COMMIT"), 0);
    else
        QCOMPARE(db->execSQL(back.constData()), 0);
    // Nothing was listed, made or remembered.
    QCOMPARE(listedDevices(), 0);
    DeviceGroup group{};
    QVERIFY(!g_clientCore->deviceManager()->findGroup("Default", &group));
    QVERIFY(!g_clientCore->recordManager()->hasSchedule("Default Strategy"));
    QCOMPARE(lastLoginUser(), QByteArray());

    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(listedDevices(), 3);
    QVERIFY(g_clientCore->deviceManager()->findGroup("Default", &group));
    QVERIFY(g_clientCore->recordManager()->hasSchedule("Default Strategy"));
}

// Another program holds the file when the client opens it at start: the
// dialog says so (not a wrong key) and refuses the log-in; the log-in after
// the program let go opens the file and lists every device.
void tst_LoginCmsDb::storeInUseAtStartIsSaidAndOpenedAtTheLogIn()
{
    const QString path = m_dir.filePath("Busy.db");
    QVERIFY(adminStore(path, 2));
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0); // lets go of it
    std::shared_ptr<SQLiteDatabase> other = heldStore(path);
    QVERIFY(other);
    SQLiteWait::setBudgets(50, 100);
    const auto restore = qScopeGuard([] { SQLiteWait::setBudgets(-1, -1); });
    QCOMPARE(cms_db_open(path.toUtf8().constData(), 1), kStoreInUse);

    LoginWidget dialog;
    QLabel *info = child<QLabel>(&dialog, "m_lblTextInfo");
    const QString inUse = QStringLiteral("The database %1 is in use by another program")
                                  .arg(QDir::toNativeSeparators(path));
    QVERIFY2(info->text().startsWith(inUse), qPrintable(info->text()));
    showTyped(&dialog, "fresh-pass");
    child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(0);
    child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("admin");
    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("fresh-pass");
    QCOMPARE(dialog.onLoginBtnClicked(), -3);
    QVERIFY2(info->text().startsWith(inUse), qPrintable(info->text()));

    QCOMPARE(other->execSQL("COMMIT"), 0);
    other.reset();
    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(listedDevices(), 2);
    QCOMPARE(CmsDb::instance()->status().path, path.toStdString());
}

void tst_LoginCmsDb::formKeepsTheLogInWhileLoading_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another user name") << "name";
    QTest::newRow("platform type, password remembered") << "platform";
    QTest::newRow("automatic log-in") << "auto";
}

// What the operator does to the form while the stored account loads (the
// store locked meanwhile) is not what gets saved: the settings and the user
// row are the ones of the local log-in made, and no password is kept in
// clear.
void tst_LoginCmsDb::formKeepsTheLogInWhileLoading()
{
    QFETCH(QString, change);
    const QString path = m_dir.filePath("Form.db");
    QVERIFY(adminStore(path, 3));

    LoginWidget dialog;
    const std::shared_ptr<SQLiteDatabase> other = logInOverAHeldStore(&dialog, path);
    QVERIFY(other);
    QVERIFY(dialog.accountLoader()->isRunning());

    auto *type = child<QComboBox>(&dialog, "m_LangTypeCmbBox");
    auto *name = child<QComboBox>(&dialog, "m_UserNameCmbBox");
    auto *password = child<QLineEdit>(&dialog, "m_PasswordlineEdit");
    if (change == "name") {
        QTest::keyClicks(name->lineEdit(), "x");
    } else if (change == "platform") {
        QTest::keyClick(type, Qt::Key_Down);
        QTest::keyClicks(name->lineEdit(), "cloud");
        QTest::keyClicks(password, "fresh-pass");
        QTest::mouseClick(child<QCheckBox>(&dialog, "m_RememberPwdChk"), Qt::LeftButton);
    } else {
        QTest::mouseClick(child<QCheckBox>(&dialog, "m_AutoLoginChk"), Qt::LeftButton);
    }
    QCOMPARE(other->execSQL("COMMIT"), 0);
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));

    QCOMPARE(lastLoginUser(), QByteArray("admin"));
    SysConfigRecord settings{};
    QCOMPARE(cms_db_loadSysConfig("admin", &settings), 0);
    QCOMPARE(settings.auto_login, 0);
    for (const UserRow &row : storedUsers()) {
        QCOMPARE(QByteArray(row.uname), QByteArray("admin"));
        QCOMPARE(row.type, 0);
        QVERIFY(QByteArray(row.pwd) != "fresh-pass");
    }
    // The form can be used again.
    QVERIFY(type->isEnabled() && name->isEnabled() && password->isEnabled());
}

QTEST_MAIN(tst_LoginCmsDb)
#include "tst_LoginCmsDb.moc"
