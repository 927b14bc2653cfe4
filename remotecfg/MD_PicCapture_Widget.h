// "Picture Capture" (page 303, cameras with picture_capture): snapshots on
// or off, their stream, quality (20..100) and speed (1..2 a second) from the
// media block's JpegConfig (500), saved as a JpegConfig text (526); the
// dialog reports the camera's answer. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class PushButton;
class QComboBox;
class QGroupBox;
class QLineEdit;

class MD_PicCapture_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_PicCapture_Widget(QWidget *parent);
    ~MD_PicCapture_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // An accepted save: the cache holds what it sent (the camera's state).
    bool saveAnswered(int cmd, bool accepted) override;
    void onRefreshUI();

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxEnableImgCapture(int index);
    void onClickedComboBoxChangeImgSource(int index);

private:
    void send(int enable, int stream, int quality, int speed);
    void initUI();

    QGroupBox *m_grpPicCapture = nullptr;
    QComboBox *m_cbxEnable = nullptr;
    QComboBox *m_cbxSource = nullptr;
    QLineEdit *m_editQuality = nullptr;
    QLineEdit *m_editSpeed = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
    int m_sent[4] = {}; // enable, stream, quality, frame rate of the save waiting
};
