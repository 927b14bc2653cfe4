/*
 * Builds and runs the smart analysis page: two TabItemWedget forms, one for the region rule and
 * one for the cross-boundary rule, each with its own live preview. They sit in a tab widget that
 * is created on the first onRefreshUI. onRefreshUI copies the cached reply fields into both forms
 * and parses the stored area and line into device points; drawStoredPoints paints them once each
 * preview is visible, retried by a 20 ms timer that also repaints playing previews.
 * onSaveBtnClicked reads both forms back in the same field order, sends either the newly drawn
 * shapes or the stored points, and keeps what it sent. saveAnswered adopts that as the stored
 * drawing only when the camera accepts the save.
 */
#include "remotecfg/AL_SmartAnalyze_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/AlarmSetTexts.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/AlarmPageKit.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "widgets/PushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Returns a combo box filled with the items and showing the first one, so a new form starts at
// index 0, which is "Forbidden" for the on/off lists.
QComboBox *itemsCombo(QWidget *parent, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setCurrentIndex(0);
    return c;
}

// Horizontal slider over 0..top starting at 0; QSlider bounds any later setValue to that range, so
// a stored sensitivity above 100 or a duration above 60 shows as the top value.
QSlider *slider(QWidget *parent, int top)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, top);
    s->setValue(0);
    return s;
}

// Read-only box that mirrors a slider's number; it starts at "0" to match the slider's starting
// value.
QLineEdit *valueEdit(QWidget *parent)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setReadOnly(true);
    return e;
}

// Reads every one of the area editor's kMaxPoints slots in widget pixels; callers treat a (0,0)
// point as an empty slot.
QVector<QPoint> areaOf(const NDX_VideoView_RmCfg *view)
{
    QVector<QPoint> points;
    for (int i = 0; i < AreaEditor::kMaxPoints; ++i)
        points << view->areaEditor().point(i);
    return points;
}

// The drawn line as its two ends, start first, in widget pixels.
QVector<QPoint> lineOf(const NDX_VideoView_RmCfg *view)
{
    return {view->directionLine().start(), view->directionLine().end()};
}

} // namespace

// ---- TabItemWedget ----

