/*
 * Builds the pan-tilt-zoom panel and turns its button presses into command texts for the device
 * bound to the grid's selected cell. Each press handler finds that device through
 * currentChannel(), builds a text with PtzCommands and hands it to sendPtz(); each release sends
 * the stop text. The slider's value, kept in m_speed, goes into every move text. Preset-list
 * replies are accepted only from the current channel's device, parsed into m_presets, and handed
 * to the preset page when it is shown.
 */
#include "liveview/MainviewPTZWidget.h"

#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/LiveDevice.h"
#include "device/PtzControl.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/PTZPresetWidget.h"
#include "liveview/PtzCommands.h"
#include "liveview/VideoForm.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/TextFit.h"

#include "zentrik.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

namespace {

constexpr int kBufferBytes = 256;

// Uses the client core's PtzControl when both exist, otherwise a temporary default-constructed
// one; the device's reply code is returned unchanged.
int sendPtz(const LiveDevice *device, const QByteArray &text)
{
    // The texts are formatted into the sender's 256-byte buffer.
    const QByteArray cut = text.left(kBufferBytes - 1);
    // left(255) leaves room for the terminating zero, so a 300-byte text reaches the sender as its
    // first 255 bytes.
    if (g_clientCore && g_clientCore->ptzControl())
        return g_clientCore->ptzControl()->sendXmlCmd(device, cut.constData());
    return PtzControl().sendXmlCmd(device, cut.constData());
}

} // namespace

MainviewPTZWidget::MainviewPTZWidget(MainviewDeviceList *parent)
    : QWidget(parent)
    , m_list(parent)
{
    // Every child gets an object name so that connectSlotsByName below can bind the
    // on_<name>_<signal> slots.
    setObjectName(QStringLiteral("MainviewPTZWidget"));
    resize(225, 405);
    setWindowTitle(g_appTitle);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);

    // The direction pad is a 3x3 grid of 26-pixel buttons at x 7, 39, 71 and y 7, 37, 69; the lens
    // column to its right uses x 120, 152, 184.
    makeButton(
            "m_btnLeftUp", {7, 7, 26, 26}, "ptz_leftUp.png", "ptz_leftUpA.png", tr("Upper left"));
    makeButton("m_btnUp", {39, 7, 26, 26}, "ptz_up.png", "ptz_upA.png", tr("Up"));
    makeButton("m_btnRightUp",
               {71, 7, 26, 26},
               "ptz_rightUp.png",
               "ptz_rightUpA.png",
               tr("Upper right"));
    makeButton("m_btnLeft", {7, 37, 26, 26}, "ptz_left.png", "ptz_leftA.png", tr("Left"));
    makeButton("m_btnAuto", {39, 37, 26, 26}, "ptz_auto.png", "ptz_autoA.png", tr("Auto"));
    makeButton("m_btnRight", {71, 37, 26, 26}, "ptz_right.png", "ptz_rightA.png", tr("Right"));
    makeButton("m_btnLeftDown",
               {7, 69, 26, 26},
               "ptz_leftDown.png",
               "ptz_leftDownA.png",
               tr("Left lower"));
    makeButton("m_btnDown", {39, 69, 26, 26}, "ptz_down.png", "ptz_downA.png", tr("Down"));
    makeButton("m_btnRightDown",
               {71, 69, 26, 26},
               "ptz_rightDown.png",
               "ptz_rightDownA.png",
               tr("Low right"));
    makeButton("m_btnLightAdd",
               {120, 7, 26, 26},
               "ptz_increase.png",
               "ptz_increaseA.png",
               tr("Exposure+"));
    // The middle buttons of the lens rows have no slot in this class; they carry an image and no
    // tooltip.
    makeButton("m_btnLight", {152, 7, 26, 26}, "ptz_light.png", "ptz_light.png", QString());
    makeButton("m_btnLightSub",
               {184, 7, 26, 26},
               "ptz_decrease.png",
               "ptz_decreaseA.png",
               tr("Exposure-"));
    makeButton("m_btnFocusAdd",
               {120, 37, 26, 26},
               "ptz_increase.png",
               "ptz_increaseA.png",
               tr("Focus+"));
    makeButton("m_btnFocus", {152, 37, 26, 26}, "ptz_focus.png", "ptz_focus.png", QString());
    makeButton("m_btnFocusSub",
               {184, 37, 26, 26},
               "ptz_decrease.png",
               "ptz_decreaseA.png",
               tr("Focus-"));
    makeButton("m_btnRangeAdd",
               {120, 69, 26, 26},
               "ptz_increase.png",
               "ptz_increaseA.png",
               tr("Aperture+"));
    makeButton("m_btnRange", {152, 69, 26, 26}, "ptz_range.png", "ptz_range.png", QString());
    makeButton("m_btnRangeSub",
               {184, 70, 26, 26},
               "ptz_decrease.png",
               "ptz_decreaseA.png",
               tr("Aperture-"));

    m_sldSpeed = new QSlider(Qt::Horizontal, this);
    m_sldSpeed->setObjectName(QStringLiteral("m_sldSpeed"));
    m_sldSpeed->setGeometry(39, 107, 140, 21);
    m_sldSpeed->setFocusPolicy(Qt::NoFocus);
    m_sldSpeed->setRange(1, 10);
    m_sldSpeed->setValue(5);
    // Connected after setValue(5), so that change emits nothing; m_speed starts at 5 to match the
    // slider.
    connect(m_sldSpeed, &QSlider::valueChanged, this, &MainviewPTZWidget::setsldSpeedValue);

    auto textButton = [this](const char *name, const QRect &geometry, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        return button;
    };
    // These text buttons are not kept in members; they are reached only through their object
    // names.
    textButton("m_btnPreset", {0, 166, 71, 24}, tr("Preset point"));
    // Track and cruise have no function.
    textButton("m_btnOrbit", {70, 166, 71, 24}, tr("Track"));
    textButton("m_btnCruise", {140, 166, 71, 24}, tr("cruise"));

    m_PTZStackedWidget = new QStackedWidget(this);
    m_PTZStackedWidget->setObjectName(QStringLiteral("m_PTZStackedWidget"));
    m_PTZStackedWidget->setGeometry(0, 190, 211, 211);
    auto *page3 = new QWidget(m_PTZStackedWidget);
    page3->setObjectName(QStringLiteral("page_3"));
    auto *page4 = new QWidget(m_PTZStackedWidget);
    page4->setObjectName(QStringLiteral("page_4"));
    m_PTZStackedWidget->addWidget(page3);
    m_PTZStackedWidget->addWidget(page4);
    // page_4 is current at first, so the area under the buttons stays blank until Preset is
    // clicked.
    m_PTZStackedWidget->setCurrentWidget(page4);
    // Made in the stack: moved there, it and its children would be polished again.
    m_presetPage = new PTZPresetWidget(this, m_PTZStackedWidget);
    m_PTZStackedWidget->addWidget(m_presetPage);

    // The advanced row stays hidden: its commands never reach a device.
    m_lblAdvancePtz = new QLabel(tr(" Advanced"), this);
    m_lblAdvancePtz->setObjectName(QStringLiteral("m_lblAdvancePtz"));
    m_lblAdvancePtz->setGeometry(3, 140, 54, 12);
    m_cbBAdvancePtz = new QComboBox(this);
    m_cbBAdvancePtz->setObjectName(QStringLiteral("m_cbBAdvancePtz"));
    m_cbBAdvancePtz->setGeometry(62, 136, 111, 22);
    m_btnAdvancePtz = makeButton(
            "m_btnAdvancePtz", {180, 135, 26, 26}, "ActionBtn.png", "ActionBtnA.png", QString());
    m_lblAdvancePtz->hide();
    m_cbBAdvancePtz->hide();
    m_btnAdvancePtz->hide();

    // Must run after every named child exists; a button created later would not be bound to its
    // slot.
    QMetaObject::connectSlotsByName(this);
    TextFit::fitAll(this);
}

