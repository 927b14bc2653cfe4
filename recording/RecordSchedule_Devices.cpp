// RecordSchedule: the devices of a strategy: adding with the picker,
// deleting the selected ones (after a question), a device that leaves the
// client, the live view's group record, filling "Default Strategy".
#include "recording/RecordSchedule.h"

#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "recording/RecordManager.h"
#include "recording/StrategyName.h"
#include "recording/recordAddDevicesDlg.h"
#include "ui_RecordSchedule.h"
#include "widgets/ConfigMessageBox.h"

#include <QTableWidget>

#include <cstring>

namespace {

// Compares no more than the devId field's bytes, so a serial number that fills the whole field
// with no terminating zero is still compared within the field.
bool sameDevId(const char *a, const char *b)
{
    return strncmp(a, b, sizeof RecordScheduleDevice::devId) == 0;
}

// A device the group record or the default filling may take.
bool recordable(const LiveDevice *d)
{
    // A device qualifies only when its address is not empty, it is on-line (state is read with an
    // atomic load), and it is neither a video server nor any kind of decoder.
    return d->address[0] != 0 && d->kind != DeviceKind::VideoServer
           && d->kind != DeviceKind::Decoder && d->kind != DeviceKind::MobileDecoder
           && d->state.load() == DeviceState::Online;
}

// The device as the strategy's next entry, with the given stream.
void appendEntry(RecordScheduleInfo *rec, const LiveDevice *d, int stream)
{
    // Writes at index iDevCount and then raises it; both callers stop adding once iDevCount
    // reaches kGroupLimit.
    RecordScheduleDevice &entry = rec->dev_info[rec->iDevCount];
    // Zeroing the whole entry first leaves every byte of devId past the copied serial number at
    // zero, so the id ends with a terminator.
    std::memset(&entry, 0, sizeof entry);
    // At most the field's size less one byte is copied, so the last byte of devId always stays
    // zero from the memset.
    std::memcpy(entry.devId, d->serialNumber, strnlen(d->serialNumber, sizeof entry.devId - 1));
    entry.type = kindCode(d->kind);
    entry.channel = d->channel;
    entry.streamType = stream;
    ++rec->iDevCount;
}

} // namespace

void RecordSchedule::on_m_btnAddDevices_clicked()
{
    // The picker edits a copy, so a cancelled dialog leaves the page's copy untouched.
    auto copy = std::make_unique<RecordScheduleInfo>(*m_curSchedule);
    recordAddDevicesDlg dialog(copy.get(), this, m_devices, m_engine);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // showSchedule makes the copy the page's copy, which is why the store below is given
    // m_curSchedule and not copy.
    showSchedule(copy.get());
    storeSchedule(m_curSchedule.get());
    // Recording starts only when the stored switch is on and the page has not started this
    // strategy yet; the flag is set first, so a second add does not start it again.
    if (copy->turn_on != 0 && !runningFlag(copy->name) && m_engine) {
        runningFlag(copy->name) = true;
        m_engine->startRecordSchedule(m_curScheduleName);
        setOnText(true);
    }
}

void RecordSchedule::selectedDeviceItems(QList<QTableWidgetItem *> *out)
{
    if (!out)
        return;
    // Cells with no item inside a selected range are skipped.
    QTableWidget *table = ui->m_tableDevice;
    for (const QTableWidgetSelectionRange &range : table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                if (QTableWidgetItem *item = table->item(row, column))
                    out->append(item);
            }
        }
    }
}

void RecordSchedule::collectSelectedDevices(const QList<QTableWidgetItem *> &items,
                                            QList<RecordScheduleDevice> *out)
{
    if (!out)
        return;
    for (QTableWidgetItem *item : items) {
        // Cells with no text hold no device and give no entry.
        if (!item || item->text().isEmpty())
            continue;
        bool ok = false;
        const int index = item->data(Qt::UserRole).toInt(&ok);
        // The item's UserRole holds the entry's index in dev_info. Indexes that are not numbers,
        // are at or past iDevCount, or lie outside the array are dropped, so a table that shows an
        // older copy cannot read a stale slot.
        if (ok && index >= 0 && index < m_curSchedule->iDevCount && index < kScheduleMaxDevices)
            out->append(m_curSchedule->dev_info[index]);
    }
}

int RecordSchedule::removeScheduleDevices(RecordScheduleInfo *rec,
                                          const QList<RecordScheduleDevice> *remove)
{
    if (!rec || !remove)
        return 0;
    // Exactly the listed entries go: the same device (serial number and
    // kind, as the engine tells devices apart) and channel. Another record
    // of the same serial number (a recorder added both by address and by
    // cloud id) keeps its entries.
    QList<RecordScheduleDevice> kept;
    // qBound keeps a negative or too large iDevCount from reading outside dev_info.
    for (int i = 0; i < qBound(0, rec->iDevCount, kScheduleMaxDevices); ++i) {
        const RecordScheduleDevice &entry = rec->dev_info[i];
        bool listed = false;
        for (const RecordScheduleDevice &r : *remove) {
            if (sameDevId(entry.devId, r.devId) && entry.type == r.type
                && entry.channel == r.channel) {
                listed = true;
                break;
            }
        }
        if (!listed && kept.size() < kScheduleMaxDevices)
            kept.append(entry);
    }
    // The array is cleared before the kept entries are written back, so no dropped entry remains
    // past the new count. For example, with five entries and two removed, slots 0 to 2 get the
    // kept ones, slots 3 and 4 become zero, and iDevCount becomes 3.
    std::memset(rec->dev_info, 0, sizeof rec->dev_info);
    for (int i = 0; i < kept.size(); ++i)
        rec->dev_info[i] = kept[i];
    rec->iDevCount = kept.size();
    // The result is 0 on every path.
    return 0;
}

