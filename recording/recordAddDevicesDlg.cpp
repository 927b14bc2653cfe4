/*
 * Lists every camera and recorder channel that no record strategy holds yet, one table row each,
 * and on OK appends one entry per selected row to the caller's schedule record. The constructor
 * loads the state icons and sets up the table, then fillTable walks the device manager's devices
 * and calls addRow for each candidate. Each row's address cell carries the device pointer as user
 * data, which on_m_btnOK_clicked reads back. OK checks the device limit against the count seen at
 * opening, skips devices another strategy took meanwhile, then copies serial number, kind code,
 * channel and stream into the record; Cancel and Close reject.
 */
#include "recording/recordAddDevicesDlg.h"

#include "common/ChannelName.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamSlots.h"
#include "recording/RecordButtons.h"
#include "recording/RecordManager.h"
#include "ui_recordAddDevicesDlg.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

namespace {

// The values index m_icons, so they must keep the order of the file names loaded in the
// constructor.
enum Icon { Online, Offline, Recording, Playing, PlayingRecording, PasswordError };

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

recordAddDevicesDlg::recordAddDevicesDlg(RecordScheduleInfo *rec,
                                         QWidget *parent,
                                         DeviceManager *devices,
                                         RecordManager *engine)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::recordAddDevicesDlg>())
    , m_rec(rec)
    , m_devicesAtStart(rec ? rec->iDevCount : 0)
    , m_devices(devices ? devices : (g_clientCore ? g_clientCore->deviceManager() : nullptr))
    , m_engine(engine ? engine : (g_clientCore ? g_clientCore->recordManager() : nullptr))
{
    ui->setupUi(this);
    const QString folder
            = QCoreApplication::applicationDirPath() + QStringLiteral("/Skin/Default/Playback/");
    const char *files[] = {"icnOnline.png",
                           "icnOffline.png",
                           "icnRecord.png",
                           "icnPlay.png",
                           "icnPlayRecord.png",
                           "icnErrPwCamera.png"};
    for (int i = 0; i < 6; ++i)
        m_icons[i] = QIcon(folder + QLatin1String(files[i]));
    styleRecordButtons({ui->m_btnOK, ui->m_btnCancle}, ui->m_btnClose);
    ui->m_prompt->setText(tr("Hold down the CTRL key to select more, press CTRL+A to select all."));

    QTableWidget *table = ui->m_twDevice;
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setFrameShape(QFrame::NoFrame);
    table->setColumnCount(5);
    const QStringList headers{QStringLiteral("IP"), tr("Name"), tr("Type"), tr("State"), tr("SN")};
    for (int i = 0; i < headers.size(); ++i) {
        auto *item = new QTableWidgetItem(headers[i]);
        item->setBackground(QColor(235, 235, 235));
        table->setHorizontalHeaderItem(i, item);
    }
    table->setColumnWidth(0, 150);
    table->setColumnWidth(1, 200);
    table->setColumnWidth(2, 100);
    table->setColumnWidth(4, 100);
    fillTable();
}

recordAddDevicesDlg::~recordAddDevicesDlg() = default;

QTableWidget *recordAddDevicesDlg::table() const
{
    return ui->m_twDevice;
}

QIcon recordAddDevicesDlg::stateIcon(const LiveDevice *device) const
{
    // A refused login gets the password icon and any other state but online the offline icon; only
    // an online device has its stream slots scanned.
    const DeviceState state = device->state.load();
    if (state == DeviceState::LoginRefused)
        return m_icons[PasswordError];
    if (state != DeviceState::Online)
        return m_icons[Offline];
    bool attached = false, playing = false, recording = false;
    for (const StreamSlot &slot : device->streams) {
        // Each slot's flags are read under that slot's own lock, one slot at a time.
        QMutexLocker lock(&slot.lock);
        attached = attached || liveslots::hasViewers(slot);
        playing = playing || slot.shown;
        recording = recording || slot.saving || slot.recording;
    }
    // With no viewers on any slot, the shown and saving flags are ignored: one slot shown and
    // another saving still gives the plain online icon.
    if (!attached)
        return m_icons[Online];
    if (playing && recording)
        return m_icons[PlayingRecording];
    if (playing)
        return m_icons[Playing];
    return m_icons[recording ? Recording : Online];
}

