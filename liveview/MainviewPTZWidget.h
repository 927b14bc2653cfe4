// The pan-tilt-zoom panel under the device list: direction, zoom, focus and
// iris buttons that steer the camera of the grid's selected cell while held
// down, a speed slider, an automatic-pan button, and the preset page. It
// keeps the last preset list the device reported. GUI thread only.
#pragma once

#include "liveview/PtzPresetName.h"

#include <QWidget>

struct DeviceStatusRecord;
struct LiveDevice;
class AddPresetDlg;
class MainviewDeviceList;
class PTZPresetWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;

class MainviewPTZWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainviewPTZWidget(MainviewDeviceList *parent = nullptr);
    ~MainviewPTZWidget() override;

    // The selected cell's record: 0; -1 when the page cannot be reached;
    // -2 when the cell is free.
    int currentChannel(LiveDevice **out) const;
    // With 1: the preset page is shown with the current channel and the
    // kept preset list.
    void showPresetPage(int show);
    // Device status 21 (the preset list) of the current channel's device.
    void onPresetListReply(const DeviceStatusRecord *record);

    int speed() const { return m_speed; }
    bool isAutoRunning() const { return m_autoRunning; }
    const VEC_PTZPRESET &presetList() const { return m_presets; }
    PTZPresetWidget *presetPage() const { return m_presetPage; }
    QSlider *speedSlider() const { return m_sldSpeed; }
    QStackedWidget *pageStack() const { return m_PTZStackedWidget; }

protected:
    void paintEvent(QPaintEvent *event) override;

public slots:
    void on_m_btnUp_pressed();
    void on_m_btnUp_released();
    void on_m_btnLeftUp_pressed();
    void on_m_btnLeftUp_released();
    void on_m_btnRightUp_pressed();
    void on_m_btnRightUp_released();
    void on_m_btnLeft_pressed();
    void on_m_btnLeft_released();
    void on_m_btnAuto_clicked();
    void on_m_btnRight_pressed();
    void on_m_btnRight_released();
    void on_m_btnLeftDown_pressed();
    void on_m_btnLeftDown_released();
    void on_m_btnDown_pressed();
    void on_m_btnDown_released();
    void on_m_btnRightDown_pressed();
    void on_m_btnRightDown_released();
    void on_m_btnLightAdd_pressed();
    void on_m_btnLightAdd_released();
    void on_m_btnLightSub_pressed();
    void on_m_btnLightSub_released();
    void on_m_btnFocusAdd_pressed();
    void on_m_btnFocusAdd_released();
    void on_m_btnFocusSub_pressed();
    void on_m_btnFocusSub_released();
    void on_m_btnRangeAdd_pressed();
    void on_m_btnRangeAdd_released();
    void on_m_btnRangeSub_pressed();
    void on_m_btnRangeSub_released();
    void on_m_btnPreset_clicked();
    void on_m_btnAdvancePtz_clicked();
    void setsldSpeedValue(int value);
    int AnalyzeData(const char *pData, VEC_PTZPRESET &vecPreset);

private:
    QPushButton *makeButton(const char *name,
                            const QRect &geometry,
                            const char *normal,
                            const char *active,
                            const QString &tip);
    // Sends a text to the current channel; false when there is none.
    bool send(const QByteArray &text);
    void move(const char *name);
    void stop();

    PTZPresetWidget *m_presetPage = nullptr; // owned
    VEC_PTZPRESET m_presets;
    QSlider *m_sldSpeed = nullptr;
    QStackedWidget *m_PTZStackedWidget = nullptr;
    QLabel *m_lblAdvancePtz = nullptr;
    QComboBox *m_cbBAdvancePtz = nullptr;
    QPushButton *m_btnAdvancePtz = nullptr;
    MainviewDeviceList *m_list = nullptr; // the parent
    int m_speed = 5;
    bool m_autoRunning = false;
};
