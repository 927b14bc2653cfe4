// "Time Setup" (page 501): where the camera takes its time from (by hand,
// an NTP server, the cloud server), its time zone, the NTP server, the time
// to set by hand (optionally following this computer's clock) and the
// daylight-saving rule; block 202, saved with 222. In the manual mode a save
// whose time the operator changed (or that follows the local clock) first
// sets the camera's clock with the control 1005 and sends 222 once the
// camera accepted it. The NTP fields are checked only while they are shown;
// the daylight-saving rows are shown only to a camera with dst_support. A
// value the controls cannot show (a time zone or rule part without an item)
// and every field the operator cannot change go back as the camera gave
// them. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include "remotecfg/SystemPageKit.h"

#include <QDateTime>

#include <functional>
#include <memory>

class PushButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTimer;

class SY_ClockTime_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    SY_ClockTime_Widget(QWidget *parent, const DevCapability *dev);
    ~SY_ClockTime_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    // Reply 202; false when it is not a TimeConfig.
    bool parseTimeConfig(const char *xml, int cmd);

    QString getDstStartTime() const;
    QString getDstEndTime() const;
    void setDstStartTime(const QString &text);
    void setDstEndTime(const QString &text);
    // The texts a save sends now: the block (222) and the clock (1005).
    QByteArray timeConfigText() const;
    QByteArray clockText() const;

    // The local clock the page reads (tests give a fixed one); null restores it.
    static void setClockSource(std::function<QDateTime()> clock);

private slots:
    void onClickedComboBoxRefreshMode(int index);
    void onClickedComboBoxDSTEnable(int index);
    void onSaveBtnClicked();
    void onCheckBoxClicked(bool bClicked);

private:
    void initUI();
    // The rule's controls (start, end, offset), without the switch.
    QList<QWidget *> dstRuleControls() const;
    void setDstControlsEnabled(bool on);
    void setShownTime(const QDateTime &time);
    static QDateTime localNow();
    bool dstFromForm() const;
    bool checkNtpFields();
    // What a TimeConfig element (the camera's reply, or a save it accepted)
    // says the camera holds.
    void rememberCamera(const QDomElement &root);

    QComboBox *m_cbxUpdateMode = nullptr;
    QComboBox *m_cbxTimeZone = nullptr;
    QLabel *m_lblBlank = nullptr;
    QLabel *m_lblNtp[3] = {};
    QLabel *m_lblDst[4] = {}; // enable, start, end, offset
    QLineEdit *m_editNtpServerIP = nullptr;
    QLineEdit *m_editNtpServerPort = nullptr;
    QLineEdit *m_editRefreshInterval = nullptr;
    QLabel *m_lblTime = nullptr;
    QDateTimeEdit *m_dtEditTime = nullptr;
    QCheckBox *m_chkSyncLocalTime = nullptr;
    QComboBox *m_cbxEnableDST = nullptr;
    QComboBox *m_cbxDSTStartMonth = nullptr, *m_cbxDSTStartWeek = nullptr,
              *m_cbxDSTStartDay = nullptr;
    QDateTimeEdit *m_timeEditDSTStart = nullptr;
    QComboBox *m_cbxDSTEndMonth = nullptr, *m_cbxDSTEndWeek = nullptr, *m_cbxDSTEndDay = nullptr;
    QDateTimeEdit *m_timeEditDSTEnd = nullptr;
    QComboBox *m_cbxDSTOffset = nullptr;
    PushButton *m_btnSave = nullptr;

    std::unique_ptr<DevCapability> m_devCapability; // the page's own copy
    QTimer *m_clockTimer = nullptr;                 // follows the local clock (child "clockTimer")
    // What the last reply gave, sent back for what the operator cannot
    // change or the controls cannot show.
    QString m_receivedZone, m_receivedNtp[3];
    DstRule m_receivedStart, m_receivedEnd;
    QString m_receivedDst[4]; // Enable, StartTime, EndTime, Delta; empty without a DST element
    bool m_dstReceived = false;
    bool m_uiBuilt = false;
    bool m_timeTouched = false; // the operator changed the time since the last reply
    bool m_settingTime = false; // the page itself is setting the time field
    QByteArray m_pendingBlock;  // 222 to send once the camera accepted 1005
    QByteArray m_sentBlock;     // the 222 waiting for its answer
};
