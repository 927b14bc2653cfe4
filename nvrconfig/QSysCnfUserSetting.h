// Item 2 "User" of the NVR settings: the recorder's accounts (reply 2510) in
// a four-column table, with Add, Edit and Delete (set 2530). The list
// changes only when the recorder confirms a change. The account passwords
// of the reply are kept only while the dialog shows this recorder and are
// never logged or shown. The "Authority" button stays hidden; its dialog
// opens only through onSetAuthorityBtnClicked. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"
#include "nvrconfig/NvrUserRecord.h"

#include <QVector>
#include <QWidget>

#include <memory>

class QAddUserDlg;
class QAuthorityUserDlg;
class QTableWidgetItem;

namespace Ui {
class QSysCnfUserSetting;
}

class QSysCnfUserSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    static constexpr int kMaxAccounts = 15;

    QSysCnfUserSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfUserSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    // The account list goes (the account dialogs keep what they hold).
    void replyFailed(int replyType) override;
    void setButtonsEnabled(bool enabled);
    // Reply 2510; 0 when read, -1 when ignored (no recorder) or when it
    // cannot be read (the table is then empty).
    int parseUserConfig(const char *xml);
    void addUserRecord(NvrUserRecord record);
    // Replaces the first record of that user name; nothing when none.
    void updateUserRecord(NvrUserRecord record);
    // Replaces the rights of the first record of that user name.
    void
    updateUserRights(const QByteArray &userName, const QByteArray &local, const QByteArray &remote);
    void refreshTable();
    // Sends the delete of an account; the row goes when the recorder
    // confirms. False when nothing was sent (no log-in, refused send).
    bool deleteUser(const QByteArray &userName);

    const QVector<NvrUserRecord> &userList() const { return m_userList; }
    bool hasUser(const QByteArray &userName) const;
    NvrPageHost *host() const { return m_host; }
    QAddUserDlg *addUserDialog() const { return m_addUserDlg; }
    QAuthorityUserDlg *authorityDialog() const { return m_authorityDlg; }
    Ui::QSysCnfUserSetting *form() const { return ui.get(); }

public slots:
    void onAddUserBtnClicked();
    void onDeleteUserBtnClicked();
    void onEditUserBtnClicked();
    void onSetAuthorityBtnClicked();
    void TableItemClicked(QTableWidgetItem *item);

protected:
    // The dialog closing: the accounts (and their passwords) go with it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The account of the selected row; null (after the hint) without one.
    const NvrUserRecord *selectedAccount();
    void clearTable();
    void forgetAccounts();
    QString loginStatText(const QByteArray &loginStat, const QByteArray &userName) const;

    std::unique_ptr<Ui::QSysCnfUserSetting> ui;
    int m_item = 0;
    QVector<NvrUserRecord> m_userList;           // table order
    QAddUserDlg *m_addUserDlg = nullptr;         // child
    QAuthorityUserDlg *m_authorityDlg = nullptr; // child
};
