// Where device replies go. The main window's handler of event 1010 does its
// own part (version, serial, capability, the remote configuration's reply
// 300) and then hands the reply to deliver(); pages and dialogs that want
// replies claim them while they are open: the replies of one log-in handle
// (or of every device) and of some command numbers (or all). A new dialog
// claims its replies itself; the main window need not know it.
//
// Replies reach the claims in the order the claims were made, on the GUI
// thread, in the order the library delivered them. A claim made while a
// reply is handed out receives the replies after it; one dropped receives
// nothing more. GUI thread only.
//
// The library lane: a side with threads of its own (playback) taps the
// statuses, replies and the platform messages it names where they arrive,
// on the library's threads, before they are posted to the GUI thread (a
// platform message's data is valid only then).
#pragma once

#include <QVector>

#include <functional>

class QObject;
struct DeviceMessageRecord;

namespace replyroute {

// A claim of every device's replies.
constexpr int kAnyHandle = -1;

using Receiver = std::function<void(const DeviceMessageRecord &reply)>;

// From now on owner receives the replies of loginHandle (kAnyHandle: every
// device) whose command number (commandOfReply) is in commands (empty: every
// number), failures included. A second claim of the same owner replaces its
// first and keeps its place. Ends with release(owner) or owner's
// destruction.
void claim(QObject *owner, int loginHandle, const QVector<int> &commands, Receiver receiver);

// Ends owner's claim; nothing when it has none.
void release(QObject *owner);

// Whether owner holds a claim.
bool isClaimed(const QObject *owner);

// Hands reply to every claim that covers it; the number of claims it went to.
int deliver(const DeviceMessageRecord &reply);

// The library lane's one tap. Set at start-up, before a log-in registers
// the library's callbacks; its calls must return quickly. Thread-safe.
struct LibraryTap
{
    void (*onStatus)(int loginHandle, int status, const char *text, void *user) = nullptr;
    void (*onMessage)(int loginHandle, int type, const char *text, void *user) = nullptr;
    void (*onPlatformMessage)(int code, const void *data, int length) = nullptr;
    QVector<int> platformCodes; // the platform messages onPlatformMessage hears
};
void setLibraryTap(const LibraryTap &tap);

// What the library's callbacks hand to the tap (any thread).
void tapStatus(int loginHandle, int status, const char *text, void *user);
void tapMessage(int loginHandle, int type, const char *text, void *user);
void tapPlatformMessage(int code, const void *data, int length);

} // namespace replyroute