MainviewPTZWidget::~MainviewPTZWidget() = default;

QPushButton *MainviewPTZWidget::makeButton(const char *name,
                                           const QRect &geometry,
                                           const char *normal,
                                           const char *active,
                                           const QString &tip)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setText(QString());
    // The active image is passed for both of the last two states, so a pressed button and a
    // hovered button look alike.
    setPushButtonStyle(
            button, SkinPtz, QLatin1String(normal), QLatin1String(active), QLatin1String(active));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

// Follows m_list to its MainView, then to the video widget's selected cell, then to the cell's
// device. A bound cell without a device also gives -2, and *out is written only on success.
int MainviewPTZWidget::currentChannel(LiveDevice **out) const
{
    MainView *page = nullptr;
    if (m_list)
        m_list->getMainView(&page);
    if (!page || !page->videoWidget())
        return -1;
    VideoForm *cell = nullptr;
    page->videoWidget()->getSelectedCell(&cell, nullptr);
    if (!cell || !cell->isBound())
        return -2;
    LiveDevice *device = nullptr;
    cell->getDevice(&device);
    if (!device)
        return -2;
    if (out)
        *out = device;
    return 0;
}

// True only means a device was found; sendPtz's reply code is dropped.
bool MainviewPTZWidget::send(const QByteArray &text)
{
    LiveDevice *device = nullptr;
    if (currentChannel(&device) != 0 || !device)
        return false;
    sendPtz(device, text);
    return true;
}

// The speed is read at press time, so moving the slider during a held press changes nothing until
// the next press.
void MainviewPTZWidget::move(const char *name)
{
    send(PtzCommands::moveText(name, m_speed));
}

void MainviewPTZWidget::stop()
{
    send(PtzCommands::stopText());
}

