// The log-in dialog against a real (temporary) local database: the local
// administrator's salted hash, the settings row, and which platform
// passwords are kept.
#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LoginScope.h"
#include "device/SdkApi.h"
#include "shell/LoginWidget.h"
#include "store/CmsDb.h"
#include "store/PasswordHash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// Accepts any platform log-in.
int acceptPlatform(const char *, const char *, const char *, int, const char *, const char *)
{
    return 0;
}

// Replacing the shipped password always yields this text.
QString newPassword(QWidget *)
{
    return QStringLiteral("fresh-pass");
}

// Loads at most 16 rows. The count goes in as the buffer size and comes back as the number filled,
// and the vector is cut to it. A failed load gives an empty vector.
std::vector<UserRow> storedUsers()
{
    std::vector<UserRow> rows(16, UserRow{});
    int count = 16;
    if (cms_db_loadUser(rows.data(), &count) != 0)
        return {};
    rows.resize(size_t(count));
    return rows;
}

// The pointer points into rows and is valid only while that vector lives. It is null when no name
// matches.
const UserRow *findUser(const std::vector<UserRow> &rows, const char *name)
{
    for (const UserRow &row : rows) {
        if (QByteArray(row.uname) == name)
            return &row;
    }
    return nullptr;
}

// Finds the widget by object name, or returns null.
template <class T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

} // namespace

class tst_LoginCmsDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The settings file is pointed at the temporary folder before any value is written.
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        AppSettings::setValue("Network/PlatformServer", "127.0.0.1");
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        SdkApi api;
        api.loginPlatform = acceptPlatform;
        setSdkApi(api);
        LoginWidget::setStopWatchdogFunction(nullptr);
        LoginWidget::setNewPasswordPrompt(newPassword);
    }
    void cleanup()
    {
        // A successful log-in creates the global client core. It is deleted after each test, and
        // inside the loop below between attempts.
        delete g_clientCore;
        g_clientCore = nullptr;
    }

    void localAdministrator();
    void platformPasswordsKeptOnlyWhenRemembered();

private:
    QTemporaryDir m_dir;
};

void tst_LoginCmsDb::localAdministrator()
{
    LoginWidget dialog;
    QCOMPARE(child<QComboBox>(&dialog, "m_UserNameCmbBox")->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&dialog, "m_PasswordlineEdit")->text().isEmpty());

    child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("wrong");
    // A wrong password returns -3, and the dialog stays open.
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
    // Automatic log-in stays off because its box was never checked.
    QCOMPARE(settings.auto_login, 0);

    // The registry was loaded: the user's "Default" group now exists.
    QVERIFY(g_clientCore && g_clientCore->deviceManager());
    DeviceGroup group{};
    QVERIFY(g_clientCore->deviceManager()->findGroup("Default", &group));

    // The next start offers the name, never the password.
    LoginWidget next;
    QCOMPARE(child<QComboBox>(&next, "m_UserNameCmbBox")->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(&next, "m_PasswordlineEdit")->text().isEmpty());
    // With the password field empty, automatic log-in returns -1.
    QCOMPARE(next.autoLogin(), -1);
}

void tst_LoginCmsDb::platformPasswordsKeptOnlyWhenRemembered()
{
    for (const bool remember : {false, true}) {
        LoginWidget dialog;
        // Index 1 must carry over to the next dialog, and the test expects g_loginType to read 1
        // after automatic log-in.
        child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText(remember ? "kept" : "forgotten");
        child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText("cloud-pw");
        child<QCheckBox>(&dialog, "m_AutoLoginChk")->setChecked(remember);
        child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(remember);
        QCOMPARE(dialog.onLoginBtnClicked(), 0); // not shown: one attempt at once
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The core from this attempt is deleted before the next one builds its own.
        cleanup();
    }
    const std::vector<UserRow> users = storedUsers();
    QVERIFY(findUser(users, "forgotten"));
    // The user who did not ask to be remembered is stored, but with an empty password.
    QCOMPARE(QByteArray(findUser(users, "forgotten")->pwd), QByteArray());
    QCOMPARE(QByteArray(findUser(users, "kept")->pwd), QByteArray("cloud-pw"));

    // The remembered user comes back with its password and automatic log-in.
    LoginWidget next;
    QCOMPARE(child<QComboBox>(&next, "m_LangTypeCmbBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&next, "m_UserNameCmbBox")->currentText(), QStringLiteral("kept"));
    QCOMPARE(child<QLineEdit>(&next, "m_PasswordlineEdit")->text(), QStringLiteral("cloud-pw"));
    QVERIFY(child<QCheckBox>(&next, "m_AutoLoginChk")->isChecked());
    // The remembered user's automatic log-in succeeds and sets the global login type and user
    // name.
    QCOMPARE(next.autoLogin(), 0);
    QCOMPARE(g_loginType, 1);
    QCOMPARE(QByteArray(g_loginUser), QByteArray("kept"));
}

QTEST_MAIN(tst_LoginCmsDb)
#include "tst_LoginCmsDb.moc"