TabItemWedget::TabItemWedget(int kind, QWidget *)
    : QWidget(nullptr)
    , m_kind(kind)
{
    // The parent argument is not used: the form is made without a parent and gets one when initUI
    // inserts it into the tab widget. Kind 0 gets three directions, any other kind two.
    const QStringList onOff{tr("Forbidden"), tr("Enable")};
    m_title = new QLabel(kind == 0 ? tr("Region") : tr("CrossBroundary"), this);
    m_switch = itemsCombo(this, onOff);
    m_switch->setObjectName(QStringLiteral("switch"));
    m_directionLabel = new QLabel(tr("Direction"), this);
    m_direction = itemsCombo(this,
                             kind == 0 ? QStringList{tr("Bothway"), tr("Enter"), tr("Leave")}
                                       : QStringList{tr("Bothway"), tr("One way")});
    m_direction->setObjectName(QStringLiteral("direction"));
    m_sensitivityLabel = new QLabel(tr("Sensitivity"), this);
    m_sensitivity = slider(this, 100);
    m_sensitivity->setObjectName(QStringLiteral("sensitivity"));
    m_sensitivityValue = valueEdit(this);
    m_alarmTimeLabel = new QLabel(tr("AlarmTime"), this);
    m_alarmStart = new QTimeEdit(QTime(0, 0, 0), this);
    m_alarmStart->setDisplayFormat(tr("hh:mm:ss"));
    m_alarmStart->setObjectName(QStringLiteral("alarmStart"));
    m_dash = new QLabel(QStringLiteral("-"), this);
    m_alarmEnd = new QTimeEdit(QTime(0, 0, 0), this);
    m_alarmEnd->setDisplayFormat(tr("hh:mm:ss"));
    m_alarmEnd->setObjectName(QStringLiteral("alarmEnd"));
    m_lightLabel = new QLabel(tr("LightAlarm"), this);
    m_lightAlarm = itemsCombo(this, onOff);
    m_audioLabel = new QLabel(tr("AudioAlarm"), this);
    m_audioAlarm = itemsCombo(this, onOff);
    m_durationLabel = new QLabel(tr("AlarmDuration"), this);
    m_duration = slider(this, 60);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_durationValue = valueEdit(this);
    m_drawLabel = new QLabel(tr("DrawLine Region"), this);
    m_preview = new NDX_VideoView_RmCfg(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // Only the editor matching the kind is switched on here: a polygon for the region form, a line
    // for the cross-boundary form.
    if (kind == 0)
        m_preview->setAreaEnabled(1);
    else
        m_preview->setLineEnabled(1);
    m_redraw = makeSkinButton(this, tr("ReDrawLine"), 100);
    m_redraw->setObjectName(QStringLiteral("redraw"));
    m_showBox = new QCheckBox(tr("ShowIdentifyBox"), this);
    m_showLine = new QCheckBox(tr("ShowWarningLine"), this);

    // Only the cross-boundary form passes its direction to the preview; the region direction is
    // just a field that gets saved.
    connect(m_direction,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &TabItemWedget::onDerection_currentindexChanged);
    // These keep the read-only number boxes in step with the sliders, including when fillTab or
    // the Default button sets a slider.
    connect(m_sensitivity, &QSlider::valueChanged, this, &TabItemWedget::onSetSensitivityValue);
    connect(m_duration, &QSlider::valueChanged, this, &TabItemWedget::onSetAlarmDurationValue);
    connect(m_redraw, &QPushButton::clicked, this, &TabItemWedget::onReDrawLineBtnClicked);
}

// Lays the form out as a label and control grid on the left and the preview with its buttons on
// the right, sharing the width 1 : 3. initUI calls it once, after the constructor has made every
// control.
void TabItemWedget::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // Puts two or three widgets side by side with the given stretches; for example slider 9 and
    // number 1 gives the number box a tenth of the row.
    auto pair = [this](QWidget *a, int sa, QWidget *b, int sb, QWidget *c = nullptr, int sc = 0) {
        auto *row = new QHBoxLayout;
        row->addWidget(a, sa);
        row->addWidget(b, sb);
        if (c)
            row->addWidget(c, sc);
        return row;
    };
    grid->addWidget(m_title, 0, 0);
    grid->addWidget(m_switch, 0, 1);
    grid->addWidget(m_directionLabel, 1, 0);
    grid->addWidget(m_direction, 1, 1);
    grid->addWidget(m_sensitivityLabel, 2, 0);
    grid->addLayout(pair(m_sensitivity, 9, m_sensitivityValue, 1), 2, 1);
    grid->addWidget(m_alarmTimeLabel, 3, 0);
    grid->addLayout(pair(m_alarmStart, 4, m_dash, 1, m_alarmEnd, 4), 3, 1);
    grid->addWidget(m_lightLabel, 4, 0);
    grid->addWidget(m_lightAlarm, 4, 1);
    grid->addWidget(m_audioLabel, 5, 0);
    grid->addWidget(m_audioAlarm, 5, 1);
    grid->addWidget(m_durationLabel, 6, 0);
    grid->addLayout(pair(m_duration, 9, m_durationValue, 1), 6, 1);
    // Stretch 1 above and 4 below keeps the grid near the top of the column.
    auto *left = new QVBoxLayout;
    left->addStretch(1);
    left->addLayout(grid);
    left->addStretch(4);

    auto *labelRow = new QHBoxLayout;
    labelRow->addStretch(0);
    labelRow->addWidget(m_drawLabel, 1);
    labelRow->addStretch(0);
    auto *bottom = new QGridLayout;
    bottom->addWidget(m_redraw, 0, 0);
    bottom->addWidget(m_showBox, 1, 0);
    bottom->addWidget(m_showLine, 2, 0);
    // An empty label fills column 1, so the 1 : 2 column stretch keeps the button and check boxes
    // in the left third.
    bottom->addWidget(new QLabel(QString(), this), 0, 1);
    bottom->setColumnStretch(0, 1);
    bottom->setColumnStretch(1, 2);
    bottom->setContentsMargins(30, 0, 0, 0);
    auto *right = new QVBoxLayout;
    right->setSpacing(10);
    right->addLayout(labelRow);
    right->addWidget(m_preview, 9);
    right->addLayout(bottom, 3);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(20);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
}

// Shows the slider's own value rather than the signal argument; the two are equal when called from
// valueChanged.
void TabItemWedget::onSetSensitivityValue(int)
{
    m_sensitivityValue->setText(QStringLiteral("%1").arg(m_sensitivity->value()));
}

