// "Audio Capture" (page 304, cameras with audio_support): the capture volume
// of the media block (500), saved as a Capture text (527) once it is a whole
// number 1..100; the dialog reports the camera's answer. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class PushButton;
class QGroupBox;
class QLineEdit;

class MD_AudioCollect_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_AudioCollect_Widget(QWidget *parent);
    ~MD_AudioCollect_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    void onRefreshUI();

public slots:
    void onSaveAudioCollectBtnClicked();

private:
    void initUI();

    QGroupBox *m_grpAudioCapture = nullptr;
    QLineEdit *m_editVolume = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
};
