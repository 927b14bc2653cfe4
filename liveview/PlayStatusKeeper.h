// Saving what the grid plays into the device rows and rebuilding the grid
// from them after the next log-in (see PlayStatusText for the encodings).
//
// The save runs on the grid's PlayStatusSaveThread (and once in the GUI
// thread at shutdown); restore and clear run in the GUI thread. The
// registry never frees a record, so records read by the save stay valid.
#pragma once

#include "common/Globals.h"

#include <QByteArray>
#include <QVector>
#include <functional>

struct LiveDevice;
class DeviceManager;
class MainviewVideoWidget;
class PlayStatusStore;

struct PlayStatusCell
{
    int index = 0;
    LiveDevice *device = nullptr;
    int stream = 0;
};

// What the save needs of the grid at one moment.
struct PlayStatusSnapshot
{
    QVector<PlayStatusCell> cells; // bound cells with a record, index order
    int screenNum = 0;             // saved cell count when above 0, else the cell count
    bool hasPage = false;
    bool fullScreen = false;
};

class PlayStatusKeeper
{
public:
    // registry null: liveFeatureRegistry(); store null: the database.
    PlayStatusKeeper(DeviceManager *registry = nullptr, PlayStatusStore *store = nullptr);

    // The grid's clear and save handlers call this keeper.
    void install(MainviewVideoWidget *grid);

    static PlayStatusSnapshot snapshot(MainviewVideoWidget *grid);

    // Every device and recorder record (channels excepted) gets status 0 and
    // an empty play status, in memory and in its row.
    void clear();
    // Local log-in save; platform log-in save (LoginType::Platform).
    void save(const PlayStatusSnapshot &snap, LoginType loginType);
    // Binds the stored cells. force 1 binds cells outside the layout too.
    void restore(MainviewVideoWidget *grid, int force);
    // 0, or -2 for a malformed text.
    int restoreRecorderChannels(MainviewVideoWidget *grid, LiveDevice *recorder, int force);

    // The main window's suspension of the live view for device playback:
    // while it answers true, clearing stops at once. Unset: never suspended.
    static void setSuspendedCheck(std::function<bool()> check);

    DeviceManager *registry() const;
    PlayStatusStore *store() const;

private:
    QByteArray recorderText(const LiveDevice *recorder) const;
    void writeRow(LiveDevice *target, int status, const QByteArray &playStatus);
    // screen_num of "admin" takes the grid's full-screen state when it differs.
    void saveFullScreen(const PlayStatusSnapshot &snap, bool platform);

    DeviceManager *m_registry = nullptr; // not owned
    PlayStatusStore *m_store = nullptr;  // not owned
};

// The save of what the grid plays under local log-in and under platform
// log-in (the grid's save handler runs the one of the current log-in type).
void SaveRecentlyPlayStatus(MainviewVideoWidget *grid);
void SaveRecentlyPlayStatus_Cloud(MainviewVideoWidget *grid);