void TabItemWedget::onSetAlarmDurationValue(int)
{
    m_durationValue->setText(QStringLiteral("%1").arg(m_duration->value()));
}

// Clears only the preview's drawing; the stored device points held by AL_SmartAnalyze_Widget stay
// as they are.
void TabItemWedget::onReDrawLineBtnClicked()
{
    if (m_kind == 0)
        m_preview->clearArea();
    else
        m_preview->clearLine();
}

// Index 0 "Bothway" or 1 "One way" becomes the preview's line direction; the region form ignores
// direction changes here.
void TabItemWedget::onDerection_currentindexChanged(int index)
{
    if (m_kind == 1)
        m_preview->setLineDirection(index);
}

// ---- AL_SmartAnalyze_Widget ----

AL_SmartAnalyze_Widget::AL_SmartAnalyze_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{
    // Every 20 ms timerEvent retries pending drawings and repaints playing previews. The timer
    // runs from construction, before any UI or capability exists, which timerEvent's guards allow
    // for.
    startTimer(20, Qt::CoarseTimer);
}

AL_SmartAnalyze_Widget::~AL_SmartAnalyze_Widget()
{
    // Both views leave the shared stream while the record still exists.
    stopPreview();
    // The two forms and their previews are children of the tab widget since insertTab, so this
    // deletes them too; the pointers are cleared so nothing later reaches a deleted form.
    delete m_tabWidget; // the views go before the record
    m_tabWidget = nullptr;
    m_regionTab = m_lineTab = nullptr;
}

// Keeps the login handle and asks for the smart analysis block; the form is filled later by
// onRefreshUI.
void AL_SmartAnalyze_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "AL_SmartAnalyze_Widget getRemoteConfigCmd");
    m_loginHandle = loginHandle;
    requestBlock(CMD_SMART_CONFIG);
}

// A null capability returns -1 and changes nothing; otherwise the result is 0 whether or not the
// copy was taken.
int AL_SmartAnalyze_Widget::setDevCapability(const DevCapability *cap)
{
    if (!cap)
        return -1;
    // A record whose stream plays is not overwritten: the views use it.
    const bool playing = (m_regionTab && m_regionTab->m_preview->isPlaying())
                         || (m_lineTab && m_lineTab->m_preview->isPlaying());
    if (!playing)
        copyCapability(cap, m_devCap);
    // Once the tabs exist, each is enabled only for the detection kind the held capability
    // reports; before that, initUI reads the same flags.
    if (m_uiBuilt) {
        m_tabWidget->setTabEnabled(0, m_devCap->RegionDetection);
        m_tabWidget->setTabEnabled(1, m_devCap->CrossBoundaryDetection);
    }
    return 0;
}

