/*
 * Builds the widgets of the video capture page once, from the camera's capability flags, and
 * decides which rows are shown. initUI makes the IR-cut group, the capture group and the two
 * buttons. It asks initPlatformFormUI for the hidden video-format form and, with advanced support,
 * showAdvanceConfigUI for the advanced group, then lays everything out in one of two arrangements.
 * Rows are addressed by the short names given when they are added, and setRowVisible, combo and
 * the refresh file look them up by those names. showPlatformForm swaps the image rows for the
 * video-format form, showIrcutModeControls shows the rows one IR-cut mode needs, and
 * fillShutterList refills the shutter list for a 50 Hz or 60 Hz system.
 */
#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_VideoCollect_Parts.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTime>
#include <QTimeEdit>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace vc = videocollect;

namespace {

// The shutter choices for a 50 Hz system. kShutter60 has the same count (14 items), so an index
// chosen under one TV system falls on the same place in the other list. Only "Auto" is marked for
// translation.
const char *const kShutter50[] = {QT_TRANSLATE_NOOP("QWidget", "Auto"),
                                  "1/25",
                                  "1/50",
                                  "1/100",
                                  "1/250",
                                  "1/500",
                                  "1/1000",
                                  "1/1250",
                                  "1/2000",
                                  "1/3000",
                                  "1/5000",
                                  "1/6000",
                                  "1/8000",
                                  "1/10000"};
// The shutter choices for a 60 Hz system. refreshAdvanced picks this list when the TV-system value
// is 0, which is the "60HZ" item of the tvsystem row.
const char *const kShutter60[] = {QT_TRANSLATE_NOOP("QWidget", "Auto"),
                                  "1/30",
                                  "1/60",
                                  "1/120",
                                  "1/300",
                                  "1/600",
                                  "1/1200",
                                  "1/1500",
                                  "1/2400",
                                  "1/3600",
                                  "1/6000",
                                  "1/7200",
                                  "1/9600",
                                  "1/12000"};

// A row's handler hears the place of the item chosen among the row's own
// items: -1 for none and for the "Other (value)" item.
void onChoice(QComboBox *c, MD_VideoCollect_Widget *page, void (MD_VideoCollect_Widget::*slot)(int))
{
    // Rows that were never added, such as the optional advanced rows, come back as null and get no
    // handler.
    if (!c)
        return;
    // The lambda ignores the signal's own index and asks listedIndex for the place among the row's
    // items. Passing the page as the context object ends the connection when the page is
    // destroyed.
    QObject::connect(c,
                     QOverload<int>::of(&QComboBox::currentIndexChanged),
                     page,
                     [c, page, slot](int) { (page->*slot)(listedIndex(c)); });
}

} // namespace

