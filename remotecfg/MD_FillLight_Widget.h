// "Fill Light" (page 306, cameras with a light board): light type, light
// control and brightness of the light block (1300). The rows follow the
// board of the capability record given before the first fill: a double PWM
// board shows type, control (with LightBoard_LightCtrl_IPC) and brightness;
// a single PWM board control and brightness; a control-only board control.
// Saving sends a LightConfig text (1301) with the hidden rows' values too;
// a shown combo box without an item is refused, a hidden one sends the value
// the camera gave. The dialog reports the camera's answer. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <memory>

class PushButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;

class MD_FillLight_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit MD_FillLight_Widget(QWidget *parent);
    ~MD_FillLight_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *capability) override;
    void onRefreshUI();

    enum Row { TypeRow = 1, ControlRow = 2, BrightnessRow = 4 };
    // The rows a board shows (a mask of Row).
    static int rowsOf(bool doublePwm, bool singlePwm, bool lightCtrl);

private slots:
    void onSetLightBrightnessValue(int value);
    void onSaveBtnClicked();
    void onDefaultBtnClicked();

private:
    void initUI();
    // The combo box's index, or the value received when it is hidden and
    // shows no item; false (with the message) for a shown one without item.
    bool comboValue(QComboBox *combo, int received, const QString &field, int &value);

    QGroupBox *m_grpFillLight = nullptr;
    QComboBox *m_cbxLightType = nullptr;
    QComboBox *m_cbxLightControl = nullptr;
    QSlider *m_sliderBrightness = nullptr;
    QLineEdit *m_editBrightness = nullptr;
    PushButton *m_btnDefault = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
    int m_rows = 0;
    std::unique_ptr<DevCapability> m_devCapability;
};
