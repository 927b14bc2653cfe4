#include "playwin/LocalVideoReplayWnd.h"

#include "playback/Global.h"
#include "playback/TaskEvents.h"
#include "playwin/DeviceTree.h"
#include "playwin/MyCalendar.h"

#include <QDate>

LocalVideoReplayWnd::LocalVideoReplayWnd(QWidget *parent)
    : ReplayWnd(LocalWindow, parent)
{
    initWindow();
}

LocalVideoReplayWnd::~LocalVideoReplayWnd() = default;

PlayerDevicePtr LocalVideoReplayWnd::findDevice(const std::string &id) const
{
    return Global::instance()->findLocalDevice(id);
}

std::map<std::string, PlayerDevicePtr> LocalVideoReplayWnd::deviceList() const
{
    return Global::instance()->getLocalDevices();
}

void LocalVideoReplayWnd::registerWindow(PlaybackWindow *window)
{
    Global::instance()->setLocalVideoReplayWnd(window);
}

void LocalVideoReplayWnd::queryDay(const PlayerDevicePtr &device)
{
    if (device->kind != DeviceKind::SingleByAddress
        && device->kind != DeviceKind::RecorderByAddress) {
        // Devices reached by cloud id have no local folders; the tree waits for nothing.
        m_deviceTree->setEnabled(true);
        m_calendar->setEnabled(true);
        return;
    }
    // Every record type, both file kinds, every stream.
    device->searchFilters[1] = 0;
    device->searchFilters[2] = 10;
    device->searchFilters[3] = 0;
    device->searchLocalRecords();
    const QDate selected = m_calendar->selectedDate();
    queryMonth(selected.year(), selected.month());
}

void LocalVideoReplayWnd::handleTaskEvent(const KorvaneEvent &event)
{
    if (const auto *search = event.payload<LocalSearchResult>())
        onLocalSearchEvent(*search);
}

void LocalVideoReplayWnd::onLocalSearchEvent(const LocalSearchResult &search)
{
    const std::string devId = search.devId.toStdString();
    if (search.kind == LOCAL_SEARCH_RUN && search.monthFlag == 0)
        onLocalDayRecords(devId);
    else if (search.kind == LOCAL_SEARCH_RUN)
        onLocalMonthRecords(devId, search.startDate);
    else if (search.kind == LOCAL_REPLAY_FINISHED)
        onLocalRecordEnd(devId, search.fileSerial);
    else if (search.kind == LOCAL_REPLAY_OPEN_FAILED)
        onLocalNextFileFailed(devId, search.fileSerial);
}

void LocalVideoReplayWnd::onLocalDayRecords(const std::string &devId)
{
    applyDayRecords(findDevice(devId));
}

void LocalVideoReplayWnd::onLocalMonthRecords(const std::string &devId, const QString &date)
{
    PlayerDevicePtr device = findDevice(devId);
    if (!device)
        return;
    const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return;
    const std::string month = day.toString(QStringLiteral("yyyyMM")).toStdString();
    showMonth(device, month, device->findMonthRecord(month.c_str()));
}

// The end of a played file: the playing side goes on with the next record.
// A file's end comes more than once (the player's last frames, the reader's
// end, each wake at the end): only the first for the open file counts, none
// once its successor was asked for, whether that opens or not.
void LocalVideoReplayWnd::onLocalRecordEnd(const std::string &devId, uint64_t fileSerial)
{
    PlayerDevicePtr device = findDevice(devId);
    if (!device || (fileSerial != 0 && !device->isCurrentLocalFile(fileSerial)))
        return;
    onRecordFileEnd(device);
}

// The next file cannot be played: the failure carries that file's own number,
// which is still the one asked for last (no end of the file before asks for
// another), unless the replay was stopped or started again meanwhile.
void LocalVideoReplayWnd::onLocalNextFileFailed(const std::string &devId, uint64_t fileSerial)
{
    PlayerDevicePtr device = findDevice(devId);
    if (!device || !device->isCurrentLocalFile(fileSerial))
        return;
    onNextFileFailed(device);
}
