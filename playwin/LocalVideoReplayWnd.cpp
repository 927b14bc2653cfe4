#include "playwin/LocalVideoReplayWnd.h"

#include "playback/Global.h"
#include "playback/QZentrikEvent.h"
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

void LocalVideoReplayWnd::handleTaskEvent(const QZentrikEvent &event)
{
    if (int(event.type()) == TASK_EVENT_LOCAL_SEARCH)
        onLocalSearchEvent(event);
}

void LocalVideoReplayWnd::onLocalSearchEvent(const QZentrikEvent &event)
{
    const std::string devId = event.devId().toStdString();
    if (event.kind == LOCAL_SEARCH_RUN && event.code == 0)
        onLocalDayRecords(devId);
    else if (event.kind == LOCAL_SEARCH_RUN)
        onLocalMonthRecords(devId, event.text.toString());
    else if (event.kind == LOCAL_REPLAY_FINISHED)
        onLocalRecordEnd(devId);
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
void LocalVideoReplayWnd::onLocalRecordEnd(const std::string &devId)
{
    onRecordFileEnd(findDevice(devId));
}
