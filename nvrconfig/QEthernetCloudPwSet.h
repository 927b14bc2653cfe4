// The recorder's cloud password: filled from every CloudConfig reply (2515)
// of the current recorder, which it also hands on (passwordRead) for the
// dialog to keep for the pairing code; a new one (8-16 letters and digits,
// both kinds, typed twice) is sent with 2535. Neither is ever logged.
// Shown only from the network page's hidden button. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

class NvrPageHost;
class QNvrWebMessageBox;

namespace Ui {
class QEthernetCloudPwSet;
}

class QEthernetCloudPwSet : public DropShadowWidget
{
    Q_OBJECT
public:
    // page: the network page that shows it.
    QEthernetCloudPwSet(NvrPageHost *host, QWidget *page);
    ~QEthernetCloudPwSet() override;

    // Reply 2515; 0 when read, -1 when ignored.
    int parseCloudConfig(const char *xml);
    // The current recorder's 2515 reply has been read.
    bool hasReply() const { return m_replyRead; }
    void setTip(const QString &tip);
    // 0 acceptable; -1 with the reason in the tip line.
    int checkPassword(const QString &password, const QString &confirmation);
    static bool isLettersAndDigits(const QString &text);
    // Empty fields, no reply read, hidden.
    void reset();
    // The recorder's reply failed: the fields that showed an earlier one
    // are emptied, and no reply counts as read.
    void forgetReply();

    Ui::QEthernetCloudPwSet *form() const { return ui.get(); }
    QNvrWebMessageBox *messageBox() const { return m_msgBox; }

signals:
    // A reply carried the password (never logged).
    void passwordRead(const QString &password);
    // A reply of the current recorder has been read.
    void replyRead();

public slots:
    void onOKBtnClicked();
    void onCloseBtnClicked();

private:
    void clearFields();

    NvrPageHost *m_host = nullptr;         // the settings dialog
    QNvrWebMessageBox *m_msgBox = nullptr; // child
    std::unique_ptr<Ui::QEthernetCloudPwSet> ui;
    bool m_replyRead = false;
};
