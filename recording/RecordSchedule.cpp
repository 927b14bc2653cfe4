// RecordSchedule: construction, layout, painting, the strategy tree and the
// show operation every other operation ends with.
#include "recording/RecordSchedule.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "common/StoreResult.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "recording/RecordButtons.h"
#include "recording/RecordManager.h"
#include "recording/RecordNotice.h"
#include "recording/ScheduleText.h"
#include "recording/StrategyName.h"
#include "recording/TimeRangeCtrl.h"
#include "ui_RecordSchedule.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtDebug>

#include <cstring>

namespace {

QString appDir()
{
    // A nonempty g_appDir takes precedence over the executable's directory for every image path.
    return g_appDir.isEmpty() ? QCoreApplication::applicationDirPath() : g_appDir;
}

} // namespace

RecordSchedule::RecordSchedule(QWidget *parent, RecordManager *engine, DeviceManager *devices)
    : QWidget(parent)
    , ui(std::make_unique<Ui::RecordSchedule>())
    , m_engine(engine ? engine : (g_clientCore ? g_clientCore->recordManager() : nullptr))
    , m_devices(devices ? devices : (g_clientCore ? g_clientCore->deviceManager() : nullptr))
    , m_curSchedule(std::make_unique<RecordScheduleInfo>())
{
    // 1. The form.
    ui->setupUi(this);
    // Strategy items cannot be renamed in place.
    ui->m_treeRecordSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_curScheduleName = QLatin1String(kDefaultStrategyName);
    // Zeroed until showScheduleByName fills it from the engine.
    std::memset(m_curSchedule.get(), 0, sizeof *m_curSchedule);

    // 2. Own signal, the engine's write failures and the tree's menu.
    m_notice = new RecordNotice(this);
    connect(this, &RecordSchedule::delDevice, this, &RecordSchedule::onDelDevice);
    // Queued, so onRecordWriteFailed runs in this widget's thread through its event loop, whatever
    // thread emits the signal.
    if (m_engine)
        connect(m_engine,
                &RecordManager::recordWriteFailed,
                this,
                &RecordSchedule::onRecordWriteFailed,
                Qt::QueuedConnection);
    connect(ui->m_treeRecordSchedule,
            &QWidget::customContextMenuRequested,
            this,
            &RecordSchedule::onCustomContextMenuRequested);

    // 3. Background.
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(235, 235, 235));
    setPalette(pal);
    setAutoFillBackground(true);

    // 4. Button skins.
    styleRecordButtons({ui->m_btnAddSchedule,
                        ui->m_btnDelSchedule,
                        ui->m_btnAddDevices,
                        ui->m_btnDelDevices,
                        ui->m_btnAdvance,
                        ui->m_btnSave,
                        ui->m_btnOn});

    // 5. Header image and fonts.
    m_headerPixmap = QPixmap(appDir() + QStringLiteral("/image/DevManage.png"));
    QFont font = ui->m_lblSchTime->font();
    font.setPointSize(11);
    ui->m_lblSchTime->setFont(font);
    ui->m_lblSchDevice->setFont(font);
    // The two header bands are dark: their words light.
    ui->m_lblSchDevice->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; }"));
    ui->m_lblSchTime->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; }"));

    // 6. Device table.
    QTableWidget *table = ui->m_tableDevice;
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setVisible(false);
    // The last column takes the remaining width; setDeviceColumnWidths sets only the others.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setColumnCount(kDeviceColumns);

    // 7, 8. Time header and day rows.
    buildTimeHeader();
    // Both builders run before showScheduleByName, which looks up the pattern buttons and fills
    // m_timeRangeCtrls.
    buildDayRows();

    // 9-11. The tree.
    initScheduleTree();
    loadScheduleItems();
    // The first strategy is selected, though m_curScheduleName still holds the default name shown
    // below.
    if (m_rootItem->rowCount() > 0)
        ui->m_treeRecordSchedule->setCurrentIndex(m_rootItem->child(0)->index());

    // 12. The stored strategies that are on.
    startStoredSchedules();

    // 13, 14.
    m_restartNeeded = false;
    // The default strategy is shown first; if the engine has no schedule by that name, the form
    // stays as built.
    showScheduleByName(m_curScheduleName);
    // Saving goes through the time header's own Save button instead.
    ui->m_btnSave->hide();
}

