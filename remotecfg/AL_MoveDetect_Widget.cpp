/*
 * Builds and runs the motion alarm settings page: day and night sensitivity and threshold, a block
 * grid drawn over a live preview, a weekly table of armed spans and, on cameras reporting
 * gpio_output, an alarm output group. The controls are built on the first onRefreshUI, which fills
 * them from RemoteConfigData's alarm block; the slots that touch controls return early until then.
 * Spans live only in the table model until Save, which gathers the form into a MotionAlarmValues,
 * keeps a copy in m_sent and sends it as a motion detect alarm text. saveAnswered copies m_sent
 * into the cache only when the camera accepts, so the next refresh shows what was sent.
 * startPreview and stopPreview run the preview from the capability copy kept by setDevCapability,
 * and a 60 ms timer repaints it while it plays.
 */
#include "remotecfg/AL_MoveDetect_Widget.h"

#include "common/KorvaneEvent.h"
#include "common/LogCategories.h"
#include "devconfig/AlarmSetTexts.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Role on each row's Period item that holds the day index: 0 to 6 follow the weekday combo's order
// from Sunday, and 7 is Everyday. The Period text is only a row number, so spanConflicts and Save
// read the day from here.
constexpr int kDayRole = Qt::UserRole + 1;

// Looks texts up in the QWidget translation context, the same context the QT_TRANSLATE_NOOP marks
// below use, so the combo captions are translated together with the other widget texts.
QString widgetText(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}

QGroupBox *greenGroup(QWidget *parent, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
    return box;
}

// Two-entry switch: index 0 is Disable and 1 is Enable, which is why the page reads any nonzero
// index as on and turns the index into the camera's 0 or 1 text.
QComboBox *switchCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "Disable")));
    c->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "Enable")));
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

AL_MoveDetect_Widget::AL_MoveDetect_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{
    // Coarse 60 ms tick driving timerEvent, which repaints only while a preview is playing.
    startTimer(60, Qt::CoarseTimer);
}

AL_MoveDetect_Widget::~AL_MoveDetect_Widget()
{
    // The view leaves its stream while the record it plays from still exists.
    stopPreview();
    delete m_preview;
    m_preview = nullptr;
}

void AL_MoveDetect_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "AL_MoveDetect_Widget getRemoteConfigCmd");
    // Kept for the capability lookups in blockList, initUI and setBlockCount; the alarm block
    // requested next is what onRefreshUI fills the form from.
    m_loginHandle = loginHandle;
    requestBlock(CMD_ALARM_CONFIG);
    requestBlock(CMD_RECORD_CONFIG);
}

int AL_MoveDetect_Widget::setDevCapability(const DevCapability *dev)
{
    // Null is refused with -1 and leaves any earlier copy in place.
    if (!dev)
        return -1;
    if (!m_devCap)
        copyCapability(dev, m_devCap); // the first copy stays: its stream records carry the preview
    return 0;
}

AlarmPageKit::BlockList AL_MoveDetect_Widget::blockList() const
{
    // The kept copy wins; without it the shared capability map is asked by login handle, and an
    // unknown handle passes null to blockListOf.
    if (m_devCap)
        return AlarmPageKit::blockListOf(m_devCap.get());
    DevCapability record;
    return AlarmPageKit::blockListOf(
            DevCapabilityMap::instance()->find(m_loginHandle, &record) ? &record : nullptr);
}

