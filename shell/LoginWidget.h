// The log-in dialog: local user log-in checked inside the client, platform
// user log-in checked by the cloud platform through the device library (with
// retries on LoginThread), remembered users and automatic log-in.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QMutex>
#include <QVector>

#include <memory>

#include "shell/AccountLoader.h"
#include "shell/LoginWidgetStore.h"

namespace Ui {
class LoginWidget;
}
class LoginThread;

// The user name and password as they stand in the dialog (UTF-8, at most 31
// bytes each), copied for the retry thread.
struct LoginCredentials
{
    QByteArray user;
    QByteArray password;
};

// The operator's text for a device-library error code.
QString loginErrorText(int code, bool withCode);

// Start-up's log-in: the automatic log-in, else the dialog shown modally.
// 0 when logged in (g_loginType, g_loginUser and g_clientCore are set);
// otherwise the program ends. Call after the main window exists.
int showLoginDialog();

class LoginWidget : public QDialog
{
    Q_OBJECT

public:
    // store null: the client's database.
    explicit LoginWidget(QWidget *parent = nullptr, LoginWidgetStore *store = nullptr);
    ~LoginWidget() override;

    // Start-up: 0 when the automatic log-in succeeded, otherwise nonzero
    // (-1 when automatic log-in is off); the dialog is shown only then.
    int autoLogin();

    void initDeviceManager();
    int platformLogin(const QByteArray &user, const QByteArray &password);
    void saveLoginSettings();
    void loadUserList();
    void loadStoredSettings();
    void selectLastUserType();

    // Thread-safe copy of the current user name and password.
    LoginCredentials credentials() const;
    // One platform log-in attempt with the given credentials (any thread).
    static int loginPlatformOnce(const LoginCredentials &credentials);

    // What the operator must know about the database file at start (empty
    // when all is well): a file that cannot be read, or one that keeps no
    // change. Shown in the dialog; start-up shows it when the dialog is not.
    QString databaseWarning() const;

    LoginThread *loginThread() const { return m_loginThread.get(); }
    // Loads the stored account after a local log-in in the shown dialog.
    AccountLoader *accountLoader() const { return m_accountLoader.get(); }
    // Called on Cancel (default: stopWatchdog).
    static void setStopWatchdogFunction(void (*stop)());
    // Asks for the new administrator password when the shipped one was used
    // (default: two password prompts); returns the password, empty to give up.
    static void setNewPasswordPrompt(QString (*prompt)(QWidget *parent));

    using QDialog::accept;

public slots:
    void accept(int ret);
    int onLoginBtnClicked();
    void onCancelBtnClicked();
    void LangTypeCmbBoxValueChanged();
    void UserNameCmbBoxValueChanged();
    void UserNameCmbBoxTextChanged();
    void onbtnCloseclicked();
    void AutoLoginChkStateChanged();

    // The red line under the fields: the text, fitted to the line.
    void showInfo(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Captions and check boxes as wide as their texts in the language shown.
    void fitCaptions();
    void updateCredentials();
    bool replaceDefaultAdminPassword();
    // The local log-in's end, once the stored account is in place.
    void finishLocalLogin();
    // The local log-in stops because the read named failed with the store's
    // result: said on the red line (which read, and why). Returns -5.
    int refuseUnreadAccount(AccountLoader::Read read, int result);
    // The log-in type, name, password, the two check boxes and the log-in
    // button: not editable while the stored account loads.
    void setFormEnabled(bool enabled);

    std::unique_ptr<Ui::LoginWidget> m_ui;
    LoginWidgetStore *m_store = nullptr; // immutable
    QVector<LoginUserRow> m_userList;    // GUI thread only
    int m_autoLoginSetting = 0;          // GUI thread only; settings row's auto_login
    QByteArray m_lastLoginUser;          // GUI thread only; settings row's last_login_user
    LoginUserRow m_currentUser;          // GUI thread only
    std::unique_ptr<LoginThread> m_loginThread;
    std::unique_ptr<AccountLoader> m_accountLoader;

    mutable QMutex m_credentialsMutex;
    LoginCredentials m_credentials; // guarded by m_credentialsMutex
};
