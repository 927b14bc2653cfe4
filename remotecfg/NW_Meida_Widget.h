// "MediaStream Setup" (page 108): stream authentication, media access port
// and protocol, PTZ control port, web access port and, where the camera has
// it, the RTP packet size, from the media stream block (600). Saving sends a
// MediaStreamConfig text (620) after a question (the camera restarts its
// network); the dialog reports the camera's answer and then runs the network
// restart. Each port is checked against its label; while authentication is
// off the disabled access fields go back as the camera gave them. Default
// puts the factory ports into the form only. GUI thread only.
#pragma once

#include "devconfig/NetworkBlocks.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <memory>
#include <string>

class PushButton;
class QComboBox;
class QGroupBox;
class QLineEdit;

class NW_Meida_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit NW_Meida_Widget(QWidget *parent);
    ~NW_Meida_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // An accepted save: the cache holds what it sent (the camera's state).
    bool saveAnswered(int cmd, bool accepted) override;
    int setDevCapability(const DevCapability *capability) override;
    // Fills the form from the cache's media stream fields (after a parsed 600).
    void onRefreshUI();

public slots:
    void onSaveBtnClicked();
    void onDefaultParameterBtnClicked();
    void onClickedComboBoxChangeAuth(int index);

private:
    void initUI();
    void setAccessEnabled(bool enabled);

    QGroupBox *m_groupBox = nullptr;
    QComboBox *m_authCombo = nullptr;
    QLineEdit *m_videoPortEdit = nullptr;
    QComboBox *m_protocolCombo = nullptr;
    QLineEdit *m_ptzPortEdit = nullptr;
    QLineEdit *m_webPortEdit = nullptr;
    QLineEdit *m_packetSizeEdit = nullptr; // only with RTP_PACKET_SIZE_ADD
    PushButton *m_defaultButton = nullptr;
    PushButton *m_saveButton = nullptr;

    std::string m_auth, m_videoPort, m_rtpOverRtsp, m_ptzPort, m_webPort, m_packetSize;
    std::unique_ptr<DevCapability> m_devCap; // the page's copy, from setDevCapability
    bool m_uiBuilt = false;
    MediaStreamBlock m_sent; // the save waiting for its answer (device bytes)
};