void AL_MoveDetect_Widget::initUI()
{
    // Validators shared by all percent edits (1 to 100) and by the output duration (0 to 60); they
    // bound typing, and Save checks the ranges again through requireNumberField.
    m_percentValidator = new QIntValidator(1, 100, this);
    m_durationValidator = new QIntValidator(0, 60, this);
    auto percentEdit = [this](QWidget *parent, const char *name) {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(m_percentValidator);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto timeEdit = [](QWidget *parent, const QString &format, QTime time, const char *name) {
        auto *edit = new QDateTimeEdit(parent);
        edit->setDisplayFormat(format);
        edit->setTime(time);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };

    QGroupBox *motionBox = greenGroup(this, tr("Motion Alarm"));
    m_enable = switchCombo(motionBox, "enable");
    m_sensitivity = percentEdit(motionBox, "sensitivity");
    m_threshold = percentEdit(motionBox, "threshold");
    m_blockCount = new QComboBox(motionBox);
    m_blockCount->setObjectName(QStringLiteral("blockCount"));
    m_dayNight = switchCombo(motionBox, "dayNight");
    m_nightStart
            = timeEdit(motionBox, QStringLiteral("hh:mm:ss"), QTime::currentTime(), "nightStart");
    m_nightEnd = timeEdit(motionBox, QStringLiteral("hh:mm:ss"), QTime::currentTime(), "nightEnd");
    m_nightSensitivity = percentEdit(motionBox, "nightSensitivity");
    m_nightThreshold = percentEdit(motionBox, "nightThreshold");
    // Four columns per row: caption, an empty spacer label, the control, and another spacer.
    auto *grid = new QGridLayout;
    const std::pair<QString, QWidget *> rows[] = {
            {tr("Motion Alarm"), m_enable},
            {tr("Sensitivity(1-100)"), m_sensitivity},
            {tr("Alarm Threshold(1-100)"), m_threshold},
            {tr("Block Count"), m_blockCount},
            {tr("Enable Night Time"), m_dayNight},
            {tr("Night Start Time"), m_nightStart},
            {tr("Night End Time"), m_nightEnd},
            {tr("Night Sensitivity(1-100) "), m_nightSensitivity},
            {tr("Night Alarm Threshold(1-100)"), m_nightThreshold},
    };
    for (int r = 0; r < int(std::size(rows)); ++r) {
        grid->addWidget(new QLabel(rows[r].first, motionBox), r, 0);
        grid->addWidget(new QLabel(QString(), motionBox), r, 1);
        grid->addWidget(rows[r].second, r, 2);
        grid->addWidget(new QLabel(QString(), motionBox), r, 3);
    }
    // Preview with the grid overlay on cell 0; onRefreshUI later shows the grid only when motion
    // detection is enabled.
    m_preview = new NDX_VideoView_RmCfg(motionBox);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(315, 200);
    m_preview->setCellIndex(0);
    m_preview->setGridVisible(true);
    auto *previewGrid = new QGridLayout;
    previewGrid->addWidget(m_preview, 0, 0, Qt::AlignCenter);
    auto *motionRow = new QHBoxLayout(motionBox);
    motionRow->addLayout(grid);
    motionRow->addStretch();
    motionRow->addLayout(previewGrid);
    motionRow->addStretch();

    QGroupBox *scheduleBox = greenGroup(this, tr("Motion Detection Alarm Schedule"));
    auto fixedLabel = [scheduleBox](const QString &text) {
        auto *label = new QLabel(text, scheduleBox);
        label->setMinimumWidth(30); // longer captions (other languages) get their room
        return label;
    };
    m_weekday = new QComboBox(scheduleBox);
    m_weekday->setObjectName(QStringLiteral("weekday"));
    // Eight entries in kDayRole order: index 7 is Everyday, which spanConflicts treats as
    // overlapping every single day.
    for (const char *day :
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Everyday"})
        m_weekday->addItem(widgetText(day));
    m_weekday->setFixedWidth(100);
    // Default range covers the whole day; the text these edits display in HH:mm:ss is what
    // onAddTimeBtnClicked parses and stores in the table.
    m_from = timeEdit(scheduleBox, QStringLiteral("HH:mm:ss"), QTime(0, 0, 0), "from");
    m_from->setFixedWidth(100);
    m_to = timeEdit(scheduleBox, QStringLiteral("HH:mm:ss"), QTime(23, 59, 59), "to");
    m_to->setFixedWidth(100);
    m_addButton = makeSkinButton(scheduleBox, tr("Add"));
    m_addButton->setObjectName(QStringLiteral("add"));
    m_deleteButton = makeSkinButton(scheduleBox, tr("Delete"));
    m_deleteButton->setObjectName(QStringLiteral("delete"));
    auto *scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(fixedLabel(tr("Period")));
    scheduleRow->addWidget(new QLabel(QString(), scheduleBox));
    scheduleRow->addWidget(m_weekday);
    scheduleRow->addWidget(new QLabel(QString(), scheduleBox));
    scheduleRow->addWidget(fixedLabel(tr("From")));
    scheduleRow->addWidget(m_from);
    scheduleRow->addWidget(fixedLabel(tr("To")));
    scheduleRow->addWidget(m_to);
    scheduleRow->addWidget(new QLabel(QString(), scheduleBox));
    scheduleRow->addWidget(m_addButton);
    scheduleRow->addWidget(new QLabel(QString(), scheduleBox));
    scheduleRow->addWidget(m_deleteButton);
    scheduleRow->addStretch();
    // Four columns: row number carrying the day in kDayRole, day caption, start and end. Cells are
    // read-only, so spans change only through Add and Delete.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
            {tr("Period"), tr("Date"), tr("Start Time"), tr("End Time")});
    for (int c = 0; c < 4; ++c)
        m_model->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table = new QTableView(scheduleBox);
    m_table->setObjectName(QStringLiteral("spans"));
    m_table->setModel(m_model);
    m_table->setFixedSize(500, 100);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {70, 120, 150, 150};
    for (int c = 0; c < 4; ++c)
        m_table->setColumnWidth(c, widths[c]);
    auto *scheduleLayout = new QVBoxLayout(scheduleBox);
    scheduleLayout->addLayout(scheduleRow);
    scheduleLayout->addWidget(m_table);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(motionBox);
    layout->addWidget(scheduleBox);

    // The output group is built only when the kept copy or the map record reports gpio_output;
    // otherwise m_outputGroup stays null, and every output step here and in Save checks it.
    DevCapability record;
    const bool known = DevCapabilityMap::instance()->find(m_loginHandle, &record);
    const bool gpioOutput = (m_devCap && m_devCap->gpio_output) || (known && record.gpio_output);
    if (gpioOutput) {
        m_outputGroup = greenGroup(this, tr("Alarm Output"));
        m_outputEnable = switchCombo(m_outputGroup, "outputEnable");
        m_outputEnable->setFixedWidth(120);
        m_outputPort = new QComboBox(m_outputGroup);
        m_outputPort->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "Port 1")));
        m_outputPort->setFixedWidth(120);
        m_outputType = new QComboBox(m_outputGroup);
        m_outputType->setObjectName(QStringLiteral("outputType"));
        m_outputType->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "High")));
        m_outputType->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "Low")));
        m_outputType->setFixedWidth(120);
        m_duration = new QLineEdit(m_outputGroup);
        m_duration->setObjectName(QStringLiteral("duration"));
        m_duration->setValidator(m_durationValidator);
        m_duration->setFixedWidth(120);
        auto *outputGrid = new QGridLayout;
        const std::pair<QString, QWidget *> outputRows[]
                = {{tr("Alarm Output"), m_outputEnable},
                   {tr("Alarm Output Port"), m_outputPort},
                   {tr("Alarm Output Type"), m_outputType},
                   {tr("Alarm Duration(0-60)"), m_duration}};
        for (int r = 0; r < 4; ++r) {
            outputGrid->addWidget(new QLabel(outputRows[r].first, m_outputGroup), r, 0);
            outputGrid->addWidget(outputRows[r].second, r, 1);
        }
        auto *outputLayout = new QHBoxLayout(m_outputGroup);
        outputLayout->addLayout(outputGrid);
        outputLayout->addStretch();
        layout->addWidget(m_outputGroup);
    }
    m_saveButton = makeSkinButton(this, tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    layout->addWidget(m_saveButton);
    layout->addStretch();

    // Filled only when a capability is known. A Square list starts from the Short entries;
    // setBlockCount swaps in the Square entries on each refresh.
    if (known || m_devCap)
        m_blockCount->addItems(AlarmPageKit::blockListEntries(
                blockList() == AlarmPageKit::BlockList::Square ? AlarmPageKit::BlockList::Short
                                                               : blockList()));

    connect(m_addButton, &QPushButton::clicked, this, &AL_MoveDetect_Widget::onAddTimeBtnClicked);
    connect(m_deleteButton,
            &QPushButton::clicked,
            this,
            &AL_MoveDetect_Widget::onDeleteTimeBtnClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &AL_MoveDetect_Widget::onSaveBtnClicked);
    connect(m_enable,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AL_MoveDetect_Widget::onCbxStartUp_currentIndexChanged);
    connect(m_blockCount,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AL_MoveDetect_Widget::onCbxBlockCount_currentIndexChanged);
    connect(m_dayNight,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AL_MoveDetect_Widget::onCbxDaynightSwitch_currentIndexChanged);
    // The output switch exists only together with the output group.
    if (m_outputEnable)
        connect(m_outputEnable,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &AL_MoveDetect_Widget::onCbxOutputStartUp_currentIndexChanged);
    connect(m_table, &QTableView::clicked, this, &AL_MoveDetect_Widget::onTableViewClicked);
}