RecordSchedule::~RecordSchedule() = default;

QTreeView *RecordSchedule::scheduleTree() const
{
    return ui->m_treeRecordSchedule;
}

QTableWidget *RecordSchedule::deviceTable() const
{
    return ui->m_tableDevice;
}

QPushButton *RecordSchedule::onOffButton() const
{
    return ui->m_btnOn;
}

QRadioButton *RecordSchedule::patternButton(const QString &objectName) const
{
    return findChild<QRadioButton *>(objectName);
}

void RecordSchedule::buildTimeHeader()
{
    // The row is laid out inside the header label, so the buttons sit on the dark band drawn in
    // paintEvent.
    auto *row = new QHBoxLayout(ui->m_lblSchTime);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("  Record time"), ui->m_lblSchTime));
    row->addSpacerItem(new QSpacerItem(20, 0));
    auto *everyDay = new QRadioButton(tr("All day"), ui->m_lblSchTime);
    // patternButton and checkPattern find these buttons by their object names, so the names must
    // stay as set here.
    everyDay->setObjectName(QStringLiteral("btn_every_day"));
    auto *workDay = new QRadioButton(tr("Workday"), ui->m_lblSchTime);
    workDay->setObjectName(QStringLiteral("btn_work_day"));
    auto *custom = new QRadioButton(tr("Custom"), ui->m_lblSchTime);
    custom->setObjectName(QStringLiteral("btn_custom"));
    for (QRadioButton *button : {everyDay, workDay, custom}) {
        // Light words on the dark band; the chosen pattern's mark keeps the
        // style's dark ink on its white circle (a light text colour for the
        // whole button would draw the mark light grey on white).
        QPalette light = button->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        button->setPalette(light);
        row->addWidget(button);
    }
    row->addSpacerItem(new QSpacerItem(20, 0));
    m_btnSaveTime = new QPushButton(tr("Save"), ui->m_lblSchTime);
    row->addWidget(m_btnSaveTime);
    row->addStretch();
    connect(everyDay, &QRadioButton::clicked, this, &RecordSchedule::onBtnEveryDayClicked);
    connect(workDay, &QRadioButton::clicked, this, &RecordSchedule::onBtnWorkDayClicked);
    connect(custom, &QRadioButton::clicked, this, &RecordSchedule::onBtnCustomClicked);
    connect(m_btnSaveTime, &QPushButton::clicked, this, &RecordSchedule::onBtnSaveTimeClicked);
}

void RecordSchedule::buildDayRows()
{
    ui->m_tableTime->setStyleSheet(
            QStringLiteral("#m_tableTime{border:1px solid rgb(130,135,144)}"));
    auto *grid = new QGridLayout(ui->m_tableTime);
    const QString days[7] = {tr("Monday"),
                             tr("Tuesday"),
                             tr("Wednesday"),
                             tr("Thursday"),
                             tr("Friday"),
                             tr("Saturday"),
                             tr("Sunday")};
    for (int i = 0; i < 7; ++i) {
        auto *strip = new TimeRangeCtrl(this);
        // The identifier is the row's day index, 0 for Monday through 6 for Sunday, matching
        // schedule_time[i] in showDayRanges.
        strip->setIdentify(i);
        strip->setAutoFillBackground(true);
        QPalette pal = strip->palette();
        pal.setColor(QPalette::All, QPalette::Window, QColor(160, 160, 160));
        strip->setPalette(pal);
        strip->setToolTip(tr("Drag up the time period for removal"));
        connect(strip, &TimeRangeCtrl::timeRangeChanged, this, &RecordSchedule::onTimeRangeChanged);
        grid->addWidget(new QLabel(days[i], ui->m_tableTime), i, 0);
        // The strip spans 20 grid columns against the label's one, so the day strips take most of
        // the width.
        grid->addWidget(strip, i, 1, 1, 20);
        m_timeRangeCtrls[i] = strip;
    }
}

