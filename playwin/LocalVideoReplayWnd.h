// The playback window of the recordings the record engine wrote to the
// local disks. Its task events are the local searches (2104). GUI thread only.
#pragma once

#include "playwin/ReplayWnd.h"

struct LocalSearchResult;

class LocalVideoReplayWnd : public ReplayWnd
{
    Q_OBJECT

public:
    explicit LocalVideoReplayWnd(QWidget *parent = nullptr);
    ~LocalVideoReplayWnd() override;

    PlayerDevicePtr findDevice(const std::string &id) const override;

    void onLocalSearchEvent(const LocalSearchResult &search);
    void onLocalDayRecords(const std::string &devId);
    void onLocalMonthRecords(const std::string &devId, const QString &date);
    // fileSerial: the file that ended or could not be opened (its number,
    // PlayerDevice::localFileSerial); an event about a file other than the
    // one asked for last is stale (PlayerDevice::isCurrentLocalFile). 0: not
    // checked (an end only).
    void onLocalRecordEnd(const std::string &devId, uint64_t fileSerial = 0);
    void onLocalNextFileFailed(const std::string &devId, uint64_t fileSerial);

protected:
    void registerWindow(PlaybackWindow *window) override;
    void queryDay(const PlayerDevicePtr &device) override;
    std::map<std::string, PlayerDevicePtr> deviceList() const override;
    void handleTaskEvent(const KorvaneEvent &event) override;
};