int AL_MoveDetect_Widget::getBlockGrid(int *columns, int *rows) const
{
    // Maps the list and the selected entry to columns and rows through blockGridOf, passing -1
    // while the combo is not built, and returns the cell count; both the preview grid and the
    // packed block count come from here.
    const QSize grid = AlarmPageKit::blockGridOf(blockList(),
                                                 m_blockCount ? m_blockCount->currentIndex() : -1);
    *columns = grid.width();
    *rows = grid.height();
    return grid.width() * grid.height();
}

int AL_MoveDetect_Widget::setBlockCount(int *columns, int *rows)
{
    DevCapability record;
    // Without any capability the combo is left as it is and the stored size goes back unchanged as
    // the product.
    if (!m_devCap && !DevCapabilityMap::instance()->find(m_loginHandle, &record))
        return *columns * *rows;
    const AlarmPageKit::BlockList list = blockList();
    const QStringList entries = AlarmPageKit::blockListEntries(list);
    // Entries are refilled for a Square list and whenever the count differs, with signals blocked
    // so onCbxBlockCount does not overwrite the preview with an all-'1' grid.
    if (list == AlarmPageKit::BlockList::Square || m_blockCount->count() != entries.size()) {
        const QSignalBlocker blocker(m_blockCount);
        m_blockCount->clear();
        m_blockCount->addItems(entries);
    }
    // blockEntryFor gets columns by pointer, so the product returned below reflects any change it
    // makes to the column count.
    const int entry = AlarmPageKit::blockEntryFor(list, columns, *rows);
    const QSignalBlocker blocker(m_blockCount);
    m_blockCount->setCurrentIndex(entry);
    return *columns * *rows;
}