void RecordSchedule::initScheduleTree()
{
    QTreeView *tree = ui->m_treeRecordSchedule;
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setHeaderHidden(true);
    // The model is owned by the tree and dies with it.
    m_scheduleModel = new QStandardItemModel(tree);
    m_scheduleModel->setHorizontalHeaderLabels({tr("Record strategy")});
    tree->setModel(m_scheduleModel);
    m_rootItem = new QStandardItem(
            QIcon(appDir() + QStringLiteral("/Skin/Default/Playback/icnService.png")),
            tr("Record strategy"));
    m_rootItem->setEditable(false);
    m_scheduleModel->appendRow(m_rootItem);
    m_scheduleIcon = QIcon(appDir() + QStringLiteral("/Skin/Default/Playback/icnGroup.png"));
}

void RecordSchedule::loadScheduleItems()
{
    QList<RecordScheduleInfo> list;
    if (m_engine)
        m_engine->getScheduleList(&list);
    for (const RecordScheduleInfo &rec : qAsConst(list)) {
        // Entries with an empty name are not shown.
        if (rec.name[0] != 0)
            addScheduleItem(scheduleName(rec));
    }
    ui->m_treeRecordSchedule->expandAll();
}

QString RecordSchedule::storedNameOf(const QStandardItem *item)
{
    return item ? item->data(kStoredNameRole).toString() : QString();
}

QStandardItem *RecordSchedule::addScheduleItem(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    // The item shows a display form of the name. The stored name goes into kStoredNameRole, and
    // lookups read it through storedNameOf.
    auto *item = new QStandardItem(m_scheduleIcon, shownStrategyName(name));
    item->setData(name, kStoredNameRole);
    item->setEditable(false);
    m_rootItem->appendRow(item);
    return item;
}

void RecordSchedule::layoutWidgets()
{
    const int w = width();
    const int h = height();
    ui->m_btnAddSchedule->setGeometry(5, 5, 107, 23);
    ui->m_btnDelSchedule->setGeometry(115, 5, 107, 23);
    // Geometry is fixed from the widget size. With h=800, the tree is 762 high, the device table
    // 224 high, the time header at y=302, the day table from 337 to 757, and the bottom buttons at
    // 767.
    ui->m_treeRecordSchedule->setGeometry(5, 33, 217, h - 38);
    ui->m_lblSchDevice->setGeometry(235, 5, w - 245, 30);
    ui->m_btnAddDevices->setGeometry(235, 40, 110, 23);
    ui->m_btnDelDevices->setGeometry(350, 40, 110, 23);
    ui->m_tableDevice->setGeometry(235, 68, w - 245, h - 576);
    setDeviceColumnWidths();
    ui->m_lblSchTime->setGeometry(235, h - 498, w - 245, 30);
    ui->m_tableTime->setGeometry(235, h - 463, w - 245, 420);
    ui->m_btnAdvance->setGeometry(235, h - 33, 110, 23);
    ui->m_btnOn->setGeometry(350, h - 33, 110, 23);
}

void RecordSchedule::setDeviceColumnWidths()
{
    const int column = ui->m_tableDevice->width() / kDeviceColumns;
    // Each column but the last gets width divided by kDeviceColumns; the stretching last column
    // takes what is left.
    for (int i = 0; i < kDeviceColumns - 1; ++i)
        ui->m_tableDevice->setColumnWidth(i, column);
}