void recordAddDevicesDlg::addRow(LiveDevice *device)
{
    QTableWidget *table = ui->m_twDevice;
    const int row = table->rowCount();
    table->insertRow(row);
    QTableWidgetItem *address = centred(QString::fromUtf8(device->address));
    // The device pointer rides in the address cell as an integer; on_m_btnOK_clicked casts it back
    // to a LiveDevice pointer.
    address->setData(Qt::UserRole, QVariant::fromValue(quintptr(device)));
    table->setItem(row, 0, address);
    table->setItem(row, 1, centred(QString::fromUtf8(device->name)));
    const bool camera = isCameraKind(device->kind);
    table->setItem(row, 2, centred(camera ? QStringLiteral("IPC") : QStringLiteral("NVR")));
    auto *state = new QTableWidgetItem;
    state->setIcon(stateIcon(device));
    table->setItem(row, 3, state);
    table->setItem(row, 4, centred(QString::fromUtf8(device->serialNumber)));
}

void recordAddDevicesDlg::fillTable()
{
    if (!m_devices)
        return;
    // QMap iterates in key order, which sets the order of the rows.
    QMap<QString, LiveDevice *> devices;
    m_devices->getDevices(&devices);
    for (LiveDevice *device : qAsConst(devices)) {
        // Devices with an empty address are skipped, as are recorder entries with a channel above
        // 0; those channels are reached through their recorder below.
        if (!device->address[0] || (isRecorderKind(device->kind) && device->channel > 0))
            continue;
        if (isRecorderKind(device->kind)) {
            // Channels 1..channelCount are looked up by key; a missing channel, or one already in
            // a schedule, gets no row. Kinds that are neither recorders nor the two single kinds
            // get none either.
            for (int n = 1; n <= device->channelCount; ++n) {
                LiveDevice *channel = m_devices->findDevice(channelKey(device->address, n));
                if (channel && !(m_engine && m_engine->findScheduleOfDevice(channel, nullptr)))
                    addRow(channel);
            }
        } else if (device->kind == DeviceKind::SingleByAddress
                   || device->kind == DeviceKind::SingleById) {
            if (!(m_engine && m_engine->findScheduleOfDevice(device, nullptr)))
                addRow(device);
        }
    }
}

void recordAddDevicesDlg::on_m_btnOK_clicked()
{
    if (!m_rec)
        return;
    QTableWidget *table = ui->m_twDevice;
    QList<int> rows;
    // Selected ranges are flattened into row numbers; entries are appended in this order.
    for (const QTableWidgetSelectionRange &range : table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows << row;
    }
    if (rows.isEmpty())
        return;
    // Counts every selected row, also those skipped later: 18 devices at opening and 3 rows
    // selected gives 21 > 20, so nothing is added and the dialog stays open.
    if (m_devicesAtStart + rows.size() > kMaxDevices) {
        QMessageBox box(QMessageBox::Information,
                        tr("Hint"),
                        tr("Only 20 devices are allowed to be added to a single strategy"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Ok)->setText(tr("OK"));
        box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
        box.exec();
        return;
    }
    // New entries take the stream of the first one (also when it is empty:
    // the advanced settings set every entry's stream).
    const int stream = m_rec->dev_info[0].streamType;
    for (int row : qAsConst(rows)) {
        QTableWidgetItem *item = table->item(row, 0);
        auto *device
                = item ? reinterpret_cast<LiveDevice *>(item->data(Qt::UserRole).value<quintptr>())
                       : nullptr;
        if (!device)
            continue;
        // Checked again since the table was filled; with a single row selected the dialog stays
        // open, otherwise each claimed device gets a message and is skipped.
        if (m_engine && m_engine->findScheduleOfDevice(device, nullptr)) {
            QString text;
            if (device->channel > 0)
                text = QString::fromUtf8(device->address) + QLatin1Char('_');
            text += QString::fromUtf8(device->name) + tr("The other strategy have been added!");
            QMessageBox::information(this, QString(), text, QMessageBox::Ok);
            if (rows.size() == 1)
                return;
            continue;
        }
        // Stops at a full or invalid device array; accept still runs with the entries added so
        // far.
        if (m_rec->iDevCount < 0 || m_rec->iDevCount >= kScheduleMaxDevices)
            break;
        RecordScheduleDevice &entry = m_rec->dev_info[m_rec->iDevCount];
        // Zeroing first keeps devId NUL-terminated, since at most sizeof devId - 1 bytes of the
        // serial number are copied.
        std::memset(&entry, 0, sizeof entry);
        std::memcpy(entry.devId,
                    device->serialNumber,
                    std::min(sizeof entry.devId - 1,
                             strnlen(device->serialNumber, sizeof device->serialNumber)));
        entry.type = kindCode(device->kind);
        entry.channel = device->channel;
        entry.streamType = stream;
        ++m_rec->iDevCount;
    }
    // Also reached when every selected row was skipped in a multi-row selection.
    accept();
}

void recordAddDevicesDlg::on_m_btnCancle_clicked()
{
    reject();
}

void recordAddDevicesDlg::on_m_btnClose_clicked()
{
    reject();
}
