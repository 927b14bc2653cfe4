// The thread of one recorded device: runs RecordManager::recordDevThread.
#pragma once

#include <QThread>

#include <memory>

class RecordManager;
struct DeviceRecordState;

class RecordDevThread : public QThread
{
    Q_OBJECT
public:
    RecordDevThread(RecordManager *manager, std::shared_ptr<DeviceRecordState> state);

protected:
    void run() override;

private:
    RecordManager *m_manager = nullptr;         // immutable
    std::shared_ptr<DeviceRecordState> m_state; // immutable
};