void RecordSchedule::on_m_btnDelDevices_clicked()
{
    QList<QTableWidgetItem *> items;
    selectedDeviceItems(&items);
    if (items.isEmpty()) {
        hint(tr("Please select the device you want to delete!"), true);
        return;
    }
    auto copy = std::make_unique<RecordScheduleInfo>(*m_curSchedule);
    // The entries go into m_pendingDelete, and every path below that found any entries clears it
    // again.
    collectSelectedDevices(items, &m_pendingDelete);
    if (m_pendingDelete.isEmpty()) {
        hint(tr("Please select the device you want to delete!"), true);
        return;
    }
    QStringList names;
    // Names are collected once each, in selection order, for the question.
    for (const QTableWidgetItem *item : qAsConst(items)) {
        if (!item->text().isEmpty() && !names.contains(item->text()))
            names << item->text();
    }
    if (!askConfigQuestion(this,
                           tr("Hint"),
                           tr("Remove %1 from the strategy %2? Their recording by this "
                              "strategy stops.")
                                   .arg(names.join(QStringLiteral(", ")),
                                        shownStrategyName(m_curScheduleName)))) {
        m_pendingDelete.clear();
        return;
    }
    // The removal is stored first. The engine then stops each removed entry with the new record.
    removeScheduleDevices(copy.get(), &m_pendingDelete);
    storeSchedule(copy.get());
    if (m_engine) {
        for (const RecordScheduleDevice &entry : qAsConst(m_pendingDelete))
            m_engine->stopScheduleDevice(copy.get(), &entry);
    }
    m_pendingDelete.clear();
    showSchedule(copy.get());
    // A strategy that is left with no device and was started by the page is stopped.
    if (copy->iDevCount <= 0 && runningFlag(copy->name))
        stopOneSchedule(copy.get());
    *m_curSchedule = *copy;
}

void RecordSchedule::onDelDevice(LiveDevice *dev)
{
    if (!dev || !m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    // Every strategy the engine holds is searched. All entries of the device that match its serial
    // number and kind go, whatever their channel.
    for (RecordScheduleInfo &rec : list) {
        QList<RecordScheduleDevice> matches;
        for (int i = 0; i < qBound(0, rec.iDevCount, kScheduleMaxDevices); ++i) {
            const RecordScheduleDevice &entry = rec.dev_info[i];
            if (sameDevId(entry.devId, dev->serialNumber) && entry.type == kindCode(dev->kind))
                matches.append(entry);
        }
        if (matches.isEmpty())
            continue;
        removeScheduleDevices(&rec, &matches);
        storeSchedule(&rec);
        for (const RecordScheduleDevice &entry : qAsConst(matches))
            m_engine->stopScheduleDevice(&rec, &entry);
        // Unlike the delete button, an emptied strategy is stopped here whether or not the page's
        // running flag is set.
        if (rec.iDevCount <= 0)
            stopOneSchedule(&rec);
        if (std::memcmp(rec.name, m_curSchedule->name, sizeof rec.name) == 0) {
            *m_curSchedule = rec;
            // When the changed strategy is the one shown, both the page's copy and the view follow
            // it.
            showSchedule(&rec);
        }
    }
}

void RecordSchedule::addDevicesToCurrentSchedule(QString groupName)
{
    if (!m_devices || !m_engine)
        return;
    QMap<QString, LiveDevice *> devices;
    m_devices->getDevices(&devices);
    auto copy = std::make_unique<RecordScheduleInfo>(*m_curSchedule);
    // New entries take the stream type of the strategy's first entry.
    const int stream = copy->dev_info[0].streamType;
    for (LiveDevice *d : qAsConst(devices)) {
        // The limit counts the entries already in the strategy. A strategy with 18 devices gains
        // at most 2.
        if (copy->iDevCount >= kGroupLimit)
            break;
        // A recorder's channel-0 record is skipped, while its numbered channels may join.
        if (isRecorderKind(d->kind) && d->channel == 0)
            continue;
        if (QString::fromUtf8(d->group) != groupName || !recordable(d)
            || m_engine->findScheduleOfDevice(d, nullptr))
            continue;
        appendEntry(copy.get(), d, stream);
        // Each added device is shown and stored at once, so the devices added before a refused
        // store stay stored.
        showSchedule(copy.get());
        storeSchedule(m_curSchedule.get());
    }
    // "Open all video record" switches the strategy on, never off.
    if (copy->iDevCount > 0)
        switchCurrentSchedule(true);
}

// Unlike the group record, this skips every channel-0 record whatever its kind, and no group is
// checked. Each addition is shown and stored as it is made.
void RecordSchedule::fillDefaultSchedule(RecordScheduleInfo *rec)
{
    if (!rec || !m_devices || !m_engine)
        return;
    QMap<QString, LiveDevice *> devices;
    m_devices->getDevices(&devices);
    const int stream = rec->dev_info[0].streamType;
    for (LiveDevice *d : qAsConst(devices)) {
        if (rec->iDevCount >= kGroupLimit)
            break;
        if (d->channel == 0 || !recordable(d) || m_engine->findScheduleOfDevice(d, nullptr))
            continue;
        appendEntry(rec, d, stream);
        showSchedule(rec);
        storeSchedule(m_curSchedule.get());
    }
}