// The tab widget is placed at fixed pixel positions over the 620 x 400 group box, and both buttons
// sit below it at y 410.
void AL_SmartAnalyze_Widget::initUI()
{
    m_groupBox = makeConfigBox(this, tr("Smart Analyze"), 620, 400);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setGeometry(10, 30, 600, 360);
    m_regionTab = new TabItemWedget(0, m_tabWidget);
    m_regionTab->buildLayout();
    m_lineTab = new TabItemWedget(1, m_tabWidget);
    m_lineTab->buildLayout();
    m_tabWidget->insertTab(0, m_regionTab, tr("Region"));
    m_tabWidget->insertTab(1, m_lineTab, tr("CrossBoundary"));
    m_tabWidget->setCurrentIndex(0);
    // Without a capability both tabs start disabled, and startPreview then plays neither.
    m_tabWidget->setTabEnabled(0, m_devCap && m_devCap->RegionDetection);
    m_tabWidget->setTabEnabled(1, m_devCap && m_devCap->CrossBoundaryDetection);
    // Connected after the tabs are inserted and the first is selected, so building the page starts
    // no preview; later tab switches do.
    connect(m_tabWidget,
            &QTabWidget::currentChanged,
            this,
            &AL_SmartAnalyze_Widget::onTabwidget_currentChange);
    m_saveButton = makeSkinButton(this, tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    m_saveButton->move(10, 410);
    m_defaultButton = makeSkinButton(this, tr("Default"));
    m_defaultButton->setObjectName(QStringLiteral("default"));
    m_defaultButton->move(110, 410);
    connect(m_saveButton, &QPushButton::clicked, this, &AL_SmartAnalyze_Widget::onSaveBtnClicked);
    connect(m_defaultButton,
            &QPushButton::clicked,
            this,
            &AL_SmartAnalyze_Widget::onDefaultBtnClicked);
    // The tab widget is a sibling of the group box drawn over it.
    m_tabWidget->raise();
}

// Indexes 0..2 are switch, direction and sensitivity, 3..4 alarm start and end, 5..6 light and
// audio, 7 duration, 8..9 the two check boxes. onSaveBtnClicked writes back the same order, adding
// the resolution at index 10.
void AL_SmartAnalyze_Widget::fillTab(TabItemWedget *tab, const std::string *f)
{
    // f: the fields in reply order (Enable .. ShowAlarmLine).
    tab->m_switch->setCurrentIndex(decimalValue(f[0]));
    tab->m_direction->setCurrentIndex(decimalValue(f[1]));
    tab->m_sensitivity->setValue(decimalValue(f[2]));
    // Each time text is normalized and read as hh:mm:ss; a text that still does not read leaves
    // the edit at its previous time.
    for (auto edit :
         {std::make_pair(tab->m_alarmStart, f[3]), std::make_pair(tab->m_alarmEnd, f[4])}) {
        const QTime time = QTime::fromString(
                AlarmPageKit::normalizeTimeText(QString::fromStdString(edit.second)),
                tr("hh:mm:ss"));
        if (time.isValid())
            edit.first->setTime(time);
    }
    tab->m_lightAlarm->setCurrentIndex(decimalValue(f[5]));
    tab->m_audioAlarm->setCurrentIndex(decimalValue(f[6]));
    // setValue emits valueChanged when the number changes, which refreshes the read-only number
    // box.
    tab->m_duration->setValue(decimalValue(f[7]));
    tab->m_showBox->setChecked(decimalValue(f[8]) != 0);
    tab->m_showLine->setChecked(decimalValue(f[9]) != 0);
}

void AL_SmartAnalyze_Widget::onRefreshUI()
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const SmartConfigBlock &s = RemoteConfigData::instance()->smart;
    m_cornerSlots = AlarmPageKit::cornerSlots(s.m_MaxCoordinateCapability_sc_rd);
    // The area is reparsed only for a count above zero, and the line only for a count of exactly
    // 2; any other count keeps the points already held, which start as eight and two (0,0) points.
    const int areaCount = decimalValue(s.m_LineCoordinatesNum_sc_rd);
    if (areaCount > 0)
        m_areaPoints = AlarmPageKit::parseAreaCoordinates(
                QString::fromStdString(s.m_LineCoordinates_sc_rd), areaCount);
    if (decimalValue(s.m_LineCoordinatesNum_sc_cbd) == 2)
        m_linePoints = AlarmPageKit::parseLineCoordinates(
                QString::fromStdString(s.m_LineCoordinates_sc_cbd));
    // Both arrays follow fillTab's field order; region fields end in _rd, cross-boundary fields in
    // _cbd.
    const std::string region[10] = {s.m_Enable_sc_rd,
                                    s.m_DetectionAttr_sc_rd,
                                    s.m_DetectionSens_sc_rd,
                                    s.m_LightAudioAlarmStartTime_sc_rd,
                                    s.m_LightAudioAlarmEndTime_sc_rd,
                                    s.m_LightAlarmEnable_sc_rd,
                                    s.m_AudioAlarmEnable_sc_rd,
                                    s.m_AlarmTime_sc_rd,
                                    s.m_ShowAlarmCount_sc_rd,
                                    s.m_ShowAlarmLine_sc_rd};
    const std::string line[10] = {s.m_Enable_sc_cbd,
                                  s.m_DetectionAttr_sc_cbd,
                                  s.m_DetectionSens_sc_cbd,
                                  s.m_LightAudioAlarmStartTime_sc_cbd,
                                  s.m_LightAudioAlarmEndTime_sc_cbd,
                                  s.m_LightAlarmEnable_sc_cbd,
                                  s.m_AudioAlarmEnable_sc_cbd,
                                  s.m_AlarmTime_sc_cbd,
                                  s.m_ShowAlarmCount_sc_cbd,
                                  s.m_ShowAlarmLine_sc_cbd};
    fillTab(m_regionTab, region);
    // Both editors are cleared before the stored shapes are drawn, so nothing drawn before this
    // refresh mixes with them.
    m_regionTab->m_preview->setAreaPointCount(m_cornerSlots);
    m_regionTab->m_preview->clearArea();
    fillTab(m_lineTab, line);
    m_lineTab->m_preview->clearLine();
    // The camera's area and line are shown once the previews have their size.
    m_drawPendingArea = m_drawPendingLine = true;
    // An empty snapshot never equals an editor's points, so a save made before the new drawing is
    // recorded is not mistaken for an unchanged one.
    m_drawnArea.clear();
    m_drawnLine.clear();
    // Draws at once if the previews are visible; otherwise timerEvent keeps calling
    // drawStoredPoints until they are.
    drawStoredPoints();
}