void AL_MoveDetect_Widget::onRefreshUI()
{
    // Built on the first refresh, so initUI reads the login handle and any capability set before
    // that call.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const AlarmConfigBlock &a = RemoteConfigData::instance()->alarm;
    const bool enabled = a.m_Enable_ac_mda == "1";
    {
        const QSignalBlocker blocker(m_enable);
        m_enable->setCurrentIndex(enabled ? 1 : 0);
    }
    m_sensitivity->setText(QString::fromStdString(a.m_Sensitivity_ac_mda));
    m_threshold->setText(QString::fromStdString(a.m_AlarmThreshold_ac_mda));
    // BlockCount is a decimal text packing columns and rows; unpackBlockCount splits it back into
    // a size that setBlockCount turns into a combo entry.
    const QSize stored
            = AlarmPageKit::unpackBlockCount(quint32(decimalValue(a.m_BlockCount_ac_mda)));
    int columns = stored.width();
    int rows = stored.height();
    setBlockCount(&columns, &rows);
    if (m_preview) {
        // What the grid shows is cut to the selected grid: a longer device
        // text never reaches past it.
        int c = 0, r = 0;
        getBlockGrid(&c, &r);
        m_preview->setGrid(c, r, QByteArray::fromStdString(a.m_BlockConfig_ac_mda).left(c * r));
        m_preview->setGridVisible(enabled);
    }
    // Not blocked: the switch slot greys the night controls now, and the final onCbxStartUp call
    // recomputes them together with the enable state.
    m_dayNight->setCurrentIndex(a.m_DayNightSwitch_ac_mda == "1" ? 1 : 0);
    m_nightSensitivity->setText(QString::fromStdString(a.m_NightSensitivity_ac_mda));
    m_nightThreshold->setText(QString::fromStdString(a.m_NightAlarmThreshold_ac_mda));
    // A time text that does not parse as hh:mm:ss leaves the edit at its earlier value, which on
    // the first fill is the current time.
    for (auto edit : {std::make_pair(m_nightStart, &a.m_NightStartTime_ac_mda),
                      std::make_pair(m_nightEnd, &a.m_NightEndTime_ac_mda)}) {
        const QTime time = QTime::fromString(QString::fromStdString(*edit.second),
                                             QStringLiteral("hh:mm:ss"));
        if (time.isValid())
            edit.first->setTime(time);
    }
    // Spans that AddSpanTime refuses are left out of the table but stay in the cache, where Save
    // can still find them.
    refreshTimeTable();
    if (m_outputGroup) {
        // Port is always the single entry; trigger type HIGH selects High and any other text
        // selects Low.
        m_outputEnable->setCurrentIndex(a.m_Enable_ac_mda_aoa == "1" ? 1 : 0);
        m_outputPort->setCurrentIndex(0);
        m_outputType->setCurrentIndex(a.m_TriggerType_ac_mda_aoa == "HIGH" ? 0 : 1);
        m_duration->setText(QString::fromStdString(a.m_Duration_ac_mda_aoa));
    }
    // Applied last so each control's enabled state follows the loaded values; with enable on this
    // also posts the preview start event.
    onCbxStartUp_currentIndexChanged(enabled ? 1 : 0);
}

