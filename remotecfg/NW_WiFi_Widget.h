// "WiFi Setup": the camera's wireless interface (switch, network name, MAC
// mode, channel region, rate, encryption, addressing, ping watchdog) from the
// Wi-Fi block (306), a search for access points (1050) listed in a sortable
// table whose rows are copied into the form when clicked, and the save of
// the whole WIFIConfig element (326). With the switch off the save sends
// the camera's own values back with Enable "0". Not hosted by the dialog
// (see NW_AccessPage). GUI thread only.
#pragma once

#include "remotecfg/NW_AccessPage.h"

#include <QModelIndex>

#include <string>

class PushButton;
class QComboBox;
class QHeaderView;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;

class NW_WiFi_Widget : public NW_AccessPage
{
    Q_OBJECT
public:
    explicit NW_WiFi_Widget(QWidget *parent);

    // 1050: the search table from the cache's access point list; any other
    // number: the form from the cache's Wi-Fi fields (onReloadUI).
    void onRefreshUI(int cmd) override;
    void onReloadUI();
    // Enables or disables the 18 form controls after the switch.
    void setControlsEnabled(bool enabled);
    bool isSearching() const;

    // Whether a WEP key of that many bytes is one the camera takes.
    static bool validWepKeyLength(int bytes);

public slots:
    void onClickedComboBoxStartWiFi(int index);
    void onClickedComboBoxWorkMode(int) {}
    void onClickedComboBoxMacMode(int) {}
    void onClickedComboBoxChannelRegion(int) {}
    void onClickedComboBoxTrafficRate(int) {}
    void onClickedComboBoxAuthMode(int) {}
    void onClickedComboBoxKeyIndex(int) {}
    void onClickedComboBoxStartPingDog(int index);
    void onClickedComboBoxKeyType(int) {}
    void onClickedComboBoxEncryptMethod(int index);
    void onClickedComboBoxPingInterval(int) {}
    void onClickedComboBoxMaxTimeOutCount(int) {}
    void onClickedComboBoxDHCPFunc(int index);
    void onWifiSearchSort(int column);
    void onSearchWifiBtnClicked();
    void onSaveBtnClicked();
    void onTableViewClicked(const QModelIndex &index);

protected:
    int blockCommand() const override;
    bool takeReply(int cmd, bool failed, const char *xml) override;

private:
    void initUI();
    // The method rule: refills the cipher and authentication combos for the
    // method (keeping the chosen texts where the new items have them) and
    // sets what the method enables.
    void applyMethodRule(int method);
    void endSearch(const QString &message);
    bool checkAddress(QLineEdit *edit, bool allowZero, const char *message);

    QComboBox *m_comboBoxStartWiFi = nullptr;
    QComboBox *m_comboBoxWorkMode = nullptr;
    QLineEdit *m_lineEditEssid = nullptr;
    QComboBox *m_comboBoxMacMode = nullptr;
    QComboBox *m_comboBoxChannelRegion = nullptr;
    QComboBox *m_comboBoxTrafficRate = nullptr;
    QComboBox *m_comboBoxEncryptMethod = nullptr;
    QComboBox *m_comboBoxKeyType = nullptr;
    QComboBox *m_comboBoxAuthMode = nullptr;
    QLineEdit *m_lineEditKey = nullptr;
    QComboBox *m_comboBoxKeyIndex = nullptr;
    QComboBox *m_comboBoxDHCPFunc = nullptr;
    QLineEdit *m_lineEditIPAddress = nullptr;
    QLineEdit *m_lineEditNetmask = nullptr;
    QLineEdit *m_lineEditGateway = nullptr;
    QComboBox *m_comboBoxStartPingDog = nullptr;
    QLineEdit *m_lineEditPingAddress = nullptr;
    QComboBox *m_comboBoxPingInterval = nullptr;
    QComboBox *m_comboBoxMaxTimeOutCount = nullptr;

    QStandardItemModel *m_searchModel = nullptr;
    QHeaderView *m_searchHeader = nullptr;
    QTableView *m_searchView = nullptr;
    PushButton *m_searchButton = nullptr;
    PushButton *m_saveButton = nullptr;
    QTimer *m_searchTimer = nullptr;   // running while a search waits for its answer
    int m_sortState[4] = {0, 0, 0, 0}; // 1 last sorted descending, 2 ascending
};