// Converts the stored device points to widget pixels using the preview's current size, which is
// why it waits for the preview to be shown. Each pending flag is cleared once its shape is drawn,
// and the editor's state becomes the snapshot onSaveBtnClicked compares with.
void AL_SmartAnalyze_Widget::drawStoredPoints()
{
    // Each preview gets its drawing once it is on screen with its size.
    NDX_VideoView_RmCfg *area = m_regionTab->m_preview;
    NDX_VideoView_RmCfg *line = m_lineTab->m_preview;
    if (m_drawPendingArea && area->isVisible()) {
        m_drawPendingArea = false;
        QVector<QPoint> corners;
        // At most m_cornerSlots corners are taken, and a (0,0) point is skipped as empty. Example:
        // 4 slots holding (100,100), (1500,100), (1500,800), (0,0) draws a triangle.
        for (int i = 0; i < m_cornerSlots && i < m_areaPoints.size(); ++i)
            if (!m_areaPoints[i].isNull())
                corners << AlarmPageKit::toWidget(m_areaPoints[i], area->size());
        area->setAreaPoints(corners);
        m_drawnArea = areaOf(area);
    }
    if (m_drawPendingLine && line->isVisible()) {
        m_drawPendingLine = false;
        // A line with both ends at (0,0) is not drawn, but the snapshot is still taken from the
        // editor as it stands.
        if (!m_linePoints[0].isNull() || !m_linePoints[1].isNull())
            line->setLinePoints(AlarmPageKit::toWidget(m_linePoints[0], line->size()),
                                AlarmPageKit::toWidget(m_linePoints[1], line->size()));
        m_drawnLine = lineOf(line);
    }
}

// Resets only the visible tab's form to fixed values; nothing is sent until Save.
void AL_SmartAnalyze_Widget::onDefaultBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const int index = m_tabWidget->currentIndex();
    // No current tab gives index -1.
    if (index != 0 && index != 1)
        return;
    TabItemWedget *tab = index == 0 ? m_regionTab : m_lineTab;
    tab->m_switch->setCurrentIndex(0);
    tab->m_direction->setCurrentIndex(0);
    // Sensitivity 80, alarm window 00:00:00 to 23:59:59 and duration 30, with all three switches
    // off and both boxes checked.
    tab->m_sensitivity->setValue(80);
    tab->m_alarmStart->setTime(QTime(0, 0, 0));
    tab->m_alarmEnd->setTime(QTime(23, 59, 59));
    tab->m_lightAlarm->setCurrentIndex(0);
    tab->m_audioAlarm->setCurrentIndex(0);
    tab->m_duration->setValue(30);
    tab->m_durationValue->setText(QStringLiteral("30"));
    tab->m_showBox->setChecked(true);
    tab->m_showLine->setChecked(true);
    if (index == 0) {
        // The whole picture: four corners, whatever the camera's count.
        tab->m_preview->setAreaPointCount(qMax(m_cornerSlots, 4));
        tab->m_preview->setDefaultArea();
        tab->m_preview->setAreaClosed(true);
    } else {
        // The default line replaces the one on the preview; the stored line changes only when a
        // save is accepted.
        tab->m_preview->setDefaultLine();
    }
}

// Starts the newly shown tab's preview; the other preview is not stopped here, so after a switch
// both may play until stopPreview.
void AL_SmartAnalyze_Widget::onTabwidget_currentChange(int)
{
    startPreview();
}