void AL_MoveDetect_Widget::setNightControlsEnabled(bool enabled)
{
    m_nightStart->setEnabled(enabled);
    m_nightEnd->setEnabled(enabled);
    m_nightSensitivity->setEnabled(enabled);
    m_nightThreshold->setEnabled(enabled);
}

void AL_MoveDetect_Widget::setOutputControlsEnabled(bool enabled)
{
    if (!m_outputGroup)
        return;
    m_outputPort->setEnabled(enabled);
    m_outputType->setEnabled(enabled);
    m_duration->setEnabled(enabled);
}

void AL_MoveDetect_Widget::onCbxStartUp_currentIndexChanged(int index)
{
    if (!m_uiBuilt)
        return;
    // Posted rather than handled at once: customEvent runs after the current handler returns, by
    // which time onRefreshUI has already set the grid.
    if (index == 1)
        QCoreApplication::postEvent(this, new KorvaneEvent(EVENT_MOTION_PREVIEW_START, 1));
    const bool on = index != 0;
    m_sensitivity->setEnabled(on);
    m_threshold->setEnabled(on);
    m_blockCount->setEnabled(on);
    m_dayNight->setEnabled(on);
    // Off only greys the controls: the night and output switches keep the
    // camera's settings, so a save does not erase them.
    setNightControlsEnabled(on && m_dayNight->currentIndex() != 0);
    // The schedule controls follow the enable switch alone.
    for (QWidget *w : {static_cast<QWidget *>(m_weekday),
                       static_cast<QWidget *>(m_from),
                       static_cast<QWidget *>(m_to),
                       static_cast<QWidget *>(m_addButton),
                       static_cast<QWidget *>(m_deleteButton),
                       static_cast<QWidget *>(m_table)})
        w->setEnabled(on);
    if (m_outputGroup) {
        m_outputEnable->setEnabled(on);
        // Output details need both the enable switch and the output switch on.
        setOutputControlsEnabled(on && m_outputEnable->currentIndex() != 0);
    }
}

void AL_MoveDetect_Widget::onCbxDaynightSwitch_currentIndexChanged(int index)
{
    if (m_uiBuilt)
        setNightControlsEnabled(index != 0);
}

void AL_MoveDetect_Widget::onCbxOutputStartUp_currentIndexChanged(int index)
{
    if (m_uiBuilt)
        setOutputControlsEnabled(index != 0);
}

void AL_MoveDetect_Widget::onCbxBlockCount_currentIndexChanged(int)
{
    if (!m_preview)
        return;
    int columns = 0, rows = 0;
    getBlockGrid(&columns, &rows);
    // A new block size discards the drawn cells: c columns by r rows get c*r bytes of '1', for
    // example twelve for 4 by 3.
    m_preview->setGrid(columns, rows, QByteArray(columns * rows, '1'));
}

void AL_MoveDetect_Widget::customEvent(QEvent *event)
{
    // Only the preview start event numbered 1 is handled, and only once the preview exists.
    if (event->type() != QEvent::Type(EVENT_MOTION_PREVIEW_START)
        || static_cast<KorvaneEvent *>(event)->number() != 1 || !m_preview)
        return;
    m_preview->setGridVisible(true);
    int columns = 0, rows = 0;
    getBlockGrid(&columns, &rows);
    QByteArray cells;
    m_preview->getGrid(&cells);
    // Whatever grid the preview holds is reshaped by normalizedGrid to the selected columns and
    // rows before it is shown again.
    m_preview->setGrid(columns, rows, AlarmPageKit::normalizedGrid(cells, columns, rows));
}

void AL_MoveDetect_Widget::timerEvent(QTimerEvent *)
{
    // Both this page and the preview are repainted so the video under the grid keeps moving.
    if (m_devCap && m_preview && m_preview->isPlaying()) {
        update();
        m_preview->update();
    }
}

void AL_MoveDetect_Widget::startPreview()
{
    // No-op unless a capability copy and a preview exist and the stream is stopped, so repeated
    // calls start it at most once.
    if (m_devCap && m_preview && !m_preview->isPlaying())
        m_preview->startVideo(m_devCap.get(), 1);
}

void AL_MoveDetect_Widget::stopPreview()
{
    // Same guard in reverse: only a playing preview is stopped, which lets the destructor call
    // this unconditionally.
    if (m_devCap && m_preview && m_preview->isPlaying())
        m_preview->stopVideo(m_devCap.get(), 1);
}

