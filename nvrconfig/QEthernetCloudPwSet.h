// The recorder's cloud password: filled from every CloudConfig reply (2515)
// of the current recorder, which it also stores as the dialog's
// cloudPassword for the pairing code; a new one (8-16 letters and digits,
// both kinds, typed twice) is sent with 2535. Neither is ever logged.
// Shown only from the network page's hidden button. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

class QNvrWebMessageBox;
class QSysCnfEthernetSetting;

namespace Ui {
class QEthernetCloudPwSet;
}

class QEthernetCloudPwSet : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit QEthernetCloudPwSet(QSysCnfEthernetSetting *page);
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

    Ui::QEthernetCloudPwSet *form() const { return ui.get(); }
    QNvrWebMessageBox *messageBox() const { return m_msgBox; }

public slots:
    void onOKBtnClicked();
    void onCloseBtnClicked();

private:
    void clearFields();

    QSysCnfEthernetSetting *m_page = nullptr; // parent
    QNvrWebMessageBox *m_msgBox = nullptr;    // child
    std::unique_ptr<Ui::QEthernetCloudPwSet> ui;
    bool m_replyRead = false;
};
