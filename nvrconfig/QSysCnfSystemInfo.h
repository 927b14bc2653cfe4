// Item 12 "Information" of the NVR settings: model, cloud id, serial
// number, software and hardware versions of the recorder (reply 3000, or the
// platform's 1012 answer delivered as 3030), the maker's web address, and
// the phone app's pairing code: a QR code of the download link carrying the
// scrambled "user:cloud password@cloud id" (widgets/CloudLoginCode). The code
// is built only from the current recorder's own CloudConfig and information
// replies, whichever comes last; without a cloud password, without a link
// host setting, or with an over-long cloud id there is none. Since it holds
// the recorder's cloud log-in, a built code is drawn only after the operator
// asks for it ("Show Pairing Code") and confirms the warning. Sends nothing.
// GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class QSysCnfSystemInfo;
}

class QSysCnfSystemInfo : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    static constexpr int kMaxCloudIdBytes = 63;

    QSysCnfSystemInfo(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfSystemInfo() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    // The information shown stays: the page saves nothing, and the pairing
    // code follows the cloud password reply on its own.
    void replyFailed(int) override {}
    // Reply 3000; 0 when read, -1 when ignored.
    int parseDeviceInfo(const char *xml);
    // The platform's answer (3030), read from its "<RESPONSE_PARAM" on.
    int parseDeviceIdentify(const char *xml);
    // Shows the pairing code when this recorder's information reply is in
    // and `password` (its cloud password, read from its own CloudConfig
    // reply; empty without one) is given, hides it otherwise.
    void updatePairingCode(const QString &password);
    void makeAppQrCode(const QByteArray &cloudId, const QByteArray &cloudPassword);
    // Writes the scrambled account text into out (1024 bytes) and returns
    // its length; 0 when it does not fit.
    static int scrambleAccount(const QByteArray &cloudId,
                               const QByteArray &user,
                               const QByteArray &password,
                               char *out);
    // Offers the code of a link (the button); it is drawn once asked for.
    void showQrCode(const QString &link);
    // The link of the code built for this recorder (empty without one),
    // drawn or not; for tests.
    const QByteArray &pairingLink() const { return m_link; }
    // Offered while a code is built and not drawn.
    QPushButton *showCodeButton() const { return m_showCodeButton; }

signals:
    // An information reply of this recorder carried its cloud id: the
    // pairing code may be built now.
    void cloudIdRead();

public slots:
    // Warns what the code holds; draws it when the operator agrees.
    void onShowPairingCodeClicked();

    Ui::QSysCnfSystemInfo *form() const { return ui.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int readInfo(const char *xml, bool platform);
    void hideCode();

    std::unique_ptr<Ui::QSysCnfSystemInfo> ui;
    int m_item = 0;
    QByteArray m_cloudId;    // from this recorder's information reply
    bool m_infoRead = false; // an information reply of this recorder carried CloudID
    QByteArray m_link;
    QPushButton *m_showCodeButton = nullptr; // child
};