void AL_MoveDetect_Widget::refreshTimeTable()
{
    // Cached spans are day;start;end texts; entries with fewer than three parts are skipped, and
    // each remaining one goes through AddSpanTime's checks.
    m_model->removeRows(0, m_model->rowCount());
    for (const std::string &span : RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_mda) {
        const QStringList parts = QString::fromStdString(span).split(QLatin1Char(';'));
        if (parts.size() >= 3)
            AddSpanTime(parts[0].toLatin1().constData(),
                        parts[1].toLatin1().constData(),
                        parts[2].toLatin1().constData());
    }
}

bool AL_MoveDetect_Widget::spanConflicts(int day, int start, int end) const
{
    // Two spans clash when they share a day or either is Everyday (7), and their ranges overlap
    // with ends included: 08:00:00-12:00:00 and 12:00:00-13:00:00 clash because the new start
    // equals the old end. Rows whose times timeNumber cannot read are ignored.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const int rowDay = m_model->item(r, 0)->data(kDayRole).toInt();
        if (rowDay != day && rowDay != 7 && day != 7)
            continue;
        int rs = 0, re = 0;
        if (!AlarmPageKit::timeNumber(m_model->item(r, 2)->text(), &rs)
            || !AlarmPageKit::timeNumber(m_model->item(r, 3)->text(), &re))
            continue;
        // These four tests cover the new start or end lying inside the row, and the row's start or
        // end lying inside the new span.
        if ((rs <= start && start <= re) || (rs <= end && end <= re) || (start <= rs && rs <= end)
            || (start <= re && re <= end))
            return true;
    }
    return false;
}

void AL_MoveDetect_Widget::appendRow(int day, const QString &start, const QString &end)
{
    // The Period text is the row's position counted from 0; the Date caption is taken from the
    // weekday combo, so initUI must have run.
    auto *period = new QStandardItem(QString::number(m_model->rowCount()));
    period->setData(day, kDayRole);
    m_model->appendRow({period,
                        new QStandardItem(m_weekday->itemText(day)),
                        new QStandardItem(start),
                        new QStandardItem(end)});
}

bool AL_MoveDetect_Widget::AddSpanTime(const char *pWeekDay,
                                       const char *pTimeStart,
                                       const char *pTimeStop)
{
    // Refuses null texts, and refuses every span while the model is not built yet.
    if (!pWeekDay || !pTimeStart || !pTimeStop || !m_model)
        return false;
    const int day = leadingNumber(QString::fromLatin1(pWeekDay));
    // Any day outside 0 to 7 is refused, so kDayRole always holds a weekday index or Everyday.
    if (day < 0 || day > 7)
        return false;
    int s = 0, e = 0, h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0;
    if (!AlarmPageKit::timeNumber(QString::fromLatin1(pTimeStart), &s, &h1, &m1, &s1)
        || !AlarmPageKit::timeNumber(QString::fromLatin1(pTimeStop), &e, &h2, &m2, &s2))
        return false;
    // Refused when it clashes with a row already in the table or does not end after it starts.
    if (spanConflicts(day, s, e) || s >= e)
        return false;
    // Stores the times zero-padded to two digits each: hours 8, minutes 5 and seconds 0 give
    // 08:05:00.
    auto hms = [](int h, int m, int sec) {
        return QStringLiteral("%1:%2:%3")
                .arg(h, 2, 10, QLatin1Char('0'))
                .arg(m, 2, 10, QLatin1Char('0'))
                .arg(sec, 2, 10, QLatin1Char('0'));
    };
    appendRow(day, hms(h1, m1, s1), hms(h2, m2, s2));
    return true;
}

void AL_MoveDetect_Widget::onAddTimeBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // A combo with no selection reads as -1 and falls back to Sunday (0).
    const int day = qMax(0, m_weekday->currentIndex());
    const QString start = m_from->text();
    const QString end = m_to->text();
    int s = 0, e = 0;
    const bool read = AlarmPageKit::timeNumber(start, &s) && AlarmPageKit::timeNumber(end, &e);
    // An unreadable range, or one that does not end after it starts, shows the same message as a
    // clash.
    if (!read || s >= e) {
        showConfigMessage(this, QString(), tr("Add failed, please confirm if the time conflicts!"));
        return;
    }
    // The limit is checked before overlap, so a full table reports the limit rather than a clash.
    if (m_model->rowCount() >= AlarmPageKit::kMaxSpans) {
        showConfigMessage(this, QString(), tr("No more than 24 time slots!"));
        return;
    }
    if (spanConflicts(day, s, e)) {
        showConfigMessage(this, QString(), tr("Add failed, please confirm if the time conflicts!"));
        return;
    }
    appendRow(day, start, end);
}

