// The rights of one recorder account: nine local and ten remote check
// boxes, one "0"/"1" character each in LocalAuthority and RemoteAuthority.
// OK sends the account with the boxes' rights (2530, OperationType 3); the
// page's record takes them once the recorder confirms. Opened only through
// the users page's hidden "Authority" button slot. GUI thread only.
#pragma once

#include "nvrconfig/NvrUserRecord.h"
#include "widgets/DropShadowWidget.h"

#include <QVector>

#include <memory>

class QCheckBox;
class QNvrWebMessageBox;
class QSysCnfUserSetting;

namespace Ui {
class QAuthorityUserDlg;
}

class QAuthorityUserDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kLocalRights = 9;
    static constexpr int kRemoteRights = 10;

    explicit QAuthorityUserDlg(QWidget *parent);
    ~QAuthorityUserDlg() override;

    void setUser(const NvrUserRecord *user);
    void loadRights();
    void clearRights();
    // The rights of the boxes, "1" checked, "0" not.
    QByteArray localRights() const;
    QByteArray remoteRights() const;
    // False when nothing was sent.
    bool sendRights(NvrUserRecord user);
    // Hidden, nothing kept, nothing waiting.
    void reset();

    Ui::QAuthorityUserDlg *form() const { return ui.get(); }
    const QVector<QCheckBox *> &rightBoxes() const { return m_rightBoxes; }
    QNvrWebMessageBox *messageBox() const { return m_msgBox; }

public slots:
    void onOKBtnClicked();
    void onCloseBtnClicked();

private:
    // Columns of the right boxes as wide as their texts need.
    void layoutRightBoxes();
    std::unique_ptr<Ui::QAuthorityUserDlg> ui;
    QSysCnfUserSetting *m_page = nullptr;  // parent
    NvrUserRecord m_user;                  // copy taken at opening
    QVector<QCheckBox *> m_rightBoxes;     // local 1-9, then remote 1-10
    QNvrWebMessageBox *m_msgBox = nullptr; // child
    quint64 m_sendId = 0;
};
