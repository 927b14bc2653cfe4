// "Account manage " (page 500): the camera's user accounts from block 203;
// every change sends the whole list back with 223. The page changes its list
// only once the camera accepted the change, and saves only with a list read
// from this camera. "admin" and the account the client logs in with cannot
// be deleted, disabled or moved to another group. Passwords are dropped when
// the dialog closes and never traced. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QMap>
#include <QModelIndex>

class PushButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class SY_Account_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    // One account as the camera reported it; group and status in the
    // camera's words ("Administrator", "Operator", "Viewer"; "Enable", "Disable").
    // The values are read with replyTextKeepingBytes (bytes that are not
    // UTF-8 kept as stand-ins); the bytes received for each field are kept
    // too, and a field still equal to what was received goes back as those
    // bytes (empty for an account added here).
    struct AccountRecord
    {
        QString userName;
        QString password;
        QString group;
        QString status;
        QByteArray userNameBytes, passwordBytes, groupBytes, statusBytes;
    };

    explicit SY_Account_Widget(QWidget *parent);
    ~SY_Account_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    void dialogClosed() override;
    // Reply 203; false when it is not a UserConfig (the list is then empty
    // and no save is possible until a list is read).
    bool parseUserConfig(const char *xml);
    // The accounts in the order of user names (case-sensitive).
    QList<AccountRecord> accounts() const { return m_accounts.values(); }
    bool hasAccountList() const { return m_listValid; }
    // The request text of a list.
    static QByteArray userConfigText(const QList<AccountRecord> &accounts);

private slots:
    void on_DevtableView_Clicked(QModelIndex index);
    void onRadioSyAddBtnClicked();
    void onRadioSyDelBtnClicked();
    void onRadioSyEditBtnClicked();
    void onSaveBtnClicked();

private:
    void initUI();
    const AccountRecord *findAccount(const QString &userName) const;
    bool isProtected(const QString &userName) const;
    bool checkFields(const QString &incomplete);
    void addAccount();
    void deleteAccount();
    void modifyAccount();
    void send(const QMap<QString, AccountRecord> &accounts, bool ownPasswordChanged);
    void clearSecrets();

    QTableView *m_accountTable = nullptr;
    QStandardItemModel *m_accountModel = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    QRadioButton *m_rbtnAddUser = nullptr, *m_rbtnDeleteUser = nullptr, *m_rbtnModifyUser = nullptr;
    QLineEdit *m_editUserName = nullptr, *m_editPassword = nullptr, *m_editConfirmPwd = nullptr;
    QComboBox *m_cbxUserGroup = nullptr, *m_cbxUserStatus = nullptr;
    PushButton *m_btnSave = nullptr;

    QMap<QString, AccountRecord> m_accounts; // the camera's list, by user name
    bool m_listValid = false;                // m_accounts came from this camera's reply
    QMap<QString, AccountRecord> m_pending;  // the list sent, taken once the camera accepts it
    bool m_pendingOwnPassword = false; // the pending list changes the log-in account's password
    bool m_saving = false;
    QString m_loginUser; // the account the client logs in with
    bool m_uiBuilt = false;
};