void AL_MoveDetect_Widget::onDeleteTimeBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const int row = m_table->currentIndex().row();
    // With no current row only the renumbering below runs.
    if (row >= 0)
        m_model->removeRow(row);
    // Keeps the Period column numbered 0 to n-1 after a removal, matching what appendRow gives new
    // rows.
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_model->item(r, 0)->setText(QString::number(r));
}

void AL_MoveDetect_Widget::onTableViewClicked(const QModelIndex &) {}

void AL_MoveDetect_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const AlarmConfigBlock &a = RemoteConfigData::instance()->alarm;
    // Each value below comes from its control only when operatorCanChange allows it for this page;
    // otherwise the cached camera value goes back.
    auto changeable = [this](const QWidget *control) { return operatorCanChange(control, this); };
    MotionAlarmValues v;
    // The numbers the operator can change, checked against their labels'
    // ranges; a disabled edit sends back what the camera gave.
    const struct
    {
        QLineEdit *edit;
        QString empty, label;
        int minimum, maximum;
        const std::string *stored;
        std::string *out;
    } numbers[] = {
            {m_sensitivity,
             tr("please input Sensitivity value!"),
             tr("Sensitivity(1-100)"),
             1,
             100,
             &a.m_Sensitivity_ac_mda,
             &v.sensitivity},
            {m_threshold,
             tr("please input Threshold value!"),
             tr("Alarm Threshold(1-100)"),
             1,
             100,
             &a.m_AlarmThreshold_ac_mda,
             &v.alarmThreshold},
            {m_nightSensitivity,
             tr("please input night sensitivity value!"),
             tr("Night Sensitivity(1-100) ").trimmed(),
             1,
             100,
             &a.m_NightSensitivity_ac_mda,
             &v.nightSensitivity},
            {m_nightThreshold,
             tr("please input night threshold value!"),
             tr("Night Alarm Threshold(1-100)"),
             1,
             100,
             &a.m_NightAlarmThreshold_ac_mda,
             &v.nightAlarmThreshold},
            {m_outputGroup ? m_duration : nullptr,
             tr("please input ouput duration value!"),
             tr("Alarm Duration(0-60)"),
             0,
             60,
             &a.m_Duration_ac_mda_aoa,
             &v.duration},
    };
    // The first empty or out-of-range field ends the save: nothing is sent and neither m_sent nor
    // the cache changes.
    for (const auto &n : numbers) {
        // Without the output group the duration entry has no edit and takes the stored text here.
        if (!n.edit || !changeable(n.edit)) {
            *n.out = *n.stored;
            continue;
        }
        if (n.edit->text().isEmpty()) {
            n.edit->setFocus();
            showConfigMessage(this, QString(), n.empty);
            return;
        }
        int value = 0;
        if (!requireNumberField(this, n.edit, n.label, n.minimum, n.maximum, value))
            return;
        *n.out = std::to_string(value);
    }
    // The enable switch is always read from the combo, also when the other controls are greyed.
    const bool on = m_enable->currentIndex() != 0;
    v.enable = on ? "1" : "0";
    // Cells come from the cache, or from the preview when it is playing, and normalizedGrid then
    // fits them to columns times rows.
    if (changeable(m_blockCount)) {
        int columns = 0, rows = 0;
        getBlockGrid(&columns, &rows);
        v.blockCount = std::to_string(AlarmPageKit::packBlockCount(columns, rows));
        QByteArray cells = QByteArray::fromStdString(a.m_BlockConfig_ac_mda);
        if (m_preview && m_preview->isPlaying()) {
            cells.clear(); // getGrid appends
            m_preview->getGrid(&cells);
        }
        v.blockConfig = AlarmPageKit::normalizedGrid(cells, columns, rows).toStdString();
    } else {
        // Motion detection off: the camera's grid goes back as it is.
        v.blockCount = a.m_BlockCount_ac_mda;
        v.blockConfig = a.m_BlockConfig_ac_mda;
    }
    v.nightStartTime = changeable(m_nightStart) ? m_nightStart->text().toStdString()
                                                : a.m_NightStartTime_ac_mda;
    v.nightEndTime
            = changeable(m_nightEnd) ? m_nightEnd->text().toStdString() : a.m_NightEndTime_ac_mda;
    v.dayNightSwitch = !changeable(m_dayNight)           ? a.m_DayNightSwitch_ac_mda
                       : m_dayNight->currentIndex() != 0 ? "1"
                                                         : "0";
    // Each table row sends the day from kDayRole and the start and end texts as shown.
    if (changeable(m_table)) {
        for (int r = 0; r < m_model->rowCount(); ++r)
            v.rows.push_back({m_model->item(r, 0)->data(kDayRole).toInt(),
                              m_model->item(r, 2)->text().toStdString(),
                              m_model->item(r, 3)->text().toStdString()});
    } else {
        // The camera's spans, also those the table could not show.
        for (const std::string &span : a.m_EnableTimeList_ac_mda) {
            const QStringList parts = QString::fromStdString(span).split(QLatin1Char(';'));
            // Only a one-character day from 0 to 7 passes; any other span is dropped from what is
            // sent.
            if (parts.size() >= 3 && parts[0].size() == 1 && parts[0] >= QLatin1String("0")
                && parts[0] <= QLatin1String("7"))
                v.rows.push_back(
                        {parts[0].toInt(), parts[1].toStdString(), parts[2].toStdString()});
        }
    }
    // The camera's own output port and channel go back as it gave them.
    v.portIndex = a.m_PortIndex_ac_mda_aoa.empty() ? "1" : a.m_PortIndex_ac_mda_aoa;
    v.channelType
            = a.m_ChannelType_ac_mda_aoa.empty() ? "alarmoutput1" : a.m_ChannelType_ac_mda_aoa;
    if (m_outputGroup) {
        // The switch index becomes the camera's text, 0 for Disable and 1 for Enable.
        v.outputEnable = changeable(m_outputEnable) ? std::to_string(m_outputEnable->currentIndex())
                                                    : a.m_Enable_ac_mda_aoa;
        v.triggerType = !changeable(m_outputType)           ? a.m_TriggerType_ac_mda_aoa
                        : m_outputType->currentIndex() == 0 ? "HIGH"
                                                            : "LOW";
    } else {
        // No output on this camera: its stored values go back.
        v.outputEnable = a.m_Enable_ac_mda_aoa.empty() ? "0" : a.m_Enable_ac_mda_aoa;
        v.triggerType = a.m_TriggerType_ac_mda_aoa == "HIGH" ? "HIGH" : "LOW";
        v.duration = a.m_Duration_ac_mda_aoa.empty() ? "0" : a.m_Duration_ac_mda_aoa;
    }
    // Kept so saveAnswered can copy exactly what was sent into the cache once the camera accepts
    // it.
    m_sent = v;
    saveConfig(CMD_SET_MOTION_DETECT_ALARM, buildMotionDetectAlarmText(v));
}

