// "Network Status" (page 100, read-only): the camera's live network state
// from the network status report (1026) in three boxes: the wired interface
// with the pairing QR code beside it, the wireless interface (when the camera
// reports one) and the cloud log-in state with the cloud id. The pairing code
// holds the camera's cloud log-in, so it is drawn only when the operator asks
// for it ("Show Pairing Code", after a warning), and again hidden on the next
// refresh. The cloud id can
// be copied; when the camera's cloud function is off, Enable opens the cloud
// host page. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QVector>

class PushButton;
class QGroupBox;
class QLabel;

class NW_NetWorkStatus_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NW_NetWorkStatus_Widget(QWidget *parent);
    ~NW_NetWorkStatus_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *capability) override;
    // Fills the page from the cache (after a parsed 1026).
    void onRefreshUI();

    // Makes the pairing link of the camera's cloud log-in and offers it
    // through the "Show Pairing Code" button; nothing when the app address
    // setting is empty or the log-in is too long.
    void makeAppQrCode(const QByteArray &cloudId, const QByteArray &cloudPassword);
    // "user:password@id" scrambled (CloudLoginCode.h); empty when too long.
    static QByteArray
    encodeCloudLogin(const QByteArray &cloudId, const QByteArray &user, const QByteArray &password);
    // The app-download address with the code in place of its one "%s"; empty
    // when the format has not exactly one "%s" or the address would not fit
    // 1024 bytes.
    static QByteArray appDownloadAddress(const QString &format, const QByteArray &code);
    void showQrCode(const QString &text);
    // The cloud id without the cloud service's suffix (cut only where the
    // suffix follows at least one character).
    static QString displayCloudId(const QString &id, const QString &suffix);

    // Widgets for tests and screenshots.
    QLabel *qrCodeLabel() const { return m_qrLabel; }
    QGroupBox *wirelessBox() const { return m_wirelessBox; }
    PushButton *enableButton() const { return m_enableButton; }
    PushButton *copyButton() const { return m_copyButton; }
    PushButton *pairingButton() const { return m_pairingButton; }

public slots:
    void onCopyBtnClicked();
    void onOpenCloudClicked();
    // Asks (the code gives away the camera's cloud log-in), then draws it.
    void onShowPairingCodeClicked();

private:
    void initUI();
    void initWirelessUI();
    void hidePairingCode();

    RemoteConfigSetting *m_parentDialog = nullptr; // the dialog (owns the page)
    QGroupBox *m_wiredBox = nullptr;
    QGroupBox *m_wirelessBox = nullptr;
    QGroupBox *m_cloudBox = nullptr;
    QVector<QLabel *> m_wiredValues;    // MAC, IP type, IP, gateway, mask, DNS1, DNS2
    QVector<QLabel *> m_wirelessValues; // thirteen, in the box's row order
    QLabel *m_qrLabel = nullptr;
    QLabel *m_loginStatusLabel = nullptr;
    QLabel *m_cloudIdLabel = nullptr;
    PushButton *m_enableButton = nullptr;
    PushButton *m_copyButton = nullptr;
    PushButton *m_pairingButton = nullptr;
    QByteArray m_pairingLink; // the link the button draws; empty: nothing offered
    bool m_uiBuilt = false;
};
