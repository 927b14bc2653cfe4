// Where the live view keeps what played: each device row's status and play
// status columns, and the full-screen flag (screen_num) of the settings row
// of "admin". Only those columns are written, so a save never puts back
// stale copies of a row's other values. The client's adapter writes the
// local database; tests pass their own.
//
// Called from the save thread and the GUI thread (the database is opened in
// serialized mode).
#pragma once

#include <QByteArray>

struct LiveDevice;

class PlayStatusStore
{
public:
    virtual ~PlayStatusStore() = default;
    // The device's row (by serial number and user; device rows are kept
    // under log-in type 0 whatever the log-in, as the main window stores
    // them): 0, or a negative store result.
    virtual int writeDevice(const char *user,
                            const LiveDevice &device,
                            int status,
                            const QByteArray &playStatus)
            = 0;
    // The device row's whole play status text (the record in memory holds at
    // most 319 bytes of it); empty when there is none.
    virtual QByteArray readPlayStatus(const char *user, const LiveDevice &device) = 0;
    // screen_num of the settings row of "admin": 0 or a negative result.
    virtual int loadScreenNum(int *value) = 0;
    virtual int storeScreenNum(int value) = 0;
};

// The local database's store; never null.
PlayStatusStore *defaultPlayStatusStore();