void MainviewPTZWidget::on_m_btnUp_pressed()
{
    move("up");
}
void MainviewPTZWidget::on_m_btnUp_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnLeftUp_pressed()
{
    move("left_up");
}
void MainviewPTZWidget::on_m_btnLeftUp_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnRightUp_pressed()
{
    move("right_up");
}
void MainviewPTZWidget::on_m_btnRightUp_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnLeft_pressed()
{
    move("left");
}
void MainviewPTZWidget::on_m_btnLeft_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnRight_pressed()
{
    move("right");
}
void MainviewPTZWidget::on_m_btnRight_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnLeftDown_pressed()
{
    move("left_down");
}
void MainviewPTZWidget::on_m_btnLeftDown_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnDown_pressed()
{
    move("down");
}
void MainviewPTZWidget::on_m_btnDown_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnRightDown_pressed()
{
    move("right_down");
}
void MainviewPTZWidget::on_m_btnRightDown_released()
{
    stop();
}

// Toggles: with m_autoRunning false it sends the "auto" move and sets the flag; the next click
// sends stop and clears it. With no channel nothing is sent and the flag keeps its value.
void MainviewPTZWidget::on_m_btnAuto_clicked()
{
    const bool sent = send(m_autoRunning ? PtzCommands::stopText()
                                         : PtzCommands::moveText("auto", m_speed));
    if (sent)
        m_autoRunning = !m_autoRunning;
}

// The zoom text depends on the device's kind, so the device is fetched here and sendPtz is called
// directly instead of send().
void MainviewPTZWidget::on_m_btnLightAdd_pressed()
{
    LiveDevice *device = nullptr;
    if (currentChannel(&device) == 0 && device)
        sendPtz(device, PtzCommands::zoomText(true, device->kind));
}

// The zoom, focus and iris releases send the same stop text as the direction buttons.
void MainviewPTZWidget::on_m_btnLightAdd_released()
{
    stop();
}

void MainviewPTZWidget::on_m_btnLightSub_pressed()
{
    LiveDevice *device = nullptr;
    if (currentChannel(&device) == 0 && device)
        sendPtz(device, PtzCommands::zoomText(false, device->kind));
}

void MainviewPTZWidget::on_m_btnLightSub_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnFocusAdd_pressed()
{
    send(PtzCommands::lensText(PtzCommands::FocusFar));
}
void MainviewPTZWidget::on_m_btnFocusAdd_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnFocusSub_pressed()
{
    send(PtzCommands::lensText(PtzCommands::FocusNear));
}
void MainviewPTZWidget::on_m_btnFocusSub_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnRangeAdd_pressed()
{
    send(PtzCommands::lensText(PtzCommands::IrisOpen));
}
void MainviewPTZWidget::on_m_btnRangeAdd_released()
{
    stop();
}
void MainviewPTZWidget::on_m_btnRangeSub_pressed()
{
    send(PtzCommands::lensText(PtzCommands::IrisClose));
}
void MainviewPTZWidget::on_m_btnRangeSub_released()
{
    stop();
}

// Clicking Preset again only reloads the page with the current channel and list; no path here
// switches the stack back.
void MainviewPTZWidget::on_m_btnPreset_clicked()
{
    showPresetPage(1);
}

void MainviewPTZWidget::on_m_btnAdvancePtz_clicked()
{
    // The advanced row is never shown.
}

// The slider's range keeps the value between 1 and 10.
void MainviewPTZWidget::setsldSpeedValue(int value)
{
    m_speed = value;
}

int MainviewPTZWidget::AnalyzeData(const char *pData, VEC_PTZPRESET &vecPreset)
{
    return parsePresetList(pData, vecPreset);
}

void MainviewPTZWidget::showPresetPage(int show)
{
    // Any value other than 1 is ignored.
    if (show != 1)
        return;
    m_PTZStackedWidget->setCurrentWidget(m_presetPage);
    LiveDevice *device = nullptr;
    // The result is ignored: with no channel, device stays null and the page is given null.
    currentChannel(&device);
    m_presetPage->setCurrentChannel(device);
    // The page gets the address of the kept list, not a copy.
    m_presetPage->setPresetList(&m_presets);
}

void MainviewPTZWidget::onPresetListReply(const DeviceStatusRecord *record)
{
    if (!record || record->status != ZK_STATUS_PTZ_REPLY)
        return;
    LiveDevice *device = nullptr;
    // A reply whose login handle differs from the selected device's is dropped, as is every reply
    // while no cell is bound.
    if (currentChannel(&device) != 0 || !device || device->loginHandle != record->loginHandle)
        return;
    AnalyzeData(record->text(), m_presets);
}

void MainviewPTZWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The image is loaded from the application directory on every paint; when it is missing, only
    // the default background is drawn. Its rectangle, 1 to 217 by 103 to 132, frames the slider at
    // 39 to 179 by 107 to 128.
    const QPixmap speed(g_appDir + QStringLiteral("/image/ptz_speed.png"));
    if (!speed.isNull())
        painter.drawPixmap(QRect(1, 103, 216, 29), speed);
}