// Plays only the current tab's preview, and only when both forms, a capability and an enabled
// current tab exist; a preview already playing is left alone.
void AL_SmartAnalyze_Widget::startPreview()
{
    if (!m_regionTab || !m_lineTab || !m_devCap)
        return;
    const int index = m_tabWidget->currentIndex();
    if ((index != 0 && index != 1) || !m_tabWidget->isTabEnabled(index))
        return;
    NDX_VideoView_RmCfg *view = index == 0 ? m_regionTab->m_preview : m_lineTab->m_preview;
    if (!view->isPlaying())
        view->startVideo(m_devCap.get(), 1);
}

// Stops each playing preview with the same capability record it was started with; startPreview
// never starts one without a capability.
void AL_SmartAnalyze_Widget::stopPreview()
{
    if (!m_devCap)
        return;
    for (TabItemWedget *tab : {m_regionTab, m_lineTab}) {
        if (tab && tab->m_preview && tab->m_preview->isPlaying()) {
            tab->m_preview->stopVideo(m_devCap.get(), 1);
            qCDebug(lcRemoteCfg, "stop mainstream");
        }
    }
}

// Before initUI no tab widget exists, so the forms are not touched.
void AL_SmartAnalyze_Widget::timerEvent(QTimerEvent *)
{
    if (!m_devCap || !m_tabWidget)
        return;
    // Keeps retrying until each preview is visible.
    if (m_drawPendingArea || m_drawPendingLine)
        drawStoredPoints();
    // Each playing preview is repainted on every tick, about 50 times a second.
    for (TabItemWedget *tab : {m_regionTab, m_lineTab})
        if (tab->m_preview->isPlaying())
            tab->m_preview->update();
}

