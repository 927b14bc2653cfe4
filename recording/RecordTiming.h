// The record engine's pauses and periods. Tests shorten them; the defaults
// are the engine's own.
#pragma once

struct RecordTiming
{
    int outsideWindowPassMs = 1000; // a strategy outside its window looks again after this
    int insideWindowWaitMs
            = 3000; // a strategy inside its window passes again after this (or on a change)
    int diskCheckSeconds = 10; // free space is looked at when the last check is older than this
    int offlinePollMs = 1000;  // a device that is not on line is looked at again after this
    int notReadyPauseMs = 10;  // pause after a writer pass that could do nothing
    int emptyWaitStepMs = 10;  // an empty queue is waited on 10, 20, ... ms
    int emptyWaitMaxMs = 100;  //   up to this
    int stallMs = 3000; // no frame for this long: the file is closed, the next one starts anew
    int noticeIntervalMs = 60000; // "start record" / "media param invalid" lines at most this often
};