// Must run once, after m_devCapability is set; onRefreshUI guards this with m_uiBuilt. Which rows
// exist and which arrangement is used follow the capability flags read here.
void MD_VideoCollect_Widget::initUI()
{
    m_sliderWidth = 160;
    const DevCapability &cap = *m_devCapability;
    // This flag chooses the groups' object names, whether the advanced group is built, and which
    // of the two arrangements below is used.
    m_advancedLayout = cap.MEDIA_ADVANCE_CONFIG_SUPPORT;

    m_groupIrcut = new QGroupBox(tr("IRCut Setting"), this);
    m_groupIrcut->setObjectName(m_advancedLayout ? QStringLiteral("groupbox_ircutAdvance")
                                                 : QStringLiteral("groupbox_ircut"));
    setConfigBoxTitleStyle(m_groupIrcut);
    m_layoutIrcut = new QGridLayout(m_groupIrcut);
    m_layoutIrcut->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // IR-cut modes offered, with the value each item stands for.
    QStringList modes;
    // modes and m_ircutModeValues grow together, so item place i stands for mode value
    // m_ircutModeValues[i]. For example, with WITHOUT_ACTIVE_IRCUT set, place 0 is "day and night"
    // and stands for 1, not 0.
    m_ircutModeValues.clear();
    auto offer = [&](const char *text, int value) {
        modes << vc::item(text);
        m_ircutModeValues << value;
    };
    // This device type is offered passive (value 2) alone.
    if (cap.ircut_yaotouji) {
        offer(QT_TRANSLATE_NOOP("QWidget", "passive"), 2);
    } else {
        if (!cap.WITHOUT_ACTIVE_IRCUT)
            offer(QT_TRANSLATE_NOOP("QWidget", "active"), 0);
        offer(QT_TRANSLATE_NOOP("QWidget", "day and night"), 1);
        offer(QT_TRANSLATE_NOOP("QWidget", "passive"), 2);
        offer(QT_TRANSLATE_NOOP("QWidget", "Manual mode"), 3);
        offer(QT_TRANSLATE_NOOP("QWidget", "Inverse passive"), 4);
        // Soft photosensitive (value 5) is offered only with this flag. showIrcutModeControls
        // handles 5 in its default branch.
        if (cap.Soft_Photoresistance_Sensitivity)
            offer(QT_TRANSLATE_NOOP("QWidget", "Soft photosensitive"), 5);
    }
    addCombo(m_layoutIrcut, m_groupIrcut, "ircutmode", tr("IRCUT Mode"), modes);
    // The handler hears the item's place, not the mode value. Map it through m_ircutModeValues to
    // get the value.
    onChoice(combo("ircutmode"), this, &MD_VideoCollect_Widget::onClickedComboBoxWorkMode);
    {
        m_btnDay = makeSkinButton(m_groupIrcut, tr("Day Model"));
        m_btnNight = makeSkinButton(m_groupIrcut, tr("Night Model"));
        m_btnDay->setObjectName(QStringLiteral("btn_daymodel"));
        m_btnNight->setObjectName(QStringLiteral("btn_nightmodel"));
        // The two buttons share one container widget so the pair counts as one row. It is entered
        // into m_rows under "daynightbuttons", so setRowVisible can show it, which happens only
        // for manual mode (3).
        auto *pair = new QWidget(m_groupIrcut);
        auto *h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(m_btnDay);
        h->addWidget(m_btnNight);
        Row row;
        row.control = pair;
        m_rows[QStringLiteral("daynightbuttons")] = row;
        // Takes the next IR-cut grid row and spans three columns.
        m_layoutIrcut->addWidget(pair, m_gridRow[vc::IrcutGrid]++, 0, 1, 3, Qt::AlignLeft);
        connect(m_btnDay,
                &QPushButton::clicked,
                this,
                &MD_VideoCollect_Widget::onBtnDayModelClicked);
        connect(m_btnNight,
                &QPushButton::clicked,
                this,
                &MD_VideoCollect_Widget::onBtnNightModelClicked);
    }
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "colortoblack",
             tr("Color to black"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Low"),
                        QT_TRANSLATE_NOOP("QWidget", "Center"),
                        QT_TRANSLATE_NOOP("QWidget", "High")}));
    // This row starts with "Disable" only. onRefreshUI refills it from the camera's luma list, and
    // it is shown only in modes 2 and 4, and only when that list arrived.
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "ircutluma",
             tr("Color to black"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable")}));
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "blacktocolor",
             tr("Black to color"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Low"),
                        QT_TRANSLATE_NOOP("QWidget", "Center"),
                        QT_TRANSLATE_NOOP("QWidget", "High")}));
    // The items are the numbers 0-15, so the item index equals the delay value.
    addCombo(
            m_layoutIrcut, m_groupIrcut, "ircutdelay", tr("IRcut Delay(0-15)"), vc::numbers(0, 15));
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "keepcolor",
             tr("Keep color"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "No"), QT_TRANSLATE_NOOP("QWidget", "Yes")}));
    addTime(m_layoutIrcut,
            m_groupIrcut,
            "nightstart",
            tr("Start time of Night"),
            QTime(0, 0),
            true);
    addTime(m_layoutIrcut, m_groupIrcut, "nightend", tr("End time of Night"), QTime(0, 0), true);

    m_groupCapture = new QGroupBox(tr("Video Capture"), this);
    m_groupCapture->setObjectName(m_advancedLayout ? QStringLiteral("groupbox_captureAdvance")
                                                   : QStringLiteral("groupbox_capture"));
    setConfigBoxTitleStyle(m_groupCapture);
    // Created without a parent. It is installed into the capture group's layout in either
    // arrangement below.
    m_layoutCapture = new QGridLayout;
    m_layoutCapture->setAlignment(Qt::AlignTop);
    addSlider(m_layoutCapture,
              m_groupCapture,
              "brightness",
              tr("Brightness(0-255)"),
              255,
              128,
              false);
    addSlider(m_layoutCapture, m_groupCapture, "contrast", tr("Contrast(0-255)"), 255, 128, false);
    addSlider(m_layoutCapture,
              m_groupCapture,
              "saturation",
              tr("Saturation(0-255)"),
              255,
              128,
              false);
    addSlider(
            m_layoutCapture, m_groupCapture, "sharpness", tr("Sharpness(0-255)"), 255, 128, false);
    addSlider(
            m_layoutCapture, m_groupCapture, "backlight", tr("Backlight(0-255)"), 255, 128, false);
    addCombo(m_layoutCapture,
             m_groupCapture,
             "tvsystem",
             tr("Video Format"),
             vc::items(
                     {QT_TRANSLATE_NOOP("QWidget", "60HZ"), QT_TRANSLATE_NOOP("QWidget", "50HZ")}));
    // "60HZ" is index 0 and "50HZ" is index 1.
    onChoice(combo("tvsystem"), this, &MD_VideoCollect_Widget::onClickedComboBoxTVSystem);
    addCombo(m_layoutCapture,
             m_groupCapture,
             "daynight",
             tr("Night and day"),
             vc::items(
                     {QT_TRANSLATE_NOOP("QWidget", "Night"), QT_TRANSLATE_NOOP("QWidget", "Day")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "whitebalance",
             tr("White balance"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                        QT_TRANSLATE_NOOP("QWidget", "Indoor"),
                        QT_TRANSLATE_NOOP("QWidget", "outdoor")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "switch2a",
             tr("Automatic exposure white balance"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "binningskip",
             tr("Image acquisition mode"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "BINNING"),
                        QT_TRANSLATE_NOOP("QWidget", "SKIP")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "hflip",
             tr("Horizon Flip"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "vflip",
             tr("Vertical Flip"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    // The corridor and prevent-exposure rows exist only with their flags. The refresh code checks
    // the same flags before filling them.
    if (cap.video_rotation)
        addCombo(m_layoutCapture,
                 m_groupCapture,
                 "corridor",
                 tr("Corridor Mode"),
                 vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                            QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    if (cap.Prevent_Overexposure)
        addCombo(m_layoutCapture,
                 m_groupCapture,
                 "preventexposure",
                 tr("Prevent Exposure"),
                 vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                            QT_TRANSLATE_NOOP("QWidget", "Enable")}));

    m_btnDefault = makeSkinButton(this, tr("Default"));
    m_btnSave = makeSkinButton(this, tr("Save"));
    m_btnDefault->setObjectName(QStringLiteral("btn_default"));
    m_btnSave->setObjectName(QStringLiteral("btn_save"));
    connect(m_btnDefault,
            &QPushButton::clicked,
            this,
            &MD_VideoCollect_Widget::onDefualtParBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_VideoCollect_Widget::onSaveBtnClicked);

    // Must run before either arrangement, since both add m_layoutPlatform. It must also run after
    // m_groupCapture exists, because that group parents the form's rows.
    initPlatformFormUI();

    // A borderless group holds Default and Save, pushed to the right by the stretch.
    auto *buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("groupbox_buttons"));
    buttons->setStyleSheet(QStringLiteral("QGroupBox {border:none;}"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_btnDefault);
    buttonRow->addWidget(m_btnSave);

    // Normal arrangement: the capture grid, the video-format grid and a fixed 560x420 preview sit
    // side by side in the capture group. The IR-cut group goes above and the buttons below.
    if (!m_advancedLayout) {
        m_videoViewNormal = new NDX_VideoView_RmCfg(this);
        m_videoViewNormal->setObjectName(QStringLiteral("videoView_normal"));
        m_videoViewNormal->setFixedSize(560, 420);
        auto *captureRow = new QHBoxLayout(m_groupCapture);
        captureRow->addLayout(m_layoutCapture);
        captureRow->addLayout(m_layoutPlatform);
        captureRow->addWidget(m_videoViewNormal, 0, Qt::AlignTop);
        captureRow->addStretch(1);
        auto *main = new QVBoxLayout(this);
        main->setObjectName(QStringLiteral("layout_main"));
        if (cap.ircut_setting) {
            main->addWidget(m_groupIrcut, 30);
            main->addWidget(m_groupCapture, 60);
            main->addWidget(buttons, 10);
        } else {
            // Without IR-cut setting, the group is hidden but still kept in the layout. The
            // stretches become 40/50/10 plus a filler at 50, instead of 30/60/10.
            m_groupIrcut->hide();
            main->addWidget(m_groupIrcut, 40);
            main->addWidget(m_groupCapture, 50);
            main->addWidget(buttons, 10);
            auto *filler = new QWidget(this);
            filler->setObjectName(QStringLiteral("widget_filler"));
            main->addWidget(filler, 50);
        }
    } else {
        // Advanced arrangement. m_groupAdvance must be built first because the right column adds
        // it. The capture group goes on the left; the IR-cut group, advanced group and buttons go
        // on the right; both halves have equal stretch.
        showAdvanceConfigUI();
        m_videoViewAdvance = new NDX_VideoView_RmCfg(this);
        m_videoViewAdvance->setObjectName(QStringLiteral("videoView_advance"));
        auto *left = new QVBoxLayout(m_groupCapture);
        left->addLayout(m_layoutCapture);
        // IPC type 100 with the advanced layout: the video-format form sits
        // with the image rows it replaces.
        left->addLayout(m_layoutPlatform);
        left->addWidget(m_videoViewAdvance);
        left->addStretch(1);
        auto *right = new QVBoxLayout;
        right->addWidget(m_groupIrcut, 2);
        // The IR-cut group is visible only with ircut_setting.
        m_groupIrcut->setVisible(cap.ircut_setting);
        right->addWidget(m_groupAdvance, 25);
        right->addWidget(buttons);
        auto *top = new QHBoxLayout(this);
        top->addWidget(m_groupCapture, 1);
        top->addLayout(right, 1);
    }
    // Runs last, so every row it toggles already exists. IPC type 100 starts with the video-format
    // form; any other type starts with the image rows.
    showPlatformForm(m_ipctype == 100);
}

// Builds the video-format form into its own grid, with rows parented to the capture group. All of
// it stays hidden until showPlatformForm(true).
void MD_VideoCollect_Widget::initPlatformFormUI()
{
    m_layoutPlatform = new QGridLayout;
    m_layoutPlatform->setAlignment(Qt::AlignTop);
    // An empty label in the first row of the platform grid. It is shown and hidden together with
    // the form.
    m_platformBlank = new QLabel(m_groupCapture);
    m_layoutPlatform->addWidget(m_platformBlank, m_gridRow[vc::PlatformGrid]++, 0);
    // These items are not translated. onRefreshUI replaces them with the single format text from
    // the camera.
    addCombo(m_layoutPlatform,
             m_groupCapture,
             "videoproduction",
             tr("Video production"),
             {"PAL", "NTSC"});
    addSlider(m_layoutPlatform,
              m_groupCapture,
              "nbrightness",
              tr("Brightness(0-255)"),
              255,
              50,
              true);
    addSlider(m_layoutPlatform,
              m_groupCapture,
              "saturationcb",
              tr("CB Saturation(0-255)"),
              255,
              50,
              true);
    addSlider(m_layoutPlatform,
              m_groupCapture,
              "saturationcr",
              tr("CR Saturation(0-255)"),
              255,
              50,
              true);
    addSlider(m_layoutPlatform, m_groupCapture, "ncontrast", tr("Contrast(0-255)"), 255, 50, true);
    // The offset items are numbers starting at 0, so index and offset agree.
    addCombo(m_layoutPlatform,
             m_groupCapture,
             "xoffset",
             tr("Horizon migration(0-16)"),
             vc::numbers(0, 16));
    addCombo(m_layoutPlatform,
             m_groupCapture,
             "yoffset",
             tr("Vertical migration(0-8)"),
             vc::numbers(0, 8));
    for (const char *r : {"videoproduction",
                          "nbrightness",
                          "saturationcb",
                          "saturationcr",
                          "ncontrast",
                          "xoffset",
                          "yoffset"})
        setRowVisible(r, false);
    m_platformBlank->hide();
}

// Builds the advanced group. initUI calls it only with advanced support, and before the right
// column is laid out.
void MD_VideoCollect_Widget::showAdvanceConfigUI()
{
    m_groupAdvance = new QGroupBox(tr("Advaced config"), this);
    m_groupAdvance->setObjectName(QStringLiteral("groupbox_advance"));
    setConfigBoxTitleStyle(m_groupAdvance);
    m_layoutAdvance = new QGridLayout(m_groupAdvance);
    m_layoutAdvance->setAlignment(Qt::AlignTop);
    QWidget *g = m_groupAdvance;
    QGridLayout *l = m_layoutAdvance;
    addSlider(l, g, "aestep", tr("AE Step"), 100, 50, true);
    addSlider(l, g, "aetolerance", tr("AE Tolerance"), 100, 50, true);
    addCombo(l,
             g,
             "exposuremode",
             tr("Exposure mode"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                        QT_TRANSLATE_NOOP("QWidget", "Manual"),
                        QT_TRANSLATE_NOOP("QWidget", "IDC")}));
    // Created empty and filled with the 50 Hz list. refreshAdvanced refills it to match the
    // camera's TV system.
    addCombo(l, g, "exposuretime", tr("Electronic shutter"), {});
    fillShutterList(false);
    addSlider(l, g, "daysystemgain", tr("Daytime gain intensity"), 100, 50, true);
    addSlider(l, g, "nightsystemgain", tr("Night gain intensity"), 100, 50, true);
    addCombo(l,
             g,
             "awbmode",
             tr("AWB Mode"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Auto White Balance"),
                        QT_TRANSLATE_NOOP("QWidget", "Locke White Balance"),
                        QT_TRANSLATE_NOOP("QWidget", "Incandescent lamp"),
                        QT_TRANSLATE_NOOP("QWidget", "Diurnal lamp"),
                        QT_TRANSLATE_NOOP("QWidget", "Warm light lamp"),
                        QT_TRANSLATE_NOOP("QWidget", "Tungsten lamp"),
                        QT_TRANSLATE_NOOP("QWidget", "Manual White Balance")}),
             false);
    addSlider(l, g, "awbrgain", tr("AWB Red Gain"), 100, 50, true);
    addSlider(l, g, "awbbgain", tr("AWB Blue Gain"), 100, 51, true);
    addCombo(l,
             g,
             "drmode",
             tr("WDR Mode"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                        QT_TRANSLATE_NOOP("QWidget", "Manual"),
                        QT_TRANSLATE_NOOP("QWidget", "According To Time")}));
    addSlider(l, g, "strenthtarget", tr("Strenth Target"), 100, 50, true);
    addTime(l, g, "drcstart", tr("DRC Start Time"), QTime::currentTime());
    addTime(l, g, "drcend", tr("DRC End Time"), QTime::currentTime());
    addCombo(l,
             g,
             "denoisemode",
             tr("NR Mode"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Anti dragging"),
                        QT_TRANSLATE_NOOP("QWidget", "Auto"),
                        QT_TRANSLATE_NOOP("QWidget", "Manual")}));
    addSlider(l, g, "denoiseday", tr("NR Day"), 10, 5, true);
    addSlider(l, g, "denoisenight", tr("NR Night"), 10, 5, true);
    addCombo(l,
             g,
             "ldcenable",
             tr("IDC Enable"),
             vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addSlider(l, g, "centorx", tr("IDC CenterX"), 100, 0, true);
    addSlider(l, g, "centory", tr("IDC CenterY"), 100, 0, true);
    addSlider(l, g, "ratio", tr("IDC Ratio"), 100, 0, true);
    // The starlight row exists only for a nonzero level. Level 2 gets the label "Super Starlight";
    // any other nonzero level gets "Star light".
    const int level = m_devCapability->starlightLevel;
    if (level != 0)
        addCombo(l,
                 g,
                 "starlight",
                 level == 2 ? tr("Super Starlight") : tr("Star light"),
                 vc::items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                            QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    // The defog rows exist only with this flag, so the refresh code tests hasRow("defogmode")
    // before filling them.
    if (m_devCapability->video_defog) {
        addCombo(l,
                 g,
                 "defogmode",
                 tr("Through Fog Mode"),
                 vc::items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                            QT_TRANSLATE_NOOP("QWidget", "Manual")}));
        addSlider(l, g, "defogvalue", tr("Through Fog Mode"), 255, 0, true);
        onChoice(combo("defogmode"), this, &MD_VideoCollect_Widget::onClickedComboBoxDefogMode);
    }
    // These handlers are connected after all rows exist. A name with no row gets nothing, through
    // onChoice's null check.
    const std::pair<const char *, void (MD_VideoCollect_Widget::*)(int)> handlers[] = {
            {"exposuremode", &MD_VideoCollect_Widget::onClickedComboBoxExposureMode},
            {"exposuretime", &MD_VideoCollect_Widget::onClickedComboBoxExposureTime},
            {"awbmode", &MD_VideoCollect_Widget::onClickedComboBoxAWBmode},
            {"drmode", &MD_VideoCollect_Widget::onClickedComboBoxDRmode},
            {"denoisemode", &MD_VideoCollect_Widget::onClickedComboBoxDenoiseMode},
            {"ldcenable", &MD_VideoCollect_Widget::onClickedComboBoxLDCenable},
    };
    for (const auto &s : handlers)
        onChoice(combo(s.first), this, s.second);
}

// Refills the shutter list: sixty true uses kShutter60, false uses kShutter50. "Auto" at index 0
// is then selected.
void MD_VideoCollect_Widget::fillShutterList(bool sixty)
{
    QComboBox *c = combo("exposuretime");
    if (!c)
        return;
    // The blocker keeps clear, addItem and setCurrentIndex from raising currentIndexChanged, so
    // onClickedComboBoxExposureTime does not run while the list is rebuilt. The caller must set
    // the camera's index afterwards.
    const QSignalBlocker block(c);
    c->clear();
    for (const char *t : sixty ? kShutter60 : kShutter50)
        c->addItem(vc::item(t));
    c->setCurrentIndex(0);
}

// Handles three sets of rows. The four HD rows are hidden for IPC type 100 or with advanced
// support, whatever the flag says. The video-format rows and their blank follow the flag, and the
// eight image rows take the opposite. Rows not listed here, such as corridor, keep their state.
void MD_VideoCollect_Widget::showPlatformForm(bool platformForm)
{
    // Returns when called before a capability is set; no rows exist yet then.
    if (!m_devCapability)
        return;
    const bool hideHd = m_ipctype == 100 || m_devCapability->MEDIA_ADVANCE_CONFIG_SUPPORT;
    for (const char *r : {"daynight", "whitebalance", "switch2a", "binningskip"})
        setRowVisible(r, !hideHd);
    for (const char *r : {"videoproduction",
                          "nbrightness",
                          "saturationcb",
                          "saturationcr",
                          "ncontrast",
                          "xoffset",
                          "yoffset"})
        setRowVisible(r, platformForm);
    m_platformBlank->setVisible(platformForm);
    for (const char *r : {"brightness",
                          "contrast",
                          "saturation",
                          "sharpness",
                          "backlight",
                          "tvsystem",
                          "hflip",
                          "vflip"})
        setRowVisible(r, !platformForm);
}

// Takes the mode value, not the item's place, and shows only the rows that mode needs. Mode 3
// shows the day/night buttons; 2 or 4 show the delay, plus luma when the list arrived; 1 enables
// the night times; 0 shows none of these rows. Any other value, such as 5, shows color-to-black
// and black-to-color. Keep color is left as it is.
void MD_VideoCollect_Widget::showIrcutModeControls(int mode)
{
    bool buttons = false, colortoblack = false, luma = false, blacktocolor = false, delay = false;
    bool nightTimes = false;
    switch (mode) {
    case 0:
        break;
    case 1:
        nightTimes = true;
        break;
    case 2:
    case 4:
        delay = true;
        luma = m_hasLumaList;
        break;
    case 3:
        buttons = true;
        break;
    default:
        colortoblack = blacktocolor = true;
        break;
    }
    setRowVisible("daynightbuttons", buttons);
    setRowVisible("colortoblack", colortoblack);
    setRowVisible("ircutluma", luma);
    setRowVisible("blacktocolor", blacktocolor);
    setRowVisible("ircutdelay", delay);
    // The night time edits are enabled or disabled rather than hidden, and are enabled only for
    // mode 1.
    timeEdit("nightstart")->setEnabled(nightTimes);
    timeEdit("nightend")->setEnabled(nightTimes);
}