// Builds one SmartConfigBlock of text fields from both forms and the chosen points, then sends it.
void AL_SmartAnalyze_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    NDX_VideoView_RmCfg *area = m_regionTab->m_preview;
    NDX_VideoView_RmCfg *line = m_lineTab->m_preview;

    // Region: what is drawn, in device coordinates; the stored area when
    // nothing new is drawn.
    const QVector<QPoint> drawnArea = areaOf(area);
    // Example: stored corners (100,100), (1500,100), (1500,800) drawn and left untouched equal
    // m_drawnArea, so those three device points are sent and the region count is 3.
    QVector<QPoint> regionPoints;
    if (drawnArea[0].isNull() || drawnArea == m_drawnArea) {
        for (int i = 0; i < m_cornerSlots && i < m_areaPoints.size(); ++i)
            if (!m_areaPoints[i].isNull())
                regionPoints << m_areaPoints[i];
    } else {
        // A new drawing sends every non-null editor point, converted with the preview's current
        // size.
        for (const QPoint &p : drawnArea)
            if (!p.isNull())
                regionPoints << AlarmPageKit::toDevice(p, area->size());
    }
    // Line: the same; a stored line is written as two points even when unset.
    const QVector<QPoint> drawnLine = lineOf(line);
    QVector<QPoint> linePoints = m_linePoints;
    // A new line is taken only when its start is set; a drawing whose start is (0,0) keeps the
    // stored line.
    if (!drawnLine[0].isNull() && drawnLine != m_drawnLine)
        linePoints = {AlarmPageKit::toDevice(drawnLine[0], line->size()),
                      AlarmPageKit::toDevice(drawnLine[1], line->size())};
    // Example: a line never set has both ends at (0,0) and gives 0, though pointsText still writes
    // both points; one set end gives 1.
    const int lineCount = int(!linePoints[0].isNull()) + int(!linePoints[1].isNull());

    SmartConfigBlock v;
    // Reads a form in fillTab's order; index 10 is always the fixed resolution text "1600*900".
    auto readTab = [](TabItemWedget *tab, std::string *f) {
        f[0] = std::to_string(tab->m_switch->currentIndex());
        f[1] = std::to_string(tab->m_direction->currentIndex());
        f[2] = std::to_string(tab->m_sensitivity->value());
        f[3] = tab->m_alarmStart->time().toString(QStringLiteral("hh:mm:ss")).toStdString();
        f[4] = tab->m_alarmEnd->time().toString(QStringLiteral("hh:mm:ss")).toStdString();
        f[5] = std::to_string(tab->m_lightAlarm->currentIndex());
        f[6] = std::to_string(tab->m_audioAlarm->currentIndex());
        f[7] = std::to_string(tab->m_duration->value());
        f[8] = tab->m_showBox->isChecked() ? "1" : "0";
        f[9] = tab->m_showLine->isChecked() ? "1" : "0";
        f[10] = "1600*900";
    };
    // Eleven slots each: the ten form fields plus the resolution.
    std::string region[11], cross[11];
    readTab(m_regionTab, region);
    readTab(m_lineTab, cross);
    std::string *regionFields[] = {&v.m_Enable_sc_rd,
                                   &v.m_DetectionAttr_sc_rd,
                                   &v.m_DetectionSens_sc_rd,
                                   &v.m_LightAudioAlarmStartTime_sc_rd,
                                   &v.m_LightAudioAlarmEndTime_sc_rd,
                                   &v.m_LightAlarmEnable_sc_rd,
                                   &v.m_AudioAlarmEnable_sc_rd,
                                   &v.m_AlarmTime_sc_rd,
                                   &v.m_ShowAlarmCount_sc_rd,
                                   &v.m_ShowAlarmLine_sc_rd,
                                   &v.m_VideoResolution_sc_rd};
    std::string *crossFields[] = {&v.m_Enable_sc_cbd,
                                  &v.m_DetectionAttr_sc_cbd,
                                  &v.m_DetectionSens_sc_cbd,
                                  &v.m_LightAudioAlarmStartTime_sc_cbd,
                                  &v.m_LightAudioAlarmEndTime_sc_cbd,
                                  &v.m_LightAlarmEnable_sc_cbd,
                                  &v.m_AudioAlarmEnable_sc_cbd,
                                  &v.m_AlarmTime_sc_cbd,
                                  &v.m_ShowAlarmCount_sc_cbd,
                                  &v.m_ShowAlarmLine_sc_cbd,
                                  &v.m_VideoResolution_sc_cbd};
    // Copies both forms into the block through the pointer tables, index for index.
    for (int i = 0; i < 11; ++i) {
        *regionFields[i] = region[i];
        *crossFields[i] = cross[i];
    }
    // The region reports the camera's corner count and the number of points actually sent; the
    // cross-boundary rule always reports 2 slots and 0, 1 or 2 set ends.
    v.m_MaxCoordinateCapability_sc_rd = std::to_string(m_cornerSlots);
    v.m_LineCoordinatesNum_sc_rd = std::to_string(regionPoints.size());
    v.m_LineCoordinates_sc_rd = AlarmPageKit::pointsText(regionPoints).toStdString();
    v.m_MaxCoordinateCapability_sc_cbd = "2";
    v.m_LineCoordinatesNum_sc_cbd = std::to_string(lineCount);
    v.m_LineCoordinates_sc_cbd = AlarmPageKit::pointsText(linePoints).toStdString();

    // What was sent becomes the stored drawing once the camera accepts it.
    m_sentArea = AlarmPageKit::parseAreaCoordinates(
            QString::fromStdString(v.m_LineCoordinates_sc_rd), int(regionPoints.size()));
    // Both are parsed back from the sent text, so an accepted save stores exactly the points the
    // camera received.
    m_sentLine = AlarmPageKit::parseLineCoordinates(
            QString::fromStdString(v.m_LineCoordinates_sc_cbd));
    // The camera's answer to this command comes back through saveAnswered.
    saveConfig(CMD_SET_SMART_CONFIG, buildSmartConfigText(v));
}

// Only an accepted save of this command, with the page built, changes anything; a rejected one
// leaves the operator's drawing in the editors and the sent points unused.
bool AL_SmartAnalyze_Widget::saveAnswered(int cmd, bool accepted)
{
    if (cmd == CMD_SET_SMART_CONFIG && accepted && m_uiBuilt) {
        // The camera holds the new drawing: it is shown as the stored one.
        m_areaPoints = m_sentArea;
        // The redraw records a new snapshot, so a Save right after sends these device points again
        // rather than a reconversion from pixels.
        m_linePoints = m_sentLine;
        m_regionTab->m_preview->clearArea();
        m_lineTab->m_preview->clearLine();
        m_drawPendingArea = m_drawPendingLine = true;
        m_drawnArea.clear();
        m_drawnLine.clear();
        drawStoredPoints();
    }
    return false; // the dialog reports the answer
}