void RecordSchedule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!painter.isActive() || m_headerPixmap.isNull())
        return;
    // The header image is scaled into each band's rectangle. The labels are children painted
    // afterwards, so their text lies over it.
    painter.drawPixmap(ui->m_lblSchDevice->geometry(), m_headerPixmap);
    painter.drawPixmap(ui->m_lblSchTime->geometry(), m_headerPixmap);
}

bool &RecordSchedule::runningFlag(const char *name)
{
    // strnlen bounded by the name field size, so a name that fills the field without a terminator
    // still makes a bounded key.
    return m_scheduleRunning[std::string(name, strnlen(name, sizeof RecordScheduleInfo::name))];
}

bool &RecordSchedule::runningFlag(const QString &name)
{
    // operator[] creates a false entry for a new name, while isRunningFlagSet only looks.
    return m_scheduleRunning[name.toStdString()];
}

bool RecordSchedule::isRunningFlagSet(const QString &name) const
{
    const auto it = m_scheduleRunning.find(name.toStdString());
    return it != m_scheduleRunning.end() && it->second;
}

void RecordSchedule::setOnText(bool running)
{
    ui->m_btnOn->setText(running ? tr("Stop") : tr("Start"));
}

QString RecordSchedule::deviceText(const RecordScheduleDevice &entry) const
{
    const QByteArray devId(entry.devId, int(strnlen(entry.devId, sizeof entry.devId)));
    LiveDevice *device = nullptr;
    // Devices are looked up on channel 0. A recorder-kind device gets the entry's channel
    // appended, and other kinds show only their name.
    if (m_devices && m_devices->findChannel(devId.constData(), 0, &device) == 0 && device) {
        const QString name = QString::fromUtf8(device->name);
        if (isRecorderKind(device->kind))
            return QStringLiteral("%1_CH_%2").arg(name).arg(entry.channel);
        return name;
    }
    qCDebug(lcRecording, "not found device by id, id=%s,ch=%d", devId.constData(), entry.channel);
    // A device that cannot be found is shown by its raw id and channel.
    return QStringLiteral("%1_CH_%2").arg(QString::fromUtf8(devId)).arg(entry.channel);
}

void RecordSchedule::showDayRanges(const RecordScheduleInfo &rec)
{
    for (int i = 0; i < 7; ++i) {
        TimeRangeCtrl *strip = m_timeRangeCtrls[i];
        strip->clearRanges();
        const RecordScheduleDay &day = rec.schedule_time[i];
        for (int k = 0; k < qBound(0, day.range_count, kScheduleMaxRanges); ++k) {
            auto range = std::make_shared<_TimeRangeRecord>();
            range->enabled = true;
            range->resizing = false;
            // Minutes are turned into seconds from the strip's day start, and the end is made
            // inclusive by taking one second off. Start 480 and end 1080 give dayStart+28800
            // through dayStart+64799.
            range->start = strip->dayStartSecs() + 60 * qint64(day.ranges[k].start);
            range->end = strip->dayStartSecs() + 60 * qint64(day.ranges[k].end) - 1;
            strip->addRange(range);
        }
    }
}

void RecordSchedule::setRowsEnabled(bool enabled)
{
    for (TimeRangeCtrl *strip : m_timeRangeCtrls)
        strip->setEnabled(enabled);
}

void RecordSchedule::checkPattern(const char *objectName)
{
    if (QRadioButton *button = patternButton(QLatin1String(objectName)))
        button->setChecked(true);
}

