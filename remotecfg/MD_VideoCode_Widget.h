// "Video Encode" (page 302): encode format, resolution, bitrate control, I
// frame interval, bitrate and frame rate of the main and the sub stream, the
// base profile, the wide-dynamic-range mode with its daily window and the
// private-data switch. The lists come from the camera's capability reply
// (1031), which the page asks for first; its reply then asks for the values
// (501). Save checks each I frame interval against its label (1-200) and
// each bitrate against the range of the camera's entry for the shown format
// and resolution (the range the label shows), naming the stream and field,
// then sends an Encode text (523); the dialog reports the camera's answer.
// GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"
#include "remotecfg/VideoCapTable.h"

#include <QByteArray>

#include <memory>
#include <string>

class PushButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class NDX_VideoView_RmCfg;

class MD_VideoCode_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_VideoCode_Widget(QWidget *parent, const DevCapability *device = nullptr);
    ~MD_VideoCode_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *device) override;
    void startPreview() override;
    void stopPreview() override;

    // The capability reply is in the cache: the lists are rebuilt from it
    // and the values (501) are asked for.
    void onRefreshUI_1();
    // The values (501) are in the cache: the controls show them.
    void onRefreshUI_2();
    void setIpcType(int type) { m_ipctype = type; }
    int ipcType() const { return m_ipctype; }

    const VideoCapTable &capTable() const { return m_capEntries; }
    NDX_VideoView_RmCfg *mainView() const { return m_videoViewMain; }
    NDX_VideoView_RmCfg *subView() const { return m_videoViewSub; }
    // The Encode text a save would send, or empty (with the message shown)
    // when a value is refused.
    QByteArray buildEncodeText();

public slots:
    void onClickedComboBoxMainPixel(int index);
    void onClickedComboBoxSubPixel(int index);
    void onClickedComboBoxMainCodeFormat(int index);
    void onClickedComboBoxSubCodeFormat(int index);
    void onClickedComboBoxMainFrameRate(int index);
    void onClickedComboBoxSubFrameRate(int index);
    void onClickedComboBoxWdrMode(int index);
    void onDefualtParBtnClicked();
    void onSaveBtnClicked();
    void onCheckBoxClicked(bool bClicked);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct StreamControls
    {
        QComboBox *format = nullptr;
        QComboBox *resolution = nullptr;
        QComboBox *bitRateControl = nullptr;
        QLineEdit *iFrame = nullptr;
        QLineEdit *bitRate = nullptr;
        QLabel *bitRateRange = nullptr;
        QComboBox *frameRate = nullptr;
        // The bitrate range the label shows, from the capability entry of
        // the shown format and resolution: what a save checks.
        int minBitRate = 0, maxBitRate = 0;
    };

    void initUI();
    // The resolution rule of one stream (0 main, 1 sub).
    void applyResolution(int stream);
    // The frame-rate list from min to the upper bound (the sub stream never
    // above the main list's last number).
    void fillFrameRates(int stream, const VideoCapEntry &entry, int upper);
    int mainFrameRateTop() const;
    // Shows and keeps the stream's bitrate range; the edit takes as many
    // digits as the largest bitrate has.
    void setBitRateRange(int stream, int minimum, int maximum);
    StreamControls &controls(int stream) { return stream == 0 ? m_main : m_sub; }
    bool wdrTimes() const;

    std::unique_ptr<DevCapability> m_devCapability;
    VideoCapTable m_capEntries;
    std::string m_capListText, m_capListV2Text;
    int m_defaultPrivateDataIndex = 0;
    int m_ipctype = 101;
    bool m_uiBuilt = false;
    int m_timerId = 0;

    QGroupBox *m_grpEncode = nullptr;
    QGroupBox *m_grpAdvanced = nullptr;
    QGroupBox *m_grpButtons = nullptr;
    QGroupBox *m_grpPreview = nullptr;
    StreamControls m_main, m_sub;
    QComboBox *m_cbBoxBaseProfile = nullptr;
    QComboBox *m_cbBoxWdrMode = nullptr;
    QTimeEdit *m_timeEditWdrStart = nullptr;
    QTimeEdit *m_timeEditWdrEnd = nullptr;
    QComboBox *m_cbBoxPrivateData = nullptr;
    QCheckBox *m_chkBoxMainStream = nullptr;
    PushButton *m_btnDefault = nullptr;
    PushButton *m_btnSave = nullptr;
    NDX_VideoView_RmCfg *m_videoViewMain = nullptr; // previews of the two streams
    NDX_VideoView_RmCfg *m_videoViewSub = nullptr;
};
