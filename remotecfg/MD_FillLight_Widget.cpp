/*
 * Builds the fill-light page with only the rows the light board has, and saves the light block.
 * setDevCapability keeps a copy of the capability record. initUI reads that copy once through
 * rowsOf to show or hide the type, control and brightness rows. onRefreshUI sets the controls from
 * the cached block, and Save turns them back into the block's values, using the cached value where
 * a row is hidden.
 */
#include "remotecfg/MD_FillLight_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/MediaSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

MD_FillLight_Widget::MD_FillLight_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_FillLight_Widget::~MD_FillLight_Widget() = default;

int MD_FillLight_Widget::rowsOf(bool doublePwm, bool singlePwm, bool lightCtrl)
{
    // Double PWM wins over single PWM, and lightCtrl adds the control row only on those boards.
    // For example, double without lightCtrl gives 1|4 = 5, single with it gives 2|4 = 6, and
    // neither gives 2 whatever lightCtrl says.
    const int control = lightCtrl ? ControlRow : 0;
    if (doublePwm)
        return TypeRow | control | BrightnessRow;
    if (singlePwm)
        return control | BrightnessRow;
    return ControlRow;
}

void MD_FillLight_Widget::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    requestBlock(CMD_LIGHT_CONFIG);
}

int MD_FillLight_Widget::setDevCapability(const DevCapability *capability)
{
    // The copy is kept for initUI, which runs once, so a record given after the first fill changes
    // no rows.
    return copyCapability(capability, m_devCapability);
}

void MD_FillLight_Widget::initUI()
{
    const DevCapability *c = m_devCapability.get();
    // With no capability record, only the control row is shown.
    m_rows = c ? rowsOf(c->LightBoard_DoublePWM_IPC,
                        c->LightBoard_SinglePWM_IPC,
                        c->LightBoard_LightCtrl_IPC)
               : int(ControlRow);
    m_grpFillLight = makeConfigBox(this, tr("FillLight Set"), 550, 120);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 0, 0, 0);
    grid->setSpacing(10);
    auto *boxLayout = new QVBoxLayout(m_grpFillLight);
    boxLayout->addLayout(grid);
    boxLayout->addStretch();

    auto *typeLabel = new QLabel(tr("LightType"), m_grpFillLight);
    m_cbxLightType = new QComboBox(m_grpFillLight);
    m_cbxLightType->setFixedWidth(200);
    m_cbxLightType->addItems(
            {tr("Intelligent dougle light"), tr("infrared mode"), tr("White light mode")});
    auto *controlLabel = new QLabel(tr("LightControl"), m_grpFillLight);
    m_cbxLightControl = new QComboBox(m_grpFillLight);
    m_cbxLightControl->setFixedWidth(200);
    m_cbxLightControl->addItems({tr("Automatic"), tr("Manual")});
    auto *brightnessLabel = new QLabel(tr("LightBrightness"), m_grpFillLight);
    auto *holder = new QWidget(m_grpFillLight);
    holder->setFixedSize(200, 20);
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    m_sliderBrightness = new QSlider(Qt::Horizontal, holder);
    m_sliderBrightness->setRange(0, 100);
    m_editBrightness = new QLineEdit(holder);
    m_editBrightness->setReadOnly(true);
    holderRow->addWidget(m_sliderBrightness, 8);
    holderRow->addWidget(m_editBrightness, 1);
    m_cbxLightType->setObjectName(QStringLiteral("lightType"));
    m_cbxLightControl->setObjectName(QStringLiteral("lightControl"));
    m_sliderBrightness->setObjectName(QStringLiteral("brightness"));
    m_editBrightness->setObjectName(QStringLiteral("brightnessValue"));

    const struct
    {
        int row;
        QWidget *label;
        QWidget *control;
    } rows[] = {{TypeRow, typeLabel, m_cbxLightType},
                {ControlRow, controlLabel, m_cbxLightControl},
                {BrightnessRow, brightnessLabel, holder}};
    int gridRow = 0;
    for (const auto &r : rows) {
        // Rows outside the mask are hidden and take no grid row, so the shown rows stack without
        // gaps.
        if (!(m_rows & r.row)) {
            r.label->hide();
            r.control->hide();
            continue;
        }
        grid->addWidget(r.label, gridRow, 0);
        grid->addWidget(r.control, gridRow, 1);
        // An empty label spanning columns 2 and 3 fills the rest of each shown row.
        grid->addWidget(new QLabel(QString(), m_grpFillLight), gridRow, 2, 1, 2);
        ++gridRow;
    }

    m_btnDefault = makeSkinButton(this, tr("Default"));
    m_btnSave = makeSkinButton(this, tr("Save"));
    m_btnDefault->setObjectName(QStringLiteral("default"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->addWidget(m_btnDefault);
    buttonRow->addWidget(m_btnSave);
    buttonRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_grpFillLight);
    layout->addLayout(buttonRow);
    layout->addStretch();

    connect(m_sliderBrightness,
            &QSlider::valueChanged,
            this,
            &MD_FillLight_Widget::onSetLightBrightnessValue);
    // Connected before setting 50 so the read-only edit shows the slider's starting value.
    m_sliderBrightness->setValue(50);
    onSetLightBrightnessValue(50);
    connect(m_btnDefault, &QPushButton::clicked, this, &MD_FillLight_Widget::onDefaultBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_FillLight_Widget::onSaveBtnClicked);
    m_uiBuilt = true;
}