bool AL_MoveDetect_Widget::saveAnswered(int cmd, bool accepted)
{
    // Only an accepted answer to this page's command updates the cache; any other answer leaves it
    // as the camera last reported.
    if (cmd != CMD_SET_MOTION_DETECT_ALARM || !accepted)
        return false;
    AlarmConfigBlock &a = RemoteConfigData::instance()->alarm;
    const MotionAlarmValues &v = m_sent;
    a.m_Enable_ac_mda = v.enable;
    a.m_BlockCount_ac_mda = v.blockCount;
    a.m_BlockConfig_ac_mda = v.blockConfig;
    a.m_Sensitivity_ac_mda = v.sensitivity;
    a.m_AlarmThreshold_ac_mda = v.alarmThreshold;
    a.m_NightSensitivity_ac_mda = v.nightSensitivity;
    a.m_NightAlarmThreshold_ac_mda = v.nightAlarmThreshold;
    a.m_NightStartTime_ac_mda = v.nightStartTime;
    a.m_NightEndTime_ac_mda = v.nightEndTime;
    a.m_DayNightSwitch_ac_mda = v.dayNightSwitch;
    // Spans are rebuilt in the cache's day;start;end form, so the next refreshTimeTable shows
    // exactly the rows that were sent.
    a.m_EnableTimeList_ac_mda.clear();
    for (const MotionAlarmValues::Row &r : v.rows)
        a.m_EnableTimeList_ac_mda.push_back(std::to_string(r.day) + ';' + r.start + ';' + r.end);
    // Output fields are written back only when the page showed the output group.
    if (m_outputGroup) {
        a.m_Enable_ac_mda_aoa = v.outputEnable;
        a.m_TriggerType_ac_mda_aoa = v.triggerType;
        a.m_Duration_ac_mda_aoa = v.duration;
    }
    return false; // the dialog reports the answer
}
