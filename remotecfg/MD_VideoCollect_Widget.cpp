#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/NDX_VideoView_RmCfg.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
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

namespace {

const char kTimeFormat[] = "hh:mm:ss";
const char kGreenTitle[] = "QGroupBox::title{color:green;}";

enum Grid { IrcutGrid = 0, CaptureGrid = 1, PlatformGrid = 2, AdvanceGrid = 3 };

QString item(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}

QStringList items(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << item(t);
    return out;
}

QStringList numbers(int first, int last)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::number(n);
    return out;
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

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

} // namespace

MD_VideoCollect_Widget::MD_VideoCollect_Widget(QWidget *parent, const DevCapability *)
    : RemoteCfg_Widget(parent)
{
    m_timerId = startTimer(20);
}

MD_VideoCollect_Widget::~MD_VideoCollect_Widget()
{
    // The view leaves its stream while the record it plays from exists.
    stopPreview();
    delete m_videoViewNormal;
    delete m_videoViewAdvance;
    m_videoViewNormal = m_videoViewAdvance = nullptr;
}

void MD_VideoCollect_Widget::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CODE_CONFIG);
}

int MD_VideoCollect_Widget::setDevCapability(const DevCapability *dev)
{
    if (!dev)
        return -1;
    stopPreview();
    return copyCapability(dev, m_devCapability);
}

NDX_VideoView_RmCfg *MD_VideoCollect_Widget::view() const
{
    return m_advancedLayout ? m_videoViewAdvance : m_videoViewNormal;
}

// ---- rows

int MD_VideoCollect_Widget::gridIndex(const QGridLayout *grid) const
{
    return grid == m_layoutIrcut      ? IrcutGrid
           : grid == m_layoutCapture  ? CaptureGrid
           : grid == m_layoutPlatform ? PlatformGrid
                                      : AdvanceGrid;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addSlider(QGridLayout *grid,
                                                               QWidget *parent,
                                                               const char *name,
                                                               const QString &caption,
                                                               int maximum,
                                                               int initial,
                                                               bool fixedWidth)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, maximum);
    s->setValue(initial);
    if (fixedWidth)
        s->setFixedWidth(m_sliderWidth);
    s->setObjectName(QStringLiteral("slider_") + QLatin1String(name));
    row.control = s;
    row.value = new QLineEdit(QString::number(initial), parent);
    row.value->setMaxLength(20);
    row.value->setFixedWidth(36); // three digits in every font
    row.value->setEnabled(false);
    row.value->setObjectName(QStringLiteral("lineedit_") + QLatin1String(name));
    QLineEdit *value = row.value;
    connect(s, &QSlider::valueChanged, value, [value](int v) {
        value->setText(QString::number(v));
    });
    connect(s, &QSlider::sliderReleased, this, &MD_VideoCollect_Widget::onSaveBtnClicked);
    const int line = m_gridRow[g]++;
    grid->addWidget(row.label, line, 0);
    grid->addWidget(s, line, 2);
    grid->addWidget(row.value, line, 3);
    return m_rows[QLatin1String(name)] = row;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addCombo(QGridLayout *grid,
                                                              QWidget *parent,
                                                              const char *name,
                                                              const QString &caption,
                                                              const QStringList &texts,
                                                              bool fixedWidth)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *c = new QComboBox(parent);
    c->addItems(texts);
    if (fixedWidth)
        c->setFixedWidth(140);
    c->setObjectName(QStringLiteral("cbbox_") + QLatin1String(name));
    row.control = c;
    const int line = m_gridRow[g]++;
    grid->addWidget(row.label, line, 0);
    grid->addWidget(c, line, g == IrcutGrid ? 1 : 2);
    return m_rows[QLatin1String(name)] = row;
}

MD_VideoCollect_Widget::Row &MD_VideoCollect_Widget::addTime(QGridLayout *grid,
                                                             QWidget *parent,
                                                             const char *name,
                                                             const QString &caption,
                                                             const QTime &initial,
                                                             bool wide)
{
    const int g = gridIndex(grid);
    Row row;
    row.label = new QLabel(caption, parent);
    auto *t = new QTimeEdit(initial, parent);
    t->setDisplayFormat(QLatin1String(kTimeFormat));
    t->setFixedWidth(120);
    t->setObjectName(QStringLiteral("timeedit_") + QLatin1String(name));
    row.control = t;
    const int line = m_gridRow[g]++;
    if (wide) {
        grid->addWidget(row.label, line, 0, 1, 2);
        grid->addWidget(t, line, 2);
    } else {
        grid->addWidget(row.label, line, 0);
        grid->addWidget(t, line, 2);
    }
    return m_rows[QLatin1String(name)] = row;
}

void MD_VideoCollect_Widget::setRowVisible(const char *name, bool visible)
{
    const auto it = m_rows.constFind(QLatin1String(name));
    if (it == m_rows.constEnd())
        return;
    for (QWidget *w :
         {static_cast<QWidget *>(it->label), it->control, static_cast<QWidget *>(it->value)})
        if (w)
            w->setVisible(visible);
}

QSlider *MD_VideoCollect_Widget::slider(const char *name) const
{
    return qobject_cast<QSlider *>(m_rows.value(QLatin1String(name)).control);
}

QComboBox *MD_VideoCollect_Widget::combo(const char *name) const
{
    return qobject_cast<QComboBox *>(m_rows.value(QLatin1String(name)).control);
}

