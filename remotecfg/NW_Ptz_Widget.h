// "Cloudhost Config" (page 105): the camera's log-in to the cloud host, time
// synchronisation from it and the cloud password the mobile app uses, from
// the cloud block (315). Saving checks the two password inputs and sends a
// P2PConfig text (335); once the camera has accepted it the dialog keeps the
// new password in the cache and runs the network restart. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <memory>
#include <string>

class PushButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class NW_Ptz_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NW_Ptz_Widget(QWidget *parent);
    ~NW_Ptz_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *capability) override;
    void dialogClosed() override;
    // Fills the form from the cache's cloud fields (after a parsed 315).
    void onRefreshUI();
    // The password the camera accepted with the last save, into the cache's
    // field.
    void keepCloudPassword(std::string &password) const;

    // 0 when both texts pass the rules, -1 with the reason in the hint label.
    int checkPasswords(const QByteArray &password, const QByteArray &confirmation);
    // Not empty, only ASCII letters and digits, and at least one of each.
    static bool isLettersAndDigits(const QByteArray &text);

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxLoginCloudMng(int index);
    void onClickedComboBoxSyncTime(int index);

private:
    void initUI();
    void setPasswordGroupEnabled(bool enabled);
    QString rulesHint() const;
    bool hasPasswordGroup() const;

    RemoteConfigSetting *m_parentDialog = nullptr; // the dialog (owns the page)
    QGroupBox *m_cloudBox = nullptr;
    QComboBox *m_loginCombo = nullptr;
    QComboBox *m_syncCombo = nullptr;
    QGroupBox *m_passwordBox = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_confirmLabel = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QLabel *m_hintLabel = nullptr;
    PushButton *m_saveButton = nullptr;

    std::string m_cloudLogin;   // "0" or "1"
    std::string m_syncTime;     // "0" or "1"
    std::string m_sentPassword; // the password of the save in flight (wiped on close)
    bool m_uiBuilt = false;
    std::unique_ptr<DevCapability> m_devCap; // the page's copy, from setDevCapability
};
