// The capability reply (1020): the answer to the request a log-in sends, read
// once for everybody who needs it.
//
// The playback side asks each device for its capability string when the
// device has logged in (expect, then the request). The reply then reaches
// two readers on the GUI thread: the main window, which registers the
// capability record, and the playback side, which keeps the string with its
// device. A device may push the reply again at any time and as often as it
// likes: such a reply answers no request and is dropped where it arrives
// (admit, on the library's thread), before either reader sees it. So is a
// reply that comes after its request was given up: the send failed
// (withdraw), or no answer came within kAnswerWithinMs.
//
// The reply that answers a request is read there once; the readers then ask
// for that reading (read) and get it without reading the text again. A text
// not read before (a reader handed a reply directly) is read on the spot and
// kept for the other reader.
//
// Thread-safe.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace capabilityreply {

struct Reading
{
    // The root is "RESPONSE_PARAM" (its "SystemConfigString" may be absent);
    // false for a null text, one the reply guard refuses, or one that is not
    // XML or has another root.
    bool readable = false;
    QByteArray tokens; // the "SystemConfigString" attribute, read whole
};

// How long a request waits for its answer. A device that has not answered
// by then is taken not to answer it: its next reply answers nothing.
constexpr qint64 kAnswerWithinMs = 15000;

// The steady clock the expectations are timed with (ms).
qint64 nowMs();

// A request for the handle's capability string is on its way: one reply of
// the handle arriving within kAnswerWithinMs of nowMs will be taken as its
// answer.
void expect(int loginHandle, qint64 nowMs = capabilityreply::nowMs());

// The request could not be sent: the handle's latest expectation is taken
// back.
void withdraw(int loginHandle);

// Where a reply 1020 arrives (any thread): true when it answers a request
// (which is then answered; the text has been read and kept), false when no
// request of the handle waits or every one waited past its time (the reply is
// to be dropped unread).
bool admit(int loginHandle, const char *text, qint64 nowMs = capabilityreply::nowMs());

// The reading of a reply text of the handle: the kept one when this text was
// read before, else the text is read now and kept.
Reading read(int loginHandle, const char *text);

// How many texts have been read since the start (tests count with it), and
// how many replies admit dropped.
int readCount();
int droppedCount();

} // namespace capabilityreply