void MD_FillLight_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const LightConfigBlock &l = RemoteConfigData::instance()->light;
    // A cached index with no matching item leaves the combo with no current item (-1); comboValue
    // checks for this case on save.
    m_cbxLightType->setCurrentIndex(l.m_LightMode_LightConfig);
    m_cbxLightControl->setCurrentIndex(l.m_LightCtrl_LightConfig);
    m_sliderBrightness->setValue(l.m_LightVal_LightConfig); // the slider keeps 0..100
}

void MD_FillLight_Widget::onSetLightBrightnessValue(int)
{
    m_editBrightness->setText(QString::number(m_sliderBrightness->value()));
}

void MD_FillLight_Widget::onDefaultBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Only the shown controls change; nothing is sent until Save.
    m_cbxLightType->setCurrentIndex(0);
    m_cbxLightControl->setCurrentIndex(0);
    m_sliderBrightness->setValue(50);
}

bool MD_FillLight_Widget::comboValue(QComboBox *combo,
                                     int received,
                                     const QString &field,
                                     int &value)
{
    // A hidden combo that has an item sends that item's index, which onRefreshUI set from the same
    // cached value.
    if (combo->currentIndex() >= 0) {
        value = combo->currentIndex();
        return true;
    }
    // isHidden is true for the rows initUI hid, so a hidden combo without an item sends the
    // camera's value unchanged.
    if (combo->isHidden()) {
        value = received;
        return true;
    }
    // A shown combo without an item is passed to requireComboItem, and a false result stops the
    // save.
    return requireComboItem(this, combo, field);
}

void MD_FillLight_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const LightConfigBlock &l = RemoteConfigData::instance()->light;
    int mode = 0;
    int control = 0;
    // The control combo is checked only when the type combo passed, so at most one refusal is
    // shown.
    if (!comboValue(m_cbxLightType, l.m_LightMode_LightConfig, tr("LightType"), mode)
        || !comboValue(m_cbxLightControl, l.m_LightCtrl_LightConfig, tr("LightControl"), control))
        return;
    qCDebug(lcRemoteCfg, "MD_FillLight_Widget save handle=%d", m_loginHandle);
    // A hidden brightness row sends what the camera gave, not what the
    // slider made of it (it holds 0..100 only).
    const int brightness = m_sliderBrightness->isVisibleTo(this) ? m_sliderBrightness->value()
                                                                 : l.m_LightVal_LightConfig;
    saveConfig(CMD_SET_LIGHT_CONFIG, buildLightConfigText(mode, control, brightness));
}
