// "Ethernet Setup" (page 101): the camera's wired network settings from the
// LAN block (305). The operator changes them, the page checks them and sends
// a LANConfig text (325); once the camera has accepted it, the dialog runs
// the network restart (1027). A new address makes the dialog tell the
// operator to log the camera in there. GUI thread only.
#pragma once

#include "devconfig/NetworkBlocks.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <memory>
#include <string>

class PushButton;
class QComboBox;
class QGroupBox;
class QLineEdit;

class NW_Ethernet_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NW_Ethernet_Widget(QWidget *parent);
    ~NW_Ethernet_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // An accepted save: the cache holds what it sent (the camera's state).
    bool saveAnswered(int cmd, bool accepted) override;
    int setDevCapability(const DevCapability *capability) override;
    // Fills the form from the cache's LAN fields (after a parsed 305).
    void onRefreshUI();
    // The address of the last save when it differs from the one the camera
    // was logged in at; empty otherwise.
    QString changedAddress() const { return m_changedAddress; }

    // A dotted address: four decimal parts 0-255 without leading zeros, the
    // first not 0, the last not 0 unless allowZero (the subnet mask).
    static bool checkIpAddress(const QString &text, bool allowZero);
    // 17 characters of hexadecimal digits and colons, two digits before
    // every colon.
    static bool checkMacAddress(const QString &text);

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxStartDHCP(int index);
    void onClickedComboBoxAllNet(int index);

private:
    void initUI();
    void setAddressEditsEnabled(bool enabled);
    bool fail(const char *message);

    QGroupBox *m_groupBox = nullptr;
    QLineEdit *m_macEdit = nullptr;
    QComboBox *m_allNetCombo = nullptr; // only with ALL_NET_CONNECT
    QComboBox *m_dhcpCombo = nullptr;
    QLineEdit *m_ipEdit = nullptr;
    QLineEdit *m_gatewayEdit = nullptr;
    QLineEdit *m_netmaskEdit = nullptr;
    QLineEdit *m_dns1Edit = nullptr;
    QLineEdit *m_dns2Edit = nullptr;
    QLineEdit *m_mtuEdit = nullptr; // only with NETWORK_MTU_ADD
    PushButton *m_saveButton = nullptr;

    std::string m_mac, m_dhcp, m_ip, m_netmask, m_gateway, m_dns1, m_dns2, m_allNetConnect, m_mtu;
    LanConfigBlock m_sent; // the save waiting for its answer (device bytes)
    bool m_uiBuilt = false;
    std::unique_ptr<DevCapability> m_devCap; // the page's copy, from setDevCapability
    QString m_changedAddress;
};
