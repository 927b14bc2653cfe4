// Item 8 "Network Config" of the NVR settings: the recorder's LAN block
// (reply 2005: DHCP, address, mask, gateway, MAC, DNS, cloud id and state),
// saved with 2025 after the address checks. Addresses are strict dotted
// decimal quads. The page owns the cloud password dialog, which the dialog's
// router reaches through it and whose readings it passes on as signals; the
// "Cloud password settings" button stays hidden. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

class QEthernetCloudPwSet;

namespace Ui {
class QSysCnfEthernetSetting;
}

class QSysCnfEthernetSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    QSysCnfEthernetSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfEthernetSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    // 2005: the address fields go; 2515: the cloud password dialog's fields.
    void replyFailed(int replyType) override;
    // Reply 2005; 0 when read, -1 when ignored.
    int parseLANConfig(const char *xml);
    // Reply 2515, handed on to the cloud password dialog.
    int parseCloudConfig(const char *xml);
    // A strict dotted quad; otherwise the info line says "Input is not legal".
    bool isValidAddress(const QString &text);
    // The LAN text the save sends for the fields as they stand.
    QByteArray lanConfigText() const;

    QEthernetCloudPwSet *cloudPasswordDialog() const { return m_cloudPwDlg; }
    NvrPageHost *host() const { return m_host; }
    Ui::QSysCnfEthernetSetting *form() const { return ui.get(); }

signals:
    // The current recorder's cloud password, read from its 2515 reply.
    void cloudPasswordRead(const QString &password);
    // A 2515 reply of the current recorder has been read.
    void cloudConfigRead();

private slots:
    void onSaveBtnClicked();
    void onCloudPwSetBtnClicked();
    void CmbBoxVAutoGetIP();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reply 2005's fields and Apply, as before the recorder's reply.
    void clearAddressFields();
    void setAddressFieldsEnabled(bool enabled);
    bool checkEntries();

    std::unique_ptr<Ui::QSysCnfEthernetSetting> ui;
    QEthernetCloudPwSet *m_cloudPwDlg = nullptr; // child
    int m_item = 0;
    QByteArray m_login;       // the recorder's Login value, sent back as received
    bool m_replyRead = false; // the current recorder's reply has filled the page
};
