// The add (mode 1) and edit (mode 3) dialog of a recorder account, one per
// users page. OK checks the entries in order, sends the account (2530) and,
// once the recorder confirms, hands it to the page and closes; a refusal is
// reported and the dialog stays open. An entry longer than its field takes
// (name 15, password 16, e-mail 31 characters) is refused naming the field,
// never cut. An edit keeps the account's rights and log-in status, and a
// status it does not know unless the operator picks one; its password fields
// start empty, and left empty they keep the account's password. GUI thread
// only.
#pragma once

#include "nvrconfig/NvrUserRecord.h"
#include "widgets/DropShadowWidget.h"

#include <memory>

class QLabel;
class QNvrWebMessageBox;
class QSysCnfUserSetting;
struct LiveDevice;

namespace Ui {
class QAddUserDlg;
}

class QAddUserDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    QAddUserDlg(QWidget *parent, int mode);
    ~QAddUserDlg() override;

    // Nothing without a device. Otherwise fills name, e-mail and usable
    // from the record (never its password) and keeps a copy of it.
    void setUserInfo(const NvrUserRecord *record, LiveDevice *device);
    void setMode(int mode);
    int mode() const { return m_mode; }
    void clearFields();
    // Sends the account; the page hears of it once the recorder confirms.
    // False when nothing was sent.
    bool sendAccount(NvrUserRecord record);
    // 1 acceptable, -1 not.
    static int checkEmail(const QByteArray &email);
    void notifyUserAdded(NvrUserRecord record);
    void notifyUserEdited(NvrUserRecord record);
    // Back to hidden and empty, nothing waiting (a new recorder, the dialog
    // closed).
    void reset();

    Ui::QAddUserDlg *form() const { return ui.get(); }
    QNvrWebMessageBox *messageBox() const { return m_msgBox; }

public slots:
    void onOKBtnClicked();
    void onCancelBtnClicked();
    void onbtnCloseclicked();

private:
    void showBox(const QString &message);
    // "<field's caption>: at most <chars> characters".
    static QString tooLong(const QLabel *field, int chars);

    std::unique_ptr<Ui::QAddUserDlg> ui;
    QSysCnfUserSetting *m_page = nullptr; // parent
    int m_mode = 1;
    LiveDevice *m_device = nullptr;        // the registry's record, not owned
    NvrUserRecord m_editing;               // the account an edit started from
    QNvrWebMessageBox *m_msgBox = nullptr; // child
    quint64 m_sendId = 0;                  // the send whose answer counts
};
