// "System Maintain" (page 504): simple recovery (keeps network and
// passwords), full recovery to factory settings, reboot and, when the
// client's settings have factory mode set, the hardware default recovery.
// Nothing is read from the camera; each button asks the operator first and
// reports the camera's answer. The hardware default recovery runs 1002, 1100
// and 1007 one after the other, each only after the camera accepted the one
// before, and names the step that failed. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QVector>

class PushButton;
class QLabel;

class SY_SystemMaintain_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    // factoryMode: -1 reads it from the settings of the user "admin".
    explicit SY_SystemMaintain_Widget(QWidget *parent, int factoryMode = -1);
    ~SY_SystemMaintain_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    bool hasHardwareDefault() const { return m_factoryMode; }

public slots:
    void onSimpleRecoveryBtnClicked();
    void onFullRecoveryBtnClicked();
    void onRebootBtnClicked();
    void onHardwareDefaultsRecoveryBtnClicked();

private:
    void initUI();
    // Asks, then sends the first control of the steps.
    void run(const QString &question, const QVector<int> &steps);
    void sendNext();

    PushButton *m_btnSimpleRecovery = nullptr;
    PushButton *m_btnFullRecovery = nullptr;
    PushButton *m_btnReboot = nullptr;
    PushButton *m_btnHwDefRecovery = nullptr;
    QLabel *m_lblHwDefRecovery = nullptr;
    bool m_factoryMode = false;
    QVector<int> m_steps;      // controls still to send, the one awaited first
    bool m_inSequence = false; // the hardware default recovery is past its first step
};