int RecordSchedule::showSchedule(const RecordScheduleInfo *rec)
{
    if (!rec)
        return -1;
    *m_curSchedule = *rec;
    const bool running = m_engine && m_engine->isScheduleRunning(rec);
    runningFlag(rec->name) = running;
    setOnText(running);

    showDayRanges(*rec);
    bool allDay = true;
    bool workDay = true;
    for (int i = 0; i < 7; ++i) {
        const RecordScheduleDay &day = rec->schedule_time[i];
        const bool one = day.range_count == 1;
        // All day needs every day to have exactly one range from 0 to 1440 minutes.
        allDay = allDay && one && day.ranges[0].start == 0 && day.ranges[0].end == 1440;
        if (i < 5)
            workDay = workDay && one && day.ranges[0].start >= 480 && day.ranges[0].end <= 1080;
        else
            workDay = workDay && day.range_count == 0;
    }
    // All day is tested first, so a schedule matching both patterns shows as all day.
    if (allDay)
        checkPattern("btn_every_day");
    else if (workDay)
        checkPattern("btn_work_day");
    else
        checkPattern("btn_custom");
    // The day strips can be edited only for a custom pattern.
    setRowsEnabled(!(allDay || workDay));

    QTableWidget *table = ui->m_tableDevice;
    table->setRowCount(0);
    const int count = qBound(0, rec->iDevCount, kScheduleMaxDevices);
    if (count > 0) {
        // Rounds up, so a partly filled last row exists. With 4 columns, 9 entries need 3 rows,
        // and entry 5 sits at row 1, column 1.
        table->setRowCount((count + kDeviceColumns - 1) / kDeviceColumns);
        for (int k = 0; k < count; ++k) {
            auto *item = new QTableWidgetItem(deviceText(rec->dev_info[k]));
            item->setTextAlignment(Qt::AlignCenter);
            // The entry's index into dev_info is kept on the cell.
            item->setData(Qt::UserRole, k);
            table->setItem(k / kDeviceColumns, k % kDeviceColumns, item);
        }
    }
    return 0;
}

int RecordSchedule::showScheduleByName(const QString &name)
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    if (!m_engine || m_engine->getSchedule(name, rec.get()) != 0)
        return -1;
    return showSchedule(rec.get());
}

void RecordSchedule::on_m_treeRecordSchedule_clicked(const QModelIndex &index)
{
    QStandardItem *item = m_scheduleModel->itemFromIndex(index);
    // The root has no parent item and is ignored, so only strategy items switch the page.
    if (!item || !item->parent())
        return;
    const QString name = storedNameOf(item);
    // Clicking the strategy already shown keeps its unsaved edits.
    if (name == m_curScheduleName)
        return;
    m_curScheduleName = name;
    m_restartNeeded = false;
    // Pending deletions and the restart flag belong to the strategy being left, so they are
    // cleared before another is shown.
    m_pendingDelete.clear();
    std::memset(m_curSchedule.get(), 0, sizeof *m_curSchedule);
    showScheduleByName(m_curScheduleName);
}

void RecordSchedule::onTimeRangeChanged(int)
{
    // An edit reaches the strategy only through a save.
}

bool RecordSchedule::storeSchedule(RecordScheduleInfo *rec)
{
    if (!m_engine || !rec)
        return false;
    // The engine's list is updated first, then the running job is told to reread it, and only then
    // is the schedule written to storage. A refused write therefore still leaves the running job
    // on the new settings.
    m_engine->updateSchedule(rec);
    m_engine->notifyScheduleChanged(rec);
    const int result = m_engine->saveSchedule(rec);
    if (result == 0)
        return true;
    // What the operator entered stays shown, to be saved again.
    saveRefused(result);
    return false;
}

void RecordSchedule::saveRefused(int result)
{
    hint(storeRefusalText(tr("The strategy could not be saved."), result), false);
}

void RecordSchedule::hint(const QString &text, bool withCancel)
{
    // Modal: exec() blocks until the operator answers, unlike tell, which lists the event in the
    // non-modal notice.
    QMessageBox box(QMessageBox::Information,
                    tr("Hint"),
                    text,
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    if (withCancel)
        box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.exec();
}

void RecordSchedule::tell(const QString &text)
{
    m_notice->tell(text);
}

bool RecordSchedule::ask(const QString &text)
{
    QMessageBox box(QMessageBox::Question, tr("Hint"), text, QMessageBox::Ok | QMessageBox::Cancel);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    // True only for OK; Cancel, Esc and closing the box all give false.
    return box.exec() == QMessageBox::Ok;
}
