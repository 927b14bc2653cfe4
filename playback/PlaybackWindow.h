// The part of a playback window (device playback, local playback) that the
// playback registry, the tasks and the replays' restarts talk to: the tree
// signals it emits, the device and group calls, a restart the library
// refused, and customEvent, which receives the tasks' copies of every task
// event (playback/TaskEvents.h; Qt frees them, as it does every posted
// event).
// GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class PlayerDevice;
using PlayerDevicePtr = std::shared_ptr<PlayerDevice>;

class PlaybackWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackWindow(QWidget *parent = nullptr)
        : QWidget(parent)
    {}

    // Drops the record from the window (stops its cell, clears its time line)
    // and emits removeDev so that the tree drops it.
    virtual void removeDevice(PlayerDevicePtr device) { emit removeDev(device); }
    // The library refused to start a device's replay again (ReplayRestarts):
    // the window lets its cell go as after any start that fails.
    virtual void replayRestartFailed(PlayerDevicePtr device) { (void)device; }
    void addGroup(const char *name) { emit addTreeGroup(QString::fromUtf8(name)); }
    void deleteGroup(const char *name) { emit delTreeGroup(QString::fromUtf8(name)); }

signals:
    void devDataChange();
    void devDataChange(PlayerDevicePtr old_dev, PlayerDevicePtr dev);
    void devStatusChange();
    void devStatusChange(PlayerDevicePtr dev);
    void addTreeGroup(QString name);
    void delTreeGroup(QString name);
    void removeDev(PlayerDevicePtr dev);
};