QTimeEdit *MD_VideoCollect_Widget::timeEdit(const char *name) const
{
    return qobject_cast<QTimeEdit *>(m_rows.value(QLatin1String(name)).control);
}

void MD_VideoCollect_Widget::setSliderRow(const char *name, int value)
{
    QSlider *s = slider(name);
    if (!s)
        return;
    s->setValue(value);
    // The value field shows what the slider holds (a stored value outside
    // the range is clamped), so the next release sends what is shown.
    m_rows[QLatin1String(name)].value->setText(QString::number(s->value()));
}

void MD_VideoCollect_Widget::setTimeRow(const char *name, const std::string &text)
{
    const QTime time = QTime::fromString(q(text), QLatin1String(kTimeFormat));
    if (time.isValid())
        timeEdit(name)->setTime(time);
}

void MD_VideoCollect_Widget::setComboIndex(const char *name, int index)
{
    if (QComboBox *c = combo(name))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

// ---- building

void MD_VideoCollect_Widget::initUI()
{
    m_sliderWidth = 160;
    const DevCapability &cap = *m_devCapability;
    m_advancedLayout = cap.MEDIA_ADVANCE_CONFIG_SUPPORT;

    m_groupIrcut = new QGroupBox(tr("IRCut Setting"), this);
    m_groupIrcut->setObjectName(m_advancedLayout ? QStringLiteral("groupbox_ircutAdvance")
                                                 : QStringLiteral("groupbox_ircut"));
    m_groupIrcut->setStyleSheet(QLatin1String(kGreenTitle));
    m_layoutIrcut = new QGridLayout(m_groupIrcut);
    m_layoutIrcut->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // IR-cut modes offered, with the value each item stands for.
    QStringList modes;
    m_ircutModeValues.clear();
    auto offer = [&](const char *text, int value) {
        modes << item(text);
        m_ircutModeValues << value;
    };
    if (cap.ircut_yaotouji) {
        offer(QT_TRANSLATE_NOOP("QWidget", "passive"), 2);
    } else {
        if (!cap.WITHOUT_ACTIVE_IRCUT)
            offer(QT_TRANSLATE_NOOP("QWidget", "active"), 0);
        offer(QT_TRANSLATE_NOOP("QWidget", "day and night"), 1);
        offer(QT_TRANSLATE_NOOP("QWidget", "passive"), 2);
        offer(QT_TRANSLATE_NOOP("QWidget", "Manual mode"), 3);
        offer(QT_TRANSLATE_NOOP("QWidget", "Inverse passive"), 4);
        if (cap.Soft_Photoresistance_Sensitivity)
            offer(QT_TRANSLATE_NOOP("QWidget", "Soft photosensitive"), 5);
    }
    addCombo(m_layoutIrcut, m_groupIrcut, "ircutmode", tr("IRCUT Mode"), modes);
    connect(combo("ircutmode"),
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCollect_Widget::onClickedComboBoxWorkMode);
    {
        m_btnDay = makeSkinButton(m_groupIrcut, tr("Day Model"));
        m_btnNight = makeSkinButton(m_groupIrcut, tr("Night Model"));
        m_btnDay->setObjectName(QStringLiteral("btn_daymodel"));
        m_btnNight->setObjectName(QStringLiteral("btn_nightmodel"));
        auto *pair = new QWidget(m_groupIrcut);
        auto *h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(m_btnDay);
        h->addWidget(m_btnNight);
        Row row;
        row.control = pair;
        m_rows[QStringLiteral("daynightbuttons")] = row;
        m_layoutIrcut->addWidget(pair, m_gridRow[IrcutGrid]++, 0, 1, 3, Qt::AlignLeft);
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
             items({QT_TRANSLATE_NOOP("QWidget", "Low"),
                    QT_TRANSLATE_NOOP("QWidget", "Center"),
                    QT_TRANSLATE_NOOP("QWidget", "High")}));
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "ircutluma",
             tr("Color to black"),
             items({QT_TRANSLATE_NOOP("QWidget", "Disable")}));
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "blacktocolor",
             tr("Black to color"),
             items({QT_TRANSLATE_NOOP("QWidget", "Low"),
                    QT_TRANSLATE_NOOP("QWidget", "Center"),
                    QT_TRANSLATE_NOOP("QWidget", "High")}));
    addCombo(m_layoutIrcut, m_groupIrcut, "ircutdelay", tr("IRcut Delay(0-15)"), numbers(0, 15));
    addCombo(m_layoutIrcut,
             m_groupIrcut,
             "keepcolor",
             tr("Keep color"),
             items({QT_TRANSLATE_NOOP("QWidget", "No"), QT_TRANSLATE_NOOP("QWidget", "Yes")}));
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
    m_groupCapture->setStyleSheet(QLatin1String(kGreenTitle));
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
             items({QT_TRANSLATE_NOOP("QWidget", "60HZ"), QT_TRANSLATE_NOOP("QWidget", "50HZ")}));
    connect(combo("tvsystem"),
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCollect_Widget::onClickedComboBoxTVSystem);
    addCombo(m_layoutCapture,
             m_groupCapture,
             "daynight",
             tr("Night and day"),
             items({QT_TRANSLATE_NOOP("QWidget", "Night"), QT_TRANSLATE_NOOP("QWidget", "Day")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "whitebalance",
             tr("White balance"),
             items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                    QT_TRANSLATE_NOOP("QWidget", "Indoor"),
                    QT_TRANSLATE_NOOP("QWidget", "outdoor")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "switch2a",
             tr("Automatic exposure white balance"),
             items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                    QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addCombo(
            m_layoutCapture,
            m_groupCapture,
            "binningskip",
            tr("Image acquisition mode"),
            items({QT_TRANSLATE_NOOP("QWidget", "BINNING"), QT_TRANSLATE_NOOP("QWidget", "SKIP")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "hflip",
             tr("Horizon Flip"),
             items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                    QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addCombo(m_layoutCapture,
             m_groupCapture,
             "vflip",
             tr("Vertical Flip"),
             items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                    QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    if (cap.video_rotation)
        addCombo(m_layoutCapture,
                 m_groupCapture,
                 "corridor",
                 tr("Corridor Mode"),
                 items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    if (cap.Prevent_Overexposure)
        addCombo(m_layoutCapture,
                 m_groupCapture,
                 "preventexposure",
                 tr("Prevent Exposure"),
                 items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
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

    initPlatformFormUI();

    auto *buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("groupbox_buttons"));
    buttons->setStyleSheet(QStringLiteral("QGroupBox {border:none;}"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_btnDefault);
    buttonRow->addWidget(m_btnSave);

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
            m_groupIrcut->hide();
            main->addWidget(m_groupIrcut, 40);
            main->addWidget(m_groupCapture, 50);
            main->addWidget(buttons, 10);
            auto *filler = new QWidget(this);
            filler->setObjectName(QStringLiteral("widget_filler"));
            main->addWidget(filler, 50);
        }
    } else {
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
        m_groupIrcut->setVisible(cap.ircut_setting);
        right->addWidget(m_groupAdvance, 25);
        right->addWidget(buttons);
        auto *top = new QHBoxLayout(this);
        top->addWidget(m_groupCapture, 1);
        top->addLayout(right, 1);
    }
    showPlatformForm(m_ipctype == 100);
}

void MD_VideoCollect_Widget::initPlatformFormUI()
{
    m_layoutPlatform = new QGridLayout;
    m_layoutPlatform->setAlignment(Qt::AlignTop);
    m_platformBlank = new QLabel(m_groupCapture);
    m_layoutPlatform->addWidget(m_platformBlank, m_gridRow[PlatformGrid]++, 0);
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
    addCombo(m_layoutPlatform,
             m_groupCapture,
             "xoffset",
             tr("Horizon migration(0-16)"),
             numbers(0, 16));
    addCombo(m_layoutPlatform,
             m_groupCapture,
             "yoffset",
             tr("Vertical migration(0-8)"),
             numbers(0, 8));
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

void MD_VideoCollect_Widget::showAdvanceConfigUI()
{
    m_groupAdvance = new QGroupBox(tr("Advaced config"), this);
    m_groupAdvance->setObjectName(QStringLiteral("groupbox_advance"));
    m_groupAdvance->setStyleSheet(QLatin1String(kGreenTitle));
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
             items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                    QT_TRANSLATE_NOOP("QWidget", "Manual"),
                    QT_TRANSLATE_NOOP("QWidget", "IDC")}));
    addCombo(l, g, "exposuretime", tr("Electronic shutter"), {});
    fillShutterList(false);
    addSlider(l, g, "daysystemgain", tr("Daytime gain intensity"), 100, 50, true);
    addSlider(l, g, "nightsystemgain", tr("Night gain intensity"), 100, 50, true);
    addCombo(l,
             g,
             "awbmode",
             tr("AWB Mode"),
             items({QT_TRANSLATE_NOOP("QWidget", "Auto White Balance"),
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
             items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                    QT_TRANSLATE_NOOP("QWidget", "Manual"),
                    QT_TRANSLATE_NOOP("QWidget", "According To Time")}));
    addSlider(l, g, "strenthtarget", tr("Strenth Target"), 100, 50, true);
    addTime(l, g, "drcstart", tr("DRC Start Time"), QTime::currentTime());
    addTime(l, g, "drcend", tr("DRC End Time"), QTime::currentTime());
    addCombo(l,
             g,
             "denoisemode",
             tr("NR Mode"),
             items({QT_TRANSLATE_NOOP("QWidget", "Anti dragging"),
                    QT_TRANSLATE_NOOP("QWidget", "Auto"),
                    QT_TRANSLATE_NOOP("QWidget", "Manual")}));
    addSlider(l, g, "denoiseday", tr("NR Day"), 10, 5, true);
    addSlider(l, g, "denoisenight", tr("NR Night"), 10, 5, true);
    addCombo(l,
             g,
             "ldcenable",
             tr("IDC Enable"),
             items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                    QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    addSlider(l, g, "centorx", tr("IDC CenterX"), 100, 0, true);
    addSlider(l, g, "centory", tr("IDC CenterY"), 100, 0, true);
    addSlider(l, g, "ratio", tr("IDC Ratio"), 100, 0, true);
    const int level = m_devCapability->starlightLevel;
    if (level != 0)
        addCombo(l,
                 g,
                 "starlight",
                 level == 2 ? tr("Super Starlight") : tr("Star light"),
                 items({QT_TRANSLATE_NOOP("QWidget", "Disable"),
                        QT_TRANSLATE_NOOP("QWidget", "Enable")}));
    if (m_devCapability->video_defog) {
        addCombo(l,
                 g,
                 "defogmode",
                 tr("Through Fog Mode"),
                 items({QT_TRANSLATE_NOOP("QWidget", "Auto"),
                        QT_TRANSLATE_NOOP("QWidget", "Manual")}));
        addSlider(l, g, "defogvalue", tr("Through Fog Mode"), 255, 0, true);
        connect(combo("defogmode"),
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &MD_VideoCollect_Widget::onClickedComboBoxDefogMode);
    }
    const std::pair<const char *, void (MD_VideoCollect_Widget::*)(int)> handlers[] = {
            {"exposuremode", &MD_VideoCollect_Widget::onClickedComboBoxExposureMode},
            {"exposuretime", &MD_VideoCollect_Widget::onClickedComboBoxExposureTime},
            {"awbmode", &MD_VideoCollect_Widget::onClickedComboBoxAWBmode},
            {"drmode", &MD_VideoCollect_Widget::onClickedComboBoxDRmode},
            {"denoisemode", &MD_VideoCollect_Widget::onClickedComboBoxDenoiseMode},
            {"ldcenable", &MD_VideoCollect_Widget::onClickedComboBoxLDCenable},
    };
    for (const auto &s : handlers)
        connect(combo(s.first),
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                s.second);
}

void MD_VideoCollect_Widget::fillShutterList(bool sixty)
{
    QComboBox *c = combo("exposuretime");
    if (!c)
        return;
    const QSignalBlocker block(c);
    c->clear();
    for (const char *t : sixty ? kShutter60 : kShutter50)
        c->addItem(item(t));
    c->setCurrentIndex(0);
}

void MD_VideoCollect_Widget::showPlatformForm(bool platformForm)
{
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
    timeEdit("nightstart")->setEnabled(nightTimes);
    timeEdit("nightend")->setEnabled(nightTimes);
}

// ---- refresh

void MD_VideoCollect_Widget::onRefreshUI()
{
    if (!m_devCapability)
        return;
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const DevCapability &cap = *m_devCapability;
    const VideoCodeBlock &v = RemoteConfigData::instance()->videoCode;
    if (cap.ircut_setting) {
        QComboBox *luma = combo("ircutluma");
        if (cap.IRCUT_LUMA_CTL && !v.m_IrcutLumaList_cap.empty()) {
            QStringList pieces = q(v.m_IrcutLumaList_cap).split(QLatin1Char(','));
            pieces.removeLast();
            luma->clear();
            luma->addItem(item(QT_TRANSLATE_NOOP("QWidget", "Disable")));
            luma->addItems(pieces);
            m_hasLumaList = true;
        } else {
            m_hasLumaList = false;
        }
        showIrcutModeControls(v.m_IrcutMode_cap);
        const int at = m_ircutModeValues.indexOf(v.m_IrcutMode_cap);
        combo("ircutmode")->setCurrentIndex(at >= 0 ? at : 0);
        setComboIndex("colortoblack", v.m_soft_pr_luma_day_to_night_cap);
        if (m_hasLumaList)
            setComboIndex("ircutluma", v.m_IrcutLuma_cap);
        setComboIndex("blacktocolor", v.m_SoftPhotoresistanceSensitivity_cap);
        setComboIndex("ircutdelay", v.m_IrcutDelayValue_cap);
        setComboIndex("keepcolor", v.m_IrcutKeepColor_cap);
        for (const auto &t : {std::make_pair("nightstart", &v.m_IrcutNightStartTime_cap),
                              std::make_pair("nightend", &v.m_IrcutNightEndTime_cap)}) {
            setTimeRow(t.first, *t.second);
            timeEdit(t.first)->setEnabled(false);
        }
    }
    if (m_ipctype == 100) {
        showPlatformForm(true);
        QComboBox *production = combo("videoproduction");
        production->clear();
        production->addItem(q(v.m_VideoFormat_capsd));
        setSliderRow("nbrightness", v.m_Brightness_capsd);
        setSliderRow("saturationcb", v.m_SaturationCb_capsd);
        setSliderRow("saturationcr", v.m_SaturationCr_capsd);
        setSliderRow("ncontrast", v.m_Contrast_capsd);
        for (const auto &o : {std::make_pair("xoffset", v.m_XOffset_capsd),
                              std::make_pair("yoffset", v.m_YOffset_capsd)}) {
            const int at = combo(o.first)->findText(QString::number(o.second));
            if (at >= 0)
                combo(o.first)->setCurrentIndex(at);
        }
        return;
    }
    if (m_ipctype != 101 && m_ipctype != 102)
        return;
    showPlatformForm(false);
    setSliderRow("brightness", v.m_Brightness_cap);
    setSliderRow("contrast", v.m_Contrast_cap);
    setSliderRow("saturation", v.m_Saturation_cap);
    setSliderRow("sharpness", v.m_Sharpness_cap);
    setSliderRow("backlight", v.m_BackLight_cap);
    setComboIndex("tvsystem", v.m_TVSystem_cap);
    setComboIndex("daynight", v.m_DayNight_cap);
    setComboIndex("whitebalance", v.m_WhiteBalance_cap);
    setComboIndex("switch2a", v.m_Switch2A_cap);
    setComboIndex("binningskip", v.m_BinningSkip_cap);
    setComboIndex("hflip", v.m_HFlip_cap);
    setComboIndex("vflip", v.m_VFlip_cap);
    if (cap.video_rotation)
        setComboIndex("corridor", v.m_Rotation_cap != 0 ? 1 : 0);
    if (cap.Prevent_Overexposure)
        setComboIndex("preventexposure", v.m_PreventOverexposure_cap != 0 ? 1 : 0);
    if (cap.MEDIA_ADVANCE_CONFIG_SUPPORT) {
        refreshAdvanced();
        m_groupAdvance->setEnabled(m_advancedReceived);
    }
}

void MD_VideoCollect_Widget::refreshAdvanced()
{
    const VideoCodeBlock &v = RemoteConfigData::instance()->videoCode;
    fillShutterList(v.m_TVSystem_cap == 0);
    setSliderRow("aestep", v.m_AEStep_ae);
    setSliderRow("aetolerance", v.m_AETolerance_ae);
    setComboIndex("exposuremode", v.m_ExposureMode_exp);
    onClickedComboBoxExposureMode(v.m_ExposureMode_exp);
    setComboIndex("exposuretime", v.m_ExposureTime_exp);
    setSliderRow("daysystemgain", v.m_DaySystemGain_exp);
    setSliderRow("nightsystemgain", v.m_NightSystemGain_exp);
    setComboIndex("awbmode", v.m_AWBMode_awb);
    setSliderRow("awbrgain", v.m_AWBRGain_awb);
    setSliderRow("awbbgain", v.m_AWBBGain_awb);
    onClickedComboBoxAWBmode(v.m_AWBMode_awb);
    setComboIndex("drmode", v.m_Mode_drc);
    setSliderRow("strenthtarget", v.m_StrenthTarget_drc);
    setTimeRow("drcstart", v.m_DRCStartTime_drc);
    setTimeRow("drcend", v.m_DRCEndTime_drc);
    if (v.m_Mode_drc == 0) {
        for (const char *r : {"strenthtarget", "drcstart", "drcend"})
            setRowVisible(r, false);
    } else if (v.m_Mode_drc == 1 || v.m_Mode_drc == 2) {
        for (const char *r : {"strenthtarget", "drcstart", "drcend"})
            setRowVisible(r, true);
    }
    setComboIndex("denoisemode", v.m_DenoiseMode_dn);
    setSliderRow("denoiseday", v.m_DenoiseDayStrenth_dn);
    setSliderRow("denoisenight", v.m_DenoiseNightStrenth_dn);
    onClickedComboBoxDenoiseMode(v.m_DenoiseMode_dn);
    setComboIndex("ldcenable", v.m_enable_ldc);
    setSliderRow("centorx", v.m_centorX_ldc);
    setSliderRow("centory", v.m_centorY_ldc);
    setSliderRow("ratio", v.m_ratio_ldc);
    for (const char *r : {"centorx", "centory", "ratio"})
        setRowVisible(r, v.m_enable_ldc != 0);
    if (hasRow("starlight"))
        setComboIndex("starlight", v.m_enable_starlight);
    if (hasRow("defogmode")) {
        setComboIndex("defogmode", v.m_DefogMode_defog);
        setSliderRow("defogvalue", v.m_DefogValue_defog);
        setRowVisible("defogvalue", v.m_DefogMode_defog != 0);
    }
}

// ---- combo slots

void MD_VideoCollect_Widget::onClickedComboBoxWorkMode(int index)
{
    if (index >= 0 && index < m_ircutModeValues.size())
        showIrcutModeControls(m_ircutModeValues[index]);
}

void MD_VideoCollect_Widget::onClickedComboBoxExposureMode(int index)
{
    for (const char *r : {"exposuretime", "daysystemgain", "nightsystemgain"})
        setRowVisible(r, index == 1);
}

void MD_VideoCollect_Widget::onClickedComboBoxExposureTime(int) {}
void MD_VideoCollect_Widget::onClickedComboBoxColorStyleMode(int) {}

void MD_VideoCollect_Widget::onClickedComboBoxAWBmode(int index)
{
    setRowVisible("awbrgain", index == 6);
    setRowVisible("awbbgain", index == 6);
}

void MD_VideoCollect_Widget::onClickedComboBoxDRmode(int index)
{
    setRowVisible("strenthtarget", index == 1 || index == 2);
    setRowVisible("drcstart", index == 2);
    setRowVisible("drcend", index == 2);
}

void MD_VideoCollect_Widget::onClickedComboBoxDenoiseMode(int index)
{
    setRowVisible("denoiseday", index == 2);
    setRowVisible("denoisenight", index == 2);
}

void MD_VideoCollect_Widget::onClickedComboBoxLDCenable(int index)
{
    for (const char *r : {"centorx", "centory", "ratio"})
        setRowVisible(r, index == 1);
}

void MD_VideoCollect_Widget::onClickedComboBoxTVSystem(int index)
{
    if (m_devCapability && m_devCapability->MEDIA_ADVANCE_CONFIG_SUPPORT)
        fillShutterList(index == 0);
}

void MD_VideoCollect_Widget::onClickedComboBoxDefogMode(int index)
{
    if (m_devCapability && m_devCapability->video_defog)
        setRowVisible("defogvalue", index != 0);
}

// ---- texts

MD_VideoCollect_Widget::Variant MD_VideoCollect_Widget::variant() const
{
    if (!m_devCapability)
        return Variant::None;
    if (m_ipctype == 100)
        return Variant::VideoFormat;
    if (m_ipctype != 101 && m_ipctype != 102)
        return Variant::None;
    const bool advanced = m_devCapability->MEDIA_ADVANCE_CONFIG_SUPPORT;
    const bool ircut = m_devCapability->ircut_setting;
    if (advanced)
        return ircut ? Variant::Advanced : Variant::AdvancedNoIrcut;
    return ircut ? Variant::Ircut : Variant::Basic;
}

bool MD_VideoCollect_Widget::comboIndex(const char *name, const QString &field, int &out)
{
    QComboBox *c = combo(name);
    if (!c || !requireComboItem(this, c, field))
        return false;
    out = c->currentIndex();
    return true;
}

bool MD_VideoCollect_Widget::writeCapture(SetTextWriter &w, bool ircut)
{
    const DevCapability &cap = *m_devCapability;
    int daynight = 0, whitebalance = 0, switch2a = 0, binning = 0, tv = 0, hflip = 0, vflip = 0;
    if (!comboIndex("daynight", tr("Night and day"), daynight)
        || !comboIndex("whitebalance", tr("White balance"), whitebalance)
        || !comboIndex("switch2a", tr("Automatic exposure white balance"), switch2a)
        || !comboIndex("binningskip", tr("Image acquisition mode"), binning)
        || !comboIndex("tvsystem", tr("Video Format"), tv)
        || !comboIndex("hflip", tr("Horizon Flip"), hflip)
        || !comboIndex("vflip", tr("Vertical Flip"), vflip))
        return false;
    int corridor = 0, prevent = 0;
    if (cap.video_rotation && !comboIndex("corridor", tr("Corridor Mode"), corridor))
        return false;
    if (cap.Prevent_Overexposure && !comboIndex("preventexposure", tr("Prevent Exposure"), prevent))
        return false;
    int luma = 0, colortoblack = 0, blacktocolor = 0, delay = 0, keep = 0;
    if (ircut) {
        if ((m_hasLumaList && !comboIndex("ircutluma", tr("Color to black"), luma))
            || (cap.soft_pr_luma_day_to_night
                && !comboIndex("colortoblack", tr("Color to black"), colortoblack))
            || (cap.Soft_Photoresistance_Sensitivity
                && !comboIndex("blacktocolor", tr("Black to color"), blacktocolor))
            || !comboIndex("ircutdelay", tr("IRcut Delay(0-15)"), delay)
            || !comboIndex("keepcolor", tr("Keep color"), keep))
            return false;
    }
    w.open("Capture")
            .attribute("Brightness", slider("brightness")->value())
            .attribute("Contrast", slider("contrast")->value())
            .attribute("Saturation", slider("saturation")->value())
            .attribute("Sharpness", slider("sharpness")->value())
            .attribute("DayNight", daynight)
            .attribute("BackLight", slider("backlight")->value())
            .attribute("WhiteBalance", whitebalance)
            .attribute("Switch2A", switch2a)
            .attribute("BinningSkip", binning)
            .attribute("TVSystem", tv)
            .attribute("HFlip", hflip)
            .attribute("VFlip", vflip);
    if (cap.video_rotation)
        w.attribute("Rotation", corridor != 0 ? "90" : "0");
    if (cap.Prevent_Overexposure)
        w.attribute("PreventOverexposure", prevent != 0 ? "1" : "0");
    w.attribute("XOffset", "").attribute("YOffset", "");
    if (ircut) {
        const int index = combo("ircutmode")->currentIndex();
        w.attribute("IrcutMode",
                    index >= 0 && index < m_ircutModeValues.size() ? m_ircutModeValues[index] : 2);
        if (m_hasLumaList)
            w.attribute("IrcutLuma", luma);
        if (cap.soft_pr_luma_day_to_night)
            w.attribute("soft_pr_luma_day_to_night", colortoblack);
        if (cap.Soft_Photoresistance_Sensitivity)
            w.attribute("SoftPhotoresistanceSensitivity", blacktocolor);
        w.attribute("IrcutNightStartTime",
                    timeEdit("nightstart")->time().toString(QLatin1String(kTimeFormat)))
                .attribute("IrcutNightEndTime",
                           timeEdit("nightend")->time().toString(QLatin1String(kTimeFormat)))
                .attribute("IrcutDelayValue", delay)
                .attribute("IrcutKeepColor", keep);
    }
    w.endEmpty();
    return true;
}

bool MD_VideoCollect_Widget::writeAdvanced(SetTextWriter &w)
{
    int exposure = 0, shutter = 0, awb = 0, drc = 0, denoise = 0, ldc = 0, starlight = 0, defog = 0;
    if (!comboIndex("exposuremode", tr("Exposure mode"), exposure)
        || !comboIndex("exposuretime", tr("Electronic shutter"), shutter)
        || !comboIndex("awbmode", tr("AWB Mode"), awb) || !comboIndex("drmode", tr("WDR Mode"), drc)
        || !comboIndex("denoisemode", tr("NR Mode"), denoise)
        || !comboIndex("ldcenable", tr("IDC Enable"), ldc))
        return false;
    if (hasRow("starlight") && !comboIndex("starlight", tr("Star light"), starlight))
        return false;
    if (hasRow("defogmode") && !comboIndex("defogmode", tr("Through Fog Mode"), defog))
        return false;
    w.line("<AdvacedMediaConfig>");
    w.open("AEConfig")
            .attribute("AEStep", slider("aestep")->value())
            .attribute("AETolerance", slider("aetolerance")->value())
            .endEmpty();
    w.open("ExposureConfig")
            .attribute("ExposureMode", exposure)
            .attribute("ExposureTime", shutter)
            .attribute("DaySystemGain", slider("daysystemgain")->value())
            .attribute("NightSystemGain", slider("nightsystemgain")->value())
            .endEmpty();
    w.open("AWBConfig")
            .attribute("AWBMode", awb)
            .attribute("AWBRGain", slider("awbrgain")->value())
            .attribute("AWBBGain", slider("awbbgain")->value())
            .endEmpty();
    w.open("DRCConfig")
            .attribute("Mode", drc)
            .attribute("StrenthTarget", slider("strenthtarget")->value())
            .attribute("DRCStartTime",
                       timeEdit("drcstart")->time().toString(QLatin1String(kTimeFormat)))
            .attribute("DRCEndTime",
                       timeEdit("drcend")->time().toString(QLatin1String(kTimeFormat)))
            .endEmpty();
    w.open("DenoiseConfig")
            .attribute("DenoiseMode", denoise)
            .attribute("DenoiseDayStrenth", slider("denoiseday")->value())
            .attribute("DenoiseNightStrenth", slider("denoisenight")->value())
            .endEmpty();
    w.open("LDCConfig")
            .attribute("enable", ldc)
            .attribute("centorX", slider("centorx")->value())
            .attribute("centorY", slider("centory")->value())
            .attribute("ratio", slider("ratio")->value())
            .endEmpty();
    if (hasRow("starlight"))
        w.open("StarlightConfig").attribute("enable", starlight).endEmpty();
    if (hasRow("defogmode"))
        w.open("DefogConfig")
                .attribute("DefogMode", defog)
                .attribute("DefogValue", slider("defogvalue")->value())
                .endEmpty();
    w.line("</AdvacedMediaConfig>");
    return true;
}

QByteArray MD_VideoCollect_Widget::buildCaptureText()
{
    if (!m_uiBuilt)
        return QByteArray();
    const Variant v = variant();
    if (v == Variant::None)
        return QByteArray();
    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Video");
    if (v == Variant::VideoFormat) {
        int x = 0, y = 0;
        if (!requireComboItem(this, combo("videoproduction"), tr("Video production"))
            || !comboIndex("xoffset", tr("Horizon migration(0-16)"), x)
            || !comboIndex("yoffset", tr("Vertical migration(0-8)"), y))
            return QByteArray();
        w.open("Capture")
                .attribute("VideoFormat", combo("videoproduction")->currentText())
                .attribute("Brightness", slider("nbrightness")->value())
                .attribute("SaturationCb", slider("saturationcb")->value())
                .attribute("SaturationCr", slider("saturationcr")->value())
                .attribute("Contrast", slider("ncontrast")->value())
                .attribute("XOffset", x)
                .attribute("YOffset", y)
                .endEmpty();
    } else {
        if (!writeCapture(w, v == Variant::Ircut || v == Variant::Advanced))
            return QByteArray();
        if ((v == Variant::Advanced || v == Variant::AdvancedNoIrcut) && m_advancedReceived
            && !writeAdvanced(w))
            return QByteArray();
    }
    w.close("Video");
    return w.text();
}

QByteArray MD_VideoCollect_Widget::send(const QByteArray &text)
{
    if (!text.isEmpty()) {
        qCDebug(lcRemoteCfg, "MD_VideoCollect_Widget set %d bytes", int(text.size()));
        saveConfig(CMD_SET_VIDEO_CAPTURE_CONFIG, text);
    }
    return text;
}

void MD_VideoCollect_Widget::onSaveBtnClicked()
{
    send(buildCaptureText());
}

QByteArray MD_VideoCollect_Widget::applyDefaults()
{
    if (!m_uiBuilt)
        return QByteArray();
    const Variant v = variant();
    if (v == Variant::None)
        return QByteArray();
    if (v == Variant::VideoFormat) {
        for (const char *r : {"nbrightness", "ncontrast", "saturationcr", "saturationcb"})
            setSliderRow(r, 128);
        setComboIndex("xoffset", 0);
        setComboIndex("yoffset", 0);
        return buildCaptureText();
    }
    const bool advanced = v == Variant::Advanced || v == Variant::AdvancedNoIrcut;
    const bool ircut = v == Variant::Ircut || v == Variant::Advanced;
    for (const char *r : {"brightness", "contrast", "saturation", "sharpness", "backlight"})
        setSliderRow(r, 128);
    if (!advanced) {
        setComboIndex("daynight", 1);
        setComboIndex("whitebalance", 0);
        setComboIndex("switch2a", 1);
        setComboIndex("binningskip", 0);
    }
    setComboIndex("tvsystem", 1);
    setComboIndex("hflip", 0);
    setComboIndex("vflip", 0);
    if (advanced && hasRow("corridor"))
        setComboIndex("corridor", 0);
    if (advanced && hasRow("preventexposure"))
        setComboIndex("preventexposure", 0);
    if (ircut) {
        // The item whose mode is "passive" (2), the mode the text sends.
        const int passive = m_ircutModeValues.indexOf(2);
        combo("ircutmode")->setCurrentIndex(passive);
        if (advanced) {
            setComboIndex("ircutluma", 0);
            setComboIndex("ircutdelay", 0);
        }
        timeEdit("nightstart")->setTime(QTime(18, 0));
        timeEdit("nightend")->setTime(QTime(7, 0));
        setComboIndex("keepcolor", 0);
    }
    if (advanced) {
        setSliderRow("aestep", 50);
        setSliderRow("aetolerance", 50);
        setComboIndex("exposuremode", 0);
        setComboIndex("exposuretime", 0);
        setSliderRow("daysystemgain", 36);
        setSliderRow("nightsystemgain", 48);
        setComboIndex("awbmode", 0);
        setSliderRow("awbrgain", 50);
        setSliderRow("awbbgain", 50);
        setComboIndex("drmode", 0);
        setSliderRow("strenthtarget", 40);
        timeEdit("drcstart")->setTime(QTime(0, 0));
        timeEdit("drcend")->setTime(QTime(0, 0));
        setComboIndex("denoisemode", 1);
        setSliderRow("denoiseday", 5);
        setSliderRow("denoisenight", 5);
        setComboIndex("ldcenable", 0);
        setSliderRow("centorx", 0);
        setSliderRow("centory", 0);
        setSliderRow("ratio", 0);
        if (hasRow("starlight"))
            setComboIndex("starlight", 0);
        if (hasRow("defogmode")) {
            setComboIndex("defogmode", 0);
            setSliderRow("defogvalue", 0);
        }
    }
    // The default text: the capture values of the table, without the
    // attributes the default leaves out.
    const DevCapability &cap = *m_devCapability;
    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Video");
    w.open("Capture")
            .attribute("Brightness", 128)
            .attribute("Contrast", 128)
            .attribute("Saturation", 128)
            .attribute("Sharpness", 128)
            .attribute("DayNight", 1)
            .attribute("BackLight", 128)
            .attribute("WhiteBalance", 0)
            .attribute("Switch2A", 1)
            .attribute("BinningSkip", 0)
            .attribute("TVSystem", 1)
            .attribute("HFlip", 0)
            .attribute("VFlip", 0);
    if (advanced && cap.video_rotation)
        w.attribute("Rotation", "0");
    if (advanced && cap.Prevent_Overexposure)
        w.attribute("PreventOverexposure", "0");
    w.attribute("XOffset", "").attribute("YOffset", "");
    if (ircut)
        w.attribute("IrcutMode", 2)
                .attribute("IrcutNightStartTime", "18:00:00")
                .attribute("IrcutNightEndTime", "07:00:00")
                .attribute("IrcutKeepColor", 0);
    w.endEmpty();
    if (advanced && m_advancedReceived && !writeAdvanced(w))
        return QByteArray();
    w.close("Video");
    return w.text();
}

void MD_VideoCollect_Widget::onDefualtParBtnClicked()
{
    send(applyDefaults());
}

void MD_VideoCollect_Widget::onBtnDayModelClicked()
{
    sendControl(CMD_CTRL_DAY_NIGHT_MODE, "<REQUEST_PARAM Mode=\"DayMode\" />");
}

void MD_VideoCollect_Widget::onBtnNightModelClicked()
{
    sendControl(CMD_CTRL_DAY_NIGHT_MODE, "<REQUEST_PARAM Mode=\"NightMode\" />");
}

// ---- preview

void MD_VideoCollect_Widget::startPreview()
{
    if (!m_devCapability || !m_groupCapture)
        return;
    if (m_advancedLayout) {
        if (m_videoViewAdvance && !m_videoViewAdvance->isPlaying()) {
            const int w = m_groupCapture->width();
            m_videoViewAdvance->setFixedHeight(qMax(1, (w - 10) * 9 / 16));
            m_videoViewAdvance->startVideo(m_devCapability.get(), 0);
        }
    } else if (m_videoViewNormal && !m_videoViewNormal->isPlaying()) {
        // Three fifths of the group, as far as the rows beside it leave
        // room: a view reaching past its group would be clipped, and a
        // clipped view never gets a whole paint for a new picture.
        const int W = m_groupCapture->width();
        int rows = m_layoutCapture->sizeHint().width();
        if (m_platformBlank->isVisibleTo(m_groupCapture))
            rows += m_layoutPlatform->sizeHint().width();
        const int w = qMax(160, qMin(W * 3 / 5, W - rows - 40));
        m_videoViewNormal->setFixedSize(qMax(1, w), qMax(1, (w - 10) * 9 / 16));
        m_videoViewNormal->startVideo(m_devCapability.get(), 0);
    }
}

void MD_VideoCollect_Widget::stopPreview()
{
    if (!m_devCapability)
        return;
    for (NDX_VideoView_RmCfg *v : {m_videoViewAdvance, m_videoViewNormal})
        if (v && v->isPlaying())
            v->stopVideo(m_devCapability.get(), 0);
}

void MD_VideoCollect_Widget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        RemoteCfg_Widget::timerEvent(event);
        return;
    }
    if (m_devCapability && view() && view()->isPlaying())
        view()->update();
}
