// One of a device's two live streams (main, sub): the device-library stream,
// the player port and the viewers attached to it.
#pragma once

#include <QList>
#include <QMutex>

class OpenglRender;

// Size of the library's stream header record (ZK_MediaHeader).
constexpr int kMediaHeaderSize = 1360;

struct StreamSlot
{
    // Fields below are shared by the GUI thread, the record engine and the
    // libraries' callbacks: guarded by lock.
    int handle = 0;        // device-library stream handle; 0 = no stream
    bool watching = false; // cloud devices: a platform watch is open for this stream
    // The viewers: the render windows (cells) showing the stream, each listed
    // once, and the record engine while `recording` is set.
    QList<OpenglRender *> windows;
    int port = 0;                                // player port; 0 = none
    bool shown = false;                          // a cell shows this stream
    bool saving = false;                         // saved to a file (manual recording)
    bool recording = false;                      // the record engine is attached (a viewer)
    bool sound = false;                          // audio frames go to the player
    unsigned char header[kMediaHeaderSize] = {}; // last stream header received
    bool headerKnown = false; // header holds the running stream's header (one has come)
    unsigned headerCount = 0; // headers received so far; a new one means the stream restarted
    bool portOpen = false;    // the player port was opened with the header and plays
    int recordHandle = 0;     // record writer handle of the record engine
    int recordDay = 0;        // day (yyyyMMdd) of the record writer's day folder

    // Guards the fields above; the slot (and its device record) is never copied.
    mutable QMutex lock;
};
